// The findings as the check's and the export's JSON documents give them (the finding and
// findingCount of docs/check.schema.json), through a rapidjson writer of either document.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/check/findings.h"
#include "core/check/json_values.h"

// The members "findings" (each finding's kind and text, then its details) and
// "findingCounts" of the object being written.
template <typename JsonWriter>
void WriteFindings(JsonWriter& json, const CFindings& findings) {
  WriteJsonKey<"findings">(json);
  json.StartArray();
  for (const Finding& f : findings.kept()) {
    json.StartObject();
    WriteJsonMember<"kind">(json, f.kind);
    WriteJsonMember<"text">(json, f.text);
    for (const auto& [name, value] : f.details.members()) {
      json.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
      if (const auto* number = std::get_if<std::int64_t>(&value.value())) {
        WriteJsonValue(json, *number);
      } else if (const auto* text = std::get_if<std::string>(&value.value())) {
        WriteJsonValue(json, *text);
      } else {
        json.StartArray();
        for (const std::string& item : std::get<std::vector<std::string>>(value.value())) WriteJsonValue(json, item);
        json.EndArray();
      }
    }
    json.EndObject();
  }
  json.EndArray();
  WriteJsonKey<"findingCounts">(json);
  json.StartArray();
  for (const CFindings::KindCount& k : findings.kinds()) {
    json.StartObject();
    WriteJsonMember<"kind">(json, k.kind);
    WriteJsonMember<"found">(json, k.found);
    WriteJsonMember<"omitted">(json, k.omitted);
    json.EndObject();
  }
  json.EndArray();
}
