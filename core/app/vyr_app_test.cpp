// The application object's priority names: read once from VYR.INI, printed by PriorityText.
#include "core/app/vyr_app.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scratch_dir.h"

using testing_support::ScratchDir;

namespace {

TEST(VyrAppTest, NamesTheFivePriorityClassesFromVyrIni) {
  // The scratch folder and its VYR.INI must be in place before the application object is built,
  // because the constructor does the reading.
  ScratchDir scratch;
  // Section and key names match in any letter case, the order of the keys does not matter, and the
  // AL of another section is passed over.
  scratch.WriteWindowsFile("VYR.INI",
                           "[Other]\r\nAL=wrong section\r\n"
                           "[vyr]\r\nap=Someday\r\nAO=Low\r\nAN=Normal\r\nAM=High\r\nAL=Urgent\r\n");
  const CVyrApp app;
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_STREQ(app.m_pszProfileName, "VYR.INI");
  EXPECT_STREQ(app.m_pszHelpFilePath, "VYR.HLP");

  struct Case {
    WORD priority;
    std::string expected;
  };
  // Takes in the neighbours of the range, 49 and 56, and the ends of a WORD.
  const Case cases[] = {
      {0, "Finished"}, {49, "Finished"}, {50, "Automatic"}, {51, "Someday"},  {52, "Low"},
      {53, "Normal"},  {54, "High"},     {55, "Urgent"},    {56, "Finished"}, {65535, "Finished"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.priority);
    EXPECT_EQ(app.PriorityText(c.priority), c.expected);
  }
}

TEST(VyrAppTest, ReadsTheNamesOnlyAtConstruction) {
  ScratchDir scratch;
  scratch.WriteWindowsFile("VYR.INI", "[Vyr]\r\nAL=Urgent\r\n");
  const CVyrApp app;
  scratch.WriteWindowsFile("VYR.INI", "[Vyr]\r\nAL=Changed\r\n");
  EXPECT_EQ(app.PriorityText(55), "Urgent");
}

TEST(VyrAppTest, MissingNamesAreEmpty) {
  ScratchDir scratch;
  // AN is there but empty, while AL, AO and AP are missing; both cases must give an empty name.
  scratch.WriteWindowsFile("VYR.INI", "[Vyr]\r\nAM=High\r\nAN=\r\n");
  const CVyrApp app;
  EXPECT_EQ(app.PriorityText(54), "High");
  for (WORD priority : {51, 52, 53, 55}) EXPECT_EQ(app.PriorityText(priority), "") << priority;
}

TEST(VyrAppTest, WithoutVyrIniTheNamesAreEmpty) {
  ScratchDir scratch;
  const CVyrApp app;
  for (WORD priority = 51; priority <= 55; ++priority) EXPECT_EQ(app.PriorityText(priority), "");
  // "Automatic" is fixed text and needs no profile.
  EXPECT_EQ(app.PriorityText(50), "Automatic");
}

TEST(VyrAppTest, ANameKeepsAtMost259Characters) {
  ScratchDir scratch;
  const std::string name(300, 'x');
  scratch.WriteWindowsFile("VYR.INI", "[Vyr]\r\nAL=" + name + "\r\n");
  const CVyrApp app;
  // 300 characters go in and the first 259 come back; the rest is dropped without a message.
  EXPECT_EQ(app.PriorityText(55), name.substr(0, 259));
}

TEST(VyrAppTest, WithoutAnApplicationObjectTheNamesAreEmpty) {
  // An application object left over from another test would still supply names, so the checks
  // below mean something only without one.
  ASSERT_EQ(AfxGetApp(), nullptr);
  EXPECT_EQ(PriorityText(53), "");
  EXPECT_EQ(PriorityText(50), "Automatic");
  EXPECT_EQ(PriorityText(56), "Finished");
}

}  // namespace
