/*
 * Runs all items together into one text output, ignoring where each begins.
 */
#include "core/export/item_output.h"

namespace {

class CTextItemOutput final : public CItemOutput {
 public:
  explicit CTextItemOutput(CTextOutput& text) : m_text(text) {}
  bool split() const override { return false; }
  void BeginItem(std::string_view) override {}
  void Write(std::string_view text) override { m_text.Write(text); }

 private:
  // Borrowed, not owned: the text output must outlive this object.
  CTextOutput& m_text;
};

}  // namespace

std::unique_ptr<CItemOutput> MakeTextItemOutput(CTextOutput& text) { return std::make_unique<CTextItemOutput>(text); }
