// The framework's file class and its exception.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/afx/cstring.h"
#include "platform/afx/object.h"

// Stands for CFileException: the cause of a failed file operation and the system's error
// number. Thrown by value and caught by reference, where the framework threw pointers.
class CFileException : public CObject {
 public:
  enum {
    none,
    generic,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };

  explicit CFileException(int cause = none, LONG osError = -1, LPCSTR fileName = nullptr)
      : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

  // The cause that a system error number stands for.
  static int OsErrorToException(LONG osError);
  [[noreturn]] static void ThrowOsError(LONG osError, LPCSTR fileName = nullptr);

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};

// Stands for CFile: a file opened by name, read and written at a file position.
// Kept: the open modes the programs use, Read/Write/Seek/GetLength/SetLength/Close/Remove,
// errors raised as CFileException, a destructor that closes. Added: a file opened
// write-only is buffered behind (written when the buffer fills, when a write leaves the
// buffered range, on Flush and on Close); a file opened read-only reads through a small
// page cache. A write error found while flushing is raised by the call that flushes, and
// from then on the file writes through, so every later write meets the error itself.
class CFile : public CObject {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    // Ours: create a new file, failing when the name is taken (a link included).
    modeCreateNew = 0x10000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
  static constexpr int hFileNull = -1;

  CFile();
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  virtual BOOL Open(LPCSTR fileName, UINT openFlags, CFileException* error = nullptr);
  // Ours: opens a new file that has no name and lives in memory, for reading and
  // writing; it is gone when the last handle to it closes. `fileName` only names it in
  // errors; the read or write part of `openFlags` chooses the buffering, as for Open.
  BOOL OpenAnonymous(LPCSTR fileName, UINT openFlags, CFileException* error = nullptr);
  // Ours: opens this object on the file that `other` has open, through a handle of its
  // own, with the buffering of `openFlags`; `other` may be closed afterwards.
  BOOL OpenDuplicate(const CFile& other, UINT openFlags, CFileException* error = nullptr);
  virtual LONG Seek(LONG offset, UINT from);
  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* buffer, UINT count);
  // Ours: Write for callers that hand over many small pieces (the dump's lines). The
  // common case of a buffered file is done here, inline; everything else goes through
  // Write. A class that does its own writing has no buffer of ours (it never opens through
  // CFile::Open), so all its pieces reach its Write.
  // `readable` says how many bytes may be read from buffer (at least count): a short
  // piece from a larger buffer is then copied as one fixed-size block, the tail of which
  // the next piece overwrites.
  [[gnu::always_inline]] void WritePiece(const void* buffer, UINT count, UINT readable = 0) {
    if (!TryBuffer(buffer, count, readable)) Write(buffer, count);
  }
  virtual DWORD GetLength() const;
  virtual void SetLength(DWORD newLength);
  virtual void Flush();
  virtual void Close();
  static void Remove(LPCSTR fileName);

  BOOL IsOpen() const { return m_hFile != hFileNull; }
  // Ours: whether fileName names the file this object has open (the same file under any
  // name, a link or another spelling of the path included).
  BOOL IsSameFile(LPCSTR fileName) const;

  int m_hFile = hFileNull;

 private:
  struct CachePage;

  // Takes `fd` as this object's open file, buffered as `openFlags` says.
  void Attach(int fd, LPCSTR fileName, UINT openFlags);
  void ReadAt(std::uint64_t position, BYTE* buffer, size_t count, size_t& got);
  const CachePage* CachedPage(std::uint64_t index);
  // Copies into the buffer when the piece lies inside the buffered range or right after
  // it (a file growing at its end, a block rewritten soon after it was written).
  [[gnu::always_inline]] bool TryBuffer(const void* buffer, UINT count, UINT readable = 0) {
    constexpr size_t kBlockCopy = 32;
    const std::uint64_t at = m_position;
    if (m_bufferLength == 0 || at < m_bufferStart || at > m_bufferStart + m_bufferLength ||
        at + count > m_bufferStart + m_writeBuffer.size())
      return false;
    const size_t offset = static_cast<size_t>(at - m_bufferStart);
    // Only a piece that reaches the end of the buffered bytes may copy beyond itself.
    if (count <= kBlockCopy && readable >= kBlockCopy && offset + kBlockCopy <= m_writeBuffer.size() &&
        offset + count >= m_bufferLength) {
      std::memcpy(m_writeBuffer.data() + offset, buffer, kBlockCopy);
    } else {
      std::memcpy(m_writeBuffer.data() + offset, buffer, count);
    }
    if (offset + count > m_bufferLength) m_bufferLength = offset + count;
    m_position = at + count;
    return true;
  }
  void WriteOutsideBuffer(const BYTE* data, UINT count);
  void WriteThrough(std::uint64_t position, const BYTE* data, size_t count);
  void ResetBuffers();

  std::uint64_t m_position = 0;
  CString m_fileName;

  // Write-behind buffer of a write-only file: bytes [m_bufferStart, + m_bufferLength).
  std::vector<BYTE> m_writeBuffer;
  std::uint64_t m_bufferStart = 0;
  size_t m_bufferLength = 0;
  bool m_writeThrough = true;

  // Page cache of a read-only file.
  std::vector<CachePage> m_pages;
  CachePage* m_lastPage = nullptr;
  std::uint64_t m_useClock = 0;
};
