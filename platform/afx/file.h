// The framework's file class and its exception.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/afx/cstring.h"
#include "platform/afx/object.h"

class CPageBlock;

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
    // Ours: the file is written out of order, so one that cannot seek (a pipe, a FIFO, a
    // socket, a terminal) fails to open, with ESPIPE, before anything is written or emptied.
    modeRequireSeek = 0x20000,
    // Ours: the program's standard output as it stands (the command line's "-"): never
    // created, emptied or locked, written in order at its own offset, which the commands
    // after this program may share; the name only names it in errors.
    modeStandardOutput = 0x40000,
    // The file is read from its start to its end: a read-only file then keeps only the
    // page it reads from and the one before it.
    osSequentialScan = 0x80000,
    // Ours: the file goes to stable storage when it is complete (Sync), so what is
    // written is sent to the disk while the writing goes on and the sync waits for the
    // last bytes only.
    osWritebackAhead = 0x100000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
  static constexpr int hFileNull = -1;

  CFile();
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  virtual BOOL Open(LPCSTR fileName, UINT openFlags, CFileException* error = nullptr);
  // Ours: the permissions that Open gives a file it creates, before the umask (0666 until
  // set). A file that is there already and that Open opens for creation loses the read
  // and write of the group and others that these leave out.
  void SetCreatePermissions(UINT permissions) { m_createPermissions = permissions; }
  // Ours: the permissions of a file made from this one (before the umask): read and write
  // for the owner, for the group and others no more read and write than this file grants
  // them, and no execute.
  UINT PermissionsForCopy() const;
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
  // Ours: makes sure the next count bytes after the file position can be written without
  // running out of room; FALSE when the room cannot be reserved (no room, a file-size
  // limit, a file system that cannot reserve). Pipes and terminals never run out of room.
  virtual BOOL ReserveRoom(DWORD count);
  // Ours: sends what is buffered to the file and puts the file's data on stable storage,
  // with the folder entry of a file this open created; raises CFileException on failure.
  void Sync();
  // Ours: empties a file that Open left as it was (modeNoTruncate); a device has nothing
  // to empty.
  void Empty();
  virtual DWORD GetLength() const;
  virtual void SetLength(DWORD newLength);
  virtual void Flush();
  virtual void Close();
  static void Remove(LPCSTR fileName);

  BOOL IsOpen() const { return m_hFile != hFileNull; }
  // Ours: whether the file that Open(fileName, openFlags) would write is the one this
  // object has open (the same file under any name, a link or another spelling of the path
  // included; with modeStandardOutput, the file behind standard output).
  BOOL IsSameFile(LPCSTR fileName, UINT openFlags = 0) const;

  int m_hFile = hFileNull;

 private:
  struct CachePage;

  // Takes `fd`, of status `st`, as this object's open file, buffered as `openFlags` says;
  // `creates` when this open made the file, `empties` when it is empty from now on.
  void Attach(int fd, LPCSTR fileName, const std::string& host, const struct stat& st, bool creates, bool empties,
              UINT openFlags);
  void ReadAt(std::uint64_t position, BYTE* buffer, size_t count, size_t& got);
  // Read and Write in every case; Read and Write themselves take the common ones first.
  UINT ReadAny(void* buffer, UINT count);
  void WriteAny(const void* buffer, UINT count);
  // Copies the bytes into the write-behind buffer when they land inside the buffered
  // bytes or right after them; false when they do not.
  bool JoinBuffer(const void* data, UINT count);
  const CachePage* CachedPage(std::uint64_t index);
  void WriteThrough(std::uint64_t position, const BYTE* data, size_t count);
  // Whether room up to `upTo` is reserved already (pipes and terminals never run out).
  bool Reserved(std::uint64_t upTo) const { return !m_regular || upTo <= m_reservedEnd; }
  // Whether room up to `upTo` is reserved, reserving it if need be.
  bool Reserve(std::uint64_t upTo);
  // Gives back the reserved room beyond the bytes written.
  void Trim();
  // Sends the bytes written since the last start to the disk, without waiting for them.
  void StartWriteback();
  void ResetBuffers();

  std::uint64_t m_position = 0;
  UINT m_createPermissions = 0666;
  CString m_fileName;
  std::string m_hostPath;
  bool m_regular = false;
  bool m_sequential = false;
  bool m_created = false;
  // Bytes [0, m_writtenEnd) are the file's; room up to m_reservedEnd is reserved.
  std::uint64_t m_writtenEnd = 0;
  std::uint64_t m_reservedEnd = 0;
  // Writeback ahead: the bytes from m_writebackStart on have not been sent to the disk.
  bool m_writebackAhead = false;
  std::uint64_t m_writebackStart = 0;

  // Write-behind buffer of a write-only file: bytes [m_bufferStart, + m_bufferLength).
  std::unique_ptr<BYTE[]> m_writeBuffer;
  std::uint64_t m_bufferStart = 0;
  size_t m_bufferLength = 0;
  bool m_writeThrough = true;

  // Page cache of a read-only file.
  std::vector<CachePage> m_pages;
  std::unique_ptr<CPageBlock> m_pageMemory;
  CachePage* m_lastPage = nullptr;
  std::uint64_t m_useClock = 0;
};
