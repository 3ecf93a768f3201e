// From the end of a level to the high scores: the level's results recorded, the front-end load,
// the reward screen's star phase and rewards, and the player's presses on the way.
#include "MenuFlowFixture.h"

#include <cmath>

#include "VyText/StringHelpers.h"
#include "ZarvoLibNetwork/Challenge.h"
#include "ZarvoLibProfile/PlayerLevelData.h"
#include "ZarvoLibProfile/Session.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibScreens/RewardScreen.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ChallengeCompleteScreen.h"
#include "ZarvoLibWorld/VehicleTypes.h"

namespace {

using namespace MenuFlowTest;

constexpr float K_FRAME = 1.0f / 30.0f;

testing::AssertionResult At(Microsoft::Xna::Framework::Vector2 actual,
                            Microsoft::Xna::Framework::Vector2 expected)
{
    if (std::abs(actual.X - expected.X) < 1e-3f && std::abs(actual.Y - expected.Y) < 1e-3f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "at (" << actual.X << ", " << actual.Y << "), expected ("
                                       << expected.X << ", " << expected.Y << ")";
}

class RewardFlowTest : public MenuFlowFixture {
protected:
    static RewardScreen* Screen() { return static_cast<RewardScreen*>(F::mRewardScreen); }
    static int Count(const Rewards& rewards)
    {
        return Vy::Text::AtoI32(rewards.mTotalStarAmount.getCountText().getText().c_str());
    }
    // Eight stars held in two other levels of the first junction.
    static void HoldEightStars()
    {
        PlayerLevelData* classic = Profile::GetCurrentProfilePlayerLevelData(u"classic1");
        PlayerLevelData* endless = Profile::GetCurrentProfilePlayerLevelData(u"endless1");
        ASSERT_NE(classic, nullptr);
        ASSERT_NE(endless, nullptr);
        for (size_t i = 0; i < PlayerLevelData::KI_NUM_STARS; ++i) {
            classic->maStarsWon[i] = true;
            endless->maStarsWon[i] = i < 3;
        }
    }
    // The first junction's arcade level played to its end with the awards in slots 1 and 3 won
    // and that score.
    static void FinishArcadeOne(int score)
    {
        Progression::SetCurrentIntersection(0);
        Progression::SetCurrentGameMode(Progression::E_GAME_MODE_ARCADE);
        Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_NORMAL);
        Progression::SetCurrentLevel(u"arcade1");
        Progression::getCurrentSession()->StartRound();
        Results::InitializeLevel();
        Level* level = Progression::getCurrentLevel();
        ASSERT_NE(level, nullptr);
        ASSERT_EQ(level->maStarAwards.size(), 5u);
        ASSERT_TRUE(StarAwardManager::AwardStar(level->maStarAwards[1].get()));
        ASSERT_TRUE(StarAwardManager::AwardStar(level->maStarAwards[3].get()));
        WorldScreen::mPlayer.Reset();
        WorldScreen::mPlayer.AddScore(score);
        Profile::FinishedLevel();
    }
};

// Two new stars bring the total to ten, which unlocks the first vehicle; the run also opens the
// next junction. The front-end load leaves to the rewards: the stars in slots 1 and 3 pop at
// 0.5-1.0 s and 1.7-2.2 s, the counter adds two, then the vehicle and the bonus events come in.
// Presses count only while the sequence waits and only on the shown continue button.
TEST_F(RewardFlowTest, AFinishedLevelPlaysItsStarsAndRewardsAndContinuesToTheHighScores)
{
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    HoldEightStars();
    FinishArcadeOne(1234567);
    EXPECT_TRUE(Results::mbNewBestStarAward);
    EXPECT_TRUE(Results::mbNewVehicle);
    EXPECT_EQ(Results::mNewVehicleUnlocked, u"light_player_red");
    EXPECT_FALSE(Results::maNewEventsUnlocked.empty());

    F::StartFrontEndLoad();
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_FRONT_END_LOAD, 5));
    ASSERT_TRUE(RunToScreen(F::E_SCREEN_REWARDS, 100));
    RewardScreen* screen = Screen();
    Rewards& rewards = screen->getRewards();
    EXPECT_EQ(screen->getPhase(), RewardScreen::E_PHASE_REWARDS);
    ASSERT_EQ(rewards.miState, Rewards::E_STATE_STARS);
    EXPECT_EQ(rewards.miNewStars, 2);
    EXPECT_EQ(screen->getModeTitle().getText(), vystl::wstring(u"ZERU REZI"));
    EXPECT_EQ(rewards.mScoreText.getText(), vystl::wstring(u"1,234,567"));
    ASSERT_EQ(rewards.maRewards.size(), 2u);
    const Reward* vehicle = rewards.maRewards[0];
    EXPECT_EQ(vehicle->mType, Reward::E_TYPE_VEHICLE);
    ASSERT_NE(vehicle->mpVehicleType, nullptr);
    EXPECT_EQ(vehicle->mpVehicleType, VehicleTypes::FindVehicle(u"light_player_red"));
    EXPECT_EQ(static_cast<const RewardVehicle*>(vehicle)->mNamePlate.mText.getStringID(),
              vehicle->mpVehicleType->meDisplayName)
        << "the plate names the unlocked vehicle";
    EXPECT_EQ(rewards.maRewards[1]->mType, Reward::E_TYPE_BONUS_EVENTS);
    const int start = Count(rewards);
    EXPECT_EQ(start, 8);

    // The star phase, frame by frame; pad A half a second in does nothing while the sequence
    // animates.
    float grows[2] = {-1.0f, -1.0f}, rests[2] = {-1.0f, -1.0f};
    int counts = 0, shown = start;
    bool sawRewardPhase = false;
    for (int frame = 1; frame <= 150 && rewards.miState == Rewards::E_STATE_STARS; ++frame) {
        Frame(frame == 15);
        if (frame == 15) {
            EXPECT_TRUE(rewards.mRewardStars.maStars[3]->mbAnimating) << "the press cut nothing short";
            EXPECT_FALSE(screen->getContinueButton().getVisible());
        }
        const float t = static_cast<float>(frame) * K_FRAME;
        for (int i = 0; i < 2; ++i) {
            const RewardStars::RewardStar* star = rewards.mRewardStars.maStars[1 + 2 * i];
            if (grows[i] < 0.0f && star->mStar.getScale().X > 0.01f)
                grows[i] = t;
            if (rests[i] < 0.0f && star->IsPopFinished())
                rests[i] = t;
        }
        if (Count(rewards) != shown) {
            ++counts;
            shown = Count(rewards);
        }
        sawRewardPhase = rewards.miState == Rewards::E_STATE_REWARDS;
    }
    EXPECT_TRUE(sawRewardPhase);
    const float from[2] = {0.5f, 1.7f};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(grows[i], from[i], 2.0f * K_FRAME) << i;
        EXPECT_NEAR(rests[i], from[i] + 0.5f, 2.0f * K_FRAME) << i;
    }
    EXPECT_EQ(counts, 2);
    EXPECT_EQ(Count(rewards), start + 2);

    // The vehicle slides in; once it rests the button shows. A touch off the button does nothing;
    // a touch on it brings the bonus events in, and a second touch while they slide does nothing.
    ASSERT_TRUE(RunUntil([&] { return rewards.IsIdle(); }, 30));
    Frame();
    ASSERT_TRUE(screen->getContinueButton().getVisible());
    const Microsoft::Xna::Framework::Vector2 button = Centre(&screen->getContinueButton());
    TapAt({40.0f, 40.0f});
    EXPECT_EQ(rewards.miCurrentReward, 0);
    TapAt(button);
    EXPECT_EQ(rewards.miCurrentReward, 1);
    EXPECT_EQ(rewards.maRewards[0]->miState, Reward::E_STATE_FADING_OUT);
    TapAt(button);
    EXPECT_EQ(rewards.maRewards[1]->miState, Reward::E_STATE_SLIDING_IN)
        << "hidden, the button takes no touch";
    EXPECT_FALSE(rewards.getIsFinished());

    // The last display ends the sequence as it comes to rest; then pad A continues.
    ASSERT_TRUE(RunUntil([&] { return screen->getPhase() == RewardScreen::E_PHASE_CONTINUE; }, 30));
    EXPECT_EQ(rewards.miState, Rewards::E_STATE_FINISHED);
    EXPECT_EQ(rewards.maRewards[1]->miState, Reward::E_STATE_IDLE);
    EXPECT_TRUE(screen->getContinueButton().getVisible());
    Frame(true);
    EXPECT_TRUE(RunToScreen(F::E_SCREEN_HISCORES, 10));
}

