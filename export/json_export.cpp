#include "export/json_export.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

std::string Hex(const BYTE* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(count * 2, '0');
  for (size_t i = 0; i < count; ++i) {
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 15];
  }
  return out;
}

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

// The ISO text of a valid date, YYYY-MM-DD, and of a valid time, HH:MM: fixed widths, so
// the digits go straight into place (a file holds hundreds of thousands of them).
char Digit(unsigned value) { return static_cast<char>('0' + value % 10); }
void AppendIsoDate(CTextLine& line, const RecordDate& date) {
  if (date.year > 9999) {
    line.AppendNumber(date.year, 4).Append('-').AppendNumber(date.month, 2).Append('-').AppendNumber(date.day, 2);
    return;
  }
  const unsigned y = date.year, m = date.month, d = date.day;
  const char text[] = {Digit(y / 1000), Digit(y / 100), Digit(y / 10), Digit(y),      '-',
                       Digit(m / 10),   Digit(m),       '-',           Digit(d / 10), Digit(d)};
  line.Append(std::string_view(text, sizeof text));
}
void AppendIsoTime(CTextLine& line, const RecordTime& time) {
  const unsigned h = time.hour, m = time.minute;
  const char text[] = {Digit(h / 10), Digit(h), ':', Digit(m / 10), Digit(m)};
  line.Append(std::string_view(text, sizeof text));
}

std::string DateBytes(const RecordDate& date) {
  const BYTE bytes[4] = {date.month, date.day, static_cast<BYTE>(date.year), static_cast<BYTE>(date.year >> 8)};
  return Hex(bytes, 4);
}
std::string TimeBytes(const RecordTime& time) {
  const BYTE bytes[2] = {time.hour, time.minute};
  return Hex(bytes, 2);
}

json Date(const RecordDate& date) {
  switch (date.state) {
    case RecordDate::State::NotSet: return nullptr;
    case RecordDate::State::Valid: {
      CTextLine line;
      AppendIsoDate(line, date);
      return std::string(line.view());
    }
    case RecordDate::State::Invalid: break;
  }
  return {{"raw", DateBytes(date)}};
}

void PutOrigin(json& j, const Origin& o) {
  j["block"] = o.block;
  j["slot"] = o.slot;
  j["reachable"] = o.reachable;
  j["deleted"] = o.deleted;
}

// A task, written in place at the end of the text. A file holds a hundred thousand of
// them, and as objects of the library each would cost a tree of nodes and a pass over
// every key. So the fixed names and punctuation, the numbers and the texts of our own
// making (ISO dates and times, rule names, hex) are composed in the text's line space,
// as the library would write them; every text of the record (title, the dump's wording
// of the rule, the priority class, the notes) that needs escaping goes through the
// library's serializer between two such pieces. No piece comes near a line space's 512
// bytes.
class CTaskWriter {
 public:
  CTaskWriter(CDumpText& text, nlohmann::detail::serializer<json>& serializer)
      : m_text(text), m_serializer(serializer) {}

