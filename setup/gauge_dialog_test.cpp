// The copy progress gauge: its telling values, what it paints, and its hourglass.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/win/gdi/gdi_object.h"
#include "platform/win/qt/qt_host.h"
#include "platform/win/user/dialog.h"
#include "platform/win/user/icon.h"
#include "setup/resource_ids.h"
#include "setup/setup_test_fixture.h"

namespace setup_testing {
namespace {

// Tests the gauge from two sides: the functions that compute the wedge's end point and the
// percentage, and the real dialog, driven by messages and judged by its pixels. Create makes and
// paints the dialog; WM_USER then advances it, wParam 0 counting one entry and wParam 1 closing
// the count. The effects are read back from the globals filesDone and filesTotal and from a copy
// of the client area. Colours are 0xRRGGBB here, not in the byte order of a COLORREF.
constexpr std::uint32_t kRed = 0xFF0000, kBlack = 0x000000;

TEST(GaugeValuesTest, EndPointsAndPercentages) {
  struct Case {
    WORD done, total;
    LONG x, y;
    int percentage;
  };
  // The coordinates fit 100 times the cosine and sine with the fraction dropped: 3 of 10 is 108
  // degrees, -30.9 and 95.1, so -30 and 95. Full quarter turns give 99, not 100. Percentages are
  // cut too: 7 of 8 is 87.5, so 87. 29 of 100 must stay 29, though 0.29 * 100 in doubles falls
  // just short of it. 0 of 0 must not divide by zero, and 65535 is the largest WORD.
  for (const Case& c : std::vector<Case>{{0, 3, 0, 0, 0},
                                         {1, 4, 0, 99, 25},
                                         {2, 4, -99, 0, 50},
                                         {3, 4, 0, -99, 75},
                                         {1, 3, -49, 86, 33},
                                         {2, 3, -50, -86, 66},
                                         {7, 8, 70, -70, 87},
                                         {3, 3, 99, 0, 100},
                                         {3, 10, -30, 95, 30},
                                         {29, 100, -24, 96, 29},
                                         {0, 0, 0, 0, 0},
                                         {65535, 65535, 99, 0, 100}}) {
    const POINT end = GaugeEndPoint(c.done, c.total);
    EXPECT_EQ(end.x, c.x) << c.done << " of " << c.total;
    EXPECT_EQ(end.y, c.y) << c.done << " of " << c.total;
    EXPECT_EQ(GaugePercentage(c.done, c.total), c.percentage) << c.done << " of " << c.total;
  }
}

class GaugeDialogTest : public SetupTest {
 protected:
  HWND Create(short count) {
    const HWND gauge = CreateDialogParam(nullptr, MAKEINTRESOURCE(IDD_GAUGE), owner, GAUGEDLGPROC, count);
    EXPECT_NE(gauge, nullptr);
    UpdateWindow(gauge);  // as the sequence's PumpMessages paints it
    return gauge;
  }
  // The colour at a logical angle of the circle, at 60 of its 100 units from the centre.
  static std::uint32_t AtAngle(HWND gauge, double degrees) {
    const win::qt::ClientPicture picture = win::qt::ClientPixels(gauge);
    RECT client;
    GetClientRect(gauge, &client);
    // The value returned here lies outside the 24-bit colours, so it equals neither kRed nor
    // kBlack.
    if (picture.width != client.right || picture.height != client.bottom) return 0xFFFFFFFF;  // not painted
    // The smaller side of the client area counts as 300 units, which leaves the circle of radius
    // 100 a third of it. With a side of 150 pixels a unit is half a pixel, and the probe sits 30
    // pixels from the centre.
    const double unit = std::min(client.right, client.bottom) / 300.0, radians = degrees * M_PI / 180.0;
    // Angles run counterclockwise from the right; the sine is subtracted because client rows grow
    // downwards.
    return picture.At(static_cast<int>(client.right / 2 + std::cos(radians) * 60 * unit),
                      static_cast<int>(client.bottom / 2 - std::sin(radians) * 60 * unit));
  }
};

TEST_F(GaugeDialogTest, TheWedgeGrowsWithEachEntryAndTheClosingMessageFillsTheDisc) {
  const HWND gauge = Create(3);
  EXPECT_EQ(filesTotal, 3);
  EXPECT_EQ(filesDone, 0);
  EXPECT_NE(AtAngle(gauge, 30), kRed) << "no wedge before the first entry";
  SendMessage(gauge, WM_USER, 0, 0);
  // One of three ends the wedge at 120 degrees, so 60 lies inside it and 150 outside.
  EXPECT_EQ(AtAngle(gauge, 60), kRed) << "painted before SendMessage returns";
  EXPECT_NE(AtAngle(gauge, 150), kRed);
  SendMessage(gauge, WM_USER, 0, 0);
  EXPECT_EQ(filesDone, 2);
  // Two of three end it at 240 degrees, between the probes at 200 and 300.
  EXPECT_EQ(AtAngle(gauge, 200), kRed);
  EXPECT_NE(AtAngle(gauge, 300), kRed) << "two of three";
  SendMessage(gauge, WM_USER, 1, 0);
  EXPECT_EQ(filesDone, 3);
  for (const double angle : {10.0, 100.0, 200.0, 300.0, 355.0}) EXPECT_EQ(AtAngle(gauge, angle), kRed) << angle;
  DestroyWindow(gauge);
  // DeleteObject gives FALSE for a handle that no longer exists, so this shows that destroying the
  // dialog had already deleted the brush.
  EXPECT_FALSE(DeleteObject(gaugeBrush)) << "the brush went with the dialog";
}

TEST_F(GaugeDialogTest, TextsInTheCornerAndOnTheBottomLine) {
  const HWND gauge = Create(3);
  SendMessage(gauge, WM_USER, 0, 0);
  const win::qt::ClientPicture picture = win::qt::ClientPixels(gauge);
  // The top right corner, clear of both texts, gives the dialog's own background to compare with.
  const std::uint32_t face = picture.At(picture.width - 1, 0);
  // "Copying files..." in black on white cells from the top left corner.
  EXPECT_EQ(picture.At(0, 0), 0xFFFFFFu);
  bool inkInCorner = false, inkAtBottom = false, inkInGap = false;
  for (int x = 0; x < 60; ++x)
    for (int y = 0; y < 12; ++y) inkInCorner = inkInCorner || picture.At(x, y) == kBlack;
  // The percentage: centred on the bottom line, 5 pixels above the bottom edge.
  for (int x = picture.width / 2 - 20; x < picture.width / 2 + 20; ++x) {
    // In a client area 200 pixels high these are rows 188 to 194, and the gap below is rows 195 to
    // 199.
    for (int y = picture.height - 12; y < picture.height - 5; ++y)
      inkAtBottom = inkAtBottom || picture.At(x, y) == kBlack;
    for (int y = picture.height - 5; y < picture.height; ++y) inkInGap = inkInGap || picture.At(x, y) != face;
  }
  EXPECT_TRUE(inkInCorner);
  EXPECT_TRUE(inkAtBottom);
  EXPECT_FALSE(inkInGap);
}

TEST_F(GaugeDialogTest, AnEmptyListShowsTheOutlineUntilItClosesThenTheFullDisc) {
  const HWND gauge = Create(0);
  const win::qt::ClientPicture before = win::qt::ClientPixels(gauge);
  RECT client;
  GetClientRect(gauge, &client);
  // The circle's radius in pixels; the probe one pixel inside it, straight right of the centre,
  // must hit the outline.
  const int unit100 = static_cast<int>(std::min(client.right, client.bottom) / 3.0);
  EXPECT_EQ(before.At(client.right / 2 + unit100 - 1, client.bottom / 2), kBlack) << "the outline";
  EXPECT_NE(AtAngle(gauge, 90), kRed);
  EXPECT_EQ(GaugePercentage(filesDone, filesTotal), 0);
  SendMessage(gauge, WM_USER, 1, 0);
  EXPECT_EQ(AtAngle(gauge, 90), kRed);
  EXPECT_EQ(AtAngle(gauge, 270), kRed);
  // 0 of 0 counts as 0 percent, so the closing message cannot leave both counts at zero when the
  // list is empty.
  EXPECT_EQ(GaugePercentage(filesDone, filesTotal), 100);
}

TEST_F(GaugeDialogTest, TheMouseOverItKeepsTheHourglassAndCloseDoesNothing) {
  const HWND gauge = Create(2);
  // Starting from the arrow proves that the mouse message itself brings the hourglass back.
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  SendMessage(gauge, WM_MOUSEMOVE, 0, MAKELONG(10, 10));
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
  // The system menu's command and a bare WM_CLOSE are separate ways to close a window; the gauge
  // has to ignore both.
  SendMessage(gauge, WM_SYSCOMMAND, SC_CLOSE, 0);
  SendMessage(gauge, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(gauge)) << "the copy cannot be interrupted from it";
}

}  // namespace
}  // namespace setup_testing
