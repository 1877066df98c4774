// vyrtool export as a user runs it: the JSON document validated against its schema by an
// independent validator, the iCalendar file read back by libical and by an independent
// parser, the vCards by another, and damaged files exported with findings.
#include <gtest/gtest.h>

#include <libical/ical.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/code_page.h"
#include "tests/support/child_process.h"
#include "tests/support/every_record_file.h"
#include "tests/support/run_program.h"
#include "tests/support/sample_files.h"
#include "tests/support/scratch_dir.h"

using namespace layout;
using rapidjson::Value;
using testing_support::ProgramRun;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::RunVyrtool;
using testing_support::ScratchDir;

namespace {

// The root of the source tree, from which the Python scripts and the schemas are reached by full
// path rather than from the directory a run works in.
const std::string kSource = VYR_SOURCE_DIR;

// Runs one of the Python readers of export/ (Debian's python3 and its packages).
ProgramRun RunPython(const std::string& script, const std::vector<std::string>& arguments) {
  // The interpreter takes its first argument as the script to run, so the path comes first and the
  // script's own arguments follow in the order given.
  std::vector<std::string> all = {kSource + "/core/export/" + script};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return RunProgram(VYR_PYTHON, all);
}

// The document as the library's reader takes it: nothing but JSON in valid UTF-8.
rapidjson::Document ParseJson(const std::string& text) {
  // The document starts as null. The check below is an EXPECT because an ASSERT cannot stand in a
  // function that returns a value, so after a parse error the caller goes on with what is
  // returned.
  rapidjson::Document document;
  // RapidJSON passes bad byte sequences through unless told to validate the encoding. The length
  // is given, so a NUL byte inside the text does not end the parse early.
  document.Parse<rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
  EXPECT_FALSE(document.HasParseError()) << "not JSON at byte " << document.GetErrorOffset();
  return document;
}

// A value as compact JSON, its members in the order the document has them.
std::string JsonText(const Value& value) {
  // RapidJSON keeps members in insertion order and the writer follows it, so comparing this text
  // also checks the order in which the export wrote them.
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> writer(text);
  value.Accept(writer);
  return std::string(text.GetString(), text.GetSize());
}

// A value of another type gives a text that says so, null for instance becomes "not a string:
// null", so a comparison fails with the value in its message and no RapidJSON assertion stops the
// run. The length is passed so that an embedded NUL is kept.
std::string Text(const Value& value) {
  return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : "not a string: " + JsonText(value);
}

// The same JSON value as `expected`, members in any order (what the Python readers print).
testing::AssertionResult SameJson(const Value& actual, const char* expected) {
  // RapidJSON compares objects by member name whatever their order, but arrays element by element,
  // so the order inside a list still counts.
  if (actual == ParseJson(expected)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << JsonText(actual) << " is not " << expected;
}

// Checks a written file against a schema of docs/ with the Python validator. Both the exit status
// and an empty error stream are required, so a warning fails it too. The checks are not fatal, and
// the caller still goes on to its own.
void ExpectValid(const std::string& schema, const std::string& document) {
  const ProgramRun run = RunPython("validate_json.py", {kSource + "/docs/" + schema, document});
  EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "");
}

// Gives each test its own directory holding VYR.INI and every.vyr, since googletest builds a new
// fixture object for every test. Tests add further data files beside these and export them by
// relative name.
class ExportTest : public ::testing::Test {
 protected:
  ExportTest() {
    // The class names come from this file: a priority of 55 is expected as "Urgent", the text
    // given here for AL. Changing a name here changes what the JSON test must expect.
    dir.WriteWindowsFile("VYR.INI", "[Vyr]\r\nAL=Urgent\r\nAM=High\r\nAN=Normal\r\nAO=Low\r\nAP=Someday\r\n");
    // Building the file also fills in `blocks`. Members are initialised before the constructor's
    // body runs, so the empty initialiser of `blocks` cannot wipe these numbers afterwards.
    fixture::EveryRecordFile(&blocks).Save(dir / "every.vyr");
  }

  // Exports and checks that the source did not change.
  ProgramRun Export(const std::string& format, const std::string& source, const std::string& destination) {
    // The source is read before and after the run and compared byte by byte. This covers refused
    // runs too, such as the one that names the source as its own destination.
    const std::string before = ReadFile(source);
    // The exit status is left to the caller, because the tests expect different ones: 0 for a
    // plain export, 1 for one with findings and 2 for a refusal.
    ProgramRun run = RunVyrtool({"export", "--format", format, source, destination});
    EXPECT_EQ(ReadFile(source), before) << "the export changed its source";
    return run;
  }

  ScratchDir dir;
  // Block numbers noted while every.vyr is built, against which the tests hold the "block" members
  // and the origin texts of the exported records.
  fixture::EveryRecordBlocks blocks{};
};

}  // namespace

