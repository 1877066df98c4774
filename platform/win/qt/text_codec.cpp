#include "platform/win/qt/text_codec.h"

#include "platform/host/code_page.h"
#include "platform/win/kernel/utf8.h"

namespace win::qt {
namespace {

// Characters a UTF-16 string spends on the sequence at `i`.
int Units(std::string_view s, size_t i, bool utf8, size_t* bytes) {
  *bytes = utf8 ? Utf8SequenceLength(s, i) : 1;
  return utf8 && *bytes == 4 ? 2 : 1;
}

}  // namespace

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
