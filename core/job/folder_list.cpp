/*
 * Collects the kept folder entries in m_folders as the walk reports them and, when the folder list
 * ends, writes them out as a chain of linked blocks whose head goes into m_header.
 */
#include <cstring>

#include "core/job/compact_job.h"

using namespace layout;

int CCompactJob::WriteFolderList() {
  const int first = m_outFile.AllocBlock();
  if (first == -1) return 0;
  WORD cur = static_cast<WORD>(first);
  WORD prev = 0;
  size_t i = 0;
  Block block;
  while (cur != 0) {
    block.Clear();
    block.SetKind(kFolder);
    WORD copied = 0;
    for (; copied < folder_entry::kPerBlock && i < m_folders.size(); ++copied, ++i) {
      std::memcpy(block.Entry(copied, folder_entry::kSize), m_folders[i].data(), folder_entry::kSize);
    }
    block.SetCount(copied);
    // A further block is allocated only while entries remain, so a full last block ends the chain
    // with 0. An empty list still gets one block, with count 0.
    WORD next = 0;
    if (copied == folder_entry::kPerBlock && i < m_folders.size()) {
      const int allocated = m_outFile.AllocBlock();
      if (allocated == -1) return 0;
      next = static_cast<WORD>(allocated);
    }
    block.SetNext(next);
    block.SetPrev(prev);
    if (m_outFile.WriteBlock(cur, block) == -1) return 0;
    prev = cur;
    cur = next;
  }
  Set(m_header, header::foldersHead, static_cast<WORD>(first));
  return 1;
}

void CCompactJob::FolderKept(WORD, UINT, const BYTE* entry, WORD tasksHead) {
  FolderEntry& kept = m_folders.emplace_back();
  std::memcpy(kept.data(), entry, kept.size());
  // Only the copy gets the new list head.
  Set(kept.data(), folder_entry::tasksHead, tasksHead);
}

BOOL CCompactJob::FolderListEnded() { return WriteFolderList(); }

void CCompactJob::ClearFolders() {
  m_folders.clear();
  m_folders.shrink_to_fit();
}
