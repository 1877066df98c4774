// The exports imported into the tools a person rescuing their data has, as that person
// does it: each recipe of docs/rescue.md run as it stands, in a home folder and with
// configuration files of its own (never the user's), on a file with Western texts and on
// one with Cyrillic texts (the same recipe with --encoding cp1251); then what each tool
// holds, asked of the tool.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/prefix/scratch_folder.h"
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

// The recipe of docs/rescue.md marked `<!-- recipe: NAME -->`: the shell lines of the
// block that follows.
std::string Recipe(const std::string& name) {
  const std::string doc = ReadFile(kSource + "/docs/rescue.md");
  const size_t mark = doc.find("<!-- recipe: " + name + " -->\n```sh\n");
  if (mark == std::string::npos) {
    ADD_FAILURE() << "docs/rescue.md has no recipe " << name;
    return "false\n";
  }
  const size_t start = doc.find('\n', doc.find("```sh", mark)) + 1;
  return doc.substr(start, doc.find("\n```\n", start) + 1 - start);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0, end; at < text.size(); at = end + 1) {
    end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
  }
  return lines;
}

std::vector<std::string> Sorted(std::vector<std::string> items) {
  std::sort(items.begin(), items.end());
  return items;
}

rapidjson::Document ParseJson(const std::string& text) {
  rapidjson::Document document;
  document.Parse(text.data(), text.size());
  EXPECT_FALSE(document.HasParseError()) << text.substr(0, 300);
  return document;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
  return text;
}

// One test for each code page of the fixture: its recipes and what the tools show.
class RescueTest : public ::testing::TestWithParam<const char*> {
 protected:
  RescueTest() : texts(fixture::RescueTextsOf(GetParam())) {
    dir.WriteWindowsFile("VYR.INI", "[Vyr]\r\nAL=Urgent\r\nAM=High\r\nAN=Normal\r\nAO=Low\r\nAP=Someday\r\n");
    fixture::RescueFile(GetParam()).Save(dir / "todo.vyr");
    home = dir / "home";
    std::filesystem::create_directory(home);
    // The tools see a home, a configuration and data of their own, nothing of the user's.
    const std::string vyrtool = VYRTOOL_PATH;
    const std::vector<std::pair<const char*, std::optional<std::string>>> variables = {
        {"HOME", home},
        {"XDG_CONFIG_HOME", home + "/.config"},
        {"XDG_DATA_HOME", home + "/.local/share"},
        {"XDG_CACHE_HOME", home + "/.cache"},
        {"XDG_STATE_HOME", home + "/.local/state"},
        {"XDG_CONFIG_DIRS", home + "/.config"},
        {"PATH", vyrtool.substr(0, vyrtool.rfind('/')) + ":/usr/bin:/bin"},
        {"LANG", "C.UTF-8"},
        {"LC_ALL", "C.UTF-8"},
        {"TZ", "UTC"},
        {"TODOMAN_CONFIG", std::nullopt},
        {"KHAL_CONFIG", std::nullopt},
        {"VDIRSYNCER_CONFIG", std::nullopt},
        {"EDITOR", std::nullopt},
        {"VISUAL", std::nullopt},
    };
    for (const auto& [name, value] : variables) environment.Set(name, value);
  }

  // The recipe as docs/rescue.md has it, for this code page: its standard output.
  std::string Run(const std::string& name, const std::string& change = {}, const std::string& to = {}) {
    std::string script = Recipe(name);
    if (std::string(GetParam()) != "cp1252") {
      script = Replaced(script, "vyrtool export ", std::string("vyrtool export --encoding ") + GetParam() + " ");
    }
    if (!change.empty()) script = Replaced(script, change, to);
    testing_support::WriteFile(dir / (name + ".sh"), script);
    const ProgramRun run = RunProgram("/bin/bash", {"-euo", "pipefail", dir / (name + ".sh")});
    EXPECT_EQ(run.exitStatus, 0) << script << run.out << run.err;
    return run.out;
  }
  ProgramRun Tool(const std::string& program, const std::vector<std::string>& arguments) {
    const ProgramRun run = RunProgram("/usr/bin/" + program, arguments);
    EXPECT_EQ(run.exitStatus, 0) << program << ": " << run.err;
    return run;
  }