// After a challenge the rewards continue to the challenge results: type 2 for a challenge the
// player started, type 1 for one answered. Each entry rebuilds the screen; the mode names the
// title and colours the tint, and the followers sit at their offsets from the layout's layers
// however many frames pass.
TEST_F(RewardFlowTest, AfterAChallengeTheRewardsContinueToTheChallengeResultsInTheModesColours)
{
    using Gfx = Microsoft::Xna::Framework::Graphics::Color;
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Challenge = Network::Challenge;
    struct Case {
        Progression::EGameMode mode;
        Challenge::EChallengeType challenge;
        const char16_t* title;
        Gfx colour;
        ChallengeCompleteScreen::EResultsType results;
    };
    const Case cases[] = {
        {Progression::E_GAME_MODE_CLASSIC, Challenge::E_CHALLENGE_TYPE_NEW, u"VOVA RA", Gfx::getEventVovaRa(),
         static_cast<ChallengeCompleteScreen::EResultsType>(2)},
        {Progression::E_GAME_MODE_ENDLESS, Challenge::E_CHALLENGE_TYPE_THEIR_TURN, u"ZIDI ZUDI",
         Gfx::getEventZidiZudi(), static_cast<ChallengeCompleteScreen::EResultsType>(1)},
        {Progression::E_GAME_MODE_ARCADE, Challenge::E_CHALLENGE_TYPE_HEAD_TO_HEAD, u"ZERU REZI",
         Gfx::getEventRoadBlock(), static_cast<ChallengeCompleteScreen::EResultsType>(1)},
    };
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    Progression::SetCurrentIntersection(0);
    Progression::SetCurrentLevel(u"arcade1");
    Progression::SetCurrentGameModeType(Progression::E_GAME_MODE_TYPE_CHALLENGE);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode);
        Challenge challenge(0, c.challenge);
        Progression::SetCurrentChallengeData(&challenge);
        Progression::SetCurrentGameMode(c.mode);
        Results::InitializeLevel();
        Results::maNewEventsUnlocked.clear();
        F::StartFrontEndLoad();
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_REWARDS, 100));
        RewardScreen* screen = Screen();
        const Rewards& rewards = screen->getRewards();
        ASSERT_EQ(rewards.maRewards.size(), 1u) << "the stars needed for the next vehicle";
        EXPECT_EQ(rewards.maRewards[0]->mType, Reward::E_TYPE_TEXT);
        ASSERT_TRUE(RunUntil([&] { return screen->getPhase() == RewardScreen::E_PHASE_CONTINUE; }, 30));
        for (int i = 0; i < 5; ++i)
            Frame();

        EXPECT_EQ(screen->getModeTitle().getText(), vystl::wstring(c.title));
        AnimationLayer* tint = LayerOf(screen, RewardScreen::K_TINT_LAYER);
        AnimationLayer* backing = LayerOf(screen, Rewards::K_BLOCK_BACKING_LAYER);
        AnimationLayer* post = LayerOf(screen, Rewards::K_POST_LAYER);
        ASSERT_TRUE(tint && backing && post);
        EXPECT_EQ(tint->getColour(), c.colour);
        const Vector2 p = backing->getPosition();
        EXPECT_TRUE(At(screen->getModeTitle().getPosition(), p + Vector2(350.0f, -55.0f)));
        EXPECT_TRUE(At(screen->getModeTitle().getHandle(), Vector2(1.0f, 0.0f)));
        EXPECT_TRUE(At(rewards.mScoreText.getPosition(), p + Vector2(-280.0f, 4.0f)));
        EXPECT_TRUE(At(rewards.mIntersectionSign.getPosition(), p + Vector2(-8.0f, 0.0f)));
        EXPECT_TRUE(At(rewards.mHeading.getPosition(), post->getPosition() + Vector2(-90.0f, -430.0f)));
        EXPECT_TRUE(At(rewards.maRewards[0]->getPosition(), p + Vector2(0.0f, 120.0f)));
        for (int slot = 0; slot < RewardStars::KI_NUM_STARS; ++slot) {
            ASSERT_NE(rewards.mRewardStars.maStars[slot], nullptr);
            EXPECT_TRUE(At(rewards.mRewardStars.maStars[slot]->getPosition(),
                           p + Vector2(125.0f + 51.0f * static_cast<float>(slot), 31.0f)))
                << slot;
        }
        AnimationLayer* pass = LayerOf(screen, Rewards::K_TEXTURE_PASS_LAYER);
        ASSERT_NE(pass, nullptr);
        EXPECT_EQ(pass->getLayer(), 10);

        Frame(true);
        ASSERT_TRUE(RunToScreen(F::E_SCREEN_CHALLENGE_COMPLETE, 100));
        EXPECT_EQ(F::mChallengeCompleteScreen->getResultsType(), c.results);
        Progression::SetCurrentChallengeData(nullptr);
    }
}

} // namespace
