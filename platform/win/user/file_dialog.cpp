// The common file dialogs: a dialog of the layer's own, from a template laid out as the
// old platform's.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "platform/win/kernel/ansi.h"
#include "platform/win/kernel/dos_path.h"
#include "platform/win/user/commdlg.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/dialog.h"
#include "platform/win/user/driver.h"
#include "platform/win/user/message_box.h"
#include "platform/win/user/window_store.h"

namespace fs = std::filesystem;

namespace win {
namespace {

// Shared by both dialogs and set to 0 at the start of each run. A plain cancel leaves it 0, which
// is how a program tells a cancel from a failure when it gets FALSE.
DWORD lastError = 0;

constexpr DWORD kLabel = WS_CHILD | SS_LEFT;
constexpr DWORD kList = WS_CHILD | WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY;
constexpr DWORD kCombo = WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kButton = WS_CHILD | WS_TABSTOP;

// The ids are what FileDialogProc and FillLists find the controls by. The files list and the
// drives sort themselves; the folders list and the types must not, because their indices are used
// to look up folderPaths and filters.
constexpr DialogItemTemplate kOpenItems[] = {
    {"STATIC", "File &Name:", stc3, kLabel, 6, 6, 76, 9},
    {"EDIT", "", edt1, WS_CHILD | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 6, 16, 90, 12},
    {"LISTBOX", "", lst1, kList | LBS_SORT, 6, 32, 90, 68},
    {"STATIC", "&Directories:", -1, kLabel, 110, 6, 92, 9},
    {"STATIC", "", stc1, kLabel | SS_NOPREFIX, 110, 18, 92, 9},
    {"LISTBOX", "", lst2, kList, 110, 32, 92, 68},
    {"STATIC", "List Files of &Type:", stc2, kLabel, 6, 104, 90, 9},
    {"COMBOBOX", "", cmb1, kCombo, 6, 114, 90, 36},
    {"STATIC", "Dri&ves:", stc4, kLabel, 110, 104, 92, 9},
    {"COMBOBOX", "", cmb2, kCombo | CBS_SORT, 110, 114, 92, 68},
    {"BUTTON", "OK", IDOK, kButton | BS_DEFPUSHBUTTON, 208, 6, 50, 14},
    {"BUTTON", "Cancel", IDCANCEL, kButton | BS_PUSHBUTTON, 208, 24, 50, 14},
    {"BUTTON", "&Help", pshHelp, kButton | BS_PUSHBUTTON, 208, 46, 50, 14},
    {"BUTTON", "&Read Only", chx1, kButton | BS_AUTOCHECKBOX, 208, 68, 50, 12},
};

constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

struct Filter {
  std::string description;
  std::string pattern;
};

// The state of one run. It lives on the stack of RunFileDialog while the modal loop runs, and the
// window reaches it through DWL_USER. `folder` is a host path, `pattern` a list separated by
// semicolons, and `ofn` remains the program's own structure.
struct FileDialog {
  OPENFILENAME* ofn;
  bool save;
  std::vector<Filter> filters;
  std::string folder;
  std::string pattern;
  std::vector<std::string> folderPaths;  // the folders list's items, as paths
};

// Reads pairs of NUL-terminated strings up to an empty one: "Text\0*.txt\0All\0*.*\0\0" gives two
// filters. When a description has no pattern after it, the pointer stays on the closing NUL, so
// the loop ends there and does not read past the list.
std::vector<Filter> ParseFilters(LPCSTR filter) {
  std::vector<Filter> filters;
  while (filter && *filter) {
    Filter f{filter, ""};
    filter += std::strlen(filter) + 1;
    f.pattern = filter;
    if (*filter) filter += std::strlen(filter) + 1;
    filters.push_back(f);
  }
  return filters;
}

// The filter as the program gave it, with its NULs shown as '|' (the framework's form).
std::string FilterText(LPCSTR filter) {
  // "Text\0*.txt\0\0" becomes "Text|*.txt||". A null filter gives empty text, while an empty list
  // gives a single '|'.
  std::string text;
  while (filter && *filter) {
    text += filter;
    text += '|';
    filter += std::strlen(filter) + 1;
  }
  if (filter) text += '|';
  return text;
}

std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A file name against a pattern list ("*.vyr;*.qel"), without regard to case.
bool MatchOne(std::string_view name, std::string_view pattern) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == '*') {
    // The star is tried against each tail of the name, the empty one included, hence `<=`. For
    // "a.vyr" and "*.vyr" the tail "a.vyr" fails against ".vyr" and the next one, ".vyr", matches.
    for (size_t i = 0; i <= name.size(); ++i) {
      if (MatchOne(name.substr(i), pattern.substr(1))) return true;
    }
    return false;
  }
  // What is left of the pattern needs a character here, even for '?'.
  if (name.empty()) return false;
  if (pattern[0] != '?' && AnsiLowerChar(static_cast<BYTE>(pattern[0])) != AnsiLowerChar(static_cast<BYTE>(name[0])))
    return false;
  return MatchOne(name.substr(1), pattern.substr(1));
}