// Walks the JSON of every.vyr from folders to findings. Some members are compared as decoded text
// and others as compact JSON, where type and member order matter as well.
TEST_F(ExportTest, JsonHoldsEveryRecordDecodedAndValidates) {
  const ProgramRun run = Export("json", "every.vyr", "every.json");
  // Fatal, because the lines below index into a document that a failed run would not have written.
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  ExpectValid("export.schema.json", dir / "every.json");
  const rapidjson::Document doc = ParseJson(ReadFile(dir / "every.json"));

  ASSERT_EQ(doc["folders"].Size(), 3u);
  EXPECT_EQ(Text(doc["folders"][2]["title"]), "Home \xC3\x84rger");
  EXPECT_EQ(JsonText(doc["folders"][1]["fixed"]), "true");
  const Value& tasks = doc["folders"][0]["tasks"];
  // There is one task for each recurrence code, and task i carries code 40 + i, as the codes 40,
  // 45, 48 and 50 below show. The array has one element more than there are codes, hence the 1
  // taken off, which leaves 19.
  ASSERT_EQ(tasks.Size(), std::size(fixture::kEveryRecurrenceCode) - 1);
  // The Windows-1252 bytes must come out as UTF-8, a curly quote taking three bytes. The literal
  // is broken before the 5 because a hex escape swallows each hex digit that follows, and \xA35
  // would be one escape.
  EXPECT_EQ(Text(tasks[0]["title"]),
            "R\xC3\xA9union caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D, \xC2\xA3"
            "5");
  EXPECT_EQ(tasks[0]["block"].GetUint(), blocks.inboxTasks);
  // The whole long note is compared through the program's own code page conversion. The next check
  // spells out the first bytes by hand, so a mistake in that conversion cannot hide on both sides.
  EXPECT_EQ(Text(tasks[0]["notes"]), CCodePage::Windows1252().Utf8(fixture::EveryRecordLongNote()));
  // Searching backwards from position 0 can match only at the start, so a result of 0 means
  // "begins with" and the rest of the note is not looked at.
  EXPECT_EQ(Text(tasks[0]["notes"]).rfind("Line 0: caf\xC3\xA9 \xE2\x82\xAC"
                                                       "5\r\nLine 1:",
                                                       0),
            0u);
  // The three priorities show three kinds of class: automatic, one named in VYR.INI, and
  // "Finished", which is not among the names written there.
  EXPECT_EQ(JsonText(tasks[1]["priority"]), R"({"value":50,"class":"Automatic","automatic":true})");
  EXPECT_EQ(JsonText(tasks[5]["priority"]), R"({"value":55,"class":"Urgent","automatic":false})");
  EXPECT_EQ(Text(tasks[6]["priority"]["class"]), "Finished");
  EXPECT_EQ(Text(tasks[0]["startDate"]), "1996-03-01");
  EXPECT_EQ(Text(tasks[0]["finishDate"]), "1996-03-28");
  EXPECT_EQ(Text(tasks[0]["time"]), "08:30");
  // A task without a time has a null member rather than none at all, so a reader can count on the
  // name being there.
  EXPECT_EQ(JsonText(tasks[2]["time"]), "null");
  EXPECT_EQ(JsonText(tasks[0]["alarm"]), "true");
  EXPECT_EQ(JsonText(tasks[1]["recurToNext"]), "true");

  // Every code, as a structured rule and as the dump words it.
  const std::vector<std::string> rules = {
      "date",  "weekdays",  "daily",     "ordinal",      "ordinal",  "ordinal", "ordinal", "ordinal", "on",  "each",
      "every", "bimonthly", "quarterly", "semiannually", "annually", "none",    "chained", "other",   "none"};
  for (size_t i = 0; i < rules.size(); ++i) EXPECT_EQ(Text(tasks[i]["recurrence"]["rule"]), rules[i]) << i;
  // Each object's members in the order the schema lists them.
  EXPECT_EQ(JsonText(tasks[0]["recurrence"]), R"({"code":40,"text":"04/12/96","rule":"date","date":"1996-04-12"})");
  // Weekdays count from Monday as 1, so 5 is Friday. The list [1,3,5] of task 9 agrees, as the
  // iCalendar export writes it MO,WE,FR.
  EXPECT_EQ(JsonText(tasks[5]["recurrence"]),
            R"({"code":45,"text":"Third Friday","rule":"ordinal","ordinal":3,"weekday":5})");
  // Day 31 is worded as 31 in the text but exported as "last" in the structured rule. The
  // iCalendar rule for the same task says -1, the last day of whatever length the month has.
  EXPECT_EQ(JsonText(tasks[8]["recurrence"]), R"({"code":48,"text":"On 1, 15, 31","rule":"on","days":[1,15,"last"]})");
  EXPECT_EQ(JsonText(tasks[9]["recurrence"]["weekdays"]), "[1,3,5]");
  // The number spans two parameter bytes, low byte first: 7 + 1 * 256 = 263. A value above 255
  // shows that the high byte is read.
  EXPECT_EQ(JsonText(tasks[10]["recurrence"]), R"({"code":50,"text":"Every 263","rule":"every","number":263})");
  EXPECT_EQ(Text(tasks[17]["recurrence"]["text"]), "Other Tue, Thu");

  EXPECT_EQ(Text(doc["types"][0]["notes"]), "Dial 9 first.");
  // The block number is taken from the document itself, so this checks the other members and their
  // order. The accented letter stands in an ordinary literal between the raw ones, because a raw
  // string does not interpret escapes.
  EXPECT_EQ(JsonText(doc["blockedOutDates"][1]),
            R"({"block":)" + std::to_string(doc["blockedOutDates"][1]["block"].GetUint()) +
                R"(,"slot":1,"reachable":true,"deleted":false,"title":"F)"
                "\xC3\xAA"
                R"(te","date":"1996-07-14"})");
  EXPECT_EQ(doc["calendars"].Size(), 1u);
  const Value& anna = doc["contacts"][0];
  EXPECT_EQ(Text(anna["company"]), "Berg & S\xC3\xB6hne; Partner, Ltd");
  EXPECT_EQ(Text(anna["extension"]), "12");
  // Only the length is compared here, in UTF-8 bytes, so the cedilla counts as two. The vCard test
  // compares the same note in full, with its 300 letters at the end.
  EXPECT_EQ(Text(anna["notes"]).size(), std::string("Prefers calls after 10.\r\nSpeaks Fran\xC3\xA7"
                                                                 "ais; ")
                                                             .size() +
                                                         300);

  // What no chain reaches is there too, said to be so.
  const Value& lost = doc["unreachable"];
  // The count is asserted before the element is used, since RapidJSON asserts on an index past the
  // end.
  ASSERT_EQ(lost["tasks"].Size(), 1u);
  EXPECT_EQ(Text(lost["tasks"][0]["title"]), "Lost task");
  EXPECT_EQ(Text(lost["tasks"][0]["notes"]), "Lost note.");
  EXPECT_EQ(JsonText(lost["tasks"][0]["reachable"]), "false");
  EXPECT_EQ(lost["tasks"][0]["block"].GetUint(), blocks.unreachableTask);
  ASSERT_EQ(lost["contacts"].Size(), 1u);
  EXPECT_EQ(Text(lost["contacts"][0]["name"]), "Lost Contact");
  EXPECT_EQ(lost["contacts"][0]["block"].GetUint(), blocks.unreachableContact);
  // The lost note already appears as the text of the lost task, so it is not listed a second time
  // on its own.
  EXPECT_EQ(JsonText(lost["notes"]), "[]");
  // Records that no chain reaches are not findings by themselves, which is why this export ends
  // with status 0.
  EXPECT_EQ(JsonText(doc["findings"]), "[]");
}

