// Writes the bundled samples into a folder: make_fixture samples
// With --rescue, the files the tests import into today's tools instead (rescue-cp1252.vyr,
// rescue-cp1251.vyr), to try a recipe of docs/rescue.md by hand.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "tests/support/rescue_file.h"
#include "tests/support/sample_files.h"

int main(int argc, char** argv) {
  const bool rescue = argc == 3 && std::strcmp(argv[1], "--rescue") == 0;
  if (argc != 2 && !rescue) {
    std::fputs("usage: make_fixture [--rescue] FOLDER\n", stderr);
    return 2;
  }
  try {
    const std::string folder = argv[argc - 1];
    if (rescue) {
      for (const char* codePage : {"cp1252", "cp1251"}) {
        fixture::RescueFile(codePage).Save(folder + "/rescue-" + codePage + ".vyr");
      }
      return 0;
    }
    fixture::CurrentSample().Save(folder + "/current.vyr");
    fixture::OldSample().Save(folder + "/old114.vyr");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_fixture: %s\n", e.what());
    return 1;
  }
  return 0;
}
