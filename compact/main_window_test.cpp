// The main window of compact: its menu and accelerators, Exit, About, help, dropped
// files, resizing, and the log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "compact/compact_test_support.h"
#include "compact/main_frame.h"
#include "compact/resource_ids.h"
#include "platform/afx/file.h"
#include "platform/afx/ui/win_main.h"
#include "platform/win/automation/automation.h"
#include "platform/win/qt/qt_host.h"
#include "platform/win/user/accelerator.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/display_host.h"
#include "platform/win/user/keyboard.h"
#include "platform/win/user/menu.h"
#include "platform/win/user/version_info.h"
#include "core/report/messages.h"
#include "tests/prefix/scratch_folder.h"

namespace compact_testing {
namespace {

using MainWindowTest = CompactTest;

// Flattens one popup into tuples of text, id and flags, so that a test can compare its whole
// contents and order in a single expectation.
std::vector<std::tuple<std::string, UINT, UINT>> Items(HMENU menu) {
  std::vector<std::tuple<std::string, UINT, UINT>> items;
  for (const win::MenuItemInfo& item : win::MenuItems(menu)) items.emplace_back(item.text, item.id, item.flags);
  return items;
}

// Ids are written out as numbers here, so a change to a constant in resource_ids.h or to the
// tables in menu_resource.cpp fails this test instead of passing along with it.
TEST_F(MainWindowTest, MenuAcceleratorsAndVersionBlockAreAsTabled) {
  const HMENU bar = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME));
  const auto top = win::MenuItems(bar);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].text, "&File");
  EXPECT_EQ(top[1].text, "&Edit");
  EXPECT_EQ(top[2].text, "&Help");
  using Item = std::tuple<std::string, UINT, UINT>;
  // The entry with a null text in the table reads back as empty text, id 0 and MF_SEPARATOR.
  EXPECT_EQ(Items(top[0].popup), (std::vector<Item>{{"&Compact...\tCtrl+N", 32771, 0},
                                                    {"&Dump...\tCtrl+D", 32773, 0},
                                                    {"", 0, MF_SEPARATOR},
                                                    {"E&xit", 57665, 0}}));
  EXPECT_EQ(Items(top[1].popup), (std::vector<Item>{{"&Copy\tCtrl+C", 57634, 0}}));
  EXPECT_EQ(Items(top[2].popup),
            (std::vector<Item>{{"&Instructions", 32772, 0}, {"", 0, MF_SEPARATOR}, {"&About Compact...", 57664, 0}}));
  DestroyMenu(bar);
  const auto accelerators = win::ModuleAcceleratorTable();
  ASSERT_EQ(accelerators.size(), 1u);
  // The accelerator table carries the same id as the menu, IDR_MAINFRAME.
  EXPECT_EQ(accelerators[0].id, 2u);
  std::vector<std::tuple<BYTE, WORD, WORD>> entries;
  for (const auto& e : accelerators[0].entries) entries.emplace_back(e.flags, e.key, e.command);
  constexpr BYTE kCtrl = FVIRTKEY | FCONTROL | FNOINVERT;
  EXPECT_EQ(entries,
            (std::vector<std::tuple<BYTE, WORD, WORD>>{{kCtrl, 'N', 32771}, {kCtrl, 'D', 32773}, {kCtrl, 'C', 57634}}));

  const win::VersionResource& version = win::ModuleVersionInfo();
  EXPECT_EQ(std::vector<WORD>(version.fileVersion, version.fileVersion + 4), (std::vector<WORD>{1, 1, 0, 0}));
  EXPECT_EQ(std::string(version.translation), "040904E4");
  EXPECT_STREQ(win::VersionString("FileDescription"), "COMPACT MFC Application");
  EXPECT_STREQ(win::VersionString("FileVersion"), "1.1.000");
  EXPECT_STREQ(win::VersionString("OriginalFilename"), "COMPACT.EXE");
  EXPECT_STREQ(win::VersionString("CompanyName"), "");
}

