#include "platform/win/kernel/wsprintf.h"

#include <cstdarg>
#include <cstdio>

// Stands for wsprintf: keeps the platform's limit of 1024 characters with the NUL and the
// count of characters stored; the conversions are the C library's (the programs use %s,
// %d and %%, which mean the same in both), checked against their arguments when compiled.
int wsprintf(LPSTR buffer, LPCSTR format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(buffer, kWsprintfLimit, format, arguments);
  va_end(arguments);
  if (length < 0) {
    buffer[0] = '\0';
    return 0;
  }
  return length < kWsprintfLimit ? length : kWsprintfLimit - 1;
}
