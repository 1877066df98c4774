// setup as a person runs it: the program as built, driven through VYR_SCRIPT and watched
// through VYR_JOURNAL and the files, on the offscreen platform.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win/automation/automation.h"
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
  std::string Disk(bool withSampleSet = true, const std::string& folder = "disk") const {
    fs::create_directories(At(folder));
    const std::string program = At(folder + "/setup");
    std::error_code linked;
    fs::create_hard_link(SETUP_PROGRAM, program, linked);
    if (linked) fs::copy_file(SETUP_PROGRAM, program);
    if (withSampleSet)
      for (const char* name : kSampleFiles)
        fs::copy_file(std::string(SAMPLE_SET) + "/" + name, At(folder + "/") + name);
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
                           {"XDG_DATA_HOME", At("data")},
                           {"XDG_CONFIG_HOME", At("config")},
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
    command.directory = workDirectory_.empty() ? At("work") : workDirectory_;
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
  std::string workDirectory_;  // the program's current directory; empty: work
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

// A destination typed without a drive is where the DOS rules say, from the current
// directory (on drive C: here): the folder is made there, the files land inside it, and the
// group's items and the introduction's command line name them in full.
TEST_F(SetupProgramTest, ADestinationWithoutADriveIsWhereTheDosRulesSay) {
  struct Case {
    const char* typed;
    const char* folder;  // on drive C:
    const char* full;
  };
  for (const Case& c : std::vector<Case>{{"SUB", "WORK/SUB", "C:\\WORK\\SUB\\"},
                                         {"\\VYR", "VYR", "C:\\VYR\\"},
                                         {"C:VYR", "WORK/VYR", "C:\\WORK\\VYR\\"}}) {
    fs::remove_all(At("prefix"));
    fs::create_directories(OnDriveC("WORK"));
    workDirectory_ = OnDriveC("WORK");
    const SetupRun run = Run({std::string("text 3 ") + c.typed, "press 1", "press yes", "press 3"});
    EXPECT_EQ(run.status, 0) << c.typed;
    EXPECT_EQ(run.Events("dialog").back(), Line({"dialog", "1003", "vyr Setup"})) << c.typed;
    for (const char* name : {"VYR.EXE", "COMPACT.EXE", "VYR.HLP", "INTRO.TXT"})
      EXPECT_TRUE(ReadFile(OnDriveC(c.folder + std::string("/") + name)) == Original(name)) << c.typed << " " << name;
    std::vector<std::string> inWork;
    for (const fs::directory_entry& entry : fs::directory_iterator(OnDriveC("WORK")))
      inWork.push_back(entry.path().filename().string());
    EXPECT_EQ(inWork, std::string(c.folder).rfind("WORK/", 0) == 0 ? std::vector<std::string>{c.folder + 5}
                                                                   : std::vector<std::string>{})
        << c.typed << ": no file beside the folder";
    const std::string full = c.full;
    const std::vector<std::string> dde = run.Events("dde");
    ASSERT_EQ(dde.size(), 9u) << c.typed;
    EXPECT_EQ(dde[3], Line({"dde", "[AddItem(" + full + "VYR.EXE, vyr)]"})) << c.typed;
    EXPECT_EQ(dde[6], Line({"dde", "[AddItem(" + full + "INTRO.TXT, Introduction)]"})) << c.typed;
    EXPECT_EQ(run.Events("exec"),
              std::vector<std::string>{Line({"exec", At("viewer.sh"), OnDriveC(c.folder + std::string("/INTRO.TXT"))})})
        << c.typed;
  }
}

TEST_F(SetupProgramTest, AnInstallListNameWithAFolderIsFromTheCurrentDirectory) {
  const std::string program = Disk(false);
  std::ofstream(At("disk/SETUP.INF")) << "1\r\nDISK1\\INTRO.TX_ INTRO.TXT 0 1 0\r\n";
  fs::create_directories(At("work/disk1"));
  fs::copy_file(std::string(SAMPLE_SET) + "/INTRO.TX_", At("work/disk1/Intro.tx_"));
  const SetupRun run = Run({"press 1", "press yes", "press 2"}, {}, program);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.Events("dialog").back(), Line({"dialog", "1003", "vyr Setup"}));
  EXPECT_EQ(ReadFile(OnDriveC("VYR/INTRO.TXT")), Original("INTRO.TXT"));
}

