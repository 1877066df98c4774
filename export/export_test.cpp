// vyrtool export as a user runs it: the JSON document validated against its schema by an
// independent validator, the iCalendar file read back by libical and by an independent
// parser, the vCards by another, and damaged files exported with findings.
#include <gtest/gtest.h>

#include <libical/ical.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "check/windows_1252.h"
#include "export/export_command.h"
#include "tests/support/child_process.h"
#include "tests/support/every_record_file.h"
#include "tests/support/run_program.h"
#include "tests/support/sample_files.h"
#include "tests/support/scratch_dir.h"

using namespace layout;
using nlohmann::json;
using testing_support::ProgramRun;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::RunVyrtool;
using testing_support::ScratchDir;

namespace {

const std::string kSource = VYR_SOURCE_DIR;

// Runs one of the Python readers of export/ (Debian's python3 and its packages).
ProgramRun RunPython(const std::string& script, const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {kSource + "/export/" + script};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return RunProgram(VYR_PYTHON, all);
}

void ExpectValid(const std::string& schema, const std::string& document) {
  const ProgramRun run = RunPython("validate_json.py", {kSource + "/docs/" + schema, document});
  EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
  EXPECT_EQ(run.err, "");
}

// Gives each test a scratch directory of its own with a VYR.INI and the file every.vyr, since
// gtest builds a new fixture object per test. The tests hand over relative names such as
// "every.vyr" and look for the output under dir, so the scratch directory has to be the working
// directory while they run. blocks is filled as the file is built and holds block numbers the
// tests compare with, such as blocks.unreachableTask.
class ExportTest : public ::testing::Test {
 protected:
  ExportTest() {
    // AL names priority 55 and AP 51, so the tests expect "Urgent" for 55; 50 and 56 take no name
    // from here.
    dir.WriteWindowsFile("VYR.INI", "[Vyr]\r\nAL=Urgent\r\nAM=High\r\nAN=Normal\r\nAO=Low\r\nAP=Someday\r\n");
    fixture::EveryRecordFile(&blocks).Save(dir / "every.vyr");
  }

  // Exports and checks that the source did not change.
  ProgramRun Export(const std::string& format, const std::string& source, const std::string& destination) {
    const std::string before = ReadFile(source);
    ProgramRun run = RunVyrtool({"export", "--format", format, source, destination});
    // This also guards the run that names its source again as "./old.vyr" for the destination:
    // creating that file would have emptied it.
    EXPECT_EQ(ReadFile(source), before) << "the export changed its source";
    return run;
  }

  ScratchDir dir;
  fixture::EveryRecordBlocks blocks{};
};

}  // namespace

