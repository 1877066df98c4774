#include "export/json_export.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <cstdio>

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

json Date(const RecordDate& date) {
  switch (date.state) {
    case RecordDate::State::NotSet: return nullptr;
    case RecordDate::State::Valid: {
      char text[16];
      std::snprintf(text, sizeof text, "%04u-%02u-%02u", date.year, date.month, date.day);
      return text;
    }
    case RecordDate::State::Invalid: break;
  }
  const BYTE bytes[4] = {date.month, date.day, static_cast<BYTE>(date.year), static_cast<BYTE>(date.year >> 8)};
  return {{"raw", Hex(bytes, 4)}};
}

json Time(const RecordTime& time) {
  switch (time.state) {
    case RecordTime::State::NotSet: return nullptr;
    case RecordTime::State::Now: return "now";
    case RecordTime::State::Valid: {
      char text[8];
      std::snprintf(text, sizeof text, "%02u:%02u", time.hour, time.minute);
      return text;
    }
    case RecordTime::State::Invalid: break;
  }
  const BYTE bytes[2] = {time.hour, time.minute};
  return {{"raw", Hex(bytes, 2)}};
}

void PutOrigin(json& j, const Origin& o) {
  j["block"] = o.block;
  j["slot"] = o.slot;
  j["reachable"] = o.reachable;
  j["deleted"] = o.deleted;
}

// Writes an object field by field: the keys, fixed ASCII names, as they stand; every
// value through the library's serializer. The tasks of a file, a hundred thousand of
// them, go this way: as whole objects they would cost the library a tree of nodes each
// and a second escaping pass over every key.
class CFieldWriter {
 public:
  // `value` in `width` decimal digits, zero-padded.
  static void Digits(char* out, unsigned value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
  }

  CFieldWriter(CDumpText& out, nlohmann::detail::serializer<json>& serializer)
      : m_out(out), m_serializer(serializer) {}

  void Begin() { Open('{'); }
  void Open(char bracket) {
    m_out.Write(std::string_view(&bracket, 1));
    m_first = true;
  }
  void Comma() { m_out.Write(","); }
  void End() { Close('}'); }
  void Close(char bracket) {
    m_out.Write(std::string_view(&bracket, 1));
    m_first = false;
  }
  // The key's length is known where it is named: the piece is composed in a few moves
  // and handed over at once.
  template <size_t N>
  CFieldWriter& Key(const char (&key)[N]) {
    constexpr size_t kLength = N - 1;
    char piece[kLength + 4];
    const size_t comma = m_first ? 0 : 1;
    piece[0] = ',';
    piece[comma] = '"';
    std::memcpy(piece + comma + 1, key, kLength);
    piece[comma + 1 + kLength] = '"';
    piece[comma + 2 + kLength] = ':';
    m_out.Write(std::string_view(piece, kLength + 3 + comma));
    m_first = false;
    return *this;
  }
  void Text(std::string_view text) {
    m_text.get_ref<std::string&>().assign(text);
    m_serializer.dump(m_text, false, false, 0);
  }
  // A text that recurs in every record (the priority names, an empty note): written as
  // the library wrote it the first time.
  void RecurringText(std::string_view text) {
    for (const auto& [known, written] : m_recurring) {
      if (known.data() == text.data() && known.size() == text.size()) return m_out.Write(written);
    }
    const json value = std::string(text);
    m_recurring.emplace_back(text, value.dump(-1, ' ', false, json::error_handler_t::replace));
    m_out.Write(m_recurring.back().second);
  }
  // An integer's text has nothing to escape: written as the library would write it.
  void Number(std::int64_t value) {
    char text[24];
    m_out.Write(std::string_view(text, static_cast<size_t>(std::to_chars(text, text + sizeof text, value).ptr - text)));
  }
  void Bool(bool value) { m_out.Write(value ? "true" : "false"); }
  // A text of our own making, digits, letters and '-' or ':' only: nothing in it to
  // escape, so it goes out as the library would write it.
  void Ascii(std::string_view text) {
    m_out.Write("\"");
    m_out.Write(text);
    m_out.Write("\"");
  }
  void Value(const json& value) { m_serializer.dump(value, false, false, 0); }
  void Date(const RecordDate& date) {
    if (!date.valid()) return Value(::Date(date));
    char text[10];
    Digits(text, date.year, 4);
    text[4] = '-';
    Digits(text + 5, date.month, 2);
    text[7] = '-';
    Digits(text + 8, date.day, 2);
    Ascii(std::string_view(text, sizeof text));
  }
  void Time(const RecordTime& time) {
    if (!time.valid()) return Value(::Time(time));
    char text[5];
    Digits(text, time.hour, 2);
    text[2] = ':';
    Digits(text + 3, time.minute, 2);
    Ascii(std::string_view(text, sizeof text));
  }

