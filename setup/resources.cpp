// setup's dialogs 1001 to 1004, in dialog units, with the font "Helv" at 8 points; setup
// has no menus and no accelerators.
#include "platform/win/user/accelerator.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/dialog.h"
#include "platform/win/user/menu.h"
#include "setup/resource_ids.h"

namespace win {
namespace {

// Describes setup's dialogs as constant tables and hands them out by way of ModuleDialogTable.
// Each entry of kDialogs joins an IDD_ number to a style, size, title, font and list of items, and
// the items carry the control ids that the dialog procedures work with. The tables are static, so
// the spans returned stay valid for the whole run.
constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefaultButton = WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kText = SS_LEFT | WS_GROUP;

// The edit stands first, which makes it first in the tab order. ES_UPPERCASE turns a typed c:\apps
// into C:\APPS.
constexpr DialogItemTemplate kPathItems[] = {
    {"EDIT", "", IDC_PATH_EDIT, WS_BORDER | WS_TABSTOP | ES_UPPERCASE | ES_AUTOHSCROLL, 23, 43, 157, 12},
    {"BUTTON", "OK", IDOK, kDefaultButton, 129, 6, 50, 14},
    {"BUTTON", "Cancel", IDCANCEL, kButton, 129, 23, 50, 14},
    {"STATIC", "&Path:", -1, kText, 4, 44, 18, 10},
    {"STATIC", "Welcome to the vyr Setup program.", -1, kText | SS_NOPREFIX, 4, 4, 118, 10},
    {"STATIC", "Enter the destination path in the edit field and press OK.", -1, kText, 4, 18, 121, 20},
};

// Return to Windows carries IDCANCEL and is the default button, so Enter and Esc both choose it.
constexpr DialogItemTemplate kSuccessItems[] = {
    {"BUTTON", "Return to &Windows", IDCANCEL, kDefaultButton, 6, 34, 72, 14},
    {"STATIC", "vyr has been successfully installed on your machine.", -1, kText, 5, 8, 153, 20},
    {"BUTTON", "&Read Introduction", IDC_READ_INTRODUCTION, kButton, 86, 34, 72, 14},
};

constexpr DialogItemTemplate kFailureItems[] = {
    {"BUTTON", "Cancel", IDCANCEL, kDefaultButton, 59, 31, 50, 14},
    {"STATIC", "vyr has not been installed. Run the setup program again to install vyr.", -1, kText, 7, 7, 170, 19},
};

// The gauge has no items, as PaintGauge draws its content.
constexpr DialogResource kDialogs[] = {
    {IDD_PATH, {kDialogStyle, 0, 0, 185, 62, "vyr Setup", "Helv", 8, kPathItems}},
    {IDD_GAUGE, {kDialogStyle, 0, 0, 213, 137, "vyr Setup", "Helv", 8, {}}},
    {IDD_SUCCESS, {kDialogStyle, 0, 0, 163, 54, "vyr Setup", "Helv", 8, kSuccessItems}},
    {IDD_FAILURE, {kDialogStyle, 0, 0, 185, 50, "vyr Setup", "Helv", 8, kFailureItems}},
};

}  // namespace

std::span<const DialogResource> ModuleDialogTable() { return kDialogs; }
std::span<const MenuResource> ModuleMenuTable() { return {}; }
std::span<const AcceleratorResource> ModuleAcceleratorTable() { return {}; }

}  // namespace win
