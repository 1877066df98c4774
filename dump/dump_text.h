// The dump's text on its way to the destination file.
#pragma once

#include <concepts>
#include <cstring>
#include <string_view>

#include "dump/text_line.h"
#include "dump/write_behind.h"
#include "platform/afx/file.h"
#include "platform/afx/page_block.h"

// Lines are composed in place at the end of a buffer, which goes to the file in large
// writes: the dump writes tens of lines for each of tens of thousands of blocks. A line
// joins the buffer only when the room for it is reserved in the file, so that a lack of
// room surfaces at the line that lacks it; when room cannot be reserved, every line is
// written as it comes. A full buffer goes to the file on a thread of its own while the
// next one fills, in room reserved before, so that its write cannot fail for lack of it.
class CDumpText {
 public:
  explicit CDumpText(CFile& file);
  CDumpText(const CDumpText&) = delete;
  CDumpText& operator=(const CDumpText&) = delete;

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
  // Sends what is buffered to the file and waits until every write is done; a failed
  // write is raised by the file.
  void Finish();

 private:
  void WriteBeyondReserved(std::string_view bytes);
  void MakeRoom();
  // Starts the full buffer's write and goes on in the other.
  void Send();

  // Large, so that the text goes to the file in few writes, each handed to the writing
  // thread once; a write of this size goes straight to the file, past its own buffer.
  static constexpr size_t kBufferSize = 1024 * 1024;

  CFile& m_file;
  // The two buffers, one after the other, in one block offered as a huge page.
  CPageBlock m_memory;
  char* m_buffer;   // the one being composed
  char* m_sending;  // the one being written
  size_t m_length = 0;
  // The file has room for this many bytes of the buffer.
  size_t m_reserved = 0;
  bool m_writeEachLine = false;
  CWriteBehind m_writer;  // the only user of m_file while a write is in progress
};

// A field line: label (with its TAB), the value that `appendValue(line)` appends, CR LF.
template <typename AppendValue>
requires std::invocable<AppendValue&, CTextLine&>
void WriteFieldLine(CDumpText& text, std::string_view label, AppendValue&& appendValue) {
  CTextLine line(text.LineSpace());
  line.Append(label);
  appendValue(line);
  text.Commit(line.EndLine());
}

inline void WriteFieldLine(CDumpText& text, std::string_view label, std::string_view value) {
  WriteFieldLine(text, label, [value](CTextLine& line) { line.Append(value); });
}

// Labels are mostly literals: their length is then known where the line is composed.
template <size_t N, typename AppendValue>
requires std::invocable<AppendValue&, CTextLine&>
void WriteFieldLine(CDumpText& text, const char (&label)[N], AppendValue&& appendValue) {
  CTextLine line(text.LineSpace());
  line.Append(label);
  appendValue(line);
  text.Commit(line.EndLine());
}

template <size_t N>
void WriteFieldLine(CDumpText& text, const char (&label)[N], std::string_view value) {
  CTextLine line(text.LineSpace());
  text.Commit(line.Append(label).Append(value).EndLine());
}

// A whole line, CR LF included, of one of two literal forms.
template <size_t A, size_t B>
void WriteEitherLine(CDumpText& text, bool first, const char (&a)[A], const char (&b)[B]) {
  CTextLine line(text.LineSpace());
  if (first) {
    line.Append(a);
  } else {
    line.Append(b);
  }
  text.Commit(line);
}
