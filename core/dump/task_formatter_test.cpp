// The Task formatter: fourteen labelled lines per entry, both entries of every block.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/dump/record_formatters.h"
#include "core/app/vyr_app.h"
#include "core/text/captured_text_for_tests.h"
#include "tests/support/fixture_writer.h"
#include "tests/support/scratch_dir.h"

using namespace layout;
using testing_support::CapturedText;

namespace {

const std::string kHeading = "\r\n\r\n*** Data of class 'Task'       \r\n";

// Slots without an entry keep the new block's contents, which the tests expect to be zero. No more
// than two entries may be passed.
Block TaskBlock(WORD kind, WORD count, const std::vector<fixture::Entry>& entries) {
  Block block;
  block.SetKind(kind);
  block.SetCount(count);
  for (size_t i = 0; i < entries.size(); ++i) {
    std::copy(entries[i].bytes().begin(), entries[i].bytes().end(),
              block.Entry(static_cast<UINT>(i), task_entry::kSize));
  }
  return block;
}

// The task of the worked example: a daily call with automatic priority and an alarm.
fixture::Entry CallBank() {
  fixture::Entry task = fixture::Task("Call bank");
  // The rule code '*' needs no parameters and prints as "Daily".
  task.Byte(task_entry::recurrenceCode.offset, '*');
  task.Byte(task_entry::timeHour.offset, 9).Byte(task_entry::timeMinute.offset, 30);
  task.Word(task_entry::duration, 15).Word(task_entry::classId, 2);
  task.Dword(task_entry::flags, task_entry::kAutoPriority | task_entry::kAlarm);
  // Dates are given as month, day, year: the finish date is March 10 and prints as 03/10/96.
  task.Date(task_entry::startDate, 3, 3, 1996).Date(task_entry::finishDate, 3, 10, 1996);
  task.Byte(task_entry::beginHour.offset, 8).Byte(task_entry::beginMinute.offset, 0);
  task.Byte(task_entry::endHour.offset, 17).Byte(task_entry::autoPriorityInterval.offset, 5);
  return task;
}

// Supplies what the priority names need: a VYR.INI with the five names and a live application
// object.
class TaskFormatterTest : public ::testing::Test {
 protected:
  TaskFormatterTest() {
    // Written before the application object is made, so the names are in place whenever it reads
    // them.
    scratch.WriteWindowsFile("VYR.INI", "[Vyr]\r\nAL=Urgent\r\nAM=High\r\nAN=Normal\r\nAO=Low\r\nAP=Someday\r\n");
    app = std::make_unique<CVyrApp>();
  }

  // The field lines of the first entry of a block holding `task`, by label.
  static std::map<std::string, std::string> Fields(const fixture::Entry& task) {
    CapturedText file;
    DumpTaskBlock(TaskBlock(kTask, 2, {task}), file);
    std::map<std::string, std::string> fields;
    const std::vector<std::string> pieces = file.Pieces();
    // Piece 0 is the first entry's heading and pieces 1 to 14 are its fourteen lines; piece 15
    // already belongs to the second entry.
    for (size_t i = 1; i < 15; ++i) {
      const std::string& line = pieces.at(i);
      const size_t tab = line.find('\t');
      // Drops the TAB, CR and LF: "Time", TAB, "9:30 AM", CR LF is 14 bytes with the TAB at 4,
      // leaving 14 - 4 - 3 = 7 characters.
      fields[line.substr(0, tab)] = line.substr(tab + 1, line.size() - tab - 3);
    }
    return fields;
  }

