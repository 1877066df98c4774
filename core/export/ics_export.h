// The export as iCalendar (RFC 5545): a VTODO per task (or, for calendars that show
// events only, a VEVENT per task with a start date) and an all-day VEVENT marked free per
// blocked-out date, written by the module of export/ics.
#pragma once

#include <memory>
#include <string>

#include "core/export/ics_module.h"
#include "core/export/item_output.h"

// The writer's entry in the module found beside the running program (the build tree), or
// else in the install's module folder, VYR_MODULE_DIR_FROM_PROGRAM from the program's
// folder (cmake/install.cmake sets it: ../libexec/vyr); loaded once for the life of the
// program; null, with the reason in `error`, when it cannot be loaded.
IcsWriterEntry LoadIcsWriter(std::string& error);
// The export through the writer of `entry` (the module's, or the writer itself in a
// program that links it), one calendar or, when `out` splits, one per item; null when the
// writer cannot start. Its walk is to give identifiers (VisitOptions::identities) to the records it writes.
std::unique_ptr<CRecordSink> MakeIcsExport(CItemOutput& out, IcsWriterEntry entry, bool tasksAsEvents);
