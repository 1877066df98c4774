/*
 * Builds a data file whose texts depend on a code page. RescueTextsOf picks a UTF-8 table by name,
 * Stored converts its texts with iconv, and the resulting bytes go into entries that DataFile
 * chains together. Callers can read the same table, so the stored and the expected texts have one
 * source. Chains are added before whatever stores their head number, and an unknown code page
 * throws before any block is made.
 */
#include "tests/support/rescue_file.h"

#include <iconv.h>

#include <stdexcept>
#include <vector>

#include "tests/support/every_record_file.h"

using namespace layout;

namespace fixture {
namespace {

// UTF-8 into the code page, as the main program stored it.
std::string Stored(const std::string& utf8, const std::string& codePage) {
  // The target encoding comes first, the source second. Failure is reported as -1 cast to iconv_t,
  // not as null.
  const iconv_t converter = ::iconv_open(codePage.c_str(), "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no code page " + codePage);
  // A single-byte code page needs no more bytes than the UTF-8 text has, so this room is enough
  // for one iconv call.
  std::string out(utf8.size() * 2 + 8, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* to = out.data();
  size_t toLeft = out.size();
  const size_t done = ::iconv(converter, &in, &inLeft, &to, &toLeft);
  ::iconv_close(converter);
  // Checked only after the converter is closed, so the exception leaves no handle open.
  if (done == static_cast<size_t>(-1)) throw std::runtime_error("not in " + codePage + ": " + utf8);
  // iconv lowers toLeft by what it writes. The 5 bytes of "B\xC3\xBCro" get a buffer of 18 and
  // leave 14 unused, so 4 remain.
  out.resize(out.size() - toLeft);
  return out;
}

}  // namespace

const RescueTexts& RescueTextsOf(const std::string& codePage) {
  // Static, so the returned reference stays valid after the call. The values follow the member
  // order of RescueTexts. Some literals are split because a letter such as the c of "ckruf" would
  // be read as part of the hex escape before it.
  static const RescueTexts kWestern = {
      "cp1252",
      "R\xC3\xBC" "ckruf",
      "B\xC3\xBCro",
      "Telefonat, B\xC3\xBCro",
      "\xC3\x9C" "ber den Zaun, f\xC3\xBCr \xE2\x82\xAC" "5.\r\nZweite Zeile mit \"Anf\xC3\xBChrung\".",
      "Berg & S\xC3\xB6hne; Partner, Ltd",
      "12 M\xC3\xBChlenweg",
      "Tom Hale",
      "F\xC3\xAAte",
  };
  static const RescueTexts kCyrillic = {
      "cp1251",
      "\xD0\x97\xD0\xB2\xD0\xBE\xD0\xBD\xD0\xBE\xD0\xBA",
      "\xD0\x9E\xD1\x84\xD0\xB8\xD1\x81",
      "\xD0\x97\xD0\xB2\xD0\xBE\xD0\xBD\xD0\xBE\xD0\xBA, \xD0\xBE\xD1\x84\xD0\xB8\xD1\x81",
      "\xD0\x9A\xD1\x83\xD0\xBF\xD0\xB8\xD1\x82\xD1\x8C \xD1\x85\xD0\xBB\xD0\xB5\xD0\xB1, \xD0\xBC\xD0\xBE\xD0\xBB\xD0\xBE"
      "\xD0\xBA\xD0\xBE \xD0\xB7\xD0\xB0 5 \xE2\x82\xAC.\r\n\xD0\x92\xD1\x82\xD0\xBE\xD1\x80\xD0\xB0\xD1\x8F \xD1\x81\xD1"
      "\x82\xD1\x80\xD0\xBE\xD0\xBA\xD0\xB0 \"\xD0\xB2 \xD0\xBA\xD0\xB0\xD0\xB2\xD1\x8B\xD1\x87\xD0\xBA\xD0\xB0\xD1\x85\".",
      "\xD0\x91\xD0\xB5\xD1\x80\xD0\xB3 \xD0\xB8 \xD1\x81\xD1\x8B\xD0\xBD\xD0\xBE\xD0\xB2\xD1\x8C\xD1\x8F; \xD0\x9E\xD0\x9E"
      "\xD0\x9E",
      "\xD1\x83\xD0\xBB. \xD0\x9C\xD0\xB8\xD1\x80\xD0\xB0 12",
      "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2",
      "\xD0\x9F\xD1\x80\xD0\xB0\xD0\xB7\xD0\xB4\xD0\xBD\xD0\xB8\xD0\xBA",
  };
  // The name must match exactly, including its case.
  if (codePage == kWestern.codePage) return kWestern;
  if (codePage == kCyrillic.codePage) return kCyrillic;
  throw std::runtime_error("no rescue texts in " + codePage);
}

DataFile RescueFile(const std::string& codePage) {
  const RescueTexts& texts = RescueTextsOf(codePage);
  auto stored = [&](const std::string& utf8) { return Stored(utf8, codePage); };
  DataFile file;

  std::vector<Entry> rules;
  for (int i = 0; kEveryRecurrenceCode[i]; ++i) {
    Entry task = Task(stored(texts.word + " " + kEveryRecurrenceCode[i]));
    SetRule(task, static_cast<BYTE>(kEveryRecurrenceCode[i]), i);
    // Every 3; Other Mon, Wed.
    const BYTE p = task_entry::kRecurrenceParameters;
    // Runs after SetRule and replaces only the first two bytes, so for '9' the list becomes 1, 3
    // and keeps the closing 255 that SetRule put third.
    if (kEveryRecurrenceCode[i] == '2') task.Byte(p, 3).Byte(p + 1, 0);
    if (kEveryRecurrenceCode[i] == '9') task.Byte(p, 1).Byte(p + 1, 3);
    task.Date(task_entry::startDate, 3, static_cast<BYTE>(1 + i), 1996).Date(task_entry::finishDate, 3, 28, 1996);
    // Every fourth without a time: an all-day task.
    if (i % 4 != 2) {
      // Tasks 2, 6, 10, 14 and 18 skip this and keep the not-set hour from Task.
      task.Byte(task_entry::timeHour.offset, static_cast<BYTE>(8 + i % 10)).Byte(task_entry::timeMinute.offset, 30);
    }
    task.Word(task_entry::priority, static_cast<WORD>(50 + i % 7)).Word(task_entry::classId, 2);
    if (i % 3 == 0) task.Dword(task_entry::flags, task_entry::kAlarm);
    rules.push_back(task);
  }
  // Has to come before AddTasks, which copies the entries. As the first call that appends, it also
  // gives the notes block 1.
  rules[0].Word(task_entry::notesHead, file.AddNote(stored(texts.notes)));
  const WORD ruleTasks = file.AddTasks(rules);

  std::vector<Entry> office;
  // The indexes below rely on the order of kRescueOfficeTasks.
  for (const char* title : kRescueOfficeTasks) office.push_back(Task(title));
  office[0].Date(task_entry::startDate, 5, 10, 1996).Date(task_entry::finishDate, 5, 10, 1996);
  office[0].Byte(task_entry::timeHour.offset, 10).Byte(task_entry::timeMinute.offset, 0);
  office[1].Date(task_entry::startDate, 5, 11, 1996).Date(task_entry::finishDate, 5, 11, 1996);
  // The start date keeps the not-set mark from Task, so this task has a finish date only.
  office[2].Date(task_entry::finishDate, 6, 1, 1996).Dword(task_entry::flags, task_entry::kAlarm);
  office[3].Dword(task_entry::sequenceNumber, 101).Date(task_entry::startDate, 5, 20, 1996);
  office[4].Dword(task_entry::sequenceNumber, 7).Date(task_entry::startDate, 5, 21, 1996);
  office[5].Dword(task_entry::sequenceNumber, 7).Date(task_entry::startDate, 5, 22, 1996);
  office[6].Date(task_entry::startDate, 5, 23, 1996);
  office[7].Date(task_entry::startDate, 5, 23, 1996);
  // The numbered ones are errands: one category besides their folder's.
  for (size_t i = 3; i < 6; ++i) office[i].Word(task_entry::classId, 3);
  const WORD officeTasks = file.AddTasks(office);
  // Date returns a reference to the temporary Task, which lives until the whole statement ends,
  // long enough to be copied into the list.
  const WORD inboxTasks = file.AddTasks({Task("Inbox task").Date(task_entry::startDate, 3, 2, 1996)});

  file.SetHead(header::foldersHead,
               file.AddFolders({Folder("Inbox", inboxTasks, 1), Folder("Done", 0, 2),
                                Folder(kRescueFolder, ruleTasks, 3), Folder(stored(texts.office), officeTasks, 4)}));
  // Ids 2 and 3 are the classId values given to the rule tasks and to the three numbered office
  // tasks.
  file.SetHead(header::typesHead, file.AddTypes({Type(stored(texts.typeName), 2), Type("Errand", 3)}));
  file.SetHead(header::blockedHead, file.AddBlockedOutDates({BlockedOutDate("Neujahr", 1, 1, 1997),
                                                             BlockedOutDate(stored(texts.holiday), 7, 14, 1996)}));

  // Adds the notes a second time, so the contact has a chain of its own and shares no block with
  // the first task.
  Entry anna = Contact("Berg, Anna", "Anna", file.AddNote(stored(texts.notes)));
  anna.Text(contact_entry::company, stored(texts.company)).Text(contact_entry::phone, "555-0142");
  anna.Text(contact_entry::extension, "12").Text(contact_entry::fax, "555-0199");
  anna.Text(contact_entry::address, stored(texts.street)).Text(contact_entry::city, "Springfield");
  anna.Text(contact_entry::state, "IL").Text(contact_entry::zip, "62701");
  Entry second = Contact(stored(texts.secondContact));
  second.Text(contact_entry::phone, "555-0177");
  file.SetHead(header::contactsHead, file.AddContacts({anna, second}));

  // What no chain reaches any more.
  file.AddTasks({Task("Lost task", file.AddNote("Lost note.")).Date(task_entry::startDate, 8, 1, 1996)});
  // The returned head is dropped, as for the lost task, so only a scan over all blocks finds this
  // entry.
  file.AddContacts({Contact("Lost Contact").Text(contact_entry::phone, "555-0100")});
  return file;
}

}  // namespace fixture
