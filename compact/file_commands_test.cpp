// File > Compact... and File > Dump... driven through their dialogs: the runs and their
// log text byte for byte, Cancel at every step, equal paths, default extensions, the
// overwrite question, and a dialog that fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "compact/compact_test_support.h"
#include "core/job/compact_job.h"
#include <unistd.h>

#include "platform/win/user/commdlg.h"
#include "platform/win/user/controls.h"
#include "platform/afx/ui/wnd.h"
#include "platform/win/qt/qt_host.h"
#include "platform/win/user/display_host.h"
#include "core/report/messages.h"
#include "core/report/progress.h"
#include "tests/support/recorder.h"

namespace compact_testing {
namespace {

class FileCommandsTest : public CompactTest {
 protected:
  // What the job itself logs and writes for these paths, run without windows.
  std::string JobLog(bool dump, const std::string& source, const std::string& destination) {
    testing_support::Recorder recorder;
    CCompactJob job;
    if (dump) {
      job.Dump(source.c_str(), destination.c_str());
    } else {
      job.Compact(source.c_str(), destination.c_str());
    }
    return recorder.log;
  }
  std::string LastLog() const {
    const auto logs = Events("log");
    return logs.empty() ? std::string("none") : logs.back().substr(4);
  }
};

const std::string kDataFilter = "vyr Files (*.vyr) | *.vyr ||";

TEST_F(FileCommandsTest, CompactRunsTheJobOnThePathsChosenAndLogsItsTextByteForByte) {
  std::string logAfterCommand;
  EXPECT_EQ(Run({"menu File>Compact...", "open current.vyr", "save out", [&] { logAfterCommand = LastLog(); },
                 "menu File>Exit"}),
            0);
  const std::string expected = JobLog(false, At("current.vyr"), At("expected.vyr"));
  EXPECT_EQ(logAfterCommand, Escaped(expected));
  EXPECT_EQ(expected.rfind("Compacting " + At("current.vyr") + "...\r\n\r\n\r\nThe compaction operation", 0), 0u);
  EXPECT_EQ(testing_support::ReadFile(At("out.VYR")), testing_support::ReadFile(At("expected.vyr")));
  EXPECT_EQ(
      Events("filedialog"),
      (std::vector<std::string>{"filedialog\topen\tSource File\tVYR\t" + kDataFilter + "\t0x16\t",
                                "filedialog\tsave\tDestination File\tVYR\t" + kDataFilter + "\t0x16\t" + dir.path()}));
  EXPECT_EQ(Events("answer"),
            (std::vector<std::string>{"answer\t1\t" + At("current.vyr"), "answer\t1\t" + At("out.VYR")}));
}

TEST_F(FileCommandsTest, DumpRunsTheJobAndItsDialogsHaveTheirOwnTextsAndExtensions) {
  std::string logAfterCommand;
  EXPECT_EQ(
      Run({"key Ctrl+D", "open current.vyr", "save dump", [&] { logAfterCommand = LastLog(); }, "menu File>Exit"}), 0);
  const std::string expected = JobLog(true, At("current.vyr"), At("expected.txt"));
  EXPECT_EQ(logAfterCommand, Escaped(expected));
  EXPECT_EQ(expected.rfind("Starting dump of file...\r\n*", 0), 0u);
  EXPECT_TRUE(expected.ends_with("*\r\nFinished dump of file\r\n"));
  EXPECT_EQ(testing_support::ReadFile(At("dump.TXT")), testing_support::ReadFile(At("expected.txt")));
  EXPECT_EQ(Events("filedialog"),
            (std::vector<std::string>{
                "filedialog\topen\tSource File\tQEL\t" + kDataFilter + "\t0x16\t",
                "filedialog\tsave\tDestination Dump File\tTXT\tText files (*.txt) | *.txt ||\t0x16\t" + dir.path()}));
}

TEST_F(FileCommandsTest, ASourceTypedWithoutExtensionGetsTheDialogsDefault) {
  // The dump's source dialog adds QEL; the job then reports the missing file itself.
  // Compact's adds VYR, and CURRENT.VYR names current.vyr, as a DOS name does.
  EXPECT_EQ(Run({"menu File>Dump...", "open current", "save dump", "press ok", "key Ctrl+N", "open current", "save out",
                 "menu File>Exit"}),
            0);
  EXPECT_EQ(Events("box"), (std::vector<std::string>{"box\tCompact Windows Application\tCannot open " +
                                                     At("current.QEL") + "\texclamation\tok"}));
  EXPECT_FALSE(testing_support::FileExists(At("dump.TXT")));
  EXPECT_EQ(Events("answer")[3], "answer\t1\t" + At("current.vyr"));
  JobLog(false, At("current.vyr"), At("expected.vyr"));
  EXPECT_EQ(testing_support::ReadFile(At("out.VYR")), testing_support::ReadFile(At("expected.vyr")));
}

TEST_F(FileCommandsTest, CancelAtAnyStepEndsTheCommandWithoutTouchingAFile) {
  const std::vector<std::vector<Step>> cases = {
      {"menu File>Compact...", "cancel"},
      {"menu File>Compact...", "open current.vyr", "cancel"},
      {"menu File>Compact...", "open current.vyr", "save CURRENT.VYR", "press yes", "press ok", "cancel"},
      {"menu File>Dump...", "key Esc"},
      {"menu File>Dump...", "open current.vyr", "close"},
  };
  const std::string before = testing_support::ReadFile(At("current.vyr"));
  for (std::vector<Step> steps : cases) {
    journal.clear();
    steps.push_back("menu File>Exit");
    EXPECT_EQ(Run(steps), 0);
    for (const std::string& box : Events("box"))
      EXPECT_TRUE(box.find("In and Out files must be different.") != std::string::npos ||
                  box.find("already exists.") != std::string::npos)
          << box;
    EXPECT_EQ(Events("log"), (std::vector<std::string>{"log\t", "log\t"}));
    EXPECT_EQ(testing_support::ReadFile(At("current.vyr")), before);
  }
  EXPECT_FALSE(testing_support::FileExists(At("CURRENT.VYR")));
}

TEST_F(FileCommandsTest, TheSamePathTwiceAsksAgainWithTheRefusedName) {
  // Current.VYR names current.vyr, which exists: the question first, then the refusal.
  std::string offered;
  const std::string before = testing_support::ReadFile(At("current.vyr"));
  EXPECT_EQ(
      Run({"menu File>Compact...", "open current.vyr", "save Current.VYR", "press yes", "press ok",
           [&] { offered = win::EditText(GetDlgItem(GetActiveWindow(), edt1)); }, "save other.vyr", "menu File>Exit"}),
      0);
  ASSERT_EQ(Events("box").size(), 2u);
  EXPECT_EQ(Events("box")[1], "box\tCompact Windows Application\tIn and Out files must be different.\texclamation\tok");
  EXPECT_EQ(offered, At("current.vyr"));
  EXPECT_EQ(Events("filedialog").size(), 3u);
  EXPECT_TRUE(testing_support::FileExists(At("other.vyr")));
  EXPECT_EQ(testing_support::ReadFile(At("current.vyr")), before);
}

TEST_F(FileCommandsTest, AnExistingDestinationIsReplacedOnlyWhenThePersonSaysYes) {
  testing_support::WriteFile(At("old.vyr"), "keep me");
  EXPECT_EQ(Run({"menu File>Compact...", "open current.vyr", "save old.vyr", "press no",
                 [&] { EXPECT_EQ(testing_support::ReadFile(At("old.vyr")), "keep me"); }, "save old.vyr", "press yes",
                 "menu File>Exit"}),
            0);
  const std::string question = "box\tDestination File\t" + At("old.vyr") +
                               " already exists.\\r\\nDo you want to replace it?\texclamation\tyesno";
  EXPECT_EQ(Events("box"), (std::vector<std::string>{question, question}));
  JobLog(false, At("current.vyr"), At("expected.vyr"));
  EXPECT_EQ(testing_support::ReadFile(At("old.vyr")), testing_support::ReadFile(At("expected.vyr")));
}

TEST_F(FileCommandsTest, ADialogThatFailsSaysSoWithTheStopIcon) {
  EXPECT_EQ(Run({"menu File>Compact...", "open " + std::string(5000, 'n'), "press ok", "menu File>Exit"}), 0);
  EXPECT_EQ(Events("box"),
            (std::vector<std::string>{"box\tCompact Windows Application\tDialog initialization failed.\tstop\tok"}));
  EXPECT_EQ(Events("filedialog").size(), 1u);
}

// The display host with a hand in the run: `hand` is called with each text inserted into
// the log, before the host shows it (`before`) or after (`!before`).
class HandInTheRunHost final : public win::DisplayHost {
 public:
  using Hand = std::function<void(std::string_view inserted, bool before)>;
  HandInTheRunHost(win::DisplayHost* inner, Hand hand) : inner_(inner), hand_(std::move(hand)) {}
  SIZE ScreenSize() override { return inner_->ScreenSize(); }
  SIZE DialogBaseUnits() override { return inner_->DialogBaseUnits(); }
  SIZE TextExtent(std::string_view text, int wrap) override { return inner_->TextExtent(text, wrap); }
  void WindowCreated(HWND window) override { inner_->WindowCreated(window); }
  void WindowDestroyed(HWND window) override { inner_->WindowDestroyed(window); }
  void WindowChanged(HWND window, win::WindowChange change) override { inner_->WindowChanged(window, change); }
  void EditReplaced(HWND edit, int start, int length, std::string_view inserted) override {
    // The main window's one edit control.
    const bool log = AfxGetMainWnd() && GetParent(edit) == AfxGetMainWnd()->m_hWnd;
    if (log) hand_(inserted, true);
    inner_->EditReplaced(edit, start, length, inserted);
    if (log) hand_(inserted, false);
  }
  void EditSelectionChanged(HWND edit) override { inner_->EditSelectionChanged(edit); }
  void Repaint(HWND window) override { inner_->Repaint(window); }
  HDC GetDC(HWND window) override { return inner_->GetDC(window); }
  void ReleaseDC(HWND window, HDC dc) override { inner_->ReleaseDC(window, dc); }
  void SetCursor(HCURSOR cursor) override { inner_->SetCursor(cursor); }
  void Beep(UINT type) override { inner_->Beep(type); }
  void PumpEvents() override { inner_->PumpEvents(); }
  bool WaitForEvents() override { return inner_->WaitForEvents(); }
  bool Shot(HWND window, const std::string& path) override { return inner_->Shot(window, path); }

