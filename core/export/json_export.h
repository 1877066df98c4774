// The export as one JSON document (docs/export.schema.json): every record of the file,
// decoded, each with the block it came from.
#pragma once

#include "core/export/export_walk.h"
#include "core/text/text_output.h"

std::unique_ptr<CRecordSink> MakeJsonExport(CTextOutput& out);
