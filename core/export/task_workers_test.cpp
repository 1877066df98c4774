// The tasks composed on workers reach the format in the walk's order, interleaved with the
// other records exactly as without workers, whatever the batches' bounds; a failure on a
// worker or in the format ends the export with its exception, and the workers with it.
#include "core/export/task_workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fixture_writer.h"

namespace {

// A format that writes each call it takes as a line of its log; a task's line is composed
// on the workers from everything the task carries.
class CLoggingFormat final : public CTaskComposingSink {
 public:
  CLoggingFormat(std::string& log, std::string failingTake = {}) : m_log(log), m_failingTake(std::move(failingTake)) {}

  void Begin(const SourceInfo& source, const HeaderRecord&) override { m_log += "begin " + source.path + "\n"; }
  void BeginSection(Section section) override { m_log += "section " + std::to_string(static_cast<int>(section)) + "\n"; }
  void BeginFolder(const FolderRecord& folder) override { m_log += "folder " + folder.title + "\n"; }
  void EndFolder() override { m_log += "end of folder\n"; }
  void Folder(const FolderRecord& folder) override { m_log += "lone folder " + folder.title + "\n"; }
  void Type(const TypeRecord& type) override { m_log += "type " + type.title + "\n"; }
  void BlockedOutDate(const BlockedOutDateRecord& date) override { m_log += "date " + date.title + "\n"; }
  void Calendar(const CalendarRecord& calendar) override {
    m_log += "calendar " + std::to_string(calendar.count) + "\n";
  }
  void Contact(const ContactRecord& contact) override { m_log += "contact " + contact.name + "\n"; }
  void Note(const NoteRecord& note) override { m_log += "note " + note.text + "\n"; }
  void Raw(const RawRecord& raw) override { m_log += "raw " + std::to_string(raw.kind) + "\n"; }
  void End(const CFindings&) override { m_log += "end\n"; }

  void ComposeTasks(std::span<const TaskRecord> tasks, CTaskTexts& texts) const override {
    for (const TaskRecord& t : tasks) {
      if (t.title == "unwritable") throw std::runtime_error("the task cannot be composed");
      texts.Write("task " + t.title + " in " + std::string(t.folderTitle) + ", type " + std::string(t.typeName) +
                  ", uid " + t.uid + ", notes " + t.notes + ", block " + std::to_string(t.origin.block) + "\n");
      texts.EndTask();
    }
  }
  void TakeTask(std::string_view text) override {
    if (!m_failingTake.empty() && text.find(m_failingTake) != std::string_view::npos) {
      throw std::runtime_error("the text cannot be written");
    }
    m_log += text;
  }

