// The conversion of a version-114 data file into the current layout.
#pragma once

#include "core/datafile/data_file.h"
#include "core/report/job_report.h"

namespace old_file {

// Rewrites the old-layout file that `source` has open into a new temporary file of the
// current layout, block for block, and leaves `source` open read-only on that file under
// its name: nonzero on success. `storedCount` is the block count the old header stores.
// Reports everything to `report`. With `anonymous` the new file has no name and lives in
// memory, so that a run which must leave no file behind converts all the same; `source`
// then keeps its path name.
int Convert(CDataFile& source, WORD storedCount, CJobReport& report, bool anonymous = false);

// Old block i of `source` into `buffer` (old_block::kSize bytes): old_block::kSize when
// all of it was read, else -1.
int ReadBlock(CDataFile& source, WORD i, BYTE* buffer);

}  // namespace old_file
