// Text in a code page, decoded into UTF-8 through the C library's iconv: the record texts
// of a data file (Windows-1252 unless the user names another) and whatever text the Qt
// host shows that is not UTF-8.
#pragma once

#include <iconv.h>

#include <memory>
#include <string>
#include <string_view>

class CCodePage {
 public:
  // The code page iconv knows by `name` (cp1252, cp1250, CP1251, ISO-8859-7, SHIFT_JIS,
  // ...); null, with the reason in `error`, when it knows none by that name.
  static std::unique_ptr<CCodePage> Open(std::string_view name, std::string& error);
  // Windows-1252, made on first use and kept for the life of the program.
  static const CCodePage& Windows1252();

  ~CCodePage();
  CCodePage(const CCodePage&) = delete;
  CCodePage& operator=(const CCodePage&) = delete;

  // The text in UTF-8. In a code page of one byte a character, a byte the code page
  // leaves undefined becomes the character of its own number when it lies in 0x80 to
  // 0x9F (a C1 control, as the old platform decodes Windows-1252's five holes, so that
  // every byte keeps a character of its own) and U+FFFD elsewhere; in a code page of
  // several bytes a character, each byte that starts no character becomes U+FFFD.
  // Not for two threads at once: a code page of several bytes keeps iconv's state.
  void AppendUtf8(std::string& out, std::string_view bytes) const;
  std::string Utf8(std::string_view bytes) const;
  // One byte, one character, one code point below U+10000 for every byte: the code page
  // maps positions one for one.
  bool OneCharacterPerByte() const { return m_oneCharacterPerByte; }
  // A code page of one byte a character decodes from a table made when it opens, keeping
  // no state: threads may decode through it at once.
  bool Stateless() const { return m_singleByte; }
  const std::string& name() const { return m_name; }

 private:
  // The UTF-8 of one byte of a code page of one byte a character.
  struct Character {
    unsigned char length;
    char bytes[7];
  };

  CCodePage(std::string name, iconv_t converter);
  void AppendMultiByte(std::string& out, std::string_view bytes) const;

  std::string m_name;
  iconv_t m_converter;
  bool m_singleByte = false;
  bool m_asciiAsIs = false;  // bytes below 0x80 are ASCII, as most code pages have them
  bool m_oneCharacterPerByte = false;
  Character m_characters[256] = {};
};