// Links planted where setup writes: among the targets and at the name a writer of the
// groups file used for its new file. No file of the user's is written, nothing is made
// where a dangling link points, and a dangling link counts as an existing VYR.INI.
TEST_F(SetupProgramTest, NothingIsWrittenThroughALink) {
  fs::create_directories(At("home"));
  fs::create_directories(At("elsewhere"));
  std::ofstream(At("home/notes.txt")) << "the user's notes";
  std::ofstream(At("home/groups.txt")) << "the user's groups";
  fs::create_directories(OnDriveC("VYR"));
  fs::create_directories(OnDriveC("WINDOWS"));
  fs::create_symlink(At("home/notes.txt"), OnDriveC("VYR/INTRO.TXT"));
  fs::create_symlink(At("elsewhere/VYR.INI"), OnDriveC("WINDOWS/VYR.INI"));
  fs::create_symlink(At("home/groups.txt"), At("prefix/progman-groups.txt.part"));
  const SetupRun run = Run({"press 1", "press 2"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.Events("dialog").back(), Line({"dialog", "1003", "vyr Setup"}));
  EXPECT_EQ(ReadFile(At("home/notes.txt")), "the user's notes");
  EXPECT_EQ(ReadFile(At("home/groups.txt")), "the user's groups");
  EXPECT_TRUE(fs::is_empty(At("elsewhere")));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(OnDriveC("VYR/INTRO.TXT"))));
  EXPECT_EQ(ReadFile(OnDriveC("VYR/INTRO.TXT")), Original("INTRO.TXT"));
  EXPECT_TRUE(fs::is_symlink(OnDriveC("WINDOWS/VYR.INI"))) << "kept as existing";
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(At("prefix/progman-groups.txt"))));
  EXPECT_NE(ReadFile(At("prefix/progman-groups.txt")).find("[vyr]\n"), std::string::npos);
}

