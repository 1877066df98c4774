// The file class: what a buffered write-only file and a cached read-only file must keep
// of plain file semantics.
#include "platform/afx/file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

class FileTest : public ::testing::Test {
 protected:
  FileTest() {
    std::string pattern = std::filesystem::temp_directory_path() / "vyr-file-XXXXXX";
    dir = ::mkdtemp(pattern.data());
  }
  ~FileTest() override { std::filesystem::remove_all(dir); }

  std::string Path(const std::string& name) const { return dir + "/" + name; }
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

  std::string dir;
};

}  // namespace

TEST_F(FileTest, BufferedWritesLandWhereTheyWereAimed) {
  CFile file;
  ASSERT_TRUE(file.Open(Path("out").c_str(), CFile::modeCreate | CFile::modeWrite));
  std::string expected(300000, '\0');
  // Growing at the end, rewriting inside the buffered range, writing before it once the
  // buffer has moved on, and leaving a gap.
  for (size_t at = 0; at < 290000; at += 1000) {
    const std::string chunk(1000, static_cast<char>('a' + at % 26));
    file.Seek(static_cast<LONG>(at), CFile::begin);
    file.Write(chunk.data(), 1000);
    expected.replace(at, 1000, chunk);
    if (at >= 2000) {
      file.Seek(static_cast<LONG>(at - 1500), CFile::begin);
      file.Write("R", 1);
      expected[at - 1500] = 'R';
    }
  }
  file.Seek(10, CFile::begin);
  file.Write("early", 5);
  expected.replace(10, 5, "early");
  file.Seek(299995, CFile::begin);
  file.Write("gap!!", 5);
  expected.replace(299995, 5, "gap!!");
  EXPECT_EQ(file.GetLength(), 300000u);
  file.Close();
  EXPECT_EQ(Contents(Path("out")), expected);
}

TEST_F(FileTest, WritebackAheadKeepsEveryByteWhereItWasAimed) {
  // Megabytes sent to the disk while the writing goes on, then bytes rewritten in what
  // was already sent (as a compaction rewrites its header last) and the whole synced.
  CFile file;
  ASSERT_TRUE(file.Open(Path("out").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::osWritebackAhead));
  std::string expected;
  for (int piece = 0; piece < 40; ++piece) {
    const std::string bytes(150000 + piece * 1000, static_cast<char>('a' + piece % 26));
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    expected += bytes;
  }
  for (const size_t at : {size_t{0}, size_t{2100000}, expected.size() - 7}) {
    file.Seek(static_cast<LONG>(at), CFile::begin);
    file.Write("HEADER!", 7);
    expected.replace(at, 7, "HEADER!");
  }
  file.Sync();
  file.Close();
  EXPECT_EQ(Contents(Path("out")), expected);
}

TEST_F(FileTest, ShortPiecesLandExactly) {
  // What lies beyond a piece in its buffer must not show, and a piece rewritten inside
  // the buffered bytes must not disturb those after it.
  CFile file;
  ASSERT_TRUE(file.Open(Path("out").c_str(), CFile::modeCreate | CFile::modeWrite));
  char source[64];
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    std::memset(source, '#', sizeof source);
    const int length = i % 40;
    for (int c = 0; c < length; ++c) source[c] = static_cast<char>('a' + (i + c) % 26);
    file.Write(source, static_cast<UINT>(length));
    expected.append(source, static_cast<size_t>(length));
  }
  file.Seek(100, CFile::begin);
  std::memset(source, '!', sizeof source);
  file.Write("XY", 2);
  file.Write(source, 3);
  expected.replace(100, 5, "XY!!!");
  file.Close();
  EXPECT_EQ(Contents(Path("out")), expected);
}

TEST_F(FileTest, CreateTruncatesAndLengthCountsBufferedBytes) {
  Put(Path("out"), std::string(5000, 'x'));
  CFile file;
  ASSERT_TRUE(file.Open(Path("out").c_str(), CFile::modeCreate | CFile::modeWrite));
  EXPECT_EQ(file.GetLength(), 0u);
  file.Write("abc", 3);
  EXPECT_EQ(file.GetLength(), 3u);
  file.SetLength(10);
  EXPECT_EQ(file.GetLength(), 10u);
  file.Close();
  EXPECT_EQ(Contents(Path("out")), std::string("abc") + std::string(7, '\0'));
}

