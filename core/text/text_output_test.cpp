#include "core/text/text_output.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <system_error>
#include <thread>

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
    CTextOutput text(file);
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

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// Lines of several lengths, several buffers' worth, into `text` and onto `written`.
void WriteSomeText(CTextOutput& text, size_t atLeast, std::string& written) {
  for (unsigned i = 0; written.size() < atLeast; ++i) {
    CTextLine line(text.LineSpace());
    line.Append("line ").AppendNumber(static_cast<int>(i)).Append(' ', i % 90).Append("\r\n");
    written += line.view();
    text.Commit(line);
  }
}

// With no room for a thread's stack (an address-space limit in a child), the text is
// written on the composing thread, every byte in order.
TEST(DumpTextTest, WritesWithoutAThreadWhenNoneCanStart) {
  testing_support::ScratchDir scratch;
  const std::string path = scratch / "text.txt";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child ends here, whatever happens: never in the test program's own code.
    try {
      // Every allocation of the test's own made before the limit.
      std::string expected;
      expected.reserve(4 << 20);
      std::string back(4 << 20, '\0');
      long pages = 0;
      std::ifstream("/proc/self/statm") >> pages;
      // Room for the text's buffers, not for a thread's stack of 8 MiB.
      const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (6 << 20);
      const rlimit rl{limit, limit};
      if (::setrlimit(RLIMIT_AS, &rl) != 0) ::_exit(3);
      CFile file;
      if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite)) ::_exit(4);
      {
        CTextOutput text(file);
        WriteSomeText(text, 3'500'000, expected);
        text.Finish();
      }
      file.Close();
      try {
        std::thread([] {}).join();
        ::_exit(2);  // the limit leaves room for a thread after all: nothing shown
      } catch (const std::system_error&) {
      }
      std::ifstream in(path, std::ios::binary);
      in.read(back.data(), static_cast<std::streamsize>(back.size()));
      back.resize(static_cast<size_t>(in.gcount()));
      ::_exit(back == expected ? 0 : 1);
    } catch (...) {
      ::_exit(5);
    }
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "a thread started under the limit";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif

}  // namespace
