#include "ZarvoLibRewards/Rewards.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "AudioTestScope.h"
#include "VyText/StringHelpers.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibProgression/StarAward.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibResults/Results.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibScreens/RewardScreen.h"
#include "ZarvoLibRewards/TotalStarAmount.h"
#include "ZarvoLibView/View.h"

using namespace ZarvoLib;

namespace {

constexpr float K_DT = 1.0f / 60.0f;
namespace Gfx = Microsoft::Xna::Framework::Graphics;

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
        // Pictures with a size, so that the stars' scales read back.
        for (const char16_t* name : K_PICTURES)
            TextureSheetManager::AddTexture(name, new CGtTexture(nullptr, Gfx::Rectangle(0, 0, 64, 64),
                                                                 Microsoft::Xna::Framework::Vector2(64, 64)));
    }
    void TearDown() override
    {
        Clear();
        // The rewards play the car-select sound through the world screen, which keeps it until its
        // sounds are destroyed; a later test's mixer would otherwise free it under it.
        WorldScreen::DestroySounds();
        for (const char16_t* name : K_PICTURES) {
            const auto found =
                TextureSheetManager::mDictionary.find(TextureSheetManager::NormaliseName(name));
            if (found != TextureSheetManager::mDictionary.end()) {
                delete found->second;
                TextureSheetManager::mDictionary.erase(found);
            }
        }
    }
    static constexpr const char16_t* K_PICTURES[] = {RewardStars::K_STAR_IMAGE,
                                                     RewardStars::K_BLACK_STAR_IMAGE};
    static void Clear()
    {
        Results::mbNewVehicle = Results::mbNewPaintJob = Results::mbNewBestStarAward = false;
        Results::mNewVehicleUnlocked.clear();
        Results::mNewPaintJobUnlocked.clear();
        Results::maNewEventsUnlocked.clear();
        // No vehicle thresholds, as before the progression is built (a test that built the game's
        // progression and profile left them), so no next-vehicle text joins the rewards.
        Progression::maVehicleUnlockThresholds.clear();
    }
    static void Frames(Rewards& rewards, int count)
    {
        for (int i = 0; i < count; ++i)
            rewards.Update();
    }
    AudioTest::AudioTestScope mAudio{{45, 63, 64, 65}};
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

// The displays and the counter follow layout layers, which set their scale every frame: each keeps
// the size it was built with, scaled, so the handle the sequence gives centres a display on its
// layer instead of hanging it off to the right of it.
TEST_F(RewardsTest, TheFollowersKeepTheirSizeUnderTheLayersScaleSoTheHandleCentresThem)
{
    using Microsoft::Xna::Framework::Vector2;
    TextureSheetManager::AddTexture(TotalStarAmount::K_STAR_IMAGE,
                                    new CGtTexture(nullptr, Gfx::Rectangle(0, 0, 64, 64), Vector2(64, 64)));
    RewardBonusEvents events(0, Vector2(0.0f, 120.0f), AudioDictionary::Range(),
                             static_cast<AudioDictionary::EAudio>(45));
    RewardVehicle vehicle(Vector2(0.0f, 140.0f), AudioDictionary::Range(), u"medium_player_red",
                          StringId::NEW_VEHICLE_UNLOCKED);
    TotalStarAmount counter;
    counter.Construct(3, 0, 0.0f, 0.0f, 0.0f);
    const std::pair<const char*, CGt2dFrame*> followers[] = {
        {"bonus events", &events}, {"vehicle", &vehicle}, {"star counter", &counter}};
    for (const auto& [name, frame] : followers) {
        SCOPED_TRACE(name);
        const Vector2 built = frame->getInnerSize();
        ASSERT_GT(built.X, 0.0f);
        ASSERT_GT(built.Y, 0.0f);
        frame->setScaleFloat(0.5f);
        EXPECT_FLOAT_EQ(frame->getInnerSize().X, built.X * 0.5f);
        EXPECT_FLOAT_EQ(frame->getInnerSize().Y, built.Y * 0.5f);
        frame->setHandle(Vector2(0.5f, 0.0f));
        frame->setPosition(Vector2(640.0f, 300.0f));
        EXPECT_FLOAT_EQ(frame->getTopLeft().X, 640.0f - built.X * 0.25f);
    }
    events.Destruct();
    vehicle.Destruct();
    counter.Destruct();
    const auto found = TextureSheetManager::mDictionary.find(
        TextureSheetManager::NormaliseName(TotalStarAmount::K_STAR_IMAGE));
    ASSERT_NE(found, TextureSheetManager::mDictionary.end());
    delete found->second;
    TextureSheetManager::mDictionary.erase(found);
}

