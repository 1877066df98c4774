// The four reporting operations: what they put in the log and in message boxes.
#include "core/report/progress.h"

#include <gtest/gtest.h>

#include "core/report/messages.h"
#include "tests/support/recorder.h"

using testing_support::RecordedBox;
using testing_support::Recorder;

TEST(ProgressTest, LogLinesAndTicks) {
  Recorder recorder;
  recorder.log = "left from the run before";
  // Id 0 empties the log whatever the argument says, so the seeded text goes and "ignored" never
  // appears.
  LogMessage(0, "ignored");
  EXPECT_EQ(recorder.log, "");
  LogMessage(msg::Compacting, "C:\\VYR\\DATA.VYR");
  // Without a %1 in the message, the argument leaves no trace.
  LogMessage(msg::StartingDump, "the path is not in this message");
  LogTick();
  LogTick();
  // Ticks add no line break; the CR LF after "**" begins this message's own text.
  LogMessage(msg::FinishedDump);
  // A null argument leaves nothing between the two spaces around %1: "folder  was".
  LogMessage(msg::TaskListCorrupted, nullptr);
  // Percent signs and a %1 inside the argument stay literal: the inserted text is not expanded
  // again.
  LogMessage(msg::ErrorTransferring, "notes for task 50% off %1");
  EXPECT_EQ(recorder.log,
            "Compacting C:\\VYR\\DATA.VYR...\r\n\r\n"
            "Starting dump of file...\r\n"
            "**\r\nFinished dump of file\r\n"
            "The task list for folder  was corrupted.\r\n"
            "An error occurred transferring notes for task 50% off %1.\r\n");
}

TEST(ProgressTest, MessageBoxesCarryTheApplicationTitle) {
  Recorder recorder;
  // ReportError passes plain MB_OK; the exclamation icon expected below is added behind
  // AfxMessageBox. The composed texts keep the icon they name.
  ReportError(msg::ErrorWritingOutput);
  ReportErrorText("Cannot open C:\\X.VYR", MB_ICONEXCLAMATION);
  ReportErrorText("Dialog initialization failed.", MB_ICONSTOP);
  EXPECT_EQ(recorder.boxes,
            (std::vector<RecordedBox>{
                {"Error writing output file.", "Compact Windows Application", MB_OK | MB_ICONEXCLAMATION},
                {"Cannot open C:\\X.VYR", "Compact Windows Application", MB_ICONEXCLAMATION},
                {"Dialog initialization failed.", "Compact Windows Application", MB_ICONSTOP},
            }));
  EXPECT_EQ(recorder.log, "");
}

TEST(ProgressTest, OnlyFindingsCountAsProblems) {
  Recorder recorder;
  for (UINT id :
       {msg::Compacting, msg::CompactionComplete, msg::ConvertingOldFile, msg::StartingDump, msg::FinishedDump}) {
    LogMessage(id, "x");
  }
  // Neither the five progress lines nor a tick may raise the count from 0.
  LogTick();
  EXPECT_EQ(recorder.problemsLogged, 0u);
  LogMessage(msg::CorrectingFileInformation);
  EXPECT_EQ(recorder.problemsLogged, 1u);
}
