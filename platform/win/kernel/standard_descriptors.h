// What the old system's loader gave every program: its three standard handles, always open.
#pragma once

namespace win {

// Opens /dev/null on each of the standard descriptors 0, 1 and 2 that is closed, so that
// no file the program opens later takes one of them: the log written to standard output
// must never land in a destination file. Each program calls it before it opens anything
// else (see OpenStandardDescriptorsAtStart).
void OpenClosedStandardDescriptors();

}  // namespace win

// Puts OpenClosedStandardDescriptors among the program's first steps, ahead of the static
// objects' constructors (compact's application object reads its settings as it is made):
// used once, in the file of a program's main.
#define VYR_OPEN_STANDARD_DESCRIPTORS_AT_START                                                          \
  [[gnu::used, gnu::section(".preinit_array")]] static void (*const vyrOpenStandardDescriptors)(void) = \
      win::OpenClosedStandardDescriptors
