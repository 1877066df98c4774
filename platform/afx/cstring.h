// The framework's string: a run of 8-bit characters, which may hold any byte.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/win/kernel/win_types.h"

// Stands for CString: a value type holding bytes (Windows-1252 text in records), with the
// operations the programs use. It may hold NUL bytes in the middle (a record's bytes);
// LPCSTR conversion still gives a NUL-terminated text, which ends at the first of them.
class CString {
 public:
  CString() = default;
  CString(LPCSTR text) : m_text(text ? text : "") {}  // NOLINT: implicit as in the framework
  CString(const char* data, int length) : m_text(data, static_cast<size_t>(length)) {}
  CString(char ch, int repeat) : m_text(static_cast<size_t>(repeat), ch) {}
  explicit CString(std::string_view text) : m_text(text) {}

  int GetLength() const { return static_cast<int>(m_text.size()); }
  BOOL IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }
  char GetAt(int index) const { return m_text[static_cast<size_t>(index)]; }
  char operator[](int index) const { return GetAt(index); }

  operator LPCSTR() const { return m_text.c_str(); }  // NOLINT: implicit as in the framework
  const char* data() const { return m_text.data(); }
  std::string_view view() const { return m_text; }
  const std::string& str() const { return m_text; }

  CString& operator=(LPCSTR text) {
    m_text = text ? text : "";
    return *this;
  }
  CString& operator+=(const CString& other) {
    m_text += other.m_text;
    return *this;
  }
  CString& operator+=(LPCSTR text) {
    if (text) m_text += text;
    return *this;
  }
  CString& operator+=(char ch) {
    m_text += ch;
    return *this;
  }
  CString& Append(const char* data, size_t length) {
    m_text.append(data, length);
    return *this;
  }

  CString Left(int count) const { return CString(m_text.substr(0, Clamp(count))); }
  CString Mid(int first) const { return CString(m_text.substr(Clamp(first))); }
  CString Mid(int first, int count) const { return CString(m_text.substr(Clamp(first), Clamp(count))); }

  // Lower case of the ASCII letters and of the Windows-1252 capitals (AnsiLower).
  void MakeLower();

  friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
  friend bool operator==(const CString& a, LPCSTR b) { return a.m_text == (b ? b : ""); }
  friend CString operator+(CString a, const CString& b) { return a += b; }
  friend CString operator+(CString a, LPCSTR b) { return a += b; }
  friend CString operator+(LPCSTR a, const CString& b) { return CString(a) += b; }

 private:
  size_t Clamp(int n) const { return n < 0 ? 0 : std::min(static_cast<size_t>(n), m_text.size()); }

  std::string m_text;
};
