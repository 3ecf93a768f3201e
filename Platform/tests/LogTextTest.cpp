#include <gtest/gtest.h>

#include <string>

#include "Platform/LogText.h"

using Platform::QuoteForLog;

TEST(LogText, QuotesOutsideTextWithEveryNonPrintingByteEscaped)
{
    const struct {
        std::string text;
        const char* quoted;
    } cases[] = {
        {"1 jump", "\"1 jump\""},
        {"", "\"\""},
        {"a\rb\tc\n", "\"a\\rb\\tc\\n\""},
        {std::string("nul\0here", 8), "\"nul\\x00here\""},
        {"\x1b[2J", "\"\\x1b[2J\""},
        {"\x7f\xc3\xa9\xff", "\"\\x7f\\xc3\\xa9\\xff\""},
        {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteForLog(c.text), c.quoted);
}

TEST(LogText, CutsAfterTheLimitOfTheOriginalText)
{
    // Built by appends: g++ 12 warns falsely (-Wrestrict) on "literal" + string here.
    std::string eighty = "\"";
    eighty.append(80, 'x').append("\"");
    EXPECT_EQ(QuoteForLog(std::string(80, 'x')), eighty);
    EXPECT_EQ(QuoteForLog(std::string(81, 'x')), eighty + "...");
    // The limit counts bytes of the text, not of the escapes.
    EXPECT_EQ(QuoteForLog(std::string(100, '\x01'), 2), "\"\\x01\\x01\"...");
}

TEST(LogText, AReportIsFirstOnlyOnce)
{
    EXPECT_TRUE(Platform::IsFirstReport("LogTextTest: file a\nreason"));
    EXPECT_FALSE(Platform::IsFirstReport("LogTextTest: file a\nreason"));
    EXPECT_TRUE(Platform::IsFirstReport("LogTextTest: file a\nanother reason"));
    EXPECT_TRUE(Platform::IsFirstReport("LogTextTest: file b\nreason"));
}
