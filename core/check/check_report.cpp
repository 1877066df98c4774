/*
 * Turns a finished check result into indented lines for a person or one JSON document for a
 * program. Both forms read the same CheckResult and change nothing in it. The text form sends the
 * path and the finding texts through TerminalText; the JSON form makes the path valid UTF-8 and
 * leaves the quoting to the writer. FindingLines stands apart so that other reports can print
 * findings alike.
 */
#include "core/check/check_report.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/check/findings_json.h"
#include "core/check/valid_utf8.h"
#include "core/report/terminal_text.h"

namespace {

// The outcome is asked first, because an unreadable file has findings too. Unreachable blocks do
// not count as damage: a walked file that has them and no findings is "clean".
const char* StatusName(const CheckResult& result) {
  if (result.outcome != CSourceWalk::Outcome::Walked) return "unreadable";
  return result.findings.total() == 0 ? "clean" : "damaged";
}

// Both ends are inclusive: {2, 4} gives "2-4" and {6, 6} gives "6".
std::string Range(const std::pair<DWORD, DWORD>& range) {
  return range.first == range.second ? std::to_string(range.first)
                                     : std::to_string(range.first) + "-" + std::to_string(range.second);
}

}  // namespace

std::string FindingLines(const CFindings& findings) {
  std::string out;
  const std::vector<Finding>& kept = findings.kept();
  for (size_t i = 0; i < kept.size(); ++i) {
    out += "  " + TerminalText(kept[i].text) + "\n";
    // A change of kind marks the last finding kept of this one. This relies on kept() holding the
    // findings of a kind together; otherwise the closing line would appear once per run.
    if (i + 1 < kept.size() && kept[i + 1].kind == kept[i].kind) continue;
    for (const CFindings::KindCount& kind : findings.kinds()) {
      if (kind.kind == kept[i].kind && kind.omitted > 0) out += "  … and " + std::to_string(kind.omitted) + " more\n";
    }
  }
  return out;
}

std::string CheckReportText(const CheckResult& result) {
  std::string out = "Checked " + TerminalText(result.path);
  // A file that could not be opened has no version or block count to tell.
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
      // With seven blocks in the runs 2-4, 6, 8-9 and 11 and a limit of two runs, the line reads
      // "7 blocks: 2-4, 6 … and 2 more runs": the count covers all the blocks, the omission counts
      // runs.
      for (size_t i = 0; i < kind.ranges.size(); ++i) out += (i ? ", " : "") + Range(kind.ranges[i]);
      if (kind.omittedRanges > 0) out += " … and " + std::to_string(kind.omittedRanges) + " more runs";
      out += "\n";
    }
  }
  // Asked before the findings, which an unreadable file also has; it would otherwise be reported
  // as merely damaged.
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
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> json(text);
  json.StartObject();
  // A path from the command line that is not UTF-8 still gives a valid document.
  WriteJsonMember<"file">(json, ValidUtf8(result.path));
  WriteJsonMember<"status">(json, StatusName(result));
  WriteJsonMember<"length">(json, result.length);
  WriteJsonMember<"blockSize">(json, result.blockSize);
  WriteJsonMember<"blocks">(json, result.blocks);
  WriteJsonMember<"version">(json, result.version);
  WriteJsonMember<"converted">(json, result.converted);
  // The limit goes along so that a reader can tell a capped list from a complete one.
  WriteJsonMember<"maxPerKind">(json, result.findings.maxPerKind());
  WriteFindings(json, result.findings);
  WriteJsonKey<"unreachable">(json);
  json.StartArray();
  for (const UnreachableBlocks& kind : result.unreachable) {
    json.StartObject();
    WriteJsonMember<"kind">(json, kind.kind);
    WriteJsonMember<"label">(json, kind.label);
    WriteJsonMember<"count">(json, kind.count);
    WriteJsonKey<"ranges">(json);
    json.StartArray();
    // Each run is a pair of inclusive ends, also for a single block: [6, 6], where the text form
    // prints just 6.
    for (const auto& [first, last] : kind.ranges) {
      json.StartArray();
      WriteJsonValue(json, first);
      WriteJsonValue(json, last);
      json.EndArray();
    }
    json.EndArray();
    WriteJsonMember<"omittedRanges">(json, kind.omittedRanges);
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  return std::string(text.GetString(), text.GetSize()) + "\n";
}
