/*
 * Builds the file bottom up, because each Add call returns the number of the first block it wrote
 * and whoever refers to that chain has to store the number. Notes therefore come before their
 * entry, tasks before their folder, and SetHead enters the finished chains in the header. Block
 * numbers follow the order of these calls, so moving one shifts the blocks after it. The last two
 * chains are left without a referrer, and their numbers reach the caller only through the optional
 * blocks argument.
 */
#include "tests/support/every_record_file.h"

#include <string>

using namespace layout;

namespace fixture {

// Codes without a case, such as ')' or 'A', keep the parameter bytes the entry already had.
void SetRule(Entry& task, BYTE code, int i) {
  task.Byte(task_entry::recurrenceCode.offset, code);
  const BYTE p = task_entry::kRecurrenceParameters;
  switch (code) {
    case '(': task.Date(task_entry::recurrenceDate, 4, 12, 1996); break;
    case '+':
    case ',':
    case '-':
    case '.':
    // Stays within 0 to 6: '+' at index 3 gets 3, and '/' at index 7 wraps to 0.
    case '/': task.Byte(p, static_cast<BYTE>(i % 7)); break;
    case '0': task.Byte(p, 1).Byte(p + 1, 15).Byte(p + 2, 60).Byte(p + 3, 255); break;
    case '1': task.Byte(p, 1).Byte(p + 1, 3).Byte(p + 2, 5).Byte(p + 3, 255); break;
    case '2': task.Byte(p, 7).Byte(p + 1, 1); break;
    case '9': task.Byte(p, 2).Byte(p + 1, 4).Byte(p + 2, 255); break;
    default: break;
  }
}

std::string EveryRecordLongNote() {
  std::string note;
  // Ten lines of 17 bytes and 24 of 18 make 602, so the cut to 600 takes off the last CR LF. The
  // literal is split before the 5 because a hex escape would otherwise swallow that digit too.
  for (int i = 0; note.size() < 600; ++i)
    note += "Line " + std::to_string(i) +
            ": caf\xE9 \x80"
            "5\r\n";
  note.resize(600);
  return note;
}

DataFile EveryRecordFile(EveryRecordBlocks* blocks) {
  DataFile file;
  const WORD longNotes = file.AddNote(EveryRecordLongNote());

  std::vector<Entry> inbox;
  for (int i = 0; kEveryRecurrenceCode[i]; ++i) {
    Entry task = Task(std::string("Rule ") + kEveryRecurrenceCode[i]);
    SetRule(task, static_cast<BYTE>(kEveryRecurrenceCode[i]), i);
    // The 19 codes give start days 1 to 19, so no task starts after its finish on the 28th.
    task.Date(task_entry::startDate, 3, static_cast<BYTE>(1 + i), 1996).Date(task_entry::finishDate, 3, 28, 1996);
    task.Byte(task_entry::timeHour.offset, static_cast<BYTE>(8 + i % 10)).Byte(task_entry::timeMinute.offset, 30);
    task.Word(task_entry::priority, static_cast<WORD>(50 + i % 7)).Word(task_entry::classId, 2);
    task.Word(task_entry::duration, static_cast<WORD>(15 * i));
    if (i % 3 == 0) task.Dword(task_entry::flags, task_entry::kAlarm);
    inbox.push_back(task);
  }
  inbox[0].Text(task_entry::title,
                "R\xE9union caf\xE9 \x93quoted\x94, \xA3"
                "5");
  inbox[0].Word(task_entry::notesHead, longNotes);
  inbox[1].Dword(task_entry::flags, task_entry::kAutoPriority | task_entry::kRecurToNext | task_entry::kSkipBlockedOut);
  // Replaces the hour 10 from the loop; the minute stays 30.
  inbox[2].Byte(task_entry::timeHour.offset, task_entry::kTimeNotSet);
  const WORD inboxTasks = file.AddTasks(inbox);
  const WORD homeTasks = file.AddTasks({Task("Paint the fence", file.AddNote("Green, not blue."))});

  file.SetHead(header::foldersHead, file.AddFolders({Folder("Inbox", inboxTasks, 1), Folder("Done", 0, 2),
                                                     Folder("Home \xC4rger", homeTasks, 3)}));
  file.SetHead(header::typesHead,
               file.AddTypes({Type("Phone call", 2, file.AddNote("Dial 9 first.")), Type("Errand", 3)}));
  file.SetHead(header::blockedHead, file.AddBlockedOutDates({BlockedOutDate("New Year", 1, 1, 1997),
                                                             BlockedOutDate("F\xEAte", 7, 14, 1996)}));
  file.SetHead(header::calendarsHead, file.AddCalendars(1));

  Entry anna = Contact("Berg, Anna", "Anna",
                       file.AddNote(std::string("Prefers calls after 10.\r\nSpeaks Fran\xE7"
                                                "ais; ") +
                                    std::string(300, 'x')));
  anna.Text(contact_entry::company, "Berg & S\xF6hne; Partner, Ltd").Text(contact_entry::phone, "555-0142");
  anna.Text(contact_entry::extension, "12").Text(contact_entry::fax, "555-0199");
  anna.Text(contact_entry::address, "12 M\xFChlenweg").Text(contact_entry::city, "Springfield");
  anna.Text(contact_entry::state, "IL").Text(contact_entry::zip, "62701");
  file.SetHead(header::contactsHead, file.AddContacts({anna, Contact("Tom Hale")}));

  // What no chain reaches any more: a task with notes, and a contact.
  const WORD lostTask = file.AddTasks({Task("Lost task", file.AddNote("Lost note."))});
  Entry lost = Contact("Lost Contact", "Lost");
  lost.Text(contact_entry::phone, "555-0100");
  const WORD lostContact = file.AddContacts({lost});
  if (blocks) *blocks = EveryRecordBlocks{inboxTasks, lostTask, lostContact};
  return file;
}

}  // namespace fixture
