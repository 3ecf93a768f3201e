#include "fnd/Date.h"

#include <chrono>
#include <cmath>

namespace fnd {
namespace {

// Days from 1970-01-01 to the civil date, and back (H. Hinnant's algorithms for the proleptic
// Gregorian calendar, exact for every year in range).
int64_t DaysFromCivil(int64_t year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(int64_t days, CalendarFields* fields)
{
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    fields->day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    fields->month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    fields->year = yearOfEra + era * 400 + (fields->month <= 2 ? 1 : 0);
}

} // namespace

Date Date::now()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return Date{std::chrono::duration<double>(since).count()};
}

bool calendarFields(const Date& date, int secondsFromGMT, CalendarFields* fields)
{
    const double local = date.secondsSince1970 + secondsFromGMT;
    if (!std::isfinite(local) || std::fabs(local) > K_MAX_CALENDAR_SECONDS)
        return false;
    double whole = std::floor(local);
    // The fraction to the nanosecond, so that a date read from text writes back the same digits.
    int64_t nanosecond = std::llround((local - whole) * 1e9);
    if (nanosecond >= 1000000000) {
        nanosecond = 0;
        whole += 1.0;
    }
    const int64_t seconds = int64_t(whole);
    int64_t days = seconds / 86400;
    int64_t inDay = seconds % 86400;
    if (inDay < 0) {
        inDay += 86400;
        --days;
    }
    CivilFromDays(days, fields);
    if (fields->year < K_FIRST_CALENDAR_YEAR || fields->year > K_LAST_CALENDAR_YEAR)
        return false;
    fields->hour = int(inDay / 3600);
    fields->minute = int(inDay / 60 % 60);
    fields->second = int(inDay % 60);
    fields->nanosecond = int(nanosecond);
    fields->weekday = int(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday (4)
    return true;
}

Date dateFromCalendarFields(const CalendarFields& fields, int secondsFromGMT)
{
    const int64_t days = DaysFromCivil(fields.year, fields.month, fields.day);
    const double seconds =
        double(days) * 86400.0 + fields.hour * 3600.0 + fields.minute * 60.0 + fields.second;
    return Date{seconds + fields.nanosecond / 1e9 - secondsFromGMT};
}

int daysInMonth(int64_t year, int month)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

} // namespace fnd
