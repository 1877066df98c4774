// setup as a person runs it: the program as built, driven through VYR_SCRIPT and watched
// through VYR_JOURNAL and the files, on the offscreen platform.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win/user/automation.h"
#include "tests/prefix/scratch_folder.h"
#include "tests/setup_support/command.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSampleFiles[] = {"SETUP.INF", "COMPACT.EX_", "INTRO.TX_", "VYR.EX_",
                                        "VYR.HL_",   "VYR.IN_",     "VYRCTL.DL_"};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Line(std::initializer_list<std::string_view> fields) {
  std::string line;
  for (const std::string_view field : fields) {
    if (!line.empty()) line += '\t';
    line += win::automation::EscapeField(field);
  }
  return line;
}

struct SetupRun {
  int status = -1;
  std::vector<std::string> journal;
  std::vector<std::string> Events(const std::string& event) const {
    std::vector<std::string> found;
    for (const std::string& line : journal)
      if (line == event || line.rfind(event + "\t", 0) == 0) found.push_back(line);
    return found;
  }
};

class SetupProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing_support::MakeScratchFolder("vyr-setup-run");
    for (const char* name : {"work", "runtime", "disk"}) fs::create_directories(At(name));
    ::chmod(At("runtime").c_str(), 0700);
    // The viewer that stands for Notepad writes what it was started with.
    std::ofstream(At("viewer.sh")) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << At("viewer.txt") << "'\n";
    ::chmod(At("viewer.sh").c_str(), 0755);
  }
  void TearDown() override { testing_support::RemoveScratchFolder(folder_); }

  std::string At(const std::string& relative) const { return folder_ + "/" + relative; }
  std::string OnDriveC(const std::string& relative) const { return At("prefix/drive_c/" + relative); }

  // A disk of its own: the program and, unless told otherwise, the sample set beside it.
  std::string Disk(bool withSampleSet = true) const {
    const std::string program = At("disk/setup");
    std::error_code linked;
    fs::create_hard_link(SETUP_PROGRAM, program, linked);
    if (linked) fs::copy_file(SETUP_PROGRAM, program);
    if (withSampleSet)
      for (const char* name : kSampleFiles) fs::copy_file(std::string(SAMPLE_SET) + "/" + name, At("disk/") + name);
    return program;
  }

  SetupRun Run(const std::vector<std::string>& script, const std::map<std::string, std::string>& settings = {},
               const std::string& program = SETUP_PROGRAM, const std::vector<std::string>& arguments = {}) const {
    std::ofstream scriptFile(At("script.txt"), std::ios::trunc);
    for (const std::string& line : script) scriptFile << line << "\n";
    scriptFile.close();
    fs::remove(At("journal.txt"));
    testing_support::Command command;
    command.argv = {program};
    command.argv.insert(command.argv.end(), arguments.begin(), arguments.end());
    command.environment = {{"VYR_PREFIX", At("prefix")},
                           {"VYR_SCRIPT", At("script.txt")},
                           {"VYR_JOURNAL", At("journal.txt")},
                           {"VYR_NOTEPAD", At("viewer.sh")},
                           {"QT_QPA_PLATFORM", "offscreen"},
                           {"QT_QPA_OFFSCREEN_NO_GLX", "1"},
                           {"XDG_RUNTIME_DIR", At("runtime")},
                           {"VYR_WINVER", ""},
                           {"VYR_PROGMAN", ""},
                           {"VYR_SHOTS", ""}};
    for (const auto& [name, value] : settings) command.environment[name] = value;
    command.directory = At("work");
    command.output = At("output.txt");
    command.timeoutSeconds = 30;
    SetupRun run;
    run.status = testing_support::Run(command);
    std::ifstream journal(At("journal.txt"));
    for (std::string line; std::getline(journal, line);) run.journal.push_back(line);
    return run;
  }

  static std::string StopBox(const std::string& text) { return Line({"box", "Error", text, "stop", "ok"}); }
  static std::string Original(const std::string& name) { return ReadFile(std::string(SAMPLE_SOURCES) + "/" + name); }

  std::string folder_;
};

