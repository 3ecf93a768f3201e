// What the HUD asks of the player's profile and progression reaches the one set of answers given;
// without them no profile player plays, nothing is recorded and no event was started.
#include <gtest/gtest.h>

#include "ZarvoLibHUD/PlayerProgressQuery.h"

namespace {

using ZarvoLib::GameModes;
using ZarvoLib::IPlayerProgressQuery;
using ZarvoLib::PlayerProgressQuery;

// A profile player with 12 stars, award 2 and a two-place table, in a challenge by gestures, in a
// party.
class SeasonedPlayer final : public IPlayerProgressQuery {
public:
    bool CurrentPlayerIsAProfilePlayer() const override { return true; }
    bool DoesPlayerHaveStarAward(int index) const override { return index == 2; }
    vystl::vector<HighScoreRow> GetCurrentLevelHighScores() const override
    {
        return {{u"Ana", 900}, {u"Bo", 400}};
    }
    std::int32_t GetTotalStarsWon() const override { return 12; }
    bool getIsInParty() const override { return true; }
    bool getIsUsingNaturalInput() const override { return true; }
    vystl::wstring getCurrentLevelName() const override { return u"classic4"; }
    GameModes::EGameModeType GetCurrentGameModeType() const override
    {
        return GameModes::E_GAME_MODE_TYPE_CHALLENGE;
    }
};

// Each test gives its own answers (or none) and puts the program's back.
class PlayerProgressQueryTest : public testing::Test {
protected:
    void SetUp() override { mpGiven = PlayerProgressQuery::SetHandler(nullptr); }
    void TearDown() override { PlayerProgressQuery::SetHandler(mpGiven); }

    const IPlayerProgressQuery* mpGiven = nullptr;
};

TEST_F(PlayerProgressQueryTest, WithoutTheProfileNoProfilePlayerPlaysAndNothingIsRecorded)
{
    const IPlayerProgressQuery& progress = PlayerProgressQuery::Get();
    EXPECT_FALSE(progress.CurrentPlayerIsAProfilePlayer());
    EXPECT_EQ(progress.GetCurrentProfilePlayerLevelData(u"classic1"), nullptr);
    EXPECT_EQ(progress.GetCurrentPlayerPersonalBest(u"classic1"), 0);
    EXPECT_TRUE(progress.GetCurrentLevelHighScores().empty());
    EXPECT_EQ(progress.GetCurrentLevelScore(u"Ana"), 0);
    EXPECT_FALSE(progress.DoesPlayerHaveStarAward(0));
    EXPECT_EQ(progress.GetTotalStarsWon(), 0);
    EXPECT_FALSE(progress.getIsInParty()) << "the player is alone";
    EXPECT_FALSE(progress.getIsUsingNaturalInput()) << "the pad's";
    EXPECT_TRUE(progress.getCurrentLevelName().empty());
    EXPECT_EQ(progress.GetCurrentGameModeType(), GameModes::E_GAME_MODE_TYPE_NONE);
    EXPECT_EQ(progress.getCurrentChallengeData(), nullptr);
    EXPECT_EQ(progress.getCurrentReccomendationData(), nullptr);
}

TEST_F(PlayerProgressQueryTest, TheAnswersGivenAreAskedUntilReplaced)
{
    const SeasonedPlayer player;
    EXPECT_EQ(PlayerProgressQuery::SetHandler(&player), nullptr);
    const IPlayerProgressQuery& progress = PlayerProgressQuery::Get();
    EXPECT_TRUE(progress.CurrentPlayerIsAProfilePlayer());
    EXPECT_TRUE(progress.DoesPlayerHaveStarAward(2));
    EXPECT_FALSE(progress.DoesPlayerHaveStarAward(1));
    const vystl::vector<IPlayerProgressQuery::HighScoreRow> rows = progress.GetCurrentLevelHighScores();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].mName, u"Bo");
    EXPECT_EQ(rows[1].miScore, 400);
    EXPECT_EQ(progress.GetTotalStarsWon(), 12);
    EXPECT_TRUE(progress.getIsInParty());
    EXPECT_TRUE(progress.getIsUsingNaturalInput());
    EXPECT_EQ(progress.getCurrentLevelName(), u"classic4");
    EXPECT_EQ(progress.GetCurrentGameModeType(), GameModes::E_GAME_MODE_TYPE_CHALLENGE);
    // What the answers leave out keeps its default.
    EXPECT_EQ(progress.GetCurrentLevelScore(u"Ana"), 0);
    EXPECT_EQ(progress.getCurrentChallengeData(), nullptr);

    EXPECT_EQ(PlayerProgressQuery::SetHandler(nullptr), &player);
    EXPECT_FALSE(PlayerProgressQuery::Get().CurrentPlayerIsAProfilePlayer());
}

} // namespace
