// Certificate times (UTCTime and GeneralizedTime, UTC with a trailing 'Z') as seconds since 1970.
#include "GreltSDK/ProtoSSLCert.h"

#include <cstring>

namespace {

// Reads exactly count decimal digits, with no sign or blank. The string terminator is not a digit
// either, so the scan stops there and never runs past a short text.
bool Digits(const char* text, int count, int* value)
{
    *value = 0;
    for (int i = 0; i < count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        *value = *value * 10 + (text[i] - '0');
    }
    return true;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t year, int month, int day)
{
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at its end. For 1970-01-01 year is 1969, era 4, yearOfEra 369, dayOfYear 306 and
    // dayOfEra 135080; 4 * 146097 + 135080 - 719468 gives 0.
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

} // namespace

bool ProtoSSLParseTime(const char* text, int64_t* seconds)
{
    const size_t length = std::strlen(text);
    int year = 0;
    const char* rest = nullptr;
    if (length == 13) {
        if (!Digits(text, 2, &year))
            return false;
        year += year < 50 ? 2000 : 1900; // the UTCTime century rule
        rest = text + 2;
    } else if (length == 15) {
        if (!Digits(text, 4, &year))
            return false;
        rest = text + 4;
    } else {
        return false;
    }
    int month, day, hour, minute, second;
    // Both forms share the layout from the month on, and the length check above puts rest[10] on
    // the last character.
    if (!Digits(rest, 2, &month) || !Digits(rest + 2, 2, &day) || !Digits(rest + 4, 2, &hour) ||
        !Digits(rest + 6, 2, &minute) || !Digits(rest + 8, 2, &second) || rest[10] != 'Z')
        return false;
    // Second 60 admits a leap second, which counts as the first second of the next minute.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
        return false;
    *seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return true;
}
