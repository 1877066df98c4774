// The export as vCards (RFC 6350, version 4.0), one per contact.
#pragma once

#include "export/export_walk.h"
#include "dump/dump_text.h"

std::unique_ptr<CRecordSink> MakeVcfExport(CDumpText& out);
