#include "dump/dump_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "dump/write_behind.h"
#include "tests/support/scratch_dir.h"

namespace {

using testing_support::ReadFile;

// Several megabytes in lines and pieces of every size, among them pieces larger than the
// text's buffer: the file holds every byte in the order given, whether it went out on the
// writing thread, past the buffer, or at the end.
TEST(DumpTextTest, WritesEveryByteInOrderAcrossBuffers) {
  testing_support::ScratchDir scratch;
  const std::string path = scratch / "text.txt";
  std::string expected;
  {
    CFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    CDumpText text(file);
    for (unsigned i = 0; expected.size() < 7'000'000; ++i) {
      if (i % 5000 == 4999) {
        const std::string big(1'500'000 + i, static_cast<char>('a' + i % 26));
        text.Write(big);
        expected += big;
      } else if (i % 3 == 0) {
        const std::string piece(i % 700, static_cast<char>('A' + i % 26));
        text.Write(piece);
        expected += piece;
      } else {
        CTextLine line(text.LineSpace());
        line.Append("line ").AppendNumber(static_cast<int>(i)).Append("\r\n");
        expected += line.view();
        text.Commit(line);
      }
    }
    text.Finish();
    file.Close();
  }
  EXPECT_TRUE(ReadFile(path) == expected);
}

TEST(WriteBehindTest, RaisesWhatTheWorkRaisedAtTheNextWait) {
  CWriteBehind writer;
  int done = 0;
  writer.Start([&] { ++done; });
  writer.Wait();
  writer.Start([] { throw std::runtime_error("no room"); });
  EXPECT_THROW(writer.Wait(), std::runtime_error);
  // Raised once: the thread goes on with the next work.
  writer.Start([&] { ++done; });
  EXPECT_NO_THROW(writer.Wait());
  EXPECT_EQ(done, 2);
  // A failure never waited for is dropped with the writer.
  writer.Start([] { throw std::runtime_error("dropped"); });
}

}  // namespace