TEST_F(SetupProgramTest, TheSampleSetInstallsByteForByteAndTheGroupIsMade) {
  fs::create_directories(OnDriveC("WINDOWS"));
  std::ofstream(OnDriveC("WINDOWS/VYR.INI")) << "[Vyr]\nAL=Mine\n";
  const SetupRun run = Run({"press 1", "press yes", "press 2"});
  EXPECT_EQ(run.status, 0) << ReadFile(At("output.txt"));
  for (const char* name : {"VYR.EXE", "COMPACT.EXE", "VYR.HLP", "INTRO.TXT"})
    EXPECT_TRUE(ReadFile(OnDriveC(std::string("VYR/") + name)) == Original(name)) << name;
  EXPECT_EQ(ReadFile(OnDriveC("WINDOWS/VYR.INI")), "[Vyr]\nAL=Mine\n") << "the user's settings are kept";
  EXPECT_FALSE(fs::exists(OnDriveC("WINDOWS/SYSTEM/VYRCTL.DLL"))) << "for Windows 3.0 only";

  std::vector<std::string> dialogs;
  for (const std::string& line : run.Events("dialog")) dialogs.push_back(line);
  EXPECT_EQ(dialogs,
            (std::vector<std::string>{Line({"dialog", "1001", "vyr Setup"}), Line({"dialog", "1002", "vyr Setup"}),
                                      Line({"dialog", "1003", "vyr Setup"})}));
  EXPECT_EQ(run.Events("box"),
            std::vector<std::string>{
                Line({"box", "Setup", "C:\\VYR does not exist.  Do you wish to create it?", "question", "yesno"})});
  EXPECT_EQ(run.Events("dde").size(), 9u);
  EXPECT_EQ(run.journal.back(), Line({"exit", "0"}));
  EXPECT_EQ(ReadFile(At("prefix/progman-groups.txt")).substr(ReadFile(At("prefix/progman-groups.txt")).find("[vyr]")),
            "[vyr]\nvyr\tC:\\VYR\\VYR.EXE\nIntroduction\tC:\\VYR\\INTRO.TXT\n"
            "Data file compaction utility\tC:\\VYR\\COMPACT.EXE\n");

  // Again, into the same place: the same group, no doubled items, under the old shell too.
  const SetupRun again = Run({"press 1", "press 2"});
  EXPECT_EQ(again.status, 0);
  EXPECT_TRUE(again.Events("box").empty()) << "C:\\VYR exists now";
  EXPECT_EQ(ReadFile(At("prefix/progman-groups.txt")).substr(ReadFile(At("prefix/progman-groups.txt")).find("[vyr]")),
            "[vyr]\nvyr\tC:\\VYR\\VYR.EXE\nIntroduction\tC:\\VYR\\INTRO.TXT\n"
            "Data file compaction utility\tC:\\VYR\\COMPACT.EXE\n");
}

