// Values and members of a JSON document written through a rapidjson writer, each by its
// type: a text as a string, which the writer escapes; a bool; a number of any integer type;
// a member's name, fixed in the program, as the quoted JSON text it is.
#pragma once

#include <rapidjson/rapidjson.h>

#include <concepts>
#include <string_view>

// The writer reserves six characters of its stream for each of the text's (the longest
// escape) in its 32-bit count: a data file's texts, a few tens of megabytes at the most,
// stay far within it.
template <typename JsonWriter>
void WriteJsonValue(JsonWriter& json, std::string_view text) {
  json.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// Only a bool itself: a pointer would otherwise turn into one.
template <typename JsonWriter, std::same_as<bool> Bool>
void WriteJsonValue(JsonWriter& json, Bool value) {
  json.Bool(value);
}

template <typename JsonWriter, std::integral Number>
requires(!std::same_as<Number, bool>)
void WriteJsonValue(JsonWriter& json, Number number) {
  if constexpr (std::signed_integral<Number>) {
    json.Int64(number);
  } else {
    json.Uint64(number);
  }
}

// A member's name, fixed when the program is built, kept as the JSON text it stands for
// (in quotes), so that the writer takes it as it is. Letters and digits need no escaping:
// any other character fails the build.
template <size_t N>
struct JsonName {
  consteval JsonName(const char (&name)[N]) {
    quoted[0] = '"';
    for (size_t i = 0; i + 1 < N; ++i) {
      const char ch = name[i];
      if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))) {
        throw "a member's name is letters and digits";
      }
      quoted[i + 1] = ch;
    }
    quoted[N] = '"';
  }
  char quoted[N + 1] = {};
};

// The name of the next member of the object being written. Out of line and whole, one copy
// for each name: the writer's bookkeeping inlined and the name's characters stored as
// constants, which the export's hundred thousand tasks of thirty members each repay.
template <JsonName Name, typename JsonWriter>
[[gnu::noinline, gnu::flatten]] void WriteJsonKey(JsonWriter& json) {
  json.RawValue(Name.quoted, sizeof Name.quoted, rapidjson::kStringType);
}

// A member of the object being written: its name, then its value.
template <JsonName Name, typename JsonWriter, typename Value>
void WriteJsonMember(JsonWriter& json, const Value& value) {
  WriteJsonKey<Name>(json);
  WriteJsonValue(json, value);
}
