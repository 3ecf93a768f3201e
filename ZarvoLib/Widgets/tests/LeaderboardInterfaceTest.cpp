// The leaderboard calls reach whatever the host bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZarvoLibInterfaces/LeaderboardInterface.h"

namespace {

using ZarvoLib::LeaderboardInterface;

// The delegates are plain pointers, so the lambdas bound to them cannot capture; they reach this
// log through a function instead.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

TEST(LeaderboardInterface, TheCallsReachTheBoundStandInInOrder)
{
    // The log is static and outlives a test run, so a repeated run has to start by emptying it.
    Calls().clear();
    // The delegates are shared by the whole process, so the old ones are kept and put back at the
    // end. The checks are EXPECTs, which let the test carry on to that point after a failure.
    auto* const savedScores = LeaderboardInterface::mUpdateScoresDelegate;
    auto* const savedEnd = LeaderboardInterface::mEndSessionDelegate;
    LeaderboardInterface::mUpdateScoresDelegate = [](int score) {
        Calls().push_back("scores " + std::to_string(score));
    };
    LeaderboardInterface::mEndSessionDelegate = [] { Calls().push_back("end"); };
    LeaderboardInterface::UpdateScores(17);
    LeaderboardInterface::EndSession();
    LeaderboardInterface::UpdateScores(0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"scores 17", "end", "scores 0"}));

    // A delegate the host left unbound is skipped, not called through null.
    LeaderboardInterface::mUpdateScoresDelegate = nullptr;
    LeaderboardInterface::mEndSessionDelegate = nullptr;
    LeaderboardInterface::UpdateScores(3);
    LeaderboardInterface::EndSession();
    // Still the three entries from before.
    EXPECT_EQ(Calls().size(), 3u);
    LeaderboardInterface::mUpdateScoresDelegate = savedScores;
    LeaderboardInterface::mEndSessionDelegate = savedEnd;
}

} // namespace
