#include "core/export/task_workers.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

void CTaskTexts::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  std::memcpy(Space(bytes.size()), bytes.data(), bytes.size());
  Commit(bytes.size());
}

void CTaskTexts::Grow(size_t size) {
  const size_t capacity = std::max({m_capacity * 2, m_length + size, size_t{64 * 1024}});
  std::unique_ptr<char[]> bytes(new char[capacity]);
  if (m_length > 0) std::memcpy(bytes.get(), m_bytes.get(), m_length);
  m_bytes = std::move(bytes);
  m_capacity = capacity;
}

void CTaskComposingSink::Task(const TaskRecord& task) {
  m_texts.Clear();
  ComposeTasks({&task, 1}, m_texts);
  TakeTask(m_texts.Text(0));
}

void CTaskComposingSink::TaskAsStored(const StoredTask& task, const CTaskDecoder& decoder) {
  DecodeStoredTask(task, decoder, m_task);
  Task(m_task);
}

unsigned TaskWorkerCount() {
  // The processors this process may run on, as nproc counts them (a run kept to a few by
  // taskset or a container's cpuset gets no more threads than they can carry).
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  const unsigned processors = ::sched_getaffinity(0, sizeof allowed, &allowed) == 0
                                  ? static_cast<unsigned>(CPU_COUNT(&allowed))
                                  : std::thread::hardware_concurrency();
  // Beside the walk's thread and the writer's. Six keep up with the walk for the JSON
  // document, the costliest to compose; more only add threads that wait.
  return processors <= 2 ? 0 : std::min(processors - 2, 6u);
}

namespace {

// Tasks in a batch: enough that a batch is worth a hand-over (about a tenth of a
// millisecond of composing), few enough that the first ones reach the file early.
constexpr size_t kBatchTasks = 256;
// Batches on their way for each worker: a worker has the next one at hand while the walk
// fills another.
constexpr size_t kBatchesPerWorker = 4;
// A batch goes to the workers once its tasks' notes and identifiers hold this many bytes,
// and no more than kBytesOnTheirWay of them are on their way at once, however few tasks
// hold them: the records of a damaged file may each name a long chain of notes (the same
// one, many times over), and their texts stay in memory only a few batches long.
constexpr size_t kBatchBytes = 1024 * 1024;
constexpr size_t kBytesOnTheirWay = 8 * 1024 * 1024;
// Room a batch or a worker keeps from one batch to the next; more than this, once used
// for a text or notes of that size, is given back.
constexpr size_t kKeptRoom = 4 * 1024 * 1024;
constexpr size_t kKeptNotes = 64 * 1024;

class CTaskWorkers final : public CRecordSink {
 public:
  CTaskWorkers(std::unique_ptr<CTaskComposingSink> format, unsigned workers)
      : m_format(std::move(format)), m_batches(workers * kBatchesPerWorker) {
    for (Batch& batch : m_batches) batch.items.reserve(kBatchTasks);
    m_threads.reserve(workers);
    try {
      for (unsigned i = 0; i < workers; ++i) m_threads.emplace_back([this] { Work(); });
    } catch (...) {
      Stop();
      throw;
    }
  }
  ~CTaskWorkers() override { Stop(); }

  // A task the walk decoded (its code page serves one thread at a time): taken in its
  // place, after everything before it.
  void Task(const TaskRecord& task) override {
    TakeAll();
    m_format->Task(task);
  }
  bool DecodesTasks() const override { return true; }
  void TaskAsStored(const StoredTask& task, const CTaskDecoder& decoder) override {
    // The workers decode with a decoder of their own, which lives as long as they do.
    if (!m_decoder) m_decoder.emplace(decoder);
    if (!Open().after.empty()) Submit();
    Batch& batch = Open();
    if (batch.count == batch.items.size()) batch.items.emplace_back();
    Item& item = batch.items[batch.count++];
    item.origin = task.origin;
    std::memcpy(item.entry, task.entry, sizeof item.entry);
    batch.bytes.append(task.notes);
    item.notesEnd = batch.bytes.size();
    batch.bytes.append(task.uid);
    item.uidEnd = batch.bytes.size();
    // The walk's names are the walk's: the batch keeps its own copies.
    item.folderTitle = batch.Name(task.folderTitle);
    item.typeName = batch.Name(task.typeName);
    if (batch.count == kBatchTasks || batch.bytes.size() >= kBatchBytes) Submit();
  }

