// The export as an iCalendar file (RFC 5545): a VTODO per task and an all-day VEVENT
// marked free per blocked-out date, written by the module of export/ics.
#pragma once

#include <memory>
#include <string>

#include "core/text/text_output.h"
#include "core/export/ics_module.h"

// The writer's entry in the module found beside the running program (the build tree), or
// else in the install's module folder, VYR_MODULE_DIR_FROM_PROGRAM from the program's
// folder (cmake/install.cmake sets it: ../libexec/vyr); loaded once for the life of the
// program; null, with the reason in `error`, when it cannot be loaded.
IcsWriterEntry LoadIcsWriter(std::string& error);
// The export through the writer of `entry` (the module's, or the writer itself in a
// program that links it); null when the writer cannot start.
std::unique_ptr<CRecordSink> MakeIcsExport(CTextOutput& out, IcsWriterEntry entry);
