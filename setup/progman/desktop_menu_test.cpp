// The groups in the desktop's menu, as the desktop reads the files: an entry per item that
// can be started, a folder per group, the entries rewritten and removed with the groups,
// and nothing touched that the stand-in did not write. Every test has its own prefix,
// XDG_DATA_HOME, XDG_CONFIG_HOME and HOME.
#include "setup/progman/desktop_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "setup/progman/desktop_entry_reader.h"
#include "tests/prefix/scratch_folder.h"

namespace progman {
namespace {

namespace fs = std::filesystem;

// What an installation of the sample set sends, on a shell that replaces an item of the
// same name.
constexpr const char* kSetupCommands =
    "[CreateGroup(vyr)][ShowGroup(vyr, 1)][AddItem(C:\\VYR\\VYR.EXE, vyr)]"
    "[AddItem(C:\\VYR\\INTRO.TXT, Introduction)][AddItem(C:\\VYR\\COMPACT.EXE, Data file compaction utility)]";

class DesktopMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testing_support::MakeScratchFolder("vyr-menus");
    environment_.Set("VYR_PREFIX", At("prefix"));
    environment_.Set("XDG_DATA_HOME", At("data"));
    environment_.Set("XDG_CONFIG_HOME", At("config"));
    environment_.Set("HOME", At("home"));
    environment_.Set("VYR_WIN16", std::nullopt);
    environment_.Set("VYR_MENUS", std::nullopt);
    for (const char* name : {"VYR.EXE", "INTRO.TXT", "COMPACT.EXE"}) Write(At("prefix/drive_c/VYR/") + name, "x");
  }
  void TearDown() override { testing_support::RemoveScratchFolder(root_); }

  std::string At(const std::string& relative) const { return root_ + "/" + relative; }
  std::string Applications() const { return At("data/applications"); }
  std::string Directories() const { return At("data/desktop-directories"); }
  std::string Menus() const { return At("config/menus/applications-merged"); }

  static void Write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // The stand-in's files of a folder, by name.
  static std::map<std::string, std::string> Files(const std::string& folder) {
    std::map<std::string, std::string> files;
    if (!fs::is_directory(folder)) return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("vyr-progman-")) files[name] = Read(entry.path().string());
    }
    return files;
  }
  static std::string Key(const std::string& text, const std::string& key) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
    return {};
  }
  // The entry whose Name is `name`: its file name.
  std::string EntryNamed(const std::string& name) const {
    for (const auto& [file, text] : Files(Applications()))
      if (entry_reader::ReadValue(Key(text, "Name")) == name) return file;
    return {};
  }
  std::vector<std::string> Exec(const std::string& name) const {
    return entry_reader::ReadExec(Key(Read(Applications() + "/" + EntryNamed(name)), "Exec"));
  }
  static std::string Id(const std::string& file) { return file.substr(0, file.rfind('.')); }

  // desktop-file-validate's word on a file: empty when it has none.
  static std::string Validate(const std::string& path) {
    std::string out;
    FILE* pipe = ::popen(("desktop-file-validate '" + path + "' 2>&1; echo \"status $?\"").c_str(), "r");
    char buffer[512];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    if (pipe != nullptr) ::pclose(pipe);
    if (out.ends_with("status 127\n")) return "desktop-file-validate is missing (Debian: desktop-file-utils)";
    return out == "status 0\n" ? "" : out;
  }

  ProgramGroups Written(const std::string& commands, bool newShell = true) {
    ProgramGroups groups(newShell);
    EXPECT_TRUE(groups.Execute(commands)) << commands;
    WriteDesktopMenus(groups);
    return groups;
  }

  std::string root_;
  testing_support::ScopedEnvironment environment_;
};

