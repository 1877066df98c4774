#include "export/json_export.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

std::string Base64(const std::vector<BYTE>& bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const unsigned a = bytes[i];
    const unsigned b = i + 1 < bytes.size() ? bytes[i + 1] : 0;
    const unsigned c = i + 2 < bytes.size() ? bytes[i + 2] : 0;
    out += kAlphabet[a >> 2];
    out += kAlphabet[((a & 3) << 4) | (b >> 4)];
    out += i + 1 < bytes.size() ? kAlphabet[((b & 15) << 2) | (c >> 6)] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[c & 63] : '=';
  }
  return out;
}

// Pieces of a record's text, each composed at `at` and returning the end of what it wrote.
// They check no room: the writer below gives each run of them a line space, which is
// far larger than the longest run can be (see kLongestRun).
template <size_t N>
char* Put(char* at, const char (&literal)[N]) {
  std::memcpy(at, literal, N - 1);
  return at + N - 1;
}
char* PutBool(char* at, bool value) { return value ? Put(at, "true") : Put(at, "false"); }
// At most 11 characters. The long case is kept out of line, so that the short ones are
// inlined where the numbers are written.
[[gnu::noinline]] char* PutLongNumber(char* at, int value) { return std::to_chars(at, at + 11, value).ptr; }
inline char* PutNumber(char* at, int value) {
  // Most numbers of a task have one or two digits: those are written in place.
  if (static_cast<unsigned>(value) < 10) {
    *at = static_cast<char>('0' + value);
    return at + 1;
  }
  if (static_cast<unsigned>(value) < 100) {
    at[0] = static_cast<char>('0' + value / 10);
    at[1] = static_cast<char>('0' + value % 10);
    return at + 2;
  }
  return PutLongNumber(at, value);
}
// At most 10 characters.
char* PutUnsigned(char* at, DWORD value) { return std::to_chars(at, at + 10, value).ptr; }

