/*
 * Lowers text in place; the BYTE cast keeps bytes above 127 from turning negative.
 */
#include "platform/afx/cstring.h"

#include "platform/win/kernel/ansi.h"

void CString::MakeLower() {
  for (char& ch : m_text) ch = static_cast<char>(win::AnsiLowerChar(static_cast<BYTE>(ch)));
}
