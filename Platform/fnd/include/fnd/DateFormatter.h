#pragma once
// Dates to text and back by a pattern of the Unicode date-format letters, standing in for the
// platform's date formatter in its fixed English (POSIX) locale and the Gregorian calendar.
//   y  year: "yy" its last two digits, otherwise at least as many digits as letters ("yyyy")
//   Y  the calendar year as well, never the week-based year: the week-based year puts the last
//      days of December in the next year, so "YYYYMMdd" texts came out a year off around New
//      Year (this project's dates always use the calendar year)
//   M  month: "M" "MM" numbers, "MMM" "Jan", "MMMM" "January"
//   d  day of the month; H hour 0-23; h hour 1-12; a "AM" or "PM"; m minute; s second;
//   S  fraction of the second, as many digits as letters (cut, not rounded)
//   E  weekday: "E" to "EEE" "Mon", "EEEE" "Monday" (read and checked when parsing)
//   z  the zone: "GMT" for UTC, "GMT+1", "GMT-5:30" for other fixed offsets, the system's
//      abbreviation ("CET") for the system zone; Z the offset "+0100"
//   'text' a literal ('' a quote); other characters stand for themselves.
// Numbers are written with as many digits as letters (zero-padded). When parsing, a number
// followed directly by another number field takes exactly as many digits as its letters;
// otherwise it takes the digits there are (at most 9). The whole text must match: anything
// left over, a field out of range (month 13, 31 April, hour 24) or an unknown name gives no date.
// Zone names read when parsing: GMT, UTC, Z, "GMT+hh", "GMT+hh:mm" and the U.S. zones EST EDT
// CST CDT MST MDT PST PDT.

#include <optional>
#include <string>
#include <string_view>

#include "fnd/Date.h"

namespace fnd {

class TimeZone {
public:
    static TimeZone utc() { return TimeZone(0, false); }
    static TimeZone fixed(int secondsFromGMT) { return TimeZone(secondsFromGMT, false); }
    // The system's zone, with its daylight-saving rules (the C library's local time).
    static TimeZone system() { return TimeZone(0, true); }
    // Reads the system zone's rules now: the C library reads them (a file, and the zone's names,
    // with heap calls of its own) at the first local time it is asked for, and keeps them.
    static void prepareSystem();

    int secondsFromGMT(const Date& date) const;
    std::string abbreviation(const Date& date) const;

private:
    TimeZone(int seconds, bool system) : miSeconds(seconds), mbSystem(system) { }
    int miSeconds;
    bool mbSystem;
};

class DateFormatter {
public:
    explicit DateFormatter(std::string pattern, TimeZone zone = TimeZone::utc());
    // The platform's short styles in its English locale: "12/14/26" and "5:27 PM".
    static DateFormatter shortDate(TimeZone zone = TimeZone::system());
    static DateFormatter shortTime(TimeZone zone = TimeZone::system());
    // Short date and short time with a comma between them, "12/14/26, 5:27 PM".
    static DateFormatter shortDateAndTime(TimeZone zone = TimeZone::system());

    std::string stringFromDate(const Date& date) const;
    std::optional<Date> dateFromString(std::string_view text) const;

    const std::string& pattern() const { return mPattern; }

private:
    std::string mPattern;
    TimeZone mZone;
};

} // namespace fnd
