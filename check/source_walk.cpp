#include "check/source_walk.h"

#include <algorithm>

#include "platform/afx/format_string.h"
#include "report/messages.h"

CSourceWalk::CSourceWalk() : m_takenBy(0x10000, kNoChain), m_takenCount(0x10000, 0) {
  AfxFormatString1(m_convertingLine, msg::ConvertingOldFile, nullptr);
  m_convertingLine += "\r\n";
}

CSourceWalk::~CSourceWalk() = default;

CSourceWalk::Outcome CSourceWalk::Run(LPCSTR path) {
  CProgressLog* previousLog = SetProgressLog(this);
  win::UserHost* previousHost = win::SetUserHost(this);
  struct Restore {
    CProgressLog* log;
    win::UserHost* host;
    ~Restore() {
      SetProgressLog(log);
      win::SetUserHost(host);
    }
  } restore{previousLog, previousHost};

  if (!m_job.m_inFile.Open(path, CFile::modeRead)) {
    ReportErrorText(CString("Cannot open ") + path, MB_ICONEXCLAMATION);
    return Outcome::CannotOpen;
  }
  m_job.m_inFile.m_strPathName = path;
  m_originalLength = m_job.m_inFile.GetLength();
  // Room for a chain per block, more than a sound file has: reserved, not touched, so that
  // the list does not move while it grows (a damaged one may need more, and it then moves).
  m_chains.reserve(std::min<DWORD>(m_originalLength / kBlockSize, 0xFFFF) + 16);
  m_job.m_outFile.KeepNothing();
  m_job.m_chainObserver = this;
  m_job.DoCompact();
  m_job.m_chainObserver = nullptr;
  if (!m_pendingLine.empty()) m_logLines.push_back(std::move(m_pendingLine));
  return m_chains.empty() ? Outcome::NotReadable : Outcome::Walked;
}

DWORD CSourceWalk::WholeBlocks() { return source().IsOpen() ? source().GetLength() / kBlockSize : 0; }

void CSourceWalk::ChainStarted(WORD head, WORD kind, LPCSTR name) {
  const int parent = m_open.empty() ? kNoChain : m_open.back();
  const WORD parentBlock = parent == kNoChain || m_chains[parent].blocks.empty() ? 0 : m_chains[parent].blocks.back();
  m_chains.push_back(Chain{head, kind, name, parent, parentBlock, {}});
  m_open.push_back(static_cast<int>(m_chains.size() - 1));
}

void CSourceWalk::BlockTaken(WORD number, const Block& block) {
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

void CSourceWalk::ChainEnded() { m_open.pop_back(); }

// Lines arrive whole from LogMessage, ticks as "*"; the line of ticks that a conversion
// writes ends where the next line begins.
void CSourceWalk::Append(std::string_view text) {
  if (text == "*") return;
  if (text == m_convertingLine.view()) {
    m_converted = true;
    return;
  }
  while (!text.empty()) {
    const size_t end = text.find("\r\n");
    m_pendingLine.append(text.substr(0, end));
    if (end == std::string_view::npos) break;
    if (!m_pendingLine.empty()) m_logLines.push_back(std::move(m_pendingLine));
    m_pendingLine.clear();
    text.remove_prefix(end + 2);
  }
}

int CSourceWalk::MessageBox(HWND, LPCSTR text, LPCSTR, UINT) {
  m_boxes.emplace_back(text ? text : "");
  return IDOK;
}