  // The titles of the tasks, as SUMMARY or a tool's title has them: the Inbox's, one of
  // each recurrence code, the office's, and the one no chain reaches.
  std::vector<std::string> TaskTitles(bool dated) const {
    std::vector<std::string> titles = {"Inbox task"};
    for (const char* code = fixture::kEveryRecurrenceCode; *code; ++code) titles.push_back(texts.word + " " + *code);
    for (const char* title : fixture::kRescueOfficeTasks) {
      if (!dated || std::string(title) != "No start") titles.push_back(title);
    }
    titles.push_back("Lost task");
    return Sorted(titles);
  }
  std::string Notes() const { return Replaced(texts.notes, "\r\n", "\n"); }

  ScratchDir dir;
  std::string home;
  testing_support::ScopedEnvironment environment;
  const fixture::RescueTexts& texts;
};

INSTANTIATE_TEST_SUITE_P(CodePages, RescueTest, ::testing::Values("cp1252", "cp1251"));

TEST_P(RescueTest, CalcurseImportsEveryToDoWithItsPriorityNotesAndCompletion) {
  const std::string shown = Run("calcurse");
  EXPECT_NE(shown.find(texts.word + " ("), std::string::npos) << shown;
  // Its data: "[priority] title", or "[priority]>note title"; a finished one's priority
  // is negative.
  struct ToDo {
    std::string priority, note;
  };
  std::multimap<std::string, ToDo> todos;
  for (const std::string& line : Lines(ReadFile(home + "/.local/share/calcurse/todo"))) {
    if (line.empty()) continue;
    const size_t close = line.find(']');
    const bool noted = line[close + 1] == '>';
    const size_t title = noted ? line.find(' ', close) + 1 : close + 2;
    todos.emplace(line.substr(title),
                  ToDo{line.substr(1, close - 1), noted ? line.substr(close + 2, title - close - 3) : std::string()});
  }
  std::vector<std::string> titles;
  for (const auto& [title, todo] : todos) titles.push_back(title);
  EXPECT_EQ(Sorted(titles), TaskTitles(false));
  // 50 + i % 7 for the i-th code: automatic, the five classes (PRIORITY 9 to 1), finished.
  const std::vector<std::pair<const char*, const char*>> priorities = {
      {" (", "0"}, {" )", "9"}, {" *", "7"}, {" +", "5"}, {" ,", "3"}, {" -", "1"}, {" .", "-0"}, {" 5", "-0"}};
  for (const auto& [code, priority] : priorities) {
    EXPECT_EQ(todos.find(texts.word + code)->second.priority, priority) << code;
  }
  const auto note = [&](const std::string& title) {
    const std::string& hash = todos.find(title)->second.note;
    return hash.empty() ? std::string() : ReadFile(home + "/.local/share/calcurse/notes/" + hash);
  };
  EXPECT_NE(note(texts.word + " (").find(Notes()), std::string::npos) << note(texts.word + " (");
  EXPECT_NE(note(texts.word + " 2").find("Repeats: Every 3"), std::string::npos);
  EXPECT_NE(note("Lost task").find("Lost note."), std::string::npos);
}

TEST_P(RescueTest, TodomanListsEveryTaskWithItsCategoriesAndDates) {
  const std::string shown = Run("todoman");
  EXPECT_NE(shown.find(texts.word + " *"), std::string::npos) << shown;
  const auto list = [&](const std::vector<std::string>& filter) {
    std::vector<std::string> arguments = {"--porcelain", "list", "--status", "ANY"};
    arguments.insert(arguments.end(), filter.begin(), filter.end());
    return ParseJson(Tool("todoman", arguments).out);
  };
  const rapidjson::Document all = list({});
  std::vector<std::string> titles;
  std::map<std::string, const rapidjson::Value*> byTitle;
  for (const rapidjson::Value& todo : all.GetArray()) {
    titles.push_back(todo["summary"].GetString());
    byTitle[todo["summary"].GetString()] = &todo;
  }
  EXPECT_EQ(Sorted(titles), TaskTitles(false));
  // The finish date as the due date, and none where there is no start or it is the start.
  EXPECT_EQ((*byTitle[texts.word + " *"])["due"].GetInt64(), 827971200);  // 28 March 1996
  for (const char* title : {"No start", "Same day", "Same day, all day"}) EXPECT_TRUE((*byTitle[title])["due"].IsNull());
  EXPECT_TRUE((*byTitle[texts.word + " ."])["completed"].GetBool());
  EXPECT_FALSE((*byTitle[texts.word + " -"])["completed"].GetBool());
  EXPECT_EQ((*byTitle[texts.word + " -"])["priority"].GetInt(), 1);
  // The folder and the type, each a category of its own, commas and all.
  const auto count = [&](const std::string& category) { return list({"--category", category}).Size(); };
  EXPECT_EQ(count(fixture::kRescueFolder), std::size(fixture::kEveryRecurrenceCode) - 1);
  EXPECT_EQ(count(texts.typeName), std::size(fixture::kEveryRecurrenceCode) - 1);
  EXPECT_EQ(count("Errand"), 3u);
  EXPECT_GE(count(texts.office), std::size(fixture::kRescueOfficeTasks));
}

