// The read cache of block reads: every extent reads the file as it is, the whole file's
// reads each byte of it once, and a pipe's reads fail instead of waiting.
#include "core/datafile/block_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "core/datafile/data_file.h"
#include "tests/support/scratch_dir.h"

namespace {

using testing_support::ScratchDir;
using testing_support::WriteFile;
using Extent = CBlockCache::Extent;

// Larger than the chains' cache (2 MiB), so that its pages are dropped and read again.
std::string SomeBytes() {
  std::string bytes(2700000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 997);
  return bytes;
}

// Every byte, read in blocks as a dump reads them.
std::string ReadInBlocks(CBlockCache& cache) {
  std::string all;
  BYTE block[236];
  std::uint64_t at = 0;
  for (UINT got; (got = cache.Read(at, block, sizeof block)) > 0; at += got) {
    all.append(reinterpret_cast<const char*>(block), got);
  }
  return all;
}

TEST(BlockCacheTest, ReadsThroughTheCacheAsTheFileIs) {
  ScratchDir dir;
  const std::string bytes = SomeBytes();
  WriteFile(dir / "in", bytes);
  for (const Extent extent : {Extent::Chains, Extent::FromStartToEnd, Extent::WholeFile}) {
    SCOPED_TRACE(static_cast<int>(extent));
    CFile file;
    ASSERT_TRUE(file.Open((dir / "in").c_str(), CFile::modeRead));
    CBlockCache cache(file);
    cache.SetExtent(extent);
    EXPECT_EQ(file.GetLength(), bytes.size());
    // The first pages are dropped on the way, but for the whole file's cache.
    EXPECT_TRUE(ReadInBlocks(cache) == bytes);
    BYTE one;
    EXPECT_EQ(cache.Read(bytes.size(), &one, 1), 0u);
    // Then scattered: back to dropped pages, within a page, across pages, twice in a row
    // in one page, and over the end of the file.
    for (size_t at : {0ul, 32767ul, 65530ul, 65530ul, 1ul, 131071ul, 98303ul, 163840ul, 2500000ul, 5ul, 1200000ul,
                      2699990ul, 180000ul, 2699700ul, 32768ul}) {
      BYTE buffer[300];
      const UINT got = cache.Read(at, buffer, sizeof buffer);
      EXPECT_EQ(got, std::min<size_t>(300, bytes.size() - at)) << at;
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), got), bytes.substr(at, got)) << at;
    }
  }
}

TEST(BlockCacheTest, TheWholeFilesCacheReadsEachByteOnce) {
  // Read in an order that drops pages from the chains' cache, then the file changed on the
  // disk: a page read again shows the change, a page kept does not.
  ScratchDir dir;
  const std::string bytes = SomeBytes();
  struct Case {
    Extent extent;
    bool readAgain;
  };
  for (const Case c : {Case{Extent::Chains, true}, Case{Extent::WholeFile, false}}) {
    SCOPED_TRACE(static_cast<int>(c.extent));
    WriteFile(dir / "in", bytes);
    CFile file;
    ASSERT_TRUE(file.Open((dir / "in").c_str(), CFile::modeRead));
    CBlockCache cache(file);
    cache.SetExtent(c.extent);
    ASSERT_TRUE(ReadInBlocks(cache) == bytes);
    WriteFile(dir / "in", std::string(bytes.size(), 'x'));
    EXPECT_EQ(ReadInBlocks(cache) != bytes, c.readAgain);
  }
}

TEST(BlockCacheTest, ABlockReadFromAPipeFails) {
  // A FIFO with no writer opens for reading without waiting; reading it fails.
  ScratchDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  CDataFile reader;
  ASSERT_TRUE(reader.Open((dir / "pipe").c_str(), CFile::modeRead));
  char buffer[16];
  EXPECT_THROW(reader.ReadBytes(0, buffer, sizeof buffer), CFileException);
}

}  // namespace
