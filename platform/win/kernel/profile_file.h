// The parsed copies of profile files that the profile calls read from.
//
// A copy is checked against its file when it is used and at least a millisecond has
// passed since the last check: the name is resolved again (the prefix and the current
// directory may have changed), and the file's identity, size and modification time are
// compared with those the copy was read from. So a change to a profile file shows in
// every call made once the change is a millisecond old, and the calls between two checks
// cost a clock read.
#pragma once

#include <string>

#include "platform/win/kernel/profile_text.h"

namespace win {

// The parsed text of the profile file that fileName names (a bare name lies in the
// Windows directory); empty when there is no such file. Valid until the next call.
const ProfileText& ProfileFileText(const char* fileName);

struct ProfileCopy;

// One profile file that a caller asks about again and again, found by name once.
class ProfileFileWatch {
 public:
  explicit ProfileFileWatch(const char* fileName);

  // A number that changes whenever the text ProfileFileText gives for the file may have
  // changed, so that the caller may keep what it derived from the file until then.
  unsigned Generation() const;

 private:
  ProfileCopy* m_copy;
};

// Makes every copy read afresh at its next use: for tests that change the environment or
// the files between calls less than a millisecond apart.
void ForgetProfileFiles();

}  // namespace win
