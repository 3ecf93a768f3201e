#pragma once
// The byte counts of the engine's blocks (a player's record and its arrays, a decoder's state, a
// panner's lines) rounded up to the multiple a part of the block starts at.

#include <cstdint>

namespace Vy::Audio::Core {

// The smallest multiple of `multiple` (not 0) that is at least `value`.
constexpr uint32_t RoundUp(uint32_t value, uint32_t multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

} // namespace Vy::Audio::Core
