// GDI drawn on a QImage through the Qt host's canvas, checked pixel by pixel, on the
// offscreen platform.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <cmath>
#include <string>
#include <vector>

#include "platform/win/gdi/bitmap.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdi_paint.h"
#include "platform/win/gdi/palette.h"
#include "platform/win/qt/classic_look.h"
#include "platform/win/qt/image_canvas.h"

// The program's bitmaps: this test program loads one, 12 x 3.
namespace win {
namespace {
// A '#' is a 1 bit and a '.' a 0 bit. The expected pixels of the monochrome bitmap test are worked
// out from these rows, so the two change together.
constexpr const char* kTestRows[] = {"##..........", "#.#.........", "..........##"};
constexpr BitmapResource kTestBitmaps[] = {{7, 12, 3, kTestRows}};
}  // namespace
// The span refers to a table of static storage, so it stays valid for the whole run.
std::span<const BitmapResource> ModuleBitmapTable() { return kTestBitmaps; }
}  // namespace win

namespace win {
namespace {

// Pixels of a Format_RGB32 image read back with full alpha, so the constants carry 0xFF on top to
// compare equal.
constexpr QRgb kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kRed = 0xFFFF0000;

// An image of a colour, a canvas and a device context on it.
class Surface {
 public:
  Surface(int width, int height, QRgb colour = kWhite) : image_(width, height, QImage::Format_RGB32), canvas_(image_) {
    image_.fill(colour);
    dc_ = CreateCanvasDC(&canvas_);
  }
  // The context goes before the canvas it draws on. The members follow in reverse order of
  // declaration, canvas before image, so image_ has to stay declared ahead of canvas_.
  ~Surface() { DeleteDC(dc_); }
  HDC dc() const { return dc_; }
  QRgb At(int x, int y) const { return image_.pixel(x, y); }
  const QImage& image() const { return image_; }

 private:
  QImage image_;
  qt::ImageCanvas canvas_;
  HDC dc_;
};

HPALETTE BluePalette() {
  // LOGPALETTE already holds one entry, so 127 more make room for 128. Entry i has a blue of 255 -
  // 2 * i, from 255 in the first to 1 in the last, so each band can be told by its colour.
  std::vector<BYTE> block(sizeof(LOGPALETTE) + 127 * sizeof(PALETTEENTRY));
  auto* description = reinterpret_cast<LOGPALETTE*>(block.data());
  description->palVersion = 0x300;
  description->palNumEntries = 128;
  for (int i = 0; i < 128; ++i) description->palPalEntry[i] = {0, 0, static_cast<BYTE>(255 - 2 * i), PC_RESERVED};
  return CreatePalette(description);
}

// The backdrop's bands: 128 bands of 5 units over 640, whatever the height.
void PaintBands(HDC dc, int width, int height, HPALETTE palette) {
  SaveDC(dc);
  SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExt(dc, 100, 640);
  SetViewportExt(dc, width, height);
  for (int i = 0; i < 128; ++i) {
    // Neighbouring bands share an edge, 5 * i + 5 being the next one's top, so rounding to pixels
    // must leave no row between them. At a height of 200 a band is 1.5625 pixels high; at 60 it is
    // less than half a pixel and many bands get no row.
    const RECT band{0, 5 * i, 100, 5 * i + 5};
    HBRUSH brush = CreateSolidBrush(PALETTEINDEX(static_cast<WORD>(i)));
    FillRect(dc, &band, brush);
    // FillRect takes the brush without selecting it, so it can be deleted at once.
    EXPECT_TRUE(DeleteObject(brush));
  }
  // Also takes the palette out of the context, which the caller needs before it can delete it.
  RestoreDC(dc, -1);
}

TEST(GdiTest, PaletteBandsCoverTheWholeAreaAtAnySize) {
  HPALETTE palette = BluePalette();
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{300, 200}, {640, 480}, {97, 1000}, {50, 60}}) {
    // The ground is pure green, a colour the palette lacks, so an unpainted pixel shows up in the
    // red and green sum below.
    Surface surface(width, height, 0xFF00FF00);
    PaintBands(surface.dc(), width, height, palette);
    if (height >= 128) {  // a pixel row a band or more: the first and the last band show
      EXPECT_EQ(surface.At(0, 0), qRgb(0, 0, 255));
      EXPECT_EQ(surface.At(width - 1, height - 1), qRgb(0, 0, 1));
    }
    // One above the highest blue, so the first row passes whatever its shade. Equal neighbours are
    // allowed, as a band may cover several rows.
    int previousBlue = 256;
    for (int y = 0; y < height; ++y) {
      const QRgb left = surface.At(0, y);
      ASSERT_EQ(surface.At(width - 1, y), left) << "a band spans the width, row " << y;
      ASSERT_EQ(qRed(left) + qGreen(left), 0) << "no pixel is left unpainted, row " << y;
      ASSERT_LE(qBlue(left), previousBlue) << "brightest on top";
      previousBlue = qBlue(left);
    }
  }
  EXPECT_TRUE(DeleteObject(palette));
}