// Tries the patterns one by one. For "*.vyr;*.qel" the pieces are 0 to 5 and 6 to 11; then `start`
// becomes 12, past the size of 11, and the loop ends. Empty pieces are skipped, so an empty list
// matches nothing.
bool Matches(const std::string& name, const std::string& patterns) {
  size_t start = 0;
  while (start <= patterns.size()) {
    const size_t end = std::min(patterns.find(';', start), patterns.size());
    const std::string one = Trim(std::string_view(patterns).substr(start, end - start));
    // "*.*" matches every name, with or without a dot, as on the old platform.
    if (one == "*.*" || (!one.empty() && MatchOne(name, one))) return true;
    start = end + 1;
  }
  return false;
}

// The error code keeps the call from throwing: a path that is empty, missing or cannot be examined
// is simply no folder. Accept relies on this for names that resolve to nothing.
bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

std::string CurrentFolder() {
  std::error_code error;
  const fs::path cwd = fs::current_path(error);
  return error ? std::string("/") : cwd.string();
}

// Works on the text alone, without looking at the disk or following links: "/a/b/../c/" becomes
// "/a/c". The root keeps its slash, and an empty path becomes "/".
std::string Normal(const fs::path& path) {
  std::string text = path.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text.empty() ? std::string("/") : text;
}

// The host path a name typed into the dialog stands for: a DOS name, taken from the
// folder the dialog shows; empty for a drive that is not there.
std::string Resolve(const FileDialog& dialog, const std::string& name) {
  // The empty result must not go through Normal, which would turn it into "/" and make a missing
  // drive look like the root folder.
  const std::string path = HostPathFrom(dialog.folder, name);
  return path.empty() ? path : Normal(path);
}

// Where the last component of a typed name starts: after its last separator, or after
// the drive of a name such as "C:*.VYR".
size_t LastComponent(const std::string& name) {
  // "SUB\*.VYR" gives 4, "C:*.VYR" gives 2 and "A.VYR" gives 0.
  const size_t separator = name.find_last_of("\\/");
  if (separator != std::string::npos) return separator + 1;
  return name.size() >= 2 && name[1] == ':' ? 2 : 0;
}

// The folder as the old dialog showed it: its DOS path in lower case.
std::string FolderLabel(const std::string& folder) {
  std::string label = DosPath(folder);
  AnsiLower(label.data());
  return label;
}

