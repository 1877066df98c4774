// For the tests: the text a formatter writes, as a whole and in the pieces a reader tells
// apart (a line each, an entry heading with its two empty lines as one piece).
#pragma once

#include <string>
#include <vector>

#include "core/text/text_output.h"

namespace testing_support {

class CapturedText {
 public:
  CTextOutput& text() { return m_text; }
  operator CTextOutput&() { return m_text; }

  std::string Text() {
    m_text.Finish();
    return m_file.bytes;
  }
  std::vector<std::string> Pieces() {
    std::vector<std::string> pieces;
    const std::string all = Text();
    const auto lineEnd = [&all](size_t from) {
      const size_t end = all.find("\r\n", from);
      return end == std::string::npos ? all.size() : end + 2;
    };
    for (size_t at = 0; at < all.size();) {
      // Empty lines belong to the line after them, as a heading's do.
      size_t start = at;
      size_t end = at;
      do {
        start = end;
        end = lineEnd(start);
      } while (end - start == 2 && end < all.size());
      pieces.push_back(all.substr(at, end - at));
      at = end;
    }
    return pieces;
  }

 private:
  // Not open: the text writes to it in order, as to a pipe, and never reserves room.
  class MemoryFile final : public CFile {
   public:
    void Write(const void* buffer, UINT count) override { bytes.append(static_cast<const char*>(buffer), count); }
    std::string bytes;
  };
  MemoryFile m_file;
  CTextOutput m_text{m_file};
};

}  // namespace testing_support