// The gauge's drawing: a circle of radius 100 in a 300 x 300 isotropic window with y up,
// and a wedge from (100, 0) to an end point.
struct Wedge {
  int x, y;  // end point; (0, 0): no wedge
};

void PaintWedge(HDC dc, int width, int height, Wedge end, HBRUSH brush) {
  SaveDC(dc);
  SetMapMode(dc, MM_ISOTROPIC);
  SetWindowExt(dc, 300, 300);
  // The negative height turns the y axis upwards and the origin moves to the centre. On a 300 x
  // 300 surface one unit is one pixel, so the circle reaches from 50 to 250 both ways.
  SetViewportExt(dc, width, -height);
  SetViewportOrg(dc, width / 2, height / 2);
  // With the null brush the circle is only outlined, and its inside keeps the ground's colour
  // wherever no wedge covers it.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Ellipse(dc, -100, 100, 100, -100);
  if (end.x != 0 || end.y != 0) {
    SelectObject(dc, brush);
    // The wedge starts on the ray through (100, 0), which is angle 0, and runs to the ray through
    // the end point.
    Pie(dc, -100, 100, 100, -100, 100, 0, end.x, end.y);
  }
  RestoreDC(dc, -1);
}

// The colour at a logical angle (degrees, counter-clockwise from the right, y up) and
// radius of a circle drawn by PaintWedge on a square surface of `side` pixels.
QRgb AtAngle(const Surface& surface, int side, double degrees, double radius) {
  // Image rows grow downwards, so the sine is subtracted. On a side of 300, angle 90 at radius 60
  // is pixel (150, 90).
  const double scale = side / 300.0, radians = degrees * M_PI / 180.0;
  return surface.At(static_cast<int>(std::lround(side / 2 + std::cos(radians) * radius * scale)),
                    static_cast<int>(std::lround(side / 2 - std::sin(radians) * radius * scale)));
}

TEST(GdiTest, PieGoesCounterClockwiseOnTheScreenUnderAFlippedAxis) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  struct Case {
    const char* share;
    Wedge end;
    std::vector<double> inside, outside;  // angles of the wedge's inside and outside
  };
  // The end points lie near the circle at the share's angle: a third is 120 degrees, about (-50,
  // 87), given as (-49, 86). For 3/3 the end lies on the starting ray, which has to give a full
  // pie and not an empty one. The probed angles keep at least 5 degrees from a wedge's edges, some
  // 5 pixels at radius 60, to miss the black outline.
  const std::vector<Case> cases = {
      {"0/3", {0, 0}, {}, {10, 90, 180, 270, 350}},         {"1/4", {0, 99}, {10, 45, 80}, {100, 180, 270, 350}},
      {"2/4", {-99, 0}, {10, 90, 170}, {190, 270, 350}},    {"1/3", {-49, 86}, {10, 60, 110}, {130, 200, 300}},
      {"2/3", {-50, -86}, {10, 120, 230}, {250, 300, 350}}, {"7/8", {70, -70}, {10, 180, 310}, {320, 340}},
      {"3/3", {99, 0}, {10, 90, 180, 270, 355}, {}},
  };
  constexpr int kSide = 300;
  for (const Case& c : cases) {
    Surface surface(kSide, kSide);
    PaintWedge(surface.dc(), kSide, kSide, c.end, red);
    for (const double angle : c.inside)
      EXPECT_EQ(AtAngle(surface, kSide, angle, 60), kRed) << c.share << " at " << angle;
    for (const double angle : c.outside)
      EXPECT_EQ(AtAngle(surface, kSide, angle, 60), kWhite) << c.share << " at " << angle;
    // The outline of the circle, in the default pen, at the rightmost point.
    EXPECT_EQ(surface.At(kSide / 2 + 99, kSide / 2), kBlack) << c.share;
    EXPECT_EQ(surface.At(kSide / 2 + 105, kSide / 2), kWhite) << c.share;
  }
  EXPECT_TRUE(DeleteObject(red));
}

