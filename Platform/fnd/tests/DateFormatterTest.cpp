/*
 * Checks that dates, held as seconds since 1970, turn into text by a pattern and back again.
 * Tables of patterns are tried in UTC first; fixed offsets and the system's own zone then shift
 * the fields. Text that does not fit its pattern, or names a day or time that does not exist,
 * gives no date, and a date outside the years 1 to 9999 gives empty text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include "fnd/DateFormatter.h"

namespace {

using fnd::Date;
using fnd::DateFormatter;

// This moment and the next are one second apart across a new year, so every field from the second
// up to the year changes between them.
constexpr double kLastSecondOf2026 = 1798761599.0; // Thursday 2026-12-31 23:59:59 UTC
constexpr double kFirstSecondOf2027 = 1798761600.0; // Friday 2027-01-01 00:00:00 UTC
constexpr double kDec28Of2020 = 1609146307.0; // Monday 2020-12-28 09:05:07 UTC
constexpr double kLeapDay2024 = 1709208000.0; // Thursday 2024-02-29 12:00:00 UTC

TEST(DateFormatter, ThePatternsTheSdkUsesGiveGoldenTextsInUtc)
{
    // Quoted text is copied as it stands, and a pair of quotes gives one quote, inside quoted text
    // or out. The four quotes in 'a''''b' make two, giving a''b. Outside quoted text a pair is
    // taken before a single quote can open, so a pattern of four quotes gives two. A quote left
    // open runs to the end, so the HH after unterminated prints as letters and not as the hour.
    const struct {
        const char* pattern;
        // Times before 1970 are negative and the day is found by rounding down: -1 is the last
        // second of 1969, where cutting toward zero would give 1970-01-01.
        double seconds;
        const char* expected;
    } cases[] = {
        // The week-based year would give 2027 and 2021 for the last days of December.
        {"YYYYMMdd_HHmmss", kLastSecondOf2026, "20261231_235959"},
        {"YYYYMMdd_HHmmss", kFirstSecondOf2027, "20270101_000000"},
        {"YYYYMMdd_HHmmss", kDec28Of2020, "20201228_090507"},
        {"yyyy-MM-dd'T'HH':'mm'Z'", kLastSecondOf2026, "2026-12-31T23:59Z"},
        {"yyyy-MM-dd'T'HH':'mm'Z'", kFirstSecondOf2027, "2027-01-01T00:00Z"},
        {"EEE MMM d HH:mm:ss zzz yyyy", kLastSecondOf2026, "Thu Dec 31 23:59:59 GMT 2026"},
        {"EEE MMM d HH:mm:ss zzz yyyy", kFirstSecondOf2027, "Fri Jan 1 00:00:00 GMT 2027"},
        {"MMM dd, yyyy", kFirstSecondOf2027, "Jan 01, 2027"},
        {"MMM dd, yyyy", kLeapDay2024, "Feb 29, 2024"},
        {"yyyy-MM-dd", kLastSecondOf2026, "2026-12-31"},
        {"yyyy-MM-dd", -1.0, "1969-12-31"},
        {"M/d/yy", kFirstSecondOf2027, "1/1/27"},
        {"h:mm a", kFirstSecondOf2027, "12:00 AM"},
        {"h:mm a", kLeapDay2024, "12:00 PM"},
        {"h:mm a", kLastSecondOf2026, "11:59 PM"},
        {"EEEE, MMMM d ''yy HH.mm.ss.SSS Z", kDec28Of2020 + 0.9996,
         "Monday, December 28 '20 09.05.07.999 +0000"},
        // Quoted text with doubled quotes inside and out, and quotes left open.
        {"'it''s' yyyy", kLastSecondOf2026, "it's 2026"},
        {"'a''''b'HH", kLastSecondOf2026, "a''b23"},
        {"yyyy'", kLastSecondOf2026, "2026"},
        {"''''", kLastSecondOf2026, "''"},
        {"'unterminated HH", kLastSecondOf2026, "unterminated HH"},
        {"d'''", kLastSecondOf2026, "31'"},
        {"'' 'x''y' m", kLastSecondOf2026, "' x'y 59"},
    };
    // Fractions are cut to milliseconds, not rounded: 7.9996 seconds print as 07.999 and do not
    // roll over to 08.
    for (const auto& c : cases)
        EXPECT_EQ(DateFormatter(c.pattern).stringFromDate(Date{c.seconds}), c.expected) << c.pattern;
}

TEST(DateFormatter, OtherZonesMoveTheFieldsAndNameTheOffset)
{
    // Five and a half hours east, 23:59 on the last day of 2026 is already 05:29 in 2027. zzz
    // writes the offset short, without zero minutes as in GMT-8, while Z writes four digits.
    const DateFormatter east("yyyy-MM-dd HH:mm zzz Z", fnd::TimeZone::fixed(5 * 3600 + 1800));
    EXPECT_EQ(east.stringFromDate(Date{kLastSecondOf2026}), "2027-01-01 05:29 GMT+5:30 +0530");
    const DateFormatter west("yyyy-MM-dd HH:mm zzz Z", fnd::TimeZone::fixed(-8 * 3600));
    EXPECT_EQ(west.stringFromDate(Date{kFirstSecondOf2027}), "2026-12-31 16:00 GMT-8 -0800");
    EXPECT_EQ(DateFormatter::shortDateAndTime(fnd::TimeZone::utc()).stringFromDate(Date{kLeapDay2024}),
              "2/29/24, 12:00 PM");
}

TEST(DateFormatter, TextsReadBackToTheirDates)
{
    // Fields the pattern lacks start from 1970-01-01 00:00:00: 12:30 AM alone reads as 1800
    // seconds, and a pattern that ends at minutes loses the 59 seconds. A zone in the text is
    // taken off again, so 15:59:59 PST is 23:59:59 UTC. Names match in either case.
    const struct {
        const char* pattern;
        const char* text;
        double seconds;
    } cases[] = {
        {"yyyy-MM-dd'T'HH':'mm'Z'", "2026-12-31T23:59Z", kLastSecondOf2026 - 59},
        {"YYYYMMdd_HHmmss", "20270101_000000", kFirstSecondOf2027},
        {"EEE MMM d HH:mm:ss zzz yyyy", "Thu Dec 31 23:59:59 GMT 2026", kLastSecondOf2026},
        {"EEE MMM d HH:mm:ss zzz yyyy", "Thu Dec 31 15:59:59 PST 2026", kLastSecondOf2026},
        {"EEE MMM d HH:mm:ss zzz yyyy", "thu dec 31 23:59:59 UTC 2026", kLastSecondOf2026},
        {"EEE MMM d HH:mm:ss zzz yyyy", "Fri Jan 1 01:00:00 GMT+1 2027", kFirstSecondOf2027},
        {"MMM dd, yyyy", "Feb 29, 2024", kLeapDay2024 - 12 * 3600},
        {"yyyy-MM-dd", "1969-12-31", -86400.0},
        {"h:mm a", "12:30 AM", 1800.0},
        {"h:mm a", "12:30 PM", 45000.0},
        {"HH:mm:ss.SSS", "00:00:01.250", 1.25},
        {"yyyy-MM-dd Z", "2027-01-01 +0100", kFirstSecondOf2027 - 3600},
    };
    for (const auto& c : cases) {
        const auto date = DateFormatter(c.pattern).dateFromString(c.text);
        // Asserted rather than expected, because the next line reads through the result and a
        // failed parse has nothing to read.
        ASSERT_TRUE(date) << c.text;
        EXPECT_DOUBLE_EQ(date->secondsSince1970, c.seconds) << c.text;
    }
}

TEST(DateFormatter, TextsThatDoNotFitGiveNoDate)
{
    const DateFormatter backEnd("yyyy-MM-dd'T'HH':'mm'Z'");
    // Besides the empty text: a last character missing or one too many, month 13, 31 April, 29
    // February outside a leap year, hour 24, minute 60, a wrong separator, a sign before the year
    // and a letter inside the month.
    for (const char* text :
         {"", "2026-12-31T23:59", "2026-12-31T23:59Zx", "2026-13-01T00:00Z", "2026-04-31T00:00Z",
          "2026-02-29T00:00Z", "2026-12-31T24:00Z", "2026-12-31T23:60Z", "2026-12-31 23:59Z",
          "-2026-12-31T23:59Z", "2026-1x-31T23:59Z"})
        EXPECT_FALSE(backEnd.dateFromString(text)) << text;
    const DateFormatter named("EEE MMM d HH:mm:ss zzz yyyy");
    for (const char* text : {"Thu Foo 31 23:59:59 GMT 2026", "Xyz Dec 31 23:59:59 GMT 2026",
                             "Thu Dec 31 23:59:59 QQQ 2026", "Thu Dec 31 23:59:59 GMT+99 2026"})
        EXPECT_FALSE(named.dateFromString(text)) << text;
    // YYYY and MM use up 202612, which leaves dd facing the underscore.
    EXPECT_FALSE(DateFormatter("YYYYMMdd_HHmmss").dateFromString("202612_235959"));
    // The h field runs from 1 to 12 and half past midnight is written 12:30 AM, so hour 0 is
    // refused.
    EXPECT_FALSE(DateFormatter("h:mm a").dateFromString("0:30 AM"));
}

TEST(DateFormatter, DatesBeyondTheCalendarGiveNoText)
{
    const DateFormatter formatter("yyyy-MM-dd");
    EXPECT_EQ(formatter.stringFromDate(Date{std::numeric_limits<double>::quiet_NaN()}), "");
    EXPECT_EQ(formatter.stringFromDate(Date{1e300}), "");
    // The range is exact at both ends: the first second of year 1 and the last of year 9999 print,
    // and one second beyond either gives empty text.
    EXPECT_EQ(formatter.stringFromDate(Date{-62135596800.0}), "0001-01-01");
    EXPECT_EQ(formatter.stringFromDate(Date{-62135596801.0}), "");
    EXPECT_EQ(formatter.stringFromDate(Date{253402300799.0}), "9999-12-31");
    EXPECT_EQ(formatter.stringFromDate(Date{253402300800.0}), "");
}

} // namespace

namespace {

// Sets the process's zone for one test (a POSIX rule, so no zone database is needed) and puts
// the old one back.
class ScopedZone {
public:
    explicit ScopedZone(const char* rule)
    {
        // getenv points into the environment, which setenv may change, so the old rule is copied
        // before the new one is set.
        const char* old = std::getenv("TZ");
        mbHad = old != nullptr;
        if (old)
            mOld = old;
        ::setenv("TZ", rule, 1);
        ::tzset();
    }
    // tzset makes the C library read the variable again; without it the old zone would be back in
    // the environment but perhaps not yet in use.
    ~ScopedZone()
    {
        if (mbHad)
            ::setenv("TZ", mOld.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Kept apart from the text, because an unset TZ and an empty one are different states to
    // restore.
    bool mbHad = false;
    std::string mOld;
};

TEST(DateFormatter, TheSystemZoneFollowsItsDaylightSavingRules)
{
    // EST is five hours behind UTC, and EDT runs from the second Sunday in March to the first
    // Sunday in November. The rule must be in place before the formatters below ask for the
    // system's zone.
    const ScopedZone zone("EST5EDT,M3.2.0,M11.1.0");
    const DateFormatter formatter("yyyy-MM-dd HH:mm zzz Z", fnd::TimeZone::system());
    EXPECT_EQ(formatter.stringFromDate(Date{kFirstSecondOf2027}), "2026-12-31 19:00 EST -0500");
    EXPECT_EQ(formatter.stringFromDate(Date{1782878400.0}), "2026-07-01 00:00 EDT -0400"); // 04:00 UTC
    // Read back in the zone: the offset is the one in force at the moment meant.
    const DateFormatter reader("yyyy-MM-dd HH:mm", fnd::TimeZone::system());
    // December needs five hours and July four from the same reader, so a single fixed offset would
    // put one of the two an hour off.
    EXPECT_EQ(reader.dateFromString("2026-12-31 19:00")->secondsSince1970, kFirstSecondOf2027);
    EXPECT_EQ(reader.dateFromString("2026-07-01 00:00")->secondsSince1970, 1782878400.0);
    // Given no zone, the short forms use the system's: midnight UTC at the new year is still the
    // evening of 31 December here.
    EXPECT_EQ(DateFormatter::shortDate().stringFromDate(Date{kFirstSecondOf2027}), "12/31/26");
    EXPECT_EQ(DateFormatter::shortTime().stringFromDate(Date{kFirstSecondOf2027}), "7:00 PM");
}

} // namespace
