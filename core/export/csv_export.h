// The export as a table (RFC 4180) for spreadsheets and the tools that read one: a row
// per task, contact or blocked-out date, after a header row of the column names; UTF-8
// without a byte-order mark, CR LF after each row.
#pragma once

#include "core/export/export_walk.h"
#include "core/text/text_output.h"

enum class CsvTable { Tasks, Contacts, Dates };

// The records of deleted blocks are left out, as from the calendar and the address book.
// Its walk is to give identifiers (VisitOptions::identities) to the records it writes.
std::unique_ptr<CRecordSink> MakeCsvExport(CTextOutput& out, CsvTable table);
