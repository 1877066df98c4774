// The string table of compact: its messages, the words of the value texts, the
// application title and the framework strings it shows.
#include "platform/win/user/resource.h"

namespace {

// The numbers are what callers ask by, so a text may change its wording but not its row number;
// gaps such as 4 or 5218 are numbers without a text. %1 and %2 mark where a caller's words go: row
// 19 with "tasks for Inbox" gives "An error occurred transferring tasks for Inbox." The tests
// compare such lines word for word. Rows that need line breaks carry them as \r\n, and row 57344
// is the caption seen on the message boxes.
constexpr win::StringResource kStrings[] = {
    {2, "Vyr Compact Utility"},
    {3, "Invalid or corrupted input file."},
    {5, "Out of disk space on drive."},
    {6, "Error reading input file."},
    {7, "Error writing output file."},
    {8, "Correcting internal data file information..."},
    {9, "The task list for folder %1 was corrupted."},
    {10, "An error occurred writing the task reccord for the folder %1."},
    {11, "The information for folders has been corrupted."},
    {12, "An error occurred reading the folder information from %1."},
    {13, "An error occurred writing the type information."},
    {14, "Compacting %1...\r\n"},
    {15,
     "\r\nThe compaction operation is complete.  If any errors were reported, you can use "
     "the Dump command on the File menu to create a text file of all data in your source "
     "file which you can use to recreate your data."},
    {16, "An error occurred writing blocked out date data."},
    {17, "An error occurred writing data for Calendars, Day Glances, and Week Planners."},
    {18, "An error occurred when writing data for contacts."},
    {19, "An error occurred transferring %1."},
    {20, "\r\n\r\n*** Data of class '%1'       %2\r\n"},
    {21, "Starting dump of file..."},
    {22, "\r\nFinished dump of file"},
    {23, "BiMonthly"},
    {26, "An error occurred converting the file"},
    {27, "<Chained>"},
    {28, "Converting old Vyr data file"},
    {5208, "First"},
    {5209, "Second"},
    {5210, "Third"},
    {5211, "Fourth"},
    {5212, "Fifth"},
    {5213, "Every"},
    {5214, "Weekdays"},
    {5215, "Daily"},
    {5216, "On"},
    {5217, "Each"},
    {5219, "Quarterly"},
    {5220, "Semi-Annually"},
    {5221, "Annually"},
    {5222, "Other"},
    {57344, "Compact Windows Application"},
    {61703, "Failed to launch help."},
    {61705, "Command failed."},
    {61706, "Insufficient memory to perform operation."},
};

}  // namespace

// Supplies the table behind a function the platform layer declares. The span refers to constant
// data of static lifetime, so it stays valid while the program runs.
std::span<const win::StringResource> win::ModuleStringTable() { return kStrings; }
