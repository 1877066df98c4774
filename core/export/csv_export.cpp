#include "core/export/csv_export.h"

#include <csv.h>

#include <cstdint>
#include <cstring>
#include <charconv>
#include <string>

#include "core/export/task_workers.h"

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

// One row after another into a text (the export's, or a batch of tasks' on a worker),
// composed in place in spaces of it. A text is quoted and its quotes doubled by libcsv;
// what this file composes itself (numbers, ISO dates and times, true and false,
// identifiers) holds no comma, quote or line end and goes as it is. Each field makes sure
// of its room first, then writes without further checks: a table of a hundred thousand
// tasks has two million fields.
template <typename Out>
class CCsvRow {
 public:
  explicit CCsvRow(Out& out) : m_out(out) {}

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
      Flush();
      m_out.Write(m_long);
      return;
    }
    Separate(most);
    m_at += csv_write(m_at, most, text.data(), text.size());
  }
  // A short text that comes again and again (a folder's title, a type's name, a priority
  // class), as Text writes it: quoted by libcsv when it comes, and its quoted form reused
  // while the same one comes again, as it does for every task of a folder.
  struct Kept {
    std::string text;
    std::string quoted;
  };
  void KeptText(std::string_view text, Kept& kept) {
    if (text != kept.text) {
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
  // What is composed joins the text; the next field takes a new space after whatever the
  // text is given in between.
  void Flush() {
    Commit();
    m_space = m_at = m_limit = nullptr;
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
    m_space = m_at = m_out.Space(kSpace);
    m_limit = m_space + kSpace;
  }
  // Spaces as large as the export's text lines: the longest short field with its quotes.
  static constexpr size_t kSpace = CTextLine::kCapacity;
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

  Out& m_out;
  // The space being filled: from m_space, composed up to m_at, ending at m_limit; none
  // before the first field and after a flush.
  char* m_space = nullptr;
  char* m_at = nullptr;
  char* m_limit = nullptr;
  bool m_first = true;
  std::string m_long;
  std::string m_printable;
};

// The task rows are composed by CTaskComposingSink's workers; the header, contacts and
// dates here.
class CCsvExport final : public CTaskComposingSink {
 public:
  CCsvExport(CTextOutput& out, CsvTable table) : m_out(out), m_row(out), m_table(table) {}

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
  void ComposeTasks(std::span<const TaskRecord> tasks, CTaskTexts& texts) const override {
    CCsvRow<CTaskTexts> row(texts);
    CCsvRow<CTaskTexts>::Kept folder, type, priority;
    for (const TaskRecord& t : tasks) {
      if (m_table == CsvTable::Tasks && !t.origin.deleted) {
        row.Plain(t.uid);
        row.KeptText(t.folderTitle, folder);
        row.KeptText(t.typeName, type);
        row.Text(t.title);
        row.Date(t.startDate);
        row.Time(t.time);
        row.Date(t.finishDate);
        row.Text(t.recurrence.text);
        row.KeptText(t.priorityClass, priority);
        row.Boolean(t.alarm);
        row.Text(t.notes);
        row.Boolean(t.recurToNext);
        row.Boolean(t.skipBlockedOut);
        row.Time(t.beginTime);
        row.Number(t.endHour);
        row.Number(t.duration);
        row.Number(t.autoPriorityInterval);
        row.Number(t.classId);
        row.Number(t.sequenceNumber);
        row.Boolean(t.origin.reachable);
        row.End();
      }
      row.Flush();
      texts.EndTask();
    }
  }
  void TakeTask(std::string_view text) override {
    if (text.empty()) return;
    m_row.Flush();
    m_out.Write(text);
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
  void End(const CFindings&) override { m_row.Flush(); }

 private:
  CTextOutput& m_out;
  CCsvRow<CTextOutput> m_row;
  CsvTable m_table;
};

}  // namespace

std::unique_ptr<CRecordSink> MakeCsvExport(CTextOutput& out, CsvTable table) {
  auto csv = std::make_unique<CCsvExport>(out, table);
  // Only the tasks' table has tasks to compose.
  if (table != CsvTable::Tasks) return csv;
  return WithTaskWorkers(std::move(csv));
}
