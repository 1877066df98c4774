// Block access: reading whole blocks only, allocation up to the block limit, and the
// write errors that WriteBlock and AllocBlock report.
#include "core/datafile/data_file.h"

#include <gtest/gtest.h>

#include "tests/support/child_process.h"
#include "tests/support/recorder.h"
#include "tests/support/scratch_dir.h"

using testing_support::BoxTexts;
using testing_support::ReadFile;
using testing_support::Recorder;
using testing_support::ScratchDir;
using testing_support::WriteFile;

// A block counts as read only when all 236 of its bytes are there. With 5 * 236 + 235 bytes in the
// file, block 5 starts at 1180 and yields 235 bytes, so ReadBlock gives -1; one byte more and it
// gives 236.
TEST(DataFileTest, ReadsOnlyWholeBlocks) {
  ScratchDir dir;
  struct Case {
    size_t length;
    WORD block;
    int result;
  };
  for (const Case c : {Case{5 * 236, 5, -1}, Case{5 * 236 + 235, 5, -1}, Case{6 * 236, 5, 236}, Case{0, 0, -1},
                       Case{235, 0, -1}, Case{236, 0, 236}, Case{236, 65535, -1}}) {
    std::string bytes(c.length, '\0');
    // Fills each block with its number plus one, so block 5 holds only sixes and a read from a
    // wrong offset shows in its first or last byte.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i / 236 + 1);
    WriteFile(dir / "in.vyr", bytes);
    CDataFile file;
    ASSERT_TRUE(file.Open((dir / "in.vyr").c_str(), CFile::modeRead));
    Block block;
    EXPECT_EQ(file.ReadBlock(c.block, block), c.result) << c.length << " " << c.block;
    if (c.result > 0) {
      EXPECT_EQ(block.bytes[0], c.block + 1);
      EXPECT_EQ(block.bytes[235], c.block + 1);
    }
  }
}

TEST(DataFileTest, AllocatesEmptyBlocksFromOne) {
  ScratchDir dir;
  Recorder recorder;
  CDataFile file;
  EXPECT_EQ(file.m_nNextBlock, 1);
  EXPECT_TRUE(file.m_strPathName.IsEmpty());
  ASSERT_TRUE(file.Open((dir / "out.vyr").c_str(), CFile::modeCreate | CFile::modeWrite));
  EXPECT_EQ(file.AllocBlock(), 1);
  EXPECT_EQ(file.m_nNextBlock, 2);
  file.Close();
  // Block 0 is never written: block 1 lands at offset 236, the gap before it reads as zeros, and
  // the file is 2 * 236 = 472 bytes long.
  EXPECT_EQ(ReadFile(dir / "out.vyr"), std::string(472, '\0'));
  EXPECT_TRUE(recorder.boxes.empty());
}

TEST(DataFileTest, StopsAllocatingAfterBlock60000) {
  ScratchDir dir;
  Recorder recorder;
  CDataFile file;
  ASSERT_TRUE(file.Open((dir / "out.vyr").c_str(), CFile::modeCreate | CFile::modeWrite));
  // ASSERT ends the test at the first wrong number, where EXPECT would repeat the failure for up
  // to 60000 blocks.
  for (int n = 1; n <= 60000; ++n) ASSERT_EQ(file.AllocBlock(), n);
  EXPECT_EQ(file.m_nNextBlock, 60001);
  EXPECT_TRUE(recorder.boxes.empty());
  EXPECT_EQ(file.AllocBlock(), -1);
  EXPECT_EQ(file.AllocBlock(), -1);
  // The limit is checked before the number advances, so refused allocations leave it at 60001
  // however often they are tried.
  EXPECT_EQ(file.m_nNextBlock, 60001);
  EXPECT_EQ(BoxTexts(recorder),
            (std::vector<std::string>{"Out of disk space on drive.", "Out of disk space on drive."}));
  file.Close();
  // Blocks 0 to 60000 make 60001 * 236 bytes; room reserved beyond them must be gone after Close.
  EXPECT_EQ(ReadFile(dir / "out.vyr").size(), 14160236u);
}

TEST(DataFileTest, CopyIdentityKeepsTheOpenFile) {
  ScratchDir dir;
  WriteFile(dir / "a.vyr", std::string(236, 'a'));
  WriteFile(dir / "b.vyr", std::string(236, 'b'));
  CDataFile mine, other;
  ASSERT_TRUE(mine.Open((dir / "a.vyr").c_str(), CFile::modeRead));
  mine.m_strPathName = "a.vyr";
  other.m_nNextBlock = 120;
  other.m_strPathName = "QELCONV.TMP";
  EXPECT_EQ(&mine.CopyIdentity(other), &mine);
  EXPECT_EQ(mine.m_nNextBlock, 120);
  EXPECT_EQ(std::string(mine.m_strPathName), "QELCONV.TMP");
  Block block;
  // Only the number and the name were taken over: the read still goes to the file opened as a.vyr,
  // not to b.vyr or the copied name.
  ASSERT_EQ(mine.ReadBlock(0, block), 236);
  EXPECT_EQ(block.bytes[0], 'a');
}

TEST(DataFileTest, ReportsWriteErrors) {
  ScratchDir dir;
  // Room for three blocks (0 to 2): the write of block 3 fails at once, as does every
  // write past the limit after it, each with message 7; blocks within the room are still
  // written.
  const std::string reply = testing_support::RunWithFileSizeLimit(3 * 236, [&] {
    Recorder recorder;
    CDataFile file;
    if (!file.Open((dir / "out.vyr").c_str(), CFile::modeCreate | CFile::modeWrite)) return std::string("open failed");
    std::string out;
    for (int i = 0; i < 4; ++i) out += std::to_string(file.AllocBlock()) + " ";
    Block block;
    out += std::to_string(file.WriteBlock(0, block)) + " ";
    out += std::to_string(file.AllocBlock()) + " ";
    out += std::to_string(file.WriteBlock(1, block)) + " ";
    out += std::to_string(file.m_nNextBlock) + " ";
    out += std::to_string(recorder.boxes.size()) + " " + recorder.boxes.at(0).text;
    // Close raises an error met while finishing the file; the expected reply has no such text, so
    // write failures already reported must not come up again here.
    try {
      file.Close();
    } catch (const CFileException&) {
      out += " close failed";
    }
    return out;
  });
  // A failed allocation still uses up its number: 3 and 4 fail in the loop and 5 after it, which
  // leaves 6 as the next number and three message boxes.
  EXPECT_EQ(reply, "1 2 -1 -1 236 -1 236 6 3 Error writing output file.");
}
