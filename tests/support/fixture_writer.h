// Builds data files for tests, samples and benchmarks in a few lines: blocks of any kind,
// chains, entries with named fields, notes, and files of the old 196-byte layout.
//
//   fixture::DataFile file;
//   WORD notes = file.AddNote("call before noon");
//   WORD tasks = file.AddTasks({fixture::Task("Call bank").Word(task_entry::notesHead, notes)});
//   file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", tasks),
//                                                      fixture::Folder("Done")}));
//   file.Save(path);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/datafile/record_layout.h"

namespace fixture {

// The bytes of one entry, with fluent setters by field.
class Entry {
 public:
  explicit Entry(UINT size) : m_bytes(size, 0) {}
  Entry& Text(layout::TextField field, std::string_view text);
  Entry& Word(layout::WordField field, WORD value);
  Entry& Dword(layout::DwordField field, DWORD value);
  Entry& Byte(UINT offset, BYTE value);
  Entry& Date(layout::DateField field, BYTE month, BYTE day, WORD year);
  const std::vector<BYTE>& bytes() const { return m_bytes; }
  std::vector<BYTE>& bytes() { return m_bytes; }

 private:
  std::vector<BYTE> m_bytes;
};

// Entries of each kind. Folder entries after the first two carry the ordinary mark 202.
Entry Folder(std::string_view title, WORD tasksHead = 0, WORD folderId = 0);
Entry Type(std::string_view title, WORD typeId = 0, WORD notesHead = 0);
Entry Task(std::string_view title, WORD notesHead = 0);
Entry Contact(std::string_view name, std::string_view label = {}, WORD notesHead = 0);
Entry BlockedOutDate(std::string_view title, BYTE month, BYTE day, WORD year);
// A version-114 task entry (94 bytes).
Entry OldTask(std::string_view title, WORD notesHead = 0);

class DataFile {
 public:
  enum class Layout { Current, Old };
  explicit DataFile(Layout layout = Layout::Current);

  UINT blockSize() const;
  UINT payloadSize() const;
  WORD blockCount() const { return static_cast<WORD>(m_blocks.size()); }

  // Block n as raw bytes (the header's 8 bytes, then the payload); the file grows with
  // zero blocks to reach it.
  std::vector<BYTE>& Raw(WORD n);
  void SetBlockHeader(WORD n, WORD kind, WORD next, WORD prev, WORD count);
  WORD Kind(WORD n) const;
  // A new zero block of `kind` at the end.
  WORD AppendBlock(WORD kind, WORD count = 0);
  // Links the blocks in order through next and prev (first prev 0, last next 0).
  void Link(const std::vector<WORD>& chain);

  // A chain of `kind` holding the entries, `perBlock` to a block (fewer where the layout's
  // payload is too small): its head, 0 for no entries.
  WORD AddChain(WORD kind, UINT entrySize, UINT perBlock, const std::vector<Entry>& entries);
  WORD AddFolders(const std::vector<Entry>& entries);
  WORD AddTypes(const std::vector<Entry>& entries);
  WORD AddTasks(const std::vector<Entry>& entries);
  WORD AddContacts(const std::vector<Entry>& entries);
  WORD AddBlockedOutDates(const std::vector<Entry>& entries);
  // A Note chain holding the text, a full payload to a block.
  WORD AddNote(std::string_view text);
  // A Calendar chain of `blocks` blocks whose payloads carry a recognisable pattern.
  WORD AddCalendars(UINT blocks);

  // Header words (block 0). The header is kind 4 with the signature and version 115
  // (114 for the old layout); blockCount is the number of blocks unless set here.
  void SetHead(layout::WordField field, WORD value);
  void SetStoredBlockCount(WORD count);

  std::string Bytes() const;
  void Save(const std::string& path) const;

 private:
  Layout m_layout;
  std::vector<std::vector<BYTE>> m_blocks;
  bool m_fixedBlockCount = false;
};

}  // namespace fixture
