#include "RandomRange.h"

#include <algorithm>
#include <climits>

namespace ZarvoLib {
namespace RandomRange {

float Draw(System::Random& random, float low, float high)
{
    if (!(high > low))
        return low;
    // The product can round up to the upper bound itself, never past it.
    return std::clamp(random.NextFloat(low, high), low, high);
}

int DrawInclusive(System::Random& random, int low, int high)
{
    if (high <= low)
        return low;
    // The generator's upper bound is exclusive; at the top of the int range the last value is
    // left out rather than overflow.
    return random.Next(low, high == INT_MAX ? high : high + 1);
}

size_t DrawIndex(System::Random& random, size_t count)
{
    if (count <= 1)
        return 0;
    // Candidate lists are short; a count past the int range is never drawn past it.
    return static_cast<size_t>(random.Next(0, static_cast<int>(std::min<size_t>(count, INT_MAX))));
}

} // namespace RandomRange
} // namespace ZarvoLib