// Exit status 0 and the empty findings list at the end belong together, as a single finding makes
// the status 1.
TEST_F(ExportTest, JsonHoldsEveryRecordDecodedAndValidates) {
  const ProgramRun run = Export("json", "every.vyr", "every.json");
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  ExpectValid("export.schema.json", dir / "every.json");
  const json doc = json::parse(ReadFile(dir / "every.json"));

  // The sizes are ASSERTed because doc is const: nlohmann leaves an index past the end of a const
  // array undefined, so a short list must stop the test before it is indexed.
  ASSERT_EQ(doc["folders"].size(), 3u);
  EXPECT_EQ(doc["folders"][2]["title"], "Home \xC3\x84rger");
  EXPECT_EQ(doc["folders"][1]["fixed"], true);
  const json& tasks = doc["folders"][0]["tasks"];
  ASSERT_EQ(tasks.size(), std::size(fixture::kEveryRecurrenceCode) - 1);
  // The literal is split before the 5 because a hex escape takes in every hex digit that follows:
  // \xA35 would be read as one escape, too large for a char.
  EXPECT_EQ(tasks[0]["title"],
            "R\xC3\xA9union caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D, \xC2\xA3"
            "5");
  EXPECT_EQ(tasks[0]["block"], blocks.inboxTasks);
  EXPECT_EQ(tasks[0]["notes"], Utf8FromWindows1252(fixture::EveryRecordLongNote()));
  EXPECT_EQ(tasks[0]["notes"].get<std::string>().rfind("Line 0: caf\xC3\xA9 \xE2\x82\xAC"
                                                       "5\r\nLine 1:",
                                                       0),
            0u);
  EXPECT_EQ(tasks[1]["priority"], json({{"value", 50}, {"class", "Automatic"}, {"automatic", true}}));
  EXPECT_EQ(tasks[5]["priority"], json({{"value", 55}, {"class", "Urgent"}, {"automatic", false}}));
  EXPECT_EQ(tasks[6]["priority"]["class"], "Finished");
  EXPECT_EQ(tasks[0]["startDate"], "1996-03-01");
  EXPECT_EQ(tasks[0]["finishDate"], "1996-03-28");
  EXPECT_EQ(tasks[0]["time"], "08:30");
  EXPECT_EQ(tasks[2]["time"], nullptr);
  EXPECT_EQ(tasks[0]["alarm"], true);
  EXPECT_EQ(tasks[1]["recurToNext"], true);

  // Every code, as a structured rule and as the dump words it.
  const std::vector<std::string> rules = {
      "date",  "weekdays",  "daily",     "ordinal",      "ordinal",  "ordinal", "ordinal", "ordinal", "on",  "each",
      "every", "bimonthly", "quarterly", "semiannually", "annually", "none",    "chained", "other",   "none"};
  // One entry per code in the order of the Inbox tasks, 19 in all, so rules[i] goes with tasks[i];
  // the iCalendar test has a table in the same order.
  for (size_t i = 0; i < rules.size(); ++i) EXPECT_EQ(tasks[i]["recurrence"]["rule"], rules[i]) << i;
  // nlohmann stores a char as a number, so the expected code is 40 for '('. The whole object is
  // compared, so a field too many fails as a wrong one does.
  EXPECT_EQ(tasks[0]["recurrence"],
            json({{"code", '('}, {"rule", "date"}, {"date", "1996-04-12"}, {"text", "04/12/96"}}));
  // Weekdays count with Monday as 1, so 5 is the Friday of the text.
  EXPECT_EQ(tasks[5]["recurrence"],
            json({{"code", '-'}, {"rule", "ordinal"}, {"ordinal", 3}, {"weekday", 5}, {"text", "Third Friday"}}));
  // Day 31 stands for the last day of the month: the text keeps 31, the rule says "last", and the
  // iCalendar test expects -1 for it.
  EXPECT_EQ(tasks[8]["recurrence"],
            json({{"code", '0'}, {"rule", "on"}, {"days", {1, 15, "last"}}, {"text", "On 1, 15, 31"}}));
  EXPECT_EQ(tasks[9]["recurrence"]["weekdays"], json({1, 3, 5}));
  // 263 is more than one byte holds; a number cut to eight bits would come out as 7.
  EXPECT_EQ(tasks[10]["recurrence"], json({{"code", '2'}, {"rule", "every"}, {"number", 263}, {"text", "Every 263"}}));
  EXPECT_EQ(tasks[17]["recurrence"]["text"], "Other Tue, Thu");

  EXPECT_EQ(doc["types"][0]["notes"], "Dial 9 first.");
  EXPECT_EQ(doc["blockedOutDates"][1], json({{"title", "F\xC3\xAAte"},
                                             {"date", "1996-07-14"},
                                             {"block", doc["blockedOutDates"][1]["block"]},
                                             {"slot", 1},
                                             {"reachable", true},
                                             {"deleted", false}}));
  EXPECT_EQ(doc["calendars"].size(), 1u);
  const json& anna = doc["contacts"][0];
  EXPECT_EQ(anna["company"], "Berg & S\xC3\xB6hne; Partner, Ltd");
  EXPECT_EQ(anna["extension"], "12");
  // Counted in UTF-8 bytes, in which the c with cedilla takes two; the last 300 are the letters x
  // that the vCard test spells out.
  EXPECT_EQ(anna["notes"].get<std::string>().size(), std::string("Prefers calls after 10.\r\nSpeaks Fran\xC3\xA7"
                                                                 "ais; ")
                                                             .size() +
                                                         300);

  // What no chain reaches is there too, said to be so.
  const json& lost = doc["unreachable"];
  ASSERT_EQ(lost["tasks"].size(), 1u);
  EXPECT_EQ(lost["tasks"][0]["title"], "Lost task");
  EXPECT_EQ(lost["tasks"][0]["notes"], "Lost note.");
  EXPECT_EQ(lost["tasks"][0]["reachable"], false);
  EXPECT_EQ(lost["tasks"][0]["block"], blocks.unreachableTask);
  ASSERT_EQ(lost["contacts"].size(), 1u);
  EXPECT_EQ(lost["contacts"][0]["name"], "Lost Contact");
  EXPECT_EQ(lost["contacts"][0]["block"], blocks.unreachableContact);
  // The lost note is shown as the notes of its task above, so it must not be listed again by
  // itself.
  EXPECT_EQ(lost["notes"], json::array());
  EXPECT_EQ(doc["findings"], json::array());
}

