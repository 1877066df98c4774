// Placeholder until the dump lands.
#include "compaction/compact_job.h"
int CCompactJob::Dump(LPCSTR, LPCSTR) { return 0; }
int CCompactJob::DoDump() { return 0; }
