// The text of a task's date rule: one fixed date, or a repeating pattern worded from the
// string table and the day names.
#include "core/dump/value_text.h"

#include "core/datafile/little_endian.h"
#include "platform/win/user/resource.h"
#include "core/report/messages.h"

namespace {

constexpr std::string_view kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr size_t kListLength = 4;
constexpr BYTE kListEnd = 255;
// Day-of-month lists and the "Every" count store the last day of a month as 60.
constexpr int kLastDayMark = 60;

void AppendWord(CTextLine& line, UINT id) {
  if (const std::string_view* word = win::FindString(id)) line.Append(*word);
}

// A day number beyond the week has no name; it is printed as its number so that the
// stored value can still be read off the dump.
void AppendDayName(CTextLine& line, BYTE day, size_t letters) {
  if (day < std::size(kDayNames)) {
    line.Append(kDayNames[day].substr(0, letters));
  } else {
    AppendNumberText(line, day);
  }
}

int DayOfMonth(int value) { return value == kLastDayMark ? 31 : value; }

enum class ListItem { DayOfMonth, ShortDayName };

void AppendList(CTextLine& line, UINT word, const BYTE* parameters, ListItem item) {
  AppendWord(line, word);
  line.Append(' ');
  for (size_t i = 0; i < kListLength && parameters[i] != kListEnd; ++i) {
    if (i > 0) line.Append(", ");
    if (item == ListItem::DayOfMonth) {
      AppendNumberText(line, static_cast<short>(DayOfMonth(parameters[i])));
    } else {
      AppendDayName(line, parameters[i], 3);
    }
  }
}

}  // namespace

void AppendRecurrenceText(CTextLine& line, BYTE code, const BYTE* parameters, DateValue recurrenceDate,
                          const RegionalSettings& settings) {
  switch (code) {
    case '(': AppendDateText(line, recurrenceDate, settings); break;
    case ')': AppendWord(line, msg::Weekdays); break;
    case '*': AppendWord(line, msg::Daily); break;
    case '+':
    case ',':
    case '-':
    case '.':
    case '/':
      AppendWord(line, msg::OrdinalBase + code);
      line.Append(' ');
      AppendDayName(line, parameters[0], std::string_view::npos);
      break;
    case '0': AppendList(line, msg::On, parameters, ListItem::DayOfMonth); break;
    case '1': AppendList(line, msg::Each, parameters, ListItem::ShortDayName); break;
    case '2':
      AppendWord(line, msg::Every);
      line.Append(' ');
      AppendNumberText(line, static_cast<short>(DayOfMonth(static_cast<short>(ReadWord(parameters)))));
      break;
    case '3': AppendWord(line, msg::BiMonthly); break;
    case '4': AppendWord(line, msg::Quarterly); break;
    case '5': AppendWord(line, msg::SemiAnnually); break;
    case '6': AppendWord(line, msg::Annually); break;
    case '8': AppendWord(line, msg::Chained); break;
    case '9': AppendList(line, msg::Other, parameters, ListItem::ShortDayName); break;
    default: break;  // '7' and every byte outside '(' to '9': no date rule
  }
}
