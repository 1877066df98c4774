// The tests' reader of desktop entry values, written from the Desktop Entry format's rules
// alone: a string value's escapes, then an Exec value's quoting, then its field codes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace progman::entry_reader {

// A string value as a reader has it: \s, \n, \t, \r and \\ undone.
inline std::string ReadValue(std::string_view value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const char c = value[++i];
    text += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
  }
  return text;
}

// An Exec value's words as the program gets them: the string's escapes undone, words split
// at blanks outside double quotes, the quotes' escapes (\" \` \$ \\) undone, and "%%" made
// "%". A field code anywhere (a '%' before anything but '%') gives {"<field code>"}, an
// unclosed quote {"<unclosed quote>"}.
inline std::vector<std::string> ReadExec(std::string_view value) {
  const std::string line = ReadValue(value);
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < line.size() &&
                 std::string_view("\"`$\\").find(line[i + 1]) != std::string::npos) {
        word += line[++i];
      } else {
        word += c;
      }
    } else if (c == ' ') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else if (c == '"') {
      quoted = inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) return {"<unclosed quote>"};
  if (inWord) words.push_back(word);
  for (std::string& w : words) {
    std::string plain;
    for (size_t i = 0; i < w.size(); ++i) {
      if (w[i] != '%') {
        plain += w[i];
      } else if (i + 1 < w.size() && w[i + 1] == '%') {
        plain += '%';
        ++i;
      } else {
        return {"<field code>"};
      }
    }
    w = plain;
  }
  return words;
}

}  // namespace progman::entry_reader