TEST_F(MainWindowTest, TheProgramEndsByExitByClosingItsWindowAndByAltF4) {
  for (const std::string way : {"menu File>Exit", "close", "key Alt+F4", "key Alt+F"}) {
    // All four runs write to the same journal, and front() must be the window line of the current
    // one.
    journal.clear();
    std::vector<Step> steps{way};
    // Alt+F only opens the File menu; X, the mnemonic of "E&xit", then picks the command.
    if (way == "key Alt+F") steps.push_back("key X");
    EXPECT_EQ(Run(steps), 0) << way;
    // Guards the index size() - 2 below, which would wrap around on an empty journal.
    ASSERT_GE(journal.size(), 3u);
    EXPECT_EQ(journal.front(), "window\tVyr Compact Utility");
    // The log's text is journaled just before the exit line; it is empty because these runs never
    // write to the log.
    EXPECT_EQ(journal[journal.size() - 2], "log\t");
    EXPECT_EQ(journal.back(), "exit\t0");
    EXPECT_EQ(app->m_pMainWnd, nullptr);
  }
}

// The only step opens the About box and nothing answers it or exits, so the script runs out with
// the box still open. The end-of-script line comes third from the end, ahead of the last two lines
// of the journal.
TEST_F(MainWindowTest, AUsedUpScriptEndsTheProgramWithStatus3) {
  EXPECT_EQ(Run({"menu Help>About Compact..."}), 3);
  EXPECT_EQ(journal[journal.size() - 3], "end-of-script");
  EXPECT_EQ(journal.back(), "exit\t3");
}

