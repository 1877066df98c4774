#include "core/export/json_export.h"

#include <rapidjson/writer.h>

#include <array>

#include "core/check/findings_json.h"
#include "core/check/json_values.h"
#include "core/check/valid_utf8.h"
#include "core/export/json_text_stream.h"

namespace {

using JsonWriter = rapidjson::Writer<CJsonTextStream>;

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

std::string Hex(const BYTE* bytes, size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

// Bytes that make no date or time, as {"raw":"hex"}.
void WriteRaw(JsonWriter& json, const BYTE* bytes, size_t count) {
  json.StartObject();
  WriteJsonMember(json, "raw", Hex(bytes, count));
  json.EndObject();
}

// The ISO text of a valid date, YYYY-MM-DD (years up to 9999), or of a valid time, HH:MM.
char Digit(unsigned value) { return static_cast<char>('0' + value % 10); }
void WriteIsoDate(JsonWriter& json, const RecordDate& date) {
  const unsigned y = date.year, m = date.month, d = date.day;
  const char text[] = {Digit(y / 1000), Digit(y / 100), Digit(y / 10), Digit(y),      '-',
                       Digit(m / 10),   Digit(m),       '-',           Digit(d / 10), Digit(d)};
  WriteJsonValue(json, std::string_view(text, sizeof text));
}
void WriteIsoTime(JsonWriter& json, const RecordTime& time) {
  const unsigned h = time.hour, m = time.minute;
  const char text[] = {Digit(h / 10), Digit(h), ':', Digit(m / 10), Digit(m)};
  WriteJsonValue(json, std::string_view(text, sizeof text));
}

}  // namespace

// A date as its ISO text, null, or its stored bytes (month, day, year little-endian). Out
// of the unnamed namespace, beside the record types, where WriteJsonMember finds it.
static void WriteJsonValue(JsonWriter& json, const RecordDate& date) {
  switch (date.state) {
    case RecordDate::State::NotSet: json.Null(); return;
    case RecordDate::State::Valid: WriteIsoDate(json, date); return;
    case RecordDate::State::Invalid: {
      const std::array<BYTE, 4> bytes = {date.month, date.day, static_cast<BYTE>(date.year),
                                         static_cast<BYTE>(date.year >> 8)};
      WriteRaw(json, bytes.data(), bytes.size());
      return;
    }
  }
}
// A time as its ISO text, null, "now", or its stored bytes (hour, minute).
static void WriteJsonValue(JsonWriter& json, const RecordTime& time) {
  switch (time.state) {
    case RecordTime::State::NotSet: json.Null(); return;
    case RecordTime::State::Now: WriteJsonValue(json, "now"); return;
    case RecordTime::State::Valid: WriteIsoTime(json, time); return;
    case RecordTime::State::Invalid: {
      const BYTE bytes[2] = {time.hour, time.minute};
      WriteRaw(json, bytes, sizeof bytes);
      return;
    }
  }
}

namespace {

// The rule's name and parts, after the code and the dump's text.
void WriteRule(JsonWriter& json, const Recurrence& r) {
  auto list = [&](const char* name, bool ofMonth) {
    json.Key(name);
    json.StartArray();
    for (const BYTE item : r.List()) {
      // The last day of a month is stored as 60.
      if (ofMonth && item == 60) {
        WriteJsonValue(json, "last");
      } else {
        WriteJsonValue(json, item);
      }
    }
    json.EndArray();
  };
  switch (r.code) {
    case '(':
      WriteJsonMember(json, "rule", "date");
      WriteJsonMember(json, "date", r.date);
      return;
    case ')': WriteJsonMember(json, "rule", "weekdays"); return;
    case '*': WriteJsonMember(json, "rule", "daily"); return;
    case '+':
    case ',':
    case '-':
    case '.':
    case '/':
      WriteJsonMember(json, "rule", "ordinal");
      WriteJsonMember(json, "ordinal", r.code - '+' + 1);
      WriteJsonMember(json, "weekday", r.parameters[0]);
      return;
    case '0':
      WriteJsonMember(json, "rule", "on");
      list("days", true);
      return;
    case '1':
      WriteJsonMember(json, "rule", "each");
      list("weekdays", false);
      return;
    case '2':
      WriteJsonMember(json, "rule", "every");
      WriteJsonMember(json, "number", r.parameters[0] | (r.parameters[1] << 8));
      return;
    case '3': WriteJsonMember(json, "rule", "bimonthly"); return;
    case '4': WriteJsonMember(json, "rule", "quarterly"); return;
    case '5': WriteJsonMember(json, "rule", "semiannually"); return;
    case '6': WriteJsonMember(json, "rule", "annually"); return;
    case '8': WriteJsonMember(json, "rule", "chained"); return;
    case '9':
      WriteJsonMember(json, "rule", "other");
      list("weekdays", false);
      return;
    default: WriteJsonMember(json, "rule", "none"); return;
  }
}

// Opens a record's object with the members every record begins with (the schema's origin).
void StartRecordObject(JsonWriter& json, const Origin& o) {
  json.StartObject();
  WriteJsonMember(json, "block", o.block);
  WriteJsonMember(json, "slot", o.slot);
  WriteJsonMember(json, "reachable", o.reachable);
  WriteJsonMember(json, "deleted", o.deleted);
}

void WriteTask(JsonWriter& json, const TaskRecord& t) {
  StartRecordObject(json, t.origin);
  WriteJsonMember(json, "title", t.title);
  json.Key("recurrence");
  json.StartObject();
  WriteJsonMember(json, "code", t.recurrence.code);
  WriteJsonMember(json, "text", t.recurrence.text);
  WriteRule(json, t.recurrence);
  json.EndObject();
  WriteJsonMember(json, "startDate", t.startDate);
  WriteJsonMember(json, "finishDate", t.finishDate);
  WriteJsonMember(json, "time", t.time);
  WriteJsonMember(json, "beginTime", t.beginTime);
  WriteJsonMember(json, "endHour", t.endHour);
  WriteJsonMember(json, "duration", t.duration);
  json.Key("priority");
  json.StartObject();
  WriteJsonMember(json, "value", t.priority);
  WriteJsonMember(json, "class", t.priorityClass);
  WriteJsonMember(json, "automatic", t.automaticPriority);
  json.EndObject();
  WriteJsonMember(json, "classId", t.classId);
  WriteJsonMember(json, "alarm", t.alarm);
  WriteJsonMember(json, "recurToNext", t.recurToNext);
  WriteJsonMember(json, "skipBlockedOut", t.skipBlockedOut);
  WriteJsonMember(json, "autoPriorityInterval", t.autoPriorityInterval);
  WriteJsonMember(json, "sequenceNumber", t.sequenceNumber);
  WriteJsonMember(json, "profileI", t.profileI);
  WriteJsonMember(json, "profileH", t.profileH);
  WriteJsonMember(json, "extraDate", t.extraDate);
  WriteJsonMember(json, "notes", t.notes);
  json.EndObject();
}

// A folder's own members; the object stays open for the tasks of the folder list.
void WriteFolderMembers(JsonWriter& json, const FolderRecord& f) {
  StartRecordObject(json, f.origin);
  WriteJsonMember(json, "title", f.title);
  WriteJsonMember(json, "folderId", f.folderId);
  WriteJsonMember(json, "fixed", f.fixed);
}

// Streams the document through the library's writer, the records one at a time, so that
// a file of a hundred thousand tasks never stands in memory as a whole. Every object's
// members come in the order the schema lists them.
class CJsonExport final : public CRecordSink {
 public:
  explicit CJsonExport(CTextOutput& out) : m_stream(out), m_json(m_stream) {}

