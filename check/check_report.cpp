/*
 * Renders one finished CheckResult either as text for a person or as a single JSON document. Both
 * forms judge by the same two facts, the walk's outcome and the total of findings, so unreachable
 * blocks are listed but do not make a file damaged. The text form passes the path and the finding
 * texts through TerminalText, while the JSON form stores them unchanged and leaves escaping to the
 * serializer.
 */
#include "check/check_report.h"

#include "report/terminal_text.h"

using nlohmann::json;

namespace {

// The outcome is tested first: a file that could not be walked may have no findings and would
// otherwise count as clean.
const char* StatusName(const CheckResult& result) {
  if (result.outcome != CSourceWalk::Outcome::Walked) return "unreadable";
  return result.findings.total() == 0 ? "clean" : "damaged";
}

// Both ends are included: {7, 7} gives "7" and {7, 9} gives "7-9".
std::string Range(const std::pair<DWORD, DWORD>& range) {
  return range.first == range.second ? std::to_string(range.first)
                                     : std::to_string(range.first) + "-" + std::to_string(range.second);
}

// Paths come from the command line; a name that is not UTF-8 still gives a valid document.
std::string Dump(const json& document) { return document.dump(-1, ' ', false, json::error_handler_t::replace) + "\n"; }

}  // namespace

std::string FindingLines(const CFindings& findings) {
  std::string out;
  const std::vector<Finding>& kept = findings.kept();
  for (size_t i = 0; i < kept.size(); ++i) {
    out += "  " + TerminalText(kept[i].text) + "\n";
    // The "more" line waits for the end of a run of one kind, so kept() must hold each kind's
    // findings side by side; a kind split into two runs would get the line twice. With kinds A, A,
    // B and 3 of A omitted, "… and 3 more" follows the second A.
    if (i + 1 < kept.size() && kept[i + 1].kind == kept[i].kind) continue;
    for (const CFindings::KindCount& kind : findings.kinds()) {
      if (kind.kind == kept[i].kind && kind.omitted > 0) out += "  … and " + std::to_string(kind.omitted) + " more\n";
    }
  }
  return out;
}

std::string CheckReportText(const CheckResult& result) {
  std::string out = "Checked " + TerminalText(result.path);
  // Only a failed open drops these figures; a file that opened but was not walked still shows
  // them.
  if (result.outcome != CSourceWalk::Outcome::CannotOpen) {
    out += ": version " + std::to_string(result.version) + (result.converted ? " (converted in memory)" : "") + ", " +
           std::to_string(result.blocks) + " blocks of 236 bytes";
  }
  out += ".\n";
  if (result.findings.total() > 0) out += "Findings:\n" + FindingLines(result.findings);
  if (!result.unreachable.empty()) {
    out += "Blocks no chain reaches (a compaction leaves them out):\n";
    for (const UnreachableBlocks& kind : result.unreachable) {
      out += "  " + kind.label + ": " + std::to_string(kind.count) + (kind.count == 1 ? " block: " : " blocks: ");
      for (size_t i = 0; i < kind.ranges.size(); ++i) out += (i ? ", " : "") + Range(kind.ranges[i]);
      if (kind.omittedRanges > 0) out += " … and " + std::to_string(kind.omittedRanges) + " more runs";
      out += "\n";
    }
  }
  if (result.outcome != CSourceWalk::Outcome::Walked) {
    out += "The file cannot be read as a Vyr data file.\n";
  } else if (result.findings.total() == 0) {
    out += "No damage found.\n";
  } else {
    out += std::to_string(result.findings.total()) + (result.findings.total() == 1 ? " finding" : " findings") +
           ": damage found.\n";
  }
  return out;
}

std::string CheckReportJson(const CheckResult& result) {
  json findings = json::array();
  for (const Finding& f : result.findings.kept()) {
    json entry = {{"kind", f.kind}, {"text", f.text}};
    // Details become top-level keys of the entry, so one named "kind" or "text" would replace the
    // value set above.
    entry.update(f.details);
    findings.push_back(std::move(entry));
  }
  json counts = json::array();
  for (const CFindings::KindCount& k : result.findings.kinds()) {
    counts.push_back({{"kind", k.kind}, {"found", k.found}, {"omitted", k.omitted}});
  }
  json unreachable = json::array();
  for (const UnreachableBlocks& kind : result.unreachable) {
    json ranges = json::array();
    // A single block keeps both ends here, [7, 7], unlike the text form.
    for (const auto& [first, last] : kind.ranges) ranges.push_back({first, last});
    unreachable.push_back({{"kind", kind.kind},
                           {"label", kind.label},
                           {"count", kind.count},
                           {"ranges", std::move(ranges)},
                           {"omittedRanges", kind.omittedRanges}});
  }
  const json document = {
      {"file", result.path},
      {"status", StatusName(result)},
      {"length", result.length},
      {"blockSize", result.blockSize},
      {"blocks", result.blocks},
      {"version", result.version},
      {"converted", result.converted},
      {"maxPerKind", result.findings.maxPerKind()},
      {"findings", std::move(findings)},
      {"findingCounts", std::move(counts)},
      {"unreachable", std::move(unreachable)},
  };
  return Dump(document);
}
