// The Dump command's job on files: which blocks it prints, what it logs and reports, and
// how it ends when a file cannot be opened, a block cannot be read or a write fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/job/compact_job.h"
#include "core/app/vyr_app.h"
#include "tests/support/child_process.h"
#include "tests/support/fixture_writer.h"
#include "tests/support/recorder.h"
#include "tests/support/scratch_dir.h"

using namespace layout;
using testing_support::BoxTexts;
using testing_support::FileExists;
using testing_support::ReadFile;
using testing_support::WriteFile;
using Lines = std::vector<std::string>;
using namespace std::string_literals;

namespace {

const std::string kStarted = "Starting dump of file...\r\n";
const std::string kFinished = "\r\nFinished dump of file\r\n";

class DumpTest : public ::testing::Test {
 protected:
  int Dump(const std::string& from, const std::string& to) {
    CCompactJob job;
    return job.Dump(from.c_str(), to.c_str());
  }
  int Dump() { return Dump(source, destination); }
  std::string Text() const { return ReadFile(destination); }

  // The class names of the headings in the text, "Folder" or "Folder (deleted)", in order.
  static Lines Headings(const std::string& text) {
    const std::string start = "\r\n\r\n*** Data of class '";
    const std::string deleted = "'       -- Item has been deleted --\r\n";
    Lines found;
    for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
      const size_t name = at + start.size();
      const size_t end = text.find('\'', name);
      if (end == std::string::npos) break;
      const bool isDeleted = text.compare(end, deleted.size(), deleted) == 0;
      if (!isDeleted && text.compare(end, 10, "'       \r\n") != 0) continue;
      found.push_back(text.substr(name, end - name) + (isDeleted ? " (deleted)" : ""));
    }
    return found;
  }

  testing_support::ScratchDir scratch;
  testing_support::Recorder recorder;
  CVyrApp app;
  std::string source = scratch / "source.vyr";
  std::string destination = scratch / "dump.txt";
};

TEST_F(DumpTest, PrintsTheKnownKindsInFileOrder) {
  fixture::DataFile file;
  file.AddNote("call before noon");
  file.AddCalendars(2);
  file.AddTasks({fixture::Task("Call bank"), fixture::Task("Pay rent")});
  file.AppendBlock(kHeader);
  file.AppendBlock(kHeader | kDeletedFlag);
  file.AppendBlock(0);
  file.AppendBlock(kCalendar | kDeletedFlag);
  file.AppendBlock(kFolder | kDeletedFlag, 1);
  file.AddTypes({fixture::Type("Phone", 1)});
  file.AddContacts({fixture::Contact("Anna Smith")});
  file.AddBlockedOutDates({fixture::BlockedOutDate("Holiday", 12, 25, 1996)});
  file.AppendBlock(kNote | kDeletedFlag, 4);
  file.AppendBlock(kTask | kFolder);  // two kinds at once is no kind the dump knows
  file.AppendBlock(0x8000 | kNote);
  file.Save(source);

  ASSERT_EQ(Dump(), 1);
  const std::string text = Text();
  EXPECT_EQ(text.substr(0, 4), "\r\n\r\n");
  EXPECT_EQ(Headings(text), (Lines{"Note",
                                   "Task",
                                   "Task",
                                   "Folder (deleted)",
                                   "Folder (deleted)",
                                   "Folder (deleted)",
                                   "Type",
                                   "Type",
                                   "Type",
                                   "Type",
                                   "Type",
                                   "Type",
                                   "Contact",
                                   "Blocked Out Date",
                                   "Blocked Out Date",
                                   "Blocked Out Date",
                                   "Blocked Out Date",
                                   "Blocked Out Date",
                                   "Blocked Out Date",
                                   "Blocked Out Date",
                                   "Blocked Out Date",
                                   "Blocked Out Date",
                                   "Note (deleted)"}));
  EXPECT_EQ(text.substr(text.size() - 6), "\0\0\0\0\r\n"s);
  // One tick per block printed, none for the blocks passed over.
  EXPECT_EQ(recorder.log, kStarted + "*******" + kFinished);
  EXPECT_EQ(recorder.events.front(), "clear");
  EXPECT_EQ(recorder.events.end()[-2], "beep");
  EXPECT_TRUE(recorder.boxes.empty());
  EXPECT_FALSE(recorder.waitCursor);
}

