// The JSON document as the export composes it: rapidjson's writer over the export's text,
// numbers at every digit boundary and strings with every byte that needs escaping, many
// times over, so that they cross the text's line spaces at every place; each read back by
// the library's reader and, for the strings, by Python's.
#include "core/export/json_text_stream.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/text/captured_text_for_tests.h"
#include "tests/support/run_program.h"
#include "tests/support/scratch_dir.h"

namespace {

using JsonWriter = rapidjson::Writer<CJsonTextStream>;

// The document's text as the export's file would hold it.
template <typename Compose>
std::string Composed(Compose&& compose) {
  testing_support::CapturedText captured;
  CJsonTextStream stream(captured);
  JsonWriter json(stream);
  compose(json);
  EXPECT_TRUE(json.IsComplete());
  return captured.Text();
}

rapidjson::Document Parsed(const std::string& text) {
  rapidjson::Document document;
  document.Parse<rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
  EXPECT_FALSE(document.HasParseError()) << "not JSON at byte " << document.GetErrorOffset();
  return document;
}

TEST(JsonTextStreamTest, NumbersReadBackAtEveryDigitBoundary) {
  const std::vector<std::uint32_t> unsignedNumbers = {
      0,     9,     10,    99,    100,    999,       1000,       9999,       10000,       32767,
      32768, 65535, 65536, 99999, 100000, 999999999, 1000000000, 2147483647, 2147483648u, 4294967295u};
  const std::vector<std::int32_t> signedNumbers = {
      0,    -1,    -9,     -10,    -99,    -100,  -999,        -1000,       9,
      10,   99,    100,    999,    1000,   32767, -32767,      -32768,      32768,
      -32769, 65535, -65535, 65536, -65536, 2147483647, -2147483647, std::numeric_limits<std::int32_t>::min()};
  const std::vector<std::int64_t> wideNumbers = {std::numeric_limits<std::int64_t>::min(), -4294967296ll,
                                                 4294967296ll, std::numeric_limits<std::int64_t>::max()};
  constexpr int kRounds = 200;
  const std::string text = Composed([&](JsonWriter& json) {
    json.StartArray();
    for (int round = 0; round < kRounds; ++round) {
      for (const std::uint32_t n : unsignedNumbers) json.Uint(n);
      for (const std::int32_t n : signedNumbers) json.Int(n);
      for (const std::int64_t n : wideNumbers) json.Int64(n);
    }
    json.EndArray();
  });

  std::string expected;
  for (int round = 0; round < kRounds; ++round) {
    for (const std::uint32_t n : unsignedNumbers) expected += std::to_string(n) + ",";
    for (const std::int32_t n : signedNumbers) expected += std::to_string(n) + ",";
    for (const std::int64_t n : wideNumbers) expected += std::to_string(n) + ",";
  }
  expected.back() = ']';
  ASSERT_EQ(text, "[" + expected);

  const rapidjson::Document document = Parsed(text);
  ASSERT_TRUE(document.IsArray());
  const size_t perRound = unsignedNumbers.size() + signedNumbers.size() + wideNumbers.size();
  ASSERT_EQ(document.Size(), kRounds * perRound);
  for (rapidjson::SizeType i = 0; i < document.Size(); ++i) {
    const size_t k = i % perRound;
    SCOPED_TRACE(i);
    if (k < unsignedNumbers.size()) {
      ASSERT_TRUE(document[i].IsUint());
      EXPECT_EQ(document[i].GetUint(), unsignedNumbers[k]);
    } else if (k < unsignedNumbers.size() + signedNumbers.size()) {
      ASSERT_TRUE(document[i].IsInt());
      EXPECT_EQ(document[i].GetInt(), signedNumbers[k - unsignedNumbers.size()]);
    } else {
      ASSERT_TRUE(document[i].IsInt64());
      EXPECT_EQ(document[i].GetInt64(), wideNumbers[k - unsignedNumbers.size() - signedNumbers.size()]);
    }
  }
}

TEST(JsonTextStreamTest, EveryByteThatNeedsEscapingReadsBackThroughTwoParsers) {
  // Every control byte, NUL included, the quote, the backslash, DEL (which JSON leaves as
  // it is) and UTF-8 of two, three and four bytes.
  std::string every;
  for (int byte = 0; byte < 0x20; ++byte) every += static_cast<char>(byte);
  every += "\"\\\x7F/caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80";
  std::vector<std::string> texts;
  for (size_t shift = 0; shift < 600; shift += 7) {
    texts.push_back(std::string(shift, 'x') + every + std::string(shift % 13, 'y'));
  }
  const std::string text = Composed([&](JsonWriter& json) {
    json.StartArray();
    for (const std::string& t : texts) json.String(t.data(), static_cast<rapidjson::SizeType>(t.size()));
    json.EndArray();
  });
  EXPECT_NE(text.find(R"("\u0000\u0001\u0002\u0003\u0004\u0005\u0006\u0007\b\t\n\u000B\f\r\u000E\u000F)"
                      R"(\u0010\u0011\u0012\u0013\u0014\u0015\u0016\u0017\u0018\u0019\u001A\u001B\u001C\u001D)"
                      R"(\u001E\u001F\"\\)"
                      "\x7F/caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\""),
            std::string::npos);

