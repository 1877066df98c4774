// The CSV export's three tables over arbitrary source bytes.
#include "fuzz/fuzz_job.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::RunJob(fuzzing::Job::ExportCsv, data, size);
  return 0;
}