// A level of five score awards; the awards at the given indices won in this attempt.
class FiveAwardLevel : public Level {
public:
    explicit FiveAwardLevel(std::initializer_list<int> wonNow, int awards = RewardStars::KI_NUM_STARS)
    {
        for (int i = 0; i < awards; ++i)
            AddStarAward(EStarAwardType::E_STAR_AWARD_SCORE, StringId::EMPTY_STRING,
                         StarAwardParam(1000 * i));
        Progression::setCurrentLevel(this);
        StarAwardManager::getCurrentLevelStarsWon().clear();
        for (int index : wonNow)
            StarAwardManager::getCurrentLevelStarsWon().push_back(
                maStarAwards[static_cast<size_t>(index)].get());
        Results::mbNewBestStarAward = wonNow.size() > 0;
    }
    ~FiveAwardLevel() override
    {
        StarAwardManager::getCurrentLevelStarsWon().clear();
        Progression::setCurrentLevel(nullptr);
    }
    std::int32_t getGameModeLevelID() const override { return 1; }
    std::int32_t getGameModeTypeID() const override { return KI_CLASSIC_TYPE_ID; }
};

// Two new stars (slots 0 and 2): they pop at 0.5-1.0 s and 1.7-2.2 s with one award sound each at
// their largest, each with a card that slides in, pops its star and fades; the counter ends two
// higher; the closing star line is queued once, after the last card has faded; the reward phase
// starts only once the counter is done.
TEST_F(RewardsTest, NewStarsPopInTheirSlotsWithCardsAndCountUpBeforeTheRewards)
{
    FiveAwardLevel level({0, 2});
    Results::mbNewVehicle = true;
    Results::mNewVehicleUnlocked = u"medium_player_red";
    Rewards rewards;
    rewards.Construct(nullptr);
    EXPECT_EQ(rewards.miNewStars, 2);
    RewardStars& stars = rewards.mRewardStars;
    ASSERT_EQ(stars.maDescriptions.size(), 2u);
    for (int slot = 0; slot < RewardStars::KI_NUM_STARS; ++slot) {
        ASSERT_NE(stars.maStars[slot], nullptr);
        const bool won = slot == 0 || slot == 2;
        EXPECT_EQ(stars.maStars[slot]->mbAnimating, won) << slot;
        EXPECT_EQ(stars.maStars[slot]->mStar.getVisible(), won) << slot << ": the gold star shows when held";
        EXPECT_TRUE(stars.maStars[slot]->mBlackStar.getVisible());
    }
    const int start = Vy::Text::AtoI32(rewards.mTotalStarAmount.getCountText().getText().c_str());
    rewards.Play();
    EXPECT_EQ(rewards.miState, Rewards::E_STATE_STARS);
    EXPECT_FALSE(rewards.IsIdle());

    // Per slot: the first frame the star grows, and the frames its award sound starts.
    float growsAt[2] = {-1.0f, -1.0f}, restsAt[2] = {-1.0f, -1.0f};
    std::vector<float> soundsAt[2];
    float lineAt = -1.0f, rewardsAt = -1.0f;
    const int slots[2] = {0, 2};
    for (int frame = 1; frame <= 400; ++frame) {
        MixerInstance* before[2] = {stars.maStars[0]->mpSound, stars.maStars[2]->mpSound};
        rewards.Update();
        const float t = static_cast<float>(frame) * K_DT;
        for (int i = 0; i < 2; ++i) {
            const RewardStars::RewardStar* star = stars.maStars[slots[i]];
            if (growsAt[i] < 0.0f && star->mStar.getScale().X > 0.0f)
                growsAt[i] = t;
            if (restsAt[i] < 0.0f && star->IsPopFinished())
                restsAt[i] = t;
            if (star->mpSound && star->mpSound != before[i])
                soundsAt[i].push_back(t);
        }
        if (lineAt < 0.0f && Requested() > 0 &&
            VoiceOverQueue::getRequested().front().miPriority == Rewards::KI_STAR_VO_PRIORITY)
            lineAt = t;
        if (rewardsAt < 0.0f && rewards.miState == Rewards::E_STATE_REWARDS)
            rewardsAt = t;
    }
    const float expectedGrow[2] = {0.5f, 1.7f};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(slots[i]);
        EXPECT_NEAR(growsAt[i], expectedGrow[i], 2.0f * K_DT);
        EXPECT_NEAR(restsAt[i], expectedGrow[i] + 0.5f, 2.0f * K_DT);
        ASSERT_EQ(soundsAt[i].size(), 1u);
        EXPECT_NEAR(soundsAt[i][0], expectedGrow[i] + 0.3f, 2.0f * K_DT);
        EXPECT_FLOAT_EQ(stars.maStars[slots[i]]->mStar.getScale().X, RewardStars::KF_STAR_REST_SCALE);
        EXPECT_EQ(stars.maDescriptions[static_cast<size_t>(i)]->miState,
                  RewardStarDescription::E_STATE_FADING_OUT);
        EXPECT_TRUE(stars.maDescriptions[static_cast<size_t>(i)]->IsFadeFinished());
    }
    // The last card rests at 1.2 + 0.5 s, pops its star by 2.2 s and has faded at 2.5 s.
    EXPECT_NEAR(lineAt, 2.5f, 3.0f * K_DT) << "the line is chosen at the start of the update after the fade";
    EXPECT_NEAR(rewardsAt, 2.0f * 1.4f + 0.4f + 0.5f, 0.1f);
    EXPECT_EQ(Vy::Text::AtoI32(rewards.mTotalStarAmount.getCountText().getText().c_str()), start + 2);
    int starLines = 0;
    for (const VoiceOverRequest& request : VoiceOverQueue::getRequested()) {
        if (request.miPriority != Rewards::KI_STAR_VO_PRIORITY)
            continue;
        ++starLines;
        EXPECT_EQ(request.mRange.getFirst(), static_cast<AudioDictionary::EAudio>(383)) << "two stars";
    }
    EXPECT_EQ(starLines, 1);
    rewards.Destruct();
}

