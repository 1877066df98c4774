// The Qt host on the offscreen platform: the font it draws with, text decoding, the log's
// widget, the frame of a window and its picture.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <chrono>
#include <filesystem>

#include "platform/win/automation/user_test_support.h"
#include "platform/win/qt/classic_look.h"
#include "platform/win/qt/qt_host.h"
#include "platform/win/qt/text_codec.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/dialog.h"
#include "platform/win/user/display_host.h"
#include "platform/win/user/menu.h"
#include "tests/prefix/scratch_folder.h"

namespace win::testing {
namespace {

class QtHostTest : public UserLayerTest {};

// QFontInfo reports the font actually found, not the one asked for, so the test needs DejaVu Sans
// installed. The base units pack the width into the low word and the height into the high word.
TEST_F(QtHostTest, TheDialogFontResolvesToDejaVuSansWithBaseUnitsOfItsSize) {
  EXPECT_EQ(QFontInfo(qt::DialogFont()).family().toStdString(), "DejaVu Sans");
  EXPECT_EQ(QFontInfo(qt::SystemFont()).family().toStdString(), "DejaVu Sans");
  const LONG base = GetDialogBaseUnits();
  // An average character of an 11-pixel face, as the old dialog font's 6 x 13.
  EXPECT_GE(LOWORD(static_cast<DWORD>(base)), 5);
  EXPECT_LE(LOWORD(static_cast<DWORD>(base)), 8);
  EXPECT_GE(HIWORD(static_cast<DWORD>(base)), 12);
  EXPECT_LE(HIWORD(static_cast<DWORD>(base)), 15);
}

TEST_F(QtHostTest, TextIsUtf8WhenValidElseWindows1252) {
  // A lone E9 or C3 is not valid UTF-8, so it is read as Windows-1252: E9 becomes U+00E9, encoded
  // as C3 A9, and C3 becomes U+00C3, encoded as C3 83.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "plain"},         {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"caf\xE9", "caf\xC3\xA9"}, {"\x80 \x93quoted\x94", "\xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D"},
      {"\xC3", "\xC3\x83"},
  };
  for (const auto& [bytes, utf8] : cases) EXPECT_EQ(qt::EncodeText(qt::DecodeText(bytes)), utf8);
  // CR LF, a lone CR and a lone LF each make one line end.
  EXPECT_EQ(qt::DecodeLines("a\r\nb\rc\nd").toStdString(), "a\nb\nc\nd");
  // CR LF is two bytes but one character in the widget, so "c" is character 3 and byte 4.
  EXPECT_EQ(qt::BytePosition("ab\r\ncd", 3), 4);
  EXPECT_EQ(qt::CharPosition("ab\r\ncd", 4), 3);
}

TEST_F(QtHostTest, TheLogWidgetShowsAppendsAndTicksOnOneLine) {
  const HWND frame = CreateTestWindow();
  const HWND log =
      CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, 0, 0,
                   200, 100, frame, reinterpret_cast<HMENU>(1), nullptr, nullptr);
  for (const char* piece : {"Starting dump of file...\r\n", "*", "*", "*", "\r\nFinished dump of file\r\n"}) {
    const int n = GetWindowTextLength(log);
    // An empty selection at the end makes the replacement an append. The stars carry no line end,
    // so they gather on one line until the last piece opens with one.
    SendMessage(log, EM_SETSEL, static_cast<WPARAM>(n), n);
    SendMessage(log, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(piece));
  }
  EXPECT_EQ(qt::ShownText(log), "Starting dump of file...\n***\nFinished dump of file\n");
  SetWindowText(log, "caf\xE9");
  EXPECT_EQ(qt::ShownText(log), "caf\xC3\xA9");
  EXPECT_EQ(qt::ResolvedFontFamily(log), "DejaVu Sans");
}

TEST_F(QtHostTest, APictureOfAWindowHasItsFrameCaptionAndMenuBar) {
  const std::string folder = testing_support::MakeScratchFolder("vyr-shots");
  automation::SetShotFolder(folder);
  const HWND frame = CreateTestWindow("TestWindow", LoadMenu(nullptr, MAKEINTRESOURCE(7)));
  // The steps are only queued here; they run inside RunLoop, and "close" lets it return.
  Script({"resize 300 120", "shot main", "close"});
  RunLoop();
  const QImage picture(QString::fromStdString(folder + "/main.png"));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.width(), 300 + 2 * 4);
  // From the top: 4 rows of border, 19 of caption, 19 of menu bar, the 120 of the client area and
  // 4 of border, 166 in all. Row 10 thus falls in the caption and row 100 in the client area.
  EXPECT_EQ(picture.height(), 120 + 4 + 19 + 19 + 4);
  // The navy caption of the active window and the white client area.
  EXPECT_EQ(picture.pixelColor(40, 10), qt::colours::kActiveCaption);
  EXPECT_EQ(picture.pixelColor(150, 100), qt::colours::kWindow);
  (void)frame;
  testing_support::RemoveScratchFolder(folder);
}

