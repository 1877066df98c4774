// The parsed text of a profile (INI) file, looked up as the platform's profile calls do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win {

class ProfileText {
 public:
  ProfileText() = default;

  // Lines are "[section]" headers, "key=value" entries and ';' comments; names and values are
  // trimmed of spaces, tabs and a CR, bytes kept as they are. Entries before the first header
  // and lines without '=' mean nothing.
  static ProfileText Parse(std::string_view text);

  // The value of key in the first section of that name, compared without regard to case,
  // from the first entry of that key; null when there is none.
  const std::string* Find(std::string_view section, std::string_view key) const;

 private:
  // Names are kept in lower case, so that a lookup lowers only the name it is given.
  struct Entry {
    std::string key;
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };

  std::vector<Section> sections_;
};

}  // namespace win
