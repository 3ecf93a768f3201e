#pragma once
// The integer conversions of the value types' hash codes, as the game's 32-bit target makes them
// and without undefined behaviour here: a float is truncated toward zero and held to the int
// range (NaN gives 0), and subtracting one from the smallest int wraps to the largest.

#include <cstdint>
#include <limits>

namespace Microsoft {
namespace Xna {
namespace Framework {
namespace HashCodes {

inline int ToInt(float value)
{
    if (value != value)
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int>(value);
}

inline int ToIntMinusOne(float value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(ToInt(value)) - 1u);
}

} // namespace HashCodes
} // namespace Framework
} // namespace Xna
} // namespace Microsoft