// The install set's permissions under a real umask of the program: a copy grants the
// group and others no more than its source, and a read-only medium makes targets that the
// next installation replaces.
TEST_F(SetupProgramTest, CopiesGrantNoMoreThanTheirSources) {
  const std::string program = Disk();
  for (const char* name : kSampleFiles) ::chmod(At(std::string("disk/") + name).c_str(), 0640);
  ::chmod(At("disk/INTRO.TX_").c_str(), 0444);
  struct Case {
    mode_t umask, program, intro;
  };
  for (const Case& c : std::vector<Case>{{022, 0640, 0644}, {027, 0640, 0640}, {077, 0600, 0600}}) {
    const mode_t saved = ::umask(c.umask);
    const SetupRun run = Run({"press 1", "press yes", "press 2"}, {}, program);
    ::umask(saved);
    EXPECT_EQ(run.Events("dialog").back(), Line({"dialog", "1003", "vyr Setup"})) << std::oct << c.umask;
    struct stat st;
    ASSERT_EQ(::stat(OnDriveC("VYR/VYR.EXE").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.program) << std::oct << c.umask;
    ASSERT_EQ(::stat(OnDriveC("VYR/INTRO.TXT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.intro) << std::oct << c.umask;
    fs::remove_all(OnDriveC("VYR"));
  }
  // Installed again over the copies of the read-only medium.
  for (int time = 0; time < 2; ++time) {
    const SetupRun run = Run({"press 1", "press yes", "press 2"}, {}, program);
    EXPECT_EQ(run.Events("dialog").back(), Line({"dialog", "1003", "vyr Setup"})) << time;
    EXPECT_EQ(ReadFile(OnDriveC("VYR/INTRO.TXT")), Original("INTRO.TXT"));
  }
}

// What is typed into the path dialog cannot add a command to the Program Manager: a path
// holding its language's characters is one quoted argument, and the group holds the
// items, each with its whole path.
TEST_F(SetupProgramTest, TypedDestinationsCannotSteerTheProgramManager) {
  for (const std::string typed : {"C:\\X)][CREATEGROUP(EVIL)][ADDITEM(RM -RF ~", "C:\\A,B", "C:\\A]B"}) {
    fs::remove(At("prefix/progman-groups.txt"));
    const SetupRun run = Run({"text 3 " + typed, "press 1", "press yes", "press 2"});
    EXPECT_EQ(run.Events("dialog").back(), Line({"dialog", "1003", "vyr Setup"})) << typed;
    const std::vector<std::string> dde = run.Events("dde");
    ASSERT_EQ(dde.size(), 9u) << typed;
    EXPECT_EQ(dde[3], Line({"dde", "[AddItem(\"" + typed + "\\VYR.EXE\", vyr)]"})) << typed;
    const std::string groups = ReadFile(At("prefix/progman-groups.txt"));
    EXPECT_EQ(groups.substr(groups.find('[')), "[vyr]\nvyr\t" + typed + "\\VYR.EXE\nIntroduction\t" + typed +
                                                   "\\INTRO.TXT\nData file compaction utility\t" + typed +
                                                   "\\COMPACT.EXE\n")
        << typed;
  }
  // A '"' is in no DOS name: the folder cannot be created, and the dialog stays open.
  const SetupRun refused = Run({"text 3 C:\\Q\"Q", "press 1", "press yes", "press ok", "press 2", "press 2"});
  EXPECT_EQ(refused.status, 0);
  EXPECT_EQ(refused.Events("box"),
            (std::vector<std::string>{
                Line({"box", "Setup", "C:\\Q\"Q does not exist.  Do you wish to create it?", "question", "yesno"}),
                Line({"box", "Error", "Cannot create directory", "exclamation", "ok"})}));
  EXPECT_EQ(refused.Events("answer"), (std::vector<std::string>{Line({"answer", "6"}), Line({"answer", "1"}),
                                                                Line({"answer", "0"}), Line({"answer", "2"})}))
      << "the path dialog ends only with its Cancel";
  EXPECT_EQ(refused.Events("dialog").back(), Line({"dialog", "1004", "vyr Setup"}));
  EXPECT_FALSE(fs::exists(OnDriveC("Q\"Q")));
}

// The user's groups, in the forms a person or another program may leave them, survive a
// setup run: only the group vyr changes.
TEST_F(SetupProgramTest, TheUsersGroupsSurviveAnInstallation) {
  // The lines around the group vyr, and the group as an earlier installation left it.
  const std::string above =
      "\xEF\xBB\xBF# kept by hand\n"
      "\n[Games]\n"
      "Solitaire    C:\\WINDOWS\\SOL.EXE\n"
      "Mines\tC:\\WINDOWS\\WINMINE.EXE\n"
      "   \n"
      "[vyr]\n";
  const std::string below = "\n[Work]\r\nMail\tC:\\MAIL\\MAIL.EXE\r\n";
  fs::create_directories(At("prefix"));
  std::ofstream(At("prefix/progman-groups.txt"), std::ios::binary) << above + "vyr\tC:\\OLD\\VYR.EXE\n" + below;
  const SetupRun run = Run({"press 1", "press yes", "press 2"});
  EXPECT_EQ(run.Events("dialog").back(), Line({"dialog", "1003", "vyr Setup"}));
  EXPECT_EQ(ReadFile(At("prefix/progman-groups.txt")), above +
                                                           "vyr\tC:\\VYR\\VYR.EXE\n"
                                                           "Introduction\tC:\\VYR\\INTRO.TXT\n"
                                                           "Data file compaction utility\tC:\\VYR\\COMPACT.EXE\n" +
                                                           below);

  // A file it cannot read as text stays as it was; the group goes to the journal only.
  const std::string binary("[Games]\n\0\x01\x02", 11);
  std::ofstream(At("prefix/progman-groups.txt"), std::ios::binary | std::ios::trunc) << binary;
  const SetupRun again = Run({"press 1", "press 2"});
  EXPECT_EQ(again.Events("dialog").back(), Line({"dialog", "1003", "vyr Setup"}));
  EXPECT_EQ(again.Events("dde").size(), 9u);
  EXPECT_TRUE(ReadFile(At("prefix/progman-groups.txt")) == binary);
}

// From a current directory whose DOS form does not fit a name buffer, the path dialog
// goes back to it all the same, so that a bare source name is not found in the destination
// (a reinstallation would copy a file onto itself).
TEST_F(SetupProgramTest, AReinstallationFromADeepCurrentDirectorySucceeds) {
  const std::string program = Disk(false);
  std::ofstream(At("disk/SETUP.INF")) << "1\r\nINTRO.TXT INTRO.TXT 0 1 0\r\n";
  fs::copy_file(std::string(SAMPLE_SOURCES) + "/INTRO.TXT", At("disk/INTRO.TXT"));
  workDirectory_ = At("work");
  for (int i = 0; i < 12; ++i) workDirectory_ += "/a-folder-deep-down";
  fs::create_directories(workDirectory_);
  for (const char* time : {"first", "again"}) {
    const SetupRun run = Run({"press 1", "press yes", "press 2"}, {}, program);
    EXPECT_EQ(run.Events("dialog").back(), Line({"dialog", "1003", "vyr Setup"})) << time;
    EXPECT_EQ(run.Events("box").size(), std::string(time) == "first" ? 1u : 0u) << time;
    EXPECT_EQ(ReadFile(OnDriveC("VYR/INTRO.TXT")), Original("INTRO.TXT")) << time;
  }
}

// An install set in a folder whose path is long, or holds a backslash in a name: the list
// beside the program is found, and so are the files it names.
TEST_F(SetupProgramTest, TheListIsFoundInAFolderOfAnyName) {
  std::string deep = "long";
  for (int i = 0; i < 16; ++i) deep += "/a-folder-with-a-long-name";
  for (const std::string& folder : {std::string("dis\\k"), deep}) {
    fs::remove_all(At("prefix"));
    const std::string program = Disk(true, folder);
    const SetupRun run = Run({"press 1", "press yes", "press 2"}, {}, program);
    EXPECT_EQ(run.Events("dialog").back(), Line({"dialog", "1003", "vyr Setup"})) << folder;
    EXPECT_TRUE(run.Events("box").size() == 1u) << folder << ": only the creation question";
    EXPECT_TRUE(ReadFile(OnDriveC("VYR/VYR.EXE")) == Original("VYR.EXE")) << folder;
  }
}

}  // namespace
