// The exports of a file as a person rescuing their data has one (tests/support/rescue_file.h):
// the finish date that follows the start date, identifiers that a compaction keeps, the
// calendar as a vdir and as events, the table, the vCard versions, the code pages, and
// what --reachable-only leaves out. The imports into the tools themselves are in
// tests/rescue.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/datafile/record_layout.h"
#include "tests/support/every_record_file.h"
#include "tests/support/rescue_file.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

using testing_support::ProgramRun;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::RunVyrtool;
using testing_support::ScratchDir;

namespace {

const std::string kSource = VYR_SOURCE_DIR;

// A component of a calendar or a card: its kind and its properties, each line unfolded,
// by name (parameters included in the name, as "DTSTART;VALUE=DATE").
struct Component {
  std::string kind;
  std::multimap<std::string, std::string> lines;
  bool Has(const std::string& name) const { return Value(name, nullptr); }
  // The value of the first property named `name` (its parameters aside).
  bool Value(const std::string& name, std::string* value) const {
    for (const auto& [key, text] : lines) {
      if (key == name || key.rfind(name + ";", 0) == 0) {
        if (value) *value = text;
        return true;
      }
    }
    return false;
  }
  std::string Get(const std::string& name) const {
    std::string value;
    return Value(name, &value) ? value : "(none)";
  }
  size_t Count(const std::string& name) const {
    size_t n = 0;
    for (const auto& [key, text] : lines) n += key == name || key.rfind(name + ";", 0) == 0;
    return n;
  }
};

// The VTODO, VEVENT and VCARD components of a text, in order; an alarm's lines are its
// own, not its component's.
std::vector<Component> Components(std::string text) {
  for (size_t at; (at = text.find("\r\n ")) != std::string::npos;) text.erase(at, 3);
  std::vector<Component> out;
  Component* open = nullptr;
  bool inAlarm = false;
  for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    const std::string line = text.substr(at, end - at);
    const size_t colon = line.find(':');
    const std::string name = line.substr(0, colon), value = colon == std::string::npos ? "" : line.substr(colon + 1);
    if (name == "BEGIN" && (value == "VTODO" || value == "VEVENT" || value == "VCARD")) {
      out.push_back(Component{value, {}});
      open = &out.back();
    } else if (name == "BEGIN" && value == "VALARM") {
      inAlarm = true;
      if (open) open->lines.emplace("VALARM", "");
    } else if (name == "END" && value == "VALARM") {
      inAlarm = false;
    } else if (name == "END") {
      open = nullptr;
    } else if (open && !inAlarm) {
      open->lines.emplace(name, value);
    }
  }
  return out;
}

// The component whose SUMMARY (or FN) is `title`.
const Component& Titled(const std::vector<Component>& components, const std::string& title) {
  for (const Component& c : components) {
    if (c.Get("SUMMARY") == title || c.Get("FN") == title) return c;
  }
  static const Component kNone{"none", {}};
  ADD_FAILURE() << "no component titled " << title;
  return kNone;
}

std::vector<std::string> Uids(const std::vector<Component>& components) {
  std::vector<std::string> uids;
  for (const Component& c : components) uids.push_back(c.Get("UID"));
  return uids;
}

rapidjson::Document ParseJson(const std::string& text) {
  rapidjson::Document document;
  document.Parse(text.data(), text.size());
  EXPECT_FALSE(document.HasParseError()) << text.substr(0, 200);
  return document;
}

// Runs one of the Python readers of export/.
ProgramRun RunPython(const std::string& script, const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {kSource + "/core/export/" + script};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return RunProgram(VYR_PYTHON, all);
}