TEST_F(MainWindowTest, EditCopyIsDisabledWheneverTheMenuOpensAndCtrlCDoesNothing) {
  size_t before = 0;
  const int status = Run({"menu Edit>Copy",
                          [&] {
                            // Position 1 on the bar is the Edit menu, counting from 0; the same 1
                            // is passed to HostMenuOpening below.
                            const HMENU edit = GetSubMenu(GetMenu(MainWindow()), 1);
                            EXPECT_EQ(GetMenuState(edit, ID_EDIT_COPY, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
                            // Opening the menu as a person does gives the same state.
                            EnableMenuItem(edit, ID_EDIT_COPY, MF_BYCOMMAND | MF_ENABLED);
                            // The item was enabled by hand just before, so finding it grayed
                            // afterwards proves that opening the menu sets the state anew rather
                            // than leaving an earlier one in place.
                            win::HostMenuOpening(MainWindow(), edit, 1);
                            EXPECT_EQ(GetMenuState(edit, ID_EDIT_COPY, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
                            before = journal.size();
                          },
                          "key Ctrl+C", [&] { EXPECT_EQ(journal.size(), before); }, "menu File>Exit"});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Events("menu"), (std::vector<std::string>{"menu\tEdit>Copy\tdisabled", "menu\tFile>Exit\tenabled"}));
}

// The box is opened three times and closed in three ways. The OK button and Enter, which presses
// the default button, both answer 1; Esc answers 2. The third opening goes by the mnemonics of
// "&Help" and "&About Compact..." instead of the menu step.
TEST_F(MainWindowTest, AboutShowsDialog100UntilItsOkButton) {
  const int status = Run({"menu Help>About Compact...", "press 1", "menu Help>About Compact...", "key Enter",
                          "key Alt+H", "key A", "key Esc", "menu File>Exit"});
  EXPECT_EQ(status, 0);
  const std::vector<std::string> about = {
      "dialog\t100\tAbout Compact",
      "control\t-1\ticon\t\tenabled",
      "control\t-1\tstatic\tVYR Compact Utilty Version 1.3\tenabled",
      "control\t-1\tstatic\tFor use with Vyr Versions 1.x only\tenabled",
      "control\t1\tdefbutton\tOK\tenabled",
  };
  // Other lines, such as the window's, precede the dialog, so the expected block is searched for
  // by its first line and then compared as five lines in a row: the dialog and its four controls.
  const auto first = std::find(journal.begin(), journal.end(), about[0]);
  ASSERT_NE(first, journal.end());
  EXPECT_EQ(std::vector<std::string>(first, first + 5), about);
  EXPECT_EQ(Events("dialog").size(), 3u);
  EXPECT_EQ(Events("answer"), (std::vector<std::string>{"answer\t1", "answer\t1", "answer\t2"}));
}

TEST_F(MainWindowTest, EveryHelpCommandOpensTopic25OrSaysHelpFailedToLaunch) {
  // A command posted as the framework's help keys would; the refused drop that follows
  // ends the wait, so the command runs before the next line.
  auto post = [this](UINT id) { return [this, id] { PostMessage(MainWindow(), WM_COMMAND, id, 0); }; };
  // Each help request here ends in a message box, which has to be closed with OK or Esc before the
  // next step can reach the window. The fourth request is made from inside the file dialog, which
  // is then cancelled.
  const int status =
      Run({"menu Help>Instructions", "press ok", post(ID_HELP_INDEX), "drop -", "key Esc", post(ID_HELP), "drop -",
           "press ok", "menu File>Compact...", "help", "press ok", "cancel", "menu File>Exit"});
  EXPECT_EQ(status, 0);
  // One line for each of the four requests: the menu item, the two posted commands and the file
  // dialog's help. The 1 is HELP_CONTEXT and the 25 is kHelpContextInstructions.
  EXPECT_EQ(Events("help"), std::vector<std::string>(4, "help\tVYR.HLP\t1\t25"));
  EXPECT_EQ(Events("box"),
            std::vector<std::string>(4, "box\tCompact Windows Application\tFailed to launch help.\texclamation\tok"));
}

TEST_F(MainWindowTest, WithAHelpEngineHelpStartsItAtTopic25) {
  const std::string engine = At("engine");
  testing_support::WriteFile(engine, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/called\"\n");
  ::chmod(engine.c_str(), 0755);
  testing_support::ScopedEnvironment environment;
  environment.Set("VYR_WINHELP", engine);
  EXPECT_EQ(Run({"menu Help>Instructions", "menu File>Exit"}), 0);
  EXPECT_TRUE(Events("box").empty());
  // The engine is a process of its own and may still be running when Run returns, so the test
  // polls for its file: at most 300 waits of 10 ms, about 3 seconds.
  for (int i = 0; i < 300 && !testing_support::FileExists(At("called")); ++i) ::usleep(10000);
  EXPECT_EQ(testing_support::ReadFile(At("called")), dir.path() + "/prefix/drive_c/WINDOWS/VYR.HLP\n25\n");
}

TEST_F(MainWindowTest, DroppedFilesAreRefused) {
  const int status =
      Run({"drop " + At("current.vyr"),
           [&] {
             // The window never announces that it accepts files, and the last journal line is
             // still the one from its creation, so the drop left no trace.
             EXPECT_FALSE(GetWindowLong(MainWindow(), GWL_EXSTYLE) & static_cast<LONG>(WS_EX_ACCEPTFILES));
             EXPECT_EQ(journal.back(), "window\tVyr Compact Utility");
           },
           "menu File>Exit"});
  EXPECT_EQ(status, 0);
}

TEST_F(MainWindowTest, TheLogFillsTheClientAreaAfterAResize) {
  // The size in a resize step is that of the client area, not of the whole window: the log, which
  // OnSize stretches over that area, comes out at exactly 500 by 300.
  Run({"resize 500 300",
       [&] {
         RECT client;
         GetClientRect(Log(), &client);
         EXPECT_EQ(client.right, 500);
         EXPECT_EQ(client.bottom, 300);
         const win::qt::WidgetGeometry shown = win::qt::GeometryOf(Log());
         EXPECT_TRUE(shown.visible);
         EXPECT_EQ(shown.width, 500);
         EXPECT_EQ(shown.height, 300);
         // Below the frame, the caption and the menu bar.
         EXPECT_EQ(shown.x, 4);
         // With these numbers the log starts 42 pixels down.
         EXPECT_EQ(shown.y, 4 + 19 + 19);
       },
       "resize 200 120", [&] { EXPECT_EQ(win::qt::GeometryOf(Log()).width, 200); }, "menu File>Exit"});
}

TEST_F(MainWindowTest, AppendsGoToTheEndAfterAPersonSelectsText) {
  // A compaction runs first so that the log holds text to select and to append after.
  Run({"menu File>Compact...", "open current.vyr", "save out",
       [&] {
         // The selection is made in the widget, as a person would make it, and must show up in the
         // edit control as the range 3 to 9. An append that used that range would overwrite those
         // characters instead of adding at the end.
         win::qt::SelectInWidget(Log(), 3, 9);
         int start = 0, end = 0;
         win::EditSelection(Log(), &start, &end);
         EXPECT_EQ(start, 3);
         EXPECT_EQ(end, 9);
         LogMessage(msg::FinishedDump);
         const std::string& text = win::EditText(Log());
         EXPECT_TRUE(text.ends_with("data.\r\n\r\nFinished dump of file\r\n")) << text;
         win::EditSelection(Log(), &start, &end);
         // Start and end both equal the text's length: the old selection is gone and the caret
         // sits behind the new line.
         EXPECT_EQ(start, static_cast<int>(text.size()));
         EXPECT_EQ(end, start);
         const std::string shown = win::qt::ShownText(Log());
         // The control keeps CR LF line ends, while the widget shows the same ends as a single LF.
         EXPECT_TRUE(shown.ends_with("data.\n\nFinished dump of file\n")) << shown;
         EXPECT_EQ(win::qt::ResolvedFontFamily(Log()), "DejaVu Sans");
       },
       "menu File>Exit"});
}

// compact with two more commands, which begin a wait cursor and then fail as a command
// can: a real file error (a write to a file open for reading), and memory running out.
class CCompactAppFailing final : public CCompactApp {
 public:
  // Neither number is an id from resource_ids.h, so the two commands do not displace one of the
  // program's own.
  static constexpr UINT kFileError = 40000;
  static constexpr UINT kNoMemory = 40001;
  std::string path;
  BOOL OnCmdMsg(UINT id, CommandCall call) override {
    if (id != kFileError && id != kNoMemory) return CCompactApp::OnCmdMsg(id, call);
    // Calls other than Run are answered as handled without starting the failure.
    if (call != CommandCall::Run) return TRUE;
    // Nothing in this method ends the wait cursor, whichever way it is left, so the count can only
    // come back to 0 through the code that called it.
    DoWaitCursor(1);
    if (id == kNoMemory) throw std::bad_alloc();
    CFile file;
    // The file is open for reading only, so the write fails with a real file error, not a
    // simulated one.
    if (file.Open(path.c_str(), CFile::modeRead)) file.Write("x", 1);
    return TRUE;
  }
};

// The guard's message, under the arrow, and no wait cursor left once the command is over;
// the program goes on.
TEST_F(MainWindowTest, ACommandThatFailsSaysSoAndLeavesNoWaitCursor) {
  const std::vector<std::pair<UINT, std::string>> cases = {
      {CCompactAppFailing::kFileError, "Command failed."},
      {CCompactAppFailing::kNoMemory, "Insufficient memory to perform operation."},
  };
  for (const auto& [command, text] : cases) {
    journal.clear();
    // The fixture's application is destroyed before its replacement is constructed, so the two
    // never exist at the same time.
    app.reset();
    auto failing = std::make_unique<CCompactAppFailing>();
    failing->path = At("current.vyr");
    app = std::move(failing);
    bool arrowAtBox = false, arrowAfter = false;
    // The posted command runs during the refused drop. The cursor is then sampled twice, while the
    // box is up and after it closes, and opening the file dialog afterwards shows that the program
    // still takes commands.
    const int status = Run({[this, command = command] { PostMessage(MainWindow(), WM_COMMAND, command, 0); }, "drop -",
                            [&] { arrowAtBox = ShowsArrow(); }, "press ok", [&] { arrowAfter = ShowsArrow(); },
                            "menu File>Compact...", "cancel", "menu File>Exit"});
    EXPECT_EQ(status, 0) << text;
    EXPECT_EQ(Events("box"), (std::vector<std::string>{"box\tCompact Windows Application\t" + text + "\tstop\tok"}));
    EXPECT_TRUE(arrowAtBox) << text;
    EXPECT_TRUE(arrowAfter) << text;
    EXPECT_EQ(app->WaitCursorCount(), 0) << text;
    EXPECT_EQ(Events("filedialog").size(), 1u);
  }
}

TEST_F(MainWindowTest, OneHelpEngineAtATime) {
  // An engine that runs until it is told to stop (or its folder is gone); each start and
  // each end leaves a line.
  const std::string engine = At("engine");
  // Each start appends the topic to "started", so "25" and its newline add 3 bytes; each end
  // appends a bare newline to "ended", 1 byte. The script removes "stop" itself, so that the next
  // engine does not end as soon as it starts.
  testing_support::WriteFile(engine,
                             "#!/bin/sh\ncd \"$(dirname \"$0\")\"\necho \"$2\" >> started\n"
                             "while [ -e engine ] && [ ! -e stop ]; do sleep 0.01; done\nrm -f stop\necho >> ended\n");
  ::chmod(engine.c_str(), 0755);
  testing_support::ScopedEnvironment environment;
  environment.Set("VYR_WINHELP", engine);
  // Waits up to 500 times 10 ms, about 5 seconds, for a file to reach a size, then requires
  // exactly that size, so an extra start fails as well as a missing one. The assertion leaves only
  // this lambda, not the test.
  auto waitFor = [this](const std::string& name, size_t size) {
    for (int i = 0; i < 500 && testing_support::ReadFile(At(name)).size() < size; ++i) ::usleep(10000);
    ASSERT_EQ(testing_support::ReadFile(At(name)).size(), size) << name;
  };
  auto stop = [&] {
    // The file does not exist until the first engine has ended, which counts as size 0.
    const size_t ended = testing_support::FileExists(At("ended")) ? testing_support::ReadFile(At("ended")).size() : 0;
    testing_support::WriteFile(At("stop"), "");
    waitFor("ended", ended + 1);
    // The engine's shell ends right after its last line.
    ::usleep(300000);
  };
  std::string whileRunning;
  // The first request starts an engine and "started" grows to 3 bytes. The next two find it
  // running and add nothing, which whileRunning records. Once it has been stopped, the fourth
  // request starts a second engine and the file reaches 6 bytes.
  EXPECT_EQ(
      Run({"menu Help>Instructions", [&] { waitFor("started", 3); }, "menu Help>Instructions", "menu Help>Instructions",
           [&] {
             whileRunning = testing_support::ReadFile(At("started"));
             stop();
           },
           "menu Help>Instructions", [&] { waitFor("started", 6); }, stop, "menu File>Exit"}),
      0);
  EXPECT_EQ(whileRunning, "25\n");
  EXPECT_EQ(testing_support::ReadFile(At("started")), "25\n25\n");
  // All four requests are journaled, though only two of them started an engine, and the two that
  // did not are no failure either: no box appears.
  EXPECT_EQ(Events("help"), std::vector<std::string>(4, "help\tVYR.HLP\t1\t25"));
  EXPECT_TRUE(Events("box").empty());
}

TEST_F(MainWindowTest, AWindowIsNeverLargerThanTheScreenCanShow) {
  // The requested size is far beyond the screen, so the window must stop at the system's largest
  // tracking size in both directions, with the log cut to the same client width.
  const int status = Run({"resize 16384 16384",
                          [&] {
                            RECT window;
                            GetWindowRect(MainWindow(), &window);
                            EXPECT_EQ(window.right - window.left, GetSystemMetrics(SM_CXMAXTRACK));
                            EXPECT_EQ(window.bottom - window.top, GetSystemMetrics(SM_CYMAXTRACK));
                            EXPECT_LE(GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CXSCREEN) + 8);
                            RECT client;
                            GetClientRect(Log(), &client);
                            EXPECT_LE(client.right, GetSystemMetrics(SM_CXSCREEN));
                            EXPECT_EQ(win::qt::GeometryOf(Log()).width, client.right);
                          },
                          "resize 300 200",
                          [&] {
                            RECT client;
                            GetClientRect(Log(), &client);
                            // The earlier limit does not stick: a later, smaller request is met
                            // exactly.
                            EXPECT_EQ(client.right, 300);
                            EXPECT_EQ(client.bottom, 200);
                          },
                          "menu File>Exit"});
  EXPECT_EQ(status, 0);
}

// Record texts may hold any byte: the log keeps them exactly and shows each control
// character as a box, as the old edit control drew a character without a glyph; only CR
// LF ends a line.
TEST_F(MainWindowTest, TheLogShowsControlBytesAsBoxesAndKeepsThemExactly) {
  // The literal is split after \x07 because a hex escape takes in every hex digit that follows,
  // and the next character, B, is one.
  const std::string hostile =
      "A\x1B]0;title\x07"
      "B\x1B[31mC\rD\bE\x7F\nF\tG";
  std::string shown, kept;
  EXPECT_EQ(Run({[&] {
                   // The text goes in as an argument of the message, and the tick then adds the
                   // asterisk expected at the end.
                   LogMessage(msg::TaskListCorrupted, hostile.c_str());
                   LogTick();
                   kept = win::EditText(Log());
                   shown = win::qt::ShownText(Log());
                 },
                 "menu File>Exit"}),
            0);
  const std::string box = "\u25AF";
  EXPECT_EQ(kept, "The task list for folder " + hostile + " was corrupted.\r\n*");
  // ESC, BEL, a lone CR, backspace, DEL and a lone LF each become one box, so DEL and LF between E
  // and F give two in a row. The tab stays a tab, and the CR LF that closes the message is shown
  // as a line end.
  EXPECT_EQ(shown, "The task list for folder A" + box + "]0;title" + box + "B" + box + "[31mC" + box + "D" + box + "E" +
                       box + box + "F\tG was corrupted.\n*");
  EXPECT_EQ(journal[journal.size() - 2], "log\t" + Escaped(kept));
}

// A frame whose window cannot be made.
class CBrokenFrame : public CFrameWnd {
 protected:
  // A result of -1 from OnCreate makes the window's creation fail.
  int OnCreate(LPCREATESTRUCT) override { return -1; }
};

class CBrokenApp : public CWinApp {
 public:
  // Success is reported although the frame has no window, and the result of LoadFrame is not
  // looked at, so it is left to AfxWinMain to notice and end with status 1.
  BOOL InitInstance() override {
    auto* frame = new CBrokenFrame;
    frame->LoadFrame(IDR_MAINFRAME);
    frame->ShowWindow(SW_SHOW);
    m_pMainWnd = frame;
    return TRUE;
  }
};

TEST(MainWindowFailureTest, WithoutAMainWindowTheProgramEndsAtOnceWithStatus1) {
  std::vector<std::string> journal;
  // This test does not use the fixture and sets up the automation state, which is shared by the
  // whole process, by itself.
  win::automation::Reset();
  win::automation::CaptureJournal(&journal);
  CBrokenApp broken;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(AfxWinMain(), 1);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("the main window could not be created"), std::string::npos);
  EXPECT_EQ(broken.m_pMainWnd, nullptr);
  // With no window there is neither a window line nor a log line, only the exit status.
  EXPECT_EQ(journal, (std::vector<std::string>{"exit\t1"}));
  // The capture was given the address of a local vector, so the state is reset before that vector
  // goes out of scope.
  win::automation::Reset();
}

}  // namespace
}  // namespace compact_testing
