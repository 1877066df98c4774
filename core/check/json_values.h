// Values and members of a JSON document written through a rapidjson writer, each by its
// type: a text as a string, which the writer escapes; a bool; a number of any integer type.
#pragma once

#include <rapidjson/rapidjson.h>

#include <concepts>
#include <string_view>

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

// A member of the object being written: its name, then its value. The names are literals,
// whose length is known here.
template <typename JsonWriter, size_t N, typename Value>
void WriteJsonMember(JsonWriter& json, const char (&name)[N], const Value& value) {
  json.Key(name, N - 1);
  WriteJsonValue(json, value);
}
