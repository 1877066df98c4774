// Bytes that look like what an install set holds: runs of text, of structured binary
// (tables of small numbers), of repeats and of noise, from a fixed-seed generator, so
// that the same arguments always give the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace testing_support {

std::string MixedData(std::size_t size, std::uint32_t seed = 1);

}  // namespace testing_support
