// Files that the Program Manager stand-in reads and writes whole: the groups file and the
// desktop's menu files. A file is never written through a link, and nobody ever finds one
// half written.
#pragma once

#include <string>

namespace progman {

// A descriptor that is closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor();
  int get() const { return fd_; }

 private:
  int fd_;
};

enum class Contents { kMissing, kRead, kUnreadable };

// Reads the file at `path` into *text: kMissing when nothing is there, kUnreadable when it
// cannot be read or is not a regular file (a pipe, a device, a folder; a link too, unless
// `followLink`).
Contents ReadWholeFile(const std::string& path, std::string* text, bool followLink);

// Writes `text` to a new file of path's folder, made for it alone (never through a link,
// nor over a file of anyone else's), that takes path's place once it is whole on the disk;
// the new file is the owner's alone, or has the mode of the file it replaces
// (win::ModeMadeFrom). A link at `path` is replaced, and what it pointed to is not
// changed. Gives whether the file took path's place.
bool WriteWholeFile(const std::string& path, const std::string& text);

}  // namespace progman