class ExportFormatsTest : public ::testing::Test {
 protected:
  ExportFormatsTest() {
    dir.WriteWindowsFile("VYR.INI", "[Vyr]\r\nAL=Urgent\r\nAM=High\r\nAN=Normal\r\nAO=Low\r\nAP=Someday\r\n");
    fixture::RescueFile("cp1252").Save(dir / "todo.vyr");
  }
  // The export's text, after a run that found nothing.
  std::string Export(std::vector<std::string> arguments, const std::string& source = "todo.vyr") {
    arguments.insert(arguments.begin(), "export");
    arguments.push_back(source);
    arguments.push_back("-");
    const ProgramRun run = RunVyrtool(arguments);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    return run.out;
  }

  ScratchDir dir;
  const fixture::RescueTexts& texts = fixture::RescueTextsOf("cp1252");
};

TEST_F(ExportFormatsTest, NoFinishDateWithoutAStartDateAndNoDueOnTheStart) {
  // Without a start date the finish bytes mean nothing: nowhere a finish date.
  const rapidjson::Document json = ParseJson(Export({"--format", "json"}));
  const rapidjson::Value& office = json["folders"][3]["tasks"];
  ASSERT_STREQ(office[2]["title"].GetString(), "No start");
  EXPECT_TRUE(office[2]["finishDate"].IsNull());
  EXPECT_STREQ(office[0]["finishDate"].GetString(), "1996-05-10");
  const std::vector<Component> todos = Components(Export({"--format", "ics"}));
  const Component& noStart = Titled(todos, "No start");
  for (const char* name : {"DUE", "DTSTART", "X-VYR-FINISH-DATE", "VALARM"}) EXPECT_FALSE(noStart.Has(name)) << name;
  EXPECT_EQ(noStart.Get("X-VYR-ALARM"), "ON");
  EXPECT_EQ(noStart.Get("DESCRIPTION"), "(none)");
  const std::vector<Component> events = Components(Export({"--format", "ics", "--tasks-as", "event"}));
  EXPECT_EQ(Titled(events, "No start").kind, "VTODO");
  EXPECT_FALSE(Titled(events, "No start").Has("DUE"));

  // A due time must come after the start (RFC 5545): a finish on the start stays aside,
  // said in the notes.
  for (const char* title : {"Same day", "Same day\\, all day"}) {
    SCOPED_TRACE(title);
    const Component& same = Titled(todos, title);
    EXPECT_TRUE(same.Has("DTSTART"));
    EXPECT_FALSE(same.Has("DUE"));
    EXPECT_EQ(same.Get("X-VYR-FINISH-DATE"), std::string(title) == "Same day" ? "19960510T100000" : "19960511");
    EXPECT_EQ(same.Get("DESCRIPTION").rfind("Finish date: 1996-05", 0), 0u);
  }
  EXPECT_EQ(Titled(todos, "Same day").Get("DTSTART"), "19960510T100000");
  EXPECT_EQ(Titled(todos, texts.word + " *").Get("DUE"), "19960328");

  const std::string csv = Export({"--format", "csv"});
  EXPECT_NE(csv.find(",\"B\xC3\xBCro\",,\"No start\",,,,,\"Someday\",true,"), std::string::npos) << csv;
}

