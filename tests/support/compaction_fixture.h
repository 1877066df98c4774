// What the compaction and conversion tests share: a scratch folder, a recorder, a source
// and a destination path, and a run of Compact that checks the source stays as it was.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/job/compact_job.h"
#include "tests/support/data_file_reader.h"
#include "tests/support/fixture_writer.h"
#include "tests/support/recorder.h"
#include "tests/support/scratch_dir.h"

namespace testing_support {

class CompactionTest : public ::testing::Test {
 protected:
  // Saves the file as the source, compacts it into the destination, and checks that the
  // source bytes did not change.
  int Compact(const fixture::DataFile& file) {
    file.Save(source);
    return CompactSaved();
  }
  int CompactSaved() {
    const std::string before = ReadFile(source);
    CCompactJob job;
    const int result = job.Compact(source.c_str(), destination.c_str());
    EXPECT_EQ(ReadFile(source), before) << "the source changed";
    return result;
  }

  // The log lines between the opening "Compacting ..." and the closing message.
  std::vector<std::string> Findings() const {
    const std::string opening = "Compacting " + source + "...\r\n\r\n";
    const std::string closing = std::string(
        "\r\nThe compaction operation is complete.  If any errors were reported, you can use the Dump command on the "
        "File menu to create a text file of all data in your source file which you can use to recreate your data.\r\n");
    std::string body = recorder.log;
    if (body.rfind(opening, 0) != 0 || body.size() < opening.size() + closing.size() ||
        body.compare(body.size() - closing.size(), closing.size(), closing) != 0) {
      ADD_FAILURE() << "log not framed by the opening and closing messages:\n" << body;
      return {};
    }
    body = body.substr(opening.size(), body.size() - opening.size() - closing.size());
    std::vector<std::string> lines;
    for (size_t at = 0; at < body.size();) {
      const size_t end = body.find("\r\n", at);
      if (end == std::string::npos) {
        lines.push_back(body.substr(at));
        break;
      }
      lines.push_back(body.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }

  std::vector<Block> Destination() const { return ReadBlocks(destination); }

  ScratchDir dir;
  Recorder recorder;
  std::string source = dir / "source.vyr";
  std::string destination = dir / "dest.vyr";
};

}  // namespace testing_support
