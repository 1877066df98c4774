// The vCard export over arbitrary source bytes.
#include "fuzz/fuzz_job.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::RunJob(fuzzing::Job::ExportVcf, data, size);
  return 0;
}
