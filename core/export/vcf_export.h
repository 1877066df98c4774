// The export as vCards (RFC 6350, version 4.0), one per contact.
#pragma once

#include "core/export/export_walk.h"
#include "core/text/text_output.h"

std::unique_ptr<CRecordSink> MakeVcfExport(CTextOutput& out);
