// The parsed copies of profile files that the profile calls read from.
//
// Each thread keeps its own cache, so that the copies need no lock and the change signal of
// its watcher goes to the thread that trusts them. A lookup on an unchanged file costs a
// comparison of the change generation, of the prefix variables and of the file name.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/kernel/change_watch.h"
#include "platform/win/kernel/profile_text.h"

namespace win {

class ProfileCache {
 public:
  // The cache of the calling thread.
  static ProfileCache& ForThisThread();

  // The value of key in section of the profile file that fileName names (a bare name in
  // the Windows directory), as the file is now; null when there is none. The value texts
  // ask for the same few keys of one file, by literal names, millions of times in a run: an
  // answer to names that are all constants of the program is kept by their addresses for
  // as long as nothing changed.
  const std::string* Value(const char* fileName, const char* section, const char* key);

 private:
  struct CachedFile {
    std::string hostPath;
    ProfileText text;
    std::optional<WatchHandle> watch;  // none: the copy cannot be trusted beyond this call
    unsigned readAt = 0;
  };
  struct CachedName {
    std::string fileName;
    CachedFile* file = nullptr;
    bool trusted = false;  // watched, and resolved independently of the current directory
    unsigned resolvedAt = 0;
  };

  // The prefix variables as last seen; any change makes every name resolve again.
  class PrefixVariables {
   public:
    bool Unchanged() const;
    void Capture();
    // A relative prefix would make every name depend on the current directory.
    bool AllAbsolute() const;

   private:
    // The C library adds a variable at the end of the array (moving the terminator, or the
    // whole array), closes up the gap of a removed one (changing the last entry) and gives a
    // replaced one a new string in its entry. So the array's address, its length, its last
    // entry and the entries of our variables tell that nothing changed, without reading the
    // other variables. (A string given to putenv and then changed in place is not seen.)
    char** array_ = nullptr;
    size_t length_ = 0;
    char* last_ = nullptr;
    std::array<size_t, 3> positions_{};  // kUnset for an unset variable
    std::array<char*, 3> entries_{};
    std::array<std::optional<std::string>, 3> values_;
  };

  // The cached name for fileName, its copy fresh as of generation.
  CachedName& Name(const char* fileName, unsigned generation);
  void Refresh(CachedName& name);
  CachedFile& FileAt(const std::string& hostPath);
  void DropUnreferencedFiles();

  ChangeWatcher watcher_;
  PrefixVariables prefixVariables_;
  std::vector<std::unique_ptr<CachedFile>> files_;
  struct ConstantAnswer {
    const char* fileName = nullptr;
    const char* section = nullptr;
    const char* key = nullptr;
    unsigned generation = 0;
    unsigned epoch = 0;
    const std::string* value = nullptr;
  };
  static constexpr size_t kConstantAnswersKept = 64;

  std::vector<CachedName> names_;
  std::array<ConstantAnswer, kConstantAnswersKept> constantAnswers_{};
  // Advanced whenever a kept answer may point at a copy that is gone or no longer trusted:
  // the prefix variables changed, or a name or a file was dropped.
  unsigned epoch_ = 1;
};

}  // namespace win
