// compact run in-process on the offscreen platform, driven at its waits as a person
// would drive it: a fresh application object and scratch folder per test, the journal
// kept in memory, the program's end by its script turned into an exception.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compact/compact_app.h"
#include "platform/win/automation/step_script.h"
#include "tests/support/scratch_dir.h"

namespace compact_testing {

struct ProgramEnded {
  int status;
};

using win::testing::Step;

// Whether the program shows the wait cursor, or the arrow, as it set it and as the host
// shows it.
bool ShowsWait();
bool ShowsArrow();

class CompactTest : public ::testing::Test {
 protected:
  CompactTest();
  ~CompactTest() override;

  // Runs the program with these steps at its waits; gives its exit status (3 when the
  // script ends it).
  int Run(std::vector<Step> steps);
  // The journal lines of an event.
  std::vector<std::string> Events(const std::string& event) const;
  // The main window, and its log control.
  HWND MainWindow() const;
  HWND Log() const;
  // A path in the scratch folder, and that path as the journal writes it.
  std::string At(const std::string& name) const { return dir / name; }
  static std::string Escaped(const std::string& text);

  testing_support::ScratchDir dir;
  std::vector<std::string> journal;
  std::unique_ptr<CCompactApp> app;

 private:
  win::testing::StepScript script_;
};

}  // namespace compact_testing
