// The dump's text on its way to the destination file.
#pragma once

#include <concepts>
#include <string_view>
#include <vector>

#include "dump/text_line.h"
#include "platform/afx/file.h"

// Lines are composed in place at the end of a buffer, which goes to the file in large
// writes: the dump writes tens of lines for each of tens of thousands of blocks.
class CDumpText {
 public:
  explicit CDumpText(CFile& file);
  CDumpText(const CDumpText&) = delete;
  CDumpText& operator=(const CDumpText&) = delete;

  // Space for one line at the end of the text: CTextLine::kCapacity bytes.
  char* LineSpace();
  // Adds the line just composed in LineSpace().
  void Commit(const CTextLine& line);
  // Adds bytes as they are.
  void Write(std::string_view bytes);
  // Sends what is buffered to the file; a failed write is raised by the file.
  void Finish();

 private:
  CFile& m_file;
  std::vector<char> m_buffer;
  size_t m_length = 0;
};

// A field line whose value is at hand: label (with its TAB), value, CR LF.
void WriteFieldLine(CDumpText& text, std::string_view label, std::string_view value);

// A field line whose value a value text appends: `appendValue(line)`.
template <typename AppendValue>
  requires std::invocable<AppendValue&, CTextLine&>
void WriteFieldLine(CDumpText& text, std::string_view label, AppendValue&& appendValue) {
  CTextLine line(text.LineSpace());
  line.Append(label);
  appendValue(line);
  text.Commit(line.EndLine());
}
