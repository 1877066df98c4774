// The findings as both JSON documents give them: each finding's kind and text, then its
// details in the order the call gives them, numbers, texts and pairs of texts as written
// at the call sites; then the count of each kind.
#include "core/check/findings_json.h"

#include <gtest/gtest.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>

#include "core/datafile/block.h"

namespace {

std::string FindingsText(const CFindings& findings) {
  rapidjson::StringBuffer text;
  rapidjson::Writer<rapidjson::StringBuffer> json(text);
  json.StartObject();
  WriteFindings(json, findings);
  json.EndObject();
  return std::string(text.GetString(), text.GetSize());
}

TEST(FindingsJsonTest, EachFindingHasItsKindTextAndDetailsInTheOrderGiven) {
  CFindings findings(2);
  const std::string first = "tasks for \"Inbox\"";
  const std::string second = "tasks for Home";
  const WORD block = 65535;
  const DWORD count = 4294967295u;
  const char* what = "start date";
  findings.Add("log", "A line.");
  findings.Add("shared-block", "Shared.", {{"block", block}, {"chains", {first, second}}});
  findings.Add("count", "Too many.", {{"block", 9}, {"chain", first}, {"count", count}, {"capacity", -32768}});
  findings.Add("undecodable", "Not a date.", {{"block", 10u}, {"slot", 0}, {"field", what}});
  findings.Add("log", "A second line.");
  findings.Add("log", "A third, left out.");
  EXPECT_EQ(FindingsText(findings),
            R"({"findings":[{"kind":"log","text":"A line."},)"
            R"({"kind":"shared-block","text":"Shared.","block":65535,"chains":["tasks for \"Inbox\"","tasks for Home"]},)"
            R"({"kind":"count","text":"Too many.","block":9,"chain":"tasks for \"Inbox\"","count":4294967295,)"
            R"("capacity":-32768},)"
            R"({"kind":"undecodable","text":"Not a date.","block":10,"slot":0,"field":"start date"},)"
            R"({"kind":"log","text":"A second line."}],)"
            R"("findingCounts":[{"kind":"log","found":3,"omitted":1},{"kind":"shared-block","found":1,"omitted":0},)"
            R"({"kind":"count","found":1,"omitted":0},{"kind":"undecodable","found":1,"omitted":0}]})");
  EXPECT_EQ(FindingsText(CFindings()), R"({"findings":[],"findingCounts":[]})");
}

}  // namespace
