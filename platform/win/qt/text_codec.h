// Text between the program's bytes and Qt's strings: UTF-8 when the bytes are valid
// UTF-8, Windows-1252 otherwise; CR LF and a lone CR become line breaks for display.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace win::qt {

QString DecodeText(std::string_view bytes);
// The same with the line ends of an edit control made into QPlainTextEdit's single "\n".
QString DecodeLines(std::string_view bytes);
// An edit control's text as its widget shows it, as the old edit control drew it: in a
// multiline control CR LF is a line end; every other control character (a lone CR or LF,
// ESC, BEL, BS, DEL, the C1 controls; TAB aside) is the box the old control drew for a
// character without a glyph, one character for one, so positions map as DecodeLines'.
QString DecodeEditText(std::string_view bytes, bool multiline);
// What a person typed, as the bytes the program keeps: UTF-8.
std::string EncodeText(const QString& text);
// The byte position in `bytes` of character `position` of DecodeLines(bytes).
int BytePosition(std::string_view bytes, int position);
// The character position of byte `position` (the reverse).
int CharPosition(std::string_view bytes, int position);

}  // namespace win::qt
