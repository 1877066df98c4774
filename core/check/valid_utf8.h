// Names that come from the command line are bytes; the JSON documents are UTF-8.
#pragma once

#include <string>
#include <string_view>

// `text` as valid UTF-8: each ill-formed sequence, as far as it could still have become a
// character (its maximal subpart), becomes one U+FFFD; the byte that ends it starts anew.
std::string ValidUtf8(std::string_view text);