TEST_F(ExportFormatsTest, ACompactedCopyExportsTheSameIdentifiers) {
  ASSERT_EQ(RunVyrtool({"compact", "--no-sync", "todo.vyr", "compacted.vyr"}).exitStatus, 0);
  // Every block is renumbered: block 1 of the copy is not block 1 of the source.
  ASSERT_NE(ReadFile(dir / "todo.vyr"), ReadFile(dir / "compacted.vyr"));
  for (const std::vector<std::string>& format :
       {std::vector<std::string>{"--format", "ics"}, {"--format", "ics", "--tasks-as", "event"}, {"--format", "vcf"}}) {
    SCOPED_TRACE(format.back());
    const std::vector<std::string> before = Uids(Components(Export(format)));
    const std::vector<std::string> after = Uids(Components(Export(format, "compacted.vyr")));
    // What no chain reaches is gone from the copy; everything else keeps its UID.
    const std::vector<std::string> reachable = Uids(Components([&] {
      std::vector<std::string> only = format;
      only.push_back("--reachable-only");
      return Export(only);
    }()));
    EXPECT_EQ(after, reachable);
    EXPECT_EQ(before.size(), reachable.size() + 1);
    std::set<std::string> unique(before.begin(), before.end());
    EXPECT_EQ(unique.size(), before.size()) << "a UID given twice";
  }
  const std::string tasks = Export({"--format", "csv"}), copy = Export({"--format", "csv"}, "compacted.vyr");
  EXPECT_EQ(copy, Export({"--format", "csv", "--reachable-only"}));
  EXPECT_EQ(tasks.substr(0, copy.size() - 3), copy.substr(0, copy.size() - 3));

  // A number no other task has is the UID; a number two tasks share is not, nor one
  // that is not set; the same task held twice takes a count.
  const std::vector<Component> todos = Components(Export({"--format", "ics"}));
  EXPECT_EQ(Titled(todos, "Numbered").Get("UID"), "vyr-task-101");
  const std::string a = Titled(todos, "Numbered twice A").Get("UID"), b = Titled(todos, "Numbered twice B").Get("UID");
  EXPECT_EQ(a.size(), std::string("vyr-task-").size() + 16) << a;
  EXPECT_NE(a, b);
  std::vector<std::string> twice;
  for (const Component& c : todos) {
    if (c.Get("SUMMARY") == "Twice") twice.push_back(c.Get("UID"));
  }
  ASSERT_EQ(twice.size(), 2u);
  EXPECT_EQ(twice[1], twice[0] + "-2");
}

TEST_F(ExportFormatsTest, CategoriesAreOneEscapedPropertyAndARuleWithoutRRuleIsDescribed) {
  const std::vector<Component> todos = Components(Export({"--format", "ics"}));
  const Component& daily = Titled(todos, texts.word + " *");
  EXPECT_EQ(daily.Count("CATEGORIES"), 1u);
  EXPECT_EQ(daily.Get("CATEGORIES"), "Haus\\, Garten\\;Hof\\\\Tor,Telefonat\\, B\xC3\xBCro");
  EXPECT_EQ(Titled(todos, "Numbered").Get("CATEGORIES"), "B\xC3\xBCro,Errand");
  EXPECT_EQ(Titled(todos, "Same day").Get("CATEGORIES"), "B\xC3\xBCro");
  // The rules no RRULE says, where people see them, and in the X- property as before.
  const std::vector<std::pair<std::string, std::string>> described = {
      {" 2", "Every 3"}, {" 8", "<Chained>"}, {" 9", "Other Mon\\, Wed"}};
  for (const auto& [code, text] : described) {
    const Component& c = Titled(todos, texts.word + code);
    EXPECT_FALSE(c.Has("RRULE"));
    EXPECT_EQ(c.Get("DESCRIPTION"), "Repeats: " + text);
    EXPECT_EQ(c.Get("X-VYR-RECURRENCE"), code == " 9" ? "Other Mon, Wed" : text);
  }
  EXPECT_FALSE(daily.Has("DESCRIPTION"));
}