namespace {

// What libical reads of each VTODO and VEVENT, in the shape read_ics.py prints.
json ReadWithLibical(const std::string& text, std::vector<std::string>& errors) {
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  // Present before the parse is checked, so that a caller can index "components" after a failure
  // as well.
  json out = {{"components", json::array()}};
  if (!calendar) {
    errors.push_back("libical cannot parse the file");
    return out;
  }
  out["version"] = icalproperty_get_version(icalcomponent_get_first_property(calendar, ICAL_VERSION_PROPERTY));
  out["prodid"] = icalproperty_get_prodid(icalcomponent_get_first_property(calendar, ICAL_PRODID_PROPERTY));
  for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
       c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
    json fields = {{"type", icalcomponent_kind_to_string(icalcomponent_isa(c))},
                   {"CATEGORIES", json::array()},
                   {"alarms", json::array()}};
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_ANY_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_ANY_PROPERTY)) {
      const std::string name = icalproperty_get_property_name(p);
      // libical does not fail on a property it cannot read: it leaves an X-LIC-ERROR property with
      // the reason in the component and parses on. The tests expect errors to be empty, so these
      // have to be collected.
      if (name == "X-LIC-ERROR") errors.push_back(icalproperty_get_value_as_string(p));
      if (name == "CATEGORIES") {
        fields["CATEGORIES"].push_back(icalproperty_get_categories(p));
      } else if (name == "PRIORITY") {
        fields["PRIORITY"] = icalproperty_get_priority(p);
      } else if (name == "SUMMARY" || name == "DESCRIPTION") {
        // icalvalue_get_text gives the text with its escapes undone, while
        // icalproperty_get_value_as_string would leave the backslashes before commas and
        // semicolons.
        fields[name] = icalvalue_get_text(icalproperty_get_value(p));
      } else if (name == "X") {
        fields[icalproperty_get_x_name(p)] = icalproperty_get_x(p);
      } else {
        fields[name] = icalproperty_get_value_as_string(p);
      }
    }
    for (icalcomponent* a = icalcomponent_get_first_component(c, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(c, ICAL_VALARM_COMPONENT)) {
      fields["alarms"].push_back(
          {{"ACTION", icalproperty_get_value_as_string(icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY))},
           {"DESCRIPTION",
            icalproperty_get_description(icalcomponent_get_first_property(a, ICAL_DESCRIPTION_PROPERTY))}});
    }
    out["components"].push_back(std::move(fields));
  }
  // Frees the whole tree. json has copied the strings by then, so nothing in out points into it.
  icalcomponent_free(calendar);
  return out;
}

}  // namespace