  void Begin(const SourceInfo& source, const HeaderRecord& header) override {
    After(&CRecordSink::Begin, source, header);
  }
  void BeginSection(Section section) override { After(&CRecordSink::BeginSection, section); }
  void BeginFolder(const FolderRecord& folder) override { After(&CRecordSink::BeginFolder, folder); }
  void EndFolder() override { After(&CRecordSink::EndFolder); }
  void Folder(const FolderRecord& folder) override { After(&CRecordSink::Folder, folder); }
  void Type(const TypeRecord& type) override { After(&CRecordSink::Type, type); }
  void BlockedOutDate(const BlockedOutDateRecord& date) override { After(&CRecordSink::BlockedOutDate, date); }
  void Calendar(const CalendarRecord& calendar) override { After(&CRecordSink::Calendar, calendar); }
  void Contact(const ContactRecord& contact) override { After(&CRecordSink::Contact, contact); }
  void Note(const NoteRecord& note) override { After(&CRecordSink::Note, note); }
  void Raw(const RawRecord& raw) override { After(&CRecordSink::Raw, raw); }
  void End(const CFindings& findings) override {
    TakeAll();
    m_format->End(findings);
  }

 private:
  // A task as stored, its notes and identifier in the batch's bytes after the previous
  // task's.
  struct Item {
    Origin origin;
    BYTE entry[layout::task_entry::kSize];
    size_t notesEnd, uidEnd;
    std::string_view folderTitle, typeName;
  };
  // Tasks in the walk's order, then the other records that came after them.
  struct Batch {
    // The first `count` are this batch's, the rest kept for their room.
    std::vector<Item> items;
    size_t count = 0;
    std::string bytes;
    // The names the batch's tasks show, each kept once: a folder's tasks come together.
    std::deque<std::string> names;
    std::vector<std::function<void()>> after;
    // The workers' part, once submitted.
    CTaskTexts texts;
    bool composed = false;
    std::exception_ptr failure;

    bool Empty() const { return count == 0 && after.empty(); }
    // The batch's own copy of a name, by its text: the walk's place for a name may hold
    // another one later.
    std::string_view Name(std::string_view name) {
      if (name.empty()) return {};
      for (const std::string& kept : names) {
        if (kept == name) return kept;
      }
      return names.emplace_back(name);
    }
    void Reopen() {
      count = 0;
      bytes.clear();
      names.clear();
      after.clear();
    }
  };

  Batch& At(size_t number) { return m_batches[number % m_batches.size()]; }
  Batch& Open() { return At(m_open); }

  // The format's call for a record after the tasks before it: made at once when nothing
  // waits before it, else kept, with a copy of the record, for when the batch is taken.
  template <typename... Params, typename... Args>
  void After(void (CRecordSink::*call)(Params...), const Args&... args) {
    if (m_oldest == m_open && Open().Empty()) {
      (m_format.get()->*call)(args...);
      return;
    }
    Open().after.push_back([this, call, args...] { (m_format.get()->*call)(args...); });
  }

  // Hands the open batch to the workers and opens the next, taking the oldest batch
  // first when every one is on its way; takes every batch already composed.
  void Submit() {
    {
      const std::lock_guard lock(m_mutex);
      Open().composed = false;
      Open().failure = nullptr;
      ++m_submitted;
    }
    m_work.notify_one();
    m_bytesOnTheirWay += Open().bytes.size();
    ++m_open;
    while (m_oldest < m_open && (m_open - m_oldest == m_batches.size() || m_bytesOnTheirWay > kBytesOnTheirWay ||
                                 Composed(At(m_oldest)))) {
      Take();
    }
    Open().Reopen();
  }

