#pragma once
// The platform's absolute time counter, standing in for the phone's time base: a monotonic count
// of microsecond ticks from CLOCK_MONOTONIC. Microseconds keep every product the frame timers
// form, such as (now - last) * 1,000,000, inside 64 bits for any span a process can see.
//
// Tests can replace the clock by a stepped one so that the frame loop runs deterministically:
// while an override is set, GetTicks returns the override's value and nothing else moves it.
// All functions are safe to call from any thread.

#include <cstdint>

namespace Platform {
namespace TimeBase {

// Ticks per second of the counter: 1,000,000 (one tick is one microsecond).
inline constexpr std::uint64_t K_TICKS_PER_SECOND = 1000000;

// The ratio that turns ticks into nanoseconds: nanoseconds = ticks * numer / denom.
struct Ratio {
    std::uint32_t numer;
    std::uint32_t denom;
};

// The counter now, in microseconds since an arbitrary fixed point (or the override's value).
std::uint64_t GetTicks();

// Ticks per second, K_TICKS_PER_SECOND.
std::uint64_t GetFrequency();

// 1000 / 1 for microsecond ticks.
Ratio GetRatio();

// Stepped clock for tests. SetOverride fixes the counter at a value, AdvanceOverride moves it on
// by a number of ticks (starting from the real counter when no override was set), ClearOverride
// returns to the real clock.
void SetOverride(std::uint64_t ticks);
void AdvanceOverride(std::uint64_t ticks);
void ClearOverride();
bool HasOverride();

} // namespace TimeBase
} // namespace Platform
