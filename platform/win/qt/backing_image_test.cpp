// Painting into a window's backing image through GDI: the class background erases it
// where it is marked for erasing, and what a program draws stays until it draws again.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/win/automation/user_test_support.h"
#include "platform/win/gdi/gdi_object.h"
#include "platform/win/gdi/gdi_paint.h"
#include "platform/win/user/display_host.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/paint.h"
#include "tests/prefix/scratch_folder.h"

namespace win::testing {
namespace {

class BackingImageTest : public UserLayerTest {};

// Paints a blue square in the corner while drawBlue is set; otherwise paints nothing, as
// DefWindowProc does.
bool drawBlue = false;

LRESULT PaintedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT || !drawBlue) return DefWindowProc(window, message, wParam, lParam);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  const RECT square{0, 0, 10, 10};
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(dc, &square, blue);
  DeleteObject(blue);
  EndPaint(window, &paint);
  return 0;
}

// The client area's pixel at (x, y), from a picture of the window.
QRgb ClientPixel(HWND window, int x, int y, const std::string& folder) {
  const std::string path = folder + "/shot.png";
  EXPECT_TRUE(CurrentDisplayHost()->Shot(window, path));
  const QImage shot(QString::fromStdString(path));
  const WindowInfo* info = GetWindowInfo(window);
  return shot.pixel(info->client.left + x, info->client.top + y);
}

TEST_F(BackingImageTest, TheClassBackgroundErasesWhatIsMarkedAndDrawingStays) {
  const std::string folder = testing_support::MakeScratchFolder("vyr-backing");
  HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
  WNDCLASS painted{};
  painted.style = CS_HREDRAW | CS_VREDRAW;
  painted.lpfnWndProc = PaintedProc;
  painted.hbrBackground = green;
  painted.lpszClassName = "Painted";
  ASSERT_NE(RegisterClass(&painted), 0);
  const HWND window = CreateWindow("Painted", "Painted", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                                   nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  UpdateWindow(window);
  EXPECT_EQ(ClientPixel(window, 20, 20, folder), qRgb(0, 160, 0)) << "erased with the class brush";

  drawBlue = true;
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
  EXPECT_EQ(ClientPixel(window, 5, 5, folder), qRgb(0, 0, 255));
  EXPECT_EQ(ClientPixel(window, 20, 20, folder), qRgb(0, 160, 0));
  drawBlue = false;
  InvalidateRect(window, nullptr, FALSE);
  UpdateWindow(window);
  EXPECT_EQ(ClientPixel(window, 5, 5, folder), qRgb(0, 0, 255)) << "not erased between paints";
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
  EXPECT_EQ(ClientPixel(window, 5, 5, folder), qRgb(0, 160, 0)) << "erased when asked";

  DestroyWindow(window);
  UnregisterClass("Painted", nullptr);
  DeleteObject(green);
  testing_support::RemoveScratchFolder(folder);
}

}  // namespace
}  // namespace win::testing