TEST_F(FileTest, ReadsThroughTheCacheAsTheFileIs) {
  // Larger than the cache (2 MiB), so that pages are dropped and read again.
  std::string bytes(2700000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 997);
  Put(Path("in"), bytes);
  for (const UINT flags : {UINT{CFile::modeRead}, UINT{CFile::modeRead | CFile::osSequentialScan}}) {
    CFile file;
    ASSERT_TRUE(file.Open(Path("in").c_str(), flags));
    EXPECT_EQ(file.GetLength(), bytes.size());
    // Every byte, read in blocks as a dump reads them: the first pages are dropped on the
    // way.
    std::string all;
    char block[236];
    for (UINT got; (got = file.Read(block, sizeof block)) > 0;) all.append(block, got);
    EXPECT_TRUE(all == bytes) << flags;
    char one;
    EXPECT_EQ(file.Read(&one, 1), 0u);
    // Then scattered: back to dropped pages, within a page, across pages, twice in a row
    // in one page, and over the end of the file.
    for (size_t at : {0ul, 32767ul, 65530ul, 65530ul, 1ul, 131071ul, 98303ul, 163840ul, 2500000ul, 5ul, 1200000ul,
                      2699990ul, 180000ul, 2699700ul, 32768ul}) {
      char buffer[300];
      file.Seek(static_cast<LONG>(at), CFile::begin);
      const UINT got = file.Read(buffer, sizeof buffer);
      EXPECT_EQ(got, std::min<size_t>(300, bytes.size() - at)) << at;
      EXPECT_EQ(std::string(buffer, got), bytes.substr(at, got)) << at;
    }
  }
}

TEST_F(FileTest, OpenFailsForMissingFilesAndFolders) {
  CFile file;
  CFileException error;
  EXPECT_FALSE(file.Open(Path("missing").c_str(), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_FALSE(file.Open(dir.c_str(), CFile::modeRead, &error));
  EXPECT_FALSE(file.Open(dir.c_str(), CFile::modeCreate | CFile::modeWrite, &error));
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(FileTest, NamedPipesNeverHang) {
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  // No reader at the other end: creating it for writing fails at once.
  CFile writer;
  EXPECT_FALSE(writer.Open(Path("pipe").c_str(), CFile::modeCreate | CFile::modeWrite));
  // No writer: opening it for reading does not wait, and reading it fails.
  CFile reader;
  ASSERT_TRUE(reader.Open(Path("pipe").c_str(), CFile::modeRead));
  char buffer[16];
  EXPECT_THROW(reader.Read(buffer, sizeof buffer), CFileException);
}

TEST_F(FileTest, CreateNewNeverReplacesAFileOrFollowsALink) {
  Put(Path("taken"), "keep");
  Put(Path("victim"), "keep too");
  std::filesystem::create_symlink(Path("victim"), Path("link"));
  std::filesystem::create_symlink(Path("nowhere"), Path("dangling"));
  const UINT mode = CFile::modeCreate | CFile::modeWrite | CFile::modeCreateNew;
  for (const char* name : {"taken", "link", "dangling"}) {
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(Path(name).c_str(), mode, &error)) << name;
    EXPECT_EQ(error.m_lOsError, EEXIST) << name;
  }
  EXPECT_EQ(Contents(Path("taken")), "keep");
  EXPECT_EQ(Contents(Path("victim")), "keep too");
  EXPECT_FALSE(std::filesystem::exists(Path("nowhere")));
  CFile file;
  EXPECT_TRUE(file.Open(Path("fresh").c_str(), mode));
}

TEST_F(FileTest, KnowsTheSameFileUnderOtherNames) {
  Put(Path("a"), "x");
  Put(Path("b"), "x");
  std::filesystem::create_symlink(Path("a"), Path("link"));
  std::filesystem::create_hard_link(Path("a"), Path("hard"));
  CFile file;
  ASSERT_TRUE(file.Open(Path("a").c_str(), CFile::modeRead));
  EXPECT_TRUE(file.IsSameFile(Path("a").c_str()));
  EXPECT_TRUE(file.IsSameFile(Path("link").c_str()));
  EXPECT_TRUE(file.IsSameFile(Path("hard").c_str()));
  EXPECT_TRUE(file.IsSameFile((dir + "/./a").c_str()));
  EXPECT_FALSE(file.IsSameFile(Path("b").c_str()));
  EXPECT_FALSE(file.IsSameFile(Path("missing").c_str()));
}

TEST_F(FileTest, RemoveDeletesOrRaises) {
  Put(Path("gone"), "x");
  CFile::Remove(Path("gone").c_str());
  EXPECT_FALSE(std::filesystem::exists(Path("gone")));
  EXPECT_THROW(CFile::Remove(Path("gone").c_str()), CFileException);
}

TEST_F(FileTest, CreateReplacesALinkToAFileAndFollowsOneToADevice) {
  Put(Path("victim"), "keep");
  std::filesystem::create_symlink(Path("victim"), Path("link"));
  std::filesystem::create_symlink(Path("nowhere"), Path("dangling"));
  std::filesystem::create_symlink("loop", Path("loop"));
  // No file is to be made where a link names a device or a pipe, as /dev/stdout does.
  std::filesystem::create_symlink("/dev/null", Path("null"));
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink(Path("fifo"), Path("to-fifo"));
  CFile reader;
  ASSERT_TRUE(reader.Open(Path("fifo").c_str(), CFile::modeRead));
  struct Case {
    const char* name;
    bool followed;
  };
  for (const Case c :
       {Case{"link", false}, Case{"dangling", false}, Case{"loop", false}, Case{"null", true}, Case{"to-fifo", true}}) {
    SCOPED_TRACE(c.name);
    CFile file;
    ASSERT_TRUE(file.Open(Path(c.name).c_str(), CFile::modeCreate | CFile::modeWrite));
    file.Write("new", 3);
    file.Close();
    EXPECT_EQ(std::filesystem::is_symlink(Path(c.name)), c.followed);
    if (!c.followed) {
      EXPECT_EQ(Contents(Path(c.name)), "new");
    }
  }
  EXPECT_EQ(Contents(Path("victim")), "keep");
  EXPECT_FALSE(std::filesystem::exists(Path("nowhere")));
  char arrived[4] = {};
  EXPECT_EQ(::read(reader.m_hFile, arrived, 3), 3);
  EXPECT_STREQ(arrived, "new");
}

TEST_F(FileTest, RequireSeekRefusesPipesBeforeWriting) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  CFile reader;
  ASSERT_TRUE(reader.Open(Path("fifo").c_str(), CFile::modeRead));
  const UINT mode = CFile::modeCreate | CFile::modeWrite | CFile::modeRequireSeek;
  for (const std::string& name : {Path("fifo"), "/dev/fd/" + std::to_string(ends[1])}) {
    SCOPED_TRACE(name);
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(name.c_str(), mode, &error));
    EXPECT_EQ(error.m_lOsError, ESPIPE);
  }
  for (const std::string& name : {Path("file"), std::string("/dev/null")}) {
    CFile file;
    EXPECT_TRUE(file.Open(name.c_str(), mode)) << name;
  }
  ::close(ends[0]);
  ::close(ends[1]);
}