  void Begin(const SourceInfo& source, const HeaderRecord& header) override {
    m_json.StartObject();
    WriteJsonMember(m_json, "format", "vyr-export");
    WriteJsonMember(m_json, "formatVersion", 1);
    m_json.Key("source");
    m_json.StartObject();
    // A path from the command line that is not UTF-8 still gives a valid document.
    WriteJsonMember(m_json, "path", ValidUtf8(source.path));
    WriteJsonMember(m_json, "length", source.length);
    WriteJsonMember(m_json, "blockSize", source.blockSize);
    WriteJsonMember(m_json, "blocks", source.blocks);
    WriteJsonMember(m_json, "converted", source.converted);
    m_json.EndObject();
    m_json.Key("header");
    m_json.StartObject();
    WriteJsonMember(m_json, "accepted", header.accepted);
    WriteJsonMember(m_json, "kind", header.kind);
    WriteJsonMember(m_json, "signature", header.signature);
    WriteJsonMember(m_json, "version", header.version);
    WriteJsonMember(m_json, "typesHead", header.typesHead);
    WriteJsonMember(m_json, "foldersHead", header.foldersHead);
    WriteJsonMember(m_json, "blockCount", header.blockCount);
    WriteJsonMember(m_json, "contactsHead", header.contactsHead);
    WriteJsonMember(m_json, "calendarsHead", header.calendarsHead);
    WriteJsonMember(m_json, "blockedHead", header.blockedHead);
    WriteJsonMember(m_json, "record", Hex(header.record.data(), header.record.size()));
    m_json.EndObject();
  }

  void BeginSection(Section section) override {
    static constexpr const char* kNames[] = {"folders", "types", "blockedOutDates", "calendars", "contacts"};
    CloseArray();
    if (section == Section::Unreachable) {
      m_unreachable = true;
      m_json.Key("unreachable");
      m_json.StartObject();
      return;
    }
    OpenArray(kNames[static_cast<int>(section)]);
  }

