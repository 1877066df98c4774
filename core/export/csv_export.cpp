#include "core/export/csv_export.h"

#include <csv.h>

#include <cstdint>
#include <cstring>
#include <charconv>
#include <string>

namespace {

// True when a text holds a control character other than TAB, CR and LF, which some
// readers refuse (a NUL ends Python's reader): eight bytes at a time, as record text is
// long runs of printable characters.
bool HasControlCharacter(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  auto control = [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c < 0x20 && c != '\t' && c != '\r' && c != '\n';
  };
  size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t eight;
    std::memcpy(&eight, text.data() + at, 8);
    // Flags every byte below 0x20, and may flag one after it: those eight one by one.
    if (((eight - kOnes * 0x20) & ~eight & kHighs) == 0) continue;
    for (size_t i = at; i < at + 8; ++i) {
      if (control(text[i])) return true;
    }
  }
  for (; at < text.size(); ++at) {
    if (control(text[at])) return true;
  }
  return false;
}

// One row after another into the export's text, composed in place in its line spaces. A
// text is quoted and its quotes doubled by libcsv; what this file composes itself
// (numbers, ISO dates and times, true and false, identifiers) holds no comma, quote or
// line end and goes as it is. Each field makes sure of its room first, then writes
// without further checks: a table of a hundred thousand tasks has two million fields.
class CCsvRow {
 public:
  explicit CCsvRow(CTextOutput& out) : m_out(out) { NewSpace(); }

  // A text as it is, its line ends kept inside the quotes; a control character other
  // than TAB, CR and LF becomes U+FFFD, so that its place still shows. An empty text is
  // an empty field, never a pair of quotes.
  void Text(std::string_view text) {
    if (text.empty()) return Plain({});
    if (HasControlCharacter(text)) {
      m_printable = Printable(text);
      text = m_printable;
    }
    // libcsv quotes the field and doubles the quotes in it.
    const size_t most = text.size() * 2 + 2;
    if (most + 1 > CTextLine::kCapacity) {
      // Longer than a line space holds (notes): quoted apart.
      Separate(0);
      m_long.resize(most);
      m_long.resize(csv_write(m_long.data(), m_long.size(), text.data(), text.size()));
      Commit();
      m_out.Write(m_long);
      NewSpace();
      return;
    }
    Separate(most);
    m_at += csv_write(m_at, most, text.data(), text.size());
  }
  // A short text that stays where it is while the export runs (a folder's title, a
  // type's name, a priority class), as Text writes it: quoted by libcsv when it comes,
  // and its quoted form reused while the same one comes again, as it does for every task
  // of a folder.
  struct Kept {
    std::string_view text;
    std::string quoted;
  };
  void KeptText(std::string_view text, Kept& kept) {
    if (text.data() != kept.text.data() || text.size() != kept.text.size()) {
      kept.text = text;
      kept.quoted.clear();
      if (!text.empty()) {
        if (HasControlCharacter(text)) {
          m_printable = Printable(text);
          text = m_printable;
        }
        kept.quoted.resize(text.size() * 2 + 2);
        kept.quoted.resize(csv_write(kept.quoted.data(), kept.quoted.size(), text.data(), text.size()));
      }
    }
    Plain(kept.quoted);
  }
  void Plain(std::string_view text) {
    Separate(text.size());
    m_at = Copy(m_at, text);
  }
  void Number(long long value) {
    Separate(24);
    m_at = std::to_chars(m_at, m_limit, value).ptr;
  }
  void Boolean(bool value) { Plain(value ? std::string_view("true") : std::string_view("false")); }
  // YYYY-MM-DD; empty when not set or not a date (the finding says which).
  void Date(const RecordDate& date) {
    Separate(10);
    if (!date.valid()) return;
    m_at = Digits(m_at, date.year, 4);
    *m_at++ = '-';
    m_at = Digits(m_at, date.month, 2);
    *m_at++ = '-';
    m_at = Digits(m_at, date.day, 2);
  }
  // HH:MM, "now" for the time of day when it is shown; empty when not set or not a time.
  void Time(const RecordTime& time) {
    Separate(5);
    if (time.valid()) {
      m_at = Digits(m_at, time.hour, 2);
      *m_at++ = ':';
      m_at = Digits(m_at, time.minute, 2);
    } else if (time.state == RecordTime::State::Now) {
      m_at = Copy(m_at, "now");
    }
  }
  void End() {
    Room(2);
    *m_at++ = '\r';
    *m_at++ = '\n';
    m_first = true;
  }
  // What is composed joins the text.
  void Finish() {
    Commit();
    NewSpace();
  }

 private:
  static char* Copy(char* to, std::string_view text) {
    if (!text.empty()) std::memcpy(to, text.data(), text.size());
    return to + text.size();
  }
  // `value` in `width` decimal digits, zeros first.
  static char* Digits(char* to, unsigned value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10) to[i] = static_cast<char>('0' + value % 10);
    return to + width;
  }
  // Room for a field of at most `bytes` and its separator, then the separator.
  void Separate(size_t bytes) {
    Room(bytes + 1);
    if (!m_first) *m_at++ = ',';
    m_first = false;
  }
  void Room(size_t bytes) {
    if (static_cast<size_t>(m_limit - m_at) < bytes) {
      Commit();
      NewSpace();
    }
  }
  void Commit() { m_out.Commit(static_cast<size_t>(m_at - m_space)); }
  void NewSpace() {
    m_space = m_at = m_out.LineSpace();
    m_limit = m_space + CTextLine::kCapacity;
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
  // The line space being filled: from m_space, composed up to m_at, ending at m_limit.
  char* m_space = nullptr;
  char* m_at = nullptr;
  char* m_limit = nullptr;
  bool m_first = true;
  std::string m_long;
  std::string m_printable;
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
    m_row.KeptText(t.folderTitle, m_folder);
    m_row.KeptText(t.typeName, m_type);
    m_row.Text(t.title);
    m_row.Date(t.startDate);
    m_row.Time(t.time);
    m_row.Date(t.finishDate);
    m_row.Text(t.recurrence.text);
    m_row.KeptText(t.priorityClass, m_priority);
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
  void End(const CFindings&) override { m_row.Finish(); }

 private:
  CCsvRow m_row;
  CsvTable m_table;
  CCsvRow::Kept m_folder, m_type, m_priority;
};

}  // namespace

std::unique_ptr<CRecordSink> MakeCsvExport(CTextOutput& out, CsvTable table) {
  return std::make_unique<CCsvExport>(out, table);
}
