/*
 * Runs command strings and file text through ProgramGroups and compares the resulting groups,
 * mostly through the one-line form that Listing builds. Each test makes its own object, whose
 * constructor flag decides what AddItem does with a name already present. Within a test the object
 * keeps its groups and current group from call to call, so the order of the steps matters.
 */
#include "progman/program_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace progman {
namespace {

// Keeps the order of groups and items, so the comparisons also check positions.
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
  EXPECT_FALSE(groups.Execute("[DeleteItem(Data file compaction utility)]")) << "no such item";
  EXPECT_EQ(Listing(groups), "vyr: vyr=C:\\VYR\\VYR.EXE Introduction=C:\\VYR\\INTRO.TXT;");
  // A second installation: deleting first keeps one item of each name.
  for (const char* command : {"[CreateGroup(VYR)]", "[DeleteItem(vyr)]", "[AddItem(C:\\APPS\\VYR.EXE, vyr)]"})
    EXPECT_TRUE(groups.Execute(command)) << command;
  // The group is still spelled "vyr" although "VYR" was created again, and the deleted item
  // returns at the end of the list.
  EXPECT_EQ(Listing(groups), "vyr: Introduction=C:\\VYR\\INTRO.TXT vyr=C:\\APPS\\VYR.EXE;");
  EXPECT_TRUE(groups.Execute("[AddItem(C:\\VYR\\INTRO.TXT, Introduction)]"));
  EXPECT_EQ(groups.groups()[0].items.size(), 3u) << "an old shell adds beside an item of the same name";
}

TEST(ProgramGroupsTest, ANewShellReplacesAnItemOfTheSameName) {
  ProgramGroups groups(true);
  EXPECT_TRUE(groups.Execute("[CreateGroup(vyr)][AddItem(C:\\VYR\\VYR.EXE,vyr)][AddItem(D:\\VYR.EXE, VYR)]"));
  // The name matched without regard to case: "vyr" stays and only its command is the new one.
  EXPECT_EQ(Listing(groups), "vyr: vyr=D:\\VYR.EXE;");
}

TEST(ProgramGroupsTest, CommandsThatFail) {
  ProgramGroups groups(false);
  struct Case {
    const char* commands;
    bool done;
  };
  // The cases share one object, and the last one alone succeeds, so the listing below also shows
  // that the failed ones left no group behind.
  for (const Case& c : std::vector<Case>{
           {"[AddItem(C:\\X.EXE)]", false},  // no group to add to
           {"[ShowGroup(missing, 1)]", false},
           {"[CreateGroup(a)", false},
           {"CreateGroup(a)", false},
           {"[CreateGroup a]", false},
           {"[Reboot()]", false},
           {"[CreateGroup(\"unclosed)]", false},
           {"[CreateGroup(a]b)]", false},
           {"", false},
           {"  [ CreateGroup( \"quoted, name\" ) ] [AddItem(C:\\X.EXE)]", true},
       }) {
    EXPECT_EQ(groups.Execute(c.commands), c.done) << c.commands;
  }
  // The comma inside the quotes did not split the name, and "X" was derived from the command.
  EXPECT_EQ(Listing(groups), "quoted, name: X=C:\\X.EXE;");
  // Adds to the group that the last case made current.
  EXPECT_FALSE(groups.Execute("[AddItem(C:\\Y.EXE)][Reboot()][AddItem(C:\\Z.EXE)]"));
  EXPECT_EQ(Listing(groups), "quoted, name: X=C:\\X.EXE Y=C:\\Y.EXE;") << "each command up to the first that fails";
}

TEST(ProgramGroupsTest, TheFileReadsBackAsItWasWritten) {
  ProgramGroups groups(false);
  // The group without items checks that a bare section line survives the round trip.
  groups.Execute("[CreateGroup(vyr)][AddItem(C:\\VYR\\VYR.EXE, vyr)][CreateGroup(Empty)]");
  const std::string text = groups.Text();
  EXPECT_NE(text.find("[vyr]\nvyr\tC:\\VYR\\VYR.EXE\n"), std::string::npos) << text;
  ProgramGroups again(false);
  ASSERT_TRUE(again.ReadText(text));
  EXPECT_EQ(Listing(again), Listing(groups));
  // The object still holds the groups just read, so this also checks that a failed read drops
  // them.
  EXPECT_FALSE(again.ReadText("item before any group\tC:\\X.EXE\n"));
  EXPECT_TRUE(again.groups().empty());
}

}  // namespace
}  // namespace progman