TEST_F(ExportTest, JsonTextsAreEscapedWhereverTheByteThatNeedsItStands) {
  // Texts are tested sixteen bytes at a time, the last sixteen overlapping those before,
  // and byte by byte when shorter: each byte that needs escaping, in the first sixteen, in
  // a later sixteen, in the overlapping last sixteen and in a short text.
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
  // Notes, plain and not, short enough to join the record's other pieces, and longer than
  // the room a line space keeps for them, or than a whole space.
  const std::vector<std::string> notes = {
      "plain", std::string(200, 'p'), std::string(400, 'q'), std::string(700, 'r'), "two\r\nlines",
      std::string(300, 's') + "\"",
  };
  // The file is built from the inside out, as each Add call gives what the outer record refers to:
  // notes for tasks, tasks for folders, folders for the header. Titles come first and notes after
  // them, so exported[titles.size() + i] below belongs to notes[i].
  fixture::DataFile file;
  std::vector<fixture::Entry> tasks;
  // In the fourth title, for instance, \x1F is byte 22 of 23: a second full sixteen would run past
  // the end, and the overlapping last sixteen, bytes 7 to 22, has it as its final byte. In the
  // fifth the tab is byte 17 of 33, where the last sixteen begins.
  for (const std::string& title : titles) tasks.push_back(fixture::Task(title));
  for (const std::string& note : notes) tasks.push_back(fixture::Task("notes", file.AddNote(note)));
  file.SetHead(header::foldersHead,
               file.AddFolders({fixture::Folder("Inbox", file.AddTasks(tasks)), fixture::Folder("Done")}));
  file.Save(dir / "texts.vyr");
  const ProgramRun run = Export("json", "texts.vyr", "texts.json");
  ASSERT_EQ(run.exitStatus, 0) << run.err;
  const json doc = json::parse(ReadFile(dir / "texts.json"));
  const json& exported = doc["folders"][0]["tasks"];
  ASSERT_EQ(exported.size(), titles.size() + notes.size());
  for (size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(exported[i]["title"], Utf8FromWindows1252(titles[i])) << i;
  // No conversion here: the notes are plain ASCII, which is the same in Windows-1252 and UTF-8.
  for (size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(exported[titles.size() + i]["notes"], notes[i]) << i;
}

TEST_F(ExportTest, JsonOfATaskAtItsWidestIsWhole) {
  // Every field of a task at its longest text: the record still comes out whole.
  fixture::Entry task = fixture::Task(std::string(task_entry::title.width, 'w'));
  task.Byte(task_entry::recurrenceCode.offset, '0');
  for (UINT i = 0; i < 4; ++i) task.Byte(task_entry::kRecurrenceParameters + i, 60);
  task.Date(task_entry::startDate, 13, 40, 65535).Date(task_entry::finishDate, 0, 0, 0);
  task.Date(task_entry::extraDate, 2, 30, 1999);
  task.Byte(task_entry::timeHour.offset, 99).Byte(task_entry::timeMinute.offset, 99);
  task.Byte(task_entry::beginHour.offset, 24).Byte(task_entry::beginMinute.offset, 60);
  task.Byte(task_entry::endHour.offset, 255).Byte(task_entry::autoPriorityInterval.offset, 255);
  task.Word(task_entry::duration, 0x8000).Word(task_entry::classId, 0x8000).Word(task_entry::priority, 0xFFFF);
  task.Word(task_entry::profileI, 0xFFFF).Word(task_entry::profileH, 0xFFFF);
  task.Dword(task_entry::sequenceNumber, 0xFFFFFFFF).Dword(task_entry::flags, 0xFFFFFFFF & ~task_entry::kAutoPriority);
  fixture::DataFile file;
  file.SetHead(header::foldersHead,
               file.AddFolders({fixture::Folder("Inbox", file.AddTasks({task, task})), fixture::Folder("Done")}));
  file.Save(dir / "wide.vyr");
  const ProgramRun run = Export("json", "wide.vyr", "wide.json");
  ASSERT_EQ(run.exitStatus, 1) << run.err;  // the dates and times that are none
  ExpectValid("export.schema.json", dir / "wide.json");
  const json doc = json::parse(ReadFile(dir / "wide.json"));
  const json& tasks = doc["folders"][0]["tasks"];
  ASSERT_EQ(tasks.size(), 2u);
  for (const json& t : tasks) {
    EXPECT_EQ(t["title"], std::string(task_entry::title.width, 'w'));
    EXPECT_EQ(t["recurrence"]["days"], json({"last", "last", "last", "last"}));
    // What is no date is kept as its bytes in hex, in file order: month 13 is 0d, day 40 is 28,
    // year 65535 is ffff. The year has its low byte first, so 30 February 1999 in extraDate below
    // ends in cf07, from 0x07CF. The time 99:99 is 6363 likewise.
    EXPECT_EQ(t["startDate"], json({{"raw", "0d28ffff"}}));
    EXPECT_EQ(t["time"], json({{"raw", "6363"}}));
    // The word 0x8000 is read as signed, hence -32768; the sequence number is unsigned, so
    // 0xFFFFFFFF stays 4294967295.
    EXPECT_EQ(t["duration"], -32768);
    EXPECT_EQ(t["sequenceNumber"], 0xFFFFFFFFu);
    EXPECT_EQ(t["extraDate"], json({{"raw", "021ecf07"}}));
    EXPECT_EQ(t["notes"], "");
  }
}

TEST_F(ExportTest, IcsReadsTheSameInLibicalAndAnIndependentParser) {
  ASSERT_EQ(Export("ics", "every.vyr", "every.ics").exitStatus, 0);
  const std::string text = ReadFile(dir / "every.ics");
  std::vector<std::string> errors;
  json libical = ReadWithLibical(text, errors);
  EXPECT_EQ(errors, std::vector<std::string>{});
  const ProgramRun python = RunPython("read_ics.py", {dir / "every.ics"});
  ASSERT_EQ(python.exitStatus, 0) << python.err;
  EXPECT_EQ(python.err, "");
  const json independent = json::parse(python.out);

  // The fields both read, compared component by component (the alarms' triggers aside,
  // which the two word differently: PT0S and P0D).
  ASSERT_EQ(independent["components"].size(), libical["components"].size());
  for (size_t i = 0; i < libical["components"].size(); ++i) {
    json mine = libical["components"][i];
    json theirs = independent["components"][i];
    for (json::iterator it = mine.begin(); it != mine.end();) {
      // A field that only libical's reading has is dropped, alarms excepted; one that only the
      // other reader has stays and fails the comparison. erase returns the iterator after the
      // removed element, so the loop moves on in both cases.
      it = theirs.contains(it.key()) || it.key() == "alarms" ? std::next(it) : mine.erase(it);
    }
    for (json& alarm : theirs["alarms"]) alarm.erase("TRIGGER");
    EXPECT_EQ(mine, theirs) << i;
  }
  EXPECT_EQ(independent["version"], "2.0");

  const json& c = libical["components"];
  // This gives the indexes used below: 0 to 18 are the Inbox tasks in the order of their codes, 19
  // the Home task, 20 and 21 the blocked-out dates, 22 the lost task.
  ASSERT_EQ(c.size(), 19u + 1u + 2u + 1u);  // Inbox, Home, two blocked-out dates, the task no chain reaches
  // The fixed date: it starts there; the finish lies before it, so it is kept aside.
  EXPECT_EQ(c[0]["SUMMARY"],
            "R\xC3\xA9union caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D, \xC2\xA3"
            "5");
  // The start is the rule's own date, 1996-04-12, at the task's 08:30, and not its startDate
  // 1996-03-01. iCalendar wants DUE after DTSTART, which the finish on 1996-03-28 is not, so it
  // goes to an X- property.
  EXPECT_EQ(c[0]["DTSTART"], "19960412T083000");
  EXPECT_FALSE(c[0].contains("DUE"));
  EXPECT_EQ(c[0]["X-VYR-FINISH-DATE"], "19960328T083000");
  std::string notes = Utf8FromWindows1252(fixture::EveryRecordLongNote());
  // The exported text has a plain \n for each line break, so the CR LF pairs of the fixture are
  // turned into that first. Each pass removes one pair, which is what ends the loop.
  for (size_t at; (at = notes.find("\r\n")) != std::string::npos;) notes.replace(at, 2, "\n");
  EXPECT_EQ(c[0]["DESCRIPTION"], notes);
  EXPECT_EQ(c[0]["CATEGORIES"], json({"Inbox", "Phone call"}));
  EXPECT_EQ(c[0]["alarms"].size(), 1u);
  // Task 2 has no time, so its start is a bare date and DUE must be one too.
  EXPECT_EQ(c[2]["DTSTART"], "19960303");
  EXPECT_EQ(c[2]["DUE"], "19960328");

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
    EXPECT_EQ(c[i].value("RRULE", ""), rules[i].first ? rules[i].first : "");
    EXPECT_EQ(c[i].value("X-VYR-RECURRENCE", ""), rules[i].second ? rules[i].second : "");
  }
  EXPECT_FALSE(c[1].contains("PRIORITY"));  // automatic
  // iCalendar counts from 1 as the most urgent, against the direction of the classes, where 55
  // comes first.
  EXPECT_EQ(c[5]["PRIORITY"], 1);           // 55, the first class
  EXPECT_EQ(c[4]["PRIORITY"], 3);
  EXPECT_EQ(c[6]["STATUS"], "COMPLETED");  // 56: finished
  EXPECT_EQ(c[5]["STATUS"], "NEEDS-ACTION");
  EXPECT_EQ(c[22]["SUMMARY"], "Lost task");
  EXPECT_EQ(c[22]["X-VYR-ORIGIN"], "block " + std::to_string(blocks.unreachableTask) + " slot 0 (no chain reaches it)");
  EXPECT_EQ(c[20]["type"], "VEVENT");
  EXPECT_EQ(c[20]["DTSTART"], "19970101");
  // DTEND is the first day after the event, so the all-day event on 1 January ends on the 2nd.
  EXPECT_EQ(c[20]["DTEND"], "19970102");
  EXPECT_EQ(c[20]["TRANSP"], "TRANSPARENT");

  // The same file exports the same identifiers, each once.
  std::vector<std::string> uids;
  for (const json& component : c) uids.push_back(component["UID"]);
  std::sort(uids.begin(), uids.end());
  EXPECT_EQ(std::unique(uids.begin(), uids.end()), uids.end());
  ASSERT_EQ(Export("ics", "every.vyr", "again.ics").exitStatus, 0);
  // The whole text has to match, not the identifiers alone, so no field may carry the moment of
  // the export.
  EXPECT_EQ(ReadFile(dir / "again.ics"), text);
}

TEST_F(ExportTest, VcfReadsInAnIndependentParser) {
  ASSERT_EQ(Export("vcf", "every.vyr", "every.vcf").exitStatus, 0);
  const std::string text = ReadFile(dir / "every.vcf");
  // Steps from one CR LF to the next. vCard lines are folded to at most 75 octets without the line
  // break; end - at counts just those, so a letter of two UTF-8 bytes counts twice.
  for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    EXPECT_LE(end - at, 75u) << text.substr(at, end - at);
  }
  const ProgramRun python = RunPython("read_vcf.py", {dir / "every.vcf"});
  ASSERT_EQ(python.exitStatus, 0) << python.err;
  EXPECT_EQ(python.err, "");
  const json cards = json::parse(python.out);
  ASSERT_EQ(cards.size(), 3u);
  const json& anna = cards[0];
  EXPECT_EQ(anna["version"], "4.0");
  EXPECT_EQ(anna["fn"], "Berg, Anna");
  // The parts are family name, given name, additional names, prefixes and suffixes; parts without
  // a value stay as empty texts.
  EXPECT_EQ(anna["n"], json({"Berg", "Anna", "", "", ""}));
  // Commas and semicolons can separate values in vCard, so the company comes back as one piece
  // only if it was escaped.
  EXPECT_EQ(anna["org"], json({"Berg & S\xC3\xB6hne; Partner, Ltd"}));
  EXPECT_EQ(anna["tel"],
            json({{{"type", {"voice"}}, {"value", "555-0142 ext. 12"}}, {{"type", {"fax"}}, {"value", "555-0199"}}}));
  EXPECT_EQ(anna["adr"], json({"", "", "12 M\xC3\xBChlenweg", "Springfield", "IL", "62701", ""}));
  EXPECT_EQ(anna["note"],
            "Prefers calls after 10.\nSpeaks Fran\xC3\xA7"
            "ais; " +
                std::string(300, 'x'));
  EXPECT_EQ(cards[1]["n"], json({"Hale", "Tom", "", "", ""}));
  EXPECT_EQ(cards[2]["fn"], "Lost Contact");
}

