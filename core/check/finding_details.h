// What a finding names besides its text, for the JSON documents: numbers, texts and pairs
// of texts, each under its name, in the order given (the order the schema lists them).
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

class FindingDetails {
 public:
  class Value {
   public:
    // Every number a finding names fits a signed 64-bit integer.
    template <std::integral T>
    requires(!std::same_as<T, bool> && (std::signed_integral<T> || sizeof(T) < sizeof(std::int64_t)))
    Value(T number) : m_value(static_cast<std::int64_t>(number)) {}
    Value(std::string text) : m_value(std::move(text)) {}
    Value(const char* text) : m_value(std::string(text)) {}
    Value(std::initializer_list<std::string> texts) : m_value(std::vector<std::string>(texts)) {}

    const std::variant<std::int64_t, std::string, std::vector<std::string>>& value() const { return m_value; }

   private:
    std::variant<std::int64_t, std::string, std::vector<std::string>> m_value;
  };
  using Member = std::pair<std::string, Value>;

  FindingDetails() = default;
  FindingDetails(std::initializer_list<Member> members) : m_members(members) {}

  const std::vector<Member>& members() const { return m_members; }

 private:
  std::vector<Member> m_members;
};
