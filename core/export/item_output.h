// Where the calendar and the address book go: one text, or with --split a file per item.
#pragma once

#include <memory>
#include <string_view>

#include "core/text/text_output.h"

class CItemOutput {
 public:
  virtual ~CItemOutput() = default;
  // One file per item, each a whole calendar or card of its own.
  virtual bool split() const = 0;
  // Split: the text written from here on, until the next item, is the item `uid`'s.
  virtual void BeginItem(std::string_view uid) = 0;
  virtual void Write(std::string_view text) = 0;
};

// Every item in one text, one after the other.
std::unique_ptr<CItemOutput> MakeTextItemOutput(CTextOutput& text);