TEST_F(ExportFormatsTest, TasksAsEventsAreOnTheirStartDay) {
  const std::vector<Component> events = Components(Export({"--format", "ics", "--tasks-as", "event"}));
  const std::vector<Component> todos = Components(Export({"--format", "ics"}));
  ASSERT_EQ(events.size(), todos.size());
  EXPECT_EQ(Uids(events), Uids(todos));
  size_t vtodos = 0;
  for (const Component& c : events) vtodos += c.kind == "VTODO";
  EXPECT_EQ(vtodos, 1u);  // No start
  // All day when it has no time: the start day alone; at a time, no end.
  const Component& daily = Titled(events, texts.word + " *");
  EXPECT_EQ(daily.kind, "VEVENT");
  EXPECT_EQ(daily.Get("DTSTART;VALUE=DATE"), "19960303");
  EXPECT_EQ(daily.Get("DTEND;VALUE=DATE"), "19960304");
  EXPECT_EQ(daily.Get("RRULE"), "FREQ=DAILY");
  const Component& timed = Titled(events, texts.word + " +");
  EXPECT_EQ(timed.Get("DTSTART"), "19960304T113000");
  EXPECT_FALSE(timed.Has("DTEND"));
  EXPECT_TRUE(timed.Has("VALARM"));
  // An event has no due date nor a to-do's status: both go into the notes.
  EXPECT_FALSE(timed.Has("DUE"));
  EXPECT_FALSE(timed.Has("STATUS"));
  EXPECT_EQ(timed.Get("DESCRIPTION"), "Finish date: 1996-03-28");
  EXPECT_EQ(Titled(events, texts.word + " .").Get("DESCRIPTION"), "Finish date: 1996-03-28\\nFinished");
  EXPECT_EQ(Titled(events, texts.word + " 2").Get("DESCRIPTION"), "Finish date: 1996-03-28\\nRepeats: Every 3");
}

TEST_F(ExportFormatsTest, SplitWritesAVdirOfOneItemAFile) {
  // A file of another program's in the folder stays; a link at an item's name is
  // replaced, never written through.
  std::filesystem::create_directories(dir / "cal/vyr");
  testing_support::WriteFile(dir / "cal/vyr/other.ics", "another program's");
  testing_support::WriteFile(dir / "victim", "kept");
  ::symlink("../../victim", (dir / "cal/vyr/vyr-task-101.ics").c_str());
  ::chmod((dir / "todo.vyr").c_str(), 0640);
  for (int run = 0; run < 2; ++run) {
    const ProgramRun split = RunVyrtool({"export", "--format", "ics", "--split", "cal/vyr", "todo.vyr"});
    ASSERT_EQ(split.exitStatus, 0) << split.err;
  }
  EXPECT_EQ(ReadFile(dir / "victim"), "kept");
  EXPECT_EQ(ReadFile(dir / "cal/vyr/other.ics"), "another program's");
  const std::vector<Component> all = Components(Export({"--format", "ics"}));
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "cal/vyr")) {
    names.insert(entry.path().filename());
  }
  EXPECT_EQ(names.size(), all.size() + 1);
  for (const Component& c : all) {
    const std::string name = c.Get("UID") + ".ics";
    SCOPED_TRACE(name);
    ASSERT_TRUE(names.count(name));
    struct stat st {};
    ASSERT_EQ(::lstat((dir / "cal/vyr/" + name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // A calendar of its own, holding that item alone.
    const std::string text = ReadFile(dir / "cal/vyr/" + name);
    EXPECT_EQ(text.rfind("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 15), "END:VCALENDAR\r\n");
    const std::vector<Component> one = Components(text);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].lines, c.lines);
  }
  // The folders on the way are made; contacts likewise, as .vcf.
  ASSERT_EQ(RunVyrtool({"export", "--format", "vcf", "--split", "a/b/contacts", "todo.vyr"}).exitStatus, 0);
  size_t cards = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "a/b/contacts")) {
    cards += entry.path().extension() == ".vcf";
    EXPECT_EQ(Components(ReadFile(entry.path())).size(), 1u);
  }
  EXPECT_EQ(cards, 3u);
  // A folder that cannot be made is said so, and nothing is written.
  testing_support::WriteFile(dir / "file", "");
  const ProgramRun refused = RunVyrtool({"export", "--format", "vcf", "--split", "file/contacts", "todo.vyr"});
  EXPECT_EQ(refused.exitStatus, 2);
  EXPECT_EQ(refused.err, "vyrtool: Cannot create file/contacts\nvyrtool: reason: Not a directory\n");
}

