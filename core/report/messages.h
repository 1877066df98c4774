// Numbers of the program's own strings: the progress log and message box texts and the
// words of the value texts.
#pragma once

#include "platform/win/kernel/win_types.h"

namespace msg {

constexpr UINT MainWindowTitle = 2;
constexpr UINT InvalidInputFile = 3;
constexpr UINT OutOfDiskSpace = 5;
constexpr UINT ErrorReadingInput = 6;
constexpr UINT ErrorWritingOutput = 7;
constexpr UINT CorrectingFileInformation = 8;
constexpr UINT TaskListCorrupted = 9;
constexpr UINT ErrorWritingFolderTasks = 10;
constexpr UINT FoldersCorrupted = 11;
constexpr UINT ErrorReadingFolders = 12;
constexpr UINT ErrorWritingTypes = 13;
constexpr UINT Compacting = 14;
constexpr UINT CompactionComplete = 15;
constexpr UINT ErrorWritingBlockedOutDates = 16;
constexpr UINT ErrorWritingCalendars = 17;
constexpr UINT ErrorWritingContacts = 18;
constexpr UINT ErrorTransferring = 19;
constexpr UINT DumpHeading = 20;
constexpr UINT StartingDump = 21;
constexpr UINT FinishedDump = 22;
constexpr UINT BiMonthly = 23;
constexpr UINT ErrorConverting = 26;
constexpr UINT Chained = 27;
constexpr UINT ConvertingOldFile = 28;

// The ordinal words "First" to "Fifth" of the recurrence codes '+' to '/' lie at
// OrdinalBase + code.
constexpr UINT OrdinalBase = 5165;
constexpr UINT First = 5208;
constexpr UINT Every = 5213;
constexpr UINT Weekdays = 5214;
constexpr UINT Daily = 5215;
constexpr UINT On = 5216;
constexpr UINT Each = 5217;
constexpr UINT Quarterly = 5219;
constexpr UINT SemiAnnually = 5220;
constexpr UINT Annually = 5221;
constexpr UINT Other = 5222;

}  // namespace msg
