/*
 * Gives a priority number its text, with the class names taken from the running application where
 * it is a CPriorityTextSource.
 */
#include "dump/priority_text.h"

#include "platform/afx/winapp.h"

namespace {

constexpr WORD kFirstClass = 51;
constexpr WORD kLastClass = 55;

}  // namespace

std::string_view PriorityClassText(std::span<const CString, 5> names, WORD priority) {
  if (priority == kAutomaticPriority) return "Automatic";
  if (priority < kFirstClass || priority > kLastClass) return "Finished";
  // 55 is the first key read, "AL"; 51 the last, "AP".
  return names[kLastClass - priority].view();
}

std::string_view PriorityText(WORD priority) {
  if (const auto* source = dynamic_cast<const CPriorityTextSource*>(AfxGetApp())) {
    return source->PriorityText(priority);
  }
  // Static, because the view returned may point into these strings after the call ends.
  static const CString kNoNames[5];
  return PriorityClassText(kNoNames, priority);
}