  void Write(const TaskRecord& t) {
    {
      CTextLine line(m_text.LineSpace());
      line.Append(R"({"block":)");
      AppendUnsigned(line, t.origin.block);
      line.Append(R"(,"slot":)").AppendNumber(static_cast<int>(t.origin.slot));
      line.Append(R"(,"reachable":)");
      AppendBool(line, t.origin.reachable);
      line.Append(R"(,"deleted":)");
      AppendBool(line, t.origin.deleted);
      m_text.Commit(line.Append(R"(,"title":)"));
    }
    Text(t.title);
    {
      CTextLine line(m_text.LineSpace());
      m_text.Commit(line.Append(R"(,"recurrence":{"code":)").AppendNumber(t.recurrence.code).Append(R"(,"text":)"));
    }
    Text(t.recurrence.text);
    {
      CTextLine line(m_text.LineSpace());
      AppendRule(line, t.recurrence);
      line.Append(R"(},"startDate":)");
      AppendDate(line, t.startDate);
      line.Append(R"(,"finishDate":)");
      AppendDate(line, t.finishDate);
      line.Append(R"(,"time":)");
      AppendTime(line, t.time);
      line.Append(R"(,"beginTime":)");
      AppendTime(line, t.beginTime);
      line.Append(R"(,"endHour":)").AppendNumber(t.endHour);
      line.Append(R"(,"duration":)").AppendNumber(t.duration);
      line.Append(R"(,"priority":{"value":)").AppendNumber(t.priority);
      m_text.Commit(line.Append(R"(,"class":)"));
    }
    RecurringText(t.priorityClass);
    {
      CTextLine line(m_text.LineSpace());
      line.Append(R"(,"automatic":)");
      AppendBool(line, t.automaticPriority);
      line.Append(R"(},"classId":)").AppendNumber(t.classId);
      line.Append(R"(,"alarm":)");
      AppendBool(line, t.alarm);
      line.Append(R"(,"recurToNext":)");
      AppendBool(line, t.recurToNext);
      line.Append(R"(,"skipBlockedOut":)");
      AppendBool(line, t.skipBlockedOut);
      line.Append(R"(,"autoPriorityInterval":)").AppendNumber(t.autoPriorityInterval);
      line.Append(R"(,"sequenceNumber":)");
      AppendUnsigned(line, t.sequenceNumber);
      line.Append(R"(,"profileI":)").AppendNumber(t.profileI);
      line.Append(R"(,"profileH":)").AppendNumber(t.profileH);
      line.Append(R"(,"extraDate":)");
      AppendDate(line, t.extraDate);
      m_text.Commit(line.Append(R"(,"notes":)"));
    }
    if (t.notes.empty()) {
      RecurringText(kNoText);
    } else {
      Text(t.notes);
    }
    CTextLine line(m_text.LineSpace());
    m_text.Commit(line.Append('}'));
  }

 private:
  static constexpr std::string_view kNoText = "";

