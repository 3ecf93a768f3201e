#include <gtest/gtest.h>

#include <string>

// The heap-call counters are left out of the sanitizer builds.
#if __has_include("FrameCounters/HeapCalls.h")
#include "FrameCounters/HeapCalls.h"
#define LOG_TEXT_COUNTS_HEAP_CALLS 1
#endif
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

// A line is the format's text and a newline, whatever its length: the short ones are formatted on
// the stack, the ones past the stack's room on the heap.
TEST(LogText, ALineIsTheFormattedTextAndANewline)
{
    const std::string room(511, 'r');
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"short", "Network: silent sign-in starts"},
        {"one short of the stack's room", room.substr(1)},
        {"the stack's room exactly", room},
        {"one past it", room + "p"},
        {"far past it", std::string(3000, 'f')},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        Platform::Log("%s", c.text.c_str());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.text + "\n") << c.name;
    }
    testing::internal::CaptureStderr();
    Platform::Log("ServerOperation %d: the server asks for log-in details (%d)", 1004, 14);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ServerOperation 1004: the server asks for log-in details (14)\n");
}

// The game logs during play: a line within the stack's room makes no heap call.
TEST(LogText, AShortLineMakesNoHeapCall)
{
    testing::internal::CaptureStderr();
#ifdef LOG_TEXT_COUNTS_HEAP_CALLS
    FrameCounters::StartCountingHeapCalls();
#endif
    Platform::Log("Network: a line longer than a string's own room, number %d", 42);
#ifdef LOG_TEXT_COUNTS_HEAP_CALLS
    FrameCounters::StopCountingHeapCalls();
    const long calls = FrameCounters::GetHeapCallCounts().mlProgram;
#endif
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Network: a line longer than a string's own room, number 42\n");
#ifdef LOG_TEXT_COUNTS_HEAP_CALLS
    EXPECT_EQ(calls, 0);
#endif
}
