// The integrity check over arbitrary source bytes.
#include "fuzz/fuzz_job.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::RunJob(fuzzing::Job::Check, data, size);
  return 0;
}
