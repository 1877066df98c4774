// Writes the bundled samples into a folder: make_fixture samples
#include <cstdio>
#include <exception>
#include <string>

#include "tests/support/sample_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_fixture FOLDER\n", stderr);
    return 2;
  }
  try {
    const std::string folder = argv[1];
    fixture::CurrentSample().Save(folder + "/current.vyr");
    fixture::OldSample().Save(folder + "/old114.vyr");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_fixture: %s\n", e.what());
    return 1;
  }
  return 0;
}
