#pragma once
// The one time type of every wait in the thread, job and file-system packages. Waits take an
// absolute deadline on the wall clock of GetThreadTime(); only ThreadSleep takes a relative
// duration. Seconds are the native time_t, so deadlines stay valid past 2038.

#include <ctime>
#include <limits>

namespace Vy {
namespace Thread {

struct ThreadTime : public timespec {
    constexpr ThreadTime() : timespec{0, 0} { }
    constexpr ThreadTime(time_t seconds, long nanoseconds) : timespec{seconds, nanoseconds} { }

    friend constexpr bool operator==(const ThreadTime& a, const ThreadTime& b)
    {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
    friend constexpr bool operator<(const ThreadTime& a, const ThreadTime& b)
    {
        return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
    }
    friend constexpr bool operator<=(const ThreadTime& a, const ThreadTime& b) { return !(b < a); }
    friend constexpr bool operator>(const ThreadTime& a, const ThreadTime& b) { return b < a; }
    friend constexpr bool operator>=(const ThreadTime& a, const ThreadTime& b) { return !(a < b); }

    // Sums and differences keep nanoseconds within [0, 1e9).
    friend constexpr ThreadTime operator+(const ThreadTime& a, const ThreadTime& b)
    {
        ThreadTime sum(a.tv_sec + b.tv_sec, a.tv_nsec + b.tv_nsec);
        if (sum.tv_nsec >= 1000000000L) {
            sum.tv_sec += 1;
            sum.tv_nsec -= 1000000000L;
        }
        return sum;
    }
    friend constexpr ThreadTime operator-(const ThreadTime& a, const ThreadTime& b)
    {
        ThreadTime difference(a.tv_sec - b.tv_sec, a.tv_nsec - b.tv_nsec);
        if (difference.tv_nsec < 0) {
            difference.tv_sec -= 1;
            difference.tv_nsec += 1000000000L;
        }
        return difference;
    }
    ThreadTime& operator+=(const ThreadTime& other) { return *this = *this + other; }
};

// Wait without limit.
inline constexpr ThreadTime kTimeoutNone(std::numeric_limits<time_t>::max(), 0x7FFFFFFF);
// Try once and do not wait.
inline constexpr ThreadTime kTimeoutImmediate(0, 0);

// Now, from the wall clock, with microsecond resolution (nanoseconds = microseconds x 1000).
ThreadTime GetThreadTime();

// Sleeps for a relative duration; {0, 0} yields the processor instead.
void ThreadSleep(const ThreadTime& duration);

} // namespace Thread
} // namespace Vy