TEST_F(FileTest, CreatedFilesGrantNoMoreThanTheirPermissions) {
  const mode_t previous = ::umask(0);
  auto modeOf = [](const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
  };
  struct Case {
    const char* name;
    mode_t existing;  // 0: the file is new
    UINT permissions;
    mode_t umask;
    mode_t expected;
  };
  const Case cases[] = {
      {"new", 0, 0600, 0, 0600},         {"new-group", 0, 0640, 0, 0640},        {"umask", 0, 0666, 027, 0640},
      {"narrowed", 0666, 0640, 0, 0640}, {"never-widened", 0600, 0666, 0, 0600}, {"exec-kept", 0755, 0600, 022, 0711},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.existing) {
      Put(Path(c.name), "old");
      ::chmod(Path(c.name).c_str(), c.existing);
    }
    ::umask(c.umask);
    CFile file;
    file.SetCreatePermissions(c.permissions);
    ASSERT_TRUE(file.Open(Path(c.name).c_str(), CFile::modeCreate | CFile::modeWrite));
    file.Close();
    EXPECT_EQ(modeOf(Path(c.name)), c.expected);
  }
  ::umask(previous);

  // A copy's: the owner reads and writes; the group and others no more than they may here.
  for (const auto& [source, copy] : std::vector<std::pair<mode_t, UINT>>{
           {0600, 0600}, {0640, 0640}, {0400, 0600}, {0755, 0644}, {0666, 0666}, {0604, 0604}, {0777, 0666}}) {
    Put(Path("source"), "x");
    ::chmod(Path("source").c_str(), source);
    CFile file;
    ASSERT_TRUE(file.Open(Path("source").c_str(), CFile::modeRead));
    EXPECT_EQ(file.PermissionsForCopy(), copy) << std::oct << source;
  }
}

TEST_F(FileTest, StandardOutputIsWrittenAsItStands) {
  // Standard output on a file that holds a line already, at its end: written after it,
  // through the offset it shares with whoever gave it, and never emptied.
  const int file = ::open(Path("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_EQ(::write(file, "before\n", 7), 7);
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  ::dup2(file, STDOUT_FILENO);
  CFile probe;
  ASSERT_TRUE(probe.Open(Path("out").c_str(), CFile::modeRead));
  const bool same = probe.IsSameFile("-", CFile::modeStandardOutput);
  probe.Close();
  CFile out;
  const BOOL opened = out.Open("-", CFile::modeCreate | CFile::modeWrite | CFile::modeStandardOutput);
  if (opened) {
    out.Write("text\n", 5);
    out.Sync();
    out.Close();
  }
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  EXPECT_TRUE(same);
  ASSERT_TRUE(opened);
  ASSERT_EQ(::write(file, "after\n", 6), 6);
  ::close(file);
  EXPECT_EQ(Contents(Path("out")), "before\ntext\nafter\n");
}
