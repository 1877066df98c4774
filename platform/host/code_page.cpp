#include "platform/host/code_page.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
constexpr char kReplacement[] = "\xEF\xBF\xBD";

// The UTF-8 of code point `code` (below U+0800) into `bytes`: its length.
unsigned char TwoByteUtf8(char32_t code, char* bytes) {
  if (code < 0x80) {
    bytes[0] = static_cast<char>(code);
    return 1;
  }
  bytes[0] = static_cast<char>(0xC0 | (code >> 6));
  bytes[1] = static_cast<char>(0x80 | (code & 0x3F));
  return 2;
}

// The number of characters a UTF-8 text holds, counted by their first bytes.
size_t CodePoints(const char* bytes, size_t length) {
  size_t count = 0;
  for (size_t i = 0; i < length; ++i) count += (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80;
  return count;
}

}  // namespace

std::unique_ptr<CCodePage> CCodePage::Open(std::string_view name, std::string& error) {
  const std::string text(name);
  const iconv_t converter = text.empty() ? kNoConverter : ::iconv_open("UTF-8", text.c_str());
  if (converter == kNoConverter) {
    error = "iconv knows no code page named '" + text + "' (iconv -l lists the names it knows)";
    return nullptr;
  }
  return std::unique_ptr<CCodePage>(new CCodePage(text, converter));
}

const CCodePage& CCodePage::Windows1252() {
  static const std::unique_ptr<CCodePage> codePage = [] {
    std::string error;
    std::unique_ptr<CCodePage> made = Open("CP1252", error);
    if (!made) {
      // The C library's conversion modules are part of every installation of it.
      std::fprintf(stderr, "%s: the C library's conversion modules are missing\n", error.c_str());
      std::abort();
    }
    return made;
  }();
  return *codePage;
}

CCodePage::CCodePage(std::string name, iconv_t converter) : m_name(std::move(name)), m_converter(converter) {
  // Each byte alone: a code page of one byte a character turns every byte into a
  // character or refuses it; one of several bytes finds most of its lead bytes
  // incomplete, or keeps a byte back for what follows.
  m_singleByte = true;
  for (unsigned b = 0; b < 256 && m_singleByte; ++b) {
    ::iconv(m_converter, nullptr, nullptr, nullptr, nullptr);
    char input = static_cast<char>(b);
    char* in = &input;
    size_t inLeft = 1;
    char output[16];
    char* out = output;
    size_t outLeft = sizeof output;
    Character& c = m_characters[b];
    if (::iconv(m_converter, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
      if (errno != EILSEQ) {
        m_singleByte = false;
        break;
      }
      // A byte the code page leaves undefined.
      if (b >= 0x80 && b < 0xA0) {
        c.length = TwoByteUtf8(b, c.bytes);
      } else {
        c.length = sizeof kReplacement - 1;
        std::memcpy(c.bytes, kReplacement, c.length);
      }
      continue;
    }
    ::iconv(m_converter, nullptr, nullptr, &out, &outLeft);
    const size_t length = sizeof output - outLeft;
    if (length == 0 || length > sizeof c.bytes) {
      m_singleByte = false;
      break;
    }
    c.length = static_cast<unsigned char>(length);
    std::memcpy(c.bytes, output, length);
  }
  if (!m_singleByte) return;
  m_asciiAsIs = true;
  m_oneCharacterPerByte = true;
  for (unsigned b = 0; b < 256; ++b) {
    const Character& c = m_characters[b];
    if (b < 0x80 && (c.length != 1 || static_cast<unsigned char>(c.bytes[0]) != b)) m_asciiAsIs = false;
    if (c.length > 3 || CodePoints(c.bytes, c.length) != 1) m_oneCharacterPerByte = false;
  }
  // The table is all a code page of one byte a character needs.
  ::iconv_close(m_converter);
  m_converter = kNoConverter;
}

CCodePage::~CCodePage() {
  if (m_converter != kNoConverter) ::iconv_close(m_converter);
}

void CCodePage::AppendUtf8(std::string& out, std::string_view text) const {
  if (!m_singleByte) {
    AppendMultiByte(out, text);
    return;
  }
  size_t ascii = 0;
  if (m_asciiAsIs) {
    // Most record text is plain ASCII, which stays as it is: eight bytes at a time.
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    std::uint64_t eight;
    for (; ascii + 8 <= text.size(); ascii += 8) {
      std::memcpy(&eight, text.data() + ascii, 8);
      if (eight & kHighs) break;
    }
    // A tail after whole eights: its last eight bytes at once, overlapping those before.
    if (ascii + 8 > text.size() && text.size() >= 8) {
      std::memcpy(&eight, text.data() + text.size() - 8, 8);
      if (!(eight & kHighs)) ascii = text.size();
    }
    while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
    out.append(text.substr(0, ascii));
  }
  for (const char ch : text.substr(ascii)) {
    const Character& c = m_characters[static_cast<unsigned char>(ch)];
    if (c.length == 1) {
      out.push_back(c.bytes[0]);
    } else {
      out.append(c.bytes, c.length);
    }
  }
}

void CCodePage::AppendMultiByte(std::string& out, std::string_view text) const {
  ::iconv(m_converter, nullptr, nullptr, nullptr, nullptr);
  const size_t start = out.size();
  // Room for the longest UTF-8 of every byte and the shift back to the initial state.
  out.resize(start + text.size() * 4 + 16);
  size_t at = start;
  auto room = [&](size_t needed) {
    if (out.size() - at < needed) out.resize(out.size() * 2 + needed);
  };
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  // The text, then the shift back to the initial state.
  for (bool flushed = false; !flushed;) {
    char* to = out.data() + at;
    size_t toLeft = out.size() - at;
    const bool flushing = inLeft == 0;
    const size_t converted = flushing ? ::iconv(m_converter, nullptr, nullptr, &to, &toLeft)
                                      : ::iconv(m_converter, &in, &inLeft, &to, &toLeft);
    at = static_cast<size_t>(to - out.data());
    if (converted != static_cast<size_t>(-1)) {
      flushed = flushing;
      continue;
    }
    if (errno == E2BIG) {
      room(16);
      continue;
    }
    if (flushing) break;
    // A byte that starts no character, or a character the text ends inside.
    room(sizeof kReplacement - 1);
    std::memcpy(out.data() + at, kReplacement, sizeof kReplacement - 1);
    at += sizeof kReplacement - 1;
    ++in;
    --inLeft;
  }
  out.resize(at);
}

std::string CCodePage::Utf8(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  AppendUtf8(out, text);
  return out;
}
