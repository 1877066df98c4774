// The export as one JSON document (docs/export.schema.json): every record of the file,
// decoded, each with the block it came from.
#pragma once

#include "export/export_walk.h"
#include "dump/dump_text.h"

std::unique_ptr<CRecordSink> MakeJsonExport(CDumpText& out);
