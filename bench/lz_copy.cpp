// lz_copy SOURCE TARGET: copies SOURCE to TARGET through LZOpenFile and CopyLZFile, as the
// installer copies each file of its list, so that bench/lz.sh can time the expansion as
// a whole command. Exit status 0 when the copy succeeded, 1 otherwise.
#include <cstdio>
#include <string>

#include "platform/win/kernel/lzexpand.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: lz_copy SOURCE TARGET\n");
    return 2;
  }
  std::string source = argv[1], target = argv[2];
  OFSTRUCT of;
  const int in = LZOpenFile(source.data(), &of, OF_READ);
  const int out = in >= 0 ? LZOpenFile(target.data(), &of, OF_CREATE) : -1;
  const LONG result = in >= 0 && out >= 0 ? CopyLZFile(in, out) : -1;
  LZClose(in);
  LZClose(out);
  if (result < 0) std::fprintf(stderr, "lz_copy: failed (%ld)\n", static_cast<long>(result));
  return result < 0 ? 1 : 0;
}
