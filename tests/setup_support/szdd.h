// Compressed fixtures: what Debian's mscompress makes of some bytes, and, for inputs too
// short for it, an SZDD file written by hand whose body holds only literal bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

// The SZDD form of data as mscompress writes it (mscompress is wrong for fewer than 16
// bytes, which this refuses); `folder` holds the temporary files. Throws on failure.
std::string Mscompress(std::string_view data, const std::string& folder);

// An SZDD file of data in literal groups (a flag byte 0xFF, then up to eight bytes), its
// header stating statedLength, or data's own length.
std::string LiteralSzdd(std::string_view data, std::optional<std::uint32_t> statedLength = std::nullopt);

}  // namespace testing_support
