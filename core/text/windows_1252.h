// Record text is Windows-1252; what the check and the export write for today's tools is
// UTF-8.
#pragma once

#include <string>
#include <string_view>

// The text in UTF-8. The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become the control characters of the same number, so every byte keeps a
// character of its own and nothing is lost.
std::string Utf8FromWindows1252(std::string_view text);
void AppendUtf8FromWindows1252(std::string& out, std::string_view text);
