// The boundary between the export and its iCalendar writer. The writer is the one part
// of the export that needs libical, and with it the ICU libraries: it lives in a module
// of its own (export/ics), loaded only for an iCalendar export, so that no other run pays
// for loading them.
#pragma once

#include <string_view>

#include "core/export/export_walk.h"

// Where the writer's text goes. Neither call raises: the owner keeps a failure and raises
// it on its own side, so that no exception crosses into the module or out of it.
class CIcsText {
 public:
  virtual ~CIcsText() = default;
  virtual void Put(std::string_view text) = 0;
  // With a split layout: what is put from here on is the item `uid`'s, a whole calendar.
  virtual void BeginItem(std::string_view uid) = 0;
};

// How the writer lays out the calendar.
struct IcsLayout {
  bool split = false;          // a calendar per item, each begun with BeginItem
  bool tasksAsEvents = false;  // a task with a start date as an event, for calendars that show events only
};

// The module's one entry: a new writer over *out, which its caller deletes; null when
// none can be made.
extern "C" CRecordSink* VyrMakeIcsWriter(CIcsText* out, const IcsLayout* layout);
using IcsWriterEntry = CRecordSink* (*)(CIcsText*, const IcsLayout*);
inline constexpr const char* kIcsWriterEntry = "VyrMakeIcsWriter";
// Beside the program that loads it, or in the module folder of its install.
inline constexpr const char* kIcsModuleName = "vyrtool-ics.so";
