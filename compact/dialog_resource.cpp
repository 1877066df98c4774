// Dialog 100 of compact, the About box.
#include "compact/resource_ids.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/dialog.h"

namespace {

// The last four numbers are x, y, width and height in dialog units: OK runs from 176 to 208 within
// the dialog's 217.
constexpr win::DialogItemTemplate kAboutItems[] = {
    {"STATIC", "#2", -1, SS_ICON, 11, 17, 18, 20},
    {"STATIC", "VYR Compact Utilty Version 1.3", -1, SS_LEFT | WS_GROUP, 38, 10, 119, 8},
    {"STATIC", "For use with Vyr Versions 1.x only", -1, SS_LEFT | WS_GROUP, 38, 40, 171, 9},
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 176, 6, 32, 14},
};

constexpr win::DialogResource kDialogs[] = {
    {IDD_ABOUTBOX,
     {DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 34, 22, 217, 55, "About Compact",
      "MS Sans Serif", 8, kAboutItems}},
};

}  // namespace

// The span points into an array with static storage, so it stays valid after the call.
std::span<const win::DialogResource> win::ModuleDialogTable() { return kDialogs; }