TEST(GdiTest, IsotropicMappingFitsTheSmallerSide) {
  Surface surface(400, 200);
  HDC dc = surface.dc();
  SetMapMode(dc, MM_ISOTROPIC);
  // The window extent is set before the viewport's, because the viewport is fitted to it. Here 200
  // / 300 is the smaller scale, so it holds for both axes and the width shrinks from 400 to 200.
  SetWindowExt(dc, 300, 300);
  SetViewportExt(dc, 400, -200);
  SetViewportOrg(dc, 200, 100);
  POINT points[] = {{100, 0}, {0, 100}, {-150, -150}, {0, 0}};
  ASSERT_TRUE(LPtoDP(dc, points, 4));
  EXPECT_EQ(points[0].x, 200 + 67);  // 100 units of 200/300 pixels, rounded
  EXPECT_EQ(points[0].y, 100);
  EXPECT_EQ(points[1].x, 200);
  EXPECT_EQ(points[1].y, 100 - 67);
  // -150 units become -100 pixels: 200 - 100 across, and 100 + 100 down because of the flipped
  // axis.
  EXPECT_EQ(points[2].x, 100);
  EXPECT_EQ(points[2].y, 200);
  EXPECT_EQ(points[3].x, 200);
  // The call returns the extent in force before it, which is how the fitted values can be read.
  EXPECT_EQ(SetViewportExt(dc, 1, 1), MAKELONG(200, static_cast<WORD>(-200))) << "the viewport was shrunk to fit";

  SetMapMode(dc, MM_TEXT);
  // The return value shows that the old extents outlive the change of mode, although MM_TEXT
  // doesn't use them.
  EXPECT_EQ(SetWindowExt(dc, 5, 5), MAKELONG(300, 300));
  POINT pixel{7, 9};
  SetViewportOrg(dc, 0, 0);
  LPtoDP(dc, &pixel, 1);
  EXPECT_EQ(pixel.x, 7) << "MM_TEXT ignores the extents";
  EXPECT_EQ(pixel.y, 9);
}

TEST(GdiTest, SaveAndRestoreKeepTheStateAndTheObjectsSelected) {
  Surface surface(20, 20);
  HDC dc = surface.dc();
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  EXPECT_EQ(SaveDC(dc), 1);
  // SelectObject returns the object it replaces, here the white brush of a fresh context. Level 1
  // thus holds the white brush with MM_TEXT, and level 2 the red one with MM_ANISOTROPIC.
  EXPECT_EQ(SelectObject(dc, red), GetStockObject(WHITE_BRUSH));
  SetMapMode(dc, MM_ANISOTROPIC);
  EXPECT_EQ(SaveDC(dc), 2);
  EXPECT_FALSE(DeleteObject(red)) << "selected, and kept by a saved state";
  EXPECT_TRUE(RestoreDC(dc, -1));
  // SetMapMode returns the previous mode, so setting the same one again reads the state without
  // changing it.
  EXPECT_EQ(SetMapMode(dc, MM_ANISOTROPIC), MM_ANISOTROPIC);
  // A positive number names a saved level, while -1 means the latest one. This brings back the
  // white brush and releases the red.
  EXPECT_TRUE(RestoreDC(dc, 1));
  EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_TEXT);
  EXPECT_FALSE(RestoreDC(dc, -1)) << "nothing saved any more";
  EXPECT_TRUE(DeleteObject(red)) << "no longer selected";
  EXPECT_FALSE(DeleteObject(red)) << "gone";
  EXPECT_FALSE(DeleteObject(GetStockObject(NULL_BRUSH)));
  EXPECT_EQ(SelectObject(dc, red), nullptr);
}

