#!/usr/bin/python3
"""Writes the desktop's icons of the programs from the icons the programs draw themselves:
the 32 x 32 colour images of the icon resources in compact/icon_resource.cpp (compact: a to-do
list between the jaws of a press) and setup/main_icon.cpp (setup: a floppy disk with a
tick), in the old 16-colour palette. The data file's icon is compact's list alone, without
the press.

  dist/icons/hicolor/NxN/apps/vyr-compact.png, vyr-setup.png     N = 16, 32, 48, 64, 128, 256
  dist/icons/hicolor/NxN/mimetypes/application-x-vyr-data.png
  dist/icons/hicolor/scalable/...svg                              the same pixels as squares

Sizes that are a multiple of 32 are the pixels made larger, so that they stay sharp; 16 is
each 2 x 2 square averaged, 48 the image made three times larger and then averaged so.

  make_icons.py            writes the icons into dist/icons/hicolor
  make_icons.py --check    says whether the committed icons are what it makes (exit 1 if not)

Debian: python3-pil.
"""
import io
import os
import re
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SIZES = (16, 32, 48, 64, 128, 256)

# The old standard palette, as platform/win/qt/icon_painter.cpp paints it: '0' to 'F'.
PALETTE = (0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
           0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF)


def colour_rows(source):
    """The rows of the first colour image table in a resource source file."""
    with open(os.path.join(ROOT, source), encoding="ascii") as f:
        text = f.read()
    table = re.search(r"constexpr const char\* kColour\w*\[\] = \{(.*?)\};", text, re.S)
    rows = re.findall(r'"([^"]*)"', table.group(1))
    if len(rows) != 32 or any(len(row) != 32 for row in rows):
        raise SystemExit("%s: the colour image is not 32 x 32" % source)
    return rows


def data_file_rows(compact):
    """compact's list sheet alone: columns 8 to 23 of rows 6 to 25, the press left out."""
    return ["".join(c if 8 <= x <= 23 and 6 <= y <= 25 else "." for x, c in enumerate(row))
            for y, row in enumerate(compact)]


def image_of(rows):
    image = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c != ".":
                rgb = PALETTE[int(c, 16)]
                image.putpixel((x, y), (rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF, 255))
    return image


def scaled(image, size):
    if size % 32 == 0:
        return image.resize((size, size), Image.NEAREST)
    larger = next(k for k in range(1, 9) if 32 * k % size == 0 and 32 * k >= size)
    return image.resize((32 * larger, 32 * larger), Image.NEAREST).resize((size, size), Image.BOX)


def svg_of(rows):
    """Each run of one colour in a row as a rectangle of the 32 x 32 grid."""
    rects = []
    for y, row in enumerate(rows):
        x = 0
        while x < 32:
            c = row[x]
            end = x
            while end < 32 and row[end] == c:
                end += 1
            if c != ".":
                rects.append('<rect x="%d" y="%d" width="%d" height="1" fill="#%06X"/>' % (x, y, end - x,
                                                                                          PALETTE[int(c, 16)]))
            x = end
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32" '
            'shape-rendering="crispEdges">\n' + "\n".join(rects) + "\n</svg>\n")


def icons():
    """Every icon file as its path under hicolor/ and its bytes."""
    compact = colour_rows("compact/icon_resource.cpp")
    setup = colour_rows("setup/main_icon.cpp")
    named = (("apps", "vyr-compact", compact), ("apps", "vyr-setup", setup),
             ("mimetypes", "application-x-vyr-data", data_file_rows(compact)))
    files = {}
    for context, name, rows in named:
        image = image_of(rows)
        for size in SIZES:
            out = io.BytesIO()
            scaled(image, size).save(out, "PNG", optimize=True)
            files["%dx%d/%s/%s.png" % (size, size, context, name)] = out.getvalue()
        files["scalable/%s/%s.svg" % (context, name)] = svg_of(rows).encode("ascii")
    return files


def same(path, data):
    """Whether the file holds the same picture: the same pixels for a PNG, the same bytes
    for an SVG (a PNG's bytes may differ between versions of the library)."""
    if not os.path.isfile(path):
        return False
    if not path.endswith(".png"):
        with open(path, "rb") as f:
            return f.read() == data
    with Image.open(path) as committed, Image.open(io.BytesIO(data)) as made:
        return (committed.size == made.size and
                committed.convert("RGBA").tobytes() == made.convert("RGBA").tobytes())


def main():
    tree = os.path.join(HERE, "hicolor")
    files = icons()
    if sys.argv[1:] == ["--check"]:
        stale = [name for name, data in sorted(files.items()) if not same(os.path.join(tree, name), data)]
        for name in stale:
            print("not what make_icons.py makes: dist/icons/hicolor/" + name)
        return 1 if stale else 0
    if sys.argv[1:]:
        print(__doc__)
        return 2
    for name, data in files.items():
        path = os.path.join(tree, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
