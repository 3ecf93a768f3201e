#pragma once
// A point in time: seconds (fractions allowed) since 1970-01-01 00:00:00 UTC. Wall-clock time
// (Date::now) is for what the SDK stamps and shows; timers run on the run loop's clock
// (RunLoop.h), which tests replace.

namespace fnd {

struct Date {
    double secondsSince1970 = 0.0;

    static Date now();
    Date addingSeconds(double seconds) const { return Date{secondsSince1970 + seconds}; }
    // Seconds from other to this date (negative when this one is earlier).
    double secondsSince(const Date& other) const { return secondsSince1970 - other.secondsSince1970; }

    friend bool operator==(const Date&, const Date&) = default;
    friend auto operator<=>(const Date&, const Date&) = default;
};

} // namespace fnd
