// The conversion of version-114 files: block for block into a temporary file of the
// current layout, which then becomes the source of the compaction.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/conversion/old_layout.h"
#include "platform/afx/winapp.h"
#include "tests/support/compaction_fixture.h"

using namespace layout;
using testing_support::BoxTexts;
using testing_support::CompactionTest;
using testing_support::FileExists;
using testing_support::ReadBlocks;
using testing_support::ReadFile;
using Lines = std::vector<std::string>;

namespace {

using Layout = fixture::DataFile::Layout;

// Three tasks need two old task blocks, since an old block holds two entries, so the file has a
// task list that runs across blocks.
fixture::DataFile OldFile() {
  fixture::DataFile file(Layout::Old);
  const WORD tasks = file.AddTasks({fixture::OldTask("Call bank", file.AddNote("before noon")),
                                    fixture::OldTask("Pay rent"), fixture::OldTask("Write letter")});
  file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", tasks), fixture::Folder("Done")}));
  file.SetHead(header::typesHead, file.AddTypes({fixture::Type("Phone", 1, file.AddNote("dial 9"))}));
  file.SetHead(header::contactsHead, file.AddContacts({fixture::Contact("Anna Smith", "Anna")}));
  return file;
}

// The old payload of block n, as the file holds it.
std::string OldPayload(const fixture::DataFile& file, WORD n) {
  // Skips n whole old blocks and then the block header, whose size is the same in both layouts.
  const std::string bytes = file.Bytes();
  return bytes.substr(n * old_block::kSize + kBlockHeaderSize, old_block::kPayloadSize);
}

}  // namespace

// The tests on this fixture look at the converted file itself; those on CompactionTest run the
// whole compaction and see the conversion only through its messages and results.
class ConversionTest : public CompactionTest {
 protected:
  // Runs ConvertOldFile alone on the saved source; on success the job's source is the
  // converted file, whose blocks are given back.
  std::vector<Block> Convert(const fixture::DataFile& file, int expectedResult = 1) {
    file.Save(source);
    EXPECT_TRUE(job.m_inFile.Open(source.c_str(), CFile::modeRead));
    job.m_inFile.m_strPathName = source.c_str();
    const std::string bytes = file.Bytes();
    // The block count passed in is the one stored in the header block, read from its payload, and
    // not one worked out from the file's length.
    const int result = job.ConvertOldFile(
        ReadWord(reinterpret_cast<const BYTE*>(bytes.data()) + kBlockHeaderSize + header::blockCount.offset));
    // An ASSERT cannot be used in a function that returns a value, so a wrong result is recorded
    // here and the method goes on.
    EXPECT_EQ(result, expectedResult);
    if (!result) return {};
    // After a success m_strPathName names the converted file. The name is relative, so it is
    // looked up in the current directory.
    return ReadBlocks(std::string(job.m_inFile.m_strPathName));
  }

  // A member, so that a test can still examine m_inFile after Convert has returned.
  CCompactJob job;
};

TEST_F(ConversionTest, RewritesEveryBlockInTheCurrentLayout) {
  fixture::DataFile file = OldFile();
  file.Raw(9);  // ten whole blocks, the last one empty
  const std::vector<Block> out = Convert(file);
  EXPECT_EQ(std::string(job.m_inFile.m_strPathName), "QELCONV.TMP");
  EXPECT_EQ(job.m_inFile.m_nNextBlock, 10);
  // Ten blocks of 236 bytes each: the block header, the 188 old payload bytes and 40 more.
  EXPECT_EQ(ReadFile(dir / "QELCONV.TMP").size(), 2360u);
  // One star for each block converted, the header block and the empty last one included.
  EXPECT_EQ(recorder.log, "**********");
  ASSERT_EQ(out.size(), 10u);

  const BYTE* h = out[0].Payload();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(h), 4), "KTZ*");
  EXPECT_EQ(Get(h, header::version), 115);
  EXPECT_EQ(Get(h, header::addedWord40), 3500);
  EXPECT_EQ(Get(h, header::addedWord42), 7500);
  EXPECT_EQ(Get(h, header::addedWord44), 0);
  EXPECT_EQ(Get(h, header::blockCount), 10);
  for (WORD n = 0; n < 10; ++n) {
    // Block headers must pass through byte for byte, because the block numbers they link by stay
    // the same.
    EXPECT_EQ(std::memcmp(out[n].bytes, file.Raw(n).data(), kBlockHeaderSize), 0) << "block header of " << n;
  }
  // Kinds other than Header and Task keep their 188 bytes, followed by 40 zero bytes.
  for (WORD n = 1; n < 10; ++n) {
    if (file.Kind(n) == kTask || file.Kind(n) == kHeader) continue;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out[n].Payload()), old_block::kPayloadSize),
              OldPayload(file, n))
        << n;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out[n].Payload()) + old_block::kPayloadSize, 40),
              std::string(40, '\0'))
        << n;
  }
}

