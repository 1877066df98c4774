// The small kernel calls: version, atoms, memory blocks, string calls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win/kernel/atom.h"
#include "platform/win/kernel/global_memory.h"
#include "platform/win/kernel/lstr.h"
#include "platform/win/kernel/version.h"
#include "platform/win/kernel/wsprintf.h"
#include "tests/prefix/scratch_folder.h"

namespace win {
namespace {

TEST(VersionTest, WindowsVersionFromVyrWinver) {
  struct Case {
    const char* winver;  // null: unset
    WORD expected;
  };
  // The low byte is the major number and the high byte the minor one in hundredths: "3.95" gives
  // 95, 0x5F, and "3.1" gives 10, 0x0A, just as "3.10" does. The last five texts do not parse as a
  // version and expect the same value as the unset variable.
  for (const Case& c : std::vector<Case>{{nullptr, 0x0A03},
                                         {"3.0", 0x0003},
                                         {"3.00", 0x0003},
                                         {"3.1", 0x0A03},
                                         {"3.10", 0x0A03},
                                         {"3.11", 0x0B03},
                                         {"3.95", 0x5F03},
                                         {"4.0", 0x0004},
                                         {"", 0x0A03},
                                         {"3", 0x0A03},
                                         {"three", 0x0A03},
                                         {"3.100", 0x0A03},
                                         {"300.1", 0x0A03}}) {
    testing_support::ScopedEnvironment environment;
    environment.Set("VYR_WINVER", c.winver ? std::optional<std::string>(c.winver) : std::nullopt);
    EXPECT_EQ(GetVersion() & 0xFFFF, c.expected) << (c.winver ? c.winver : "unset");
    EXPECT_EQ(GetVersion() >> 16, 0x0500u) << "DOS 5.0";
  }
}

TEST(AtomTest, NamesAreCountedAndFoundWithoutRegardToCase) {
  const ATOM progman = GlobalAddAtom("PROGMAN");
  EXPECT_GE(progman, 0xC000);
  // Finds the entry made above and raises its count to 2, which is why two deletes are needed
  // below before the name is gone.
  EXPECT_EQ(GlobalAddAtom("progman"), progman);
  EXPECT_EQ(GlobalFindAtom("ProgMan"), progman);
  char name[16];
  EXPECT_EQ(GlobalGetAtomName(progman, name, sizeof name), 7u);
  EXPECT_STREQ(name, "PROGMAN") << "the first spelling stays";
  // A size of 4 leaves room for three characters and the NUL; the result counts the characters
  // copied, not the full length of 7.
  EXPECT_EQ(GlobalGetAtomName(progman, name, 4), 3u);
  EXPECT_STREQ(name, "PRO");
  EXPECT_EQ(GlobalDeleteAtom(progman), 0);
  EXPECT_EQ(GlobalFindAtom("PROGMAN"), progman) << "one reference is left";
  EXPECT_EQ(GlobalDeleteAtom(progman), 0);
  EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
  EXPECT_EQ(GlobalDeleteAtom(progman), progman) << "gone";
  EXPECT_EQ(GlobalGetAtomName(progman, name, sizeof name), 0u);
  EXPECT_EQ(GlobalAddAtom(""), 0);
  // One character over the limit is refused, while the 255 below are still accepted.
  EXPECT_EQ(GlobalAddAtom(std::string(256, 'a').c_str()), 0);
  const ATOM longest = GlobalAddAtom(std::string(255, 'a').c_str());
  EXPECT_NE(longest, 0);
  // The table lives as long as the process, so a reference left here would still be there for
  // later tests.
  GlobalDeleteAtom(longest);
}

TEST(GlobalMemoryTest, BlocksLockAndFree) {
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, 1024);
  ASSERT_NE(block, 0);
  EXPECT_EQ(GlobalSize(block), 1024u);
  char* bytes = static_cast<char*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[1023], 0);
  // This second lock raises the count to 2, so the single unlock below leaves one lock in place
  // when the block is freed.
  EXPECT_EQ(GlobalLock(block), bytes) << "the block never moves";
  EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
  EXPECT_EQ(GlobalFree(block), 0) << "a locked block is freed too";
  EXPECT_EQ(GlobalLock(block), nullptr);
  // Freeing a handle that is no longer valid hands it back, where success gives 0.
  EXPECT_EQ(GlobalFree(block), block);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, kLargestGlobalBlock + 1), 0);

  const HLOCAL palette = LocalAlloc(LHND, 516);
  ASSERT_NE(palette, 0);
  EXPECT_EQ(static_cast<char*>(LocalLock(palette))[515], 0);
  // False here means that the last lock is gone, not that the call failed.
  EXPECT_FALSE(LocalUnlock(palette));
  EXPECT_EQ(LocalFree(palette), 0);
  EXPECT_EQ(LocalAlloc(LPTR, kLocalHeapSize + 1), 0) << "the local heap is one segment";
}

TEST(GlobalMemoryTest, TheDescriptorTableRunsOut) {
  std::vector<HGLOBAL> blocks;
  while (const HGLOBAL block = GlobalAlloc(GMEM_FIXED, 1)) blocks.push_back(block);
  // Holds only while no other test keeps a block, since the limit covers the whole process.
  EXPECT_EQ(blocks.size(), kGlobalBlockLimit);
  GlobalFree(blocks.back());
  blocks.pop_back();
  const HGLOBAL again = GlobalAlloc(GMEM_FIXED, 1);
  EXPECT_NE(again, 0);
  blocks.push_back(again);
  // Without this, later tests in the same process could allocate nothing.
  for (const HGLOBAL block : blocks) GlobalFree(block);
}

TEST(StringCallsTest, CopyAppendMeasureAndStep) {
  char buffer[32];
  EXPECT_EQ(lstrcpy(buffer, "C:\\VYR\\"), buffer);
  lstrcat(buffer, "SETUP.EXE");
  EXPECT_STREQ(buffer, "C:\\VYR\\SETUP.EXE");
  // 7 characters of folder and 9 of file name, so buffer + 16 below is the NUL.
  EXPECT_EQ(lstrlen(buffer), 16);
  EXPECT_EQ(lstrlen(nullptr), 0);
  EXPECT_EQ(AnsiNext(buffer), buffer + 1);
  EXPECT_EQ(AnsiNext(buffer + 16), buffer + 16) << "not past the NUL";
  EXPECT_EQ(AnsiPrev(buffer, buffer + 16), buffer + 15);
  EXPECT_EQ(AnsiPrev(buffer, buffer), buffer) << "not before the start";
}

TEST(StringCallsTest, WsprintfFormatsAndStopsAtItsLimit) {
  char buffer[2048];
  EXPECT_EQ(wsprintf(buffer, "%d%% complete", 66), 12);
  EXPECT_STREQ(buffer, "66% complete");
  EXPECT_EQ(wsprintf(buffer, "Cannot open %s.", "VYR.EX_"), 20);
  const std::string longText(1500, 'x');
  // The buffer would hold all 1500 characters, so the cut comes from wsprintf's own limit, which
  // counts the NUL as well.
  EXPECT_EQ(wsprintf(buffer, "%s", longText.c_str()), kWsprintfLimit - 1);
  EXPECT_EQ(std::strlen(buffer), static_cast<size_t>(kWsprintfLimit - 1));
}

}  // namespace
}  // namespace win
