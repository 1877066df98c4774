// A destination that a run made, where no file of its name was before: a run that fails
// before it writes anything into it leaves no empty file behind. A file that was there
// before is never removed, whatever the run does.
#pragma once

#include <string>

#include "platform/afx/file.h"

class CNewDestination {
 public:
  // `file` is open on `name`; `made`: the open made it (nothing else is ever removed).
  CNewDestination(const CFile& file, LPCSTR name, bool made);
  // Removes it as RemoveIfEmpty does, when a command ends before it could ask (an error
  // that ended it, with the file still open).
  ~CNewDestination();
  CNewDestination(const CNewDestination&) = delete;
  CNewDestination& operator=(const CNewDestination&) = delete;

  // The run's result stands, empty or not.
  void Keep() { m_kept = true; }
  // Removes the file when it was made, is not kept and holds nothing: while it is still
  // open and locked, so that no other run can have taken it, and only when its name still
  // leads to it.
  void RemoveIfEmpty();

 private:
  const CFile& m_file;
  std::string m_name;
  bool m_made;
  bool m_kept = false;
};