TEST(GdiTest, MonochromeBitmapsShadowAndLetterTheBackdrop) {
  // The title picture: a shadow with DSNA at (8, 8), then the lettering with SRCPAINT at
  // (4, 4), in the default colours (0 bits black, 1 bits white).
  HBITMAP title = LoadBitmap(nullptr, reinterpret_cast<LPCSTR>(7));
  ASSERT_NE(title, nullptr);
  BITMAP description;
  ASSERT_EQ(GetObject(title, sizeof description, &description), static_cast<int>(sizeof description));
  EXPECT_EQ(description.bmWidth, 12);
  EXPECT_EQ(description.bmHeight, 3);
  // Rows are padded to 16 bits: 12 pixels need 2 bytes.
  EXPECT_EQ(description.bmWidthBytes, 2);
  EXPECT_EQ(description.bmBitsPixel, 1);
  EXPECT_EQ(LoadBitmap(nullptr, reinterpret_cast<LPCSTR>(8)), nullptr);

  const QRgb blue = qRgb(0, 0, 200);
  Surface surface(30, 20, blue);
  HDC memory = CreateCompatibleDC(surface.dc());
  HGDIOBJ previous = SelectObject(memory, title);
  EXPECT_FALSE(DeleteObject(title)) << "selected into the memory context";
  // This operation turns the ground black under 1 bits and keeps it under 0 bits. SRCPAINT then
  // turns it white under 1 bits and also keeps the rest, so the lettering has to come second to
  // lie over the shadow.
  EXPECT_TRUE(BitBlt(surface.dc(), 8, 8, 12, 3, memory, 0, 0, DSNA));
  EXPECT_TRUE(BitBlt(surface.dc(), 4, 4, 12, 3, memory, 0, 0, SRCPAINT));
  EXPECT_FALSE(BitBlt(surface.dc(), 0, 0, 12, 3, memory, 0, 0, 0x00BB0226)) << "a raster operation left out";
  // Putting the old bitmap back releases title, which can then be deleted.
  SelectObject(memory, previous);
  DeleteDC(memory);
  EXPECT_TRUE(DeleteObject(title));

  struct Expected {
    int x, y;
    QRgb colour;
  };
  // Each position is the target corner plus a column and row of the bitmap. The '#' in column 10
  // of row 2 gives lettering at (4 + 10, 4 + 2), and column 11 gives shadow at (8 + 11, 8 + 2).
  // (5, 5) and (9, 9) fall on the '.' in column 1 of row 1 and stay blue.
  for (const Expected& e : std::vector<Expected>{{4, 4, kWhite},
                                                 {5, 4, kWhite},
                                                 {4, 5, kWhite},
                                                 {6, 5, kWhite},
                                                 {14, 6, kWhite},  // lettering
                                                 {8, 8, kBlack},
                                                 {9, 8, kBlack},
                                                 {8, 9, kBlack},
                                                 {10, 9, kBlack},
                                                 {19, 10, kBlack},  // shadow
                                                 {5, 5, blue},
                                                 {9, 9, blue},
                                                 {3, 3, blue},
                                                 {25, 15, blue}}) {  // ground, untouched
    EXPECT_EQ(surface.At(e.x, e.y), e.colour) << e.x << ", " << e.y;
  }
}

// The bounding box of the pixels that are not `ground`.
QRect InkBox(const QImage& image, QRgb ground) {
  // An empty QRect united with another gives the other, so the first pixel found starts the box.
  // An image without ink returns an empty one.
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != ground) box |= QRect(x, y, 1, 1);
  return box;
}

TEST(GdiTest, TextInTheSystemFontAtItsPointAndPlacedInARectangle) {
  EXPECT_EQ(QFontInfo(qt::SystemFont()).family(), QStringLiteral("DejaVu Sans")) << "a font resolves";
  // Grey differs from both the black text and its white cells, so InkBox counts the two as ink and
  // measures whole cells.
  const QRgb grey = qRgb(128, 128, 128);
  Surface surface(200, 60, grey);
  HDC dc = surface.dc();
  const DWORD extent = GetTextExtent(dc, "Copying files...", 16);
  EXPECT_GT(LOWORD(extent), 60);
  EXPECT_GT(HIWORD(extent), 10);
  EXPECT_TRUE(TextOut(dc, 0, 0, "Copying files...", 16));
  // Black text on its cells filled white: the opaque background of a fresh context.
  const QRect cells = InkBox(surface.image(), grey);
  EXPECT_EQ(cells, QRect(0, 0, LOWORD(extent), HIWORD(extent)));
  EXPECT_EQ(surface.At(0, 0), kWhite);
  bool anyBlack = false;
  for (int x = 0; x < LOWORD(extent); ++x)
    for (int y = 0; y < HIWORD(extent); ++y) anyBlack = anyBlack || surface.At(x, y) == kBlack;
  EXPECT_TRUE(anyBlack);

  Surface placed(200, 60, grey);
  RECT rect{0, 0, 200, 55};
  const int height =
      DrawText(placed.dc(), "66% complete", -1, &rect, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP);
  const DWORD lineExtent = GetTextExtent(placed.dc(), "66% complete", 12);
  EXPECT_EQ(height, HIWORD(lineExtent));
  const QRect line = InkBox(placed.image(), grey);
  // The rectangle's bottom, 55, is exclusive, so the last row is 54.
  EXPECT_EQ(line.bottom(), 54) << "on the bottom line";
  // In columns 0 to 199 a centred line has left + right = 199. An odd width can't be centred
  // exactly: 81 pixels from 59 to 139 add up to 198, hence the tolerance of 1.
  EXPECT_LE(std::abs(line.left() + line.right() - 199), 1) << "centred";
}

}  // namespace
}  // namespace win
