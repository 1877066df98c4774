// The buffered block writes: what is held back lands where it was aimed, as a plain file's
// writes would, and the length counts it.
#include "core/datafile/block_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/datafile/folder_entry_sync.h"
#include "tests/support/scratch_dir.h"

namespace {

using testing_support::ReadFile;
using testing_support::ScratchDir;

class BlockWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite)); }

  void Write(std::uint64_t at, const void* data, size_t count) {
    writer.Write(at, static_cast<const BYTE*>(data), static_cast<UINT>(count));
  }
  void Close() {
    writer.Finish();
    file.Close();
  }

  ScratchDir dir;
  const std::string path = dir / "out";
  CFile file;
  CBlockWriter writer{file};
};

TEST_F(BlockWriterTest, BufferedWritesLandWhereTheyWereAimed) {
  std::string expected(300000, '\0');
  // Growing at the end, rewriting inside the buffered range, writing before it once the
  // buffer has moved on, and leaving a gap.
  for (size_t at = 0; at < 290000; at += 1000) {
    const std::string chunk(1000, static_cast<char>('a' + at % 26));
    Write(at, chunk.data(), 1000);
    expected.replace(at, 1000, chunk);
    if (at >= 2000) {
      Write(at - 1500, "R", 1);
      expected[at - 1500] = 'R';
    }
  }
  Write(10, "early", 5);
  expected.replace(10, 5, "early");
  Write(299995, "gap!!", 5);
  expected.replace(299995, 5, "gap!!");
  // The room reserved ahead of the writes is no part of the file.
  EXPECT_EQ(writer.Length(file.GetLength()), 300000u);
  Close();
  EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(BlockWriterTest, WritebackAheadKeepsEveryByteWhereItWasAimed) {
  // Megabytes sent to the disk while the writing goes on, then bytes rewritten in what
  // was already sent (as a compaction rewrites its header last) and the whole synced.
  writer.SendAhead(true);
  std::string expected;
  for (int piece = 0; piece < 40; ++piece) {
    const std::string bytes(150000 + piece * 1000, static_cast<char>('a' + piece % 26));
    Write(expected.size(), bytes.data(), bytes.size());
    expected += bytes;
  }
  for (const size_t at : {size_t{0}, size_t{2100000}, expected.size() - 7}) {
    Write(at, "HEADER!", 7);
    expected.replace(at, 7, "HEADER!");
  }
  writer.Finish();
  SyncWithFolderEntry(file, path.c_str());
  file.Close();
  EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(BlockWriterTest, ShortPiecesLandExactly) {
  // What lies beyond a piece in its buffer must not show, and a piece rewritten inside
  // the buffered bytes must not disturb those after it.
  char source[64];
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    std::memset(source, '#', sizeof source);
    const int length = i % 40;
    for (int c = 0; c < length; ++c) source[c] = static_cast<char>('a' + (i + c) % 26);
    Write(expected.size(), source, static_cast<size_t>(length));
    expected.append(source, static_cast<size_t>(length));
  }
  std::memset(source, '!', sizeof source);
  Write(100, "XY", 2);
  Write(102, source, 3);
  expected.replace(100, 5, "XY!!!");
  Close();
  EXPECT_EQ(ReadFile(path), expected);
}

}  // namespace
