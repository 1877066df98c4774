// Icon MAIN: a floppy disk with a tick on its label. Written by setup/make_resources.py;
// not to be edited by hand.
#include "platform/win/user/icon.h"
#include "setup/resource_ids.h"

namespace win {
namespace {

// Holds one icon as text, in a colour and a monochrome picture, and hands it out through
// ModuleIconTable. Both pictures are 32 strings of 32 characters, matching the sizes given in
// kIcons. They show the same shape: the dots fall in the same places, so a change to the outline
// has to reach both.
constexpr const char* kColourRows[] = {
    "................................", "................................", "..0000000000000000000000000000..",
    "..0004444777777777777774444440..", "..0004444777777778888774444440..", "..0444444777777778888774444440..",
    "..0444444777777778888774444440..", "..0444444777777778888774444440..", "..0444444777777778888774444440..",
    "..0444444777777778888774444440..", "..0444444777777778888774444440..", "..0444444777777777777774444440..",
    "..0444444444444444444444444440..", "..0444444444444444444444444440..", "..0444444444444444444444444440..",
    "..0444FFFFFFFFFFFFFFFFFFFF4440..", "..0444FFFFFFFFFFFFFF222FFF4440..", "..0444FFFFFFFFFFFFF222FFFF4440..",
    "..0444FFFFFFFFFFFF22FFFFFF4440..", "..0444FFFFFFFFFFF22FFFFFFF4440..", "..0444FFFFFFFFFF22FFFFFFFF4440..",
    "..0444FFF22FFFF22FFFFFFFFF4440..", "..0444FFF222FF22FFFFFFFFFF4440..", "..0444FFFF22222FFFFFFFFFFF4440..",
    "..0444FFFFF222FFFFFFFFFFFF4440..", "..0444FFFFFF2FFFFFFFFFFFFF4440..", "..0444FFFFFFFFFFFFFFFFFFFF4440..",
    "..0444FFFFFFFFFFFFFFFFFFFF4440..", "..0444FFFFFFFFFFFFFFFFFFFF4440..", "..0000000000000000000000000000..",
    "................................", "................................",
};

// Follows the colour rows cell by cell: 7 and F become o, while 0, 2, 4 and 8 become #. Three
// strings share a source line, so picture row 15, the first of the label, opens the sixth line. A
// lost comma would join two strings and leave the array a row short without a compile error.
constexpr const char* kMonoRows[] = {
    "................................", "................................", "..############################..",
    "..#######oooooooooooooo#######..", "..#######oooooooo####oo#######..", "..#######oooooooo####oo#######..",
    "..#######oooooooo####oo#######..", "..#######oooooooo####oo#######..", "..#######oooooooo####oo#######..",
    "..#######oooooooo####oo#######..", "..#######oooooooo####oo#######..", "..#######oooooooooooooo#######..",
    "..############################..", "..############################..", "..############################..",
    "..####oooooooooooooooooooo####..", "..####oooooooooooooo###ooo####..", "..####ooooooooooooo###oooo####..",
    "..####oooooooooooo##oooooo####..", "..####ooooooooooo##ooooooo####..", "..####oooooooooo##oooooooo####..",
    "..####ooo##oooo##ooooooooo####..", "..####ooo###oo##oooooooooo####..", "..####oooo#####ooooooooooo####..",
    "..####ooooo###oooooooooooo####..", "..####oooooo#ooooooooooooo####..", "..####oooooooooooooooooooo####..",
    "..####oooooooooooooooooooo####..", "..####oooooooooooooooooooo####..", "..############################..",
    "................................", "................................",
};

// The colour rows come before the monochrome ones; both arrays have the same type, so the compiler
// would not notice them swapped.
constexpr IconResource kIcons[] = {{IDI_MAIN, 32, 32, kColourRows, kMonoRows}};

}  // namespace

// The span points into a constant array that lasts as long as the program, so callers may keep it.
// Its length comes from the array, and a further icon needs no change here.
std::span<const IconResource> ModuleIconTable() { return kIcons; }

}  // namespace win
