/*
 * Builds in memory one to-do file, which tests save, run vyrtool on or damage on purpose. Blocks
 * are added in a fixed order, and the number an Add call returns goes into whatever refers to it:
 * a note's into its task, a task list's into its folder, a folder list's into the header. So what
 * is referred to has to be added first. Nothing here depends on the clock or on chance, so two
 * calls give equal bytes, and a test may compare a file on disk with a fresh sample. Tests also
 * expect its texts and its count of 20 blocks.
 */
#include "tests/support/sample_files.h"

using namespace layout;

namespace fixture {
namespace {

// The finish date is the start day plus 7 in the same month, with no carry into the next: day 15
// gives 22. A start day must therefore leave room for a week. `task` is a copy, so the caller
// takes the result.
Entry Planned(Entry task, BYTE code, BYTE month, BYTE day, WORD year, BYTE hour, BYTE minute) {
  task.Byte(task_entry::recurrenceCode.offset, code);
  task.Date(task_entry::startDate, month, day, year)
      .Date(task_entry::finishDate, month, static_cast<BYTE>(day + 7), year);
  task.Byte(task_entry::timeHour.offset, hour).Byte(task_entry::timeMinute.offset, minute);
  task.Byte(task_entry::beginHour.offset, 8)
      .Byte(task_entry::beginMinute.offset, 0)
      .Byte(task_entry::endHour.offset, 17);
  task.Word(task_entry::duration, 30).Byte(task_entry::autoPriorityInterval.offset, 5);
  return task;
}

// The same to-do list in either layout; `task` makes a task entry of that layout.
DataFile Sample(DataFile::Layout layout, Entry (*task)(std::string_view, WORD)) {
  DataFile file(layout);
  const bool old = layout == DataFile::Layout::Old;
  // Cuts a copy of the entry to its first 94 bytes in the old layout and leaves it whole
  // otherwise. It is applied last, when the fields are set.
  auto fit = [old](Entry e) {
    if (old) e.bytes().resize(94);
    return e;
  };
  const WORD bankNote = file.AddNote("Ask about the savings account.\r\nBring the passbook.");
  Entry bank = Planned(task("Call bank", bankNote), '*', 3, 3, 1996, 9, 30);
  bank.Dword(task_entry::flags, task_entry::kAutoPriority | task_entry::kAlarm).Word(task_entry::classId, 2);
  Entry rent = Planned(task("Pay rent", 0), '0', 3, 1, 1996, 10, 0);
  // Values go in from offset 1 on, with 255 after the last: here just 1, for the weekly report 1,
  // 3 and 5.
  rent.Byte(1, 1).Byte(2, 255).Word(task_entry::priority, 52);
  Entry report = Planned(task("Weekly report", file.AddNote("Figures from Ann by Thursday.")), '1', 3, 4, 1996, 16, 0);
  report.Byte(1, 1).Byte(2, 3).Byte(3, 5).Byte(4, 255).Word(task_entry::priority, 53);
  Entry dentist = Planned(task("Dentist", 0), '(', 4, 12, 1996, 14, 15);
  dentist.Date(task_entry::recurrenceDate, 4, 12, 1996).Word(task_entry::priority, 55);
  const WORD inbox = file.AddTasks({fit(bank), fit(rent), fit(report), fit(dentist)});

  Entry fence = Planned(task("Paint the fence", 0), '-', 5, 6, 1996, 255, 0);
  fence.Byte(1, 6).Dword(task_entry::flags, task_entry::kSkipBlockedOut).Word(task_entry::priority, 54);
  Entry taxes = Planned(task("File taxes", file.AddNote("Forms are in the blue folder.")), '6', 4, 1, 1996, 20, 0);
  taxes.Word(task_entry::priority, 51).Dword(task_entry::flags, task_entry::kRecurToNext);
  const WORD home = file.AddTasks({fit(fence), fit(taxes)});
  Entry old1 = Planned(task("Renew library card", 0), '7', 1, 15, 1996, 255, 0);
  old1.Word(task_entry::priority, 0);
  const WORD done = file.AddTasks({fit(old1)});

  file.SetHead(header::foldersHead, file.AddFolders({Folder("Inbox", inbox, 1), Folder("Done", done, 2),
                                                     Folder("Home", home, 3), Folder("Office", 0, 4)}));
  file.SetHead(header::typesHead, file.AddTypes({Type("Phone call", 1, file.AddNote("Dial 9 for an outside line.")),
                                                 Type("Errand", 2), Type("Meeting", 3)}));
  file.SetHead(header::blockedHead, file.AddBlockedOutDates({BlockedOutDate("New Year", 1, 1, 1996),
                                                             BlockedOutDate("Christmas", 12, 25, 1996)}));
  file.SetHead(header::calendarsHead, file.AddCalendars(2));
  Entry anna = Contact("Anna Berg", "Anna", file.AddNote("Prefers calls after 10."));
  anna.Text(contact_entry::company, "Berg & Sons").Text(contact_entry::phone, "555-0142");
  anna.Text(contact_entry::address, "12 Mill Road").Text(contact_entry::city, "Springfield");
  anna.Text(contact_entry::state, "IL").Text(contact_entry::zip, "62701").Text(contact_entry::extension, "12");
  Entry tom = Contact("Tom Hale", "Tom");
  tom.Text(contact_entry::company, "Hale Printing").Text(contact_entry::fax, "555-0199");
  file.SetHead(header::contactsHead, file.AddContacts({anna, tom}));
  // A deleted task block and an unused note, as a long-used file has them.
  file.AddTasks({fit(task("Old errand", 0))});
  // Marks the last block, so this has to come right after the task is added and before the next
  // note, which would otherwise be the block marked. No folder gets this block's number.
  file.SetBlockHeader(static_cast<WORD>(file.blockCount() - 1), kTask | kDeletedFlag, 0, 0, 1);
  file.AddNote("A note that no task names any more.");
  return file;
}

}  // namespace

DataFile CurrentSample() { return Sample(DataFile::Layout::Current, Task); }
DataFile OldSample() { return Sample(DataFile::Layout::Old, Task); }

}  // namespace fixture
