#pragma once
// The visual order of a line's runs from their embedding levels.

#include <cstdint>

namespace Vy {
namespace Text {

// Fills order[0..count) with the indices of the runs in visual order. A single run of even level
// keeps the logical order; otherwise, with L the highest level and M the lowest odd level (1 when
// there is none), for each level k from L - 1 down to M every maximal sequence of consecutive
// runs whose levels are at least k is reversed. Adjacent runs differ in level, so level L itself
// needs no pass. levels[i] is the level of logical run i.
void ReorderRunLevels(const unsigned* levels, uint32_t count, uint32_t* order);

} // namespace Text
} // namespace Vy
