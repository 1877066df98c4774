// make_seeds: writes the seed inputs of the fuzz targets, small data files each showing
// one shape of input the jobs must survive. Each name says what the file shows.
//
//   make_seeds CORPUS_DIR     (writes CORPUS_DIR/JOB/* for each fuzz target's job)
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/datafile/block.h"
#include "tests/support/every_record_file.h"
#include "tests/support/fixture_writer.h"
#include "tests/support/sample_files.h"

using namespace layout;
using fixture::DataFile;

namespace {

// Folders with tasks and notes, types and contacts with notes, blocked-out dates and a
// calendar: every chain the compaction walks.
DataFile EveryChain() {
  DataFile file;
  const WORD longNote = file.AddNote(std::string(300, 'n'));
  const WORD shortNote = file.AddNote("call before noon");
  fixture::Entry weekly = fixture::Task("Water the plants");
  weekly.Byte(task_entry::recurrenceCode.offset, '1').Byte(1, 2).Byte(2, 5).Byte(3, 255);
  weekly.Date(task_entry::startDate, 3, 14, 1996).Dword(task_entry::flags, task_entry::kAlarm);
  const WORD inbox =
      file.AddTasks({fixture::Task("Call bank", shortNote), weekly, fixture::Task("Pay rent", longNote)});
  const WORD work = file.AddTasks({fixture::Task("Quarterly report")});
  file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", inbox, 1), fixture::Folder("Done", 0, 2),
                                                     fixture::Folder("Work", work, 3), fixture::Folder("Home", 0, 4)}));
  file.SetHead(header::typesHead,
               file.AddTypes({fixture::Type("Phone call", 1, file.AddNote("ring twice")), fixture::Type("Errand", 2)}));
  file.SetHead(header::contactsHead,
               file.AddContacts({fixture::Contact("Anna Baker", "Anna", file.AddNote("prefers email")),
                                 fixture::Contact("Ben Carter")}));
  file.SetHead(header::blockedHead, file.AddBlockedOutDates({fixture::BlockedOutDate("New Year", 1, 1, 1997)}));
  file.SetHead(header::calendarsHead, file.AddCalendars(1));
  return file;
}

// Tasks with each recurrence code, set and unset dates and times, and the priorities.
DataFile TaskFields() {
  DataFile file;
  std::vector<fixture::Entry> tasks;
  const char codes[] = "()*+,-./0123456789A";
  for (int i = 0; codes[i]; ++i) {
    fixture::Entry e = fixture::Task(std::string("rule ") + codes[i]);
    e.Byte(task_entry::recurrenceCode.offset, static_cast<BYTE>(codes[i]));
    e.Byte(1, static_cast<BYTE>(i % 7)).Byte(2, 60).Byte(3, 255).Byte(4, 9);
    e.Date(task_entry::recurrenceDate, 12, 25, 1996)
        .Date(task_entry::startDate, static_cast<BYTE>(1 + i % 12), 2, 1995);
    e.Byte(task_entry::timeHour.offset, static_cast<BYTE>(i % 3 == 0 ? 254 : i)).Byte(task_entry::timeMinute.offset, 5);
    e.Byte(task_entry::beginHour.offset, static_cast<BYTE>(8 + i % 10)).Byte(task_entry::endHour.offset, 20);
    e.Word(task_entry::priority, static_cast<WORD>(49 + i % 8));
    e.Dword(task_entry::flags, static_cast<DWORD>(i * 13));
    e.Word(task_entry::duration, static_cast<WORD>(-i));
    tasks.push_back(e);
  }
  file.SetHead(header::foldersHead,
               file.AddFolders({fixture::Folder("Inbox", file.AddTasks(tasks)), fixture::Folder("Done")}));
  return file;
}

// A version-114 file (196-byte blocks) with tasks, a note and a type.
DataFile OldVersion() {
  DataFile file(DataFile::Layout::Old);
  const WORD tasks = file.AddTasks(
      {fixture::OldTask("Old task", file.AddNote("old note")), fixture::OldTask("Second"), fixture::OldTask("Third")});
  file.SetHead(header::foldersHead,
               file.AddFolders({fixture::Folder("Inbox", tasks), fixture::Folder("Done"), fixture::Folder("Archive")}));
  file.SetHead(header::typesHead, file.AddTypes({fixture::Type("Letter", 1)}));
  return file;
}

