#include "core/export/json_export.h"

#include <rapidjson/writer.h>

#include <array>

#include "core/check/findings_json.h"
#include "core/check/json_values.h"
#include "core/check/valid_utf8.h"
#include "core/export/json_text_stream.h"
#include "core/export/task_workers.h"

namespace {

// The document's writer, into the export's text; the tasks are composed apart, by a writer
// of their own into the batch's texts.
using JsonWriter = rapidjson::Writer<CJsonTextStream>;
using TaskWriter = rapidjson::Writer<CJsonTaskStream>;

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
template <typename Writer>
void WriteRaw(Writer& json, const BYTE* bytes, size_t count) {
  json.StartObject();
  WriteJsonMember<"raw">(json, Hex(bytes, count));
  json.EndObject();
}

// The ISO text of a valid date, YYYY-MM-DD (years up to 9999), or of a valid time, HH:MM.
char Digit(unsigned value) { return static_cast<char>('0' + value % 10); }
template <typename Writer>
void WriteIsoDate(Writer& json, const RecordDate& date) {
  const unsigned y = date.year, m = date.month, d = date.day;
  const char text[] = {Digit(y / 1000), Digit(y / 100), Digit(y / 10), Digit(y),      '-',
                       Digit(m / 10),   Digit(m),       '-',           Digit(d / 10), Digit(d)};
  WriteJsonValue(json, std::string_view(text, sizeof text));
}
template <typename Writer>
void WriteIsoTime(Writer& json, const RecordTime& time) {
  const unsigned h = time.hour, m = time.minute;
  const char text[] = {Digit(h / 10), Digit(h), ':', Digit(m / 10), Digit(m)};
  WriteJsonValue(json, std::string_view(text, sizeof text));
}

}  // namespace

