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

class CIcsWriter final : public CRecordSink {
 public:
  explicit CIcsWriter(CIcsText& out) : m_out(out) {}

  void Begin(const SourceInfo& source, const HeaderRecord&) override {
    m_stamp = icaltime_from_timet_with_zone(static_cast<time_t>(source.modified), 0, icaltimezone_get_utc_timezone());
    icalcomponent* calendar = icalcomponent_vanew(ICAL_VCALENDAR_COMPONENT, icalproperty_new_version("2.0"),
                                                  icalproperty_new_prodid("-//Vyr//vyrtool export//EN"),
                                                  icalproperty_new_calscale("GREGORIAN"), nullptr);
    // The calendar's own lines, without its end: the components follow one by one.
    std::string text = Take(calendar);
    if (text.size() >= kCalendarEnd.size()) text.resize(text.size() - kCalendarEnd.size());
    m_out.Put(text);
  }
  void BeginSection(Section) override {}
  void BeginFolder(const FolderRecord&) override {}
  void EndFolder() override {}
  void Folder(const FolderRecord&) override {}
  void Task(const TaskRecord& t) override {
    if (t.origin.deleted) return;
    icalcomponent* todo = icalcomponent_new_vtodo();
    icalcomponent_add_property(todo, icalproperty_new_uid(RecordUid("task", t.origin, t.title).c_str()));
    icalcomponent_add_property(todo, icalproperty_new_dtstamp(m_stamp));
    AddText(todo, icalproperty_new_summary, t.title);

    const RecordDate& startDate =
        t.recurrence.code == '(' && t.recurrence.date.valid() ? t.recurrence.date : t.startDate;
    const bool hasStart = Representable(startDate);
    icaltimetype start{};
    if (hasStart) {
      start = DateTime(startDate, &t.time);
      icalcomponent_add_property(todo, icalproperty_new_dtstart(start));
    } else if (startDate.valid()) {
      AddX(todo, "X-VYR-START-DATE", Text(DateTime(startDate, &t.time)));
    }
    bool hasDue = false;
    if (t.finishDate.valid()) {
      const icaltimetype due = DateTime(t.finishDate, hasStart && start.is_date ? nullptr : &t.time);
      // A due time must come after the start.
      hasDue = Representable(t.finishDate) && (!hasStart || icaltime_compare(due, start) > 0);
      if (hasDue) {
        icalcomponent_add_property(todo, icalproperty_new_due(due));
      } else {
        AddX(todo, "X-VYR-FINISH-DATE", Text(due));
      }
    }
    const std::string rule = hasStart ? RecurrenceRule(t.recurrence) : std::string();
    if (!rule.empty()) {
      icalcomponent_add_property(todo, icalproperty_new_rrule(icalrecurrencetype_from_string(rule.c_str())));
    } else if (t.recurrence.code != '(' && !t.recurrence.text.empty()) {
      AddX(todo, "X-VYR-RECURRENCE", t.recurrence.text);
    }
    // The five priority classes, 55 the first, spread over 1 (highest) to 9.
    if (t.priority >= 51 && t.priority <= 55) {
      icalcomponent_add_property(todo, icalproperty_new_priority(1 + 2 * (55 - t.priority)));
    }
    const bool finished = t.priority < 50 || t.priority > 55;
    icalcomponent_add_property(todo,
                               icalproperty_new_status(finished ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION));
    AddText(todo, icalproperty_new_categories, t.folderTitle);
    AddText(todo, icalproperty_new_categories, t.typeName);
    AddText(todo, icalproperty_new_description, t.notes);
    AddX(todo, "X-VYR-ORIGIN", Where(t.origin));
    if (t.alarm) {
      if (hasStart || hasDue) {
        icaltriggertype trigger = icaltriggertype_from_int(0);
        icalproperty* when = icalproperty_new_trigger(trigger);
        if (!hasStart) icalproperty_add_parameter(when, icalparameter_new_related(ICAL_RELATED_END));
        icalcomponent_add_component(
            todo,
            icalcomponent_vanew(ICAL_VALARM_COMPONENT, icalproperty_new_action(ICAL_ACTION_DISPLAY), when,
                                icalproperty_new_description(CalendarText(HasText(t.title) ? t.title : "Task").c_str()),
                                nullptr));
      } else {
        AddX(todo, "X-VYR-ALARM", "ON");
      }
    }
    m_out.Put(Take(todo));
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
    icalcomponent_add_property(event, icalproperty_new_uid(RecordUid("blocked", b.origin, b.title).c_str()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(m_stamp));
    icalcomponent_add_property(event, icalproperty_new_dtstart(day));
    icalcomponent_add_property(event, icalproperty_new_dtend(next));
    AddText(event, icalproperty_new_summary, b.title);
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    AddX(event, "X-VYR-ORIGIN", Where(b.origin));
    m_out.Put(Take(event));
  }
  void Calendar(const CalendarRecord&) override {}
  void Contact(const ContactRecord&) override {}
  void Note(const NoteRecord&) override {}
  void Raw(const RawRecord&) override {}
  void End(const CFindings&) override { m_out.Put(kCalendarEnd); }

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

  CIcsText& m_out;
  icaltimetype m_stamp{};
};

}  // namespace

extern "C" CRecordSink* VyrMakeIcsWriter(CIcsText* out) {
  // Nothing may leave the module as an exception.
  try {
    return new CIcsWriter(*out);
  } catch (...) {
    return nullptr;
  }
}