// A task chain whose last block leads back to its first.
DataFile LoopingTaskChain() {
  DataFile file;
  const WORD tasks = file.AddTasks(
      {fixture::Task("a"), fixture::Task("b"), fixture::Task("c"), fixture::Task("d"), fixture::Task("e")});
  const WORD last = static_cast<WORD>(tasks + 2);
  WriteWord(file.Raw(last).data() + 2, tasks);
  file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", tasks), fixture::Folder("Done")}));
  return file;
}

// A Folder chain that loops through three blocks.
DataFile LoopingFolderChain() {
  DataFile file;
  std::vector<fixture::Entry> folders = {fixture::Folder("Inbox"), fixture::Folder("Done")};
  for (int i = 0; i < 7; ++i)
    folders.push_back(fixture::Folder("F" + std::to_string(i), file.AddTasks({fixture::Task("t")})));
  const WORD head = file.AddFolders(folders);
  WriteWord(file.Raw(static_cast<WORD>(head + 2)).data() + 2, head);
  file.SetHead(header::foldersHead, head);
  return file;
}

// A deleted Task block in the middle of a task chain, and a deleted note.
DataFile DeletedBlockInTaskChain() {
  DataFile file;
  const WORD note = file.AddNote("gone");
  file.SetBlockHeader(note, kNote | kDeletedFlag, 0, 0, 4);
  const WORD tasks = file.AddTasks(
      {fixture::Task("a", note), fixture::Task("b"), fixture::Task("c"), fixture::Task("d"), fixture::Task("e")});
  const std::vector<BYTE>& middle = file.Raw(static_cast<WORD>(tasks + 1));
  file.SetBlockHeader(static_cast<WORD>(tasks + 1), kTask | kDeletedFlag, ReadWord(middle.data() + 2),
                      ReadWord(middle.data() + 4), 2);
  file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", tasks), fixture::Folder("Done")}));
  return file;
}

// Two folders that name the same task chain.
DataFile SharedTaskChain() {
  DataFile file;
  const WORD tasks = file.AddTasks({fixture::Task("a"), fixture::Task("b"), fixture::Task("c")});
  file.SetHead(header::foldersHead, file.AddFolders({fixture::Folder("Inbox", tasks), fixture::Folder("Done"),
                                                     fixture::Folder("Home", tasks)}));
  return file;
}

// Every chain, cut off in the middle of a block.
std::string TruncatedFile() {
  const std::string bytes = EveryChain().Bytes();
  return bytes.substr(0, 7 * kBlockSize + 100);
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds CORPUS_DIR\n");
    return 2;
  }
  try {
    const std::filesystem::path corpus = argv[1];
    const std::vector<std::pair<std::string, std::string>> seeds = {
        {"every_chain.vyr", EveryChain().Bytes()},
        {"old_version_114.vyr", OldVersion().Bytes()},
        {"looping_task_chain.vyr", LoopingTaskChain().Bytes()},
        {"looping_folder_chain.vyr", LoopingFolderChain().Bytes()},
        {"deleted_block_in_task_chain.vyr", DeletedBlockInTaskChain().Bytes()},
        {"truncated_file.vyr", TruncatedFile()},
    };
    for (const char* job : {"compact", "dump", "check", "export_json", "export_ics", "export_vcf"}) {
      std::filesystem::create_directories(corpus / job);
      for (const auto& [name, bytes] : seeds) Write(corpus / job / name, bytes);
    }
    for (const char* job : {"dump", "export_json", "export_ics", "export_vcf"}) {
      Write(corpus / job / "task_fields.vyr", TaskFields().Bytes());
    }
    // What the check and the export read beyond the compaction: every record kind and
    // field, records no chain reaches, bytes above 0x7F; two folders sharing a chain.
    for (const char* job : {"check", "export_json", "export_ics", "export_vcf"}) {
      Write(corpus / job / "every_record.vyr", fixture::EveryRecordFile().Bytes());
      Write(corpus / job / "sample_old_114.vyr", fixture::OldSample().Bytes());
      Write(corpus / job / "shared_task_chain.vyr", SharedTaskChain().Bytes());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_seeds: %s\n", e.what());
    return 2;
  }
  return 0;
}
