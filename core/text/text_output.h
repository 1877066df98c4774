// The text of the dump and the export on its way to the destination file.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/datafile/room_reservation.h"
#include "core/text/text_line.h"
#include "platform/afx/file.h"
#include "platform/host/page_block.h"
#include "platform/host/write_behind.h"

// Lines are composed in place at the end of a buffer, which goes to the file in large
// writes: the dump writes tens of lines for each of tens of thousands of blocks. A line
// joins the buffer only when the room for it is reserved in the file (CRoomReservation),
// so that a lack of room surfaces at the line that lacks it; when room cannot be reserved,
// every line is written as it comes. A full buffer goes to the file on a thread of its own
// while the next one fills, in room reserved before, so that its write cannot fail for
// lack of it.
class CTextOutput {
 public:
  // What the text's file is; {} is a file of the text's own that is not synced.
  struct Destination {
    // The program's standard output, written as it stands at the offset it shares with
    // whoever gave it: nothing is reserved ahead of it or cut from it.
    bool standardOutput;
    // The text goes to stable storage when it is complete: it is sent to the disk while it
    // is written, so that the sync waits for its last bytes only.
    bool sendAhead;
  };

  explicit CTextOutput(CFile& file, Destination destination = {});
  // A text that an error ended gives back the room reserved beyond its bytes, as a
  // finished one does.
  ~CTextOutput();
  CTextOutput(const CTextOutput&) = delete;
  CTextOutput& operator=(const CTextOutput&) = delete;

  // Space for one line at the end of the text: CTextLine::kCapacity bytes.
  char* LineSpace() {
    if (kBufferSize - m_length < CTextLine::kCapacity) Send();
    return m_buffer + m_length;
  }
  // Space for `size` bytes at the end of the text, at most LargestSpace(); what is composed
  // there joins the text with Commit, as a line does.
  char* Space(size_t size) {
    if (kBufferSize - m_length < size) Send();
    return m_buffer + m_length;
  }
  static constexpr size_t LargestSpace() { return kBufferSize; }
  // Adds the line just composed in LineSpace(), or its first `length` bytes; a failed
  // write is raised by the file.
  void Commit(const CTextLine& line) { Commit(line.length()); }
  void Commit(size_t length) {
    m_length += length;
    if (m_length > m_reserved) MakeRoom();
  }
  // Adds bytes as they are. Inline where they fit the room already reserved: the export
  // hands over many short pieces.
  void Write(std::string_view bytes) {
    if (bytes.size() <= m_reserved - m_length) {
      if (!bytes.empty()) std::memcpy(m_buffer + m_length, bytes.data(), bytes.size());
      m_length += bytes.size();
      return;
    }
    WriteBeyondReserved(bytes);
  }
  // Sends what is buffered to the file, waits until every write is done and gives back the
  // room reserved beyond the text; a failed write is raised by the file.
  void Finish();

 private:
  void WriteBeyondReserved(std::string_view bytes);
  void MakeRoom();
  // Starts the full buffer's write and goes on in the other.
  void Send();
  // Writes what is buffered, after the write in progress.
  void WriteOut();

  // Large, so that the text goes to the file in few writes, each handed to the writing
  // thread once; a write of this size goes straight to the file.
  static constexpr size_t kBufferSize = 1024 * 1024;

  // The file's room, and the writes that go to it: the writing thread's alone while a
  // write is in progress.
  CRoomReservation m_room;
  // The two buffers, one after the other, in one block offered as a huge page.
  CPageBlock m_memory;
  char* m_buffer;   // the one being composed
  char* m_sending;  // the one being written
  size_t m_length = 0;
  // The file has room for this many bytes of the buffer.
  size_t m_reserved = 0;
  // Where in the file the buffer being composed goes.
  std::uint64_t m_position = 0;
  CWriteBehind m_writer;
};

// A field line: label (with its TAB), the value that `appendValue(line)` appends, CR LF.
template <typename AppendValue>
requires std::invocable<AppendValue&, CTextLine&>
void WriteFieldLine(CTextOutput& text, std::string_view label, AppendValue&& appendValue) {
  CTextLine line(text.LineSpace());
  line.Append(label);
  appendValue(line);
  text.Commit(line.EndLine());
}

inline void WriteFieldLine(CTextOutput& text, std::string_view label, std::string_view value) {
  WriteFieldLine(text, label, [value](CTextLine& line) { line.Append(value); });
}

// Labels are mostly literals: their length is then known where the line is composed.
template <size_t N, typename AppendValue>
requires std::invocable<AppendValue&, CTextLine&>
void WriteFieldLine(CTextOutput& text, const char (&label)[N], AppendValue&& appendValue) {
  CTextLine line(text.LineSpace());
  line.Append(label);
  appendValue(line);
  text.Commit(line.EndLine());
}

template <size_t N>
void WriteFieldLine(CTextOutput& text, const char (&label)[N], std::string_view value) {
  CTextLine line(text.LineSpace());
  text.Commit(line.Append(label).Append(value).EndLine());
}

// A whole line, CR LF included, of one of two literal forms.
template <size_t A, size_t B>
void WriteEitherLine(CTextOutput& text, bool first, const char (&a)[A], const char (&b)[B]) {
  CTextLine line(text.LineSpace());
  if (first) {
    line.Append(a);
  } else {
    line.Append(b);
  }
  text.Commit(line);
}
