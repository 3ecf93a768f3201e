// Seconds to calendar records and date texts to seconds, checked against timegm.
#include "GreltSDK/PlatTime.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(PlatTime, SecondsToCalendarRecord)
{
    struct tm record { };
    record.tm_wday = 77;
    gs_secstotime(&record, 951782400);
    EXPECT_EQ(record.tm_year, 100);
    EXPECT_EQ(record.tm_mon, 1);
    EXPECT_EQ(record.tm_mday, 29);
    EXPECT_EQ(record.tm_hour + record.tm_min + record.tm_sec, 0);
    EXPECT_EQ(record.tm_yday, 59);
    EXPECT_EQ(record.tm_isdst, 0);
    EXPECT_EQ(record.tm_wday, 77); // the weekday is not set

    gs_secstotime(&record, 0xFFFFFFFFu); // the last second in range
    EXPECT_EQ(record.tm_year + 1900, 2106);
    EXPECT_EQ(record.tm_mon, 1);
    EXPECT_EQ(record.tm_mday, 7);
    EXPECT_EQ(record.tm_hour, 6);
    EXPECT_EQ(record.tm_min, 28);
    EXPECT_EQ(record.tm_sec, 15);
}

TEST(PlatTime, RecordsAgreeWithTheCLibraryAcrossTheRange)
{
    for (uint64_t seconds = 0; seconds <= 0xFFFFFFFFull; seconds += 86400ull * 97 + 3671) {
        struct tm ours { };
        gs_secstotime(&ours, static_cast<uint32_t>(seconds));
        const time_t t = static_cast<time_t>(seconds);
        struct tm theirs { };
        gmtime_r(&t, &theirs);
        ASSERT_EQ(ours.tm_year, theirs.tm_year) << seconds;
        ASSERT_EQ(ours.tm_yday, theirs.tm_yday) << seconds;
        ASSERT_EQ(ours.tm_mon, theirs.tm_mon) << seconds;
        ASSERT_EQ(ours.tm_mday, theirs.tm_mday) << seconds;
        ASSERT_EQ(ours.tm_hour * 3600 + ours.tm_min * 60 + ours.tm_sec,
                  theirs.tm_hour * 3600 + theirs.tm_min * 60 + theirs.tm_sec)
            << seconds;
    }
}

TEST(PlatTime, DateTexts)
{
    struct Case {
        const char* text;
        uint32_t seconds;
    };
    const Case cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", 784111777},
        {"Sun Nov  6 08:49:37 1994", 784111777},
        {"Sun Nov 6 08:49:37 1994", 784111777},
        {"Nov 6 1994 08:49:37", 784111777},
        {"6 Nov 1994 08:49:37", 784111777},
        {"11/06/1994 08:49:37", 784111777},
        {"06 Nov 94 08:49:37", 784111777},
        {"  \t06 Nov 94 08:49:37", 784111777},
        {"01 Mar 20 00:00:00", 1583020800}, // two-digit years below 50 are 20xx
        {"Tue, 29 Feb 2000 00:00:00 GMT", 951782400},
        {"Sun, 07 Feb 2106 06:28:15 GMT", 0xFFFFFFFFu},
        // Incomplete or impossible dates give 0.
        {"Sun, 06 Nov 1994 08:49 GMT", 0},
        {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
        {"Tue, 29 Feb 2001 00:00:00 GMT", 0},
        {"Sun, 07 Feb 2106 06:28:16 GMT", 0},
        {"Sun, 06 Xyz 1994 08:49:37 GMT", 0},
        {"Sun, 31 Dec 1969 23:59:59 GMT", 0},
        {"06 Nov 1994 25:49:37", 0},
        {"", 0},
        {"Sun,", 0},
        {"99999999999999999999 Nov 1994 08:49:37", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gs_strtotime(c.text), c.seconds) << '"' << c.text << '"';
}

TEST(PlatTime, HttpDatesRoundTripThroughTheCLibrary)
{
    static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (uint64_t seconds = 1; seconds <= 0xFFFFFFFFull; seconds += 86400ull * 211 + 12345) {
        const time_t t = static_cast<time_t>(seconds);
        struct tm record { };
        gmtime_r(&t, &record);
        char text[64];
        std::snprintf(text, sizeof(text), "%s, %02d %s %04d %02d:%02d:%02d GMT", weekdays[record.tm_wday],
                      record.tm_mday, months[record.tm_mon], record.tm_year + 1900, record.tm_hour,
                      record.tm_min, record.tm_sec);
        ASSERT_EQ(gs_strtotime(text), seconds) << text;
    }
}

} // namespace
