// The dump: every block of a data file as labelled text.
#pragma once

#include "core/datafile/data_file.h"
#include "core/text/text_output.h"

// Writes every whole block of `source` after the header, in file order, as text into
// `destination` (of the kind `what` says), a tick for each block written. Gives 1 when
// every block was read, 0 after reporting the block that could not be.
int DumpBlocks(CDataFile& source, CFile& destination, CTextOutput::Destination what = {});
