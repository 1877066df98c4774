/*
 * Holds one process-wide pointer to the installed driver and hands out a do-nothing driver while
 * it is null, so a caller gets a reference it can use without a check. Both live in function-local
 * statics, made on first use, whatever the order of static initialisation.
 */
#include "platform/win/user/driver.h"

#include <cstdio>
#include <cstdlib>

namespace win {
namespace {

class NoDriver : public Driver {
 public:
  bool AtWait() override { return false; }
  [[noreturn]] void EndAtWaitWithNothingToWaitFor() override {
    std::fflush(nullptr);
    std::exit(kNothingToWaitForStatus);
  }
  void Event(std::initializer_list<std::string_view>) override {}
  void WindowFirstShown(HWND) override {}
  void WindowDestroying(HWND) override {}
  void CommandReturned() override {}
  void ProgramExiting(int) override {}

 private:
  static constexpr int kNothingToWaitForStatus = 3;
};

NoDriver& DefaultDriver() {
  static NoDriver driver;
  return driver;
}

Driver*& Installed() {
  static Driver* driver = nullptr;
  return driver;
}

}  // namespace

// The pointer is borrowed: nothing here deletes a driver, so whoever installs one must keep it
// alive until it is replaced.
Driver* SetDriver(Driver* driver) {
  Driver* previous = Installed();
  Installed() = driver;
  return previous;
}

Driver& CurrentDriver() { return Installed() ? *Installed() : DefaultDriver(); }

}  // namespace win
