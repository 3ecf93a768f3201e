/*
 * Captures stderr to check that LogOnce writes a text only the first time and that Log writes
 * every time, first in one thread and then with eight at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Platform/LogText.h"

namespace {

// Counts whole lines only: a match must end in a line break and start the text or follow one. Thus
// "shared text 1" is not found in the line of "shared text 11", and a line mixed into another is
// not counted.
int CountLines(const std::string& text, const std::string& line)
{
    int count = 0;
    for (size_t at = text.find(line + "\n"); at != std::string::npos; at = text.find(line + "\n", at + 1))
        count += at == 0 || text[at - 1] == '\n';
    return count;
}

TEST(LogLines, EachTextIsWrittenOnceAndAnsweredWhetherItWasNew)
{
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Platform::LogOnce("LogTest: %s is not sent", "Connect"));
    EXPECT_FALSE(Platform::LogOnce("LogTest: %s is not sent", "Connect"));
    // What is remembered is the finished text, not the format, so another argument makes it new.
    EXPECT_TRUE(Platform::LogOnce("LogTest: %s is not sent", "LogIn")) << "another text is new";
    Platform::Log("LogTest: plain line %d", 7);
    Platform::Log("LogTest: plain line %d", 7);
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(written, "LogTest: Connect is not sent\n"
                       "LogTest: LogIn is not sent\n"
                       "LogTest: plain line 7\n"
                       "LogTest: plain line 7\n");
}

TEST(LogLines, ThreadsLoggingTheSameTextWriteItOnceAndLinesStayWhole)
{
    constexpr int K_THREADS = 8;
    constexpr int K_ROUNDS = 50;
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    // One slot for each thread, made before they start, so they can count without a lock.
    std::vector<int> newCounts(K_THREADS, 0);
    for (int t = 0; t < K_THREADS; ++t)
        threads.emplace_back([t, &newCounts]() {
            for (int round = 0; round < K_ROUNDS; ++round) {
                newCounts[t] += Platform::LogOnce("LogTest: shared text %d", round) ? 1 : 0;
                Platform::Log("LogTest: thread %d round %d with a long tail of text", t, round);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // Taken after all threads have joined, so no line is missing.
    const std::string written = testing::internal::GetCapturedStderr();
    int total = 0;
    for (int count : newCounts)
        total += count;
    // Of 8 * 50 = 400 calls just 50 may answer true.
    EXPECT_EQ(total, K_ROUNDS) << "each shared text was new for exactly one thread";
    for (int round = 0; round < K_ROUNDS; ++round)
        ASSERT_EQ(CountLines(written, "LogTest: shared text " + std::to_string(round)), 1) << round;
    for (int t = 0; t < K_THREADS; ++t)
        for (int round = 0; round < K_ROUNDS; ++round)
            ASSERT_EQ(CountLines(written, "LogTest: thread " + std::to_string(t) + " round " +
                                              std::to_string(round) + " with a long tail of text"),
                      1)
                << t << " " << round;
}

} // namespace
