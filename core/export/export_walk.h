// The records of a data file in the order the export writes them: what the compaction's
// walk reaches (the folder list with each folder's tasks, then the types, blocked-out
// dates, calendars and contacts, each with its notes), then every record in a block that
// no chain reaches, kind by kind, and the blocks that hold no record, as their bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/check/findings.h"
#include "core/check/source_walk.h"
#include "core/datafile/file_start.h"
#include "core/export/record_decoder.h"
#include "core/export/records.h"
#include "platform/host/code_page.h"

struct SourceInfo {
  std::string path;
  DWORD length = 0;
  UINT blockSize = 0;
  DWORD blocks = 0;
  bool converted = false;
  std::int64_t modified = 0;  // the source's last change, seconds since 1970 (UTC)
};

// A task as the walk finds it: its entry's bytes and its notes' bytes as stored, and what
// the walk knows around it; each valid during the call it is handed on in.
struct StoredTask {
  Origin origin;
  const BYTE* entry = nullptr;  // task_entry::kSize bytes
  std::string_view notes;
  std::string_view uid;
  std::string_view folderTitle;  // as TaskRecord has them
  std::string_view typeName;
};

// Takes the records in order; each section is begun before its records.
class CRecordSink {
 public:
  enum class Section { Folders, Types, BlockedOutDates, Calendars, Contacts, Unreachable };
  virtual ~CRecordSink() = default;
  virtual void Begin(const SourceInfo& source, const HeaderRecord& header) = 0;
  virtual void BeginSection(Section section) = 0;
  // In the folder list a folder's tasks come between its begin and its end; in
  // Unreachable folders and tasks come apart, a task then without a folder.
  virtual void BeginFolder(const FolderRecord& folder) = 0;
  virtual void EndFolder() = 0;
  virtual void Folder(const FolderRecord& folder) = 0;
  virtual void Task(const TaskRecord& task) = 0;
  // A sink that decodes the tasks itself (on threads of its own) takes each as stored,
  // with the decoder to use, in TaskAsStored instead of Task: the walk then decodes a task
  // only for its findings. Offered only where the decoder can serve several threads at once.
  virtual bool DecodesTasks() const { return false; }
  virtual void TaskAsStored(const StoredTask&, const CTaskDecoder&) {}
  virtual void Type(const TypeRecord& type) = 0;
  virtual void BlockedOutDate(const BlockedOutDateRecord& date) = 0;
  virtual void Calendar(const CalendarRecord& calendar) = 0;
  virtual void Contact(const ContactRecord& contact) = 0;
  virtual void Note(const NoteRecord& note) = 0;
  virtual void Raw(const RawRecord& raw) = 0;
  virtual void End(const CFindings& findings) = 0;
};

// A stored task as the record a sink takes, in `task`, whose strings keep their room from
// one task to the next.
void DecodeStoredTask(const StoredTask& stored, const CTaskDecoder& decoder, TaskRecord& task);

// What a visit hands on besides the records of the chains.
struct VisitOptions {
  bool reachableOnly = false;  // leaves out the blocks no chain reaches
  // The kinds of record (kTask, kContact, kBlockedOutDate) that are given their UIDs.
  WORD identities = 0;
};

class CExportWalk {
 public:
  // Record texts are decoded from `codePage`, which outlives the walk.
  CExportWalk(CFindings& findings, const CCodePage& codePage);
  ~CExportWalk();
  CExportWalk(const CExportWalk&) = delete;
  CExportWalk& operator=(const CExportWalk&) = delete;

  // Walks the source as the check does and adds its findings: FALSE when it cannot be
  // opened at all.
  BOOL Run(LPCSTR path);
  // After Run: whether the source began as a data file does, and if not, why: empty, or
  // no header of one (the block 0 the walk read).
  FileStart Start() const { return m_start; }
  // Hands every record to the sink, adding a finding for each value that cannot be
  // decoded and each block that holds no record.
  void Visit(CRecordSink& sink, const VisitOptions& options = {});

 private:
  class Visitor;
  CFindings& m_findings;
  const CCodePage& m_codePage;
  std::string m_path;
  std::unique_ptr<CSourceWalk> m_walk;
  FileStart m_start = FileStart::Header;
};
