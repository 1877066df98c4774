// The export as one JSON document (docs/export.schema.json): every record of the file,
// decoded, each with the block it came from.
#pragma once

#include "export/export_walk.h"
#include "export/output_file.h"

std::unique_ptr<CRecordSink> MakeJsonExport(COutputFile& out);
