#include "core/export/csv_export.h"

#include <csv.h>

#include <concepts>
#include <string>

namespace {

// One row at a time into the export's text. A text is quoted and its quotes doubled by
// libcsv; what this file composes itself (numbers, ISO dates and times, true and false,
// identifiers) holds no comma, quote or line end and goes as it is.
class CCsvRow {
 public:
  explicit CCsvRow(CTextOutput& out) : m_out(out) {}

  // A text as it is, its line ends kept inside the quotes. Control characters other than
  // TAB, CR and LF, which some readers refuse (a NUL ends Python's reader), become
  // U+FFFD, so that their place still shows.
  void Text(std::string_view text) {
    Separate();
    // An empty field as an empty field, never as a pair of quotes.
    if (text.empty()) return;
    for (const char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') return Quoted(Printable(text));
    }
    Quoted(text);
  }
  template <typename Compose>
  requires std::invocable<Compose&, CTextLine&>
  void Plain(Compose&& compose) {
    Separate();
    CTextLine line(m_out.LineSpace());
    compose(line);
    m_out.Commit(line);
  }
  void Plain(std::string_view text) {
    Plain([&](CTextLine& line) { line.Append(text); });
  }
  void Number(long long value) {
    Plain([&](CTextLine& line) {
      if (value >= 0 && value <= 0x7FFFFFFF) {
        line.AppendNumber(static_cast<int>(value));
      } else {
        line.Append(std::to_string(value));
      }
    });
  }
  void Boolean(bool value) { Plain(value ? std::string_view("true") : std::string_view("false")); }
  // YYYY-MM-DD; empty when not set or not a date (the finding says which).
  void Date(const RecordDate& date) {
    Plain([&](CTextLine& line) {
      if (date.valid()) {
        line.AppendNumber(date.year, 4).Append('-').AppendNumber(date.month, 2).Append('-').AppendNumber(date.day, 2);
      }
    });
  }
  // HH:MM, "now" for the time of day when it is shown; empty when not set or not a time.
  void Time(const RecordTime& time) {
    Plain([&](CTextLine& line) {
      if (time.valid()) {
        line.AppendNumber(time.hour, 2).Append(':').AppendNumber(time.minute, 2);
      } else if (time.state == RecordTime::State::Now) {
        line.Append("now");
      }
    });
  }
  void End() {
    m_out.Write("\r\n");
    m_first = true;
  }

 private:
  void Separate() {
    if (!m_first) m_out.Write(",");
    m_first = false;
  }
  void Quoted(std::string_view text) {
    // A line space holds most fields; a longer one (notes) is quoted apart.
    char* space = m_out.LineSpace();
    const size_t length = csv_write(space, CTextLine::kCapacity, text.data(), text.size());
    if (length <= CTextLine::kCapacity) {
      m_out.Commit(length);
      return;
    }
    m_long.resize(length);
    csv_write(m_long.data(), m_long.size(), text.data(), text.size());
    m_out.Write(m_long);
  }
  static std::string Printable(std::string_view text) {
    std::string out;
    for (const char ch : text) {
      const auto c = static_cast<unsigned char>(ch);
      if (c < 0x20 && c != '\t' && c != '\r' && c != '\n') {
        out += "\xEF\xBF\xBD";
      } else {
        out += ch;
      }
    }
    return out;
  }

  CTextOutput& m_out;
  bool m_first = true;
  std::string m_long;
};

class CCsvExport final : public CRecordSink {
 public:
  CCsvExport(CTextOutput& out, CsvTable table) : m_row(out), m_table(table) {}

  void Begin(const SourceInfo&, const HeaderRecord&) override {
    static constexpr std::string_view kTasks[] = {
        "uid",        "folder",  "type",        "title",          "startDate",      "time",
        "finishDate", "recurrence", "priority", "alarm",          "notes",          "recurToNext",
        "skipBlockedOut", "beginTime", "endHour", "duration",     "autoPriorityInterval", "classId",
        "sequenceNumber", "reachable"};
    static constexpr std::string_view kContacts[] = {"uid",  "name",  "company", "phone", "extension",
                                                     "fax",  "address", "city",  "state", "zip",
                                                     "label", "notes", "reachable"};
    static constexpr std::string_view kDates[] = {"uid", "title", "date", "reachable"};
    auto header = [&](const auto& names) {
      for (const std::string_view name : names) m_row.Plain(name);
      m_row.End();
    };
    switch (m_table) {
      case CsvTable::Tasks: header(kTasks); break;
      case CsvTable::Contacts: header(kContacts); break;
      case CsvTable::Dates: header(kDates); break;
    }
  }
  void BeginSection(Section) override {}
  void BeginFolder(const FolderRecord&) override {}
  void EndFolder() override {}
  void Folder(const FolderRecord&) override {}
  void Task(const TaskRecord& t) override {
    if (m_table != CsvTable::Tasks || t.origin.deleted) return;
    m_row.Plain(t.uid);
    m_row.Text(t.folderTitle);
    m_row.Text(t.typeName);
    m_row.Text(t.title);
    m_row.Date(t.startDate);
    m_row.Time(t.time);
    m_row.Date(t.finishDate);
    m_row.Text(t.recurrence.text);
    m_row.Text(t.priorityClass);
    m_row.Boolean(t.alarm);
    m_row.Text(t.notes);
    m_row.Boolean(t.recurToNext);
    m_row.Boolean(t.skipBlockedOut);
    m_row.Time(t.beginTime);
    m_row.Number(t.endHour);
    m_row.Number(t.duration);
    m_row.Number(t.autoPriorityInterval);
    m_row.Number(t.classId);
    m_row.Number(t.sequenceNumber);
    m_row.Boolean(t.origin.reachable);
    m_row.End();
  }
  void Type(const TypeRecord&) override {}
  void BlockedOutDate(const BlockedOutDateRecord& b) override {
    if (m_table != CsvTable::Dates || b.origin.deleted) return;
    m_row.Plain(b.uid);
    m_row.Text(b.title);
    m_row.Date(b.date);
    m_row.Boolean(b.origin.reachable);
    m_row.End();
  }
  void Calendar(const CalendarRecord&) override {}
  void Contact(const ContactRecord& c) override {
    if (m_table != CsvTable::Contacts || c.origin.deleted) return;
    m_row.Plain(c.uid);
    for (const std::string* text :
         {&c.name, &c.company, &c.phone, &c.extension, &c.fax, &c.address, &c.city, &c.state, &c.zip, &c.label, &c.notes}) {
      m_row.Text(*text);
    }
    m_row.Boolean(c.origin.reachable);
    m_row.End();
  }
  void Note(const NoteRecord&) override {}
  void Raw(const RawRecord&) override {}
  void End(const CFindings&) override {}

 private:
  CCsvRow m_row;
  CsvTable m_table;
};

}  // namespace

std::unique_ptr<CRecordSink> MakeCsvExport(CTextOutput& out, CsvTable table) {
  return std::make_unique<CCsvExport>(out, table);
}
