// Seconds since 1970 to a calendar record, and HTTP-style date texts back to seconds. The parser
// reads the fields it finds and then searches the whole unsigned 32-bit range by bisection for the
// second count whose calendar record matches them, so a date that does not exist never matches.
#include "GreltSDK/PlatTime.h"

#include <cstring>

#include "TextBytes.h"

namespace {

// Converts between a second count and calendar fields, with no time zone applied in either
// direction. gs_strtotime moves one cursor through the text, and each reader leaves it after what
// it has read, so the order of the steps decides which number becomes which field. A field not
// found stays -1, which no calendar record contains, so the search ends without a match and the
// result is 0. The search relies on gs_secstotime giving later records for larger counts.
const char* const K_MONTHS[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const K_WEEKDAYS[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const int32_t K_DAYS_LEAP[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const int32_t K_DAYS_COMMON[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeap(int32_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

using GreltText::IsDigit;

// Whether the three characters at p equal name exactly; stops at p's end.
bool Matches3(const char* p, const char* name)
{
    return std::strncmp(p, name, 3) == 0;
}

int32_t FindIn(const char* p, const char* const* names, int32_t count)
{
    // Case matters, and the first three letters are enough, so "Sunday" is found as "Sun".
    for (int32_t i = 0; i < count; ++i)
        if (Matches3(p, names[i]))
            return i;
    return -1;
}

// Reads decimal digits; -1 when there are none.
int32_t ReadNumber(const char*& p)
{
    return IsDigit(*p) ? GreltText::ReadDecimal(p) : -1;
}

// One or two digits; -1 when there are none.
int32_t ReadTwoDigits(const char*& p)
{
    if (!IsDigit(*p))
        return -1;
    int32_t value = *p++ - '0';
    if (IsDigit(*p))
        value = value * 10 + (*p++ - '0');
    return value;
}

void SkipToDigit(const char*& p)
{
    while (*p != 0 && !IsDigit(*p))
        ++p;
}

// Whether one of the (up to) count characters after p is a letter or above (code 65 or more).
bool LetterWithin(const char* p, int count)
{
    // Testing the character before p[i] keeps the loop from reading past the terminator.
    for (int i = 1; i <= count && p[i - 1] != 0; ++i) {
        if (p[i] == 0)
            return false;
        if (static_cast<unsigned char>(p[i]) >= 65)
            return true;
    }
    return false;
}

bool ColonWithin(const char* p, int count)
{
    for (int i = 1; i <= count && p[i - 1] != 0; ++i)
        if (p[i] == ':')
            return true;
    return false;
}

} // namespace

struct tm* gs_secstotime(struct tm* record, uint32_t seconds)
{
    uint32_t days = seconds / 86400;
    const uint32_t rest = seconds % 86400;
    record->tm_sec = static_cast<int>(rest % 60);
    record->tm_min = static_cast<int>(rest / 60 % 60);
    record->tm_hour = static_cast<int>(rest / 3600);
    int32_t year = 1970;
    for (;;) {
        const uint32_t length = IsLeap(year) ? 366 : 365;
        if (days < length)
            break;
        days -= length;
        ++year;
    }
    record->tm_year = year - 1900;
    record->tm_yday = static_cast<int>(days);
    const int32_t* monthDays = IsLeap(year) ? K_DAYS_LEAP : K_DAYS_COMMON;
    int32_t month = 0;
    // The days left in the year are used up month by month. 951782400 seconds are 11016 days; 59
    // remain in 2000, January takes 31, and 28 is less than February's 29, giving 29 February.
    while (days >= static_cast<uint32_t>(monthDays[month])) {
        days -= static_cast<uint32_t>(monthDays[month]);
        ++month;
    }
    record->tm_mon = month;
    record->tm_mday = static_cast<int>(days) + 1;
    record->tm_isdst = 0;
    return record;
}

uint32_t gs_strtotime(const char* text)
{
    const char* p = text;
    // Bytes from 0x80 up are negative as int8_t, so they are skipped together with blanks and
    // control characters.
    while (*p != 0 && static_cast<int8_t>(*p) <= 32)
        ++p;

    if (FindIn(p, K_WEEKDAYS, 7) >= 0) {
        while (*p != 0 && *p != ' ' && *p != ',')
            ++p;
        while (*p == ' ' || *p == ',')
            ++p;
    }

    int32_t month = -1;
    int32_t day = -1;
    int32_t year = -1;
    // Month name first, as in "Nov 6 08:49:37 1994".
    if (*p != 0 && !IsDigit(*p) && (month = FindIn(p, K_MONTHS, 12)) >= 0) {
        SkipToDigit(p);
        day = ReadNumber(p);
        if (day <= 0)
            day = -1;
    } else if (IsDigit(*p) && LetterWithin(p, 3)) {
        day = ReadNumber(p);
        while (*p != 0 && static_cast<unsigned char>(*p) < 64)
            ++p;
        month = FindIn(p, K_MONTHS, 12);
        if (month >= 0)
            while (*p != 0 && *p != ' ')
                ++p;
    }
    // Numbers alone are read month first, with one separator after each: "11/06/1994" is 6
    // November.
    if (IsDigit(*p) && month < 0) {
        const int32_t number = ReadNumber(p);
        month = number - 1;
        if (*p != 0)
            ++p;
        day = ReadNumber(p);
        if (*p != 0)
            ++p;
    }

    SkipToDigit(p);
    // A colon close behind means that this number is the hour, and the year is looked for after
    // the time.
    if (*p != 0 && !ColonWithin(p, 2)) {
        year = ReadNumber(p);
        // Two-digit years turn at 50: 49 becomes 2049 and 94 becomes 1994.
        if (year < 1000)
            year += year < 50 ? 2000 : 1900;
        SkipToDigit(p);
    }

    int32_t minutes = -1;
    int32_t secs = -1;
    // Two digits at most per field, so a time written without colons, "084937", splits correctly.
    const int32_t hours = ReadTwoDigits(p);
    if (hours >= 0) {
        if (*p == ':')
            ++p;
        minutes = ReadTwoDigits(p);
        if (minutes >= 0) {
            if (*p == ':')
                ++p;
            secs = ReadTwoDigits(p);
        }
    }

    if (year < 0) {
        SkipToDigit(p);
        const int32_t number = ReadNumber(p);
        // Four digits are required here, so that a stray small number is not taken for a year.
        if (number > 999)
            year = number;
    }
    if (year > 1900)
        year -= 1900;

    // Ordered from year down to second, so the first field that differs tells which half of the
    // range to keep.
    const int32_t wanted[6] = {year, month, day, hours, minutes, secs};
    int64_t low = 0;
    int64_t high = 0xFFFFFFFFll;
    while (low <= high) {
        const uint64_t lo = static_cast<uint64_t>(low);
        const uint64_t hi = static_cast<uint64_t>(high);
        // The mean is built from halves, adding back the 1 lost when both ends are odd: 3 and 5
        // give 1 + 2 + 1 = 4.
        const uint64_t middle = hi / 2 + lo / 2 + ((hi & 1) && (lo & 1) ? 1 : 0);
        struct tm record { };
        gs_secstotime(&record, static_cast<uint32_t>(middle));
        const int32_t found[6] = {record.tm_year, record.tm_mon, record.tm_mday,
                                  record.tm_hour, record.tm_min, record.tm_sec};
        int32_t difference = 0;
        for (int i = 0; i < 6 && difference == 0; ++i)
            difference = found[i] - wanted[i];
        if (difference == 0)
            return static_cast<uint32_t>(middle);
        // The bounds are signed 64-bit because high becomes -1 after a miss at 0 and low can reach
        // 2^32; in 32 bits they would wrap and the loop would not end.
        if (difference > 0)
            high = static_cast<int64_t>(middle) - 1;
        else
            low = static_cast<int64_t>(middle) + 1;
    }
    // The same value as for midnight on 1 January 1970, so callers cannot tell that date from a
    // failure.
    return 0;
}