TEST_F(ConversionTest, ConvertsTaskEntries) {
  dir.WriteWindowsFile("VYR.INI", "[Vyr]\nI=15\nH=7\n");
  fixture::DataFile file(Layout::Old);
  fixture::Entry first = fixture::OldTask(std::string(50, 'x'), 0x0304);
  for (UINT i = 0; i < 92; ++i) {
    // Gives each byte outside the title a value of its own, from its offset plus 100, so that a
    // byte copied to the wrong place shows up in the comparisons below.
    if (i < task_entry::title.offset || i >= task_entry::flags.offset) first.Byte(i, static_cast<BYTE>(i + 100));
  }
  // The last two bytes of the old entry are made nonzero to show that they are not carried over:
  // bytes 92 to 97 of the new entry must be zero.
  first.Byte(92, 0xAA).Byte(93, 0xBB);
  const WORD a = file.AddTasks({first, fixture::OldTask("second")});
  const WORD b = file.AddTasks({fixture::OldTask("third"), fixture::OldTask("fourth")});
  const WORD single = file.AddTasks({fixture::OldTask("only"), fixture::OldTask("dropped")});
  // The count is lowered after both entries are written, so "dropped" is still in the payload but
  // lies beyond the count.
  file.SetBlockHeader(single, kTask, 0, 0, 1);
  const WORD none = file.AddTasks({fixture::OldTask("none")});
  // With a count of 0 the entry in the payload is not converted, and the new payload must come out
  // all zero.
  file.SetBlockHeader(none, kTask, 0, 0, 0);
  const WORD deleted = file.AddTasks({fixture::OldTask("deleted")});
  // The flag makes this a different kind from a live task block, so its payload is copied as it
  // stands instead of being converted entry by entry.
  file.SetBlockHeader(deleted, kTask | kDeletedFlag, 0, 0, 1);
  const WORD many = file.AddTasks({fixture::OldTask("fifth"), fixture::OldTask("sixth")});
  // A count of 3 is more than the block has room for; the conversion must not read a third entry
  // past the payload.
  file.SetBlockHeader(many, kTask, 0, 0, 3);
  const std::vector<Block> out = Convert(file);

  const BYTE* e = out[a].Entry(0, task_entry::kSize);
  const BYTE* old = file.Raw(a).data() + kBlockHeaderSize;
  EXPECT_EQ(std::memcmp(e, old, task_entry::title.offset), 0);
  // Bytes 66 to 91, from the flags on, keep their offsets; what the new layout adds starts at 92.
  EXPECT_EQ(std::memcmp(e + 66, old + 66, 92 - 66), 0);
  EXPECT_EQ(Text(e, task_entry::title), std::string(50, 'x'));
  // Byte 65 is the last of the title field and holds the NUL after the fifty characters.
  EXPECT_EQ(e[65], 0);
  for (UINT i = 92; i < 98; ++i) EXPECT_EQ(e[i], 0) << i;
  EXPECT_EQ(Get(e, task_entry::sequenceNumber), 1u);
  EXPECT_EQ(Get(e, task_entry::profileI), 15);
  EXPECT_EQ(Get(e, task_entry::profileH), 7);
  EXPECT_EQ(e[106], 55);
  for (UINT i = 107; i < task_entry::kSize; ++i) EXPECT_EQ(e[i], 0) << i;

  auto sequence = [&](WORD n, UINT slot) {
    return Get(out[n].Entry(slot, task_entry::kSize), task_entry::sequenceNumber);
  };
  auto title = [&](WORD n, UINT slot) {
    return std::string(Text(out[n].Entry(slot, task_entry::kSize), task_entry::title));
  };
  // Numbered across blocks in file order; a deleted block takes no number.
  EXPECT_EQ(sequence(a, 1), 2u);
  EXPECT_EQ(sequence(b, 0), 3u);
  EXPECT_EQ(sequence(b, 1), 4u);
  EXPECT_EQ(title(single, 0), "only");
  // Block a takes 1 and 2, and b takes 3 and 4, so this entry is 5. "dropped", "none" and
  // "deleted" take no number, which leaves 6 and 7 for the last block.
  EXPECT_EQ(sequence(single, 0), 5u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out[single].Entry(1, task_entry::kSize)), task_entry::kSize),
            std::string(task_entry::kSize, '\0'));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out[none].Payload()), kPayloadSize),
            std::string(kPayloadSize, '\0'));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out[deleted].Payload()), old_block::kPayloadSize),
            OldPayload(file, deleted));
  // A count above two converts the two entries there are and keeps the count.
  EXPECT_EQ(out[many].Count(), 3);
  EXPECT_EQ(title(many, 1), "sixth");
  EXPECT_EQ(sequence(many, 1), 7u);
}