TEST_F(ExportFormatsTest, VcardsOfBothVersionsTypeTheirNumbers) {
  for (const char* version : {"3.0", "4.0"}) {
    SCOPED_TRACE(version);
    const std::string text = Export({"--format", "vcf", "--vcard", version});
    const std::vector<Component> cards = Components(text);
    ASSERT_EQ(cards.size(), 3u);
    const Component& anna = Titled(cards, "Berg\\, Anna");
    EXPECT_EQ(anna.Get("VERSION"), version);
    const std::string value = std::string(version) == "4.0" ? "TEL;VALUE=text;" : "TEL;";
    EXPECT_EQ(anna.lines.count(value + "TYPE=work,voice"), 1u) << text;
    EXPECT_EQ(anna.Get(value + "TYPE=work,voice"), "555-0142 ext. 12");
    EXPECT_EQ(anna.Get(value + "TYPE=fax"), "555-0199");
    EXPECT_EQ(anna.Get("ORG"), "Berg & S\xC3\xB6hne\\; Partner\\, Ltd");
    // No company, no extension: a home number.
    EXPECT_EQ(Titled(cards, texts.secondContact).Get(value + "TYPE=home,voice"), "555-0177");
    testing_support::WriteFile(dir / "cards.vcf", text);
    const ProgramRun python = RunPython("read_vcf.py", {dir / "cards.vcf"});
    EXPECT_EQ(python.exitStatus, 0) << python.err;
    EXPECT_NE(python.out.find(R"("tel": [{"type": ["work", "voice"], "value": "555-0142 ext. 12"})"),
              std::string::npos)
        << python.out;
  }
}

TEST_F(ExportFormatsTest, TheTableHasAHeaderAndARowPerRecord) {
  const std::string tasks = Export({"--format", "csv"});
  EXPECT_EQ(tasks.rfind(
                "uid,folder,type,title,startDate,time,finishDate,recurrence,priority,alarm,notes,recurToNext,"
                "skipBlockedOut,beginTime,endHour,duration,autoPriorityInterval,classId,sequenceNumber,reachable\r\n",
                0),
            0u)
      << tasks.substr(0, 300);
  // Texts quoted, their quotes doubled, their line ends kept; what this system composes
  // as it is.
  const std::string first =
      "\"Haus, Garten;Hof\\Tor\",\"Telefonat, B\xC3\xBCro\",\"R\xC3\xBC" "ckruf (\",1996-03-01,08:30,1996-03-28,"
      "\"04/12/96\",\"Automatic\",true,\"\xC3\x9C" "ber den Zaun, f\xC3\xBCr \xE2\x82\xAC" "5.\r\nZweite Zeile mit "
      "\"\"Anf\xC3\xBChrung\"\".\",false,false,,0,0,0,2,0,true\r\n";
  EXPECT_NE(tasks.find(first), std::string::npos) << tasks.substr(0, 800);
  EXPECT_NE(tasks.find(",,,\"Lost task\",1996-08-01,,,,\"Someday\",false,\"Lost note.\",false,false,,0,0,0,0,0,"
                       "false\r\n"),
            std::string::npos);
  const std::string contacts = Export({"--format", "csv", "--table", "contacts"});
  EXPECT_EQ(contacts.rfind("uid,name,company,phone,extension,fax,address,city,state,zip,label,notes,reachable\r\n", 0),
            0u);
  EXPECT_NE(contacts.find(",\"Berg, Anna\",\"Berg & S\xC3\xB6hne; Partner, Ltd\",\"555-0142\",\"12\",\"555-0199\","),
            std::string::npos)
      << contacts;
  const std::string dates = Export({"--format", "csv", "--table", "dates"});
  EXPECT_EQ(dates.rfind("uid,title,date,reachable\r\nvyr-blocked-", 0), 0u) << dates;
  EXPECT_NE(dates.find(",\"F\xC3\xAAte\",1996-07-14,true\r\n"), std::string::npos) << dates;
  size_t rows = 0;
  for (size_t at = 0; (at = dates.find("\r\n", at)) != std::string::npos; at += 2) ++rows;
  EXPECT_EQ(rows, 3u);
}