namespace {

// What libical reads of each VTODO and VEVENT, in the shape read_ics.py prints.
rapidjson::Document ReadWithLibical(const std::string& text, std::vector<std::string>& errors) {
  // The document owns the allocator from which the values below are made, so the result stays
  // valid after the libical tree is freed.
  rapidjson::Document out(rapidjson::kObjectType);
  rapidjson::Document::AllocatorType& memory = out.GetAllocator();
  // Copies the text into the document. That is needed because libical hands out pointers into its
  // own tree or into short-lived buffers. A null pointer becomes an empty text.
  auto string = [&memory](const char* value) { return Value(value ? value : "", memory); };
  // A member set once: the last value of a property named twice, as a reader takes it.
  auto set = [&memory](Value& object, const char* name, Value value) {
    // AddMember does not look for an existing name and would leave two members with the same one,
    // so a name already there is assigned to instead.
    if (object.HasMember(name)) {
      object[name] = value;
    } else {
      object.AddMember(Value(name, memory), value, memory);
    }
  };
  // Added before the parse, so even a file libical rejects gives a document with an empty list of
  // components.
  out.AddMember("components", Value(rapidjson::kArrayType), memory);
  // libical is lenient: a line it cannot read usually becomes an X-LIC-ERROR property instead of
  // failing the parse. A null result therefore is not the only sign of trouble, and the properties
  // are searched for errors below.
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  if (!calendar) {
    errors.push_back("libical cannot parse the file");
    return out;
  }
  set(out, "version",
      string(icalproperty_get_version(icalcomponent_get_first_property(calendar, ICAL_VERSION_PROPERTY))));
  set(out, "prodid", string(icalproperty_get_prodid(icalcomponent_get_first_property(calendar, ICAL_PRODID_PROPERTY))));
  // libical keeps the position of such a loop inside the component being walked. The inner loops
  // walk `c`, not `calendar`, and so do not disturb this one. Only direct children are visited
  // here, and the alarms are fetched from within each of them.
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
    // The two lists are put in before any property is read, so they exist, empty, for a component
    // without categories or alarms, and callers can ask for their size directly.
    Value fields(rapidjson::kObjectType);
    set(fields, "type", string(icalcomponent_kind_to_string(icalcomponent_isa(c))));
    set(fields, "CATEGORIES", Value(rapidjson::kArrayType));
    set(fields, "alarms", Value(rapidjson::kArrayType));
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
      const std::string name = icalproperty_get_property_name(p);
      // The text libical could not read goes to the caller's list, which the tests require to be
      // empty. The property is still recorded as a member further down.
      if (name == "X-LIC-ERROR") errors.push_back(icalproperty_get_value_as_string(p));
      // Categories can arrive as several properties, so each is appended where `set` would keep
      // only the last. Among the other cases, summary and description are read as text values,
      // with iCalendar escapes undone, while the general case takes the value as it is written.
      if (name == "CATEGORIES") {
        fields["CATEGORIES"].PushBack(string(icalproperty_get_categories(p)), memory);
      } else if (name == "PRIORITY") {
        set(fields, "PRIORITY", Value(icalproperty_get_priority(p)));
      } else if (name == "SUMMARY" || name == "DESCRIPTION") {
        set(fields, name.c_str(), string(icalvalue_get_text(icalproperty_get_value(p))));
      } else if (name == "X") {
        set(fields, icalproperty_get_x_name(p), string(icalproperty_get_x(p)));
      } else {
        set(fields, name.c_str(), string(icalproperty_get_value_as_string(p)));
      }
    }
    // Only action and description are taken from an alarm. The trigger is left out because the two
    // readers word it differently.
    for (icalcomponent* a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT)) {
      Value alarm(rapidjson::kObjectType);
      set(alarm, "ACTION",
          string(icalproperty_get_value_as_string(icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY))));
      set(alarm, "DESCRIPTION",
          string(icalproperty_get_description(icalcomponent_get_first_property(a, ICAL_DESCRIPTION_PROPERTY))));
      // RapidJSON moves on PushBack, leaving `alarm` null. That is harmless as each turn of the
      // loop makes a new one.
      fields["alarms"].PushBack(alarm, memory);
    }
    out["components"].PushBack(fields, memory);
  }
  // The caller of the parser owns the tree. It can go now because everything kept was copied into
  // the document.
  icalcomponent_free(calendar);
  return out;
}

// A text member, or "" where the object has none.
std::string TextOr(const Value& object, const char* name) {
  // Asking RapidJSON for a member that does not exist is an assertion failure, so the presence is
  // checked first.
  return object.HasMember(name) ? Text(object[name]) : std::string();
}

}  // namespace