  // Every record so far handed on.
  void TakeAll() {
    if (!Open().Empty()) Submit();
    while (m_oldest < m_open) Take();
  }

  bool Composed(Batch& batch) {
    const std::lock_guard lock(m_mutex);
    return batch.composed;
  }

  // Waits for the oldest batch's texts, then hands on its tasks and the records after them.
  void Take() {
    Batch& batch = At(m_oldest);
    {
      std::unique_lock lock(m_mutex);
      m_done.wait(lock, [&] { return batch.composed; });
    }
    ++m_oldest;
    m_bytesOnTheirWay -= batch.bytes.size();
    if (batch.failure) std::rethrow_exception(batch.failure);
    for (size_t i = 0; i < batch.texts.count(); ++i) m_format->TakeTask(batch.texts.Text(i));
    for (const std::function<void()>& call : batch.after) call();
    batch.after.clear();
    if (batch.texts.capacity() > kKeptRoom) batch.texts = CTaskTexts();
    if (batch.bytes.capacity() > kKeptRoom) std::string().swap(batch.bytes);
  }

  void Work() {
    // The tasks this worker decodes, kept for their room from one batch to the next.
    std::vector<TaskRecord> tasks;
    for (;;) {
      Batch* batch = nullptr;
      {
        std::unique_lock lock(m_mutex);
        m_work.wait(lock, [&] { return m_stop || m_composing < m_submitted; });
        if (m_stop) return;
        batch = &At(m_composing++);
      }
      try {
        if (tasks.size() < batch->count) tasks.resize(batch->count);
        size_t at = 0;
        for (size_t i = 0; i < batch->count; ++i) {
          const Item& item = batch->items[i];
          const std::string_view notes(batch->bytes.data() + at, item.notesEnd - at);
          const std::string_view uid(batch->bytes.data() + item.notesEnd, item.uidEnd - item.notesEnd);
          at = item.uidEnd;
          DecodeStoredTask({item.origin, item.entry, notes, uid, item.folderTitle, item.typeName}, *m_decoder, tasks[i]);
        }
        batch->texts.Clear();
        m_format->ComposeTasks(std::span(tasks.data(), batch->count), batch->texts);
        for (size_t i = 0; i < batch->count; ++i) {
          if (tasks[i].notes.capacity() > kKeptNotes) std::string().swap(tasks[i].notes);
        }
      } catch (...) {
        batch->failure = std::current_exception();
      }
      {
        const std::lock_guard lock(m_mutex);
        batch->composed = true;
      }
      m_done.notify_one();
    }
  }

  void Stop() {
    {
      const std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    m_work.notify_all();
    for (std::thread& thread : m_threads) thread.join();
    m_threads.clear();
  }

  std::unique_ptr<CTaskComposingSink> m_format;
  std::optional<CTaskDecoder> m_decoder;
  std::vector<Batch> m_batches;
  // Batches by number, each in m_batches at its number modulo their count: the oldest not
  // yet taken, the one being filled, and (under the lock) the next to compose and the
  // number submitted.
  size_t m_oldest = 0;
  size_t m_open = 0;
  size_t m_composing = 0;
  size_t m_submitted = 0;
  size_t m_bytesOnTheirWay = 0;  // of the batches submitted and not yet taken
  bool m_stop = false;
  std::mutex m_mutex;
  std::condition_variable m_work;
  std::condition_variable m_done;
  std::vector<std::thread> m_threads;
};

}  // namespace

std::unique_ptr<CRecordSink> WithTaskWorkers(std::unique_ptr<CTaskComposingSink> format, unsigned workers) {
  if (workers == 0) return format;
  return std::make_unique<CTaskWorkers>(std::move(format), workers);
}