TEST_P(RescueTest, KhalListsEveryDatedTaskAsAnEvent) {
  const std::string shown = Run("khal");
  EXPECT_NE(shown.find(texts.word + " *"), std::string::npos) << shown;
  const std::string listed =
      Tool("khal", {"list", "--once", "--day-format", "", "--format", "{title}|{alarm-symbol}|{repeat-symbol}",
                    "1996-01-01", "1997-01-02"})
          .out;
  std::vector<std::string> titles;
  std::map<std::string, std::string> marks;
  for (const std::string& line : Lines(listed)) {
    if (line.empty()) continue;
    titles.push_back(line.substr(0, line.find('|')));
    marks[titles.back()] = line.substr(line.find('|'));
  }
  std::vector<std::string> expected = TaskTitles(true);
  expected.push_back("Neujahr");
  expected.push_back(texts.holiday);
  EXPECT_EQ(Sorted(titles), Sorted(expected)) << listed;
  // The alarm and the rule, on the event.
  EXPECT_NE(marks[texts.word + " +"].find("\xE2\x8F\xB0"), std::string::npos) << marks[texts.word + " +"];
  EXPECT_NE(marks[texts.word + " *"].find("\xE2\x9F\xB3"), std::string::npos) << marks[texts.word + " *"];
  EXPECT_EQ(marks[texts.word + " 2"].find("\xE2\x9F\xB3"), std::string::npos);
}

TEST_P(RescueTest, VdirsyncerCopiesEveryItemAndAnExportOfTheCompactedFileAddsNone) {
  const std::string synced = Run("vdirsyncer");
  const std::string exported = home + "/.local/share/tasks/vyr", copy = home + "/.local/share/vdirsyncer/copy";
  const auto names = [](const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) found.push_back(entry.path().filename());
    return Sorted(found);
  };
  EXPECT_EQ(names(copy), names(exported)) << synced;
  EXPECT_EQ(names(copy).size(), TaskTitles(false).size() + 2);
  // Exported again after a compaction, into the same folder: the same items, updated,
  // none added. (The one no chain reaches is gone from the copy; its old file stays.)
  ASSERT_EQ(RunVyrtool({"compact", "--no-sync", "todo.vyr", "compacted.vyr"}).exitStatus, 0);
  std::vector<std::string> again = {"export", "--format", "ics", "--split", exported, "compacted.vyr"};
  if (std::string(GetParam()) != "cp1252") again.insert(again.begin() + 1, {"--encoding", GetParam()});
  ASSERT_EQ(RunVyrtool(again).exitStatus, 0);
  const std::string resynced = Tool("vdirsyncer", {"sync"}).out;
  EXPECT_EQ(resynced.find("uploading"), std::string::npos) << resynced;
  EXPECT_EQ(names(copy), names(exported));
}

