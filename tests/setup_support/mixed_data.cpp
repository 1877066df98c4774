/*
 * Builds the data as runs whose kind and length come from one seeded generator, until the wanted
 * size is reached or passed, then cuts the surplus. The draws share one state, so adding or
 * reordering one changes the bytes that follow.
 */
#include "tests/setup_support/mixed_data.h"

#include <array>
#include <string_view>

namespace testing_support {
namespace {

// A small generator of our own (xorshift32), so the bytes do not depend on the library.
class Generator {
 public:
  // Zero would stay zero through every shift and xor, so 1 replaces it; seeds 0 and 1 give the
  // same data.
  explicit Generator(std::uint32_t seed) : state_(seed != 0 ? seed : 1) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  std::uint32_t Below(std::uint32_t limit) { return Next() % limit; }

 private:
  std::uint32_t state_;
};

constexpr std::array<std::string_view, 16> kWords = {"task ",    "folder ", "due ",      "today ", "call ",  "notes ",
                                                     "contact ", "weekly ", "remind ",   "vyr ",   "setup ", "file\r\n",
                                                     "the ",     "and ",    "priority ", "done. "};

}  // namespace

std::string MixedData(std::size_t size, std::uint32_t seed) {
  Generator generator(seed);
  std::string data;
  data.reserve(size + 64);
  while (data.size() < size) {
    const std::uint32_t length = 64 + generator.Below(4096);
    const std::size_t end = data.size() + length;
    switch (generator.Below(4)) {
      case 0:  // text
        while (data.size() < end) data += kWords[generator.Below(kWords.size())];
        break;
      case 1:  // a table of little-endian words
        while (data.size() < end) {
          // Values stay below 300, so the high byte is 0 or 1: 299 is stored as 2B 01.
          const std::uint32_t value = generator.Below(300);
          data += static_cast<char>(value & 0xFF);
          data += static_cast<char>(value >> 8);
        }
        break;
      case 2: {  // a repeat of something that came shortly before
        // While little data exists the distance may be one more than its size, and a space is then
        // written first; this also covers empty data. A distance of 3 repeats the last three bytes
        // over and over, since the run copies what it has just added.
        const std::size_t distance = 1 + generator.Below(data.size() < 2048 ? data.size() + 1 : 2048);
        while (data.size() < end) data += data.size() >= distance ? data[data.size() - distance] : ' ';
        break;
      }
      default:  // noise
        while (data.size() < end) data += static_cast<char>(generator.Next() >> 24);
        break;
    }
  }
  data.resize(size);
  return data;
}

}  // namespace testing_support