TEST_F(ExportTest, DamagedFilesAreExportedWithFindingsAndRawBytes) {
  // A file with no header the compaction accepts: every block is one no chain reaches.
  fixture::DataFile file;
  file.AddTasks({fixture::Task("Kept anyway").Date(task_entry::startDate, 13, 40, 1996)});
  file.SetBlockHeader(0, 0, 0, 0, 0);
  std::vector<BYTE>& header = file.Raw(0);
  std::fill(header.begin(), header.end(), 0);
  header[100] = 7;
  file.SetBlockHeader(file.AppendBlock(0x4000), 0x4000, 0, 0, 0);
  file.Raw(2)[50] = 1;
  file.Save(dir / "damaged.vyr");
  const ProgramRun run = Export("json", "damaged.vyr", "damaged.json");
  // Damage gives 1 and not 2: the file is still exported, and the findings say what was wrong with
  // it.
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_NE(run.err.find("Invalid or corrupted input file."), std::string::npos) << run.err;
  ExpectValid("export.schema.json", dir / "damaged.json");
  const json doc = json::parse(ReadFile(dir / "damaged.json"));
  EXPECT_EQ(doc["header"]["accepted"], false);
  ASSERT_EQ(doc["unreachable"]["tasks"].size(), 1u);
  EXPECT_EQ(doc["unreachable"]["tasks"][0]["startDate"], json({{"raw", "0d28cc07"}}));
  ASSERT_EQ(doc["unreachable"]["other"].size(), 1u);
  EXPECT_EQ(doc["unreachable"]["other"][0]["kind"], 0x4000);
  std::vector<std::string> kinds;
  for (const json& f : doc["findings"]) kinds.push_back(f["kind"]);
  EXPECT_EQ(kinds, (std::vector<std::string>{"log", "undecodable", "raw-block"}));
}