// One card's way: 1500 to the left of its rest until its delay, 20 past its rest at delay + 0.4,
// at rest from delay + 0.5 while its star pops to 1.2 and settles at 1, then fading over 0.3 s.
TEST_F(RewardsTest, ACardSlidesInPopsItsStarAndFades)
{
    RewardStarDescription card;
    card.Construct(u"SCORE 1,000", 1.2f);
    card.Update();
    EXPECT_FLOAT_EQ(card.getPosition().X, RewardStarDescription::KF_BASE_X - 1500.0f) << "waits off-screen";
    card.Play();
    struct Mark {
        float t;
        int state;
        float x, starScale, alpha;
        // The slide covers 1520 pixels in 0.4 s: about 65 pixels a frame.
        float xTolerance;
    };
    const Mark marks[] = {
        {1.0f, RewardStarDescription::E_STATE_SLIDING_IN, 184.0f - 1500.0f, 0.0f, 1.0f, 0.0f},
        {1.6f, RewardStarDescription::E_STATE_SLIDING_IN, 204.0f, 0.0f, 1.0f, 70.0f},
        {2.0f, RewardStarDescription::E_STATE_POPPING, 184.0f, 1.2f, 1.0f, 0.0f},
        {2.35f, RewardStarDescription::E_STATE_FADING_OUT, 184.0f, 1.0f, 0.5f, 0.0f},
        {3.0f, RewardStarDescription::E_STATE_FADING_OUT, 184.0f, 1.0f, 0.0f, 0.0f},
    };
    float t = 0.0f;
    for (const Mark& mark : marks) {
        while (t + K_DT / 2.0f < mark.t) {
            card.Update();
            t += K_DT;
        }
        SCOPED_TRACE(mark.t);
        EXPECT_EQ(card.miState, mark.state);
        EXPECT_NEAR(card.getPosition().X, mark.x, mark.xTolerance + 0.01f);
        EXPECT_NEAR(card.mStar.getScale().X, mark.starScale, 0.1f);
        EXPECT_NEAR(card.getAlpha(), mark.alpha, 0.08f);
        EXPECT_FLOAT_EQ(card.getPosition().Y, RewardStarDescription::KF_BASE_Y);
    }
    EXPECT_TRUE(card.IsFadeFinished());
    card.Destruct();
}

