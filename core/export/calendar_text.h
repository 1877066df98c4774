// What the calendar and address book formats share: text they can carry, escaped and
// folded as both write it.
#pragma once

#include <string>
#include <string_view>

// UTF-8 text as a calendar or address book line may carry it: line ends (CR LF, CR or LF)
// become LF, which the formats write as \n; a TAB stays; every other control character
// becomes U+FFFD, so that its place still shows.
std::string CalendarText(std::string_view text);

// A text value as both formats write it (RFC 5545's TEXT, RFC 6350's text): the text as
// CalendarText has it, with backslash, comma, semicolon and line end escaped.
std::string EscapedText(std::string_view text);

// A content line as both formats fold it: at most 75 octets to a line, never inside a
// UTF-8 character, each continuation line starting with a space; CR LF at its end.
std::string FoldedLine(std::string_view line);
