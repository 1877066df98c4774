// A file in memory that keeps every Write as one chunk, so that a test sees both the text
// written and how it was handed to the file layer.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/file.h"

namespace testing_support {

class ChunkFile final : public CFile {
 public:
  void Write(const void* buffer, UINT count) override {
    chunks.emplace_back(static_cast<const char*>(buffer), count);
  }
  std::string Text() const {
    std::string text;
    for (const std::string& chunk : chunks) text += chunk;
    return text;
  }
  std::vector<std::string> chunks;
};

}  // namespace testing_support