// Round trip of awkward texts: they are written into a data file, exported, parsed by RapidJSON,
// which undoes the escapes, and compared with what went in.
TEST_F(ExportTest, JsonTextsAreEscapedWhereverTheByteThatNeedsItStands) {
  // Each byte that needs escaping near the start, in the middle and at the end of a text,
  // in long texts and short ones.
  const std::vector<std::string> titles = {
      "abcdefghijklmnopqrstuvwxyz",
      "a\"bcdefghijklmnopqrs",
      std::string(20, 'x') + "\\" + std::string(19, 'y'),
      std::string(22, 'x') + "\x1F",
      std::string(17, 'x') + "\t" + std::string(15, 'y'),
      std::string(30, 'x') + "\xE9" + std::string(14, 'y'),
      "ab\x01"
      "cdefghij",
      "abcdefghijklmn\x7F",
      "\"",
  };
  // Notes, plain and not, short and longer than a line space of the export's text, which
  // the document crosses within a string.
  const std::vector<std::string> notes = {
      "plain", std::string(200, 'p'), std::string(400, 'q'), std::string(700, 'r'), "two\r\nlines",
      std::string(300, 's') + "\"",
  };
  fixture::DataFile file;
  std::vector<fixture::Entry> tasks;
  for (const std::string& title : titles) tasks.push_back(fixture::Task(title));
  // AddNote comes first because the task is made with what it returns. Titles go in before notes,
  // so note i is found at titles.size() + i in the export.
  for (const std::string& note : notes) tasks.push_back(fixture::Task("notes", file.AddNote(note)));
  // The lists are built from the inside out: tasks, then the folders that hold them, then the head
  // of the folder list in the file header. Each step needs the result of the one before.
  file.SetHead(header::foldersHead,
               file.AddFolders({fixture::Folder("Inbox", file.AddTasks(tasks)), fixture::Folder("Done")}));
  file.Save(dir / "texts.vyr");
  const ProgramRun run = Export("json", "texts.vyr", "texts.json");
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const rapidjson::Document doc = ParseJson(ReadFile(dir / "texts.json"));
  const Value& exported = doc["folders"][0]["tasks"];
  ASSERT_EQ(exported.Size(), titles.size() + notes.size());
  // Titles are compared after conversion, as one holds the byte E9, which becomes two bytes in
  // UTF-8. The notes are plain ASCII and compare as they are.
  for (size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(Text(exported[i]["title"]), CCodePage::Windows1252().Utf8(titles[i])) << i;
  for (size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(Text(exported[titles.size() + i]["notes"]), notes[i]) << i;
}

TEST_F(ExportTest, JsonOfATaskAtItsWidestIsWhole) {
  // Every field of a task at its longest text: the record still comes out whole.
  fixture::Entry task = fixture::Task(std::string(task_entry::title.width, 'w'));
  // The character '0' is code 48, the "on" rule with a list of days. The next line fills its four
  // parameter bytes with 60, a day no month has, and each must be exported as "last".
  task.Byte(task_entry::recurrenceCode.offset, '0');
  for (UINT i = 0; i < 4; ++i) task.Byte(task_entry::kRecurrenceParameters + i, 60);
  // Month 13 and day 40 are no date, so the raw bytes are expected instead. The extra date below
  // is the subtler case, 30 February, where each number is within range but the day does not
  // exist.
  task.Date(task_entry::startDate, 13, 40, 65535).Date(task_entry::finishDate, 0, 0, 0);
  task.Date(task_entry::extraDate, 2, 30, 1999);
  task.Byte(task_entry::timeHour.offset, 99).Byte(task_entry::timeMinute.offset, 99);
  task.Byte(task_entry::beginHour.offset, 24).Byte(task_entry::beginMinute.offset, 60);
  task.Byte(task_entry::endHour.offset, 255).Byte(task_entry::autoPriorityInterval.offset, 255);
  // 0x8000 is the lowest value of a signed word, so the duration is expected as -32768, the
  // longest such number in decimal with its sign.
  task.Word(task_entry::duration, 0x8000).Word(task_entry::classId, 0x8000).Word(task_entry::priority, 0xFFFF);
  task.Word(task_entry::profileI, 0xFFFF).Word(task_entry::profileH, 0xFFFF);
  task.Dword(task_entry::sequenceNumber, 0xFFFFFFFF).Dword(task_entry::flags, 0xFFFFFFFF & ~task_entry::kAutoPriority);
  fixture::DataFile file;
  // The same task is stored twice, so the loop below also checks a record that follows one at its
  // widest.
  file.SetHead(header::foldersHead,
               file.AddFolders({fixture::Folder("Inbox", file.AddTasks({task, task})), fixture::Folder("Done")}));
  file.Save(dir / "wide.vyr");
  const ProgramRun run = Export("json", "wide.vyr", "wide.json");
  ASSERT_EQ(run.exitStatus, 1) << run.err;  // the dates and times that are none
  ExpectValid("export.schema.json", dir / "wide.json");
  const rapidjson::Document doc = ParseJson(ReadFile(dir / "wide.json"));
  const Value& tasks = doc["folders"][0]["tasks"];
  ASSERT_EQ(tasks.Size(), 2u);
  for (const Value& t : tasks.GetArray()) {
    EXPECT_EQ(Text(t["title"]), std::string(task_entry::title.width, 'w'));
    EXPECT_EQ(JsonText(t["recurrence"]["days"]), R"(["last","last","last","last"])");
    // The stored bytes in hex: month 13 is 0d, day 40 is 28 and year 65535 is ffff. In the extra
    // date the year 1999, 0x07CF, shows the low byte first as cf07.
    EXPECT_EQ(JsonText(t["startDate"]), R"({"raw":"0d28ffff"})");
    EXPECT_EQ(JsonText(t["time"]), R"({"raw":"6363"})");
    EXPECT_EQ(JsonText(t["duration"]), "-32768");
    EXPECT_EQ(JsonText(t["sequenceNumber"]), "4294967295");
    EXPECT_EQ(JsonText(t["extraDate"]), R"({"raw":"021ecf07"})");
    EXPECT_EQ(Text(t["notes"]), "");
  }
}

TEST_F(ExportTest, JsonNumbersOfEveryWidthReadBackAtEveryDigitBoundary) {
  // Each numeric field of a task through the values of its width: digit boundaries and
  // the limits, negative ones where the field is signed.
  const std::vector<long long> dwords = {0,     9,     10,         99,          100,         999,       1000,
                                         32767, 32768, 65535,      65536,       2147483647,  2147483648, 4294967295};
  const std::vector<long long> shorts = {0,  9,    10,  99,  100,  999,   1000,   -1,
                                         -9, -10, -99, -100, -999, -1000, 32767, -32768};
  const std::vector<long long> words = {0, 9, 10, 99, 100, 999, 1000, 32767, 32768, 65535};
  const std::vector<long long> bytes = {0, 9, 10, 99, 100, 255};
  const size_t count = shorts.size();
  // Wraps around, so shorter lists repeat. Sixteen tasks are made, as many as the longest list has
  // values, and each list is therefore gone through completely: the ten words start again at task
  // 10.
  auto at = [](const std::vector<long long>& values, size_t i) { return values[i % values.size()]; };
  std::vector<fixture::Entry> tasks;
  for (size_t i = 0; i < count; ++i) {
    fixture::Entry task = fixture::Task("n");
    task.Dword(task_entry::flags, 0).Dword(task_entry::sequenceNumber, static_cast<DWORD>(at(dwords, i)));
    // The cast keeps the low 16 bits, so -1 is stored as 0xFFFF and must be read back as -1 from a
    // signed field.
    task.Word(task_entry::duration, static_cast<WORD>(at(shorts, i)));
    task.Word(task_entry::classId, static_cast<WORD>(at(shorts, i + 1)));
    // Neighbouring fields start at different places in the lists, i, i + 1, i + 2 and so on, so in
    // most tasks two swapped fields would give wrong numbers.
    task.Word(task_entry::priority, static_cast<WORD>(at(words, i)));
    task.Word(task_entry::profileI, static_cast<WORD>(at(words, i + 1)));
    task.Word(task_entry::profileH, static_cast<WORD>(at(words, i + 2)));
    task.Byte(task_entry::endHour.offset, static_cast<BYTE>(at(bytes, i)));
    task.Byte(task_entry::autoPriorityInterval.offset, static_cast<BYTE>(at(bytes, i + 1)));
    // Every N: its number is a word of two parameter bytes.
    const WORD every = static_cast<WORD>(at(words, i + 3));
    // The character '2' is code 50, "every". Its number is stored low byte first, so 32768 goes in
    // as 00 and 80 hex.
    task.Byte(task_entry::recurrenceCode.offset, '2');
    task.Byte(task_entry::kRecurrenceParameters, static_cast<BYTE>(every));
    task.Byte(task_entry::kRecurrenceParameters + 1, static_cast<BYTE>(every >> 8));
    tasks.push_back(task);
  }
  fixture::DataFile file;
  file.SetHead(header::foldersHead,
               file.AddFolders({fixture::Folder("Inbox", file.AddTasks(tasks)), fixture::Folder("Done")}));
  file.Save(dir / "numbers.vyr");
  const ProgramRun run = Export("json", "numbers.vyr", "numbers.json");
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  ExpectValid("export.schema.json", dir / "numbers.json");
  const rapidjson::Document doc = ParseJson(ReadFile(dir / "numbers.json"));
  const Value& exported = doc["folders"][0]["tasks"];
  ASSERT_EQ(exported.Size(), count);
  for (rapidjson::SizeType i = 0; i < count; ++i) {
    const Value& t = exported[i];
    // The offsets into the lists repeat those of the loop that wrote the tasks. Change one and the
    // other must follow.
    const std::vector<std::pair<const Value*, long long>> fields = {
        {&t["sequenceNumber"], at(dwords, i)},     {&t["duration"], at(shorts, i)},
        {&t["classId"], at(shorts, i + 1)},        {&t["priority"]["value"], at(words, i)},
        {&t["profileI"], at(words, i + 1)},        {&t["profileH"], at(words, i + 2)},
        {&t["endHour"], at(bytes, i)},             {&t["autoPriorityInterval"], at(bytes, i + 1)},
        {&t["recurrence"]["number"], at(words, i + 3)}};
    for (const auto& [value, expected] : fields) {
      SCOPED_TRACE(testing::Message() << "task " << i << ": " << JsonText(t));
      // Fatal, because GetInt64 asserts on any other type. The check also rejects a number written
      // as a fraction or as text. The largest value here, 4294967295, fits easily.
      ASSERT_TRUE(value->IsInt64());
      EXPECT_EQ(value->GetInt64(), expected);
      EXPECT_EQ(JsonText(*value), std::to_string(expected));
    }
  }
}

// Reads one calendar file with two unrelated parsers and requires them to agree, then checks the
// meaning of single components in libical's reading.
TEST_F(ExportTest, IcsReadsTheSameInLibicalAndAnIndependentParser) {
  ASSERT_EQ(Export("ics", "every.vyr", "every.ics").exitStatus, 0);
  const std::string text = ReadFile(dir / "every.ics");
  std::vector<std::string> errors;
  rapidjson::Document libical = ReadWithLibical(text, errors);
  EXPECT_EQ(errors, std::vector<std::string>{});
  const ProgramRun python = RunPython("read_ics.py", {dir / "every.ics"});
  ASSERT_EQ(python.exitStatus, 0) << python.err;
  EXPECT_EQ(python.err, "");
  rapidjson::Document independent = ParseJson(python.out);

  // The fields both read, compared component by component (the alarms' triggers aside,
  // which the two word differently: PT0S and P0D).
  ASSERT_EQ(independent["components"].Size(), libical["components"].Size());
  for (rapidjson::SizeType i = 0; i < libical["components"].Size(); ++i) {
    // A deep copy, so members can be erased for the comparison while libical's reading stays
    // complete for the checks after the loop.
    Value mine(libical["components"][i], libical.GetAllocator());
    Value& theirs = independent["components"][i];
    for (Value::MemberIterator it = mine.MemberBegin(); it != mine.MemberEnd();) {
      // Members only libical reports are dropped. EraseMember already returns the next position,
      // so the iterator is advanced by hand only when the member stays. A member only the other
      // parser reports is kept, and makes the comparison fail.
      it = theirs.HasMember(it->name) || it->name == "alarms" ? std::next(it) : mine.EraseMember(it);
    }
    // Erased on this side only, since ReadWithLibical does not record a trigger.
    for (Value& alarm : theirs["alarms"].GetArray()) alarm.EraseMember("TRIGGER");
    EXPECT_TRUE(mine == theirs) << i << ": " << JsonText(mine) << " is not " << JsonText(theirs);
  }
  EXPECT_EQ(Text(independent["version"]), "2.0");

  const Value& c = libical["components"];
  // That makes 23 components, in this order: Inbox at 0 to 18, Home at 19, the blocked-out dates
  // at 20 and 21 and the lost task at 22. The indexes below depend on it.
  ASSERT_EQ(c.Size(), 19u + 1u + 2u + 1u);  // Inbox, Home, two blocked-out dates, the task no chain reaches
  // The fixed date: it starts there; the finish lies before it, so it is kept aside.
  EXPECT_EQ(Text(c[0]["SUMMARY"]),
            "R\xC3\xA9union caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D, \xC2\xA3"
            "5");
  // The day is that of the fixed rule, 04/12/96, joined with the task's time of 08:30. The task's
  // own start date, 1 March, is not what DTSTART shows.
  EXPECT_EQ(Text(c[0]["DTSTART"]), "19960412T083000");
  EXPECT_FALSE(c[0].HasMember("DUE"));
  EXPECT_EQ(Text(c[0]["X-VYR-FINISH-DATE"]), "19960328T083000");
  std::string notes = CCodePage::Windows1252().Utf8(fixture::EveryRecordLongNote());
  // iCalendar text has a single newline escape and libical returns it as one character, so the
  // expected note gives up its carriage returns.
  for (size_t at; (at = notes.find("\r\n")) != std::string::npos;) notes.replace(at, 2, "\n");
  // Where people see it: the finish date that no DUE carries, before the notes.
  EXPECT_EQ(Text(c[0]["DESCRIPTION"]), "Finish date: 1996-03-28\n\n" + notes);
  EXPECT_EQ(JsonText(c[0]["CATEGORIES"]), R"(["Inbox","Phone call"])");
  EXPECT_EQ(c[0]["alarms"].Size(), 1u);
  // This task has no time, null in the JSON, so its start and due are plain dates without a T
  // part.
  EXPECT_EQ(Text(c[2]["DTSTART"]), "19960303");
  EXPECT_EQ(Text(c[2]["DUE"]), "19960328");

  // The rule of each code: a recurrence rule where one says the same, else the dump's text.
  const std::vector<std::pair<const char*, const char*>> rules = {
      {nullptr, nullptr},
      {"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR", nullptr},
      {"FREQ=DAILY", nullptr},
      {"FREQ=MONTHLY;BYDAY=1WE", nullptr},
      {"FREQ=MONTHLY;BYDAY=2TH", nullptr},
      {"FREQ=MONTHLY;BYDAY=3FR", nullptr},
      {"FREQ=MONTHLY;BYDAY=4SA", nullptr},
      {"FREQ=MONTHLY;BYDAY=5SU", nullptr},
      {"FREQ=MONTHLY;BYMONTHDAY=1,15,-1", nullptr},
      {"FREQ=WEEKLY;BYDAY=MO,WE,FR", nullptr},
      {nullptr, "Every 263"},
      {"FREQ=MONTHLY;INTERVAL=2", nullptr},
      {"FREQ=MONTHLY;INTERVAL=3", nullptr},
      {"FREQ=MONTHLY;INTERVAL=6", nullptr},
      {"FREQ=YEARLY", nullptr},
      {nullptr, nullptr},
      {nullptr, "<Chained>"},
      {nullptr, "Other Tue, Thu"},
      {nullptr, nullptr},
  };
  for (size_t i = 0; i < rules.size(); ++i) {
    SCOPED_TRACE(i);
    // An absent property reads as "", which is what a null in the table stands for. The fixed date
    // in the first row has neither property, as DTSTART already says it.
    EXPECT_EQ(TextOr(c[i], "RRULE"), rules[i].first ? rules[i].first : "");
    EXPECT_EQ(TextOr(c[i], "X-VYR-RECURRENCE"), rules[i].second ? rules[i].second : "");
  }
  EXPECT_FALSE(c[1].HasMember("PRIORITY"));  // automatic
  // In iCalendar 1 is the highest priority and 9 the lowest, so the first class gets the smallest
  // number.
  EXPECT_EQ(c[5]["PRIORITY"].GetInt(), 1);           // 55, the first class
  EXPECT_EQ(c[4]["PRIORITY"].GetInt(), 3);
  EXPECT_EQ(Text(c[6]["STATUS"]), "COMPLETED");  // 56: finished
  EXPECT_EQ(Text(c[5]["STATUS"]), "NEEDS-ACTION");
  EXPECT_EQ(Text(c[22]["SUMMARY"]), "Lost task");
  EXPECT_EQ(Text(c[22]["X-VYR-ORIGIN"]), "block " + std::to_string(blocks.unreachableTask) + " slot 0 (no chain reaches it)");
  EXPECT_EQ(Text(c[20]["type"]), "VEVENT");
  EXPECT_EQ(Text(c[20]["DTSTART"]), "19970101");
  // The end of an all-day event is exclusive: a single day, 1 January, ends on the 2nd.
  // TRANSPARENT keeps the day from counting as busy time.
  EXPECT_EQ(Text(c[20]["DTEND"]), "19970102");
  EXPECT_EQ(Text(c[20]["TRANSP"]), "TRANSPARENT");

  // The same file exports the same identifiers, each once.
  std::vector<std::string> uids;
  for (const Value& component : c.GetArray()) uids.push_back(Text(component["UID"]));
  std::sort(uids.begin(), uids.end());
  // After sorting, equal identifiers would be neighbours, so `unique` returns the end only if no
  // two are alike.
  EXPECT_EQ(std::unique(uids.begin(), uids.end()), uids.end());
  ASSERT_EQ(Export("ics", "every.vyr", "again.ics").exitStatus, 0);
  // Both files must match byte for byte, so nothing that varies from run to run, such as the time
  // of the export, may get into the text.
  EXPECT_EQ(ReadFile(dir / "again.ics"), text);
}

// The vCards are checked twice, first as raw lines for their length and then through the Python
// parser for their content.
TEST_F(ExportTest, VcfReadsInAnIndependentParser) {
  ASSERT_EQ(Export("vcf", "every.vyr", "every.vcf").exitStatus, 0);
  const std::string text = ReadFile(dir / "every.vcf");
  // Measures each line up to its CRLF. The limit of 75 bytes excludes the line break, and longer
  // content must be folded onto further lines, as the note with its 300 letters has to be.
  for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    EXPECT_LE(end - at, 75u) << text.substr(at, end - at);
  }
  const ProgramRun python = RunPython("read_vcf.py", {dir / "every.vcf"});
  ASSERT_EQ(python.exitStatus, 0) << python.err;
  EXPECT_EQ(python.err, "");
  const rapidjson::Document cards = ParseJson(python.out);
  ASSERT_EQ(cards.Size(), 3u);
  const Value& anna = cards[0];
  EXPECT_EQ(Text(anna["version"]), "4.0");
  EXPECT_EQ(Text(anna["fn"]), "Berg, Anna");
  EXPECT_TRUE(SameJson(anna["n"], R"(["Berg","Anna","","",""])"));
  // One element, although the company name contains a semicolon. Unescaped, it would split the
  // name into an organisation and a unit.
  EXPECT_TRUE(SameJson(anna["org"], "[\"Berg & S\xC3\xB6hne; Partner, Ltd\"]"));
  EXPECT_TRUE(SameJson(anna["tel"],
                       R"([{"type":["work","voice"],"value":"555-0142 ext. 12"},{"type":["fax"],"value":"555-0199"}])"));
  // A vCard address has seven fixed parts, of which the first two and the last, the country, are
  // empty here. They must still be written to keep the others in place.
  EXPECT_TRUE(SameJson(anna["adr"], "[\"\",\"\",\"12 M\xC3\xBChlenweg\",\"Springfield\",\"IL\",\"62701\",\"\"]"));
  EXPECT_EQ(Text(anna["note"]),
            "Prefers calls after 10.\nSpeaks Fran\xC3\xA7"
            "ais; " +
                std::string(300, 'x'));
  EXPECT_TRUE(SameJson(cards[1]["n"], R"(["Hale","Tom","","",""])"));
  EXPECT_EQ(Text(cards[2]["fn"]), "Lost Contact");
}

// Export of a file with a broken folder list: the run reports status 1 and still writes a document
// that fits the schema, with the records listed as unreachable.
TEST_F(ExportTest, DamagedFilesAreExportedWithFindingsAndRawBytes) {
  // A file whose folder list starts at a task block: the compaction keeps no folder, and
  // every block is one no chain reaches.
  fixture::DataFile file;
  file.SetHead(header::foldersHead,
               file.AddTasks({fixture::Task("Kept anyway").Date(task_entry::startDate, 13, 40, 1996)}));
  // Adds a block of kind 0x4000. It must turn up under "other" with its kind as a number instead
  // of being dropped.
  file.SetBlockHeader(file.AppendBlock(0x4000), 0x4000, 0, 0, 0);
  file.Raw(2)[50] = 1;
  file.Save(dir / "damaged.vyr");
  const ProgramRun run = Export("json", "damaged.vyr", "damaged.json");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.err.find("The information for folders has been corrupted."), std::string::npos) << run.err;
  ExpectValid("export.schema.json", dir / "damaged.json");
  const rapidjson::Document doc = ParseJson(ReadFile(dir / "damaged.json"));
  EXPECT_EQ(JsonText(doc["header"]["accepted"]), "true");
  ASSERT_EQ(doc["unreachable"]["tasks"].Size(), 1u);
  // Month 13 is 0d, day 40 is 28, and the year 1996, 0x07CC, is stored low byte first as cc07.
  // Nothing is lost although the bytes form no date.
  EXPECT_EQ(JsonText(doc["unreachable"]["tasks"][0]["startDate"]), R"({"raw":"0d28cc07"})");
  ASSERT_EQ(doc["unreachable"]["other"].Size(), 1u);
  EXPECT_EQ(doc["unreachable"]["other"][0]["kind"].GetUint(), 0x4000u);
  std::vector<std::string> kinds;
  for (const Value& f : doc["findings"].GetArray()) kinds.push_back(Text(f["kind"]));
  // The comparison covers order and number, so a further finding or a different sequence fails as
  // well.
  EXPECT_EQ(kinds, (std::vector<std::string>{"log", "undecodable", "raw-block"}));
}

