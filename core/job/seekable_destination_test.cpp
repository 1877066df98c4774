// A compaction's destination must seek: a pipe is refused before anything is written.
#include "core/job/seekable_destination.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/scratch_dir.h"

namespace {

// Opens `name` as a compaction opens its destination.
BOOL OpenMustSeek(CFile& file, const std::string& name, CFileException* error = nullptr) {
  // RequireSeek runs only after a successful open, so a failed open keeps its own cause in error.
  return file.Open(name.c_str(), CFile::modeCreate | CFile::modeWrite, error) && RequireSeek(file, error);
}

TEST(SeekableDestinationTest, RequireSeekRefusesPipesBeforeWriting) {
  testing_support::ScratchDir dir;
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  CFile reader;
  // Opening a FIFO for writing needs a reader at the other end; without this one the open would
  // block or fail before the seek is tried.
  ASSERT_TRUE(reader.Open((dir / "fifo").c_str(), CFile::modeRead));
  // The /dev/fd path opens the unnamed pipe's write end by name.
  for (const std::string& name : {dir / "fifo", "/dev/fd/" + std::to_string(ends[1])}) {
    SCOPED_TRACE(name);
    CFile file;
    CFileException error;
    EXPECT_FALSE(OpenMustSeek(file, name, &error));
    EXPECT_EQ(error.m_lOsError, ESPIPE);
    EXPECT_FALSE(file.IsOpen());
  }
  // Seeking on /dev/null succeeds, so a device is not refused merely for not being a regular file.
  for (const std::string& name : {dir / "file", std::string("/dev/null")}) {
    CFile file;
    EXPECT_TRUE(OpenMustSeek(file, name)) << name;
  }
  ::close(ends[0]);
  ::close(ends[1]);
}

}  // namespace
