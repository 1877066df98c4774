// make_mixed_data OUT BYTES: writes BYTES of mixed data (text, tables of numbers, repeats,
// noise) from a fixed-seed generator, the input bench/lz.sh compresses.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/setup_support/mixed_data.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_mixed_data OUT BYTES\n");
    return 2;
  }
  const std::string data = testing_support::MixedData(std::strtoul(argv[2], nullptr, 10));
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  return out ? 0 : 1;
}