TEST_F(ConversionTest, TitleWithoutNulKeepsFiftyCharacters) {
  fixture::DataFile file(Layout::Old);
  fixture::Entry task = fixture::OldTask("");
  // Fills the title field right up to the flags, leaving no NUL in it. The converted title must
  // give up its last byte for one, or reading it would run on into the flags.
  for (UINT i = task_entry::title.offset; i < task_entry::flags.offset; ++i) task.Byte(i, 'y');
  file.AddTasks({task});
  const std::vector<Block> out = Convert(file);
  // Block 0 is the header, so the first block added is number 1.
  EXPECT_EQ(Text(out[1].Entry(0, task_entry::kSize), task_entry::title), std::string(50, 'y'));
}

TEST_F(ConversionTest, WithoutVyrIniTheProfileFieldsAreZero) {
  fixture::DataFile file(Layout::Old);
  file.AddTasks({fixture::OldTask("a")});
  const std::vector<Block> out = Convert(file);
  EXPECT_EQ(Get(out[1].Entry(0, task_entry::kSize), task_entry::profileI), 0);
  EXPECT_EQ(Get(out[1].Entry(0, task_entry::kSize), task_entry::profileH), 0);
}

TEST_F(ConversionTest, HeaderAcceptedBySignatureAloneIsCopied) {
  fixture::DataFile file(Layout::Old);
  // Block 0 loses its Header kind but keeps its signature. The conversion goes by the kind, so the
  // payload is copied like that of an ordinary block: the version stays 114 and addedWord40 is not
  // set to 3500.
  file.SetBlockHeader(0, 0, 0, 0, 0);
  file.SetHead(header::addedWord40, 0x1234);
  const std::vector<Block> out = Convert(file);
  EXPECT_EQ(Get(out[0].Payload(), header::version), 114);
  EXPECT_EQ(Get(out[0].Payload(), header::addedWord40), 0x1234);
}

TEST_F(CompactionTest, CompactsAnOldFileThroughTheConversion) {
  const fixture::DataFile file = OldFile();
  ASSERT_EQ(Compact(file), 1);
  const std::string ticks(file.blockCount(), '*');
  EXPECT_EQ(Findings(), (Lines{"Converting old Vyr data file", ticks}));
  EXPECT_FALSE(FileExists(dir / "QELCONV.TMP"));
  const std::vector<Block> out = Destination();
  EXPECT_EQ(Get(out[0].Payload(), header::version), 115);
  // The stored count must match the blocks really written to the destination, which need not be as
  // many as the old file had.
  EXPECT_EQ(Get(out[0].Payload(), header::blockCount), out.size());
  EXPECT_EQ(Get(out[0].Payload(), header::addedWord42), 7500);
  EXPECT_TRUE(testing_support::UnreachedOrShared(out).empty());
  std::vector<std::string> titles;
  // Gathers the titles in block order, starting after the header, so the comparison checks the
  // order of the tasks as well as their survival.
  for (size_t n = 1; n < out.size(); ++n) {
    if (out[n].Kind() != kTask) continue;
    for (UINT e = 0; e < out[n].Count(); ++e)
      titles.emplace_back(Text(out[n].Entry(e, task_entry::kSize), task_entry::title));
  }
  EXPECT_EQ(titles, (Lines{"Call bank", "Pay rent", "Write letter"}));
}

TEST_F(CompactionTest, TemporaryFileGoneWithItsFolderCountsAsRemoved) {
  // The current directory, with the temporary file in it, is removed once the converted
  // file is open and the walk has begun (at the line for the damaged folder); the source
  // and the destination live elsewhere.
  fixture::DataFile file(fixture::DataFile::Layout::Old);
  const WORD tasks = file.AddTasks({fixture::OldTask("Call bank")});
  // The head 55 lies far outside this small file. It brings up the "corrupted" line, which the
  // hook below uses as its signal that the walk has begun.
  file.SetHead(header::foldersHead,
               file.AddFolders({fixture::Folder("Inbox", tasks), fixture::Folder("Done"), fixture::Folder("Far", 55)}));
  file.Save(source);
  std::filesystem::create_directories(dir / "work");
  // The temporary file is created under a relative name, so it lands in this directory.
  ASSERT_EQ(::chdir((dir / "work").c_str()), 0);
  recorder.onEvent = [&](const std::string&) {
    // The FileExists test limits the removal to one time, as the log goes on containing
    // "corrupted" for later events. An open file stays readable after its name is removed, so the
    // walk can still finish.
    if (recorder.log.find("corrupted") != std::string::npos && FileExists(dir / "work")) {
      std::filesystem::remove_all(dir / "work");
    }
  };
  // Stays -1 if the guarded call is cut short, which tells that case from a returned 0.
  int result = -1;
  EXPECT_TRUE(AfxCallGuarded([&] { result = CompactSaved(); }));
  recorder.onEvent = nullptr;
  // Leaves the removed directory, so that relative paths work again.
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(BoxTexts(recorder), Lines{});
  EXPECT_FALSE(FileExists(dir / "work"));
}

