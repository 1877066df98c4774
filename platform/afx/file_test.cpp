// The file class: plain file semantics, and the rules of every file the programs create
// (never through a link) as Open keeps them.
#include "platform/afx/file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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

TEST_F(FileTest, CreateTruncatesAndLengthCountsWrittenBytes) {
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
  // No writer: opening it for reading does not wait, and a read finds its end at once (a
  // data file's block read of it fails: BlockCacheTest.ABlockReadFromAPipeFails).
  CFile reader;
  ASSERT_TRUE(reader.Open(Path("pipe").c_str(), CFile::modeRead));
  char buffer[16];
  EXPECT_EQ(reader.Read(buffer, sizeof buffer), 0u);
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

