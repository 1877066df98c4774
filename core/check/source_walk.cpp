#include "core/check/source_walk.h"

#include <algorithm>

#include "core/datafile/file_start.h"
#include "core/datafile/record_layout.h"
#include "platform/afx/format_string.h"
#include "core/walk/chain_walk.h"

CSourceWalk::CSourceWalk() : m_takenBy(0x10000, kNoChain), m_takenCount(0x10000, 0) {}

CSourceWalk::~CSourceWalk() = default;

CSourceWalk::Outcome CSourceWalk::Run(LPCSTR path) {
  // The walk's reads go wherever the chains lead, and the export reads the blocks that no
  // chain took after it: every page is kept, so that no byte of the source is read twice.
  m_source.KeepInCache(CBlockCache::Extent::WholeFile);
  CFileException error;
  if (!m_source.Open(path, CFile::modeRead, &error)) {
    m_openError = error.m_lOsError;
    ErrorText(CString("Cannot open ") + path, MB_ICONEXCLAMATION);
    return Outcome::CannotOpen;
  }
  m_source.m_strPathName = path;
  m_source.ReportTo(*this);
  m_originalLength = m_source.GetLength();
  // Room for a chain per block, more than a sound file has: reserved, not touched, so that
  // the list does not move while it grows (a damaged one may need more, and it then moves).
  m_chains.reserve(std::min<DWORD>(m_originalLength / kBlockSize, 0xFFFF) + 16);
  CChainWalk walk(m_source, *this, *this);
  const CChainWalk::Result result = walk.Run(CChainWalk::Conversion::InMemory);
  m_converted = result.converted;
  // Whether it is a data file at all, damaged or not: in the block 0 the walk read
  // (before any conversion), or in what the file has of one.
  const FileStart start = !m_headerWasRead                 ? ReadFileStart(m_source)
                          : IsDataFileHeader(m_headerRead) ? FileStart::Header
                                                           : FileStart::NoHeader;
  m_empty = start == FileStart::Empty;
  if (start != FileStart::Header) return Outcome::NotADataFile;
  return result.outcome == CChainWalk::Outcome::Rejected ? Outcome::NotReadable : Outcome::Walked;
}

void CSourceWalk::ChainBroken(ChainBreak why, WORD from, WORD to) {
  m_breaks.push_back(Break{m_open.back(), why, from, to});
}

DWORD CSourceWalk::WholeBlocks() { return m_source.IsOpen() ? m_source.GetLength() / kBlockSize : 0; }

void CSourceWalk::HeaderAccepted(const Block& block, WORD) { m_header = block; }

void CSourceWalk::FolderListStarted(WORD head) {
  m_chains.push_back(Chain{head, kFolder, "folders", kNoChain, 0, 0, {}});
  m_open.push_back(static_cast<int>(m_chains.size() - 1));
  m_firstBlocks.push_back(0);
}

void CSourceWalk::FolderBlockTaken(WORD number, const Block& block) { Take(number, block); }

BOOL CSourceWalk::FolderListEnded() {
  m_open.pop_back();
  m_firstBlocks.pop_back();
  // The rebuilt folder list takes its blocks as a compaction writes it.
  for (size_t n = layout::folder_entry::ListBlocks(m_foldersKept); n > 0; --n) {
    if (Allocate() == -1) return FALSE;
  }
  return TRUE;
}

BOOL CSourceWalk::ChainStarted(const WalkedChain& chain) {
  const int parent = m_open.empty() ? kNoChain : m_open.back();
  m_chains.push_back(Chain{chain.head, chain.kind, chain.name, parent,
                           parent == kNoChain ? WORD{0} : chain.owner.block, chain.owner.slot, {}});
  m_open.push_back(static_cast<int>(m_chains.size() - 1));
  m_firstBlocks.push_back(Allocate());
  return m_firstBlocks.back() != -1;
}

BOOL CSourceWalk::BlockTaken(WORD number, Block& block) {
  Take(number, block);
  return block.Next() == 0 || Allocate() != -1;
}

int CSourceWalk::ChainEnded(const WalkedChain&) {
  const int first = m_firstBlocks.back();
  m_open.pop_back();
  m_firstBlocks.pop_back();
  return first;
}

void CSourceWalk::Take(WORD number, const Block& block) {
  const int chain = m_open.back();
  m_chains[chain].blocks.push_back(number);
  int& first = m_takenBy[number];
  if (first == kNoChain) {
    first = chain;
    m_takenCount[number] = block.Count();
  } else if (first != chain) {
    m_sharings.push_back(Sharing{number, first, chain});
  }
}

int CSourceWalk::Allocate() { return TakeBlockNumber(m_nextBlock, *this); }

void CSourceWalk::Message(UINT id, LPCSTR arg) {
  if (IsProgressMessage(id)) return;
  CString line;
  AfxFormatString1(line, id, arg);
  m_logLines.emplace_back(line.view());
}

void CSourceWalk::Error(UINT id) {
  CString text;
  AfxFormatString1(text, id, nullptr);
  m_boxes.emplace_back(text.view());
}

void CSourceWalk::ErrorText(LPCSTR text, UINT) { m_boxes.emplace_back(text ? text : ""); }
