// The chain walk as a visitor sees it: every chain with the owner that names it, the
// blocks each takes with their bytes, the entries of the folder list, and where and why a
// chain breaks, with the compaction's words in the report.
#include "core/walk/chain_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/afx/format_string.h"
#include "tests/support/fixture_writer.h"
#include "tests/support/scratch_dir.h"

using namespace layout;
using Lines = std::vector<std::string>;

namespace {

// The header is always block 0, so its text gives only the field's offset, as in "header@6"; an
// entry needs both block and slot, as in "task 2/1".
std::string OwnerText(const ChainOwner& owner) {
  switch (owner.kind) {
    case ChainOwner::Kind::None: return "none";
    case ChainOwner::Kind::Header: return "header@" + std::to_string(owner.slot);
    case ChainOwner::Kind::Folder: return "folder " + std::to_string(owner.block) + "/" + std::to_string(owner.slot);
    case ChainOwner::Kind::Task: return "task " + std::to_string(owner.block) + "/" + std::to_string(owner.slot);
    case ChainOwner::Kind::Type: return "type " + std::to_string(owner.block) + "/" + std::to_string(owner.slot);
    case ChainOwner::Kind::Contact:
      return "contact " + std::to_string(owner.block) + "/" + std::to_string(owner.slot);
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

const char* BreakText(ChainBreak why) {
  switch (why) {
    case ChainBreak::Loop: return "loop";
    case ChainBreak::Unreadable: return "unreadable";
    case ChainBreak::WrongKind: return "wrong kind";
    case ChainBreak::Refused: return "refused";
  }
  return "?";
}

// Writes down every call, and every message as its text. A chain's result is its head;
// `refuseAt` is a block the visitor will not take.
class Recording final : public CChainVisitor, public CJobReport {
 public:
  // 0 refuses nothing, because a chain never takes block 0: a link of 0 is its end.
  WORD refuseAt = 0;
  // Visitor calls and messages share this one list, so a test can check their order relative to
  // each other.
  Lines events;

  void HeaderRead(const Block&) override {}
  void HeaderAccepted(const Block&, WORD wholeBlocks) override { Add("header " + std::to_string(wholeBlocks)); }
  void FolderListStarted(WORD head) override { Add("folders from " + std::to_string(head)); }
  void FolderBlockTaken(WORD number, const Block&) override { Add("folder block " + std::to_string(number)); }
  void FolderKept(WORD number, UINT slot, const BYTE* entry, WORD tasksHead) override {
    Add("kept " + std::to_string(number) + "/" + std::to_string(slot) + " " +
        std::string(Text(entry, folder_entry::title)) + " tasks " + std::to_string(tasksHead));
  }
  // TRUE lets the walk go on to the chains the header names.
  BOOL FolderListEnded() override {
    Add("folders end");
    return TRUE;
  }
  BOOL ChainStarted(const WalkedChain& chain) override {
    // The name is copied into the event, since the walk's own text is gone or overwritten after
    // the chain.
    Add("chain " + std::string(chain.name) + " from " + std::to_string(chain.head) + " of " + OwnerText(chain.owner));
    return TRUE;
  }
  BOOL BlockTaken(WORD number, Block& block) override {
    // Written before the answer is given, so a refused block shows a "take" line but no "done"
    // line.
    Add("take " + std::to_string(number) + " kind " + std::to_string(block.Kind()));
    return number != refuseAt;
  }
  BOOL BlockDone(WORD number) override {
    Add("done " + std::to_string(number));
    return TRUE;
  }
  void ChainBroken(ChainBreak why, WORD from, WORD to) override {
    Add(std::string("broken: ") + BreakText(why) + " from " + std::to_string(from) + " to " + std::to_string(to));
  }
  int ChainEnded(const WalkedChain& chain) override {
    Add("end " + std::string(chain.name));
    // The walk takes this as the chain's new first block. That is why an Inbox whose tasks start
    // at 2 is later recorded as "kept 7/0 Inbox tasks 2".
    return chain.head;
  }

  void Message(UINT id, LPCSTR arg) override {
    CString text;
    // Puts the argument into the message's text, so the expected lines hold the finished sentence
    // and not a message number.
    AfxFormatString1(text, id, arg);
    Add("log: " + std::string(text.view()));
  }
  void Tick() override {}
  // The prefix "box" keeps message boxes apart from the "log" lines of Message.
  void Error(UINT id) override { Add("box " + std::to_string(id)); }
  void ErrorText(LPCSTR text, UINT) override { Add(std::string("box: ") + text); }

 private:
  void Add(std::string event) { events.push_back(std::move(event)); }
};

class ChainWalkTest : public ::testing::Test {
 protected:
  // Saves the file, opens it and walks it from the header. Events are appended to the visitor's
  // list, so each walk needs a fresh Recording.
  Lines Walk(const fixture::DataFile& file, Recording& visitor) {
    file.Save(path);
    CDataFile source;
    // An EXPECT and not an ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(source.Open(path.c_str(), CFile::modeRead));
    // The walk names this path in its message about a folder block it cannot read.
    source.m_strPathName = path.c_str();
    // The one object serves as both visitor and report, which is what interleaves the two kinds of
    // event.
    CChainWalk walk(source, visitor, visitor);
    walk.Run(CChainWalk::Conversion::InMemory);
    return visitor.events;
  }

  // Must stay declared before path, whose initializer uses it.
  testing_support::ScratchDir dir;
  std::string path = dir / "source.vyr";
};

}  // namespace

// Blocks are numbered in the order they are added, after the header at 0, so seven additions give
// the 8 in "header 8". Inbox and Home share the chain at 2, and it is walked in full both times:
// loop marks hold for one chain only. The blocked-out date and calendar heads stay 0 and leave no
// events.
TEST_F(ChainWalkTest, TellsEveryChainWithItsOwnerInTheCompactionsOrder) {
  fixture::DataFile file;
  const WORD taskNotes = file.AddNote("call first");                                    // 1
  const WORD tasks = file.AddTasks({fixture::Task("Call"), fixture::Task("Pay", taskNotes)});  // 2
  const WORD typeNotes = file.AddNote("errands");                                        // 3
  file.SetHead(header::typesHead, file.AddTypes({fixture::Type("Errand", 1, typeNotes)}));  // 4
  const WORD contactNotes = file.AddNote("after 10");                                    // 5
  // Added after its notes, since an entry needs the number of the block its head names; the
  // folders come after the tasks for the same reason.
  file.SetHead(header::contactsHead, file.AddContacts({fixture::Contact("Anna", "Anna", contactNotes)}));  // 6
  // The head 9 of Done lies beyond the 8 blocks. It yields no chain and no message, because the
  // second fixed entry is passed on without a look at its tasks.
  file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", tasks), fixture::Folder("Done", 9),
                                                     fixture::Folder("Home", tasks)}));  // 7
  Recording visitor;
  EXPECT_EQ(Walk(file, visitor),
            (Lines{"header 8",
                   "folders from 7",
                   "folder block 7",
                   "chain tasks for Inbox from 2 of folder 7/0",
                   "take 2 kind 8",
                   "chain notes for task Pay from 1 of task 2/1",
                   "take 1 kind 2",
                   "done 1",
                   "end notes for task Pay",
                   "done 2",
                   "end tasks for Inbox",
                   "kept 7/0 Inbox tasks 2",
                   "kept 7/1 Done tasks 9",  // the second fixed entry as read
                   "chain tasks for Home from 2 of folder 7/2",
                   "take 2 kind 8",
                   "chain notes for task Pay from 1 of task 2/1",
                   "take 1 kind 2",
                   "done 1",
                   "end notes for task Pay",
                   "done 2",
                   "end tasks for Home",
                   "kept 7/2 Home tasks 2",
                   "folders end",
                   "chain types from 4 of header@6",
                   "take 4 kind 32",
                   "chain notes for type Errand from 3 of type 4/0",
                   "take 3 kind 2",
                   "done 3",
                   "end notes for type Errand",
                   "done 4",
                   "end types",
                   "chain contacts from 6 of header@14",
                   "take 6 kind 64",
                   "chain notes for contact Anna from 5 of contact 6/0",
                   "take 5 kind 2",
                   "done 5",
                   "end notes for contact Anna",
                   "done 6",
                   "end contacts"}));
}