  // A folder of the folder list: its own members, then its tasks until EndFolder.
  void BeginFolder(const FolderRecord& folder) override {
    StartRecord(kFolders);
    WriteFolderMembers(m_json, folder);
    m_json.Key("tasks");
    m_json.StartArray();
  }
  void EndFolder() override {
    m_json.EndArray();
    m_json.EndObject();
  }
  void Folder(const FolderRecord& folder) override {
    StartRecord(kFolders);
    WriteFolderMembers(m_json, folder);
    m_json.EndObject();
  }
  void Task(const TaskRecord& task) override {
    StartRecord(kTasks);
    WriteTask(m_json, task);
  }
  void Type(const TypeRecord& t) override {
    StartRecord(kTypes);
    StartRecordObject(m_json, t.origin);
    WriteJsonMember(m_json, "title", t.title);
    WriteJsonMember(m_json, "typeId", t.typeId);
    WriteJsonMember(m_json, "folderId", t.folderId);
    WriteJsonMember(m_json, "notes", t.notes);
    m_json.EndObject();
  }
  void BlockedOutDate(const BlockedOutDateRecord& b) override {
    StartRecord(kBlockedOutDates);
    StartRecordObject(m_json, b.origin);
    WriteJsonMember(m_json, "title", b.title);
    WriteJsonMember(m_json, "date", b.date);
    m_json.EndObject();
  }
  void Calendar(const CalendarRecord& c) override {
    StartRecord(kCalendars);
    StartRecordObject(m_json, c.origin);
    WriteJsonMember(m_json, "count", c.count);
    WriteJsonMember(m_json, "payload", Base64(c.payload));
    m_json.EndObject();
  }
  void Contact(const ContactRecord& c) override {
    StartRecord(kContacts);
    StartRecordObject(m_json, c.origin);
    WriteJsonMember(m_json, "name", c.name);
    WriteJsonMember(m_json, "label", c.label);
    WriteJsonMember(m_json, "company", c.company);
    WriteJsonMember(m_json, "phone", c.phone);
    WriteJsonMember(m_json, "extension", c.extension);
    WriteJsonMember(m_json, "fax", c.fax);
    WriteJsonMember(m_json, "address", c.address);
    WriteJsonMember(m_json, "city", c.city);
    WriteJsonMember(m_json, "state", c.state);
    WriteJsonMember(m_json, "zip", c.zip);
    WriteJsonMember(m_json, "notes", c.notes);
    m_json.EndObject();
  }
  void Note(const NoteRecord& n) override {
    StartRecord(kNotes);
    StartRecordObject(m_json, n.origin);
    WriteJsonMember(m_json, "next", n.next);
    WriteJsonMember(m_json, "prev", n.prev);
    WriteJsonMember(m_json, "text", n.text);
    m_json.EndObject();
  }
  void Raw(const RawRecord& r) override {
    StartRecord(kOther);
    StartRecordObject(m_json, r.origin);
    WriteJsonMember(m_json, "kind", r.kind);
    WriteJsonMember(m_json, "bytes", Hex(r.bytes.data(), r.bytes.size()));
    m_json.EndObject();
  }

  void End(const CFindings& findings) override {
    if (m_unreachable) {
      SwitchUnreachable(kOther + 1);
      m_json.EndObject();
    } else {
      CloseArray();
    }
    WriteFindings(m_json, findings);
    m_json.EndObject();
    m_stream.Put('\n');
    m_stream.Flush();
  }

 private:
  // The arrays of the unreachable records, in the order the walk gives them.
  enum Array { kFolders, kTasks, kTypes, kBlockedOutDates, kCalendars, kContacts, kNotes, kOther };
  static constexpr const char* kUnreachableNames[] = {"folders",   "tasks",    "types", "blockedOutDates",
                                                      "calendars", "contacts", "notes", "other"};

  void OpenArray(const char* name) {
    m_json.Key(name);
    m_json.StartArray();
    m_inArray = true;
  }
  void CloseArray() {
    if (m_inArray) m_json.EndArray();
    m_inArray = false;
  }
  // Opens the unreachable arrays up to `array`, empty ones included, so that the
  // document always has all of them.
  void SwitchUnreachable(int array) {
    while (m_current < array) {
      CloseArray();
      if (++m_current <= kOther) OpenArray(kUnreachableNames[m_current]);
    }
  }
  void StartRecord(Array array) {
    if (m_unreachable) SwitchUnreachable(array);
  }

  CJsonTextStream m_stream;
  JsonWriter m_json;
  bool m_unreachable = false;
  bool m_inArray = false;
  int m_current = -1;
};

}  // namespace

std::unique_ptr<CRecordSink> MakeJsonExport(CTextOutput& out) { return std::make_unique<CJsonExport>(out); }
