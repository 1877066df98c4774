#include "core/export/ics_module.h"

#include <libical/ical.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/export/calendar_text.h"

namespace {

constexpr std::string_view kCalendarEnd = "END:VCALENDAR\r\n";

icaltimetype DateTime(const RecordDate& date, const RecordTime* time) {
  icaltimetype t = icaltime_null_time();
  t.year = date.year;
  t.month = date.month;
  t.day = date.day;
  if (time && time->valid()) {
    t.hour = time->hour;
    t.minute = time->minute;
  } else {
    t.is_date = 1;
  }
  return t;
}

// The last year the library carries: it writes a later date as zeros, which no reader
// takes, its own parser included.
constexpr int kLastYear = 3000;

bool Representable(const RecordDate& date) { return date.valid() && date.year <= kLastYear; }

// A date or date-time as the format writes it, composed here for the dates the library
// cannot carry.
std::string Text(const icaltimetype& t) {
  char text[24];
  if (t.is_date) {
    std::snprintf(text, sizeof text, "%04d%02d%02d", t.year, t.month, t.day);
  } else {
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  }
  return text;
}

// A day name of the rule syntax, from the day numbers of the data file (0 = Sunday).
const char* RuleDay(BYTE day) {
  static constexpr const char* kDays[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
  return day < 7 ? kDays[day] : nullptr;
}

// The recurrence rule of a date rule, empty for a code that has none: a fixed date, a
// chained or "Every"/"Other" rule whose meaning the file does not say, no rule, or
// parameters out of range.
std::string RecurrenceRule(const Recurrence& r) {
  switch (r.code) {
    case ')': return "FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR";
    case '*': return "FREQ=DAILY";
    case '+':
    case ',':
    case '-':
    case '.':
    case '/': {
      const char* day = RuleDay(r.parameters[0]);
      return day ? "FREQ=MONTHLY;BYDAY=" + std::to_string(r.code - '+' + 1) + day : std::string();
    }
    case '0': {
      std::string days;
      for (const BYTE b : r.List()) {
        // The last day of a month is stored as 60.
        if (b != 60 && (b < 1 || b > 31)) return {};
        days += (days.empty() ? "" : ",") + (b == 60 ? std::string("-1") : std::to_string(b));
      }
      return days.empty() ? std::string() : "FREQ=MONTHLY;BYMONTHDAY=" + days;
    }
    case '1': {
      std::string days;
      for (const BYTE b : r.List()) {
        const char* day = RuleDay(b);
        if (!day) return {};
        days += (days.empty() ? "" : ",") + std::string(day);
      }
      return days.empty() ? std::string() : "FREQ=WEEKLY;BYDAY=" + days;
    }
    case '3': return "FREQ=MONTHLY;INTERVAL=2";
    case '4': return "FREQ=MONTHLY;INTERVAL=3";
    case '5': return "FREQ=MONTHLY;INTERVAL=6";
    case '6': return "FREQ=YEARLY";
    default: return {};
  }
}

// Readers, libical's own parser among them, take a value of blanks alone for no value at
// all: such a text is left out, as an empty one is.
bool HasText(std::string_view text) { return text.find_first_not_of(" \t") != std::string_view::npos; }

void AddText(icalcomponent* c, icalproperty* (*make)(const char*), std::string_view text) {
  if (HasText(text)) icalcomponent_add_property(c, make(CalendarText(text).c_str()));
}

void AddX(icalcomponent* c, const char* name, const std::string& value) {
  if (!HasText(value)) return;
  icalproperty* p = icalproperty_new_x(CalendarText(value).c_str());
  icalproperty_set_x_name(p, name);
  icalcomponent_add_property(c, p);
}

// A line of its own for what the library cannot write: it escapes no comma inside a
// CATEGORIES value, which readers then take for two categories.
std::string CategoriesLine(std::string_view first, std::string_view second) {
  std::string line = "CATEGORIES:";
  bool any = false;
  for (const std::string_view name : {first, second}) {
    if (!HasText(name)) continue;
    if (any) line += ',';
    line += EscapedText(name);
    any = true;
  }
  return any ? FoldedLine(line) : std::string();
}

// Adds a line to what people see of a component.
void Show(std::string& shown, const std::string& line) {
  if (!shown.empty()) shown += '\n';
  shown += line;
}

// The ISO text of a date, for people.
std::string IsoDate(const RecordDate& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

class CIcsWriter final : public CRecordSink {
 public:
  CIcsWriter(CIcsText& out, const IcsLayout& layout) : m_out(out), m_layout(layout) {}

  void Begin(const SourceInfo& source, const HeaderRecord&) override {
    m_stamp = icaltime_from_timet_with_zone(static_cast<time_t>(source.modified), 0, icaltimezone_get_utc_timezone());
    icalcomponent* calendar = icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
                                                  icalproperty_new_prodid("-//Vyr//vyrtool export//EN"),
                                                  icalproperty_new_calscale("GREGORIAN"), nullptr);
    // The calendar's own lines, without its end: the components follow one by one.
    m_calendar = Take(calendar);
    if (m_calendar.size() >= kCalendarEnd.size()) m_calendar.resize(m_calendar.size() - kCalendarEnd.size());
    if (!m_layout.split) m_out.Put(m_calendar);
  }
  void BeginSection(Section) override {}
  void BeginFolder(const FolderRecord&) override {}
  void EndFolder() override {}
  void Folder(const FolderRecord&) override {}
  void Task(const TaskRecord& t) override {
    if (t.origin.deleted) return;
    const RecordDate& startDate =
        t.recurrence.code == '(' && t.recurrence.date.valid() ? t.recurrence.date : t.startDate;
    const bool hasStart = Representable(startDate);
    const bool event = m_layout.tasksAsEvents && hasStart;
    icalcomponent* c = event ? icalcomponent_new_vevent() : icalcomponent_new_vtodo();
    icalcomponent_add_property(c, icalproperty_new_uid(t.uid.c_str()));
    icalcomponent_add_property(c, icalproperty_new_dtstamp(m_stamp));
    AddText(c, icalproperty_new_summary, t.title);

    icaltimetype start{};
    if (hasStart) {
      start = DateTime(startDate, &t.time);
      icalcomponent_add_property(c, icalproperty_new_dtstart(start));
      // An event without a time is the whole of its start day.
      icaltimetype next = start;
      icaltime_adjust(&next, 1, 0, 0, 0);
      if (event && start.is_date && next.year <= kLastYear) icalcomponent_add_property(c, icalproperty_new_dtend(next));
    } else if (startDate.valid()) {
      AddX(c, "X-VYR-START-DATE", Text(DateTime(startDate, &t.time)));
    }
    // What people are to see of what the component cannot carry, before the notes.
    std::string shown;
    bool hasDue = false;
    if (t.finishDate.valid()) {
      const icaltimetype due = DateTime(t.finishDate, hasStart && start.is_date ? nullptr : &t.time);
      // A due time must come after the start; an event has none.
      hasDue = !event && Representable(t.finishDate) && (!hasStart || icaltime_compare(due, start) > 0);
      if (hasDue) {
        icalcomponent_add_property(c, icalproperty_new_due(due));
      } else {
        AddX(c, "X-VYR-FINISH-DATE", Text(due));
        Show(shown, "Finish date: " + IsoDate(t.finishDate));
      }
    }
    const std::string rule = hasStart ? RecurrenceRule(t.recurrence) : std::string();
    if (!rule.empty()) {
      icalcomponent_add_property(c, icalproperty_new_rrule(icalrecurrencetype_from_string(rule.c_str())));
    } else if (t.recurrence.code != '(' && !t.recurrence.text.empty()) {
      AddX(c, "X-VYR-RECURRENCE", t.recurrence.text);
      Show(shown, "Repeats: " + t.recurrence.text);
    }
    // The five priority classes, 55 the first, spread over 1 (highest) to 9.
    if (t.priority >= 51 && t.priority <= 55) {
      icalcomponent_add_property(c, icalproperty_new_priority(1 + 2 * (55 - t.priority)));
    }
    const bool finished = t.priority < 50 || t.priority > 55;
    if (event) {
      if (finished) Show(shown, "Finished");
    } else {
      icalcomponent_add_property(c, icalproperty_new_status(finished ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION));
    }
    if (HasText(t.notes)) Show(shown, shown.empty() ? t.notes : "\n" + t.notes);
    AddText(c, icalproperty_new_description, shown);
    AddX(c, "X-VYR-ORIGIN", Where(t.origin));
    icalcomponent* alarm = nullptr;
    if (t.alarm) {
      if (hasStart || hasDue) {
        icaltriggertype trigger = icaltriggertype_from_int(0);
        icalproperty* when = icalproperty_new_trigger(trigger);
        if (!hasStart) icalproperty_add_parameter(when, icalparameter_new_related(ICAL_RELATED_END));
        alarm = icalcomponent_vanew(ICAL_VALARM_COMPONENT, icalproperty_new_action(ICAL_ACTION_DISPLAY), when,
                                    icalproperty_new_description(CalendarText(HasText(t.title) ? t.title : "Task").c_str()),
                                    nullptr);
      } else {
        AddX(c, "X-VYR-ALARM", "ON");
      }
    }
    Put(t.uid, c, CategoriesLine(t.folderTitle, t.typeName), alarm);
  }
  void Type(const TypeRecord&) override {}
  void BlockedOutDate(const BlockedOutDateRecord& b) override {
    if (b.origin.deleted || !b.date.valid()) return;
    icaltimetype day = DateTime(b.date, nullptr);
    icaltimetype next = day;
    icaltime_adjust(&next, 1, 0, 0, 0);
    // An event must have its days; one the library cannot carry stays in the JSON export.
    if (next.year > kLastYear) return;
    icalcomponent* event = icalcomponent_new_vevent();
    icalcomponent_add_property(event, icalproperty_new_uid(b.uid.c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(m_stamp));
    icalcomponent_add_property(event, icalproperty_new_dtstart(day));
    icalcomponent_add_property(event, icalproperty_new_dtend(next));
    AddText(event, icalproperty_new_summary, b.title);
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    AddX(event, "X-VYR-ORIGIN", Where(b.origin));
    Put(b.uid, event, {}, nullptr);
  }
  void Calendar(const CalendarRecord&) override {}
  void Contact(const ContactRecord&) override {}
  void Note(const NoteRecord&) override {}
  void Raw(const RawRecord&) override {}
  void End(const CFindings&) override {
    if (!m_layout.split) m_out.Put(kCalendarEnd);
  }

 private:
  static std::string Where(const Origin& o) {
    return "block " + std::to_string(o.block) + " slot " + std::to_string(o.slot) +
           (o.reachable ? "" : " (no chain reaches it)");
  }
  // The component's text, and the component freed.
  static std::string Take(icalcomponent* c) {
    char* text = icalcomponent_as_ical_string_r(c);
    std::string out = text ? text : "";
    std::free(text);
    icalcomponent_free(c);
    return out;
  }
  // The component with the lines composed here after the library's, then its alarm;
  // split, as a calendar of its own.
  void Put(const std::string& uid, icalcomponent* c, const std::string& lines, icalcomponent* alarm) {
    const std::string end = std::string("END:") + icalcomponent_kind_to_string(icalcomponent_isa(c)) + "\r\n";
    std::string text = Take(c);
    if (text.size() >= end.size()) text.resize(text.size() - end.size());
    text += lines;
    if (alarm) text += Take(alarm);
    text += end;
    if (m_layout.split) {
      m_out.BeginItem(uid);
      m_out.Put(m_calendar);
      m_out.Put(text);
      m_out.Put(kCalendarEnd);
    } else {
      m_out.Put(text);
    }
  }

  CIcsText& m_out;
  IcsLayout m_layout;
  icaltimetype m_stamp{};
  std::string m_calendar;  // the calendar's lines before its components
};

}  // namespace

extern "C" CRecordSink* VyrMakeIcsWriter(CIcsText* out, const IcsLayout* layout) {
  // Nothing may leave the module as an exception.
  try {
    return new CIcsWriter(*out, *layout);
  } catch (...) {
    return nullptr;
  }
}