// A break ends the chain where it is found, says so in the compaction's words, and tells
// the block whose link led there; the chain ends as any other.
TEST_F(ChainWalkTest, TellsWhereAndWhyAChainBreaks) {
  // One way to damage the second block of a two-block task chain, or to have it refused, and the
  // events that must follow.
  struct Case {
    const char* name;
    WORD secondNext;  // the link of the chain's second block (0: the chain ends there)
    WORD secondKind;
    WORD refuseAt;
    // What lies between the chain's start and end lines, both left out.
    Lines expected;
  };
  // Blocks 1 and 2 hold the tasks and block 3 the folders, so a link to 40 is past the end. In the
  // loop case 2 links back to 1, which is marked and not taken again. A block of the wrong kind is
  // never taken, while a refused one is taken but not done.
  const std::vector<Case> cases = {
      {"loop", 1, kTask, 0, {"take 1 kind 8", "done 1", "take 2 kind 8", "done 2",
                             "log: An error occurred transferring tasks for Inbox.", "broken: loop from 2 to 1"}},
      {"beyond the end", 40, kTask, 0, {"take 1 kind 8", "done 1", "take 2 kind 8", "done 2",
                                        "log: An error occurred transferring tasks for Inbox.",
                                        "broken: unreadable from 2 to 40"}},
      {"wrong kind", 0, kNote, 0, {"take 1 kind 8", "done 1", "log: An error occurred transferring tasks for Inbox.",
                                   "broken: wrong kind from 1 to 2"}},
      {"refused", 0, kTask, 2, {"take 1 kind 8", "done 1", "take 2 kind 8",
                                "log: An error occurred transferring tasks for Inbox.", "broken: refused from 1 to 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::DataFile file;
    // Three tasks fill one block and start a second, which gives the chain the link it needs.
    const WORD tasks = file.AddTasks({fixture::Task("a"), fixture::Task("b"), fixture::Task("c")});
    // Must follow AddTasks, as it overwrites the header of a block that already exists.
    file.SetBlockHeader(2, c.secondKind, c.secondNext, 1, 1);
    // Two folders, because the walk reports a first folder block that counts fewer than two
    // entries as corrupted.
    file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", tasks), fixture::Folder("Done")}));
    Recording visitor;
    visitor.refuseAt = c.refuseAt;
    Lines events = Walk(file, visitor);
    // The events of the task chain alone.
    const auto from = std::find(events.begin(), events.end(), "chain tasks for Inbox from 1 of folder 3/0");
    const auto to = std::find(events.begin(), events.end(), "end tasks for Inbox");
    // Fatal, because the range built below is undefined if either line was not found.
    ASSERT_NE(from, events.end());
    ASSERT_NE(to, events.end());
    // Starting at from + 1 and stopping before to drops the start and end lines themselves.
    EXPECT_EQ(Lines(from + 1, to), c.expected);
  }
}
