#pragma once
// A point in time: seconds (fractions allowed) since 1970-01-01 00:00:00 UTC. Wall-clock time
// (Date::now) is for what the SDK stamps and shows; timers run on the run loop's clock
// (RunLoop.h), which tests replace.

#include <cstdint>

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

// A date's fields in the proleptic Gregorian calendar, at an offset from UTC.
struct CalendarFields {
    int64_t year = 1970;
    int month = 1; // 1 to 12
    int day = 1; // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    double fraction = 0.0; // of the second, 0 <= fraction < 1
    int weekday = 4; // 0 Sunday to 6 Saturday
};

// The largest distance from 1970 in seconds that the calendar functions take (about 100,000
// years); beyond it, and for dates that are not finite, there are no fields.
constexpr double K_MAX_CALENDAR_SECONDS = 3.0e12;

// False for a date that is not finite or is out of that range.
bool calendarFields(const Date& date, int secondsFromGMT, CalendarFields* fields);
// The date of the fields (weekday ignored), read at the offset; fields are not range-checked.
Date dateFromCalendarFields(const CalendarFields& fields, int secondsFromGMT);
int daysInMonth(int64_t year, int month);

} // namespace fnd
