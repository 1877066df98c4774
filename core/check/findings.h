// What a check or an export found, at most so many of each kind.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/check/finding_details.h"

struct Finding {
  std::string kind;  // "log", "box", "shared-block", "count", "folder-list-lost", ...
  std::string text;  // UTF-8, one line
  FindingDetails details;
};

class CFindings {
 public:
  static constexpr size_t kDefaultMaxPerKind = 100;
  explicit CFindings(size_t maxPerKind = kDefaultMaxPerKind) : m_maxPerKind(maxPerKind) {}

  void Add(std::string_view kind, std::string text, FindingDetails details = {});

  size_t maxPerKind() const { return m_maxPerKind; }
  // The findings kept, in the order found.
  const std::vector<Finding>& kept() const { return m_kept; }
  // Per kind, in the order first found: how many were found and how many left out.
  struct KindCount {
    std::string kind;
    size_t found;
    size_t omitted;
  };
  const std::vector<KindCount>& kinds() const { return m_kinds; }
  size_t total() const { return m_total; }

 private:
  size_t m_maxPerKind;
  std::vector<Finding> m_kept;
  std::vector<KindCount> m_kinds;
  size_t m_total = 0;
};
