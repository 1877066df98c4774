#include "platform/win/qt/text_codec.h"

#include "platform/host/code_page.h"

namespace win::qt {
namespace {

// The length of the UTF-8 sequence starting at `i`, 0 when it is not a valid one.
size_t SequenceLength(std::string_view s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return 1;
  size_t n = 0;
  unsigned min = 0;
  if ((b & 0xE0) == 0xC0) {
    n = 2;
    min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    n = 3;
    min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    n = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  unsigned code = b & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    code = (code << 6) | (c & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

// Characters a UTF-16 string spends on the sequence at `i`.
int Units(std::string_view s, size_t i, bool utf8, size_t* bytes) {
  *bytes = utf8 ? SequenceLength(s, i) : 1;
  return utf8 && *bytes == 4 ? 2 : 1;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const size_t n = SequenceLength(bytes, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

QString DecodeText(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
  // One character a byte, as the positions below count them.
  const std::string utf8 = CCodePage::Windows1252().Utf8(bytes);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString DecodeLines(std::string_view bytes) {
  QString text = DecodeText(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  return text;
}

QString DecodeEditText(std::string_view bytes, bool multiline) {
  const QString text = DecodeText(bytes);
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (multiline && c == '\r' && i + 1 < text.size() && text[i + 1] == QChar('\n')) {
      shown += QChar('\n');
      ++i;
    } else if ((c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F)) {
      shown += QChar(0x25AF);
    } else {
      shown += QChar(c);
    }
  }
  return shown;
}

std::string EncodeText(const QString& text) { return text.toUtf8().toStdString(); }

namespace {

// Walks the bytes and their characters together until `done` says so; gives the byte
// and character positions reached. A CR LF pair is one character, as DecodeLines has it.
template <class Done>
std::pair<size_t, int> Walk(std::string_view bytes, Done done) {
  const bool utf8 = IsValidUtf8(bytes);
  size_t i = 0;
  int chars = 0;
  while (i < bytes.size() && !done(i, chars)) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      i += 2;
      ++chars;
      continue;
    }
    size_t n = 0;
    chars += Units(bytes, i, utf8, &n);
    i += n ? n : 1;
  }
  return {i, chars};
}

}  // namespace

int BytePosition(std::string_view bytes, int position) {
  return static_cast<int>(Walk(bytes, [position](size_t, int chars) { return chars >= position; }).first);
}

int CharPosition(std::string_view bytes, int position) {
  return Walk(bytes, [position](size_t i, int) { return i >= static_cast<size_t>(position); }).second;
}

}  // namespace win::qt
