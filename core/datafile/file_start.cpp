/*
 * Reads a file's first block and sorts the file into one of three starts, which WhyNotADataFile
 * turns into the words of a message.
 */
#include "core/datafile/file_start.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/datafile/record_layout.h"

bool IsHeaderBlock(const Block& block) {
  return (block.Kind() & kHeader) != 0 ||
         std::memcmp(block.Payload() + layout::header::kMagicOffset, layout::header::kMagic, 4) == 0;
}

bool IsDataFileHeader(const Block& block) {
  const WORD version = layout::Get(block.Payload(), layout::header::version);
  // The signature alone is enough, since it satisfies both halves of the test. A version of 115 or
  // 114 counts only together with the header kind bit.
  return IsHeaderBlock(block) &&
         (std::memcmp(block.Payload() + layout::header::kMagicOffset, layout::header::kMagic, 4) == 0 ||
          version == layout::header::kCurrentVersion || version == layout::header::kOldVersion);
}

FileStart ReadFileStart(const CFile& file) {
  Block block;
  size_t got = 0;
  // A read may give fewer bytes than asked, so it is repeated until the block is full or the file
  // ends.
  while (got < kBlockSize) {
    const ssize_t n = ::pread(file.m_hFile, block.bytes + got, kBlockSize - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) CFileException::ThrowOsError(errno);
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  if (got == 0) return FileStart::Empty;
  return IsDataFileHeader(block) ? FileStart::Header : FileStart::NoHeader;
}

const char* WhyNotADataFile(FileStart start) {
  return start == FileStart::Empty
             ? "it is empty"
             : "its first block holds no Vyr header (neither a current one nor one of version 114)";
}