TEST_F(ExportTest, WritesStandardOutputRefusesItsSourceAndConvertsOldFilesInMemory) {
  fixture::OldSample().Save(dir / "old.vyr");
  ProgramRun run = Export("vcf", "old.vyr", "-");
  EXPECT_EQ(run.exitStatus, 0) << run.err;
  EXPECT_EQ(run.out.rfind("BEGIN:VCARD\r\nVERSION:4.0\r\n", 0), 0u);
  EXPECT_EQ(testing_support::FileExists(dir / "QELCONV.TMP"), false);

  // The same file under another spelling: the refusal rests on IsSameFile, not on comparing the
  // two names.
  run = Export("json", "old.vyr", "./old.vyr");
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err, "vyrtool: In and Out files must be different.\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"export", "--format", "json", "missing.vyr", "out.json"}, "vyrtool: Cannot open missing.vyr\n"},
      {{"export", "--format", "json", "old.vyr", "no/such/out.json"}, "vyrtool: Cannot create no/such/out.json\n"},
      {{"export", "--format", "xml", "old.vyr", "out.xml"},
       "usage: vyrtool export --format json|ics|vcf [--max N] [--no-sync] [--] SOURCE DEST\n"},
  };
  for (const Case& c : cases) {
    // Not through Export, which reads the source before the run: the first case has no source to
    // read.
    run = RunVyrtool(c.arguments);
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, c.err);
  }
}

