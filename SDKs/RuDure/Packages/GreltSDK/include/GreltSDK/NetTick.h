#pragma once
// The network SDK's millisecond tick: milliseconds of the monotonic platform time base (so
// stepping the wall clock moves no time-out), wrapping modulo 2^32. Compare ticks only as signed
// 32-bit differences (NetTickDiff), which stay right across the wrap. Tests step it through
// Platform::TimeBase's override.

#include <cstdint>

uint32_t NetTick();

// later - earlier as a signed count of milliseconds.
inline int32_t NetTickDiff(uint32_t later, uint32_t earlier)
{
    return static_cast<int32_t>(later - earlier);
}
