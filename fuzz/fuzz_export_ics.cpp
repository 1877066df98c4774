// The iCalendar export over arbitrary source bytes.
#include "fuzz/fuzz_job.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::RunJob(fuzzing::Job::ExportIcs, data, size);
  return 0;
}
