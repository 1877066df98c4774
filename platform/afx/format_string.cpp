/*
 * Fills the placeholders of a string resource. Both public functions hand their arguments as an
 * array to one loop, which builds the result in a single pass, so a %1 inside an argument is not
 * expanded again.
 */
#include "platform/afx/format_string.h"

#include <cstring>

#include "platform/win/user/resource.h"

namespace {

// Replaces %1 to %n by the arguments; any other % stays as it is.
void FormatStrings(CString& result, UINT id, LPCSTR const* args, int count) {
  result.Empty();
  const std::string_view* text = win::FindString(id);
  if (!text) return;
  const std::string_view format = *text;
  for (size_t i = 0; i < format.size(); ++i) {
    // With count 2, %1 and %2 match; %3 and a % at the very end are copied unchanged.
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] >= '1' && format[i + 1] < '1' + count) {
      if (LPCSTR arg = args[format[i + 1] - '1']) result.Append(arg, std::strlen(arg));
      ++i;
    } else {
      result += format[i];
    }
  }
}

}  // namespace

void AfxFormatString1(CString& result, UINT id, LPCSTR arg) { FormatStrings(result, id, &arg, 1); }

void AfxFormatString2(CString& result, UINT id, LPCSTR arg1, LPCSTR arg2) {
  LPCSTR args[] = {arg1, arg2};
  FormatStrings(result, id, args, 2);
}