TEST_F(DumpTest, PrintsTheWholeTextOfASmallFile) {
  fixture::DataFile file;
  file.AddFolders({fixture::Folder("Inbox", 0, 1), fixture::Folder("Done", 0, 2), fixture::Folder("Office", 0, 7)});
  file.AddNote("to Anna");
  file.Save(source);
  ASSERT_EQ(Dump(), 1);
  const std::string live = "       \r\n";
  EXPECT_EQ(Text(), "\r\n\r\n*** Data of class 'Folder'" + live + "Title\tInbox\r\nFolder ID\t1\r\n" +
                        "\r\n\r\n*** Data of class 'Folder'" + live + "Title\tDone\r\nFolder ID\t2\r\n" +
                        "\r\n\r\n*** Data of class 'Folder'" + live + "Title\tOffice\r\nFolder ID\t7\r\n" +
                        "\r\n\r\n*** Data of class 'Note'" + live + "to Anna\r\n");
}

TEST_F(DumpTest, ReadsOnlyWholeBlocksAfterTheHeader) {
  struct Case {
    size_t bytes;
    std::string log;
  };
  // Every block of these files, block 0 and the part block included, is a Note.
  const Case cases[] = {
      {0, kStarted + kFinished},   {235, kStarted + kFinished},       {236, kStarted + kFinished},
      {471, kStarted + kFinished}, {472, kStarted + "*" + kFinished}, {1000, kStarted + "***" + kFinished},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::string bytes(c.bytes, 'x');
    for (size_t at = 0; at + 8 <= bytes.size(); at += kBlockSize) bytes.replace(at, 8, "\x02\0\0\0\0\0\x03\0"s);
    WriteFile(source, bytes);
    ASSERT_EQ(Dump(), 1);
    EXPECT_EQ(recorder.log, c.log);
    EXPECT_EQ(Headings(Text()).size(), std::count(c.log.begin(), c.log.end(), '*'));
    if (c.bytes < 2 * kBlockSize) {
      EXPECT_EQ(Text(), "");
    }
  }
}

