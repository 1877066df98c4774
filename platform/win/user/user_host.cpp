/*
 * Routes message boxes and beeps to one replaceable host, with a default that writes to standard
 * error. The current host pointer is never null, as SetUserHost turns null into the default, so
 * callers need no check.
 */
#include "platform/win/user/user_host.h"

#include <cstdio>

namespace win {
namespace {

class StandardErrorHost final : public UserHost {
 public:
  int MessageBox(HWND, LPCSTR text, LPCSTR caption, UINT type) override {
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    switch (type & MB_TYPEMASK) {
      case MB_YESNO:
      case MB_YESNOCANCEL: return IDYES;
      default: return IDOK;
    }
  }
  void MessageBeep(UINT) override {}
  void SetWaitCursor(bool) override {}
};

StandardErrorHost standardErrorHost;
UserHost* currentHost = &standardErrorHost;

}  // namespace

UserHost* SetUserHost(UserHost* host) {
  UserHost* previous = currentHost;
  currentHost = host ? host : &standardErrorHost;
  // The default host is reported as null, which a caller can pass back later to restore it.
  return previous == &standardErrorHost ? nullptr : previous;
}

UserHost& CurrentUserHost() { return *currentHost; }

}  // namespace win

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return win::CurrentUserHost().MessageBox(owner, text, caption, type);
}

BOOL MessageBeep(UINT type) {
  win::CurrentUserHost().MessageBeep(type);
  return TRUE;
}