TEST_F(ExportTest, WritesStandardOutputRefusesItsSourceAndConvertsOldFilesInMemory) {
  fixture::OldSample().Save(dir / "old.vyr");
  // The destination "-" sends the export to standard output, where it is read from the captured
  // output instead of from a file.
  ProgramRun run = Export("vcf", "old.vyr", "-");
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out.rfind("BEGIN:VCARD\r\nVERSION:4.0\r\n", 0), 0u);
  // The old file is converted in memory, so no temporary file may be left in the directory.
  EXPECT_EQ(testing_support::FileExists(dir / "QELCONV.TMP"), false);

  // The two names differ as text but mean the same file, so comparing the strings alone would miss
  // it. `Export` also confirms that the refused run left the source as it was.
  run = Export("json", "old.vyr", "./old.vyr");
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err, "vyrtool: In and Out files must be different.\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"export", "--format", "json", "missing.vyr", "out.json"},
       "vyrtool: Cannot open missing.vyr\nvyrtool: reason: No such file or directory\n"},
      {{"export", "--format", "json", "old.vyr", "no/such/out.json"},
       "vyrtool: Cannot create no/such/out.json\nvyrtool: reason: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    // Run directly instead of through `Export`, which reads the source before and after, and one
    // of these sources does not exist.
    run = RunVyrtool(c.arguments);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, c.err);
  }
  run = RunVyrtool({"export", "--format", "xml", "old.vyr", "out.xml"});
  EXPECT_EQ(run.exitStatus, 2);
  // Only the start is compared, up to the usage line. The full output is shown if that fails.
  EXPECT_EQ(run.err.rfind("vyrtool: unknown format 'xml' (json, ics, vcf, csv)\nusage: vyrtool export ", 0), 0u)
      << run.err;
  EXPECT_FALSE(testing_support::FileExists(dir / "out.xml"));
}