TEST_F(ExportTest, AWriteThatFailsEndsTheExport) {
  // Room for 2000 bytes only, as on a full disk: the export stops at the write that fails.
  const std::string status = testing_support::RunWithFileSizeLimit(2000, [] {
    std::vector<std::string> words = {"export", "--format", "json", "every.vyr", "full.json"};
    std::vector<char*> argv;
    // The pointers lead into words, which therefore must stay unchanged until the command returns.
    // RunExportCommand starts at index 1, so "export" stands where a program name would.
    for (std::string& word : words) argv.push_back(word.data());
    return std::to_string(RunExportCommand(static_cast<int>(argv.size()), argv.data()));
  });
  // status starts at 2 in RunExportCommand and becomes 0 or 1 only at its very end, so an export
  // broken off by a failed write keeps it.
  EXPECT_EQ(status, "2");
  EXPECT_LE(ReadFile(dir / "full.json").size(), 2000u);
  // The iCalendar text comes from the writer's module: the failure is raised on this side
  // of it all the same.
  const std::string icsStatus = testing_support::RunWithFileSizeLimit(2000, [] {
    // Here the program runs as a process of its own, so this works only with a limit that child
    // processes inherit.
    return std::to_string(RunVyrtool({"export", "--format", "ics", "every.vyr", "full.ics"}).exitStatus);
  });
  EXPECT_EQ(icsStatus, "2");
  EXPECT_LE(ReadFile(dir / "full.ics").size(), 2000u);
}