  const rapidjson::Document document = Parsed(text);
  ASSERT_TRUE(document.IsArray());
  ASSERT_EQ(document.Size(), texts.size());
  for (rapidjson::SizeType i = 0; i < document.Size(); ++i) {
    EXPECT_EQ(std::string(document[i].GetString(), document[i].GetStringLength()), texts[i]) << i;
  }

  // Python's reader, independent of the writer's library: each string as the hex of its
  // UTF-8, a line each.
  testing_support::ScratchDir dir;
  testing_support::WriteFile(dir / "texts.json", text);
  const testing_support::ProgramRun python = testing_support::RunProgram(
      VYR_PYTHON, {"-c",
                   "import json, sys\n"
                   "for s in json.load(open(sys.argv[1], encoding='utf-8')): print(s.encode('utf-8').hex())\n",
                   dir / "texts.json"});
  ASSERT_EQ(python.exitStatus, 0) << python.err;
  std::string expected;
  for (const std::string& t : texts) {
    static constexpr char kDigits[] = "0123456789abcdef";
    for (const char ch : t) {
      expected += kDigits[static_cast<unsigned char>(ch) >> 4];
      expected += kDigits[static_cast<unsigned char>(ch) & 15];
    }
    expected += "\n";
  }
  EXPECT_EQ(python.out, expected);
}

// Values of every size, from an empty string to strings whose reservation (six times
// their length) is larger than the text's whole buffer, in a document of several buffers:
// the stream's text is the library's own string buffer's text for the same calls, byte for
// byte, wherever a value falls against the stream's spaces and the text's buffers.
TEST(JsonTextStreamTest, ValuesOfEverySizeComeOutAsTheLibrarysOwnBufferHasThem) {
  const size_t largest = CTextOutput::LargestSpace();
  std::vector<std::string> texts;
  for (const size_t length : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{500}, largest / 6 - 1, largest / 6,
                              largest / 6 + 1, largest, 3 * largest / 2}) {
    std::string text(length, 'a');
    for (size_t i = 0; i < length; i += 997) text[i] = static_cast<char>(i % 0x22);  // controls and a quote
    texts.push_back(std::move(text));
  }
  auto compose = [&](auto& json) {
    json.StartArray();
    for (int round = 0; round < 3; ++round) {
      for (const std::string& t : texts) {
        json.String(t.data(), static_cast<rapidjson::SizeType>(t.size()));
        json.StartObject();
        json.Key("n");
        json.Uint(static_cast<unsigned>(t.size()));
        json.Key("t");
        json.Bool(round % 2 == 0);
        json.EndObject();
        json.Null();
      }
    }
    json.EndArray();
  };
  const std::string text = Composed(compose);
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> reference(buffer);
  compose(reference);
  ASSERT_GT(text.size(), 3 * largest);
  ASSERT_EQ(text.size(), buffer.GetSize());
  EXPECT_TRUE(text == std::string_view(buffer.GetString(), buffer.GetSize()));

  const rapidjson::Document document = Parsed(text);
  ASSERT_TRUE(document.IsArray());
  ASSERT_EQ(document.Size(), 3 * 3 * texts.size());
  for (rapidjson::SizeType i = 0; i < document.Size(); i += 3) {
    const std::string& expected = texts[i / 3 % texts.size()];
    ASSERT_EQ(std::string_view(document[i].GetString(), document[i].GetStringLength()), expected) << i;
  }
}

}  // namespace