TEST_F(SetupProgramTest, UnderWindows30TheSystemLibraryIsInstalledToo) {
  const SetupRun run = Run({"text 3 c:\\apps", "press 1", "press yes", "press 2"}, {{"VYR_WINVER", "3.0"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadFile(OnDriveC("WINDOWS/SYSTEM/VYRCTL.DLL")), Original("VYRCTL.DLL"));
  EXPECT_EQ(ReadFile(OnDriveC("APPS/INTRO.TXT")), Original("INTRO.TXT"));
  EXPECT_EQ(run.Events("dde")[3], Line({"dde", "[AddItem(C:\\APPS\\VYR.EXE, vyr)]"}));
}

TEST_F(SetupProgramTest, CancellingThePathDialogReadsAndWritesNothing) {
  std::vector<std::string> first;
  for (const char* way : {"press 2", "key Esc", "close"}) {
    const SetupRun run = Run({way, "press 2"});
    EXPECT_EQ(run.status, 0) << way;
    EXPECT_EQ(run.Events("dialog").back(), Line({"dialog", "1004", "vyr Setup"})) << way;
    EXPECT_TRUE(run.Events("dde").empty()) << way;
    EXPECT_FALSE(fs::exists(At("prefix"))) << way;
    if (first.empty()) first = run.journal;
  }
  // The command line has no effect.
  EXPECT_EQ(Run({"press 2", "press 2"}, {}, SETUP_PROGRAM, {"/Q", "C:\\ELSEWHERE"}).journal, first);
}

TEST_F(SetupProgramTest, TheListComesFromBesideTheProgramOnly) {
  const std::string program = Disk(false);
  // A list in the current directory is not the one.
  for (const char* name : kSampleFiles) fs::copy_file(std::string(SAMPLE_SET) + "/" + name, At("work/") + name);
  const SetupRun run = Run({"press 1", "press yes", "press ok", "press 2"}, {}, program);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.Events("box").back(), StopBox("Cannot open INF file"));
  EXPECT_EQ(run.Events("dialog").back(), Line({"dialog", "1004", "vyr Setup"}));
  EXPECT_FALSE(fs::exists(OnDriveC("VYR/VYR.EXE")));
  EXPECT_TRUE(run.Events("dde").empty());
}

TEST_F(SetupProgramTest, DamagedListsAreCannotOpenAndTheFailureDialog) {
  const std::string program = Disk();
  struct Case {
    const char* list;
    bool introInstalled;
  };
  for (const Case& c : std::vector<Case>{{"", false},
                                         {"three\r\n", false},
                                         {"-2\r\n", false},
                                         {"2\r\nINTRO.TX_ INTRO.TXT 0 1 0\r\n", true},
                                         {"2\r\nINTRO.TX_ INTRO.TXT 0 1 0\r\nVYR.EX_ VYR.EXE x 1 0\r\n", true}}) {
    fs::remove_all(At("prefix"));
    std::ofstream(At("disk/SETUP.INF"), std::ios::binary | std::ios::trunc) << c.list;
    const SetupRun run = Run({"press 1", "press yes", "press ok", "press 2"}, {}, program);
    EXPECT_EQ(run.status, 0) << c.list;
    EXPECT_EQ(run.Events("box").back(), StopBox("Cannot open INF file")) << c.list;
    EXPECT_EQ(run.Events("dialog").back(), Line({"dialog", "1004", "vyr Setup"})) << c.list;
    EXPECT_EQ(fs::exists(OnDriveC("VYR/INTRO.TXT")), c.introInstalled) << c.list;
    EXPECT_TRUE(run.Events("dde").empty()) << c.list;
  }
}

TEST_F(SetupProgramTest, AFileThatFailsEndsTheInstallationWithItsMessage) {
  const std::string program = Disk();
  const std::string compressed = ReadFile(At("disk/VYR.EX_"));
  std::ofstream(At("disk/VYR.EX_"), std::ios::binary | std::ios::trunc) << compressed.substr(0, compressed.size() - 20);
  const SetupRun run = Run({"press 1", "press yes", "press ok", "press 2"}, {}, program);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.Events("box").back(), StopBox("Error copying VYR.EX_."));
  EXPECT_EQ(run.Events("dialog").back(), Line({"dialog", "1004", "vyr Setup"}));
  EXPECT_LT(ReadFile(OnDriveC("VYR/VYR.EXE")).size(), Original("VYR.EXE").size()) << "the partial copy stays";
  EXPECT_FALSE(fs::exists(OnDriveC("VYR/COMPACT.EXE"))) << "the entries after it are not copied";
}

TEST_F(SetupProgramTest, WithoutAProgramManagerTheInstallationSucceedsAllTheSame) {
  const SetupRun run = Run({"press 1", "press yes", "press 2"}, {{"VYR_PROGMAN", "off"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.Events("dde").empty());
  EXPECT_EQ(run.Events("dialog").back(), Line({"dialog", "1003", "vyr Setup"}));
  EXPECT_EQ(ReadFile(OnDriveC("VYR/INTRO.TXT")), Original("INTRO.TXT"));
  EXPECT_FALSE(fs::exists(At("prefix/progman-groups.txt")));
}

TEST_F(SetupProgramTest, ReadIntroductionStartsTheViewerWithTheHostPath) {
  const SetupRun run = Run({"press 1", "press yes", "press 3"});
  EXPECT_EQ(run.status, 0);
  const std::string intro = OnDriveC("VYR/INTRO.TXT");
  EXPECT_EQ(run.Events("exec"), std::vector<std::string>{Line({"exec", At("viewer.sh"), intro})});
  for (int i = 0; i < 500 && !fs::exists(At("viewer.txt")); ++i) ::usleep(10000);
  EXPECT_EQ(ReadFile(At("viewer.txt")), intro + "\n");

  // The failure dialog has no Read Introduction: a script that presses it is refused.
  const SetupRun failed = Run({"press 2", "press 3"});
  EXPECT_EQ(failed.status, 3);
  EXPECT_EQ(failed.Events("script-error").size(), 1u);
  EXPECT_TRUE(failed.Events("exec").empty());
}

}  // namespace
