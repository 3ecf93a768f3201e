#pragma once
// Byte-shuffle patterns that shift a 16-byte vector by whole bytes, filling with zero bytes: an
// index of 0xFF selects zero in a table lookup.

#include <cstdint>

namespace qm {
namespace math {
namespace vpl {

// Row n: byte indices n .. 15, then n bytes of 0xFF (a shift towards lane 0 by n bytes).
extern const std::uint8_t gShiftLeftArray[16][16];
// Row n: n bytes of 0xFF, then byte indices 0 .. 15 - n (a shift away from lane 0).
extern const std::uint8_t gShiftRightArray[16][16];

} // namespace vpl
} // namespace math
} // namespace qm
