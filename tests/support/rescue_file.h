// A data file as a person rescuing their data has one, for the tests that import the
// exports into today's tools: a folder whose title holds a comma, a semicolon and a
// backslash; texts above 0x7F in the code page of a Western or a Cyrillic system; a task
// with every recurrence code; a task whose finish date is its start date and one without
// a start date; tasks numbered uniquely, numbered twice and held twice; two contacts;
// blocked-out dates; and a task and a contact in blocks that no chain reaches.
#pragma once

#include <string>

#include "tests/support/fixture_writer.h"

namespace fixture {

// The folder that holds a task of each recurrence code (each of the type texts.typeName,
// with its notes in the first one's; its blocks follow the notes' block 1).
inline constexpr char kRescueFolder[] = "Haus, Garten;Hof\\Tor";

// The texts of one code page, in UTF-8 (the file holds them in the code page).
struct RescueTexts {
  std::string codePage;  // as --encoding names it: cp1252 or cp1251
  std::string word;      // begins the title of each task of kRescueFolder, then a space and its code
  std::string office;    // the other folder's title
  std::string typeName;  // the type of every task of kRescueFolder; it holds a comma
  std::string notes;     // the first task's notes, with CR LF, a comma and quotes
  std::string company;   // the first contact's, with a semicolon and a comma
  std::string street;
  std::string secondContact;
  std::string holiday;   // a blocked-out date
};
const RescueTexts& RescueTextsOf(const std::string& codePage);

// The tasks of the office folder, in order; the three numbered ones are of the type
// "Errand".
inline constexpr const char* kRescueOfficeTasks[] = {
    "Same day",         // finish date 10 May 1996 = start date, at 10:00
    "Same day, all day",  // finish date 11 May 1996 = start date, no time
    "No start",         // no start date; finish bytes of 1 June 1996; an alarm
    "Numbered",         // sequence number 101, no other task's
    "Numbered twice A",  // sequence number 7 …
    "Numbered twice B",  // … and 7 again
    "Twice",            // the same title, dates and folder …
    "Twice",            // … twice
};

// The file with `codePage`'s texts (cp1252 or cp1251).
DataFile RescueFile(const std::string& codePage);

}  // namespace fixture
