/*
 * Counts every finding under its kind but stores only the first m_maxPerKind of each; at a limit
 * of 2, a third makes found 3 and omitted 1.
 */
#include "core/check/findings.h"

#include <algorithm>

void CFindings::Add(std::string_view kind, std::string text, FindingDetails details) {
  ++m_total;
  auto it = std::find_if(m_kinds.begin(), m_kinds.end(), [&](const KindCount& k) { return k.kind == kind; });
  if (it == m_kinds.end()) it = m_kinds.insert(m_kinds.end(), KindCount{std::string(kind), 0, 0});
  if (++it->found > m_maxPerKind) {
    ++it->omitted;
    return;
  }
  m_kept.push_back(Finding{std::string(kind), std::move(text), std::move(details)});
}
