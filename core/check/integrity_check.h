// The integrity check: the compaction's findings on a source, in its own words, and what
// the compaction does not say: blocks two chains take, counts a block cannot hold, a
// folder list that is lost, a length that is not a whole number of blocks, and the blocks
// no chain reaches.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/check/findings.h"
#include "core/check/source_walk.h"
#include "platform/host/code_page.h"

// The name of a block kind as the check and the export print it: "Task", "deleted Note",
// "empty" for 0, "kind 1234" for a code that names no kind.
std::string KindLabel(WORD kind);

// Every finding of a walk that has run, added in order: the compaction's log lines, with
// `chainBreaks` where each broken chain broke, and message boxes, then the blocks two
// chains take, counts above what a block holds, a lost folder list and a partial last
// block. Their texts, which carry record texts, are decoded from `codePage`.
void AddWalkFindings(CSourceWalk& walk, CFindings& findings, const CCodePage& codePage, bool chainBreaks = false);

// The blocks after the header that no chain took, by kind (a deleted kind apart), each
// with its count and its runs of consecutive block numbers, at most `maxRanges` of them.
struct UnreachableBlocks {
  WORD kind;
  std::string label;
  DWORD count = 0;
  std::vector<std::pair<DWORD, DWORD>> ranges;
  size_t omittedRanges = 0;
};
std::vector<UnreachableBlocks> FindUnreachableBlocks(CSourceWalk& walk, size_t maxRanges);

// A whole check of one file.
struct CheckResult {
  CSourceWalk::Outcome outcome = CSourceWalk::Outcome::CannotOpen;
  std::string path;
  DWORD length = 0;
  UINT blockSize = 0;
  DWORD blocks = 0;  // whole blocks of the file walked (after a conversion, of the converted file)
  WORD version = 0;
  bool converted = false;
  LONG openError = 0;  // why the file could not be opened: the system's error number
  CFindings findings;
  std::vector<UnreachableBlocks> unreachable;
};
CheckResult CheckFile(LPCSTR path, size_t maxPerKind, const CCodePage& codePage = CCodePage::Windows1252());
