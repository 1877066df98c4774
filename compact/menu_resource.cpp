// Menu 2 and accelerator table 2 of compact.
#include "compact/resource_ids.h"
#include "platform/afx/ui/wnd.h"
#include "platform/win/user/accelerator.h"
#include "platform/win/user/menu.h"

namespace {

// An entry with a null text is a separator. The part after the tab is only shown; the key works
// through kAccelerators, so both have to change together.
constexpr win::MenuItemTemplate kFileMenu[] = {
    {"&Compact...\tCtrl+N", ID_FILE_COMPACT},
    {"&Dump...\tCtrl+D", ID_FILE_DUMP},
    {nullptr},
    {"E&xit", ID_APP_EXIT},
};
constexpr win::MenuItemTemplate kEditMenu[] = {{"&Copy\tCtrl+C", ID_EDIT_COPY}};
constexpr win::MenuItemTemplate kHelpMenu[] = {
    {"&Instructions", ID_HELP_INSTRUCTIONS},
    {nullptr},
    {"&About Compact...", ID_APP_ABOUT},
};
// The top entries only open popups and carry id 0, as they send no command of their own.
constexpr win::MenuItemTemplate kMenuBar[] = {
    {"&File", 0, MF_POPUP, kFileMenu},
    {"&Edit", 0, MF_POPUP, kEditMenu},
    {"&Help", 0, MF_POPUP, kHelpMenu},
};
// Menu and accelerator table share the id IDR_MAINFRAME, under which the frame is loaded.
constexpr win::MenuResource kMenus[] = {{IDR_MAINFRAME, kMenuBar}};

// Virtual keys N, D and C with the control key, without menu highlighting.
constexpr win::AcceleratorEntry kAccelerators[] = {
    {FVIRTKEY | FCONTROL | FNOINVERT, 'N', ID_FILE_COMPACT},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'D', ID_FILE_DUMP},
    {FVIRTKEY | FCONTROL | FNOINVERT, 'C', ID_EDIT_COPY},
};
constexpr win::AcceleratorResource kAcceleratorTables[] = {{IDR_MAINFRAME, kAccelerators}};

}  // namespace

// The span refers to a constant with static storage, so it stays valid for the whole run.
std::span<const win::MenuResource> win::ModuleMenuTable() { return kMenus; }
std::span<const win::AcceleratorResource> win::ModuleAcceleratorTable() { return kAcceleratorTables; }
