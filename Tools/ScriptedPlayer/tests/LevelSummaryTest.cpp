// The level summary line read back from a run's output.
#include <gtest/gtest.h>

#include "ScriptedPlayer/LevelSummary.h"

namespace {

using ScriptedPlayer::LevelSummary;

// Has no trailing newline, because the first test compares it whole with the line that was found.
constexpr const char* K_LINE =
    "zarvo: level summary: frames 3141, level classic1, game mode 0, score 10670700, "
    "crashed 24, escaped 6, stars 2 (1 5), screen 26, state 4d2efc3655c0746d";

TEST(LevelSummaryTest, TheLastSummaryOfTheOutputIsRead)
{
    // The earlier line is a complete summary too, so a search that stopped at the first match
    // would give score 1 and level x instead of 10670700 and classic1.
    const std::string output = std::string("zarvo: level summary: frames 1, level x, score 1, stars 0 ()\n") +
                               "other output\n" + K_LINE + "\nzarvo: the run ended by the game's quit\n";
    const auto summary = LevelSummary::Find(output);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->line, K_LINE);
    EXPECT_EQ(summary->level, "classic1");
    EXPECT_EQ(summary->score, 10670700);
    EXPECT_EQ(summary->stars, 2);
    EXPECT_TRUE(summary->firstStar);
}

TEST(LevelSummaryTest, TheFirstStarIsTheLevelsFirstAward)
{
    struct Case {
        const char* stars;
        int count;
        bool first;
    };
    // The number before the parentheses is the count and those inside are the awards won. "1 (12)"
    // catches a check on the first digit alone: award 12 begins with a 1 but is not award 1.
    const Case cases[] = {{"0 ()", 0, false},   {"1 (1)", 1, true},    {"1 (2)", 1, false},
                          {"2 (1 5)", 2, true}, {"2 (2 5)", 2, false}, {"1 (12)", 1, false}};
    for (const Case& c : cases) {
        const auto summary = LevelSummary::Find(
            std::string("zarvo: level summary: level arcade1, score 5, stars ") + c.stars + ", screen 26\n");
        ASSERT_TRUE(summary) << c.stars;
        EXPECT_EQ(summary->stars, c.count) << c.stars;
        EXPECT_EQ(summary->firstStar, c.first) << c.stars;
    }
}

TEST(LevelSummaryTest, OutputWithoutACompleteSummaryHasNone)
{
    // In turn: empty output, no summary line, no score, a score that is not a number, and stars
    // without their count.
    for (const char* output :
         {"", "zarvo: the run ended\n", "zarvo: level summary: level classic1, stars 1 (1)\n",
          "zarvo: level summary: level classic1, score many, stars 1 (1)\n",
          "zarvo: level summary: level classic1, score 5, stars (1)\n"})
        EXPECT_FALSE(LevelSummary::Find(output)) << output;
}

} // namespace
