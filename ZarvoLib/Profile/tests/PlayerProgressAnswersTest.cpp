// The HUD's questions about the player's progress are answered by the profile and the
// progression, given when the program starts.

#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "ZarvoLibHUD/PlayerProgressQuery.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibNetwork/Recommendation.h"
#include "VySTL/allocator.h"

namespace {

using namespace ZarvoLib;

// Tests here put state into the profile and progression statics, then read it back, either
// straight from Profile or through the one object that PlayerProgressQuery::Get() returns. Those
// statics outlive a test, so TearDown resets the ones set here before it hands over to the base
// fixture.
class PlayerProgressAnswersTest : public ProgressionFixture {
protected:
    void TearDown() override
    {
        // The tests pass addresses of their own local objects, which are gone by the time TearDown
        // runs, so both pointers are cleared here.
        P::SetCurrentChallengeData(nullptr);
        P::SetCurrentRecommendationData(nullptr);
        P::getCurrentSession()->setIsInParty(false);
        Profile::maHighScoreTables.clear();
        ProgressionFixture::TearDown();
    }
};

// A star awarded in play asks whether the player has it and how many the level has: answered with
// no heap call for a level whose name is too long to be held inside its text ("endless1").
TEST_F(PlayerProgressAnswersTest, TheLevelsStarQuestionsMakeNoHeapCall)
{
    Start(u"endless1");
    PlayerLevelData& record = Record(u"endless1");
    record.maStarsWon[2] = true;
    // The count is taken after the level is started and its record fetched, so that only the three
    // questions are measured. Their answers wait in locals until the count has been compared,
    // which keeps anything the other checks allocate out of it.
    const size_t before = vystl::AllocationCount();
    const bool has = Profile::DoesPlayerHaveStarAward(2);
    const bool lacks = Profile::DoesPlayerHaveStarAward(0);
    const int stars = Profile::AmountOfStarsWon();
    EXPECT_EQ(vystl::AllocationCount(), before);
    EXPECT_TRUE(has);
    EXPECT_FALSE(lacks);
    EXPECT_EQ(stars, 1);
}

TEST_F(PlayerProgressAnswersTest, TheHUDHearsTheProfilesAndTheProgressionsAnswers)
{
    Start(u"classic2");
    PlayerLevelData& record = Record(u"classic2");
    record.miHighScore = 5000;
    // Stars 1 and 3 of the record are set, so the loop below expects true at those two indexes
    // alone, and the total is 2.
    record.maStarsWon[1] = true;
    record.maStarsWon[3] = true;
    HighScoreList& table = Profile::maHighScoreTables[u"classic2"];
    table.AddScoreDirectlyToList(u"Ana", 900, 0, 1);
    table.AddScoreDirectlyToList(u"Bo", 400, 0, 2);
    Network::Challenge challenge(102);
    P::SetCurrentChallengeData(&challenge);
    P::SetCurrentGameModeType(P::E_GAME_MODE_TYPE_CHALLENGE);
    P::SetIsUsingNaturalInput(true);

    const IPlayerProgressQuery& progress = PlayerProgressQuery::Get();
    EXPECT_TRUE(progress.CurrentPlayerIsAProfilePlayer());
    EXPECT_EQ(progress.getCurrentLevelName(), u"classic2");
    // Compared by address: the answer is the profile's own record, not a copy. A level without a
    // record gives null.
    EXPECT_EQ(progress.GetCurrentProfilePlayerLevelData(u"classic2"), &record);
    EXPECT_EQ(progress.GetCurrentProfilePlayerLevelData(u"nowhere"), nullptr);
    EXPECT_EQ(progress.GetCurrentPlayerPersonalBest(u"classic2"), 5000);
    for (int index = 0; index < PlayerLevelData::KI_NUM_STARS; ++index)
        EXPECT_EQ(progress.DoesPlayerHaveStarAward(index), index == 1 || index == 3) << index;
    EXPECT_EQ(progress.GetTotalStarsWon(), 2);
    const vystl::vector<IPlayerProgressQuery::HighScoreRow> rows = progress.GetCurrentLevelHighScores();
    // An ASSERT, so that a wrong row count ends the test before the rows are indexed.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].mName, u"Ana");
    EXPECT_EQ(rows[0].miScore, 900);
    EXPECT_EQ(rows[1].mName, u"Bo");
    EXPECT_EQ(rows[1].miScore, 400);
    EXPECT_EQ(progress.GetCurrentLevelScore(u"Bo"), 400);
    // A name that is not in the table scores 0.
    EXPECT_EQ(progress.GetCurrentLevelScore(u"Cy"), 0);
    EXPECT_EQ(progress.GetCurrentGameModeType(), GameModes::E_GAME_MODE_TYPE_CHALLENGE);
    EXPECT_EQ(progress.getCurrentChallengeData(), &challenge);
    EXPECT_EQ(progress.getCurrentReccomendationData(), nullptr);
    EXPECT_TRUE(progress.getIsUsingNaturalInput());
    EXPECT_FALSE(progress.getIsInParty());
    // Changed after the query object was fetched: the answer follows the session at the time of
    // the call.
    P::getCurrentSession()->setIsInParty(true);
    EXPECT_TRUE(progress.getIsInParty()) << "the current session's";

    Network::Recommendation recommendation(102, u"Bo");
    P::SetCurrentRecommendationData(&recommendation);
    EXPECT_EQ(progress.getCurrentReccomendationData(), &recommendation);
}

} // namespace