  // The order of these two members matters: members are destroyed in reverse, so the application
  // object goes before the scratch directory it was made in.
  testing_support::ScratchDir scratch;
  std::unique_ptr<CVyrApp> app;
};

// The count is 1, yet the second slot must print as well. Its zeros are values, not gaps: hour 0
// reads 12 AM, priority 0 reads "Finished" and the dates read 00/00/00, while code 0 names no date
// rule and leaves "Date" empty.
TEST_F(TaskFormatterTest, PrintsBothEntriesOneLineToAWrite) {
  CapturedText file;
  DumpTaskBlock(TaskBlock(kTask, 1, {CallBank()}), file);
  const std::vector<std::string> expected = {
      kHeading,
      "Title\tCall bank\r\n",
      "Date\tDaily\r\n",
      "Time\t9:30 AM\r\n",
      "Duration\t15\r\n",
      "Priority\tAutomatic\r\n",
      "Class ID\t2\r\n",
      "Alarm\tOn\r\n",
      "Recur To Next Occurrence\tNo\r\n",
      "Skip Blocked Out Dates\tNo\r\n",
      "Start Date\t03/03/96\r\n",
      "Finish Date\t03/10/96\r\n",
      "Begin Time\t8:00 AM\r\n",
      "End Hour\t5 PM\r\n",
      "Auto Priority Interval\t5\r\n",
      // The second slot, beyond the count and all zero.
      kHeading,
      "Title\t\r\n",
      "Date\t\r\n",
      "Time\t12:00 AM\r\n",
      "Duration\t0\r\n",
      "Priority\tFinished\r\n",
      "Class ID\t0\r\n",
      "Alarm\tOff\r\n",
      "Recur To Next Occurrence\tNo\r\n",
      "Skip Blocked Out Dates\tNo\r\n",
      "Start Date\t00/00/00\r\n",
      "Finish Date\t00/00/00\r\n",
      "Begin Time\t12:00 AM\r\n",
      "End Hour\t12 AM\r\n",
      "Auto Priority Interval\t0\r\n",
  };
  EXPECT_EQ(file.Pieces(), expected);
}

TEST_F(TaskFormatterTest, DeletedBlockMarksBothHeadings) {
  CapturedText file;
  DumpTaskBlock(TaskBlock(kTask | kDeletedFlag, 2, {CallBank(), CallBank()}), file);
  const std::string deleted = "\r\n\r\n*** Data of class 'Task'       -- Item has been deleted --\r\n";
  // An ASSERT, not an EXPECT, because the indexes below need the 30 pieces, two entries of 15. The
  // second heading is therefore piece 15 and its title piece 16.
  ASSERT_EQ(file.Pieces().size(), 30u);
  EXPECT_EQ(file.Pieces()[0], deleted);
  EXPECT_EQ(file.Pieces()[15], deleted);
  EXPECT_EQ(file.Pieces()[16], "Title\tCall bank\r\n");
}

TEST_F(TaskFormatterTest, FieldsFromTheirBytes) {
  struct Case {
    std::string name;
    fixture::Entry task;
    std::string label;
    std::string expected;
  };
  // Every case starts from a new CallBank() entry and changes only the bytes it is about, so its
  // result does not depend on the cases before it.
  auto with = [](auto&& change) {
    fixture::Entry task = CallBank();
    change(task);
    return task;
  };
  using E = fixture::Entry;
  // Plain numbers pin the stored layout, which named offsets would follow if they moved. The title
  // starts at 15 and is 51 bytes wide, so the flags begin at 66. There 0xFF sets every bit of the
  // byte, and 0xD2 sets only bits that must not affect the alarm, recur, skip and automatic
  // priority results. For "nth weekday", '-' is the third ordinal and parameter 3 is Wednesday,
  // counting from Sunday as 0. In "day list", 60 stands for the last day and prints as 31, and 255
  // ends the list before the 9.
  const std::vector<Case> cases = {
      {"no start date hides the finish date", with([](E& t) { t.Date(task_entry::startDate, kDateNotSet, 3, 1996); }),
       "Finish Date", ""},
      {"no start date", with([](E& t) { t.Date(task_entry::startDate, kDateNotSet, 3, 1996); }), "Start Date", ""},
      {"no finish date", with([](E& t) { t.Date(task_entry::finishDate, kDateNotSet, 10, 1996); }), "Finish Date", ""},
      {"automatic whatever the priority", with([](E& t) { t.Word(task_entry::priority, 53); }), "Priority",
       "Automatic"},
      {"configured name", with([](E& t) { t.Word(task_entry::priority, 53).Dword(task_entry::flags, 0); }), "Priority",
       "Normal"},
      {"name of AL", with([](E& t) { t.Word(task_entry::priority, 55).Dword(task_entry::flags, 0); }), "Priority",
       "Urgent"},
      {"name of AP", with([](E& t) { t.Word(task_entry::priority, 51).Dword(task_entry::flags, 0); }), "Priority",
       "Someday"},
      {"finished", with([](E& t) { t.Word(task_entry::priority, 56).Dword(task_entry::flags, 0); }), "Priority",
       "Finished"},
      {"all flags: alarm", with([](E& t) { t.Byte(66, 0xFF); }), "Alarm", "On"},
      {"all flags: recur", with([](E& t) { t.Byte(66, 0xFF); }), "Recur To Next Occurrence", "Yes"},
      {"all flags: skip", with([](E& t) { t.Byte(66, 0xFF); }), "Skip Blocked Out Dates", "Yes"},
      {"other flags: alarm", with([](E& t) { t.Byte(66, 0xD2); }), "Alarm", "Off"},
      {"other flags: recur", with([](E& t) { t.Byte(66, 0xD2); }), "Recur To Next Occurrence", "No"},
      {"other flags: skip", with([](E& t) { t.Byte(66, 0xD2); }), "Skip Blocked Out Dates", "No"},
      {"other flags: priority", with([](E& t) { t.Byte(66, 0xD2).Word(task_entry::priority, 52); }), "Priority", "Low"},
      {"duration -1", with([](E& t) { t.Word(task_entry::duration, 0xFFFF); }), "Duration", "-1"},
      {"class ID", with([](E& t) { t.Word(task_entry::classId, 0x8000); }), "Class ID", "-32768"},
      {"interval unsigned", with([](E& t) { t.Byte(task_entry::autoPriorityInterval.offset, 200); }),
       "Auto Priority Interval", "200"},
      {"time not set", with([](E& t) { t.Byte(task_entry::timeHour.offset, 255); }), "Time", ""},
      {"begin time not set", with([](E& t) { t.Byte(task_entry::beginHour.offset, 255); }), "Begin Time", ""},
      {"begin minute at 11, not 12",
       with([](E& t) { t.Byte(task_entry::beginMinute.offset, 45).Byte(12, 7).Byte(10, 3); }), "Begin Time", "8:45 AM"},
      {"end hour unsigned", with([](E& t) { t.Byte(task_entry::endHour.offset, 255); }), "End Hour", "243 PM"},
      {"fixed date, stored month first",
       with([](E& t) { t.Byte(0, '(').Date(task_entry::recurrenceDate, 12, 25, 1996); }), "Date", "12/25/96"},
      {"fixed date not set", with([](E& t) { t.Byte(0, '(').Date(task_entry::recurrenceDate, kDateNotSet, 25, 1996); }),
       "Date", ""},
      {"nth weekday", with([](E& t) { t.Byte(0, '-').Byte(1, 3); }), "Date", "Third Wednesday"},
      {"day list", with([](E& t) { t.Byte(0, '0').Byte(1, 1).Byte(2, 60).Byte(3, 255).Byte(4, 9); }), "Date",
       "On 1, 31"},
      {"no rule", with([](E& t) { t.Byte(0, 'A'); }), "Date", ""},
      {"title of 50 characters", with([](E& t) { t.Text(task_entry::title, std::string(50, 't')); }), "Title",
       std::string(50, 't')},
      // 51 characters and no NUL: the title ends at its width, before the flags.
      {"title without NUL", with([](E& t) { std::fill_n(t.bytes().begin() + 15, 51, 'u'); }), "Title",
       std::string(51, 'u')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A label that was not printed makes at() throw, so a missing line fails the test rather than
    // passing as an empty value.
    EXPECT_EQ(Fields(c.task).at(c.label), c.expected);
  }
}

// Does not use the fixture, so no application object exists to supply names. The dump must still
// write the priority line, with an empty value.
TEST(TaskFormatterWithoutAppTest, PrintsEmptyPriorityNames) {
  testing_support::ScratchDir scratch;
  // Checks the precondition: an application object left over from another test would make the
  // empty name below meaningless.
  ASSERT_EQ(AfxGetApp(), nullptr);
  fixture::Entry task = CallBank();
  task.Dword(task_entry::flags, 0).Word(task_entry::priority, 53);
  CapturedText file;
  DumpTaskBlock(TaskBlock(kTask, 2, {task, CallBank()}), file);
  EXPECT_EQ(file.Pieces().at(5), "Priority\t\r\n");
  // Priority is the fifth line after the heading, so it is piece 5 in the first entry and 15 + 5 =
  // 20 in the second. "Automatic" is printed without an application object, since it is not one of
  // the configured names.
  EXPECT_EQ(file.Pieces().at(20), "Priority\tAutomatic\r\n");
}

}  // namespace
