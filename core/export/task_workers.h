// The tasks decoded and their texts composed on worker threads. The tasks are the bulk of
// a data file (a hundred thousand in one at the block limit) and each one's text depends
// on nothing but the task as stored, so the walk hands them on as they are stored, a few
// threads decode and compose them in batches while the walk goes on, and the format takes
// each text back, with every other record, in the order the walk gave them.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/export/export_walk.h"

// The texts of a batch of tasks, one after another in one buffer.
class CTaskTexts {
 public:
  // Space for `size` bytes after the text composed so far; what is composed there joins
  // it with Commit. The buffer is grown uninitialised: its bytes are only ever written.
  char* Space(size_t size) {
    if (m_capacity - m_length < size) Grow(size);
    return m_bytes.get() + m_length;
  }
  void Commit(size_t length) { m_length += length; }
  // Space() grows the buffer to any size.
  static constexpr size_t LargestSpace() { return static_cast<size_t>(-1); }
  void Write(std::string_view bytes);
  // The current task's text is complete.
  void EndTask() { m_ends.push_back(m_length); }

  size_t count() const { return m_ends.size(); }
  size_t capacity() const { return m_capacity; }
  std::string_view Text(size_t task) const {
    const size_t begin = task == 0 ? 0 : m_ends[task - 1];
    return {m_bytes.get() + begin, m_ends[task] - begin};
  }
  // Empties the texts, keeping the buffer.
  void Clear() {
    m_length = 0;
    m_ends.clear();
  }

 private:
  void Grow(size_t size);

  std::unique_ptr<char[]> m_bytes;
  size_t m_capacity = 0;
  size_t m_length = 0;
  std::vector<size_t> m_ends;  // where each task's text ends
};

// A format whose tasks' texts are composed apart from the rest of its output.
class CTaskComposingSink : public CRecordSink {
 public:
  // Composes the text of each task into `texts`, EndTask() after each (an empty text for
  // a task the format leaves out). Called on worker threads, several at once: it reads
  // the tasks and what stays unchanged while the export runs, nothing else.
  virtual void ComposeTasks(std::span<const TaskRecord> tasks, CTaskTexts& texts) const = 0;
  // The text of the next task, in the walk's order, on the walk's thread.
  virtual void TakeTask(std::string_view text) = 0;

  // A task handed to the format itself: composed and taken at once.
  void Task(const TaskRecord& task) final;
  bool DecodesTasks() const final { return true; }
  void TaskAsStored(const StoredTask& task, const CTaskDecoder& decoder) final;

 private:
  CTaskTexts m_texts;
  TaskRecord m_task;  // keeps its room from one task to the next
};

// The number of worker threads the export uses on this machine: none where there is no
// processor to spare.
unsigned TaskWorkerCount();

// `format` with its tasks composed on `workers` threads; `format` itself when there are
// none. The records reach the format in the order the walk gives them; a failure to
// compose a task (memory) is raised where its text would have been taken.
std::unique_ptr<CRecordSink> WithTaskWorkers(std::unique_ptr<CTaskComposingSink> format,
                                             unsigned workers = TaskWorkerCount());