TEST_F(ExportFormatsTest, TableTextsReadBackWhateverTheyHold) {
  // Quotes at each place, the separators, each line end, controls, and texts longer
  // than a line space, with quotes and without, among many rows so that rows cross from
  // one line space of the text to the next.
  const std::vector<std::string> titles = {
      "\"", "\"at start", "at end\"", "in \"the\" middle", "a, b", "a;b", "tab\there", "del\x7F",
      std::string(50, '"'), "ctl\x01" "x", "", "plain"};
  const std::vector<std::string> notes = {
      "CR LF\r\nend", "lone CR\rend", "lone LF\nend", std::string(700, 'n'), std::string(350, '"') + std::string(350, 'q'),
      "\"\r\n\"", ""};
  fixture::DataFile file;
  std::vector<fixture::Entry> tasks;
  for (int round = 0; round < 40; ++round) {
    for (const std::string& title : titles) tasks.push_back(fixture::Task(title));
    for (const std::string& note : notes) tasks.push_back(fixture::Task("notes", file.AddNote(note)));
  }
  file.SetHead(layout::header::foldersHead,
               file.AddFolders({fixture::Folder("In, \"box\"", file.AddTasks(tasks)), fixture::Folder("Done")}));
  file.Save(dir / "texts.vyr");
  testing_support::WriteFile(dir / "texts.csv", Export({"--format", "csv"}, "texts.vyr"));
  const ProgramRun python = RunProgram(VYR_PYTHON, {kSource + "/tests/rescue/read_back.py", "csv", dir / "texts.csv"});
  ASSERT_EQ(python.exitStatus, 0) << python.err;
  const rapidjson::Document rows = ParseJson(python.out);
  ASSERT_EQ(rows.Size(), tasks.size() + 1);
  for (rapidjson::SizeType i = 0; i < tasks.size(); ++i) {
    const size_t at = i % (titles.size() + notes.size());
    const rapidjson::Value& row = rows[i + 1];
    ASSERT_EQ(row.Size(), rows[0].Size()) << i;
    EXPECT_STREQ(row[1].GetString(), "In, \"box\"");
    if (at < titles.size()) {
      const std::string expected = titles[at] == "ctl\x01" "x" ? "ctl\xEF\xBF\xBDx" : titles[at];
      EXPECT_EQ(row[3].GetString(), expected) << i;
    } else {
      EXPECT_EQ(row[10].GetString(), notes[at - titles.size()]) << i;
    }
  }
}

TEST_F(ExportFormatsTest, EachTaskRowNamesItsOwnFolder) {
  // Titles of one length, each folder's tasks many enough that batches of them begin and
  // end inside one folder and across two.
  const std::vector<std::string> folders = {"Home", "Work", "Shop", "Errands"};
  const std::vector<int> counts = {300, 1, 600, 257};
  fixture::DataFile file;
  std::vector<fixture::Entry> entries = {fixture::Folder("Inbox"), fixture::Folder("Done")};
  for (size_t f = 0; f < folders.size(); ++f) {
    std::vector<fixture::Entry> tasks;
    for (int t = 0; t < counts[f]; ++t) tasks.push_back(fixture::Task(folders[f] + " task " + std::to_string(t)));
    entries.push_back(fixture::Folder(folders[f], file.AddTasks(tasks)));
  }
  file.SetHead(layout::header::foldersHead, file.AddFolders(entries));
  file.Save(dir / "folders.vyr");
  testing_support::WriteFile(dir / "folders.csv", Export({"--format", "csv"}, "folders.vyr"));
  const ProgramRun python = RunProgram(VYR_PYTHON, {kSource + "/tests/rescue/read_back.py", "csv", dir / "folders.csv"});
  ASSERT_EQ(python.exitStatus, 0) << python.err;
  const rapidjson::Document rows = ParseJson(python.out);
  ASSERT_EQ(rows.Size(), 1u + 300 + 1 + 600 + 257);
  for (rapidjson::SizeType i = 1; i < rows.Size(); ++i) {
    const std::string title = rows[i][3].GetString();
    EXPECT_EQ(title.substr(0, title.find(' ')), rows[i][1].GetString()) << i;
  }
}

