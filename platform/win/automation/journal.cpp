/*
 * Writes events as TAB-separated lines to a file, to a caller's vector, or to both. Journal,
 * program starts and the description of a shown window all end in WriteLine, which escapes each
 * field so that a TAB or line end inside one cannot split the line. The two outputs share one
 * JournalState; setting either also registers the observer for started programs, and CloseJournal
 * takes all three away.
 */
#include "platform/win/automation/journal.h"

#include <cstdio>

#include "platform/win/automation/automation.h"
#include "platform/win/kernel/winexec.h"
#include "platform/win/user/controls.h"
#include "platform/win/user/dialog.h"

namespace win::automation {
namespace {

// The file is owned and closed here. The vector is borrowed: it must outlive its use, until
// CaptureJournal gets null or CloseJournal runs.
struct JournalState {
  std::FILE* file = nullptr;
  std::vector<std::string>* capture = nullptr;
};

JournalState& State() {
  static JournalState state;
  return state;
}

// A template because Journal passes a list of views and JournalProgramStart a vector of strings.
template <typename Fields>
void WriteLine(const Fields& fields) {
  JournalState& state = State();
  if (!state.file && !state.capture) return;
  std::string line;
  bool first = true;
  for (const std::string_view field : fields) {
    if (!first) line += '\t';
    first = false;
    line += EscapeField(field);
  }
  if (state.capture) state.capture->push_back(line);
  if (state.file) {
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), state.file);
    // Flushed line by line, so that a program that dies abruptly leaves what it had journalled.
    std::fflush(state.file);
  }
}

// The journal's name of a control's class.
const char* ControlClassName(HWND control) {
  const WindowInfo* info = GetWindowInfo(control);
  switch (ControlKindOf(control)) {
    case ControlKind::Button: {
      const DWORD type = info->style & BS_TYPEMASK;
      return type == BS_DEFPUSHBUTTON ? "defbutton" : "button";
    }
    case ControlKind::Edit: return "edit";
    case ControlKind::Static: return (info->style & SS_TYPEMASK) == SS_ICON ? "icon" : "static";
    default: return "other";
  }
}

// A program that WinExec starts is journalled as `exec` with its host command.
void JournalProgramStart(const std::vector<std::string>& command) {
  std::vector<std::string> fields{"exec"};
  fields.insert(fields.end(), command.begin(), command.end());
  WriteLine(fields);
}

}  // namespace

void SetJournalFile(const std::string& path) {
  JournalState& state = State();
  if (state.file) std::fclose(state.file);
  // A path that cannot be opened leaves the file null: no line goes to a file, and no error is
  // raised.
  state.file = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
  SetProgramStartObserver(JournalProgramStart);
}

void CaptureJournal(std::vector<std::string>* lines) {
  State().capture = lines;
  SetProgramStartObserver(JournalProgramStart);
}

std::string EscapeField(std::string_view field) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(field.size());
  for (const char c : field) {
    // Plain char may be signed; as an unsigned byte, 0xE9 gives the digits 14 and 9, hence \xE9.
    const auto byte = static_cast<unsigned char>(c);
    switch (byte) {
      // The backslash is doubled so that a typed backslash and t is told from a real TAB.
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default:
        if (byte < 0x20 || byte >= 0x7F) {
          out += "\\x";
          out += kHex[byte >> 4];
          out += kHex[byte & 15];
        } else {
          out += c;
        }
    }
  }
  return out;
}

// A dialog gives its own line first, then one for each child in the order of ChildWindows. Windows
// of other kinds, and handles without info, write nothing.
void JournalWindowShown(HWND window) {
  const WindowInfo* info = GetWindowInfo(window);
  if (!info) return;
  if (info->kind == WindowKind::TopLevel) {
    Journal({"window", info->text});
  } else if (info->kind == WindowKind::Dialog) {
    Journal({"dialog", std::to_string(DialogTemplateId(window)), info->text});
    for (const HWND control : ChildWindows(window)) {
      const WindowInfo* c = GetWindowInfo(control);
      const std::string& text = ControlKindOf(control) == ControlKind::Edit ? EditText(control) : c->text;
      Journal({"control", std::to_string(c->id), ControlClassName(control), text, c->enabled ? "enabled" : "disabled"});
    }
  }
}

void Journal(std::initializer_list<std::string_view> fields) { WriteLine(fields); }

void CloseJournal() {
  JournalState& state = State();
  if (state.file) std::fclose(state.file);
  state.file = nullptr;
  state.capture = nullptr;
  SetProgramStartObserver({});
}

}  // namespace win::automation