// Whatever the bytes, every block is printed as its kind says, and nothing reads past it
// (the sanitizer build watches the reads).
TEST_F(DumpTest, DumpsAnyBytesAsTheirBlocksGiveThem) {
  std::mt19937 random(20240611);
  const WORD kinds[] = {kNote, kTask, kFolder, kType, kContact, kBlockedOutDate, 0, kHeader, kCalendar};
  std::string bytes(300 * kBlockSize, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  UINT printed = 0;
  for (size_t n = 1; n < 300; ++n) {
    const WORD kind = static_cast<WORD>(kinds[random() % std::size(kinds)] | (random() & 1));
    bytes[n * kBlockSize] = static_cast<char>(kind);
    bytes[n * kBlockSize + 1] = static_cast<char>(kind >> 8);
    if ((kind & ~kDeletedFlag) != 0 && (kind & ~kDeletedFlag) != kHeader && (kind & ~kDeletedFlag) != kCalendar) {
      ++printed;
    }
  }
  WriteFile(source, bytes);
  ASSERT_EQ(Dump(), 1);
  EXPECT_EQ(recorder.log, kStarted + std::string(printed, '*') + kFinished);
  EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(DumpTest, DumpsAnOldFileWithoutConvertingIt) {
  fixture::DataFile old(fixture::DataFile::Layout::Old);
  old.AddTasks({fixture::OldTask("Old task")});
  old.AddNote(std::string(400, 'n'));
  old.Save(source);
  const std::string before = ReadFile(source);
  ASSERT_EQ(Dump(), 1);
  EXPECT_EQ(ReadFile(source), before);
  EXPECT_EQ(recorder.log.rfind(kStarted, 0), 0u);
  EXPECT_TRUE(recorder.log.ends_with(kFinished));
  EXPECT_TRUE(recorder.boxes.empty());
}

TEST_F(DumpTest, RegionalSettingsChangedDuringTheDumpShowInTheNextBlock) {
  fixture::DataFile file;
  file.AddBlockedOutDates({fixture::BlockedOutDate("Holiday", 12, 25, 1996)});
  file.AddBlockedOutDates({fixture::BlockedOutDate("Holiday", 12, 25, 1996)});
  file.Save(source);
  scratch.WriteWindowsFile("WIN.INI", "[intl]\r\nsShortDate=dd.mm.yyyy\r\n");
  // A change made to the file itself while the dump runs, seen once it is a millisecond
  // old.
  recorder.onEvent = [&](const std::string& event) {
    if (event != "tick") return;
    WriteFile(scratch / "prefix/drive_c/WINDOWS/WIN.INI", "[intl]\r\nsShortDate=yyyy-m-d\r\n");
    ::usleep(1500);
  };
  ASSERT_EQ(Dump(), 1);
  const std::string text = Text();
  EXPECT_NE(text.find("Date\t25.12.1996\r\n"), std::string::npos);
  EXPECT_NE(text.find("Date\t1996-12-25\r\n"), std::string::npos);
  EXPECT_LT(text.find("25.12.1996"), text.find("1996-12-25"));
}

TEST_F(DumpTest, ReadsEveryBlockOfAFileLongerThanItsLinksReach) {
  // 70,000 blocks: the last note lies beyond what a 16-bit count reaches.
  std::string bytes(70000u * kBlockSize, '\0');
  const auto note = [&bytes](DWORD n, const std::string& text) {
    Block block;
    block.SetKind(kNote);
    block.SetCount(static_cast<WORD>(text.size()));
    std::memcpy(block.Payload(), text.data(), text.size());
    std::memcpy(bytes.data() + n * kBlockSize, block.bytes, kBlockSize);
  };
  note(1, "first");
  note(65535, "last of sixteen bits");
  note(65536, "past sixteen bits");
  note(69999, "very last");
  WriteFile(source, bytes);
  ASSERT_EQ(Dump(), 1);
  const std::string text = Text();
  for (const char* expected : {"first\r\n", "last of sixteen bits\r\n", "past sixteen bits\r\n", "very last\r\n"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  EXPECT_EQ(Headings(text).size(), 4u);
  EXPECT_EQ(std::count(recorder.log.begin(), recorder.log.end(), '*'), 4);
}

TEST_F(DumpTest, UnreadableBlockStopsTheWalk) {
  // Large enough that the blocks after the first few lie beyond what is read ahead.
  fixture::DataFile file;
  for (int i = 0; i < 400; ++i) file.AddNote("note " + std::to_string(i));
  file.Save(source);
  recorder.onEvent = [&](const std::string& event) {
    if (event == "tick" && std::filesystem::file_size(source) > 3 * kBlockSize) {
      std::filesystem::resize_file(source, 3 * kBlockSize);
    }
  };
  EXPECT_EQ(Dump(), 0);
  EXPECT_EQ(BoxTexts(recorder), Lines{"Error reading input file."});
  const size_t ticks = static_cast<size_t>(std::count(recorder.log.begin(), recorder.log.end(), '*'));
  EXPECT_GE(ticks, 1u);
  EXPECT_LT(ticks, 399u);
  EXPECT_EQ(recorder.log, kStarted + std::string(ticks, '*') + kFinished);
  // The box comes before the beep and the closing line; the text so far stays.
  const auto box = std::find(recorder.events.begin(), recorder.events.end(), "box Error reading input file.");
  EXPECT_EQ(std::next(box), std::find(recorder.events.begin(), recorder.events.end(), "beep"));
  EXPECT_EQ(Headings(Text()).size(), ticks);
  EXPECT_FALSE(recorder.waitCursor);
}

TEST_F(DumpTest, ReportsFilesThatCannotBeOpened) {
  fixture::DataFile().Save(source);
  const std::string missing = scratch / "missing.vyr";
  EXPECT_EQ(Dump(missing, destination), 0);
  EXPECT_FALSE(FileExists(destination));

  const std::string nowhere = scratch / "no folder/dump.txt";
  EXPECT_EQ(Dump(source, nowhere), 0);
  EXPECT_EQ(BoxTexts(recorder), (Lines{"Cannot open " + missing, "Cannot create " + nowhere}));
  EXPECT_EQ(recorder.boxes[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
  EXPECT_TRUE(recorder.log.empty());
  EXPECT_EQ(recorder.events, (Lines{"box Cannot open " + missing, "box Cannot create " + nowhere}));
}

// Creating the text file would empty the source it is about to read.
TEST_F(DumpTest, RefusesTheSourceUnderAnotherName) {
  fixture::DataFile file;
  file.AddNote("precious");
  file.Save(source);
  const std::string before = ReadFile(source);
  const std::string link = scratch / "link.txt";
  std::filesystem::create_symlink(source, link);
  const std::string names[] = {link, scratch.path() + "/./source.vyr", "./source.vyr", source};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Dump(source, name), 0);
    EXPECT_EQ(ReadFile(source), before);
  }
  EXPECT_EQ(BoxTexts(recorder), Lines(std::size(names), "In and Out files must be different."));
  EXPECT_TRUE(recorder.log.empty());
  EXPECT_EQ(recorder.beeps, 0);
}

// A write that fails for lack of room, made real with a file-size limit in a child: the
// error ends the command through the guard, and the text written so far stays. The limits
// fall before the text's first buffer has its room, and after buffers have gone to the
// file on the writing thread, so that the failing line is met in either state.
TEST_F(DumpTest, FailedWriteEndsTheCommand) {
  fixture::DataFile file;
  for (int i = 0; i < 6000; ++i) file.AddTasks({fixture::Task("task " + std::to_string(i))});
  file.Save(source);
  ASSERT_EQ(Dump(), 1);
  const std::string whole = Text();
  std::vector<size_t> headings;
  for (size_t at = whole.find("\r\n\r\n***"); at != std::string::npos; at = whole.find("\r\n\r\n***", at + 1)) {
    headings.push_back(at);
  }

  for (const unsigned long limit : {300000ul, 2100000ul}) {
    SCOPED_TRACE(limit);
    ASSERT_GT(whole.size(), limit);
    recorder.log.clear();
    recorder.events.clear();
    const std::string said = testing_support::RunWithFileSizeLimit(limit, [&] {
      int result = -1;
      const BOOL ranToEnd = AfxCallGuarded([&] { result = Dump(); });
      return (ranToEnd ? "ran" : "failed") + std::string(" ") + std::to_string(result) + "\n" + recorder.log + "\n" +
             (recorder.boxes.empty() ? "" : recorder.boxes.back().text);
    });

    const size_t firstLine = said.find('\n');
    EXPECT_EQ(said.substr(0, firstLine), "failed -1");
    const size_t boxLine = said.rfind('\n');
    EXPECT_EQ(said.substr(boxLine + 1), "Command failed.");
    const std::string log = said.substr(firstLine + 1, boxLine - firstLine - 1);
    EXPECT_EQ(log.rfind(kStarted + "*", 0), 0u) << log;
    EXPECT_EQ(log.find("Finished"), std::string::npos);

    const std::string kept = Text();
    EXPECT_EQ(kept.size(), limit);
    EXPECT_TRUE(kept == whole.substr(0, limit));

    // The dump ends at the line that found no room: a tick for every block whose text
    // reached the file whole, none after it.
    size_t wholeBlocks = 0;
    while (2 * wholeBlocks + 2 < headings.size() && headings[2 * wholeBlocks + 2] <= limit) ++wholeBlocks;
    EXPECT_EQ(static_cast<size_t>(std::count(log.begin(), log.end(), '*')), wholeBlocks);
  }
}

}  // namespace
