#include "ZarvoLibRewards/Rewards.h"

#include <gtest/gtest.h>

#include "AudioTestScope.h"
#include "VyText/StringHelpers.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ZarvoLibProgression/StarAward.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibRewards/RewardScreen.h"
#include "ZarvoLibView/View.h"

using namespace ZarvoLib;

namespace {

constexpr float K_DT = 1.0f / 60.0f;

int Requested()
{
    return static_cast<int>(VoiceOverQueue::getRequested().size());
}

class RewardsTest : public testing::Test {
protected:
    void SetUp() override
    {
        View::SetGameTimestep(K_DT);
        Clear();
        VoiceOverQueue::ClearRequested();
        WorldScreen::miPlayCarSelectSoundCalls = 0;
    }
    void TearDown() override { Clear(); }
    static void Clear()
    {
        Results::mbNewVehicle = Results::mbNewPaintJob = Results::mbNewBestStarAward = false;
        Results::mNewVehicleUnlocked.clear();
        Results::mNewPaintJobUnlocked.clear();
        Results::maNewEventsUnlocked.clear();
    }
    static void Frames(Rewards& rewards, int count)
    {
        for (int i = 0; i < count; ++i)
            rewards.Update();
    }
    AudioTest::AudioTestScope mAudio{{45, 63, 65}};
};

} // namespace

// A run with nothing new finishes at Play; the screen snapped to reaches the continue phase on
// its first update with the button shown.
TEST_F(RewardsTest, NothingNewFinishesAtPlayAndTheScreenOffersContinueAtOnce)
{
    Rewards rewards;
    rewards.Construct(nullptr);
    EXPECT_TRUE(rewards.maRewards.empty());
    rewards.Play();
    EXPECT_TRUE(rewards.getIsFinished());
    rewards.Destruct();

    RewardScreen screen;
    screen.OnEnter();
    EXPECT_EQ(screen.getPhase(), RewardScreen::E_PHASE_REWARDS) << "snapped to";
    EXPECT_FALSE(screen.getContinueButton().getVisible());
    screen.Update();
    EXPECT_EQ(screen.getPhase(), RewardScreen::E_PHASE_CONTINUE);
    EXPECT_TRUE(screen.getContinueButton().getVisible());
    screen.OnLeave();
}

// A new vehicle and a new paint job give both vehicle displays, vehicle first, and no threshold;
// several unlocked levels give one bonus-events display. A tap during a slide-in puts the display
// at rest; the next moves on; the last display ends the sequence once at rest, never faded out.
TEST_F(RewardsTest, TheDisplaysComeInOrderAndTheLastEndsTheSequenceAtRest)
{
    Results::mbNewVehicle = true;
    Results::mNewVehicleUnlocked = u"medium_player_red";
    Results::mbNewPaintJob = true;
    Results::mNewPaintJobUnlocked = u"medium_player_black";
    Results::maNewEventsUnlocked = {u"arcade4", u"classic4", u"endless4"};
    Rewards rewards;
    rewards.Construct(nullptr);
    ASSERT_EQ(rewards.maRewards.size(), 3u);
    EXPECT_EQ(rewards.maRewards[0]->mType, Reward::E_TYPE_VEHICLE);
    EXPECT_TRUE(rewards.maRewards[0]->mVoiceOverRange.IsValid());
    EXPECT_EQ(rewards.maRewards[1]->mType, Reward::E_TYPE_VEHICLE);
    EXPECT_FALSE(rewards.maRewards[1]->mVoiceOverRange.IsValid());
    EXPECT_EQ(rewards.maRewards[2]->mType, Reward::E_TYPE_BONUS_EVENTS);
    EXPECT_EQ(rewards.maRewards[2]->mSound, static_cast<AudioDictionary::EAudio>(45));

    rewards.Play();
    EXPECT_EQ(rewards.miState, Rewards::E_STATE_REWARDS);
    EXPECT_EQ(WorldScreen::miPlayCarSelectSoundCalls, 1) << "the vehicle's select sound";
    ASSERT_FALSE(VoiceOverQueue::getRequested().empty());
    EXPECT_EQ(VoiceOverQueue::getRequested().back().miPriority, Rewards::KI_REWARD_VO_PRIORITY);
    Frames(rewards, 5);
    EXPECT_FALSE(rewards.IsIdle()) << "sliding in";
    rewards.GoToNextReward();
    EXPECT_EQ(rewards.maRewards[0]->miState, Reward::E_STATE_IDLE);
    EXPECT_EQ(rewards.miCurrentReward, 0) << "a tap while sliding moves nothing on";
    rewards.GoToNextReward();
    EXPECT_EQ(rewards.miCurrentReward, 1);
    EXPECT_EQ(rewards.maRewards[0]->miState, Reward::E_STATE_FADING_OUT);
    Frames(rewards, 40);
    EXPECT_EQ(rewards.maRewards[0]->miState, Reward::E_STATE_FADED_OUT);
    EXPECT_FALSE(rewards.maRewards[0]->getVisible());
    EXPECT_TRUE(rewards.IsIdle());
    rewards.GoToNextReward();
    EXPECT_EQ(rewards.miCurrentReward, 2);
    EXPECT_FALSE(rewards.getIsFinished());
    Frames(rewards, 40);
    EXPECT_TRUE(rewards.getIsFinished());
    EXPECT_EQ(rewards.maRewards[2]->miState, Reward::E_STATE_IDLE) << "the last is never played out";
    rewards.Destruct();
}

