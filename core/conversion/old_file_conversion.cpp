// Version-114 files have 196-byte blocks and a 94-byte task entry. The conversion rewrites
// the source block for block into a temporary file of the current layout; block numbers
// stay, so no link inside the file needs to change.
#include "core/conversion/old_file_conversion.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/conversion/anonymous_file.h"
#include "core/conversion/conversion_file.h"
#include "core/conversion/file_duplicate.h"
#include "core/conversion/old_layout.h"
#include "platform/win/kernel/profile.h"
#include "core/report/messages.h"

using namespace layout;

namespace {

void ConvertHeader(const BYTE* old, BYTE* converted) {
  std::memcpy(converted + header::kMagicOffset, old + header::kMagicOffset, old_header::kSignatureSize);
  Set(converted, header::version, header::kCurrentVersion);
  std::memcpy(converted + old_header::kCarriedStart, old + old_header::kCarriedStart,
              old_header::kCarriedEnd - old_header::kCarriedStart);
  Set(converted, header::addedWord40, converted_header::kAddedWord40);
  Set(converted, header::addedWord42, converted_header::kAddedWord42);
  Set(converted, header::addedWord44, converted_header::kAddedWord44);
}

// Entries beyond the two that an old Task payload holds do not exist: a larger count
// converts two entries and keeps the count.
void ConvertTaskEntries(const BYTE* old, BYTE* converted, WORD count, std::int16_t& counter) {
  const WORD profileI = static_cast<WORD>(GetPrivateProfileInt("Vyr", "I", 0, "VYR.INI"));
  const WORD profileH = static_cast<WORD>(GetPrivateProfileInt("Vyr", "H", 0, "VYR.INI"));
  const UINT entries = count < task_entry::kPerBlock ? count : task_entry::kPerBlock;
  for (UINT e = 0; e < entries; ++e) {
    const BYTE* from = old + e * old_task_entry::kSize;
    BYTE* to = converted + e * task_entry::kSize;
    std::memcpy(to, from, task_entry::title.offset);
    // The title as text, always with its NUL inside the field: a title without one keeps
    // its first 50 characters.
    const std::string_view title = Text(from, task_entry::title);
    std::memcpy(to + task_entry::title.offset, title.data(),
                std::min<size_t>(title.size(), task_entry::title.width - 1));
    const UINT tail = task_entry::flags.offset;
    std::memcpy(to + tail, from + tail, old_task_entry::kCarriedEnd - tail);
    Set(to, task_entry::sequenceNumber, static_cast<DWORD>(static_cast<std::int32_t>(counter)));
    counter = static_cast<std::int16_t>(counter + 1);
    Set(to, task_entry::profileI, profileI);
    Set(to, task_entry::profileH, profileH);
    to[task_entry::extraDate.offset] = kDateNotSet;
  }
}

}  // namespace

namespace old_file {

int ReadBlock(CDataFile& source, WORD i, BYTE* buffer) {
  return source.ReadBytes(static_cast<LONG>(i * old_block::kSize), buffer, old_block::kSize) == old_block::kSize
             ? static_cast<int>(old_block::kSize)
             : -1;
}

int Convert(CDataFile& source, WORD storedCount, CJobReport& report, bool anonymous) {
  const WORD n = WholeBlocks(source.GetLength(), old_block::kSize);
  if (n != storedCount) report.Message(msg::CorrectingFileInformation);

  CDataFile temporary;
  temporary.ReportTo(report);
  temporary.m_nNextBlock = n;
  const BOOL created = anonymous ? OpenAnonymous(temporary) : CreateTemporaryFile(temporary);
  if (anonymous) temporary.m_strPathName = source.m_strPathName;
  if (!created) {
    report.ErrorText("Cannot open conversion file", MB_ICONEXCLAMATION);
    return 0;
  }
  temporary.SetLength(static_cast<DWORD>(n) * kBlockSize);

  int result = 1;
  std::int16_t counter = 1;
  BYTE old[old_block::kSize];
  Block block;
  for (UINT i = 0; i < n; ++i) {
    if (ReadBlock(source, static_cast<WORD>(i), old) == -1) {
      report.ErrorText("Error reading conversion record", MB_ICONEXCLAMATION);
      return 0;
    }
    block.Clear();
    std::memcpy(block.bytes, old, kBlockHeaderSize);
    const BYTE* oldPayload = old + kBlockHeaderSize;
    switch (block.Kind()) {
      case kHeader: ConvertHeader(oldPayload, block.Payload()); break;
      case kTask: ConvertTaskEntries(oldPayload, block.Payload(), block.Count(), counter); break;
      default: std::memcpy(block.Payload(), oldPayload, old_block::kPayloadSize); break;
    }
    if (temporary.WriteBlock(static_cast<WORD>(i), block) == -1) {
      report.Message(msg::ErrorConverting);
      result = 0;
      break;
    }
    report.Tick();
  }
  // The last blocks may still wait in the file's buffer; their write error is a block
  // write error like any other.
  if (result && temporary.FlushBlocks() == -1) {
    report.Message(msg::ErrorConverting);
    result = 0;
  }

  source.Close();
  // A file without a name lives only as long as a handle to it: the source takes its own
  // before the conversion's is closed.
  if (!anonymous) temporary.Close();
  if (result) {
    source.CopyIdentity(temporary);
    const BOOL reopened =
        anonymous ? OpenDuplicate(source, temporary) : source.Open(source.m_strPathName, CFile::modeRead);
    if (!reopened) {
      report.ErrorText(CString("Cannot open ") + source.m_strPathName, MB_ICONEXCLAMATION);
      result = 0;
    }
  }
  temporary.Close();
  return result;
}

}  // namespace old_file