// The ISO text of a valid date, YYYY-MM-DD (years up to 9999), and of a valid time,
// HH:MM: fixed widths, so the digits go straight into place.
char Digit(unsigned value) { return static_cast<char>('0' + value % 10); }
char* PutIsoDate(char* at, const RecordDate& date) {
  const unsigned y = date.year, m = date.month, d = date.day;
  const char text[] = {Digit(y / 1000), Digit(y / 100), Digit(y / 10), Digit(y),      '-',
                       Digit(m / 10),   Digit(m),       '-',           Digit(d / 10), Digit(d)};
  std::memcpy(at, text, sizeof text);
  return at + sizeof text;
}
char* PutIsoTime(char* at, const RecordTime& time) {
  const unsigned h = time.hour, m = time.minute;
  const char text[] = {Digit(h / 10), Digit(h), ':', Digit(m / 10), Digit(m)};
  std::memcpy(at, text, sizeof text);
  return at + sizeof text;
}
char* PutHex(char* at, const BYTE* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (size_t i = 0; i < count; ++i) {
    *at++ = kDigits[bytes[i] >> 4];
    *at++ = kDigits[bytes[i] & 15];
  }
  return at;
}
std::string Hex(const BYTE* bytes, size_t count) {
  std::string out(count * 2, '0');
  PutHex(out.data(), bytes, count);
  return out;
}
// Bytes that make no date or time, as {"raw":"hex"}.
char* PutRaw(char* at, const BYTE* bytes, size_t count) {
  return Put(PutHex(Put(at, R"({"raw":")"), bytes, count), R"("})");
}
std::array<BYTE, 4> StoredBytes(const RecordDate& date) {
  return {date.month, date.day, static_cast<BYTE>(date.year), static_cast<BYTE>(date.year >> 8)};
}

// A date as its ISO text, null, or its stored bytes: at most 18 characters.
char* PutDate(char* at, const RecordDate& date) {
  switch (date.state) {
    case RecordDate::State::NotSet: return Put(at, "null");
    case RecordDate::State::Valid:
      *at = '"';
      at = PutIsoDate(at + 1, date);
      *at = '"';
      return at + 1;
    case RecordDate::State::Invalid: {
      const std::array<BYTE, 4> bytes = StoredBytes(date);
      return PutRaw(at, bytes.data(), bytes.size());
    }
  }
  return at;
}
// A time as its ISO text, null, "now", or its stored bytes: at most 14 characters.
char* PutTime(char* at, const RecordTime& time) {
  switch (time.state) {
    case RecordTime::State::NotSet: return Put(at, "null");
    case RecordTime::State::Now: return Put(at, R"("now")");
    case RecordTime::State::Valid:
      *at = '"';
      at = PutIsoTime(at + 1, time);
      *at = '"';
      return at + 1;
    case RecordTime::State::Invalid: {
      const BYTE bytes[2] = {time.hour, time.minute};
      return PutRaw(at, bytes, sizeof bytes);
    }
  }
  return at;
}
// The rule's name and parts, after its text: at most 64 characters (four list items).
char* PutRule(char* at, const Recurrence& r) {
  auto list = [&](bool ofMonth) {
    *at++ = '[';
    for (size_t i = 0; i < sizeof r.parameters && r.parameters[i] != 255; ++i) {
      if (i > 0) *at++ = ',';
      // The last day of a month is stored as 60.
      at = ofMonth && r.parameters[i] == 60 ? Put(at, R"("last")") : PutNumber(at, r.parameters[i]);
    }
    *at++ = ']';
  };
  switch (r.code) {
    case '(': return PutDate(Put(at, R"(,"rule":"date","date":)"), r.date);
    case ')': return Put(at, R"(,"rule":"weekdays")");
    case '*': return Put(at, R"(,"rule":"daily")");
    case '+':
    case ',':
    case '-':
    case '.':
    case '/':
      at = PutNumber(Put(at, R"(,"rule":"ordinal","ordinal":)"), r.code - '+' + 1);
      return PutNumber(Put(at, R"(,"weekday":)"), r.parameters[0]);
    case '0':
      at = Put(at, R"(,"rule":"on","days":)");
      list(true);
      return at;
    case '1':
      at = Put(at, R"(,"rule":"each","weekdays":)");
      list(false);
      return at;
    case '2': return PutNumber(Put(at, R"(,"rule":"every","number":)"), r.parameters[0] | (r.parameters[1] << 8));
    case '3': return Put(at, R"(,"rule":"bimonthly")");
    case '4': return Put(at, R"(,"rule":"quarterly")");
    case '5': return Put(at, R"(,"rule":"semiannually")");
    case '6': return Put(at, R"(,"rule":"annually")");
    case '8': return Put(at, R"(,"rule":"chained")");
    case '9':
      at = Put(at, R"(,"rule":"other","weekdays":)");
      list(false);
      return at;
    default: return Put(at, R"(,"rule":"none")");
  }
}

json Date(const RecordDate& date) {
  switch (date.state) {
    case RecordDate::State::NotSet: return nullptr;
    case RecordDate::State::Valid: {
      char text[10];
      return std::string(text, PutIsoDate(text, date));
    }
    case RecordDate::State::Invalid: break;
  }
  const std::array<BYTE, 4> bytes = StoredBytes(date);
  return {{"raw", Hex(bytes.data(), bytes.size())}};
}

void PutOrigin(json& j, const Origin& o) {
  j["block"] = o.block;
  j["slot"] = o.slot;
  j["reachable"] = o.reachable;
  j["deleted"] = o.deleted;
}

// The records a file holds by the thousand, tasks and contacts, written in place at the
// end of the text. As objects of the library each would cost a tree of nodes and a pass
// over every key. So the fixed names and punctuation, the numbers and the texts of our
// own making (ISO dates and times, rule names, hex) are composed straight into the
// text's line space, as the library would write them (for a contact, its names sorted,
// as the library's objects order them); a text of the record that needs escaping goes
// through the library's serializer.
class CRecordWriter {
 public:
  CRecordWriter(CDumpText& text, nlohmann::detail::serializer<json>& serializer)
      : m_text(text), m_serializer(serializer) {}

  void Write(const TaskRecord& t) {
    char* at = Begin();
    at = PutUnsigned(Put(at, R"({"block":)"), t.origin.block);
    at = PutNumber(Put(at, R"(,"slot":)"), static_cast<int>(t.origin.slot));
    at = PutBool(Put(at, R"(,"reachable":)"), t.origin.reachable);
    at = PutBool(Put(at, R"(,"deleted":)"), t.origin.deleted);
    at = Text(Put(at, R"(,"title":)"), t.title);
    at = PutNumber(Put(at, R"(,"recurrence":{"code":)"), t.recurrence.code);
    at = Text(Put(at, R"(,"text":)"), t.recurrence.text);
    at = PutRule(at, t.recurrence);
    at = PutDate(Put(at, R"(},"startDate":)"), t.startDate);
    at = PutDate(Put(at, R"(,"finishDate":)"), t.finishDate);
    at = PutTime(Put(at, R"(,"time":)"), t.time);
    at = PutTime(Put(at, R"(,"beginTime":)"), t.beginTime);
    at = PutNumber(Put(at, R"(,"endHour":)"), t.endHour);
    at = PutNumber(Put(at, R"(,"duration":)"), t.duration);
    at = PutNumber(Put(at, R"(,"priority":{"value":)"), t.priority);
    at = Text(Put(at, R"(,"class":)"), t.priorityClass);
    at = PutBool(Put(at, R"(,"automatic":)"), t.automaticPriority);
    at = PutNumber(Put(at, R"(},"classId":)"), t.classId);
    at = PutBool(Put(at, R"(,"alarm":)"), t.alarm);
    at = PutBool(Put(at, R"(,"recurToNext":)"), t.recurToNext);
    at = PutBool(Put(at, R"(,"skipBlockedOut":)"), t.skipBlockedOut);
    at = PutNumber(Put(at, R"(,"autoPriorityInterval":)"), t.autoPriorityInterval);
    at = PutUnsigned(Put(at, R"(,"sequenceNumber":)"), t.sequenceNumber);
    at = PutNumber(Put(at, R"(,"profileI":)"), t.profileI);
    at = PutNumber(Put(at, R"(,"profileH":)"), t.profileH);
    at = PutDate(Put(at, R"(,"extraDate":)"), t.extraDate);
    at = Text(Put(at, R"(,"notes":)"), t.notes);
    End(Put(at, "}"));
  }

  void Write(const ContactRecord& c) {
    char* at = Begin();
    at = Text(Put(at, R"({"address":)"), c.address);
    at = PutUnsigned(Put(at, R"(,"block":)"), c.origin.block);
    at = Text(Put(at, R"(,"city":)"), c.city);
    at = Text(Put(at, R"(,"company":)"), c.company);
    at = PutBool(Put(at, R"(,"deleted":)"), c.origin.deleted);
    at = Text(Put(at, R"(,"extension":)"), c.extension);
    at = Text(Put(at, R"(,"fax":)"), c.fax);
    at = Text(Put(at, R"(,"label":)"), c.label);
    at = Text(Put(at, R"(,"name":)"), c.name);
    at = Text(Put(at, R"(,"notes":)"), c.notes);
    at = Text(Put(at, R"(,"phone":)"), c.phone);
    at = PutBool(Put(at, R"(,"reachable":)"), c.origin.reachable);
    at = PutUnsigned(Put(at, R"(,"slot":)"), c.origin.slot);
    at = Text(Put(at, R"(,"state":)"), c.state);
    at = Text(Put(at, R"(,"zip":)"), c.zip);
    End(Put(at, "}"));
  }

 private:
  // Room for the longest run of pieces between two texts, or before the first, or after
  // the last: a task's from the rule to the priority class, at most 244 characters (a
  // contact's runs are a few names and numbers).
  static constexpr size_t kLongestRun = 320;
  static_assert(kLongestRun < CTextLine::kCapacity);

  char* Begin() {
    m_space = m_text.LineSpace();
    return m_space;
  }
  void End(char* at) {
    // The runs are bounded by their fields' widths; a run past its space would be a fault
    // here, not in the file, and must never reach the text.
    if (static_cast<size_t>(at - m_space) > CTextLine::kCapacity) std::abort();
    m_text.Commit(static_cast<size_t>(at - m_space));
  }

  // A text as a string of the document. One with nothing to escape (printable ASCII, no
  // quote, no backslash: most texts) goes in with the pieces while the space keeps room
  // for the longest run after it, or else straight to the text, as the library would
  // write it; any other goes through the library. Either of those ends the run, and the
  // next starts in a fresh space.
  char* Text(char* at, std::string_view text) {
    const bool plain = IsPlain(text);
    if (plain && text.size() + 2 + kLongestRun <= CTextLine::kCapacity - static_cast<size_t>(at - m_space)) {
      return Quote(at, text);
    }
    End(at);
    if (plain) {
      m_text.Write("\"");
      m_text.Write(text);
      m_text.Write("\"");
    } else {
      m_scratch.get_ref<std::string&>().assign(text);
      m_serializer.dump(m_scratch, false, false, 0);
    }
    return Begin();
  }
  static char* Quote(char* at, std::string_view text) {
    *at++ = '"';
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    at += text.size();
    *at = '"';
    return at + 1;
  }
  // Whether no byte of `text` needs escaping: sixteen bytes at a time, the last sixteen
  // overlapping those before; a text shorter than sixteen byte by byte.
  static bool IsPlain(std::string_view text) {
    if (text.size() < 16) {
      for (const char ch : text) {
        if (ch < 0x20 || ch >= 0x7F || ch == '"' || ch == '\\') return false;
      }
      return true;
    }
    for (size_t at = 0; at + 16 < text.size(); at += 16) {
      if (!IsPlain(text.data() + at)) return false;
    }
    return IsPlain(text.data() + text.size() - 16);
  }
  static bool IsPlain(const char* sixteenBytes) {
    using Bytes = unsigned char __attribute__((vector_size(16)));
    Bytes bytes;
    std::memcpy(&bytes, sixteenBytes, sizeof bytes);
    const Bytes escaped = (bytes < 0x20) | (bytes >= 0x7F) | (bytes == '"') | (bytes == '\\');
    std::uint64_t halves[2];
    std::memcpy(halves, &escaped, sizeof halves);
    return (halves[0] | halves[1]) == 0;
  }

  CDumpText& m_text;
  nlohmann::detail::serializer<json>& m_serializer;
  char* m_space = nullptr;  // the line space the current run is composed in
  json m_scratch = "";
};

json FolderJson(const FolderRecord& f) {
  json j = {{"title", f.title}, {"folderId", f.folderId}, {"fixed", f.fixed}};
  PutOrigin(j, f.origin);
  return j;
}

// The library's serializer writes straight into the output file.
class CFileAdapter final : public nlohmann::detail::output_adapter_protocol<char> {
 public:
  explicit CFileAdapter(CDumpText& out) : m_out(out) {}
  void write_character(char c) override { m_out.Write(std::string_view(&c, 1)); }
  void write_characters(const char* s, std::size_t length) override { m_out.Write(std::string_view(s, length)); }

 private:
  CDumpText& m_out;
};

// Streams the document: the records one at a time, each serialised by the library, so
// that a file of a hundred thousand tasks never stands in memory as a whole.
class CJsonExport final : public CRecordSink {
 public:
  explicit CJsonExport(CDumpText& out)
      : m_out(out), m_serializer(std::make_shared<CFileAdapter>(out), ' ', json::error_handler_t::replace) {}

  void Begin(const SourceInfo& source, const HeaderRecord& header) override {
    const json sourceJson = {{"path", source.path},
                             {"length", source.length},
                             {"blockSize", source.blockSize},
                             {"blocks", source.blocks},
                             {"converted", source.converted}};
    json headerJson = {{"accepted", header.accepted},
                       {"kind", header.kind},
                       {"signature", header.signature},
                       {"version", header.version},
                       {"typesHead", header.typesHead},
                       {"foldersHead", header.foldersHead},
                       {"blockCount", header.blockCount},
                       {"contactsHead", header.contactsHead},
                       {"calendarsHead", header.calendarsHead},
                       {"blockedHead", header.blockedHead},
                       {"record", Hex(header.record.data(), header.record.size())}};
    m_out.Write(R"({"format":"vyr-export","formatVersion":1,"source":)");
    Put(sourceJson);
    m_out.Write(R"(,"header":)");
    Put(headerJson);
  }

  void BeginSection(Section section) override {
    static constexpr const char* kNames[] = {"folders", "types", "blockedOutDates", "calendars", "contacts"};
    CloseArray();
    if (section == Section::Unreachable) {
      m_unreachable = true;
      m_out.Write(R"(,"unreachable":{)");
      return;
    }
    OpenArray(kNames[static_cast<int>(section)], true);
  }

  // A folder of the folder list: its own fields as the library writes them, its closing
  // brace held back for the tasks that follow.
  void BeginFolder(const FolderRecord& folder) override {
    StartRecord(kFolders);
    std::string text = FolderJson(folder).dump(-1, ' ', false, json::error_handler_t::replace);
    text.pop_back();
    m_out.Write(text);
    m_out.Write(R"(,"tasks":[)");
    m_first = true;
  }
  void EndFolder() override {
    m_out.Write("]}");
    m_first = false;
  }
  void Folder(const FolderRecord& folder) override { Record(kFolders, FolderJson(folder)); }
  void Task(const TaskRecord& task) override {
    StartRecord(kTasks);
    m_records.Write(task);
  }

  void Type(const TypeRecord& t) override {
    json j = {{"title", t.title}, {"typeId", t.typeId}, {"folderId", t.folderId}, {"notes", t.notes}};
    PutOrigin(j, t.origin);
    Record(kTypes, j);
  }
  void BlockedOutDate(const BlockedOutDateRecord& b) override {
    json j = {{"title", b.title}, {"date", Date(b.date)}};
    PutOrigin(j, b.origin);
    Record(kBlockedOutDates, j);
  }
  void Calendar(const CalendarRecord& c) override {
    json j = {{"count", c.count}, {"payload", Base64(c.payload)}};
    PutOrigin(j, c.origin);
    Record(kCalendars, j);
  }
  void Contact(const ContactRecord& c) override {
    StartRecord(kContacts);
    m_records.Write(c);
  }
  void Note(const NoteRecord& n) override {
    json j = {{"next", n.next}, {"prev", n.prev}, {"text", n.text}};
    PutOrigin(j, n.origin);
    Record(kNotes, j);
  }
  void Raw(const RawRecord& r) override {
    json j = {{"kind", r.kind}, {"bytes", Hex(r.bytes.data(), r.bytes.size())}};
    PutOrigin(j, r.origin);
    Record(kOther, j);
  }

  void End(const CFindings& findings) override {
    if (m_unreachable) {
      SwitchUnreachable(kOther + 1);
      m_out.Write("}");
    } else {
      CloseArray();
    }
    json list = json::array();
    for (const Finding& f : findings.kept()) {
      json entry = {{"kind", f.kind}, {"text", f.text}};
      entry.update(f.details);
      list.push_back(std::move(entry));
    }
    json counts = json::array();
    for (const CFindings::KindCount& k : findings.kinds()) {
      counts.push_back({{"kind", k.kind}, {"found", k.found}, {"omitted", k.omitted}});
    }
    m_out.Write(R"(,"findings":)");
    Put(list);
    m_out.Write(R"(,"findingCounts":)");
    Put(counts);
    m_out.Write("}\n");
  }

 private:
  // The arrays of the unreachable records, in the order the walk gives them.
  enum Array { kFolders, kTasks, kTypes, kBlockedOutDates, kCalendars, kContacts, kNotes, kOther };
  static constexpr const char* kUnreachableNames[] = {"folders",   "tasks",    "types", "blockedOutDates",
                                                      "calendars", "contacts", "notes", "other"};

  void Put(const json& j) { m_serializer.dump(j, false, false, 0); }

  void OpenArray(const char* name, bool afterAnother) {
    m_out.Write(std::string(afterAnother ? ",\"" : "\"") + name + "\":[");
    m_inArray = true;
    m_first = true;
  }
  void CloseArray() {
    if (m_inArray) m_out.Write("]");
    m_inArray = false;
  }
  // Opens the unreachable arrays up to `array`, empty ones included, so that the
  // document always has all of them.
  void SwitchUnreachable(int array) {
    while (m_current < array) {
      CloseArray();
      if (++m_current <= kOther) OpenArray(kUnreachableNames[m_current], m_current > 0);
    }
  }
  void StartRecord(Array array) {
    if (m_unreachable) SwitchUnreachable(array);
    if (!m_first) m_out.Write(",");
    m_first = false;
  }
  void Record(Array array, const json& j) {
    StartRecord(array);
    Put(j);
  }

  CDumpText& m_out;
  nlohmann::detail::serializer<json> m_serializer;
  CRecordWriter m_records{m_out, m_serializer};
  bool m_unreachable = false;
  bool m_inArray = false;
  bool m_first = true;
  int m_current = -1;
};

}  // namespace

std::unique_ptr<CRecordSink> MakeJsonExport(CDumpText& out) { return std::make_unique<CJsonExport>(out); }
