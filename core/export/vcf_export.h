// The export as vCards, one per contact: version 4.0 (RFC 6350) or 3.0 (RFC 2426), which
// many address books still want.
#pragma once

#include "core/export/export_walk.h"
#include "core/export/item_output.h"

enum class VcardVersion { V3, V4 };

// The records of deleted blocks are left out. Its walk is to give identifiers
// (VisitOptions::identities) to the records it writes.
std::unique_ptr<CRecordSink> MakeVcfExport(CItemOutput& out, VcardVersion version);
