// The C library's directory and stream calls as the old programs made them: on names that
// may be DOS paths (C:\VYR) or host paths. They keep the C library's names inside
// namespace dos, since the host's C library has calls of the same names that the rest of
// the process relies on.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace win {

// Drive C:, the Windows directory and the system directory exist on every machine, but a
// prefix starts without them: the calls that create folders and files on drive C: make
// the drive's folder first (and the prefix around it), and a file created in the Windows
// or the system directory makes that directory first. Nothing is made for a host path, or
// when drive C: is an entry of dosdevices (the user's own folder or link).
void MakeStandardFoldersFor(std::string_view fileName, bool forFile);

// Whether a name can be a DOS name at all: none holds a '"' or a control character.
bool CanBeDosName(std::string_view name);

// Opens a host file as a stream, as fopen does; only a regular file opens (a folder, a
// pipe or a device does not, so nothing waits on a pipe that no one writes).
std::FILE* OpenStream(const std::string& hostPath, const char* mode);

// The current directory, held open from construction, so that it can be gone back to
// whatever its name: one too long for a buffer, one with no DOS form that names it again,
// one renamed meanwhile. Goes back once: at Restore, else at destruction.
class SavedDirectory {
 public:
  SavedDirectory();
  SavedDirectory(const SavedDirectory&) = delete;
  SavedDirectory& operator=(const SavedDirectory&) = delete;
  ~SavedDirectory() { Restore(); }

  // Makes the saved directory the current one again; false when that failed.
  bool Restore();

 private:
  int fd_;
};

}  // namespace win

namespace dos {

// Stands for getcwd: the DOS form of the current directory; null when it does not fit.
char* getcwd(char* buffer, int size);
// Stands for chdir: enters the directory; 0 on success, -1 on failure.
int chdir(const char* path);
// Stands for mkdir: creates one directory level; 0 on success, -1 on failure.
int mkdir(const char* path);
// Stands for _fullpath: the full DOS path of a name; null when it does not fit.
char* _fullpath(char* buffer, const char* name, int size);
// Stands for fopen: opens the named file as a stream; null on failure.
std::FILE* fopen(const char* name, const char* mode);

}  // namespace dos