TEST_F(ExportTest, AMissingCalendarModuleIsAnErrorThatLeavesNoFile) {
  // vyrtool alone, without the module that is built beside it.
  std::filesystem::create_directory(dir / "alone");
  std::filesystem::copy_file(VYRTOOL_PATH, dir / "alone/vyrtool");
  // RunExportCommand opens the output before it makes the sink, so a module found missing at that
  // point still has to leave nothing under the name out.ics.
  const ProgramRun run = RunProgram(dir / "alone/vyrtool", {"export", "--format", "ics", "every.vyr", "out.ics"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err.rfind("vyrtool: cannot load the iCalendar writer: ", 0), 0u) << run.err;
  EXPECT_FALSE(testing_support::FileExists(dir / "out.ics"));
  EXPECT_EQ(RunProgram(dir / "alone/vyrtool", {"export", "--format", "vcf", "every.vyr", "out.vcf"}).exitStatus, 0);
}

TEST_F(ExportTest, DatesTheCalendarLibraryCannotCarryAreKeptAside) {
  // libical writes a year after 3000 as zeros, which no reader takes: such a start stays
  // in an X- property, and the rule with it. A text of blanks alone reads as no value.
  fixture::DataFile file;
  fixture::Entry task = fixture::Task(" ", file.AddNote("  "));
  // Code ')' is the rule for weekdays, which becomes a recurrence rule when the task has a start;
  // without DTSTART it goes to X-VYR-RECURRENCE as the dump words it.
  task.Byte(task_entry::recurrenceCode.offset, ')').Date(task_entry::startDate, 2, 2, 3019);
  task.Byte(task_entry::timeHour.offset, 12).Byte(task_entry::timeMinute.offset, 25);
  task.Dword(task_entry::flags, task_entry::kAlarm);
  fixture::Entry alarmed = fixture::Task("\t ");
  alarmed.Date(task_entry::startDate, 3, 1, 1996).Dword(task_entry::flags, task_entry::kAlarm);
  file.SetHead(header::foldersHead,
               file.AddFolders({fixture::Folder("Inbox", file.AddTasks({task, alarmed})), fixture::Folder("Done")}));
  file.SetHead(header::blockedHead, file.AddBlockedOutDates({fixture::BlockedOutDate("Last day", 12, 31, 3000),
                                                             fixture::BlockedOutDate("Near", 7, 14, 2999)}));
  file.Save(dir / "far.vyr");
  ASSERT_EQ(Export("ics", "far.vyr", "far.ics").exitStatus, 0);
  std::vector<std::string> errors;
  const json c = ReadWithLibical(ReadFile(dir / "far.ics"), errors)["components"];
  EXPECT_EQ(errors, std::vector<std::string>{});
  // Three and not four: the blocked-out date "Last day" is left out. As an all-day event on
  // 3000-12-31 it would end on 3001-01-01, a year the library cannot write.
  ASSERT_EQ(c.size(), 3u);
  EXPECT_FALSE(c[0].contains("DTSTART"));
  EXPECT_EQ(c[0]["X-VYR-START-DATE"], "30190202T122500");
  EXPECT_EQ(c[0]["X-VYR-RECURRENCE"], "Weekdays");
  // The alarm is set relative to the start, and without one there is nothing to count from, so
  // only the flag is kept.
  EXPECT_EQ(c[0]["alarms"].size(), 0u);
  EXPECT_EQ(c[0]["X-VYR-ALARM"], "ON");
  EXPECT_FALSE(c[0].contains("DESCRIPTION"));  // blanks alone read as no value
  EXPECT_FALSE(c[0].contains("SUMMARY"));
  // A display alarm must have a description; the title is blank here, so a fixed word stands in.
  EXPECT_EQ(c[1]["alarms"], json({{{"ACTION", "DISPLAY"}, {"DESCRIPTION", "Task"}}}));
  EXPECT_EQ(c[2]["DTSTART"], "29990714");
  const ProgramRun python = RunPython("read_ics.py", {dir / "far.ics"});
  EXPECT_EQ(python.exitStatus, 0) << python.err;
}
