// What the fuzz targets share: running one job of compact over arbitrary bytes in a
// private folder, with a progress target that keeps nothing and answers every message
// box with OK.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzzing {

enum class Job { Compact, Dump, Check, ExportJson, ExportIcs, ExportVcf, ExportCsv };

// Writes the bytes as the source file, runs the job on it under the framework's guard,
// aborts when the source has changed or when what the check or an export wrote does not
// read back in its format, and removes everything the run left behind.
void RunJob(Job job, const std::uint8_t* data, std::size_t size);

}  // namespace fuzzing
