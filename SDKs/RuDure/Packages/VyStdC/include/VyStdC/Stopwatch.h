#pragma once

#include <cstdint>

namespace Vy {
namespace StdC {

// The time base of the stopwatch: ticks per second of the platform's absolute time counter,
// 1,000,000,000 x denominator / numerator of its tick-to-nanosecond ratio (1,000,000 here:
// the counter ticks in microseconds).
class Stopwatch {
public:
    static std::uint64_t GetCPUFrequency();
    static std::uint64_t GetStopwatchFrequency();
};

} // namespace StdC
} // namespace Vy
