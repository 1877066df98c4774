// The parsed text of a profile (INI) file, looked up as the platform's profile calls do.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win {

class ProfileText {
 public:
  ProfileText() = default;
  // A copy starts without answers: those kept point into the original's entries. A move
  // keeps them, since the entries stay where they are.
  ProfileText(const ProfileText& other) : sections_(other.sections_) {}
  ProfileText& operator=(const ProfileText& other) {
    sections_ = other.sections_;
    answers_ = {};
    return *this;
  }
  ProfileText(ProfileText&&) noexcept = default;
  ProfileText& operator=(ProfileText&&) noexcept = default;

  // Lines are "[section]" headers, "key=value" entries and ';' comments; names and values are
  // trimmed of spaces, tabs and a CR, bytes kept as they are. Entries before the first header
  // and lines without '=' mean nothing.
  static ProfileText Parse(std::string_view text);

  // The value of key in the first section of that name, compared without regard to case,
  // from the first entry of that key; null when there is none. The names are the callers'
  // NUL-terminated texts, compared as they are read: no strlen on the path the dump takes
  // millions of times.
  //
  // Callers ask for the same few keys over and over, mostly with the same literal texts, so
  // recent answers are kept by the addresses of the two names; the texts at those addresses
  // are still compared before an answer is taken, so a caller's buffer that now holds
  // another name is looked up afresh. Names that are constants of the program are known by
  // their addresses alone.
  const std::string* Find(const char* section, const char* key) const;

 private:
  const std::string* Search(std::string_view section, std::string_view key) const;

  struct Answer {
    const char* sectionAddress = nullptr;
    const char* keyAddress = nullptr;
    std::string section;
    std::string key;
    const std::string* value = nullptr;
    bool constant = false;  // both names lie in the program's read-only data
  };
  static constexpr size_t kAnswersKept = 32;
  mutable std::array<Answer, kAnswersKept> answers_;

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
