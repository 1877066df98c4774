// The bundled samples: a small to-do file of the current version and one of version 114.
#pragma once

#include "tests/support/fixture_writer.h"

namespace fixture {

DataFile CurrentSample();
DataFile OldSample();

}  // namespace fixture