TEST_F(ExportFormatsTest, TextsAreDecodedFromTheCodePageNamed) {
  const fixture::RescueTexts& cyrillic = fixture::RescueTextsOf("cp1251");
  fixture::DataFile file = fixture::RescueFile("cp1251");
  file.Save(dir / "cyrillic.vyr");
  const rapidjson::Document json = ParseJson(Export({"--format", "json", "--encoding", "cp1251"}, "cyrillic.vyr"));
  EXPECT_EQ(std::string(json["folders"][2]["tasks"][0]["title"].GetString()), cyrillic.word + " (");
  EXPECT_EQ(std::string(json["folders"][3]["title"].GetString()), cyrillic.office);
  EXPECT_EQ(std::string(json["contacts"][0]["company"].GetString()), cyrillic.company);
  // The default is Windows-1252, which makes other letters of the same bytes.
  const rapidjson::Document western = ParseJson(Export({"--format", "json"}, "cyrillic.vyr"));
  EXPECT_NE(std::string(western["folders"][3]["title"].GetString()), cyrillic.office);
  // The check quotes record texts in its findings: in the same code page.
  ASSERT_EQ(file.Kind(1), kNote);
  file.SetBlockHeader(1, kNote, 0, 0, 300);
  file.Save(dir / "damaged.vyr");
  const ProgramRun check = RunVyrtool({"check", "--encoding", "cp1251", "damaged.vyr"});
  EXPECT_EQ(check.exitStatus, 1);
  EXPECT_NE(check.out.find("Block 1 of notes for task " + cyrillic.word + " ( says it holds 300 bytes"),
            std::string::npos)
      << check.out;
  // A name iconv does not know: said before anything is written.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"export", "--encoding", "klingon", "todo.vyr", "out.json"},
        {"export", "--format", "ics", "--encoding", "klingon", "--split", "out", "todo.vyr"}}) {
    const ProgramRun refused = RunVyrtool(arguments);
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_EQ(refused.err.rfind("vyrtool: --encoding: iconv knows no code page named 'klingon'", 0), 0u) << refused.err;
    EXPECT_FALSE(testing_support::FileExists(dir / "out.json"));
    EXPECT_FALSE(testing_support::FileExists(dir / "out"));
  }
}

TEST_F(ExportFormatsTest, ReachableOnlyLeavesOutWhatACompactionLeavesOut) {
  const rapidjson::Document json = ParseJson(Export({"--format", "json", "--reachable-only"}));
  for (const auto& array : json["unreachable"].GetObject()) EXPECT_EQ(array.value.Size(), 0u) << array.name.GetString();
  testing_support::WriteFile(dir / "reachable.json", Export({"--format", "json", "--reachable-only"}));
  const ProgramRun valid = RunPython("validate_json.py", {kSource + "/docs/export.schema.json", dir / "reachable.json"});
  EXPECT_EQ(valid.exitStatus, 0) << valid.out << valid.err;
  EXPECT_EQ(Export({"--format", "ics", "--reachable-only"}).find("Lost task"), std::string::npos);
  EXPECT_NE(Export({"--format", "ics"}).find("Lost task"), std::string::npos);
  EXPECT_EQ(Export({"--format", "vcf", "--reachable-only"}).find("Lost Contact"), std::string::npos);
  EXPECT_EQ(Export({"--format", "csv", "--reachable-only"}).find(",false\r\n"), std::string::npos);
  EXPECT_NE(Export({"--format", "csv"}).find(",false\r\n"), std::string::npos);
}

}  // namespace
