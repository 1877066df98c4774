#!/usr/bin/python3
"""Writes setup's picture resources as C++ tables of rows, from nothing but a free font
and a few shapes, so that the same files come out every time:

  title_bitmap.cpp  bitmap 102: the words "vyr Setup" in DejaVu Sans Bold Oblique, 250 x 42,
                    one bit a pixel, the lettering white ('#') on black ('.');
  main_icon.cpp     icon MAIN: a floppy disk with a tick on its label, 32 x 32, in the old
                    16-colour palette and in black and white.

Run it from anywhere: setup/make_resources.py (Debian: python3-pil, fonts-dejavu-extra).
"""
import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf"
WIDTH, HEIGHT, MARGIN = 250, 42, 2


def title_rows():
    text = "vyr Setup"
    # The largest size whose lettering fits inside the margins.
    for size in range(60, 8, -1):
        font = ImageFont.truetype(FONT, size)
        left, top, right, bottom = font.getbbox(text)
        if right - left <= WIDTH - 2 * MARGIN and bottom - top <= HEIGHT - 2 * MARGIN:
            break
    image = Image.new("L", (WIDTH, HEIGHT), 0)
    draw = ImageDraw.Draw(image)
    y = (HEIGHT - (bottom - top)) // 2 - top
    draw.text((MARGIN - left, y), text, font=font, fill=255)
    return ["".join("#" if image.getpixel((x, y)) >= 128 else "." for x in range(WIDTH)) for y in range(HEIGHT)]


def icon_rows():
    """The colour image (palette digits, '.' transparent) and the black-and-white one."""
    colour = [["." for _ in range(32)] for _ in range(32)]
    mono = [["." for _ in range(32)] for _ in range(32)]

    def fill(x0, y0, x1, y1, c, m):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                colour[y][x] = c
                mono[y][x] = m

    fill(2, 2, 29, 29, "0", "#")      # outline
    fill(3, 3, 28, 28, "4", "#")      # the disk's body, dark blue
    fill(9, 3, 22, 11, "7", "o")      # the shutter, light grey
    fill(17, 4, 20, 10, "8", "#")     # its window
    fill(6, 15, 25, 28, "F", "o")     # the label, white
    fill(3, 3, 4, 4, "0", "#")        # the cut corner
    # A tick on the label, two pixels thick, green on colour and black in black and white.
    tick = [(9, 21), (10, 22), (11, 23), (12, 24), (13, 23), (14, 22), (15, 21), (16, 20), (17, 19), (18, 18),
            (19, 17), (20, 16), (21, 16)]
    for x, y in tick:
        for dx, dy in ((0, 0), (1, 0), (0, 1)):
            colour[y + dy][x + dx] = "2"
            mono[y + dy][x + dx] = "#"
    return ["".join(r) for r in colour], ["".join(r) for r in mono]


def cpp_rows(name, rows):
    body = "\n".join('    "%s",' % row for row in rows)
    return "constexpr const char* %s[] = {\n%s\n};\n" % (name, body)


def write(path, text):
    with open(os.path.join(HERE, path), "w", encoding="ascii", newline="\n") as out:
        out.write(text)


def main():
    write("title_bitmap.cpp",
          "// Bitmap 102, the title picture: \"vyr Setup\" in DejaVu Sans Bold Oblique, the lettering\n"
          "// white ('#') on black. Written by setup/make_resources.py; not to be edited by hand.\n"
          "#include \"platform/win/gdi/bitmap.h\"\n\n"
          "namespace win {\nnamespace {\n\n" + cpp_rows("kTitleRows", title_rows()) +
          "\nconstexpr BitmapResource kBitmaps[] = {{102, %d, %d, kTitleRows}};\n\n"
          "}  // namespace\n\nstd::span<const BitmapResource> ModuleBitmapTable() { return kBitmaps; }\n\n"
          "}  // namespace win\n" % (WIDTH, HEIGHT))
    colour, mono = icon_rows()
    write("main_icon.cpp",
          "// Icon MAIN: a floppy disk with a tick on its label. Written by setup/make_resources.py;\n"
          "// not to be edited by hand.\n"
          "#include \"platform/win/user/icon.h\"\n#include \"setup/resource_ids.h\"\n\n"
          "namespace win {\nnamespace {\n\n" + cpp_rows("kColourRows", colour) + "\n" + cpp_rows("kMonoRows", mono) +
          "\nconstexpr IconResource kIcons[] = {{IDI_MAIN, 32, 32, kColourRows, kMonoRows}};\n\n"
          "}  // namespace\n\nstd::span<const IconResource> ModuleIconTable() { return kIcons; }\n\n"
          "}  // namespace win\n")


if __name__ == "__main__":
    main()
