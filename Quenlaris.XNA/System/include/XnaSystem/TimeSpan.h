#pragma once
// A signed time interval in ticks of 100 ns.

#include <cstdint>

#include "VySTL/string.h"
#include "XnaFramework/IEquatable.h"

namespace System {

class TimeSpan : public IEquatable<TimeSpan> {
public:
    static constexpr int64_t TicksPerSecond = 10000000;
    static constexpr int64_t MillisecondsPerSecond = 1000;

    TimeSpan() = default;
    explicit TimeSpan(int64_t ticks) : miTicks(ticks) { }
    TimeSpan(const TimeSpan&) = default;
    TimeSpan& operator=(const TimeSpan&) = default;
    virtual ~TimeSpan() = default;

    // Nothing compares or hashes time spans: Equals is always false and the hash 0.
    bool Equals(const TimeSpan* other) const override;
    virtual int GetHashCode() const { return 0; }
    // Days (only when not 0), hours, minutes and seconds, then the fraction in ticks (only when
    // not 0), separated by "." and without leading zeros: 1 h 2 min 3.5 s is "1.2.3.5000000".
    virtual vystl::wstring ToString() const;

    int64_t getTicks() const { return miTicks; }

    TimeSpan operator-(const TimeSpan& other) const
    {
        return TimeSpan(int64_t(uint64_t(miTicks) - uint64_t(other.miTicks)));
    }
    TimeSpan Add(const TimeSpan& other) const
    {
        return TimeSpan(int64_t(uint64_t(miTicks) + uint64_t(other.miTicks)));
    }

    // Rounded to a whole millisecond, halves up for positive values and cut toward zero for
    // negative ones. seconds x 10,000,000 saturates to 32 bits first, so the longest span it gives
    // is 214.748 s.
    static TimeSpan FromSeconds(double seconds);

private:
    int64_t miTicks = 0;
};

} // namespace System
