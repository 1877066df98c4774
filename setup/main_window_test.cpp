// The program from WinMain on, in the test's own process: the backdrop and its title at
// any size, and the sequence's outcome when the path dialog is cancelled.
#include <gtest/gtest.h>

#include "platform/win/gdi/bitmap.h"
#include "platform/win/qt/qt_host.h"
#include "platform/win/user/proc_instance.h"
#include "setup/resource_ids.h"
#include "setup/setup_test_fixture.h"

namespace setup_testing {
namespace {

// Runs the whole program through WinMain inside the test and checks the main window's pixels and
// the recorded events. The script is prepared first, because WinMain returns only after the
// message loop has ended; its steps then act while the dialogs are open. ExpectBackdrop compares
// the painted window with the title resource itself, at several sizes.
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;

class MainWindowTest : public SetupTest {
 protected:
  int RunSetup() {
    // Only the address matters: it serves as an instance handle that is nonzero and unique.
    static char instance;
    char noCommandLine[] = "";
    return WinMain(reinterpret_cast<HINSTANCE>(&instance), nullptr, noCommandLine, SW_SHOWNORMAL);
  }
};

bool TitleBit(const win::BitmapResource& title, int x, int y) {
  // Callers pass coordinates less 4 or 8, which can be negative; the range tests must come before
  // the row is indexed.
  return x >= 0 && y >= 0 && x < title.width && y < title.height && title.rows[static_cast<size_t>(y)][x] == '#';
}

// The backdrop as it must be: 128 bands from the brightest blue down, over the whole
// client area; the title's lettering white at (4, 4) over its shadow at (8, 8).
void ExpectBackdrop(HWND window) {
  const win::qt::ClientPicture picture = win::qt::ClientPixels(window);
  RECT client;
  GetClientRect(window, &client);
  ASSERT_EQ(picture.width, client.right);
  ASSERT_EQ(picture.height, client.bottom);
  const int right = picture.width - 1, bottom = picture.height - 1;
  EXPECT_EQ(picture.At(right, 0), 0x0000FFu) << "the brightest band on top";
  // From 0xFF down to 0x01 in 128 bands is a step of 2 for each: 255 - 2 * 127 = 1.
  EXPECT_EQ(picture.At(right, bottom), 0x000001u) << "the darkest at the bottom";
  std::uint32_t previous = 0x0000FF;
  for (int y = 0; y < picture.height; ++y) {
    const std::uint32_t band = picture.At(right, y);
    ASSERT_EQ(band & 0xFFFF00, 0u) << "row " << y;
    // Equal neighbours are allowed because a band may cover several rows; in a low window bands
    // may also be skipped.
    ASSERT_LE(band, previous) << "row " << y;
    previous = band;
  }
  const win::BitmapResource& title = win::ModuleBitmapTable().front();
  ASSERT_EQ(title.id, IDB_TITLE);
  int lettering = 0, shadow = 0;
  // The extra 8 pixels take in the shadow, which reaches that far past the picture's size.
  for (int y = 0; y < title.height + 8 && y < picture.height; ++y) {
    for (int x = 0; x < title.width + 8 && x < picture.width; ++x) {
      std::uint32_t expected = picture.At(right, y);
      // Lettering is tested first because it is painted over the shadow: pixel (10, 10) looks at
      // title bit (6, 6), then at (2, 2). Where neither is set, the band must show through.
      if (TitleBit(title, x - 4, y - 4)) {
        expected = kWhite;
        ++lettering;
      } else if (TitleBit(title, x - 8, y - 8)) {
        expected = kBlack;
        ++shadow;
      }
      ASSERT_EQ(picture.At(x, y), expected) << x << ", " << y;
    }
  }
  // Without these counts, a blank title would pass the comparison above.
  EXPECT_GT(lettering, 1000);
  EXPECT_GT(shadow, 100);
}

TEST_F(MainWindowTest, TheBackdropFillsTheWindowAtEverySizeAndTheTitleKeepsItsPixels) {
  const int bound = win::BoundProcedureCount();
  Script({[] { ExpectBackdrop(mainWindow); },
          [] {
            MoveWindow(mainWindow, 0, 0, 320, 700, FALSE);
            UpdateWindow(mainWindow);
            ExpectBackdrop(mainWindow);
          },
          "resize 900 150", [] { UpdateWindow(mainWindow); }, "cancel", [] { ExpectBackdrop(mainWindow); }, "press 2"});
  EXPECT_EQ(RunSetup(), 0);
  EXPECT_EQ(Events("window").back(), Line({"window", "vyr Setup"}));
  // Cancelling ends the path dialog with 0, and button 2 then ends the failure dialog.
  EXPECT_EQ(Events("answer"), (std::vector<std::string>{Line({"answer", "0"}), Line({"answer", "2"})}));
  EXPECT_EQ(Events("dialog").back(), Line({"dialog", "1004", "vyr Setup"})) << "cancelled: the failure dialog";
  EXPECT_EQ(win::BoundProcedureCount(), bound) << "each bound procedure released once";
  EXPECT_FALSE(IsWindow(mainWindow));
}

}  // namespace
}  // namespace setup_testing
