// Command routing: an object that handles menu commands through its command map.
#pragma once

#include <cstddef>

#include "platform/afx/object.h"
#include "platform/win/kernel/win_types.h"

// Stands for CCmdTarget: kept: OnCmdMsg, which a class overrides to look in its own map
// and then in its base's; the map is a table of command ids and member functions
// (CommandMapEntry), as the framework's message map macros build one. Left out: update
// handlers, which nothing here uses, and OLE dispatch.
class CCmdTarget : public CObject {
 public:
  // What a command is asked: whether it has a handler (automatic menu enabling), or to
  // run it.
  enum class CommandCall { Query, Run };
  // TRUE when the command has a handler here (and, for Run, it has run).
  virtual BOOL OnCmdMsg(UINT id, CommandCall call);
};

template <class T>
struct CommandMapEntry {
  UINT id;
  void (T::*handler)();
};

// Looks a command up in a class's command map.
template <class T, std::size_t N>
BOOL DispatchCommand(T* target, const CommandMapEntry<T> (&map)[N], UINT id, CCmdTarget::CommandCall call) {
  for (const CommandMapEntry<T>& entry : map) {
    if (entry.id != id) continue;
    if (call == CCmdTarget::CommandCall::Run) (target->*entry.handler)();
    return TRUE;
  }
  return FALSE;
}