TEST_F(ExportTest, JsonOfASourceNamedInNoUtf8IsValid) {
  // FF cannot occur in UTF-8, and E2 82 is a three-byte sequence cut short. The literal is split
  // because b is a hex digit and would be taken into the escape.
  const std::string name =
      "a\xFF\xE2\x82"
      "b.vyr";
  fixture::CurrentSample().Save(dir / name);
  const ProgramRun run = Export("json", name, "-");
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  const rapidjson::Document doc = ParseJson(run.out);
  // Two replacement characters, one for FF and one for the cut sequence E2 82 as a whole. Were the
  // raw bytes written instead, ParseJson would already fail, as it validates the encoding.
  EXPECT_EQ(Text(doc["source"]["path"]),
            "a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b.vyr");
}

// Runs both writers against a limit on file size and expects status 2 from each. What was written
// before the failure may remain, but not more than the limit allows.
TEST_F(ExportTest, AWriteThatFailsEndsTheExport) {
  // Room for 2000 bytes only, as on a full disk: the export stops at the write that fails.
  const std::string status = testing_support::RunWithFileSizeLimit(2000, [] {
    // The lambda hands its result back as text, hence the comparison with "2" below.
    return std::to_string(RunVyrtool({"export", "--format", "json", "every.vyr", "full.json"}).exitStatus);
  });
  EXPECT_EQ(status, "2");
  EXPECT_LE(ReadFile(dir / "full.json").size(), 2000u);
  // The iCalendar text comes from the writer's module: the failure is raised on this side
  // of it all the same.
  const std::string icsStatus = testing_support::RunWithFileSizeLimit(2000, [] {
    return std::to_string(RunVyrtool({"export", "--format", "ics", "every.vyr", "full.ics"}).exitStatus);
  });
  EXPECT_EQ(icsStatus, "2");
  EXPECT_LE(ReadFile(dir / "full.ics").size(), 2000u);
}

