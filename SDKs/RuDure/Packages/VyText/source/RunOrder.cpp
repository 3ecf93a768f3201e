/*
 * Computes the visual order of runs by starting from the logical order and reversing stretches of
 * it in place, level by level.
 */
#include "RunOrder.h"

#include <algorithm>

namespace Vy {
namespace Text {

void ReorderRunLevels(const unsigned* levels, uint32_t count, uint32_t* order)
{
    unsigned highest = 0;
    unsigned lowestOdd = ~0u;
    for (uint32_t i = 0; i < count; ++i) {
        order[i] = i;
        highest = std::max(highest, levels[i]);
        if ((levels[i] & 1u) != 0) {
            lowestOdd = std::min(lowestOdd, levels[i]);
        }
    }
    if (count == 1 && (levels[0] & 1u) == 0) {
        return;
    }
    if (lowestOdd == ~0u) {
        lowestOdd = 1;
    }
    // The decrement in the test makes the first pass use highest - 1. Levels 1, 2, 1 get one pass,
    // k = 1, which turns 0, 1, 2 into 2, 1, 0.
    for (unsigned k = highest; k-- > lowestOdd;) {
        uint32_t i = 0;
        while (i < count) {
            if (levels[order[i]] < k) {
                ++i;
                continue;
            }
            uint32_t end = i;
            while (end < count && levels[order[end]] >= k) {
                ++end;
            }
            std::reverse(order + i, order + end);
            i = end;
        }
    }
}

} // namespace Text
} // namespace Vy
