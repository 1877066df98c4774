#include "platform/win/kernel/lzexpand.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/kernel/file_mode.h"
#include "tests/prefix/prefix_fixture.h"
#include "tests/setup_support/mixed_data.h"
#include "tests/setup_support/szdd.h"
#include "tests/support/child_process.h"

namespace win {
namespace {

using testing_support::LiteralSzdd;
using testing_support::MixedData;
using testing_support::Mscompress;

struct CopyOutcome {
  LONG result;
  std::string target;
};

class LzExpandTest : public PrefixTest {
 protected:
  // Stores `stored` as the source and copies it to a new target as an installer does.
  CopyOutcome CopyStored(const std::string& stored) {
    WriteFile("source", stored);
    return CopyFile(At("source"), At("target"));
  }

  CopyOutcome CopyFile(std::string source, std::string target) {
    OFSTRUCT of;
    const int in = LZOpenFile(source.data(), &of, OF_READ);
    EXPECT_GE(in, 0) << source;
    const int out = LZOpenFile(target.data(), &of, OF_CREATE);
    EXPECT_GE(out, 0) << target;
    const LONG result = CopyLZFile(in, out);
    LZClose(in);
    LZClose(out);
    return {result, ReadFile(target)};
  }

  std::string ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(LzExpandTest, FilesCompressedByMscompressArriveByteForByte) {
  // Across the sizes that matter: mscompress's smallest correct input, a few groups, more
  // than the 4 KiB window, more than the 64 KiB output buffer.
  for (const size_t size : {16u, 17u, 1000u, 5000u, 70000u, 300000u}) {
    const std::string original = MixedData(size, static_cast<std::uint32_t>(size));
    const CopyOutcome copy = CopyStored(Mscompress(original, prefix_));
    EXPECT_EQ(copy.result, static_cast<LONG>(size));
    EXPECT_TRUE(copy.target == original) << "size " << size;
  }
}

TEST_F(LzExpandTest, TinyCompressedFilesWrittenAsLiteralsExpand) {
  for (const std::string& original : std::vector<std::string>{"", "a", "hello", "fifteen bytes.."}) {
    const CopyOutcome copy = CopyStored(LiteralSzdd(original));
    EXPECT_EQ(copy.result, static_cast<LONG>(original.size()));
    EXPECT_EQ(copy.target, original);
  }
}

TEST_F(LzExpandTest, OtherFilesAreCopiedUnchanged) {
  const std::string nearlySignature(
      "SZDD\x88\xF0\x27\x34"
      "A\0\5\0\0\0abcde",
      19);
  for (const std::string& original :
       {std::string(), std::string("SZDD"), nearlySignature, std::string("plain text\r\n"), MixedData(200000)}) {
    const CopyOutcome copy = CopyStored(original);
    EXPECT_EQ(copy.result, static_cast<LONG>(original.size()));
    EXPECT_TRUE(copy.target == original) << "size " << original.size();
  }
}

TEST_F(LzExpandTest, DataEndingBeforeTheStatedLengthIsAFailedCopy) {
  const std::string original = MixedData(20000, 7);
  const std::string compressed = Mscompress(original, prefix_);
  struct Case {
    const char* damage;
    std::string stored;
    std::string original;  // what the data hold in full
    size_t stated;         // the length the header states
  };
  const std::vector<Case> cases = {
      {"body cut in the middle", compressed.substr(0, compressed.size() / 2), original, original.size()},
      {"last byte missing", compressed.substr(0, compressed.size() - 1), original, original.size()},
      {"header only", compressed.substr(0, 14), original, original.size()},
      {"header cut inside the length", compressed.substr(0, 12), original, original.size()},
      {"length stated one more", LiteralSzdd("literal bytes", 14), "literal bytes", 14},
  };
  for (const Case& c : cases) {
    const CopyOutcome copy = CopyStored(c.stored);
    EXPECT_EQ(copy.result, LZERROR_READ) << c.damage;
    // What was expanded stays written: the start of the file, short of the stated length.
    EXPECT_LT(copy.target.size(), c.stated) << c.damage;
    EXPECT_TRUE(c.original.compare(0, copy.target.size(), copy.target) == 0) << c.damage;
  }
}

TEST_F(LzExpandTest, DataBeyondTheStatedLengthIsCutThere) {
  const CopyOutcome copy = CopyStored(LiteralSzdd("twelve bytes and more", 12));
  EXPECT_EQ(copy.result, 12);
  EXPECT_EQ(copy.target, "twelve bytes");
}

TEST_F(LzExpandTest, AFullDiskFailsTheCopyAsAWriteError) {
  const std::string stored = Mscompress(MixedData(100000), prefix_);
  WriteFile("source", stored);
  const std::string result = testing_support::RunWithFileSizeLimit(
      30000, [&] { return std::to_string(CopyFile(At("source"), At("target")).result); });
  EXPECT_EQ(result, std::to_string(LZERROR_WRITE));
  EXPECT_EQ(ReadFile(At("target")).size(), 30000u);
}

// What a copy grants, under a real umask: the group and others no more than the source
// grants them, the owner read and write, nobody execute; a target that was there already
// is narrowed the same way.
TEST_F(LzExpandTest, ACopyGrantsNoMoreThanItsSourceAndTheOwnerKeepsReadAndWrite) {
  struct Case {
    mode_t source, umask, target;
    std::optional<mode_t> existing;
  };
  const std::vector<Case> cases = {
      {0640, 022, 0640, {}}, {0644, 022, 0644, {}},   {0666, 022, 0644, {}},   {0600, 022, 0600, {}},
      {0640, 077, 0600, {}}, {0664, 002, 0664, {}},   {0755, 022, 0644, {}},   {0444, 022, 0644, {}},
      {0400, 0, 0600, {}},   {0640, 022, 0640, 0666}, {0600, 022, 0600, 0644}, {0444, 022, 0644, 0600},
  };
  const mode_t saved = ::umask(022);
  WriteFile("source", "some bytes");
  for (const Case& c : cases) {
    std::filesystem::remove(At("target"));
    if (c.existing) {
      WriteFile("target", "what was there");
      ::chmod(At("target").c_str(), *c.existing);
    }
    ::chmod(At("source").c_str(), c.source);
    ::umask(c.umask);
    const CopyOutcome copy = CopyFile(At("source"), At("target"));
    ::umask(022);
    EXPECT_EQ(copy.target, "some bytes");
    struct stat st;
    ASSERT_EQ(::stat(At("target").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.target) << std::oct << "source " << c.source << ", umask " << c.umask;
  }
  // A target made from a read-only source is replaced by the next copy.
  ::chmod(At("source").c_str(), 0444);
  EXPECT_EQ(CopyFile(At("source"), At("target")).result, 10);
  EXPECT_EQ(CopyFile(At("source"), At("target")).result, 10);
  ::umask(saved);
}

TEST_F(LzExpandTest, ProcessUmaskReadsTheMaskAndLeavesIt) {
  const mode_t saved = ::umask(0027);
  EXPECT_EQ(ProcessUmask(), 0027u);
  EXPECT_EQ(::umask(saved), 0027u);
}

// A link to the source where the target is to be: the link is replaced, the source kept.
TEST_F(LzExpandTest, ALinkToTheSourceAtTheTargetIsReplaced) {
  WriteFile("source", "source bytes");
  std::filesystem::create_symlink(At("source"), At("target"));
  EXPECT_EQ(CopyFile(At("source"), At("target")).result, 12);
  EXPECT_EQ(ReadFile(At("source")), "source bytes");
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(At("target"))));
  EXPECT_EQ(ReadFile(At("target")), "source bytes");
}

TEST_F(LzExpandTest, HandlesAndStyles) {
  WriteFile("source", "source bytes");
  WriteFile("existing", "old contents that are longer");
  OFSTRUCT of;
  std::string source = At("source"), existing = At("existing"), missing = At("missing");
  const int in = LZOpenFile(source.data(), &of, OF_READ);
  ASSERT_GE(in, 0);
  EXPECT_EQ(LZOpenFile(missing.data(), &of, OF_READ), -1);
  EXPECT_EQ(LZOpenFile(source.data(), &of, OF_CREATE), -1) << "the file being read is not truncated";
  EXPECT_EQ(ReadFile(source), "source bytes");
  const int out = LZOpenFile(existing.data(), &of, OF_CREATE);
  ASSERT_GE(out, 0);
  EXPECT_EQ(ReadFile(existing), "") << "OF_CREATE truncates";
  EXPECT_EQ(CopyLZFile(out, in), LZERROR_BADINHANDLE);
  EXPECT_EQ(CopyLZFile(in, in), LZERROR_BADOUTHANDLE);
  EXPECT_EQ(CopyLZFile(in, out), 12);
  LZClose(in);
  LZClose(out);
  EXPECT_EQ(CopyLZFile(in, out), LZERROR_BADINHANDLE) << "closed handles are gone";

  // Neither a folder nor a pipe opens: a pipe with no writer would wait for ever.
  MakeFolder("folder");
  std::string folder = At("folder"), pipe = At("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(LZOpenFile(folder.data(), &of, OF_READ), -1);
  EXPECT_EQ(LZOpenFile(pipe.data(), &of, OF_READ), -1);
  EXPECT_EQ(LZOpenFile(pipe.data(), &of, OF_CREATE), -1);
}

}  // namespace
}  // namespace win