 private:
  CDumpText& m_out;
  nlohmann::detail::serializer<json>& m_serializer;
  json m_text = "";
  // Texts that stay where they are for the whole export, by their place.
  std::vector<std::pair<std::string_view, std::string>> m_recurring;
  bool m_first = true;
};

void WriteRecurrence(CFieldWriter& w, const Recurrence& r) {
  auto list = [&](bool ofMonth) {
    w.Open('[');
    bool first = true;
    for (const BYTE b : r.List()) {
      if (!first) w.Comma();
      first = false;
      // The last day of a month is stored as 60.
      if (ofMonth && b == 60) {
        w.Ascii("last");
      } else {
        w.Number(b);
      }
    }
    w.Close(']');
  };
  w.Begin();
  w.Key("code").Number(r.code);
  w.Key("text").Text(r.text);
  switch (r.code) {
    case '(': w.Key("rule").Ascii("date"); w.Key("date").Date(r.date); break;
    case ')': w.Key("rule").Ascii("weekdays"); break;
    case '*': w.Key("rule").Ascii("daily"); break;
    case '+': case ',': case '-': case '.': case '/':
      w.Key("rule").Ascii("ordinal");
      w.Key("ordinal").Number(r.code - '+' + 1);
      w.Key("weekday").Number(r.parameters[0]);
      break;
    case '0': w.Key("rule").Ascii("on"); w.Key("days"); list(true); break;
    case '1': w.Key("rule").Ascii("each"); w.Key("weekdays"); list(false); break;
    case '2': w.Key("rule").Ascii("every"); w.Key("number").Number(r.parameters[0] | (r.parameters[1] << 8)); break;
    case '3': w.Key("rule").Ascii("bimonthly"); break;
    case '4': w.Key("rule").Ascii("quarterly"); break;
    case '5': w.Key("rule").Ascii("semiannually"); break;
    case '6': w.Key("rule").Ascii("annually"); break;
    case '8': w.Key("rule").Ascii("chained"); break;
    case '9': w.Key("rule").Ascii("other"); w.Key("weekdays"); list(false); break;
    default: w.Key("rule").Ascii("none"); break;
  }
  w.End();
}

void WriteOrigin(CFieldWriter& w, const Origin& o) {
  w.Key("block").Number(o.block);
  w.Key("slot").Number(o.slot);
  w.Key("reachable").Bool(o.reachable);
  w.Key("deleted").Bool(o.deleted);
}

constexpr std::string_view kNoText = "";

void WriteTask(CFieldWriter& w, const TaskRecord& t) {
  w.Begin();
  WriteOrigin(w, t.origin);
  w.Key("title").Text(t.title);
  w.Key("recurrence");
  WriteRecurrence(w, t.recurrence);
  w.Key("startDate").Date(t.startDate);
  w.Key("finishDate").Date(t.finishDate);
  w.Key("time").Time(t.time);
  w.Key("beginTime").Time(t.beginTime);
  w.Key("endHour").Number(t.endHour);
  w.Key("duration").Number(t.duration);
  w.Key("priority").Begin();
  w.Key("value").Number(t.priority);
  w.Key("class").RecurringText(t.priorityClass);
  w.Key("automatic").Bool(t.automaticPriority);
  w.End();
  w.Key("classId").Number(t.classId);
  w.Key("alarm").Bool(t.alarm);
  w.Key("recurToNext").Bool(t.recurToNext);
  w.Key("skipBlockedOut").Bool(t.skipBlockedOut);
  w.Key("autoPriorityInterval").Number(t.autoPriorityInterval);
  w.Key("sequenceNumber").Number(t.sequenceNumber);
  w.Key("profileI").Number(t.profileI);
  w.Key("profileH").Number(t.profileH);
  w.Key("extraDate").Date(t.extraDate);
  if (t.notes.empty()) {
    w.Key("notes").RecurringText(kNoText);
  } else {
    w.Key("notes").Text(t.notes);
  }
  w.End();
}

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
    WriteTask(m_fields, task);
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
    json j = {{"name", c.name},   {"label", c.label}, {"company", c.company}, {"phone", c.phone},
              {"extension", c.extension}, {"fax", c.fax}, {"address", c.address}, {"city", c.city},
              {"state", c.state}, {"zip", c.zip},     {"notes", c.notes}};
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
  CFieldWriter m_fields{m_out, m_serializer};
  bool m_unreachable = false;
  bool m_inArray = false;
  bool m_first = true;
  int m_current = -1;
};

}  // namespace

std::unique_ptr<CRecordSink> MakeJsonExport(CDumpText& out) { return std::make_unique<CJsonExport>(out); }