 private:
  std::string& m_log;
  std::string m_failingTake;
};

// The calls of a walk: folders of 0, 1, 255, 256, 257 and 1000 tasks (the batches' bounds
// fall before, on and after the folders' ends), records between tasks, and tasks the walk
// decoded itself. The names a task shows are in places the walk reuses, as its own are.
void Walk(CRecordSink& sink, const std::vector<std::string>& failing = {}) {
  const CTaskDecoder decoder(CCodePage::Windows1252());
  SourceInfo source;
  source.path = "walked.vyr";
  sink.Begin(source, HeaderRecord{});
  sink.BeginSection(CRecordSink::Section::Folders);
  std::string folderTitle, typeName, uid, notes;
  int number = 0;
  auto task = [&](const std::string& title) {
    const fixture::Entry entry = fixture::Task(title);
    typeName = number % 3 == 0 ? "" : "kind " + std::to_string(number % 3);
    uid = "uid-" + std::to_string(number);
    notes = number % 7 == 0 ? "note of " + title : "";
    sink.TaskAsStored(StoredTask{Origin{static_cast<DWORD>(100 + number / 4), static_cast<UINT>(number % 4), true, false},
                                 entry.bytes().data(), notes, uid, folderTitle, typeName},
                      decoder);
    ++number;
  };
  const std::vector<int> counts = {0, 1, 255, 256, 257, 1000};
  for (size_t f = 0; f < counts.size(); ++f) {
    FolderRecord folder;
    folder.title = "folder " + std::to_string(f);
    sink.BeginFolder(folder);
    folderTitle = folder.title;
    for (int t = 0; t < counts[f]; ++t) {
      const std::string title = "t" + std::to_string(number);
      bool fails = false;
      for (const std::string& name : failing) fails = fails || name == title;
      task(fails ? "unwritable" : title);
    }
    folderTitle = "reused";
    sink.EndFolder();
  }
  sink.BeginSection(CRecordSink::Section::Types);
  TypeRecord type;
  type.title = "errands";
  sink.Type(type);
  sink.BeginSection(CRecordSink::Section::Unreachable);
  folderTitle.clear();
  for (int t = 0; t < 600; ++t) {
    task("lost " + std::to_string(t));
    if (t % 100 == 0) {
      NoteRecord note;
      note.text = "between " + std::to_string(t);
      sink.Note(note);
    }
  }
  FolderRecord lone;
  lone.title = "lone";
  sink.Folder(lone);
  // Tasks the walk decoded itself, as for a code page that serves one thread at a time.
  TaskRecord decoded;
  for (int t = 0; t < 300; ++t) {
    DecodeStoredTask(StoredTask{Origin{9000, 0, false, false}, fixture::Task("decoded " + std::to_string(t)).bytes().data(),
                                "", "", "", ""},
                     decoder, decoded);
    sink.Task(decoded);
  }
  sink.End(CFindings{});
}

std::string Logged(unsigned workers) {
  std::string log;
  {
    const std::unique_ptr<CRecordSink> sink = WithTaskWorkers(std::make_unique<CLoggingFormat>(log), workers);
    Walk(*sink);
  }
  return log;
}

TEST(TaskWorkersTest, RecordsReachTheFormatInTheWalksOrderWhateverTheWorkers) {
  const std::string alone = Logged(0);
  // Every task composed, with the names it had when the walk handed it on.
  size_t tasks = 0;
  for (size_t at = 0; (at = alone.find("task ", at)) != std::string::npos; ++at) ++tasks;
  EXPECT_EQ(tasks, 1u + 255 + 256 + 257 + 1000 + 600 + 300);
  EXPECT_NE(alone.find("folder 2\ntask t1 in folder 2, type kind 1, uid uid-1, notes , block 100\n"), std::string::npos);
  EXPECT_NE(alone.find("task t7 in folder 2, type kind 1, uid uid-7, notes note of t7, block 101\n"), std::string::npos);
  EXPECT_NE(alone.find("task t1768 in folder 5, type kind 1, uid uid-1768, notes , block 542\nend of folder\nsection 1\n"),
            std::string::npos);
  EXPECT_NE(alone.find("task lost 0 in , type kind 2, uid uid-1769, notes , block 542\nnote between 0\n"),
            std::string::npos);
  EXPECT_NE(alone.find("lone folder lone\ntask decoded 0 in , type , uid , notes , block 9000\n"), std::string::npos);
  EXPECT_EQ(alone.substr(alone.size() - 4), "end\n");
  for (const unsigned workers : {1u, 3u, 8u}) EXPECT_EQ(Logged(workers), alone) << workers << " workers";
}

TEST(TaskWorkersTest, AFailureEndsTheExportWithItsExceptionAndStopsTheWorkers) {
  for (const unsigned workers : {0u, 1u, 4u}) {
    // On a worker, early and late in the walk: nothing after the failing task reaches the
    // format.
    for (const auto& [failing, after] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"t3"}, "t4"}, {{"t1700"}, "t1701"}, {{"t600", "t601"}, "t602"}}) {
      std::string log;
      const std::unique_ptr<CRecordSink> sink = WithTaskWorkers(std::make_unique<CLoggingFormat>(log), workers);
      EXPECT_THROW(Walk(*sink, failing), std::runtime_error) << workers << " workers, " << failing.front();
      EXPECT_EQ(log.find("task " + after + " "), std::string::npos) << workers << " workers, " << failing.front();
      EXPECT_EQ(log.find("\nend\n"), std::string::npos);
    }
    // In the format, where it takes a text.
    std::string log;
    const std::unique_ptr<CRecordSink> sink =
        WithTaskWorkers(std::make_unique<CLoggingFormat>(log, "task t900 "), workers);
    EXPECT_THROW(Walk(*sink), std::runtime_error) << workers << " workers";
    EXPECT_NE(log.find("task t899 "), std::string::npos);
    EXPECT_EQ(log.find("task t901 "), std::string::npos);
  }
}

// A format that counts the bytes of notes composed and not yet taken.
class CCountingFormat final : public CTaskComposingSink {
 public:
  void Begin(const SourceInfo&, const HeaderRecord&) override {}
  void BeginSection(Section) override {}
  void BeginFolder(const FolderRecord&) override {}
  void EndFolder() override {}
  void Folder(const FolderRecord&) override {}
  void Type(const TypeRecord&) override {}
  void BlockedOutDate(const BlockedOutDateRecord&) override {}
  void Calendar(const CalendarRecord&) override {}
  void Contact(const ContactRecord&) override {}
  void Note(const NoteRecord&) override {}
  void Raw(const RawRecord&) override {}
  void End(const CFindings&) override {}
  void ComposeTasks(std::span<const TaskRecord> tasks, CTaskTexts& texts) const override {
    for (const TaskRecord& t : tasks) {
      texts.Write(std::to_string(t.notes.size()));
      texts.EndTask();
      m_composed += t.notes.size();
    }
  }
  void TakeTask(std::string_view text) override {
    m_taken += std::stoul(std::string(text));
    m_most = std::max(m_most, m_composed.load() - m_taken);
  }
  size_t most() const { return m_most; }
  size_t taken() const { return m_taken; }

 private:
  mutable std::atomic<size_t> m_composed = 0;
  size_t m_taken = 0;
  size_t m_most = 0;
};

TEST(TaskWorkersTest, LongNotesOfManyTasksAreNeverAllInMemoryAtOnce) {
  // As in a damaged file whose tasks all name one long chain of notes.
  const std::string notes(100 * 1024, 'n');
  const CTaskDecoder decoder(CCodePage::Windows1252());
  const fixture::Entry entry = fixture::Task("noted");
  for (const unsigned workers : {1u, 6u}) {
    auto counting = std::make_unique<CCountingFormat>();
    const CCountingFormat& format = *counting;
    const std::unique_ptr<CRecordSink> sink = WithTaskWorkers(std::move(counting), workers);
    sink->Begin(SourceInfo{}, HeaderRecord{});
    for (int t = 0; t < 500; ++t) sink->TaskAsStored(StoredTask{Origin{}, entry.bytes().data(), notes, "", "", ""}, decoder);
    sink->End(CFindings{});
    EXPECT_EQ(format.taken(), 500 * notes.size());
    // Eight megabytes on their way, and the batch that goes over them.
    EXPECT_LE(format.most(), 8u * 1024 * 1024 + 1024 * 1024 + notes.size()) << workers << " workers";
  }
}

}  // namespace
