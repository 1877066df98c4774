#include "core/datafile/writeback_ahead.h"

#include <fcntl.h>

void CWritebackAhead::Send(std::uint64_t end) {
  // Only a start: the sync at the end still waits for every byte and meets every error,
  // so a refusal here changes nothing.
  ::sync_file_range(m_file.m_hFile, static_cast<off_t>(m_sentUpTo), static_cast<off_t>(end - m_sentUpTo),
                    SYNC_FILE_RANGE_WRITE);
  m_sentUpTo = end;
}
