// The export's text as an output stream of rapidjson's (its Put and Flush), so that the
// library's writer composes the JSON document straight into the text's buffer.
#pragma once

#include "core/text/text_output.h"

class CJsonTextStream {
 public:
  using Ch = char;

  explicit CJsonTextStream(CTextOutput& text) : m_text(text) {}
  CJsonTextStream(const CJsonTextStream&) = delete;
  CJsonTextStream& operator=(const CJsonTextStream&) = delete;

  // The writer hands over a character at a time: each goes into a line space of the
  // text, which joins the text when it is full.
  void Put(char ch) {
    if (m_at == m_end) NextSpace();
    *m_at++ = ch;
  }
  // Adds what is composed to the text; a failed write is raised by the file.
  void Flush();

 private:
  void NextSpace();

  CTextOutput& m_text;
  char* m_space = nullptr;  // the line space being filled, none before the first Put
  char* m_at = nullptr;
  char* m_end = nullptr;
};