TEST_P(RescueTest, KhardListsEveryContactWithItsNumbersAndCompany) {
  for (const char* version : {"3.0", "4.0"}) {
    SCOPED_TRACE(version);
    std::filesystem::remove_all(home);
    std::filesystem::create_directory(home);
    const std::string shown = std::string(version) == "3.0" ? Run("khard") : Run("khard", "--vcard 3.0 ", "");
    EXPECT_NE(shown.find("Anna Berg"), std::string::npos) << shown;
    std::vector<std::string> names;
    for (const std::string& line : Lines(Tool("khard", {"list", "--parsable"}).out)) {
      if (!line.empty()) names.push_back(line.substr(line.find('\t') + 1, line.rfind('\t') - line.find('\t') - 1));
    }
    EXPECT_EQ(Sorted(names), Sorted({"Anna Berg", texts.secondContact, "Lost Contact"}));
    const std::vector<std::string> phones = Sorted(Lines(Tool("khard", {"phone", "--parsable"}).out));
    for (const std::string& number :
         std::vector<std::string>{"555-0142 ext. 12\tAnna Berg\twork, voice", "555-0199\tAnna Berg\tfax",
                                  "555-0177\t" + texts.secondContact + "\thome, voice"}) {
      EXPECT_NE(std::find(phones.begin(), phones.end(), number), phones.end()) << number;
    }
    const std::string anna = Tool("khard", {"show", "--format", "yaml", "Berg"}).out;
    EXPECT_NE(anna.find("- " + texts.company + "\n"), std::string::npos) << anna;
    EXPECT_NE(anna.find("Street: " + texts.street), std::string::npos) << anna;
  }
}

TEST_P(RescueTest, AbookKeepsNameNumbersAddressAndNotes) {
  const std::string shown = Run("abook");
  EXPECT_NE(shown.find("Berg, Anna"), std::string::npos) << shown;
  // abook's own file: a section per contact, a field a line.
  std::vector<std::map<std::string, std::string>> contacts;
  for (const std::string& line : Lines(ReadFile(home + "/.abook/addressbook"))) {
    if (line.rfind("[", 0) == 0 && line != "[format]") contacts.emplace_back();
    const size_t equals = line.find('=');
    if (!contacts.empty() && equals != std::string::npos) contacts.back()[line.substr(0, equals)] = line.substr(equals + 1);
  }
  ASSERT_EQ(contacts.size(), 3u);
  const std::map<std::string, std::string> anna = {
      {"name", "Berg, Anna"}, {"workphone", "555-0142 ext. 12"}, {"fax", "555-0199"}, {"address", texts.street},
      {"city", "Springfield"}, {"state", "IL"}, {"zip", "62701"},
      // abook keeps a note on one line, its line ends as vCard writes them, and at most
      // 80 bytes of a field.
      {"notes", Replaced(texts.notes, "\r\n", "\\n").substr(0, 80)}};
  EXPECT_EQ(contacts[0], anna);
  EXPECT_EQ(contacts[1], (std::map<std::string, std::string>{{"name", texts.secondContact}, {"phone", "555-0177"}}));
  // Even straight from the export, in either version, abook keeps the numbers.
  for (const char* version : {"3.0", "4.0"}) {
    std::vector<std::string> arguments = {"export", "--format", "vcf", "--vcard", version, "todo.vyr", "plain.vcf"};
    if (std::string(GetParam()) != "cp1252") arguments.insert(arguments.begin() + 1, {"--encoding", GetParam()});
    ASSERT_EQ(RunVyrtool(arguments).exitStatus, 0);
    const std::string converted =
        Tool("abook", {"--convert", "--informat", "vcard", "--infile", dir / "plain.vcf", "--outformat", "abook",
                       "--outfile", "-"})
            .out;
    for (const char* number : {"workphone=555-0142 ext. 12", "fax=555-0199", "phone=555-0177"}) {
      EXPECT_NE(converted.find(number), std::string::npos) << version << ": " << number << "\n" << converted;
    }
  }
}