TEST_F(CompactionTest, OldFileWithAWrongBlockCountIsCorrectedTwice) {
  fixture::DataFile file = OldFile();
  // Two more than the file holds. The ticks expected below still number the real blocks, and as
  // they end without a line break, the second correction message joins their line.
  file.SetStoredBlockCount(static_cast<WORD>(file.blockCount() + 2));
  ASSERT_EQ(Compact(file), 1);
  // The ticks follow the conversion's own message 8, and DoCompact's goes on from them.
  EXPECT_EQ(Findings(), (Lines{"Converting old Vyr data file", "Correcting internal data file information...",
                               std::string(file.blockCount(), '*') + "Correcting internal data file information..."}));
}

TEST_F(CompactionTest, ConversionNeverReplacesAnExistingFile) {
  // A file of that name, and a link planted under the next name, both stay as they are.
  testing_support::WriteFile(dir / "QELCONV.TMP", "left from a failed run");
  testing_support::WriteFile(dir / "victim.txt", "precious");
  // Creating a file through this link would empty victim.txt, so the conversion has to pass over
  // the name and go on to QELCONV2.TMP.
  std::filesystem::create_symlink(dir / "victim.txt", dir / "QELCONV1.TMP");
  ASSERT_EQ(Compact(OldFile()), 1);
  EXPECT_EQ(Findings()[0], "Converting old Vyr data file");
  EXPECT_EQ(ReadFile(dir / "QELCONV.TMP"), "left from a failed run");
  EXPECT_EQ(ReadFile(dir / "victim.txt"), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "QELCONV1.TMP"));
  EXPECT_FALSE(FileExists(dir / "QELCONV2.TMP")) << "removed at the end";
}

TEST_F(CompactionTest, SourceNamedLikeTheTemporaryFileSurvives) {
  // The first temporary name is now the source itself, so the conversion must take the next one
  // and remove only that at the end.
  source = dir / "QELCONV.TMP";
  const fixture::DataFile file = OldFile();
  ASSERT_EQ(Compact(file), 1);
  EXPECT_EQ(ReadFile(source), file.Bytes());
  EXPECT_FALSE(FileExists(dir / "QELCONV1.TMP"));
}

TEST_F(CompactionTest, ConversionFileThatCannotBeCreated) {
  // The current directory is gone: nothing can be created in it.
  const fixture::DataFile file = OldFile();
  file.Save(source);
  std::filesystem::create_directories(dir / "gone");
  std::filesystem::current_path(dir / "gone");
  // An empty directory can be removed while it is the current one; after that, creating a file by
  // relative name fails.
  std::filesystem::remove(dir / "gone");
  EXPECT_EQ(CompactSaved(), 0);
  EXPECT_EQ(Findings(), (Lines{"Converting old Vyr data file", "An error occurred converting the file"}));
  // An ASSERT, because the next line indexes the first box.
  ASSERT_EQ(BoxTexts(recorder), Lines{"Cannot open conversion file"});
  EXPECT_EQ(recorder.boxes[0].style, MB_ICONEXCLAMATION);
  EXPECT_EQ(ReadFile(destination).size(), 0u);
}

TEST_F(CompactionTest, OldBlockThatCannotBeReadEndsTheConversion) {
  // The source loses its tail while the conversion reads it.
  fixture::DataFile file = OldFile();
  // Extends the file to 400 blocks, so that there is still an unread tail when the hook cuts it
  // off.
  file.Raw(399);
  file.Save(source);
  recorder.onEvent = [&](const std::string& event) {
    // True only at the first star: with a second one the log contains "**". The cut leaves two old
    // blocks, so a later read comes up short.
    if (event == "tick" && recorder.log.back() == '*' && recorder.log.find("**") == std::string::npos) {
      ::truncate(source.c_str(), 2 * old_block::kSize);
    }
  };
  const std::string before = ReadFile(source);
  CCompactJob job;
  EXPECT_EQ(job.Compact(source.c_str(), destination.c_str()), 0);
  recorder.onEvent = nullptr;
  EXPECT_EQ(BoxTexts(recorder), Lines{"Error reading conversion record"});
  EXPECT_NE(recorder.log.find("An error occurred converting the file\r\n"), std::string::npos);
  EXPECT_FALSE(FileExists(dir / "QELCONV.TMP")) << "a failed conversion removes its file";
  EXPECT_EQ(ReadFile(destination).size(), 0u);
}
