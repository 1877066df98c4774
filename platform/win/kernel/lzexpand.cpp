// The only file that sees libmspack: its SZDD decompressor does the expansion, over a
// system of our own that reads the source's descriptor and writes through a buffer.
#include "platform/win/kernel/lzexpand.h"

#include <mspack.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "platform/win/kernel/dos_path.h"
#include "platform/win/kernel/file_mode.h"

namespace {

// The decompressor writes a byte per call: the output goes through a buffer this size.
constexpr size_t kBufferSize = 64 * 1024;

constexpr unsigned char kSzddSignature[8] = {0x53, 0x5A, 0x44, 0x44, 0x88, 0xF0, 0x27, 0x33};
// A variant that an old BASIC's setup used; libmspack reads it too.
constexpr unsigned char kQbasicSignature[8] = {0x53, 0x5A, 0x20, 0x88, 0xF0, 0x27, 0x33, 0xD1};

struct LzFile {
  bool forWriting = false;
  dev_t device = 0;
  ino_t inode = 0;
};

std::map<int, LzFile>& OpenFiles() {
  static std::map<int, LzFile> files;
  return files;
}

const LzFile* Find(int handle, bool forWriting) {
  const auto it = OpenFiles().find(handle);
  return it != OpenFiles().end() && it->second.forWriting == forWriting ? &it->second : nullptr;
}

bool WriteAll(int fd, const unsigned char* bytes, size_t count) {
  while (count != 0) {
    const ssize_t written = ::write(fd, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  return true;
}

ssize_t ReadSome(int fd, void* buffer, size_t count) {
  for (;;) {
    const ssize_t got = ::read(fd, buffer, count);
    if (got >= 0 || errno != EINTR) return got;
  }
}

// What the decompressor reads and writes: one object stands for both files, told apart by
// the address handed to open() (the "file name" of libmspack's system is ours to define).
struct Channel {
  mspack_file asFile{};  // first, so that a file pointer is the channel's address
  int fd = -1;
  // The output only: bytes still allowed (the header's length), the buffer, what failed.
  off_t remaining = 0;
  bool capped = false;
  bool writeFailed = false;
  size_t buffered = 0;
  unsigned char* buffer = nullptr;

  bool Flush() {
    if (buffered != 0 && !WriteAll(fd, buffer, buffered)) writeFailed = true;
    buffered = 0;
    return !writeFailed;
  }
};

Channel* AsChannel(mspack_file* file) { return reinterpret_cast<Channel*>(file); }

mspack_file* ChannelOpen(mspack_system*, const char* name, int) {
  return reinterpret_cast<mspack_file*>(const_cast<char*>(name));
}

void ChannelClose(mspack_file*) {}

int ChannelRead(mspack_file* file, void* buffer, int bytes) {
  const ssize_t got = ReadSome(AsChannel(file)->fd, buffer, static_cast<size_t>(bytes));
  return got < 0 ? -1 : static_cast<int>(got);
}

// Keeps at most the header's length: a corrupt body can expand to more, and the
// decompressor does not stop at the length by itself. Bytes past it end the expansion.
int ChannelWrite(mspack_file* file, void* data, int bytes) {
  Channel& out = *AsChannel(file);
  const auto* source = static_cast<const unsigned char*>(data);
  size_t count = static_cast<size_t>(bytes);
  if (static_cast<off_t>(count) > out.remaining) {
    count = static_cast<size_t>(out.remaining);
    out.capped = true;
  }
  out.remaining -= static_cast<off_t>(count);
  while (count != 0) {
    if (out.buffered == kBufferSize && !out.Flush()) return -1;
    const size_t room = kBufferSize - out.buffered;
    const size_t part = count < room ? count : room;
    std::memcpy(out.buffer + out.buffered, source, part);
    out.buffered += part;
    source += part;
    count -= part;
  }
  return out.capped ? -1 : bytes;
}

int ChannelSeek(mspack_file* file, off_t offset, int mode) {
  const int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET : mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR : SEEK_END;
  return ::lseek(AsChannel(file)->fd, offset, whence) < 0 ? -1 : 0;
}

off_t ChannelTell(mspack_file* file) { return ::lseek(AsChannel(file)->fd, 0, SEEK_CUR); }

void ChannelMessage(mspack_file*, const char*, ...) {}

void* ChannelAlloc(mspack_system*, size_t bytes) { return std::malloc(bytes); }

void ChannelFree(void* pointer) { std::free(pointer); }

void ChannelCopy(void* source, void* destination, size_t bytes) { std::memcpy(destination, source, bytes); }

mspack_system channelSystem = {&ChannelOpen,    &ChannelClose, &ChannelRead, &ChannelWrite, &ChannelSeek, &ChannelTell,
                               &ChannelMessage, &ChannelAlloc, &ChannelFree, &ChannelCopy,  nullptr};

LONG CopyPlain(int source, int target, unsigned char* buffer) {
  LONG total = 0;
  for (;;) {
    const ssize_t got = ReadSome(source, buffer, kBufferSize);
    if (got < 0) return LZERROR_READ;
    if (got == 0) return total;
    if (!WriteAll(target, buffer, static_cast<size_t>(got))) return LZERROR_WRITE;
    total += static_cast<LONG>(got);
  }
}

LONG CopyExpanded(int source, int target, off_t length, unsigned char* buffer) {
  msszdd_decompressor* decompressor = mspack_create_szdd_decompressor(&channelSystem);
  if (decompressor == nullptr) return LZERROR_GLOBALLOC;
  Channel in, out;
  in.fd = source;
  out.fd = target;
  out.buffer = buffer;
  LONG result = LZERROR_READ;
  if (msszddd_header* header = decompressor->open(decompressor, reinterpret_cast<const char*>(&in))) {
    // The length is read from the header here, not taken from the decompressor, which
    // makes it a signed number.
    out.remaining = length;
    const int error = decompressor->extract(decompressor, header, reinterpret_cast<const char*>(&out));
    out.Flush();
    if (out.writeFailed)
      result = LZERROR_WRITE;
    else if ((error == MSPACK_ERR_OK || out.capped) && out.remaining == 0)
      result = length > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<LONG>(length);
    // Otherwise the data ended (or broke off) before the length the header states: a
    // short file must not pass for the whole one.
    decompressor->close(decompressor, header);
  }
  mspack_destroy_szdd_decompressor(decompressor);
  return result;
}

// The expanded length that a compressed file's header states (little-endian, after the
// signature: at byte 10 in the common form, at byte 8 in the variant); none for a file
// that is not compressed. A header too short to hold it states 0, so that the copy, which
// then fails in the decompressor, cannot pass for a success.
std::optional<off_t> StatedLength(int fd) {
  unsigned char header[14] = {};
  const ssize_t got = ::pread(fd, header, sizeof header, 0);
  if (got < 8) return std::nullopt;
  size_t at;
  if (std::memcmp(header, kSzddSignature, 8) == 0)
    at = 10;
  else if (std::memcmp(header, kQbasicSignature, 8) == 0)
    at = 8;
  else
    return std::nullopt;
  if (got < static_cast<ssize_t>(at + 4)) return 0;
  return static_cast<off_t>(static_cast<uint32_t>(header[at]) | static_cast<uint32_t>(header[at + 1]) << 8 |
                            static_cast<uint32_t>(header[at + 2]) << 16 | static_cast<uint32_t>(header[at + 3]) << 24);
}

}  // namespace

// Stands for LZStart: there is nothing to prepare, every copy having its own buffer.
int LZStart() { return 1; }

// Stands for LZDone: there is nothing to end.
void LZDone() {}

// Stands for LZOpenFile: keeps OF_READ (with OpenFile's search for bare names) and
// OF_CREATE (which truncates an existing file and replaces a link, as OpenFile does); the
// compressed form is recognised when copying, not here. A file created here is the
// owner's alone until CopyLZFile gives it the mode of its source. Creating a file that an
// LZ handle is reading fails, as the platform's sharing rules refuse it, so that a copy
// never truncates its own source. Leaves out GetExpandedName's renaming and the other
// styles.
int LZOpenFile(LPCSTR name, OFSTRUCT* of, WORD style) {
  const bool create = (style & OF_CREATE) != 0;
  if (!create && (style & 0x3) != OF_READ) return -1;
  if (create && name != nullptr) {
    // The entry itself: a link to the source is replaced, which leaves the source alone.
    struct stat st;
    const std::string host = win::HostPath(name);
    if (!host.empty() && ::lstat(host.c_str(), &st) == 0) {
      for (const auto& [handle, file] : OpenFiles())
        if (!file.forWriting && file.device == st.st_dev && file.inode == st.st_ino) return -1;
    }
  }
  const win::OpenedFile file = win::OpenNamedFile(name, of, create ? OF_CREATE : OF_READ, 0600);
  if (file.fd < 0) return -1;
  struct stat st;
  if (::fstat(file.fd, &st) != 0) {
    ::close(file.fd);
    return -1;
  }
  OpenFiles()[file.fd] = {create, st.st_dev, st.st_ino};
  return file.fd;
}

// Stands for CopyLZFile: keeps the expansion of SZDD files, the plain copy of any other
// file from its start, the count of bytes written and the error codes; a compressed file
// whose data end before the expanded length its header states fails with LZERROR_READ
// (what was expanded stays written), and one that expands to more keeps that length.
// Before a byte is written, the target gets the mode of a file made from the source
// (win::ModeMadeFrom); a target whose mode cannot be set is not written (LZERROR_WRITE).
LONG CopyLZFile(int source, int target) {
  if (Find(source, false) == nullptr) return LZERROR_BADINHANDLE;
  if (Find(target, true) == nullptr) return LZERROR_BADOUTHANDLE;
  struct stat st;
  if (::fstat(source, &st) != 0 || ::lseek(source, 0, SEEK_SET) < 0) return LZERROR_READ;
  if (::fchmod(target, win::ModeMadeFrom(st.st_mode)) != 0) return LZERROR_WRITE;
  unsigned char* buffer = static_cast<unsigned char*>(std::malloc(kBufferSize));
  if (buffer == nullptr) return LZERROR_GLOBALLOC;
  const std::optional<off_t> length = StatedLength(source);
  const LONG result = length ? CopyExpanded(source, target, *length, buffer) : CopyPlain(source, target, buffer);
  std::free(buffer);
  return result;
}

// Stands for LZClose: closes the handle; an unknown one is ignored.
void LZClose(int file) {
  if (OpenFiles().erase(file) != 0) ::close(file);
}