// The calendar writer is loaded at run time, so its absence must be reported in plain words and
// only when that format is asked for.
TEST_F(ExportTest, AMissingCalendarModuleIsAnErrorThatLeavesNoFile) {
  // vyrtool alone, without the module that is built beside it.
  std::filesystem::create_directory(dir / "alone");
  std::filesystem::copy_file(VYRTOOL_PATH, dir / "alone/vyrtool");
  const ProgramRun run = RunProgram(dir / "alone/vyrtool", {"export", "--format", "ics", "every.vyr", "out.ics"});
  EXPECT_EQ(run.exitStatus, 2);
  // What follows the colon is the reason for the failed load, which depends on the system, so only
  // the fixed start is compared.
  EXPECT_EQ(run.err.rfind("vyrtool: cannot load the iCalendar writer: ", 0), 0u) << run.err;
  EXPECT_FALSE(testing_support::FileExists(dir / "out.ics"));
  // The same lone program still writes vCards, which shows that it starts and works without the
  // module.
  EXPECT_EQ(RunProgram(dir / "alone/vyrtool", {"export", "--format", "vcf", "every.vyr", "out.vcf"}).exitStatus, 0);
}

TEST_F(ExportTest, DatesTheCalendarLibraryCannotCarryAreKeptAside) {
  // libical writes a year after 3000 as zeros, which no reader takes: such a start stays
  // in an X- property, and the rule with it. A text of blanks alone reads as no value.
  fixture::DataFile file;
  fixture::Entry task = fixture::Task(" ", file.AddNote("  "));
  // The character ')' is code 41, the weekdays rule. With a start in 3019 no DTSTART can carry the
  // date, so the rule is expected as text instead of as an RRULE.
  task.Byte(task_entry::recurrenceCode.offset, ')').Date(task_entry::startDate, 2, 2, 3019);
  task.Byte(task_entry::timeHour.offset, 12).Byte(task_entry::timeMinute.offset, 25);
  task.Dword(task_entry::flags, task_entry::kAlarm);
  fixture::Entry alarmed = fixture::Task("\t ");
  alarmed.Date(task_entry::startDate, 3, 1, 1996).Dword(task_entry::flags, task_entry::kAlarm);
  file.SetHead(header::foldersHead,
               file.AddFolders({fixture::Folder("Inbox", file.AddTasks({task, alarmed})), fixture::Folder("Done")}));
  // The first date lies within the year 3000, but its exclusive end would be 1 January 3001, past
  // what libical can write. The second is well inside the range.
  file.SetHead(header::blockedHead, file.AddBlockedOutDates({fixture::BlockedOutDate("Last day", 12, 31, 3000),
                                                             fixture::BlockedOutDate("Near", 7, 14, 2999)}));
  file.Save(dir / "far.vyr");
  ASSERT_EQ(Export("ics", "far.vyr", "far.ics").exitStatus, 0);
  std::vector<std::string> errors;
  const rapidjson::Document far = ReadWithLibical(ReadFile(dir / "far.ics"), errors);
  const Value& c = far["components"];
  EXPECT_EQ(errors, std::vector<std::string>{});
  // Two tasks and one event: the blocked-out date on the last day of 3000 is not among them, and
  // the event at index 2 is the one of 2999.
  ASSERT_EQ(c.Size(), 3u);
  EXPECT_FALSE(c[0].HasMember("DTSTART"));
  EXPECT_EQ(Text(c[0]["X-VYR-START-DATE"]), "30190202T122500");
  EXPECT_EQ(Text(c[0]["X-VYR-RECURRENCE"]), "Weekdays");
  // No alarm is written for the task that has no DTSTART. The X- property keeps the fact that it
  // was on.
  EXPECT_EQ(c[0]["alarms"].Size(), 0u);
  EXPECT_EQ(Text(c[0]["X-VYR-ALARM"]), "ON");
  // Blank notes read as no value: only the rule that no RRULE carries is described.
  EXPECT_EQ(Text(c[0]["DESCRIPTION"]), "Repeats: Weekdays");
  EXPECT_FALSE(c[0].HasMember("SUMMARY"));
  // The title of this task is only a tab and a blank, which counts as none, so the alarm's
  // description falls back to "Task".
  EXPECT_TRUE(SameJson(c[1]["alarms"], R"([{"ACTION":"DISPLAY","DESCRIPTION":"Task"}])"));
  EXPECT_EQ(Text(c[2]["DTSTART"]), "29990714");
  // The file must also be accepted by the second parser, since libical read it back without
  // complaint but is the library these limits come from.
  const ProgramRun python = RunPython("read_ics.py", {dir / "far.ics"});
  EXPECT_EQ(python.exitStatus, 0) << python.err;
}
