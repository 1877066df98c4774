// Opening files by name as the platform's OpenFile does: bare names are looked for along
// the platform's search order, files are created with the folders every machine has.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/win/kernel/win_types.h"

using HFILE = int;
constexpr HFILE HFILE_ERROR = -1;

constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_WRITE = 0x0001;
constexpr UINT OF_READWRITE = 0x0002;
constexpr UINT OF_CREATE = 0x1000;
constexpr UINT OF_EXIST = 0x4000;

constexpr int OFS_MAXPATHNAME = 128;

struct OFSTRUCT {
  BYTE cBytes;
  BYTE fFixedDisk;
  WORD nErrCode;
  BYTE reserved[4];
  char szPathName[OFS_MAXPATHNAME];
};

namespace win {

struct OpenedFile {
  int fd = -1;           // -1: not opened
  std::string hostPath;  // what was opened, or created
};

// OpenFile's work for every caller that opens by name (OpenFile itself, LZOpenFile):
// finds, creates and opens the file as style says and fills `of` (when given) with the
// DOS path opened or the error code. A bare name (no drive, no '\' or '/') that is to be
// read is looked for in the current directory, the Windows directory, the system
// directory and the folder of the running program, in that order; every other name is
// taken as it stands. Only regular files open.
//
// A file is created (OF_CREATE) with `createMode` (the umask applies) and never through a
// link: a link at the name is replaced by the new file, wherever it points, or whether it
// points anywhere. For OF_EXIST a link is an entry that exists, dangling or not: it is
// not followed, so that nothing is taken for missing that a creation would replace.
OpenedFile OpenNamedFile(LPCSTR name, OFSTRUCT* of, UINT style, mode_t createMode = 0666);

}  // namespace win

// Stands for OpenFile: opens, creates or tests for the named file; a handle for _lclose,
// or HFILE_ERROR.
HFILE OpenFile(LPCSTR name, OFSTRUCT* of, UINT style);
// Stands for _lclose: closes a handle from OpenFile; 0 on success, HFILE_ERROR otherwise.
HFILE _lclose(HFILE file);
