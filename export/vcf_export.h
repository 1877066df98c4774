// The export as vCards (RFC 6350, version 4.0), one per contact.
#pragma once

#include "export/export_walk.h"
#include "export/output_file.h"

std::unique_ptr<CRecordSink> MakeVcfExport(COutputFile& out);