TEST_F(DesktopMenuTest, TheInstalledGroupIsAFolderOfTheMenuWithAnEntryPerItemThatCanStart) {
  Written(kSetupCommands);
  // Without VYR_WIN16 nothing starts the old main program: it has no entry.
  const std::map<std::string, std::string> entries = Files(Applications());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(EntryNamed("vyr"), "");

  const std::string compact = Read(Applications() + "/" + EntryNamed("Data file compaction utility"));
  EXPECT_EQ(Exec("Data file compaction utility"), std::vector<std::string>{"compact"});
  EXPECT_EQ(Key(compact, "TryExec"), "compact");
  EXPECT_EQ(Key(compact, "Icon"), "vyr-compact");
  EXPECT_EQ(Key(compact, "Comment"), "C:\\\\VYR\\\\COMPACT.EXE");
  EXPECT_EQ(Exec("Introduction"), (std::vector<std::string>{"xdg-open", At("prefix/drive_c/VYR/INTRO.TXT")}));

  const std::map<std::string, std::string> directories = Files(Directories());
  ASSERT_EQ(directories.size(), 1u);
  const std::string directory = directories.begin()->second;
  EXPECT_EQ(Key(directory, "Type"), "Directory");
  EXPECT_EQ(Key(directory, "Name"), "vyr");

  // The menu file puts the folder into the applications menu with both entries.
  const std::map<std::string, std::string> menus = Files(Menus());
  ASSERT_EQ(menus.size(), 1u);
  const std::string id = Id(directories.begin()->first);
  EXPECT_EQ(Id(menus.begin()->first), id);
  const std::string& menu = menus.begin()->second;
  EXPECT_TRUE(menu.starts_with("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"")) << menu;
  EXPECT_NE(menu.find("<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>" + id + "</Name>\n    <Directory>" +
                      id + ".directory</Directory>\n    <Include>\n"),
            std::string::npos)
      << menu;
  for (const auto& [file, text] : entries) {
    EXPECT_NE(menu.find("      <Filename>" + file + "</Filename>\n"), std::string::npos) << file;
    EXPECT_TRUE(file.starts_with(id + "-")) << file;
    EXPECT_EQ(Validate(Applications() + "/" + file), "") << text;
  }
  EXPECT_EQ(Validate(Directories() + "/" + directories.begin()->first), "") << directory;
  // Made for the user alone, as the XDG base directory rules ask of new folders.
  struct stat st;
  ASSERT_EQ(::stat(At("config/menus").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(DesktopMenuTest, AnotherProgramStartsThroughVYR_WIN16WithItsHostPathAndArguments) {
  environment_.Set("VYR_WIN16", "  loader  --quiet ");
  Written("[CreateGroup(vyr)][AddItem(C:\\VYR\\VYR.EXE C:\\DATA\\TODO.VYR /x, vyr)]");
  const std::string host = At("prefix/drive_c/VYR/VYR.EXE");
  EXPECT_EQ(Exec("vyr"), (std::vector<std::string>{"loader", "--quiet", host, "C:\\DATA\\TODO.VYR", "/x"}));
  const std::string entry = Read(Applications() + "/" + EntryNamed("vyr"));
  EXPECT_EQ(entry_reader::ReadValue(Key(entry, "Path")), At("prefix/drive_c/VYR"));
  EXPECT_EQ(Validate(Applications() + "/" + EntryNamed("vyr")), "") << entry;

  // A folder with a blank in its name: the whole command line names the program.
  Write(At("prefix/drive_c/MY APPS/VYR.EXE"), "x");
  Written("[CreateGroup(vyr)][AddItem(C:\\MY APPS\\VYR.EXE, vyr)]");
  EXPECT_EQ(Exec("vyr"), (std::vector<std::string>{"loader", "--quiet", At("prefix/drive_c/MY APPS/VYR.EXE")}));
  // A drive the prefix does not have leads nowhere: no entry.
  Written("[CreateGroup(vyr)][AddItem(Q:\\VYR.EXE, vyr)][AddItem(Q:\\README.TXT, Readme)]");
  EXPECT_TRUE(Files(Applications()).empty());
}

TEST_F(DesktopMenuTest, DeletingOrReplacingAnItemRemovesOrRewritesItsEntry) {
  Written(kSetupCommands);
  const std::string intro = EntryNamed("Introduction");
  ASSERT_NE(intro, "");
  // The new shell replaces the item of the same name: the same entry, another file.
  Written(std::string(kSetupCommands) + "[AddItem(C:\\VYR\\README.TXT, Introduction)]");
  EXPECT_EQ(EntryNamed("Introduction"), intro);
  EXPECT_EQ(Exec("Introduction"), (std::vector<std::string>{"xdg-open", At("prefix/drive_c/VYR/README.TXT")}));

  Written(std::string(kSetupCommands) + "[DeleteItem(Introduction)]");
  EXPECT_EQ(EntryNamed("Introduction"), "");
  EXPECT_FALSE(fs::exists(Applications() + "/" + intro));
  EXPECT_EQ(Files(Menus()).begin()->second.find(intro), std::string::npos) << "the menu no longer names it";
  EXPECT_NE(EntryNamed("Data file compaction utility"), "");

  // A group that is gone takes its folder and its menu file along.
  WriteDesktopMenus(ProgramGroups(true));
  EXPECT_TRUE(Files(Applications()).empty());
  EXPECT_TRUE(Files(Directories()).empty());
  EXPECT_TRUE(Files(Menus()).empty());
}

TEST_F(DesktopMenuTest, AnOldShellsTwoItemsOfOneNameAreTwoEntries) {
  Written("[CreateGroup(vyr)][AddItem(C:\\VYR\\INTRO.TXT, Introduction)][AddItem(C:\\VYR\\README.TXT, Introduction)]",
          false);
  const std::map<std::string, std::string> entries = Files(Applications());
  ASSERT_EQ(entries.size(), 2u);
  std::vector<std::vector<std::string>> execs;
  for (const auto& [file, text] : entries) execs.push_back(entry_reader::ReadExec(Key(text, "Exec")));
  EXPECT_NE(execs[0], execs[1]);
}

TEST_F(DesktopMenuTest, FilesTheStandInDidNotWriteAreNeverTouched) {
  Written(kSetupCommands);
  const std::string compact = Applications() + "/" + EntryNamed("Data file compaction utility");
  const std::string intro = Applications() + "/" + EntryNamed("Introduction");
  const std::string menu = Menus() + "/" + Files(Menus()).begin()->first;
  // The user's own entry where compact's was; a link where the introduction's was, to a
  // copy of that entry elsewhere, marker and all; the user's own menu file in place of the
  // stand-in's; a file of the stand-in's name without its marker; and a file of the
  // user's in the same folder.
  const std::string mine = "[Desktop Entry]\nType=Application\nName=Mine\nExec=true\n";
  const std::string copied = Read(intro);
  Write(compact, mine);
  Write(At("elsewhere.desktop"), copied);
  fs::remove(intro);
  fs::create_symlink(At("elsewhere.desktop"), intro);
  Write(menu, "<Menu><Name>Applications</Name></Menu>\n");
  const std::string lookalike = Applications() + "/" + Id(fs::path(compact).filename().string()) + "0.desktop";
  Write(lookalike, mine);
  Write(Applications() + "/mine.desktop", mine);

  // The items change, and then go.
  Written(std::string(kSetupCommands) + "[AddItem(C:\\VYR\\README.TXT, Introduction)]" +
          "[AddItem(C:\\VYR\\NEW\\COMPACT.EXE, Data file compaction utility)]");
  WriteDesktopMenus(ProgramGroups(true));
  EXPECT_EQ(Read(compact), mine);
  EXPECT_TRUE(fs::is_symlink(intro)) << "the link is neither written through nor replaced";
  EXPECT_EQ(Read(At("elsewhere.desktop")), copied);
  EXPECT_EQ(Read(menu), "<Menu><Name>Applications</Name></Menu>\n");
  EXPECT_EQ(Read(lookalike), mine);
  EXPECT_EQ(Read(Applications() + "/mine.desktop"), mine);
  EXPECT_TRUE(Files(Directories()).empty()) << "the stand-in's own file is removed";
}

TEST_F(DesktopMenuTest, NamesAndPathsCannotAddAKeyOrAFieldCode) {
  // A destination holding every character that means something to a desktop entry or a
  // shell, and item names that try to add a key or a field code.
  const std::string folder = "A B%U $X `Y` 'Q';&#=[x]~*?()<>|";
  const std::string dos = "C:\\" + folder;
  Write(At("prefix/drive_c/") + folder + "/INTRO.TXT", "x");
  const std::string name = "Intro %f \\n Exec=rm -rf ~ [Desktop Entry]";
  Written("[CreateGroup(vyr)][AddItem(\"" + dos + "\\INTRO.TXT\", \"" + name + "\")]" +
          "[AddItem(C:\\VYR\\INTRO.TXT, \"Esc\x1B]0;x\x07\")][AddItem(C:\\VYR\\INTRO.TXT, caf\xE9)]");
  const std::map<std::string, std::string> entries = Files(Applications());
  ASSERT_EQ(entries.size(), 1u) << "a control character or Windows-1252 name has no entry";
  const std::string& text = entries.begin()->second;
  EXPECT_EQ(entry_reader::ReadValue(Key(text, "Name")), name);
  EXPECT_EQ(entry_reader::ReadExec(Key(text, "Exec")),
            (std::vector<std::string>{"xdg-open", At("prefix/drive_c/") + folder + "/INTRO.TXT"}));
  // One key a line, each of them the stand-in's.
  std::vector<std::string> keys;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) keys.push_back(line.substr(0, line.find('=')));
  EXPECT_EQ(keys, (std::vector<std::string>{"[Desktop Entry]", "Type", "Name", "Comment", "Exec", "Icon", "Terminal",
                                            "X-Vyr-Progman-Prefix"}));
  EXPECT_EQ(Validate(Applications() + "/" + entries.begin()->first), "") << text;
}

TEST_F(DesktopMenuTest, VYR_MENUSOffLeavesTheMenuAlone) {
  environment_.Set("VYR_MENUS", "off");
  Written(kSetupCommands);
  EXPECT_FALSE(fs::exists(At("data")));
  EXPECT_FALSE(fs::exists(At("config")));
}

TEST_F(DesktopMenuTest, ARelativeXdgFolderCountsAsUnsetAndTwoPrefixesNeverMeet) {
  const fs::path saved = fs::current_path();
  ASSERT_EQ(::chdir(root_.c_str()), 0);
  environment_.Set("XDG_DATA_HOME", "data");
  environment_.Set("XDG_CONFIG_HOME", "config");
  Written(kSetupCommands);
  EXPECT_FALSE(fs::exists(At("data")));
  EXPECT_EQ(Files(At("home/.local/share/applications")).size(), 2u);
  EXPECT_EQ(Files(At("home/.config/menus/applications-merged")).size(), 1u);

  // The same group from a second prefix: folders of their own, and the first one's stay
  // when the second one's go.
  environment_.Set("VYR_PREFIX", At("second"));
  Written("[CreateGroup(vyr)][AddItem(C:\\COMPACT.EXE, Data file compaction utility)]");
  EXPECT_EQ(Files(At("home/.local/share/applications")).size(), 3u);
  EXPECT_EQ(Files(At("home/.config/menus/applications-merged")).size(), 2u);
  WriteDesktopMenus(ProgramGroups(true));
  EXPECT_EQ(Files(At("home/.local/share/applications")).size(), 2u);
  EXPECT_EQ(Files(At("home/.config/menus/applications-merged")).size(), 1u);
  fs::current_path(saved);
}

}  // namespace
}  // namespace progman
