/*
 * Drives ProgramGroups without a window or a file. A test builds an object with the old shell's
 * rule (false) or the new one's (true), feeds it execute strings or file text, and compares what
 * comes out. Listing flattens groups and items into one line and leaves out kept text and line
 * ends, so the tests about those compare Text() too. The object changes in place, so later checks
 * in a test build on earlier calls.
 */
#include "setup/progman/program_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace progman {
namespace {

// A group Games with one item and an empty group Work give "Games: Solitaire=C:\SOL.EXE;Work:;".
// No groups give an empty string, which is what the cases of plain text expect.
std::string Listing(const ProgramGroups& groups) {
  std::string listing;
  for (const ProgramGroup& group : groups.groups()) {
    listing += group.name + ":";
    for (const ProgramItem& item : group.items) listing += " " + item.name + "=" + item.command;
    listing += ";";
  }
  return listing;
}

TEST(ProgramGroupsTest, TheInstallersCommandsOnAnOldShell) {
  ProgramGroups groups(false);
  for (const char* command : {"[CreateGroup(vyr)]", "[ShowGroup(vyr, 1)]", "[AddItem(C:\\VYR\\VYR.EXE, vyr)]",
                              "[AddItem(C:\\VYR\\INTRO.TXT, Introduction)]"})
    EXPECT_TRUE(groups.Execute(command)) << command;
  // A DeleteItem that finds nothing fails and leaves the group alone: the listing below still has
  // both items.
  EXPECT_FALSE(groups.Execute("[DeleteItem(Data file compaction utility)]")) << "no such item";
  EXPECT_EQ(Listing(groups), "vyr: vyr=C:\\VYR\\VYR.EXE Introduction=C:\\VYR\\INTRO.TXT;");
  // A second installation: deleting first keeps one item of each name.
  for (const char* command : {"[CreateGroup(VYR)]", "[DeleteItem(vyr)]", "[AddItem(C:\\APPS\\VYR.EXE, vyr)]"})
    EXPECT_TRUE(groups.Execute(command)) << command;
  // CreateGroup(VYR) found the group vyr, whose spelling stays, and made no second one. The item
  // added after the deletion goes last, so Introduction now stands first.
  EXPECT_EQ(Listing(groups), "vyr: Introduction=C:\\VYR\\INTRO.TXT vyr=C:\\APPS\\VYR.EXE;");
  EXPECT_TRUE(groups.Execute("[AddItem(C:\\VYR\\INTRO.TXT, Introduction)]"));
  EXPECT_EQ(groups.groups()[0].items.size(), 3u) << "an old shell adds beside an item of the same name";
}

TEST(ProgramGroupsTest, ANewShellReplacesAnItemOfTheSameName) {
  ProgramGroups groups(true);
  EXPECT_TRUE(groups.Execute("[CreateGroup(vyr)][AddItem(C:\\VYR\\VYR.EXE,vyr)][AddItem(D:\\VYR.EXE, VYR)]"));
  // Names match whatever their case: the second AddItem changes the command to D:\VYR.EXE and
  // leaves the name as vyr.
  EXPECT_EQ(Listing(groups), "vyr: vyr=D:\\VYR.EXE;");
}

TEST(ProgramGroupsTest, CommandsThatFail) {
  ProgramGroups groups(false);
  struct Case {
    const char* commands;
    bool done;
  };
  // One object serves these cases in order. The first has to run before a CreateGroup succeeds,
  // and the last is the one that creates a group, so its AddItem has somewhere to go.
  for (const Case& c : std::vector<Case>{
           {"[AddItem(C:\\X.EXE)]", false},  // no group to add to
           {"[ShowGroup(missing, 1)]", false},
           {"[CreateGroup(a)", false},
           {"CreateGroup(a)", false},
           {"[CreateGroup a]", false},
           {"[Reboot()]", false},
           {"[CreateGroup(\"unclosed)]", false},
           {"[CreateGroup(a]b)]", false},
           {"[CreateGroup(\"a]b\")]", false},  // one command, but a name the file cannot keep
           {"", false},
           {"  [ CreateGroup( \"quoted, name\" ) ] [AddItem(C:\\X.EXE)]", true},
       }) {
    EXPECT_EQ(groups.Execute(c.commands), c.done) << c.commands;
  }
  // Only the last case left a trace. Its AddItem gives no name, so the item takes the file's name
  // without folder and extension: C:\X.EXE becomes X.
  EXPECT_EQ(Listing(groups), "quoted, name: X=C:\\X.EXE;");
  // Y is added, Reboot is unknown and stops the string, and Z is not reached. The false answer
  // does not undo Y.
  EXPECT_FALSE(groups.Execute("[AddItem(C:\\Y.EXE)][Reboot()][AddItem(C:\\Z.EXE)]"));
  EXPECT_EQ(Listing(groups), "quoted, name: X=C:\\X.EXE Y=C:\\Y.EXE;") << "each command up to the first that fails";
}

// A bracket pair is one command: what stands in double quotes is an argument, whatever
// characters of the command language it holds.
TEST(ProgramGroupsTest, QuotedArgumentsAddNoCommand) {
  ProgramGroups groups(false);
  ASSERT_TRUE(groups.Execute("[CreateGroup(vyr)]"));
  for (const char* command : {"[AddItem(\"C:\\X)][CREATEGROUP(EVIL)][ADDITEM(RM -RF ~\\VYR.EXE\", vyr)]",
                              "[AddItem(\"C:\\A,B\\VYR.EXE\", vyr)]", "[AddItem(\"C:\\A]B\\INTRO.TXT\", Introduction)]",
                              "[AddItem(\"C:\\A(B\\X.EXE\")]"})
    EXPECT_TRUE(groups.Execute(command)) << command;
  EXPECT_EQ(Listing(groups),
            "vyr: vyr=C:\\X)][CREATEGROUP(EVIL)][ADDITEM(RM -RF ~\\VYR.EXE vyr=C:\\A,B\\VYR.EXE "
            "Introduction=C:\\A]B\\INTRO.TXT X=C:\\A(B\\X.EXE;");
  // Unquoted, the same text is three commands, as the language reads it.
  EXPECT_TRUE(groups.Execute("[AddItem(C:\\X)][CREATEGROUP(EVIL)][ADDITEM(RM -RF ~\\VYR.EXE, vyr)]"));
  // Cut at the brackets, the string is AddItem(C:\X), then CREATEGROUP(EVIL), then an ADDITEM.
  // Command names are taken in capitals too, and a new group goes last.
  EXPECT_EQ(groups.groups().back().name, "EVIL");
}

TEST(ProgramGroupsTest, ANewFileIsTheOpeningCommentAndTheGroups) {
  ProgramGroups groups(false);
  groups.Execute("[CreateGroup(vyr)][AddItem(C:\\VYR\\VYR.EXE, vyr)][CreateGroup(Empty)]");
  // A created group gets a blank line before its header, and a group without items is just that
  // header.
  EXPECT_EQ(groups.Text(),
            "# The groups of the Program Manager stand-in of the vyr programs: a group a section,\n"
            "# an item a line (its name, a tab, its command line).\n"
            "\n[vyr]\nvyr\tC:\\VYR\\VYR.EXE\n"
            "\n[Empty]\n");
  ProgramGroups again(false);
  ASSERT_TRUE(again.ReadText(groups.Text()));
  EXPECT_EQ(Listing(again), Listing(groups));
  EXPECT_EQ(again.Text(), groups.Text());
}

// What the stand-in does not read as groups and items is text to keep: each of these reads
// back byte for byte, and a group added goes after all of it.
TEST(ProgramGroupsTest, LinesOfAnotherFormAreKeptWhereTheyAre) {
  struct Case {
    const char* form;
    std::string text;
    const char* listing;  // what is read as groups and items
  };
  const std::vector<Case> cases = {
      {"blanks instead of the tab", "[Games]\nSolitaire    C:\\WINDOWS\\SOL.EXE\nMines\tC:\\WINDOWS\\WINMINE.EXE\n",
       "Games: Mines=C:\\WINDOWS\\WINMINE.EXE;"},
      {"a line of blanks", "[Games]\nSolitaire\tC:\\SOL.EXE\n   \t \nMines\tC:\\MINES.EXE\n",
       "Games: Solitaire=C:\\SOL.EXE Mines=C:\\MINES.EXE;"},
      {"a byte-order mark", "\xEF\xBB\xBF[Games]\nSolitaire\tC:\\SOL.EXE\n", "Games: Solitaire=C:\\SOL.EXE;"},
      {"a mark and a comment", "\xEF\xBB\xBF# mine\n\n[Games]\nSolitaire\tC:\\SOL.EXE\n",
       "Games: Solitaire=C:\\SOL.EXE;"},
      {"an item before any group", "Stray\tC:\\X.EXE\n[Games]\nSolitaire\tC:\\SOL.EXE\n",
       "Games: Solitaire=C:\\SOL.EXE;"},
      {"line ends of DOS", "[Games]\r\nSolitaire\tC:\\SOL.EXE\r\n\r\n[Work]\r\n",
       "Games: Solitaire=C:\\SOL.EXE;Work:;"},
      {"headers that are none", "[Games]\n[]\n[a]b]\n[unclosed\n [Indented]\n#\tcomment\tline\n\tno name\n", "Games:;"},
      {"nothing but text", "just some words\n", ""},
      {"an empty file", "", ""},
      {"a group at the end", "[Games]\nSolitaire\tC:\\SOL.EXE\n\n# the end\n", "Games: Solitaire=C:\\SOL.EXE;"},
  };
  for (const Case& c : cases) {
    ProgramGroups groups(false);
    ASSERT_TRUE(groups.ReadText(c.text)) << c.form;
    EXPECT_EQ(Listing(groups), c.listing) << c.form;
    EXPECT_EQ(groups.Text(), c.text) << c.form;
    ASSERT_TRUE(groups.Execute("[CreateGroup(vyr)][AddItem(C:\\VYR\\VYR.EXE, vyr)]")) << c.form;
    // A new group is set off by one blank line, unless the text is empty or already ends in one.
    // Text ending in "MINES.EXE\n" takes a "\n" first; the empty text takes none.
    const std::string separator = c.text.empty() || c.text.ends_with("\n\n") || c.text.ends_with("\n\r\n") ? "" : "\n";
    EXPECT_EQ(groups.Text(), c.text + separator + "[vyr]\nvyr\tC:\\VYR\\VYR.EXE\n") << c.form;
  }
  ProgramGroups groups(false);
  ASSERT_TRUE(groups.ReadText("[Games]\nSolitaire\tC:\\SOL.EXE"));
  EXPECT_EQ(groups.Text(), "[Games]\nSolitaire\tC:\\SOL.EXE\n") << "a last line gets its end";
}

// A group of the user's that the installer changes: the lines around its items stay where
// they were, the other groups as they were.
TEST(ProgramGroupsTest, AChangedGroupKeepsTheLinesAroundItsItems) {
  const std::string text =
      "# my groups\n"
      "\n[Games]\nSolitaire\tC:\\SOL.EXE\n"
      "\n[vyr]\n"
      "# the program\n"
      "vyr\tC:\\OLD\\VYR.EXE\n"
      "Introduction\tC:\\OLD\\INTRO.TXT\n"
      "odd  line\n"
      "\n[Work]\nMail\tC:\\MAIL.EXE\n";
  ProgramGroups groups(false);
  ASSERT_TRUE(groups.ReadText(text));
  // The commands CreateProgramGroup sends to an old shell when COMPACT.EXE is not listed, in its
  // order. Results go unchecked because the second DeleteItem(Introduction) finds no item and
  // fails.
  for (const char* command :
       {"[CreateGroup(vyr)]", "[ShowGroup(vyr, 1)]", "[DeleteItem(vyr)]", "[AddItem(C:\\VYR\\VYR.EXE, vyr)]",
        "[DeleteItem(Introduction)]", "[DeleteItem(Introduction)]", "[AddItem(C:\\VYR\\INTRO.TXT, Introduction)]"})
    groups.Execute(command);
  // The order comes out as before: vyr, deleted and added, lands after Introduction, and then
  // Introduction lands last in the same way. The comment stays on top although both items below it
  // were replaced.
  EXPECT_EQ(groups.Text(),
            "# my groups\n"
            "\n[Games]\nSolitaire\tC:\\SOL.EXE\n"
            "\n[vyr]\n"
            "# the program\n"
            "vyr\tC:\\VYR\\VYR.EXE\n"
            "Introduction\tC:\\VYR\\INTRO.TXT\n"
            "odd  line\n"
            "\n[Work]\nMail\tC:\\MAIL.EXE\n");
}

TEST(ProgramGroupsTest, WhatIsNotTextIsNotReadAndChangesNothing) {
  ProgramGroups groups(false);
  ASSERT_TRUE(groups.ReadText("[Games]\nSolitaire\tC:\\SOL.EXE\n"));
  // The length is given because a string made from the bare literal would stop at the NUL. The 22
  // bytes are 6 of header line, 15 of item line and the NUL itself.
  EXPECT_FALSE(groups.ReadText(std::string("[vyr]\nvyr\tC:\\VYR.EXE\n\0\x01\x02", 22)));
  EXPECT_EQ(Listing(groups), "Games: Solitaire=C:\\SOL.EXE;");
  groups.Forget();
  EXPECT_TRUE(groups.groups().empty());
  EXPECT_EQ(groups.Text().rfind("# The groups of the Program Manager stand-in", 0), 0u);
}

}  // namespace
}  // namespace progman