TEST_F(QtHostTest, AClickOnAButtonWidgetReachesTheDialogProcedure) {
  const HWND owner = CreateTestWindow();
  // DialogBox does not return until the dialog ends, so the steps are set up beforehand. They run
  // while the dialog is the active window.
  Script({[] { qt::ClickWidget(GetDlgItem(GetActiveWindow(), 11)); }, "press cancel"});
  std::vector<std::string> shown;
  // The dialog returns the length of the text in item 10. "clicked" has 7 characters, so 7 shows
  // that the click arrived as WM_COMMAND before the cancel.
  EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(50), owner,
                      [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> BOOL {
                        if (message == WM_COMMAND && LOWORD(static_cast<DWORD>(wParam)) == 11) {
                          SetDlgItemText(dialog, 10, "clicked");
                        }
                        if (message == WM_COMMAND && LOWORD(static_cast<DWORD>(wParam)) == IDCANCEL) {
                          EndDialog(dialog, GetWindowTextLength(GetDlgItem(dialog, 10)));
                        }
                        return message == WM_INITDIALOG;
                      }),
            7);
}

// Static texts are the programs' own, drawn as plain text: every blank kept, "&" marking
// the mnemonic underlined ("&&" one "&") unless SS_NOPREFIX.
TEST_F(QtHostTest, StaticTextsArePlainTextWithTheirMnemonicUnderlined) {
  const std::string folder = testing_support::MakeScratchFolder("vyr-static");
  const HWND frame = CreateTestWindow();
  MoveWindow(frame, 0, 0, 400, 300, TRUE);
  struct Label {
    const char* text;
    DWORD style;
  };
  // The labels are compared in pairs: 0 with 1 for blanks, 2 with 3 for the mnemonic, 4 with 5 for
  // the doubled "&".
  const std::vector<Label> labels = {
      {"exist.  Do", SS_LEFT}, {"exist. Do", SS_LEFT}, {"&Name <b>", SS_LEFT},
      {"Name <b>", SS_LEFT},   {"a&&b", SS_LEFT},      {"a&b", SS_LEFT | SS_NOPREFIX},
  };
  // Labels lie 30 pixels apart and are 20 high, so the sixth ends at 180, within the 300-pixel
  // window, and no label's ink falls into another's rows.
  for (size_t i = 0; i < labels.size(); ++i) {
    CreateWindow("STATIC", labels[i].text, WS_CHILD | WS_VISIBLE | labels[i].style, 10, 10 + 30 * static_cast<int>(i),
                 300, 20, frame, reinterpret_cast<HMENU>(100 + i), nullptr, nullptr);
  }
  ASSERT_TRUE(CurrentDisplayHost()->Shot(frame, folder + "/statics.png"));
  const QImage shot(QString::fromStdString(folder + "/statics.png"));
  ASSERT_FALSE(shot.isNull());
  const WindowInfo* info = GetWindowInfo(frame);
  // The ink of each label: its rightmost dark column and its count of dark pixels.
  auto ink = [&](size_t i) {
    // A label without ink gives -1 and 0. The picture holds the whole frame, so the offset of the
    // client area is added to each position.
    int right = -1, dark = 0;
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 300; ++x) {
        const QColor c =
            shot.pixelColor(info->client.left + 10 + x, info->client.top + 10 + 30 * static_cast<int>(i) + y);
        if (c.lightness() < 100) {
          right = std::max(right, x);
          ++dark;
        }
      }
    }
    return std::pair<int, int>{right, dark};
  };
  // A second blank moves the last letter right by more than one pixel.
  EXPECT_GT(ink(0).first, ink(1).first + 1) << "both blanks drawn";
  EXPECT_EQ(ink(2).first, ink(3).first) << "the & not drawn, the markup drawn as it is";
  // Both labels show the same letters, so the additional dark pixels can only come from the
  // underline.
  EXPECT_GT(ink(2).second, ink(3).second) << "the N underlined";
  // Both the right edge and the count of dark pixels must agree.
  EXPECT_EQ(ink(4), ink(5)) << "&& drawn as one &";
  EXPECT_GT(ink(3).first, 30) << "<b> drawn as text";
  EXPECT_EQ(qt::ShownText(GetDlgItem(frame, 100)), "exist.  Do");
  testing_support::RemoveScratchFolder(folder);
}

// Typing into an edit control costs the same for each character, however long its text:
// its widget takes the changes once a frame, not the whole text anew for each character.
TEST_F(QtHostTest, TypingALongTextIntoAnEditControlTakesTimeInProportionToIt) {
  const HWND frame = CreateTestWindow();
  const HWND line = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 300, 20, frame,
                                 reinterpret_cast<HMENU>(1), nullptr, nullptr);
  const HWND lines = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE, 10, 40, 300, 100,
                                  frame, reinterpret_cast<HMENU>(2), nullptr, nullptr);
  const std::string typed(16000, 'n');
  // A steady clock is not moved by changes to the system time. The measured span takes in both
  // fields and the reading of their texts.
  const auto start = std::chrono::steady_clock::now();
  std::string shownLine, shownLines;
  // The texts are read in a step before "close", while the widgets still exist. ShownText first
  // shows whatever was gathered, so both must hold all 16,000 characters.
  Script({[&] { SetFocus(line); }, "type " + typed, [&] { SetFocus(lines); }, "type " + typed,
          [&] {
            shownLine = qt::ShownText(line);
            shownLines = qt::ShownText(lines);
          },
          "close"});
  RunLoop();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 8.0) << "32,000 characters typed";
  EXPECT_EQ(shownLine, typed);
  EXPECT_EQ(shownLines, typed);
}

}  // namespace
}  // namespace win::testing