  static void AppendBool(CTextLine& line, bool value) {
    if (value) {
      line.Append("true");
    } else {
      line.Append("false");
    }
  }
  static void AppendUnsigned(CTextLine& line, DWORD value) {
    char digits[16];
    line.Append(std::string_view(
        digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits)));
  }
  static void AppendDate(CTextLine& line, const RecordDate& date) {
    switch (date.state) {
      case RecordDate::State::NotSet: line.Append("null"); return;
      case RecordDate::State::Valid:
        line.Append('"');
        AppendIsoDate(line, date);
        line.Append('"');
        return;
      case RecordDate::State::Invalid: line.Append(R"({"raw":")").Append(DateBytes(date)).Append(R"("})"); return;
    }
  }
  static void AppendTime(CTextLine& line, const RecordTime& time) {
    switch (time.state) {
      case RecordTime::State::NotSet: line.Append("null"); return;
      case RecordTime::State::Now: line.Append(R"("now")"); return;
      case RecordTime::State::Valid:
        line.Append('"');
        AppendIsoTime(line, time);
        line.Append('"');
        return;
      case RecordTime::State::Invalid: line.Append(R"({"raw":")").Append(TimeBytes(time)).Append(R"("})"); return;
    }
  }
  // The rule's name and parts, after its text.
  static void AppendRule(CTextLine& line, const Recurrence& r) {
    auto list = [&](bool ofMonth) {
      line.Append('[');
      bool first = true;
      for (const BYTE b : r.List()) {
        if (!first) line.Append(',');
        first = false;
        // The last day of a month is stored as 60.
        if (ofMonth && b == 60) {
          line.Append(R"("last")");
        } else {
          line.AppendNumber(b);
        }
      }
      line.Append(']');
    };
    switch (r.code) {
      case '(':
        line.Append(R"(,"rule":"date","date":)");
        AppendDate(line, r.date);
        break;
      case ')': line.Append(R"(,"rule":"weekdays")"); break;
      case '*': line.Append(R"(,"rule":"daily")"); break;
      case '+':
      case ',':
      case '-':
      case '.':
      case '/':
        line.Append(R"(,"rule":"ordinal","ordinal":)").AppendNumber(r.code - '+' + 1);
        line.Append(R"(,"weekday":)").AppendNumber(r.parameters[0]);
        break;
      case '0':
        line.Append(R"(,"rule":"on","days":)");
        list(true);
        break;
      case '1':
        line.Append(R"(,"rule":"each","weekdays":)");
        list(false);
        break;
      case '2':
        line.Append(R"(,"rule":"every","number":)").AppendNumber(r.parameters[0] | (r.parameters[1] << 8));
        break;
      case '3': line.Append(R"(,"rule":"bimonthly")"); break;
      case '4': line.Append(R"(,"rule":"quarterly")"); break;
      case '5': line.Append(R"(,"rule":"semiannually")"); break;
      case '6': line.Append(R"(,"rule":"annually")"); break;
      case '8': line.Append(R"(,"rule":"chained")"); break;
      case '9':
        line.Append(R"(,"rule":"other","weekdays":)");
        list(false);
        break;
      default: line.Append(R"(,"rule":"none")"); break;
    }
  }

  // A text with nothing to escape (printable ASCII, no quote, no backslash: most titles)
  // goes out between its quotes as the library writes it; any other goes through the
  // library.
  void Text(std::string_view text) {
    if (text.size() < CTextLine::kCapacity - 2 && IsPlain(text)) {
      CTextLine line(m_text.LineSpace());
      m_text.Commit(line.Append('"').Append(text).Append('"'));
      return;
    }
    m_scratch.get_ref<std::string&>().assign(text);
    m_serializer.dump(m_scratch, false, false, 0);
  }
  // Whether no byte of `text` needs escaping: eight bytes at a time, as the Windows-1252
  // decoding tests its text for ASCII, then byte by byte.
  static bool IsPlain(std::string_view text) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    // The high bit of each byte of v that is zero (and, past the first, possibly of
    // others after it: enough to say "some byte is").
    const auto zeroBytes = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    size_t at = 0;
    for (std::uint64_t eight; at + 8 <= text.size(); at += 8) {
      std::memcpy(&eight, text.data() + at, 8);
      const std::uint64_t below20 = (eight - 0x20 * kOnes) & ~eight & kHighs;
      if ((eight & kHighs) | below20 | zeroBytes(eight ^ (0x7F * kOnes)) | zeroBytes(eight ^ ('"' * kOnes)) |
          zeroBytes(eight ^ ('\\' * kOnes))) {
        return false;
      }
    }
    for (; at < text.size(); ++at) {
      const char ch = text[at];
      if (ch < 0x20 || ch >= 0x7F || ch == '"' || ch == '\\') return false;
    }
    return true;
  }

  // A text that stays in its place for the whole export (the priority names, an empty
  // note): written as the library wrote it the first time.
  void RecurringText(std::string_view text) {
    for (const auto& [known, written] : m_recurring) {
      if (known.data() == text.data() && known.size() == text.size()) return m_text.Write(written);
    }
    m_recurring.emplace_back(text, json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace));
    m_text.Write(m_recurring.back().second);
  }

  CDumpText& m_text;
  nlohmann::detail::serializer<json>& m_serializer;
  json m_scratch = "";
  std::vector<std::pair<std::string_view, std::string>> m_recurring;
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
    m_tasks.Write(task);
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
    json j = {{"name", c.name},           {"label", c.label}, {"company", c.company}, {"phone", c.phone},
              {"extension", c.extension}, {"fax", c.fax},     {"address", c.address}, {"city", c.city},
              {"state", c.state},         {"zip", c.zip},     {"notes", c.notes}};
    PutOrigin(j, c.origin);
    Record(kContacts, j);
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
  CTaskWriter m_tasks{m_out, m_serializer};
  bool m_unreachable = false;
  bool m_inArray = false;
  bool m_first = true;
  int m_current = -1;
};

}  // namespace

std::unique_ptr<CRecordSink> MakeJsonExport(CDumpText& out) { return std::make_unique<CJsonExport>(out); }