// Rebuilds the label and the lists from `folder` and `pattern`, so a caller sets those first. The
// folders list and folderPaths are cleared together and must grow together, since a selected index
// is used directly in folderPaths.
void FillLists(HWND window, FileDialog& dialog) {
  SetDlgItemText(window, stc1, FolderLabel(dialog.folder).c_str());
  const HWND files = GetDlgItem(window, lst1);
  const HWND folders = GetDlgItem(window, lst2);
  SendMessage(files, LB_RESETCONTENT, 0, 0);
  SendMessage(folders, LB_RESETCONTENT, 0, 0);
  dialog.folderPaths.clear();
  // The folders list: the drive's root, the folders from it down to the open one, indented
  // a step a level, then the open folder's own folders one step further in.
  const std::string dos = DosPath(dialog.folder);
  // The first three characters are the drive's root. "C:\APPS\VYR" gives the chain "C:\",
  // "C:\APPS", "C:\APPS\VYR"; for a root folder the loop below does not run and the chain has one
  // entry.
  std::vector<std::string> chain{dos.substr(0, 3)};
  for (size_t start = 3; start < dos.size();) {
    const size_t end = std::min(dos.find('\\', start), dos.size());
    chain.push_back(dos.substr(0, end));
    start = end + 1;
  }
  std::string indent;
  for (size_t level = 0; level < chain.size(); ++level) {
    const bool open = level + 1 == chain.size();
    std::string name = level == 0 ? chain[0] : chain[level].substr(chain[level].find_last_of('\\') + 1);
    if (level == 0) AnsiLower(name.data());
    SendMessage(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((indent + name).c_str()));
    // The open folder keeps the host path it already has; only the folders above it are turned
    // back from their DOS names.
    dialog.folderPaths.push_back(open ? dialog.folder : Normal(HostPathFrom(dialog.folder, chain[level])));
    indent += "  ";
  }
  std::vector<std::string> fileNames;
  std::vector<std::string> subfolders;
  std::error_code error;
  // A folder that cannot be read gives empty lists, and an error on the way ends the listing with
  // what was found so far.
  for (fs::directory_iterator it(dialog.folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    // Kept apart from `error`, which the loop tests: an entry whose kind cannot be read is passed
    // over and the listing goes on.
    std::error_code kindError;
    if (it->is_directory(kindError)) {
      subfolders.push_back(name);
    } else if (it->is_regular_file(kindError) && Matches(name, dialog.pattern)) {
      fileNames.push_back(name);
    }
  }
  // Names equal but for case are ordered by their bytes, so "Docs" and "docs" have a fixed order.
  // The sorting is done here because the list box itself must keep the chain above the subfolders.
  auto caseless = [](const std::string& a, const std::string& b) {
    std::string x = a, y = b;
    AnsiLower(x.data());
    AnsiLower(y.data());
    return x != y ? x < y : a < b;
  };
  std::sort(subfolders.begin(), subfolders.end(), caseless);
  for (const std::string& name : subfolders) {
    SendMessage(folders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((indent + name).c_str()));
    dialog.folderPaths.push_back(Normal(fs::path(dialog.folder) / name));
  }
  // The last link of the chain is the open folder, and its index in the list is the same because
  // the chain was added first.
  SendMessage(folders, LB_SETCURSEL, chain.size() - 1, 0);
  for (const std::string& name : fileNames) SendMessage(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));

  // The drives: those of the prefix, the one that holds the open folder selected.
  const HWND drives = GetDlgItem(window, cmb2);
  SendMessage(drives, CB_RESETCONTENT, 0, 0);
  const char current = static_cast<char>(AnsiLowerChar(static_cast<BYTE>(DosPath(dialog.folder)[0])));
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const std::string root = HostPath(std::string(1, letter) + ":\\");
    if (root.empty() || !IsFolder(root)) continue;
    const std::string item = std::string(1, letter) + ":";
    // The combo box sorts its items, so the index it gives back is used for the selection rather
    // than a count kept here.
    const LRESULT at = SendMessage(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    if (letter == current) SendMessage(drives, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
}

// `folder` may refer to an item of folderPaths, which FillLists clears. It is therefore copied
// into the dialog first and must not be read after that call. The name field then shows the
// pattern, replacing what was typed.
void OpenFolder(HWND window, FileDialog& dialog, const std::string& folder) {
  dialog.folder = folder;
  FillLists(window, dialog);
  SetDlgItemText(window, edt1, dialog.pattern.c_str());
}

// Also serves for plain notices with an OK button; the result is then false and the callers ignore
// it.
bool Confirm(HWND window, const FileDialog& dialog, const std::string& text, UINT type) {
  const char* title = dialog.ofn->lpstrTitle ? dialog.ofn->lpstrTitle : (dialog.save ? "Save As" : "Open");
  return ShowMessageBox(window, text.c_str(), title, type) == IDYES;
}

// OK: a pattern filters, a folder opens, a file name ends the dialog once the rules
// allow it.
void Accept(HWND window, FileDialog& dialog) {
  char buffer[4096 + 256];
  GetDlgItemText(window, edt1, buffer, sizeof buffer);
  const std::string name = Trim(buffer);
  if (name.empty()) {
    MessageBeep(0);
    return;
  }
  // Both the split of a pattern and the search for an extension start here, so the dot of a
  // folder, as in "A.B\LETTER", does not count as the extension of the file.
  const size_t last = LastComponent(name);
  // "SUB\*.VYR" opens SUB and filters by "*.VYR". If the folder is not there, the open one stays
  // and the new pattern is applied to it.
  if (name.find_first_of("*?") != std::string::npos) {
    if (last > 0) {
      const std::string folder = Resolve(dialog, name.substr(0, last));
      if (IsFolder(folder)) dialog.folder = folder;
    }
    dialog.pattern = name.substr(last);
    OpenFolder(window, dialog, dialog.folder);
    return;
  }
  std::string path = Resolve(dialog, name);
  // Asked before the default extension is added, so that typing a folder's name opens it and does
  // not turn it into a file name.
  if (IsFolder(path)) {
    OpenFolder(window, dialog, path);
    return;
  }
  // The default extension goes onto the name as typed, which then names its file as any
  // DOS name does, without regard to case.
  if (name.find('.', last) == std::string::npos && dialog.ofn->lpstrDefExt && *dialog.ofn->lpstrDefExt)
    path = Resolve(dialog, name + "." + dialog.ofn->lpstrDefExt);
  if (path.empty()) {
    // A drive that is not there names no file.
    MessageBeep(0);
    return;
  }
  const DWORD flags = dialog.ofn->Flags;
  std::error_code error;
  // Saving needs an existing folder whatever the flags say; opening asks for it only with
  // OFN_PATHMUSTEXIST. After the notice the dialog stays open for another try.
  if ((dialog.save || (flags & OFN_PATHMUSTEXIST)) && !IsFolder(fs::path(path).parent_path().string())) {
    Confirm(window, dialog, path + "\r\nPath does not exist.\r\nPlease verify that the correct path was given.",
            MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const bool exists = fs::exists(path, error);
  if (!dialog.save && (flags & OFN_FILEMUSTEXIST) && !exists) {
    Confirm(window, dialog, path + "\r\nFile not found.\r\nPlease verify that the correct filename was given.",
            MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // Any answer but Yes puts the focus back into the name field and keeps the dialog open; nothing
  // has been written to the program's structure by then.
  if (dialog.save && (flags & OFN_OVERWRITEPROMPT) && exists &&
      !Confirm(window, dialog, path + " already exists.\r\nDo you want to replace it?",
               MB_YESNO | MB_ICONEXCLAMATION)) {
    SetFocus(GetDlgItem(window, edt1));
    return;
  }
  OPENFILENAME& ofn = *dialog.ofn;
  // The extra one is the closing NUL: a path of 20 characters needs a buffer of at least 21.
  if (path.size() + 1 > ofn.nMaxFile) {
    // The platform leaves the size needed in the buffer's first word.
    if (ofn.nMaxFile >= 2) {
      // Held to 0xFFFF because the size must fit a WORD. It is copied bytewise since a character
      // buffer need not be aligned for one.
      const WORD needed = static_cast<WORD>(std::min<size_t>(path.size() + 1, 0xFFFF));
      std::memcpy(ofn.lpstrFile, &needed, sizeof needed);
    }
    // The dialog ends as a cancel, so this code is what tells the program that a name was chosen
    // but did not fit.
    lastError = FNERR_BUFFERTOOSMALL;
    EndDialog(window, IDCANCEL);
    return;
  }
  std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
  const size_t slash = path.find_last_of('/');
  // Offsets count from the start of the path: "/c/apps/a.vyr" has its last slash at 7, so the name
  // starts at 8, and with the dot at 9 the extension starts at 10.
  ofn.nFileOffset = static_cast<WORD>(slash == std::string::npos ? 0 : slash + 1);
  const size_t dot = path.find_last_of('.');
  // A dot in a folder's name or at the very start of the file name is not taken for an extension;
  // the offset then points at the closing NUL.
  ofn.nFileExtension = static_cast<WORD>(dot != std::string::npos && dot > ofn.nFileOffset ? dot + 1 : path.size());
  if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
    const std::string title = path.substr(ofn.nFileOffset);
    // A long title is cut to leave room for the NUL. The test for a size above 0 keeps this
    // subtraction from wrapping round.
    const size_t count = std::min<size_t>(title.size(), ofn.nMaxFileTitle - 1);
    std::memcpy(ofn.lpstrFileTitle, title.data(), count);
    ofn.lpstrFileTitle[count] = 0;
  }
  EndDialog(window, IDOK);
}

FileDialog* DialogOf(HWND window) { return reinterpret_cast<FileDialog*>(GetWindowLongPtr(window, DWL_USER)); }

BOOL FileDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    FileDialog& dialog = *reinterpret_cast<FileDialog*>(lParam);
    // Stored before the controls are filled, so that a command set off by the filling finds the
    // state.
    SetWindowLongPtr(window, DWL_USER, lParam);
    if (dialog.save) SetDlgItemText(window, stc2, "Save File as &Type:");
    const HWND types = GetDlgItem(window, cmb1);
    for (const Filter& filter : dialog.filters) {
      SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter.description.c_str()));
    }
    const DWORD index = dialog.ofn->nFilterIndex;
    // The program counts filters from 1: index 2 of three picks item 1 here. Zero or a number past
    // the end falls back to the first filter, and an empty list is caught two lines below.
    const size_t chosen = index >= 1 && index <= dialog.filters.size() ? index - 1 : 0;
    SendMessage(types, CB_SETCURSEL, chosen, 0);
    dialog.pattern = dialog.filters.empty() ? "*.*" : Trim(dialog.filters[chosen].pattern);
    if (!(dialog.ofn->Flags & OFN_SHOWHELP)) ShowWindow(GetDlgItem(window, pshHelp), SW_HIDE);
    if (dialog.ofn->Flags & OFN_HIDEREADONLY) ShowWindow(GetDlgItem(window, chx1), SW_HIDE);
    FillLists(window, dialog);
    // A name the program left in its buffer goes before the pattern, so the buffer must hold a
    // terminated string, empty or not, when the dialog is called.
    const std::string initial = dialog.ofn->lpstrFile[0] ? std::string(dialog.ofn->lpstrFile) : dialog.pattern;
    SetDlgItemText(window, edt1, initial.c_str());
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  FileDialog* dialog = DialogOf(window);
  // Until WM_INITDIALOG has stored the state there is nothing to act on.
  if (!dialog) return FALSE;
  const int id = LOWORD(static_cast<DWORD>(wParam));
  const WORD code = HIWORD(static_cast<DWORD>(wParam));
  switch (id) {
    case IDOK: Accept(window, *dialog); return TRUE;
    case IDCANCEL: EndDialog(window, IDCANCEL); return TRUE;
    case pshHelp:
      // The message number is registered by name at run time, so a program recognises it by
      // registering the same name. It gets the structure it passed in.
      SendMessage(dialog->ofn->hwndOwner, RegisterWindowMessage(HELPMSGSTRING), 0,
                  reinterpret_cast<LPARAM>(dialog->ofn));
      return TRUE;
    case lst1: {
      const HWND files = GetDlgItem(window, lst1);
      const int selection = ListSelection(files);
      if (selection < 0) return TRUE;
      // The name goes into the edit field first, because Accept reads its input from there; a
      // double click is thus the same as selecting the name and pressing OK.
      SetDlgItemText(window, edt1, ListItems(files)[static_cast<size_t>(selection)].c_str());
      if (code == LBN_DBLCLK) Accept(window, *dialog);
      return TRUE;
    }
    case lst2:
      if (code == LBN_DBLCLK) {
        const int selection = ListSelection(GetDlgItem(window, lst2));
        if (selection >= 0 && static_cast<size_t>(selection) < dialog->folderPaths.size()) {
          OpenFolder(window, *dialog, dialog->folderPaths[static_cast<size_t>(selection)]);
        }
      }
      return TRUE;
    case cmb1:
      if (code == CBN_SELCHANGE) {
        // The types are listed in the order of `filters`, so the selected index picks the pattern
        // directly.
        const int selection = ListSelection(GetDlgItem(window, cmb1));
        if (selection >= 0 && static_cast<size_t>(selection) < dialog->filters.size()) {
          dialog->pattern = Trim(dialog->filters[static_cast<size_t>(selection)].pattern);
          OpenFolder(window, *dialog, dialog->folder);
        }
      }
      return TRUE;
    case cmb2:
      if (code == CBN_SELCHANGE) {
        const HWND drives = GetDlgItem(window, cmb2);
        const int selection = ListSelection(drives);
        if (selection >= 0) {
          // The item is "c:" and the added backslash makes it the drive's root, not the drive's
          // current folder. The folder is tested again, as it may have gone since the list was
          // filled.
          const std::string root = HostPath(ListItems(drives)[static_cast<size_t>(selection)] + "\\");
          if (IsFolder(root)) OpenFolder(window, *dialog, Normal(root));
        }
      }
      return TRUE;
    default: return FALSE;
  }
}

// Checks the structure, finds the starting folder, reports the dialog to the driver, runs it and
// reports the answer. A structure refused by the first two checks produces no event; past them, a
// "filedialog" event is followed by an "answer", even when the window cannot be made.
BOOL RunFileDialog(OPENFILENAME* ofn, bool save) {
  lastError = 0;
  if (!ofn || ofn->lStructSize != sizeof(OPENFILENAME)) {
    lastError = CDERR_STRUCTSIZE;
    return FALSE;
  }
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
    lastError = CDERR_INITIALIZATION;
    return FALSE;
  }
  FileDialog dialog{ofn, save, ParseFilters(ofn->lpstrFilter), {}, {}, {}};
  std::string initial = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
  if (!initial.empty()) {
    // A host path, as the dialogs return them (a folder of a path chosen before), or a
    // DOS name from the current directory.
    FileDialog base{ofn, save, {}, CurrentFolder(), {}, {}};
    // `base` exists only to give Resolve the current directory as the folder that names start
    // from.
    dialog.folder = initial.front() == '/' ? Normal(initial) : Resolve(base, initial);
  }
  // Covers no initial folder, a missing drive and a path that is not a folder.
  if (dialog.folder.empty() || !IsFolder(dialog.folder)) dialog.folder = CurrentFolder();
  const char* title = ofn->lpstrTitle ? ofn->lpstrTitle : (save ? "Save As" : "Open");
  char flags[16];
  std::snprintf(flags, sizeof flags, "0x%lx", static_cast<unsigned long>(ofn->Flags));
  // The fields are views, some of them into temporaries such as the filter text, which last only
  // until this call is over. A driver that wants to keep them must copy them.
  CurrentDriver().Event({"filedialog", save ? "save" : "open", title, ofn->lpstrDefExt ? ofn->lpstrDefExt : "",
                         FilterText(ofn->lpstrFilter), flags, initial});

  DialogTemplate form{kDialogStyle, 0, 0, 264, 134, title, "Helv", 8, kOpenItems};
  const HWND owner = ofn->hwndOwner ? ofn->hwndOwner : GetActiveWindow();
  const HWND window =
      CreateDialogIndirectParam(nullptr, &form, owner, FileDialogProc, reinterpret_cast<LPARAM>(&dialog));
  if (!window) {
    lastError = CDERR_INITIALIZATION;
    CurrentDriver().Event({"answer", "2", ""});
    return FALSE;
  }
  // From here on IsSaveFileDialog recognises the window, so this comes before the modal loop, in
  // which a driver may ask.
  SetWindowKind(window, WindowKind::FileDialog);
  // Centred over the owner, as the platform places its common dialogs.
  if (const WindowInfo* o = GetWindowInfo(TopLevelOf(owner))) {
    const RECT r = GetWindowInfo(window)->rect;
    // An owner at 100 and 600 wide puts a dialog 400 wide at 100 + 200 / 2 = 200. A dialog wider
    // than its owner could get a negative place, which is raised to 0.
    const LONG x = std::max<LONG>(0, o->rect.left + (o->rect.right - o->rect.left - (r.right - r.left)) / 2);
    const LONG y = std::max<LONG>(0, o->rect.top + (o->rect.bottom - o->rect.top - (r.bottom - r.top)) / 2);
    MoveWindow(window, x, y, r.right - r.left, r.bottom - r.top, FALSE);
  }
  const int result = RunModalLoop(window);
  const bool chosen = result == IDOK;
  // The program's buffer is read only after OK: when the path did not fit, its first bytes hold a
  // size and not a name. An outcome other than IDOK is reported as IDCANCEL.
  CurrentDriver().Event(
      {"answer", std::to_string(chosen ? IDOK : IDCANCEL), chosen ? std::string(ofn->lpstrFile) : std::string()});
  return chosen;
}

}  // namespace
}  // namespace win

BOOL GetOpenFileName(OPENFILENAME* ofn) { return win::RunFileDialog(ofn, false); }
BOOL GetSaveFileName(OPENFILENAME* ofn) { return win::RunFileDialog(ofn, true); }
DWORD CommDlgExtendedError() { return win::lastError; }

namespace win {

bool IsSaveFileDialog(HWND dialog) {
  const WindowInfo* info = GetWindowInfo(dialog);
  // The kind is tested before the state is fetched, since another dialog may keep something else
  // in DWL_USER and the cast would misread it.
  if (!info || info->kind != WindowKind::FileDialog) return false;
  const FileDialog* state = DialogOf(dialog);
  return state && state->save;
}

}  // namespace win
