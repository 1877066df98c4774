#include <array>

#include "core/dump/record_formatters.h"
#include "platform/afx/format_string.h"
#include "core/report/messages.h"

void WriteEntryHeading(LPCSTR kindName, bool deleted, CTextOutput& text) {
  // Composed through the framework as every message is. A dump writes the same few
  // headings over and over (mostly "Task", block after block, deleted or not), and the
  // string table does not change while the program runs, so each heading is composed
  // once and written again whenever it is asked for. The kinds' names are literals, so
  // a heading is known by the name's address.
  struct Composed {
    LPCSTR kindName = nullptr;
    bool deleted = false;
    CString text;
  };
  thread_local std::array<Composed, 16> composed;
  thread_local size_t used = 0;
  for (size_t i = 0; i < used; ++i) {
    if (composed[i].kindName == kindName && composed[i].deleted == deleted) {
      text.Write(composed[i].text.view());
      return;
    }
  }
  // More kinds than the table holds would only be composed every time.
  Composed fresh{kindName, deleted, {}};
  AfxFormatString2(fresh.text, msg::DumpHeading, kindName, deleted ? "-- Item has been deleted --" : "");
  text.Write(fresh.text.view());
  if (used < composed.size()) composed[used++] = std::move(fresh);
}
