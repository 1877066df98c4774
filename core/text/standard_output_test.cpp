// Standard output as a destination: written as it stands, through the text of the dump
// and the export.
#include "core/text/standard_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "core/datafile/folder_entry_sync.h"
#include "core/datafile/same_file.h"
#include "core/text/text_output.h"
#include "tests/support/scratch_dir.h"

namespace {

using testing_support::ReadFile;

TEST(StandardOutputTest, StandardOutputIsWrittenAsItStands) {
  // Standard output on a file that holds a line already, at its end: written after it,
  // through the offset it shares with whoever gave it, and never emptied (nor reserved
  // ahead of, cut, or sent to the disk ahead, though the text is to be synced).
  testing_support::ScratchDir dir;
  const std::string path = dir / "out";
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_EQ(::write(file, "before\n", 7), 7);
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  ::dup2(file, STDOUT_FILENO);
  CFile probe;
  ASSERT_TRUE(probe.Open(path.c_str(), CFile::modeRead));
  const bool same = IsSameFile(probe, "-", true);
  probe.Close();
  CFile out;
  const BOOL opened = OpenStandardOutput(out, "-", nullptr);
  if (opened) {
    {
      CTextOutput text(out, {true, true});
      text.Write("text\n");
      text.Finish();
    }
    SyncWithFolderEntry(out, nullptr);
    out.Close();
  }
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  EXPECT_TRUE(same);
  ASSERT_TRUE(opened);
  ASSERT_EQ(::write(file, "after\n", 6), 6);
  ::close(file);
  EXPECT_EQ(ReadFile(path), "before\ntext\nafter\n");
}

}  // namespace