// A tap in the star phase before the counter is done cuts the slot stars' pops short: won stars
// rest at once at their rest size, shown, and make no sound; the cards play on; the counter keeps
// counting, and the closing line still comes once the cards have faded.
TEST_F(RewardsTest, ATapDuringTheStarPhaseSetsTheStarsToRestAndTheCardsPlayOn)
{
    FiveAwardLevel level({1, 4});
    Rewards rewards;
    rewards.Construct(nullptr);
    rewards.Play();
    Frames(rewards, 6);
    rewards.GoToNextReward();
    EXPECT_EQ(rewards.miState, Rewards::E_STATE_STARS) << "the counter keeps counting";
    for (int slot : {1, 4}) {
        const RewardStars::RewardStar* star = rewards.mRewardStars.maStars[slot];
        EXPECT_FALSE(star->mbAnimating);
        EXPECT_TRUE(star->mStar.getVisible());
        EXPECT_FLOAT_EQ(star->mStar.getScale().X, RewardStars::KF_STAR_REST_SCALE);
    }
    bool sound = false;
    for (int frame = 0; frame < 180; ++frame) {
        rewards.Update();
        sound = sound || rewards.mRewardStars.maStars[1]->mpSound || rewards.mRewardStars.maStars[4]->mpSound;
    }
    EXPECT_FALSE(sound);
    for (const RewardStarDescription* card : rewards.mRewardStars.maDescriptions)
        EXPECT_EQ(card->miState, RewardStarDescription::E_STATE_FADING_OUT) << "cards are not touched";
    ASSERT_EQ(Requested(), 1);
    EXPECT_EQ(VoiceOverQueue::getRequested().front().miPriority, Rewards::KI_STAR_VO_PRIORITY);
    rewards.Destruct();
}

// Stars won in earlier attempts show at rest without a pop or a card; a level with fewer than
// five awards leaves the other slots empty; with nothing new and fewer than five held the closing
// line is queued on the first update.
TEST_F(RewardsTest, StarsHeldEarlierShowAtRestAndMissingAwardsLeaveSlotsEmpty)
{
    FiveAwardLevel level({}, 3);
    Results::mbNewBestStarAward = false;
    Rewards rewards;
    rewards.Construct(nullptr);
    EXPECT_EQ(rewards.miNewStars, 0);
    EXPECT_TRUE(rewards.mRewardStars.maDescriptions.empty());
    for (int slot = 0; slot < RewardStars::KI_NUM_STARS; ++slot) {
        const RewardStars::RewardStar* star = rewards.mRewardStars.maStars[slot];
        if (slot >= 3) {
            EXPECT_EQ(star, nullptr) << slot;
            continue;
        }
        ASSERT_NE(star, nullptr);
        EXPECT_FALSE(star->mbAnimating);
        EXPECT_FALSE(star->mStar.getVisible()) << "not held without a profile";
        EXPECT_TRUE(star->IsPopFinished());
    }
    rewards.Play();
    rewards.Update();
    ASSERT_EQ(Requested(), 1);
    EXPECT_EQ(VoiceOverQueue::getRequested().front().mRange.getFirst(),
              static_cast<AudioDictionary::EAudio>(388));
    rewards.Destruct();
}
