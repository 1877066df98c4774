/*
 * Makes SZDD bytes in two ways: by passing a temporary file through the mscompress program with
 * Run, or by assembling a header and literal groups in memory.
 */
#include "tests/setup_support/szdd.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/setup_support/command.h"

namespace testing_support {

std::string Mscompress(std::string_view data, const std::string& folder) {
  if (data.size() < 16) throw std::invalid_argument("mscompress is wrong for fewer than 16 bytes");
  const std::string input = folder + "/mscompress-input";
  {
    // The scope closes the stream, so the bytes are in the file before mscompress reads it.
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
  }
  Command compress;
  compress.argv = {"mscompress", input};
  if (Run(compress) != 0) throw std::runtime_error("mscompress failed on " + input);
  std::ifstream in(input + "_", std::ios::binary);
  std::ostringstream compressed;
  compressed << in.rdbuf();
  std::filesystem::remove(input);
  std::filesystem::remove(input + "_");
  return compressed.str();
}

std::string LiteralSzdd(std::string_view data, std::optional<std::uint32_t> statedLength) {
  const std::uint32_t length = statedLength.value_or(static_cast<std::uint32_t>(data.size()));
  // The literal is split before the A, a hex digit that would otherwise be taken into the \x33
  // escape.
  std::string file(
      "SZDD\x88\xF0\x27\x33"
      "A",
      9);
  file += '\0';  // no missing character recorded
  // Low byte first: a length of 300 becomes 2C 01 00 00.
  for (int shift = 0; shift < 32; shift += 8) file += static_cast<char>((length >> shift) & 0xFF);
  // Ten bytes give a group of eight and one of two; substr shortens the last, and its flag byte
  // stays 0xFF.
  for (std::size_t at = 0; at < data.size(); at += 8) {
    file += '\xFF';
    file += data.substr(at, 8);
  }
  return file;
}

}  // namespace testing_support
