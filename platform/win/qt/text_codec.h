// Text between the program's bytes and Qt's strings: UTF-8 when the bytes are valid
// UTF-8, Windows-1252 otherwise; CR LF and a lone CR become line breaks for display.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace win::qt {

bool IsValidUtf8(std::string_view bytes);
QString DecodeText(std::string_view bytes);
// The same with the line ends of an edit control made into QPlainTextEdit's single "\n".
QString DecodeLines(std::string_view bytes);
// What a person typed, as the bytes the program keeps: UTF-8.
std::string EncodeText(const QString& text);
// The byte position in `bytes` of character `position` of DecodeLines(bytes).
int BytePosition(std::string_view bytes, int position);
// The character position of byte `position` (the reverse).
int CharPosition(std::string_view bytes, int position);

}  // namespace win::qt
