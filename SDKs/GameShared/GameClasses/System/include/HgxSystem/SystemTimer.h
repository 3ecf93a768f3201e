#pragma once
// The system timer: the platform's absolute time counter and its frequency.

#include <cstdint>

namespace HgxSystem {

// Monotonic ticks of the platform's time base (microseconds on this platform).
std::uint64_t GetSystemTimerBaseTime();

// Ticks per second of GetSystemTimerBaseTime.
std::int64_t GetSystemTimerFrequency();

} // namespace HgxSystem
