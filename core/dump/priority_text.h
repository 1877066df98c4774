// The priority texts of the dump, and how the task formatter finds the application
// object's priority-class names without depending on the program that holds them.
#pragma once

#include <span>
#include <string_view>

#include "platform/afx/cstring.h"

// A task priority that is computed by the product itself.
inline constexpr WORD kAutomaticPriority = 50;

// The text of a task priority given the five priority-class names (those of keys "AL" to
// "AP"): "Automatic" for 50, the names for 55 (the first, "AL") down to 51 (the last),
// "Finished" for every other value. Valid for as long as the names are.
std::string_view PriorityClassText(std::span<const CString, 5> names, WORD priority);

// Implemented by the application object that holds the priority-class names, which
// registers itself for as long as it lives; the task formatter asks it.
class CPriorityTextSource {
 public:
  virtual std::string_view PriorityText(WORD priority) const = 0;

 protected:
  ~CPriorityTextSource() = default;
};

// Registers the application object that gives the priority texts; null for none.
void SetPriorityTextSource(const CPriorityTextSource* source);

// The priority text as the registered application object gives it; with none, as with
// five empty names.
std::string_view PriorityText(WORD priority);