// Two new stars: the counter ends two higher, the reward phase starts only once it is done, and
// the closing star line is queued exactly once with the default priority.
TEST_F(RewardsTest, NewStarsCountUpBeforeTheRewardsAndTheStarLineIsQueuedOnce)
{
    StarAward first(0, EStarAwardType::E_STAR_AWARD_SCORE, StringId::EMPTY_STRING, {});
    StarAward second(2, EStarAwardType::E_STAR_AWARD_SCORE, StringId::EMPTY_STRING, {});
    StarAwardManager::getCurrentLevelStarsWon().clear();
    StarAwardManager::getCurrentLevelStarsWon().push_back(&first);
    StarAwardManager::getCurrentLevelStarsWon().push_back(&second);
    Results::mbNewBestStarAward = true;
    Results::mbNewVehicle = true;
    Results::mNewVehicleUnlocked = u"medium_player_red";
    Rewards rewards;
    rewards.Construct(nullptr);
    EXPECT_EQ(rewards.miNewStars, 2);
    const int start = Vy::Text::AtoI32(rewards.mTotalStarAmount.getCountText().getText().c_str());
    rewards.Play();
    EXPECT_EQ(rewards.miState, Rewards::E_STATE_STARS);
    EXPECT_FALSE(rewards.IsIdle());
    int frames = 0;
    while (rewards.miState == Rewards::E_STATE_STARS && frames < 600) {
        rewards.Update();
        ++frames;
    }
    EXPECT_EQ(Vy::Text::AtoI32(rewards.mTotalStarAmount.getCountText().getText().c_str()), start + 2);
    EXPECT_NEAR(static_cast<float>(frames) * K_DT, 2.0f * 1.4f + 0.4f + 0.5f, 0.1f);
    EXPECT_EQ(rewards.miState, Rewards::E_STATE_REWARDS);
    Frames(rewards, 120);
    const int after = Requested();
    Frames(rewards, 120);
    EXPECT_EQ(Requested(), after) << "queued at most once";
    int starLines = 0;
    for (const VoiceOverRequest& request : VoiceOverQueue::getRequested()) {
        if (request.miPriority != Rewards::KI_STAR_VO_PRIORITY)
            continue;
        ++starLines;
        EXPECT_EQ(request.mRange.getFirst(), static_cast<AudioDictionary::EAudio>(383)) << "two stars";
    }
    EXPECT_EQ(starLines, 1);
    rewards.Destruct();
    StarAwardManager::getCurrentLevelStarsWon().clear();
}