TEST_P(RescueTest, TablesReadTheSameInPythonAndMillerAsTheJsonHasThem) {
  const std::string shown = Run("csv");
  EXPECT_NE(shown.find(fixture::kRescueFolder), std::string::npos) << shown;
  for (const char* table : {"tasks", "contacts", "dates"}) {
    SCOPED_TRACE(table);
    const std::string path = dir / (std::string(table) + ".csv");
    const std::string bytes = ReadFile(path);
    EXPECT_NE(bytes.rfind("uid,", 0), std::string::npos) << "a byte-order mark, or no header";
    const rapidjson::Document python = ParseJson(RunProgram(VYR_PYTHON, {kSource + "/tests/rescue/read_back.py", "csv", path}).out);
    const rapidjson::Document miller = ParseJson(Tool("mlr", {"--icsv", "--ojson", "-S", "cat", path}).out);
    // Miller gives a line end inside a field as LF; Python's reader as it stands.
    ASSERT_EQ(python.Size(), miller.Size() + 1);
    const rapidjson::Value& header = python[0];
    for (rapidjson::SizeType row = 0; row < miller.Size(); ++row) {
      ASSERT_EQ(python[row + 1].Size(), header.Size()) << row;
      for (rapidjson::SizeType column = 0; column < header.Size(); ++column) {
        EXPECT_EQ(miller[row][header[column].GetString()].GetString(),
                  Replaced(python[row + 1][column].GetString(), "\r\n", "\n"))
            << row << " " << header[column].GetString();
      }
    }
  }
  // Every task as the JSON export decodes it, its notes' line ends kept.
  std::vector<std::string> arguments = {"export", "--format", "json", "todo.vyr", "-"};
  if (std::string(GetParam()) != "cp1252") arguments.insert(arguments.begin() + 1, {"--encoding", GetParam()});
  const rapidjson::Document json = ParseJson(RunVyrtool(arguments).out);
  std::map<std::string, std::vector<std::string>> fromJson;
  for (const rapidjson::Value& folder : json["folders"].GetArray()) {
    for (const rapidjson::Value& task : folder["tasks"].GetArray()) {
      const auto date = [&](const char* name) { return task[name].IsString() ? task[name].GetString() : ""; };
      fromJson[task["title"].GetString()] = {folder["title"].GetString(), date("startDate"), date("finishDate"),
                                             task["notes"].GetString()};
    }
  }
  const rapidjson::Document rows =
      ParseJson(RunProgram(VYR_PYTHON, {kSource + "/tests/rescue/read_back.py", "csv", dir / "tasks.csv"}).out);
  size_t matched = 0;
  for (rapidjson::SizeType row = 1; row < rows.Size(); ++row) {
    const auto it = fromJson.find(rows[row][3].GetString());
    if (it == fromJson.end()) continue;
    ++matched;
    EXPECT_EQ(it->second, (std::vector<std::string>{rows[row][1].GetString(), rows[row][4].GetString(),
                                                    rows[row][6].GetString(), rows[row][10].GetString()}));
  }
  EXPECT_EQ(matched, TaskTitles(false).size() - 1);  // all but the one no chain reaches
  EXPECT_NE(ReadFile(dir / "tasks.csv").find(Replaced(texts.notes, "\"", "\"\"")), std::string::npos);
}

TEST_P(RescueTest, CalendarReadersTakeTheFolderAndTheTypeAsTwoCategories) {
  Run("calcurse");
  const rapidjson::Document read =
      ParseJson(RunProgram(VYR_PYTHON, {kSource + "/tests/rescue/read_back.py", "categories", dir / "vyr.ics"}).out);
  ASSERT_EQ(read.Size(), TaskTitles(false).size() + 2);
  size_t checked = 0;
  for (const rapidjson::Value& item : read.GetArray()) {
    std::vector<std::string> vobject, icalendar;
    for (const rapidjson::Value& name : item["vobject"].GetArray()) vobject.push_back(name.GetString());
    for (const rapidjson::Value& name : item["icalendar"].GetArray()) icalendar.push_back(name.GetString());
    const std::string title = item["summary"].GetString();
    if (title.rfind(texts.word + " ", 0) == 0) {
      EXPECT_EQ(vobject, (std::vector<std::string>{fixture::kRescueFolder, texts.typeName})) << title;
      // Debian 12's icalendar (4.0.3) splits a category at every comma, escaped or not:
      // all of the text is there, in order.
      std::string joined;
      for (const std::string& name : icalendar) joined += (joined.empty() ? "" : ",") + name;
      EXPECT_EQ(joined, std::string(fixture::kRescueFolder) + "," + texts.typeName) << title;
      ++checked;
    } else if (title.rfind("Numbered", 0) == 0) {
      // Names without a comma: the same two in both.
      EXPECT_EQ(vobject, (std::vector<std::string>{texts.office, "Errand"})) << title;
      EXPECT_EQ(icalendar, vobject) << title;
      ++checked;
    }
  }
  EXPECT_EQ(checked, std::size(fixture::kEveryRecurrenceCode) - 1 + 3);
}

}  // namespace