// A date as its ISO text, null, or its stored bytes (month, day, year little-endian). Out
// of the unnamed namespace, beside the record types, where WriteJsonMember finds it.
template <typename Writer>
static void WriteJsonValue(Writer& json, const RecordDate& date) {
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
template <typename Writer>
static void WriteJsonValue(Writer& json, const RecordTime& time) {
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
template <typename Writer>
void WriteRule(Writer& json, const Recurrence& r) {
  // The list's member name is written before it.
  auto list = [&](bool ofMonth) {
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
      WriteJsonMember<"rule">(json, "date");
      WriteJsonMember<"date">(json, r.date);
      return;
    case ')': WriteJsonMember<"rule">(json, "weekdays"); return;
    case '*': WriteJsonMember<"rule">(json, "daily"); return;
    case '+':
    case ',':
    case '-':
    case '.':
    case '/':
      WriteJsonMember<"rule">(json, "ordinal");
      WriteJsonMember<"ordinal">(json, r.code - '+' + 1);
      WriteJsonMember<"weekday">(json, r.parameters[0]);
      return;
    case '0':
      WriteJsonMember<"rule">(json, "on");
      WriteJsonKey<"days">(json);
      list(true);
      return;
    case '1':
      WriteJsonMember<"rule">(json, "each");
      WriteJsonKey<"weekdays">(json);
      list(false);
      return;
    case '2':
      WriteJsonMember<"rule">(json, "every");
      WriteJsonMember<"number">(json, r.parameters[0] | (r.parameters[1] << 8));
      return;
    case '3': WriteJsonMember<"rule">(json, "bimonthly"); return;
    case '4': WriteJsonMember<"rule">(json, "quarterly"); return;
    case '5': WriteJsonMember<"rule">(json, "semiannually"); return;
    case '6': WriteJsonMember<"rule">(json, "annually"); return;
    case '8': WriteJsonMember<"rule">(json, "chained"); return;
    case '9':
      WriteJsonMember<"rule">(json, "other");
      WriteJsonKey<"weekdays">(json);
      list(false);
      return;
    default: WriteJsonMember<"rule">(json, "none"); return;
  }
}

// Opens a record's object with the members every record begins with (the schema's origin).
template <typename Writer>
void StartRecordObject(Writer& json, const Origin& o) {
  json.StartObject();
  WriteJsonMember<"block">(json, o.block);
  WriteJsonMember<"slot">(json, o.slot);
  WriteJsonMember<"reachable">(json, o.reachable);
  WriteJsonMember<"deleted">(json, o.deleted);
}

template <typename Writer>
void WriteTask(Writer& json, const TaskRecord& t) {
  StartRecordObject(json, t.origin);
  WriteJsonMember<"title">(json, t.title);
  WriteJsonKey<"recurrence">(json);
  json.StartObject();
  WriteJsonMember<"code">(json, t.recurrence.code);
  WriteJsonMember<"text">(json, t.recurrence.text);
  WriteRule(json, t.recurrence);
  json.EndObject();
  WriteJsonMember<"startDate">(json, t.startDate);
  WriteJsonMember<"finishDate">(json, t.finishDate);
  WriteJsonMember<"time">(json, t.time);
  WriteJsonMember<"beginTime">(json, t.beginTime);
  WriteJsonMember<"endHour">(json, t.endHour);
  WriteJsonMember<"duration">(json, t.duration);
  WriteJsonKey<"priority">(json);
  json.StartObject();
  WriteJsonMember<"value">(json, t.priority);
  WriteJsonMember<"class">(json, t.priorityClass);
  WriteJsonMember<"automatic">(json, t.automaticPriority);
  json.EndObject();
  WriteJsonMember<"classId">(json, t.classId);
  WriteJsonMember<"alarm">(json, t.alarm);
  WriteJsonMember<"recurToNext">(json, t.recurToNext);
  WriteJsonMember<"skipBlockedOut">(json, t.skipBlockedOut);
  WriteJsonMember<"autoPriorityInterval">(json, t.autoPriorityInterval);
  WriteJsonMember<"sequenceNumber">(json, t.sequenceNumber);
  WriteJsonMember<"profileI">(json, t.profileI);
  WriteJsonMember<"profileH">(json, t.profileH);
  WriteJsonMember<"extraDate">(json, t.extraDate);
  WriteJsonMember<"notes">(json, t.notes);
  json.EndObject();
}

// A folder's own members; the object stays open for the tasks of the folder list.
void WriteFolderMembers(JsonWriter& json, const FolderRecord& f) {
  StartRecordObject(json, f.origin);
  WriteJsonMember<"title">(json, f.title);
  WriteJsonMember<"folderId">(json, f.folderId);
  WriteJsonMember<"fixed">(json, f.fixed);
}

// Streams the document through the library's writer, the records one at a time, so that
// a file of a hundred thousand tasks never stands in memory as a whole. Every object's
// members come in the order the schema lists them.
class CJsonExport final : public CTaskComposingSink {
 public:
  explicit CJsonExport(CTextOutput& out) : m_stream(out), m_json(m_stream) {}

  void Begin(const SourceInfo& source, const HeaderRecord& header) override {
    m_json.StartObject();
    WriteJsonMember<"format">(m_json, "vyr-export");
    WriteJsonMember<"formatVersion">(m_json, 1);
    WriteJsonKey<"source">(m_json);
    m_json.StartObject();
    // A path from the command line that is not UTF-8 still gives a valid document.
    WriteJsonMember<"path">(m_json, ValidUtf8(source.path));
    WriteJsonMember<"length">(m_json, source.length);
    WriteJsonMember<"blockSize">(m_json, source.blockSize);
    WriteJsonMember<"blocks">(m_json, source.blocks);
    WriteJsonMember<"converted">(m_json, source.converted);
    m_json.EndObject();
    WriteJsonKey<"header">(m_json);
    m_json.StartObject();
    WriteJsonMember<"accepted">(m_json, header.accepted);
    WriteJsonMember<"kind">(m_json, header.kind);
    WriteJsonMember<"signature">(m_json, header.signature);
    WriteJsonMember<"version">(m_json, header.version);
    WriteJsonMember<"typesHead">(m_json, header.typesHead);
    WriteJsonMember<"foldersHead">(m_json, header.foldersHead);
    WriteJsonMember<"blockCount">(m_json, header.blockCount);
    WriteJsonMember<"contactsHead">(m_json, header.contactsHead);
    WriteJsonMember<"calendarsHead">(m_json, header.calendarsHead);
    WriteJsonMember<"blockedHead">(m_json, header.blockedHead);
    WriteJsonMember<"record">(m_json, Hex(header.record.data(), header.record.size()));
    m_json.EndObject();
  }

  void BeginSection(Section section) override {
    static constexpr const char* kNames[] = {"folders", "types", "blockedOutDates", "calendars", "contacts"};
    CloseArray();
    if (section == Section::Unreachable) {
      m_unreachable = true;
      WriteJsonKey<"unreachable">(m_json);
      m_json.StartObject();
      return;
    }
    OpenArray(kNames[static_cast<int>(section)]);
  }

  // A folder of the folder list: its own members, then its tasks until EndFolder.
  void BeginFolder(const FolderRecord& folder) override {
    StartRecord(kFolders);
    WriteFolderMembers(m_json, folder);
    WriteJsonKey<"tasks">(m_json);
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
  void ComposeTasks(std::span<const TaskRecord> tasks, CTaskTexts& texts) const override {
    CJsonTaskStream stream(texts);
    TaskWriter json(stream);
    for (const TaskRecord& task : tasks) {
      json.Reset(stream);
      WriteTask(json, task);
      stream.Flush();
      texts.EndTask();
    }
  }
  // The writer places the task in the document as a value of its own, with the separator
  // before it, and the task's text, a whole object as the library composed it, follows in
  // one copy (the writer's own copy of a raw value goes a character at a time).
  void TakeTask(std::string_view text) override {
    StartRecord(kTasks);
    m_json.RawValue("", 0, rapidjson::kObjectType);
    m_stream.Write(text);
  }
  void Type(const TypeRecord& t) override {
    StartRecord(kTypes);
    StartRecordObject(m_json, t.origin);
    WriteJsonMember<"title">(m_json, t.title);
    WriteJsonMember<"typeId">(m_json, t.typeId);
    WriteJsonMember<"folderId">(m_json, t.folderId);
    WriteJsonMember<"notes">(m_json, t.notes);
    m_json.EndObject();
  }
  void BlockedOutDate(const BlockedOutDateRecord& b) override {
    StartRecord(kBlockedOutDates);
    StartRecordObject(m_json, b.origin);
    WriteJsonMember<"title">(m_json, b.title);
    WriteJsonMember<"date">(m_json, b.date);
    m_json.EndObject();
  }
  void Calendar(const CalendarRecord& c) override {
    StartRecord(kCalendars);
    StartRecordObject(m_json, c.origin);
    WriteJsonMember<"count">(m_json, c.count);
    WriteJsonMember<"payload">(m_json, Base64(c.payload));
    m_json.EndObject();
  }
  void Contact(const ContactRecord& c) override {
    StartRecord(kContacts);
    StartRecordObject(m_json, c.origin);
    WriteJsonMember<"name">(m_json, c.name);
    WriteJsonMember<"label">(m_json, c.label);
    WriteJsonMember<"company">(m_json, c.company);
    WriteJsonMember<"phone">(m_json, c.phone);
    WriteJsonMember<"extension">(m_json, c.extension);
    WriteJsonMember<"fax">(m_json, c.fax);
    WriteJsonMember<"address">(m_json, c.address);
    WriteJsonMember<"city">(m_json, c.city);
    WriteJsonMember<"state">(m_json, c.state);
    WriteJsonMember<"zip">(m_json, c.zip);
    WriteJsonMember<"notes">(m_json, c.notes);
    m_json.EndObject();
  }
  void Note(const NoteRecord& n) override {
    StartRecord(kNotes);
    StartRecordObject(m_json, n.origin);
    WriteJsonMember<"next">(m_json, n.next);
    WriteJsonMember<"prev">(m_json, n.prev);
    WriteJsonMember<"text">(m_json, n.text);
    m_json.EndObject();
  }
  void Raw(const RawRecord& r) override {
    StartRecord(kOther);
    StartRecordObject(m_json, r.origin);
    WriteJsonMember<"kind">(m_json, r.kind);
    WriteJsonMember<"bytes">(m_json, Hex(r.bytes.data(), r.bytes.size()));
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

std::unique_ptr<CRecordSink> MakeJsonExport(CTextOutput& out) { return WithTaskWorkers(std::make_unique<CJsonExport>(out)); }
