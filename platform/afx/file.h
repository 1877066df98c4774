// The framework's file class and its exception.
#pragma once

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

// Stands for CFile: a file opened by name, read and written at its file position.
// Kept: the open modes the programs use (read, write, read-write, create, no-truncate),
// Read/Write/Seek/GetLength/SetLength/Flush/Close/Remove, errors raised as CFileException,
// the handle in m_hFile, a destructor that closes. Left out: the share and inheritance
// modes, GetStatus, Duplicate, the range locks and the file's name. Nothing is buffered
// here: each Read and Write is a call into the system.
class CFile : public CObject {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
  static constexpr int hFileNull = -1;

  CFile() = default;
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  virtual BOOL Open(LPCSTR fileName, UINT openFlags, CFileException* error = nullptr);
  virtual LONG Seek(LONG offset, UINT from);
  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* buffer, UINT count);
  virtual DWORD GetLength() const;
  virtual void SetLength(DWORD newLength);
  virtual void Flush();
  virtual void Close();
  static void Remove(LPCSTR fileName);

  // Ours: whether a file is open (m_hFile holds its handle).
  BOOL IsOpen() const { return m_hFile != hFileNull; }

  // The open file's handle, hFileNull when none is open. Public, as the framework has it:
  // a closed CFile adopts a handle opened by other means (standard output, a file that
  // lives in memory, a duplicate) by taking it here, and Close closes it.
  int m_hFile = hFileNull;
};
