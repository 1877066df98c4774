// What the calendar and address book formats share: text they can carry, and identifiers
// that stay the same across exports of the same file.
#pragma once

#include <string>
#include <string_view>

#include "core/export/records.h"

// UTF-8 text as a calendar or address book line may carry it: line ends (CR LF, CR or LF)
// become LF, which the formats write as \n; a TAB stays; every other control character
// becomes U+FFFD, so that its place still shows.
std::string CalendarText(std::string_view text);

// The identifier of a record: its kind, its place in the file and a hash of its text, so
// that an export of the same file gives the same identifiers and two files rarely share
// one.
std::string RecordUid(std::string_view kind, const Origin& origin, std::string_view text);
