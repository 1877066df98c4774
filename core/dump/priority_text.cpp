/*
 * Turns a priority number into its text, asking the registered source first and falling back to
 * five empty names.
 */
#include "core/dump/priority_text.h"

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

namespace {

const CPriorityTextSource* g_source = nullptr;

}  // namespace

void SetPriorityTextSource(const CPriorityTextSource* source) { g_source = source; }

std::string_view PriorityText(WORD priority) {
  if (g_source != nullptr) return g_source->PriorityText(priority);
  // Static, because the returned view may point into these names after the call.
  static const CString kNoNames[5];
  return PriorityClassText(kNoNames, priority);
}
