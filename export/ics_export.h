// The export as an iCalendar file (RFC 5545), written with libical: a VTODO per task and
// an all-day VEVENT marked free per blocked-out date.
#pragma once

#include "export/export_walk.h"
#include "dump/dump_text.h"

std::unique_ptr<CRecordSink> MakeIcsExport(CDumpText& out);
