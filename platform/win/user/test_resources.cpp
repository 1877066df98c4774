// The resources of the user layer's tests: a menu with a disabled item, accelerators, a
// dialog and an icon.
#include "platform/win/user/accelerator.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/dialog.h"
#include "platform/win/user/icon.h"
#include "platform/win/user/keyboard.h"
#include "platform/win/user/menu.h"
#include "platform/win/user/resource.h"

namespace {

// FindString searches this table by halves, so further entries must keep the ids ascending.
constexpr win::StringResource kStrings[] = {{1, "one"}};

constexpr win::MenuItemTemplate kFile[] = {
    {"&Open...\tCtrl+O", 101}, {"&Grey", 102, MF_GRAYED}, {nullptr}, {"E&xit", 103}};
constexpr win::MenuItemTemplate kHelp[] = {{"&About...", 201}};
// The bar's entries carry id 0 and point at the item arrays above; the commands have their ids
// there.
constexpr win::MenuItemTemplate kBar[] = {{"&File", 0, MF_POPUP, kFile}, {"&Help", 0, MF_POPUP, kHelp}};
constexpr win::MenuResource kMenus[] = {{7, kBar}};

// The keys share their ids with the items of kFile: Ctrl+O gives 101 and Ctrl+Shift+X gives 103,
// while Ctrl+G gives 102, the greyed item.
constexpr win::AcceleratorEntry kKeys[] = {
    {FVIRTKEY | FCONTROL, 'O', 101}, {FVIRTKEY | FCONTROL, 'G', 102}, {FVIRTKEY | FCONTROL | FSHIFT, 'X', 103}};
constexpr win::AcceleratorResource kAccelerators[] = {{7, kKeys}};

// The last item's text "#5" is a resource name: on WM_NCCREATE StaticWindowProc reads the 5 after
// the sign, loads that icon, which is the one in kIcons, and clears the text.
constexpr win::DialogItemTemplate kItems[] = {
    {"STATIC", "&Name:", -1, SS_LEFT, 4, 4, 40, 8},
    {"EDIT", "first", 10, WS_TABSTOP | WS_BORDER, 4, 14, 80, 12},
    {"BUTTON", "&Apply", 11, WS_TABSTOP | BS_PUSHBUTTON, 4, 30, 40, 14},
    {"BUTTON", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 6, 40, 14},
    {"BUTTON", "Cancel", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 100, 24, 40, 14},
    {"STATIC", "#5", 12, SS_ICON, 100, 44, 18, 20},
};
constexpr win::DialogResource kDialogs[] = {
    {50, {DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 10, 20, 160, 70, "Settings", "Helv", 8, kItems}}};

constexpr const char* kColour[] = {"4F", "F4"};
constexpr const char* kMono[] = {"#o", "o#"};
constexpr win::IconResource kIcons[] = {{5, 2, 2, kColour, kMono}};

}  // namespace

// The spans point into the constant arrays above, which last for the whole run, so callers may
// keep them.
std::span<const win::StringResource> win::ModuleStringTable() { return kStrings; }
std::span<const win::MenuResource> win::ModuleMenuTable() { return kMenus; }
std::span<const win::AcceleratorResource> win::ModuleAcceleratorTable() { return kAccelerators; }
std::span<const win::DialogResource> win::ModuleDialogTable() { return kDialogs; }
std::span<const win::IconResource> win::ModuleIconTable() { return kIcons; }
