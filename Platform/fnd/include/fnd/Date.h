#pragma once
// A point in time: seconds (fractions allowed) since 1970-01-01 00:00:00 UTC. Wall-clock time
// (Date::now) is for what the SDK stamps and shows; timers run on the run loop's clock
// (RunLoop.h), which tests replace.

#include <compare>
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
    int nanosecond = 0; // 0 to 999,999,999
    int weekday = 4; // 0 Sunday to 6 Saturday
};

// The calendar's years: dates outside them (at the offset) have no fields, so no text.
constexpr int64_t K_FIRST_CALENDAR_YEAR = 1;
constexpr int64_t K_LAST_CALENDAR_YEAR = 9999;
// A bound on the distance from 1970 in seconds past which no date is in those years.
constexpr double K_MAX_CALENDAR_SECONDS = 3.0e11;

// False for a date that is not finite or whose year is outside the calendar's.
bool calendarFields(const Date& date, int secondsFromGMT, CalendarFields* fields);
// The date of the fields (weekday ignored), read at the offset; fields are not range-checked.
Date dateFromCalendarFields(const CalendarFields& fields, int secondsFromGMT);
int daysInMonth(int64_t year, int month);

} // namespace fnd
