#include <cstring>
#include <string>

#include "dump/record_formatters.h"
#include "platform/afx/format_string.h"
#include "report/messages.h"

void WriteEntryHeading(LPCSTR kindName, bool deleted, CDumpText& text) {
  // Composed through the framework as every message is. A dump writes the same few
  // headings over and over (mostly "Task", block after block), and the string table does
  // not change while the program runs, so the last heading composed is written again
  // as long as it is asked for again.
  struct Composed {
    std::string kindName;
    bool deleted = false;
    bool valid = false;
    CString text;
  };
  thread_local Composed last;
  if (!last.valid || last.deleted != deleted || std::strcmp(last.kindName.c_str(), kindName) != 0) {
    AfxFormatString2(last.text, msg::DumpHeading, kindName, deleted ? "-- Item has been deleted --" : "");
    last.kindName = kindName;
    last.deleted = deleted;
    last.valid = true;
  }
  text.Write(last.text.view());
}
