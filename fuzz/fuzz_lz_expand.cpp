// LZ expansion over arbitrary stored bytes: no sanitizer finding, the stated length never
// exceeded, and a copy that succeeds gives exactly the stated length (or, for a file that
// is not compressed, the bytes themselves).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win/kernel/lzexpand.h"
#include "tests/prefix/scratch_folder.h"

namespace {

class Folder {
 public:
  Folder() : path_(testing_support::MakeScratchFolder("vyr-fuzz-lz")) {}
  ~Folder() { testing_support::RemoveScratchFolder(path_); }
  std::string At(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_lz_expand: %s\n", what);
  std::abort();
}

// The size is tested first, so memcmp never reads past a short input; anything under 8 bytes
// counts as plain.
bool IsCompressed(const std::uint8_t* data, std::size_t size) {
  return size >= 8 &&
         (std::memcmp(data, "SZDD\x88\xF0\x27\x33", 8) == 0 || std::memcmp(data, "SZ \x88\xF0\x27\x33\xD1", 8) == 0);
}

// Call only after IsCompressed, which ensures that data[2] exists and tells the two signatures
// apart. The length is little-endian: bytes 00 01 00 00 give 256. A header cut off before its end
// gives 0, so any output then counts as too much.
std::uint32_t StatedLength(const std::uint8_t* data, std::size_t size) {
  const std::size_t at = data[2] == 'D' ? 10 : 8;
  if (size < at + 4) return 0;
  return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8 |
         static_cast<std::uint32_t>(data[at + 2]) << 16 | static_cast<std::uint32_t>(data[at + 3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Folder folder;
  std::string source = folder.At("source"), target = folder.At("target");
  // The temporary stream closes at the end of this statement, so LZOpenFile finds all the bytes.
  std::ofstream(source, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  OFSTRUCT of;
  const int in = LZOpenFile(source.data(), &of, OF_READ);
  const int out = LZOpenFile(target.data(), &of, OF_CREATE);
  if (in < 0 || out < 0) Fail("cannot open the files");
  const LONG result = CopyLZFile(in, out);
  // Both handles are closed before the target is read back by name.
  LZClose(in);
  LZClose(out);
  std::ifstream written(target, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(written)), {});
  if (IsCompressed(data, size)) {
    const std::uint32_t stated = StatedLength(data, size);
    if (bytes.size() > stated) Fail("more written than the header states");
    // A negative result is a failed expansion, which may leave part of the output but not more
    // than stated. With 256 stated, a success needs a result of 256 and 256 bytes in the file.
    if (result >= 0 && (static_cast<std::uint32_t>(result) != stated || bytes.size() != stated))
      Fail("a success short of the stated length");
  } else if (result != static_cast<LONG>(size) || bytes != std::string(reinterpret_cast<const char*>(data), size)) {
    Fail("a plain file not copied unchanged");
  }
  return 0;
}
