// Copying the listed files: each entry's target directory and Windows version decide
// whether and where it is copied; a compressed source arrives expanded. The first entry
// that fails ends the list with one message.
#include <cstring>

#include "platform/win/kernel/ansi.h"
#include "platform/win/kernel/dos_path.h"
#include "platform/win/kernel/lstr.h"
#include "platform/win/kernel/lzexpand.h"
#include "platform/win/kernel/version.h"
#include "platform/win/kernel/wsprintf.h"
#include "platform/win/user/message_box.h"
#include "platform/win/user/message_queue.h"
#include "setup/install_list.h"
#include "setup/setup.h"

namespace {

// The failure of an entry: the message composed with the entry's source name into the
// caller's buffer (156 bytes, which a name of at most 15 characters fits) and shown.
BOOL EntryFailed(LPSTR buffer, LPCSTR format, LPCSTR sourceName) {
  wsprintf(buffer, format, sourceName);
  MessageBox(mainWindow, buffer, nullptr, MB_OK | MB_ICONSTOP);
  return FALSE;
}

// A destination name is a file of the target directory: a drive, a folder or ".." in it
// would name a file elsewhere.
BOOL NamesFileInDirectory(LPCSTR name) {
  return std::strpbrk(name, ":\\/") == nullptr && std::strstr(name, "..") == nullptr;
}

// One more entry done: the gauge advances and shows it.
void Advance(HWND gauge) {
  SendMessage(gauge, WM_USER, 0, 0);
  PumpMessages();
}

}  // namespace

BOOL InstallListedFiles(HWND gauge, LPCSTR destination, std::FILE* list, short count) {
  // The system's directories with a backslash appended: read with room left for it.
  char windowsDir[kPathBufferSize], systemDir[kPathBufferSize];
  GetWindowsDirectory(windowsDir, sizeof windowsDir - 1);
  lstrcat(windowsDir, "\\");
  GetSystemDirectory(systemDir, sizeof systemDir - 1);
  lstrcat(systemDir, "\\");
  const BOOL windows30 = LOWORD(GetVersion()) == 0x0003;
  char message[kPathBufferSize];

  LZStart();
  BOOL result = TRUE;
  ListEntry entry;
  for (short remaining = count; remaining-- != 0;) {
    if (!ReadListEntry(list, &entry)) {
      // A list that ends, or breaks off, before its count of entries is a damaged list.
      MessageBox(mainWindow, "Cannot open INF file", nullptr, MB_OK | MB_ICONSTOP);
      result = FALSE;
      break;
    }
    const LPCSTR directory = entry.destKind == 1 ? windowsDir : entry.destKind == 2 ? systemDir : destination;
    if (lstrcmpi(entry.destName, "COMPACT.EXE") == 0) compactListed = TRUE;
    if (!windows30 && entry.win30Only != 0) continue;
    // A name longer than its 16 bytes hold names no file of the list: it is not cut into
    // the name of another.
    if (entry.sourceTooLong)
      result = EntryFailed(message, "Cannot open %s.", entry.sourceName);
    else if (entry.destTooLong)
      result = EntryFailed(message, "Cannot write %s.", entry.sourceName);
    else
      result = CopyListedFile(gauge, entry.sourceName, entry.destName, directory, entry.replaceExisting == 0);
    if (!result) break;
  }
  LZDone();
  return result;
}

BOOL CopyListedFile(HWND gauge, LPCSTR sourceName, LPCSTR destName, LPCSTR directory, BOOL keepExisting) {
  char target[kPathBufferSize];
  if (!NamesFileInDirectory(destName) || lstrlen(directory) + lstrlen(destName) >= kPathBufferSize)
    return EntryFailed(target, "Cannot write %s.", sourceName);
  lstrcpy(target, directory);
  lstrcat(target, destName);

  OFSTRUCT of;
  if (keepExisting && OpenFile(target, &of, OF_EXIST) != HFILE_ERROR) {
    Advance(gauge);
    return TRUE;
  }
  const int source = LZOpenFile(sourceName, &of, OF_READ);
  if (source < 0) return EntryFailed(target, "Cannot open %s.", sourceName);
  const int copy = LZOpenFile(target, &of, OF_CREATE);
  if (copy < 0) {
    LZClose(source);
    return EntryFailed(target, "Cannot write %s.", sourceName);
  }
  const LONG copied = CopyLZFile(source, copy);
  LZClose(source);
  LZClose(copy);
  if (copied < 0) return EntryFailed(target, "Error copying %s.", sourceName);
  Advance(gauge);
  return TRUE;
}
