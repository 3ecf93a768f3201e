// Bounded copy and append, case-insensitive comparison and search.
#include "GreltSDK/PlatStr.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(PlatStr, CopyIsBoundedZeroFilledAndTerminated)
{
    char buffer[8];
    std::memset(buffer, 'x', sizeof(buffer));
    gs_strnzcpy(buffer, "ab", 6);
    EXPECT_EQ(std::memcmp(buffer, "ab\0\0\0\0xx", 8), 0);
    gs_strnzcpy(buffer, "abcdefghij", 6);
    EXPECT_STREQ(buffer, "abcde");
    EXPECT_EQ(buffer[6], 'x');
    gs_strnzcpy(buffer, "abc", 0); // nothing written
    EXPECT_STREQ(buffer, "abcde");
}

TEST(PlatStr, SubCopyStopsAtEachLimit)
{
    char buffer[8];
    EXPECT_EQ(gs_strsubzcpy(buffer, 8, "abcdef", 3), 3);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(gs_strsubzcpy(buffer, 4, "abcdef", 6), 3);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(gs_strsubzcpy(buffer, 8, "ab", 6), 2);
    EXPECT_STREQ(buffer, "ab");
    EXPECT_EQ(gs_strsubzcpy(buffer, 0, "zz", 2), 0);
    EXPECT_STREQ(buffer, "ab");
}

TEST(PlatStr, AppendIsBounded)
{
    char buffer[8] = "abc";
    EXPECT_EQ(gs_strnzcat(buffer, "def", 5), 4);
    EXPECT_STREQ(buffer, "abcd");
    EXPECT_EQ(gs_strnzcat(buffer, "zz", 0), 0);
    EXPECT_STREQ(buffer, "abcd");
    // A destination with no terminator within size - 1 bytes is cut there.
    char unterminated[6] = {'a', 'b', 'c', 'd', 'e', 'f'};
    EXPECT_EQ(gs_strnzcat(unterminated, "x", 4), 3);
    EXPECT_STREQ(unterminated, "abc");
}

TEST(PlatStr, CaseInsensitiveComparison)
{
    struct Case {
        const char* a;
        const char* b;
        int32_t result;
    };
    const Case cases[] = {
        {"HTTP", "http", 0}, {"a", "B", -1},          {"b", "A", 1}, {"abc", "ab", 'c'},
        {"ab", "abc", -'c'}, {"\xE9", "a", -23 - 97}, // bytes above 127 compare as negative
    };
    for (const Case& c : cases)
        EXPECT_EQ(gs_stricmp(c.a, c.b), c.result) << c.a << " / " << c.b;
    EXPECT_EQ(gs_strnicmp("Content-Length: 5", "content-length", 14), 0);
    EXPECT_EQ(gs_strnicmp("abc", "abd", 2), 0);
    EXPECT_EQ(gs_strnicmp("abc", "abd", 3), -1);
    EXPECT_EQ(gs_strnicmp("x", "y", 0), 0);
}

TEST(PlatStr, CaseInsensitiveSearch)
{
    const char* text = "Transfer-Encoding: Chunked";
    EXPECT_EQ(gs_stristr(text, "CHUNKED"), text + 19);
    EXPECT_EQ(gs_stristr(text, "transfer"), text);
    EXPECT_EQ(gs_stristr(text, "chunkedx"), nullptr);
    EXPECT_EQ(gs_stristr(text, ""), nullptr);
    EXPECT_EQ(gs_stristr("", "a"), nullptr);
    EXPECT_EQ(gs_stristr(nullptr, "a"), nullptr);
    EXPECT_EQ(gs_stristr(text, nullptr), nullptr);
    EXPECT_EQ(gs_stristr("aab", "ab"), static_cast<const char*>("aab") + 1);
}

} // namespace