 private:
  win::DisplayHost* inner_;
  Hand hand_;
};

// Runs the program with a hand in its run.
class WithHandInTheRun {
 public:
  explicit WithHandInTheRun(HandInTheRunHost::Hand hand)
      : host_(win::CurrentDisplayHost(), std::move(hand)), previous_(win::SetDisplayHost(&host_)) {}
  ~WithHandInTheRun() { win::SetDisplayHost(previous_); }
  WithHandInTheRun(const WithHandInTheRun&) = delete;
  WithHandInTheRun& operator=(const WithHandInTheRun&) = delete;

 private:
  HandInTheRunHost host_;
  win::DisplayHost* previous_;
};

// A source that shrinks under the running job: the job reads what is left, reports the
// rest as damage, and the next command runs as ever.
TEST_F(FileCommandsTest, ASourceTruncatedUnderTheJobIsReportedAndTheNextCommandRuns) {
  testing_support::WriteFile(At("shrinking.vyr"), testing_support::ReadFile(At("current.vyr")));
  // Once the log shows the run's first line, the source loses all but its header block.
  bool truncated = false;
  std::string afterFirst;
  int status = 0;
  {
    WithHandInTheRun hand([&](std::string_view inserted, bool before) {
      if (before && !truncated && inserted.starts_with("Compacting"))
        truncated = ::truncate(At("shrinking.vyr").c_str(), 236) == 0;
    });
    status = Run({"menu File>Compact...", "open shrinking.vyr", "save first", [&] { afterFirst = LastLog(); },
                  "menu File>Compact...", "open current.vyr", "save second", "menu File>Exit"});
  }
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(truncated);
  EXPECT_EQ(afterFirst, Escaped("Compacting " + At("shrinking.vyr") +
                                "...\r\n\r\nCorrecting internal data file information...\r\n"
                                "An error occurred transferring types.\r\n"
                                "An error occurred transferring blocked out dates.\r\n"
                                "An error occurred transferring calendars.\r\n"
                                "An error occurred transferring contacts.\r\n"
                                "\r\nThe compaction operation is complete.  If any errors were reported, you can use "
                                "the Dump command on the File menu to create a text file of all data in your source "
                                "file which you can use to recreate your data.\r\n"));
  EXPECT_EQ(LastLog(), Escaped(JobLog(false, At("current.vyr"), At("expected.vyr"))));
  EXPECT_EQ(testing_support::ReadFile(At("second.VYR")), testing_support::ReadFile(At("expected.vyr")));
}

// A message box during a job waits for a person under the arrow; the job's wait cursor
// comes back when it is answered and goes with the job.
TEST_F(FileCommandsTest, ABoxDuringAJobShowsTheArrowAndTheWaitCursorComesBackAfterIt) {
  std::vector<std::pair<std::string, bool>> waitAtInserts;
  bool arrowAtBox = false, arrowAfter = false;
  int status = 0;
  {
    WithHandInTheRun hand([&](std::string_view inserted, bool before) {
      if (!before) return;
      waitAtInserts.emplace_back(std::string(inserted), ShowsWait());
      // The box the dump shows for a block it cannot read, while the job runs.
      if (inserted.starts_with("Starting dump")) ReportError(msg::ErrorReadingInput);
    });
    status = Run({"menu File>Dump...", "open current.vyr", "save dump", [&] { arrowAtBox = ShowsArrow(); }, "press ok",
                  [&] { arrowAfter = ShowsArrow(); }, "menu File>Exit"});
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Events("box"),
            (std::vector<std::string>{"box\tCompact Windows Application\tError reading input file.\texclamation\tok"}));
  EXPECT_TRUE(arrowAtBox);
  EXPECT_TRUE(arrowAfter);
  ASSERT_GE(waitAtInserts.size(), 3u);
  EXPECT_EQ(waitAtInserts[1], (std::pair<std::string, bool>{"Starting dump of file...\r\n", true}));
  EXPECT_EQ(waitAtInserts[2], (std::pair<std::string, bool>{"*", true})) << "the wait cursor back after the box";
  EXPECT_EQ(waitAtInserts.back(), (std::pair<std::string, bool>{"\r\nFinished dump of file\r\n", true}));
}

// A line logged right after another is gathered, to be shown with what follows it; when
// nothing follows for a while as the job works on, it is shown within a frame anyway.
TEST_F(FileCommandsTest, ALogLineIsShownInTimeWhileTheJobWorksOnSilently) {
  bool allShownLater = false;
  std::string shownLater;
  {
    WithHandInTheRun hand([&](std::string_view inserted, bool before) {
      if (!before && inserted.starts_with("Compacting")) {
        // The job works on for a while without a word (the log was cleared a moment ago,
        // so the line waits to be shown with the next).
        ::usleep(30000);
      } else if (before && inserted.find("The compaction operation is complete") != std::string_view::npos) {
        allShownLater = win::qt::ShowsAllOfItsControl(Log());
        shownLater = win::EditText(Log());
      }
    });
    EXPECT_EQ(Run({"menu File>Compact...", "open current.vyr", "save out", "menu File>Exit"}), 0);
  }
  EXPECT_TRUE(shownLater.starts_with("Compacting " + At("current.vyr") + "...\r\n")) << shownLater;
  EXPECT_TRUE(allShownLater) << "the line was shown while the job read and wrote its blocks";
}

// What is typed into the dialogs are DOS names: without a drive from the dialog's folder,
// a leading backslash from its drive's root, C:X from C:'s current directory, without
// regard to case; the job gets, and the journal and the log show, the host paths named.
TEST_F(FileCommandsTest, TypedNamesAreDosNamesAndTheJobGetsTheHostPathsTheyName) {
  const std::string drive = dir.path() + "/prefix/drive_c";
  std::filesystem::create_directories(drive + "/Data/Sub");
  testing_support::WriteFile(drive + "/Data/Sub/Current.vyr", testing_support::ReadFile(At("current.vyr")));
  ASSERT_EQ(::chdir((drive + "/Data").c_str()), 0);
  const std::string source = drive + "/Data/Sub/Current.vyr";
  JobLog(false, source, At("expected.vyr"));
  struct Case {
    std::string open, save, destination;
  };
  const std::vector<Case> cases = {
      {"SUB\\CURRENT.VYR", "\\OUT1.VYR", drive + "/OUT1.VYR"},
      {"sub/current", "C:out2", drive + "/Data/Sub/out2.VYR"},
      {"C:SUB\\Current.vyr", "..\\OUT3.VYR", drive + "/Data/OUT3.VYR"},
      {"C:\\DATA\\SUB\\CURRENT", "\\data\\sub\\Out4", drive + "/Data/Sub/Out4.VYR"},
  };
  for (const Case& c : cases) {
    journal.clear();
    EXPECT_EQ(Run({"menu File>Compact...", "open " + c.open, "save " + c.save, "menu File>Exit"}), 0) << c.open;
    EXPECT_EQ(Events("answer"), (std::vector<std::string>{"answer\t1\t" + source, "answer\t1\t" + c.destination}))
        << c.open;
    EXPECT_TRUE(LastLog().starts_with(Escaped("Compacting " + source + "...\r\n"))) << c.open;
    EXPECT_EQ(testing_support::ReadFile(c.destination), testing_support::ReadFile(At("expected.vyr"))) << c.save;
  }
}

}  // namespace
}  // namespace compact_testing
