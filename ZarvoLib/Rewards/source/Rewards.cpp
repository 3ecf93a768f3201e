/*
 * Runs the awards screen: first the stars won on the level with the rising star total, then one
 * reward panel after another. Construct gathers the results, builds all parts and attaches them to
 * layers of the layout; Play then enters the star phase, or goes straight to the rewards when
 * there is no new best star award. Update has to run every frame after the layout has placed its
 * layers, because it adds fixed offsets to those places. GoToNextReward is the owner's way to skip
 * or advance, and IsIdle tells whether something is still moving. The state ends at finished, at
 * once if there are no rewards.
 */
#include "ZarvoLibRewards/Rewards.h"

#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAnimation/AnimationLayer.h"
#include "ZarvoLibAnimation/AnimationSetInstance.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibTypes/WorldScreenCarSelect.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "VyStdC/Integer.h"

namespace ZarvoLib {

namespace {

using Range = AudioDictionary::Range;
using Vector2 = Microsoft::Xna::Framework::Vector2;

// Offsets from the places given by the layout layers; UpdateOffsets adds them again each frame.
const Vector2 K_HEADING_OFFSET{-90.0f, -430.0f};
const Vector2 K_SIGN_OFFSET{-8.0f, 0.0f};
const Vector2 K_SCORE_OFFSET{-280.0f, 4.0f};
constexpr float K_SIGN_SCALE = 0.53f;
constexpr float K_SCORE_HEIGHT = 58.0f;
constexpr int KI_TEXTURE_PASS_DRAW_LAYER = 10;

// The closing line of the star phase by the number of new stars; no line when none were won and
// the level's five awards were all held already.
Range StarLine(int newStars, bool allHeld)
{
    switch (newStars) {
    case 0:
        return allHeld ? Range()
                       : Range(AudioDictionary::E_VO_REWARDS_NO_STARS_1,
                               AudioDictionary::E_VO_REWARDS_NO_STARS_2);
    case 1:
        return Range(AudioDictionary::E_VO_REWARDS_ONE_STAR);
    case 2:
        return Range(AudioDictionary::E_VO_REWARDS_TWO_STARS);
    case 3:
        return Range(AudioDictionary::E_VO_REWARDS_THREE_STARS);
    case 4:
        return Range(AudioDictionary::E_VO_REWARDS_FOUR_STARS);
    case 5:
        return Range(AudioDictionary::E_VO_REWARDS_FIVE_STARS, AudioDictionary::E_VO_REWARDS_ALL_STARS);
    default:
        return Range(AudioDictionary::E_VO_REWARDS_NO_STARS_1, AudioDictionary::E_VO_REWARDS_NO_STARS_2);
    }
}

} // namespace

Rewards::~Rewards()
{
    Destruct();
}

// Attaches a frame to a named layer and reports whether that worked. The result is kept for frames
// that need an offset, since only a frame the layout repositions may have one added each frame.
bool Rewards::Follow(CGt2dFrame* frame, const char16_t* layer)
{
    AnimationLayer* found = mpLayout ? mpLayout->GetLayerBySourceName(layer) : nullptr;
    if (!found)
        return false;
    found->AddFollowerFrame(frame);
    return true;
}

void Rewards::Construct(AnimationSetInstance* layout)
{
    mpLayout = layout;
    miState = E_STATE_NOT_STARTED;
    miCurrentReward = 0;
    mbStarVoiceOverQueued = false;
    mHeading.Construct(1.0f);
    mHeading.mText.setStringID(StringId::HEADING_ZUDAV_AWARDS);
    mHeading.SetStyle(Button::E_STYLE_TITLE_NAME, false);
    mHeading.setPressFeedback(false);
    mIntersectionSign.setImageTexture(
        UIImageDictionary::GetTexture(IntersectionSignName(Progression::getCurrentIntersectionIndex())));
    // The stars have to be built before the total, because building them is what counts the new
    // ones.
    mRewardStars.Construct(layout);
    miNewStars = mRewardStars.miNumNewStars;
    // The total is taken to include the new stars already, so they are subtracted for the starting
    // figure: a total of 42 with 3 new ones starts at 39 and counts up to 42. The start delay
    // grows with the number of new stars, leaving time for their cards and pops.
    mTotalStarAmount.Construct(Progression::GetTotalStarsWon() - miNewStars, miNewStars, KF_STAR_INTERVAL,
                               KF_START_DELAY_PER_STAR * static_cast<float>(miNewStars), KF_END_DELAY);
    SetupRewards();
    mScoreText.Construct(
        Fonts::m2dHelveticaStdBd,
        LanguageManager::FormatNumber(WorldScreenObjects::mPlayer.getScore(), true, 0, false), K_SCORE_HEIGHT,
        CGt2dObjectText::E_TEXT_EFFECT_NONE);
    mbSignFollows = Follow(&mIntersectionSign, K_BLOCK_BACKING_LAYER);
    mbScoreFollows = Follow(&mScoreText, K_BLOCK_BACKING_LAYER);
    mbHeadingFollows = Follow(&mHeading, K_POST_LAYER);
    Follow(&mTotalStarAmount, K_STAR_COLLECTION_LAYER);
    mbRewardsFollow = false;
    // Every reward follows the same layer, so the last result holds for all of them. With no
    // rewards the flag stays false.
    for (Reward* reward : maRewards)
        mbRewardsFollow = Follow(reward, K_BLOCK_BACKING_LAYER);
}

// Queues the rewards in the order they are shown. A new vehicle and a new paint job can both
// appear; the hint about the next unlock is added only when there is neither and vehicles remain
// to be unlocked. The list holds owning raw pointers that only Destruct deletes, so Destruct has
// to come before a second build.
void Rewards::SetupRewards()
{
    maRewards.clear();
    const Vector2 vehicleOffset(0.0f, 140.0f);
    const Vector2 otherOffset(0.0f, 120.0f);
    if (Results::mbNewVehicle)
        maRewards.push_back(new RewardVehicle(
            vehicleOffset,
            Range(AudioDictionary::E_VO_REWARDS_NEW_CAR_1, AudioDictionary::E_VO_REWARDS_NEW_CAR_5),
            Results::mNewVehicleUnlocked, StringId::NEW_VEHICLE_UNLOCKED));
    if (Results::mbNewPaintJob)
        maRewards.push_back(new RewardVehicle(vehicleOffset, Range(), Results::mNewPaintJobUnlocked,
                                              StringId::NEW_PAINT_JOB_UNLOCKED));
    if (!Results::mbNewVehicle && !Results::mbNewPaintJob && Profile::MoreVehiclesToUnlock()) {
        char16_t digits[16] = {};
        Vy::StdC::I32toa(Profile::GetNextVehicleToUnlockThreshold(), digits, 10);
        const vystl::wstring argument(digits);
        auto* reward = new Reward();
        reward->Construct(otherOffset, Range(), AudioDictionary::E_REWARDS_TEXT_WHOOSH,
                          StringId::NEXT_VEHICLE_UNLOCK_THRESHOLD, &argument, 1, Reward::E_TYPE_TEXT);
        maRewards.push_back(reward);
    }
    // However many events were unlocked, one panel is shown, for the intersection of the first in
    // the list.
    if (!Results::maNewEventsUnlocked.empty())
        maRewards.push_back(new RewardBonusEvents(
            Progression::GetIntersectionIndexFromLevel(vystl::wstring(Results::maNewEventsUnlocked[0])),
            otherOffset, Range(AudioDictionary::E_VO_REWARDS_NEW_EVENTS_2), AudioDictionary::E_HAMMOND_1));
}

// Finishes at once when there is nothing to show, so in the reward phase the list is never empty
// and indexing it by the current reward is valid.
void Rewards::StartRewardPhase()
{
    if (maRewards.empty()) {
        miState = E_STATE_FINISHED;
        return;
    }
    maRewards[static_cast<size_t>(miCurrentReward)]->PlayIn();
    PlayRewardAudio(maRewards[static_cast<size_t>(miCurrentReward)]);
    miState = E_STATE_REWARDS;
}

void Rewards::Play()
{
    if (Results::mbNewBestStarAward) {
        // The counter rests in its done state until this write. It has to be started before the
        // star phase begins, or Update would see it done and leave the phase straight away.
        mTotalStarAmount.miState = TotalStarAmount::E_STATE_START_DELAY;
        mRewardStars.Play();
        miState = E_STATE_STARS;
        return;
    }
    StartRewardPhase();
}

// Voice-over and sound are independent: a reward may have both, either or neither. A vehicle
// reward has no sound of its own, so it plays the select sound of its vehicle type instead.
void Rewards::PlayRewardAudio(Reward* reward)
{
    if (reward->mVoiceOverRange.IsValid())
        VoiceOverQueue::AddToQueue(new VoiceOverRequest(reward->mVoiceOverRange, KI_REWARD_VO_PRIORITY));
    if (reward->mSound != AudioDictionary::E_AUDIO_NONE) {
        AudioMixer::CreateInstance(mpRewardSound, reward->mSound);
        if (mpRewardSound)
            mpRewardSound->Play();
    } else if (reward->mType == Reward::E_TYPE_VEHICLE) {
        WorldScreenCarSelect::PlayCarSelectSound(reward->mpVehicleType);
    }
}

// Queues the closing line once per Construct. With no new stars the star part counts as finished
// from the start, so the line is queued on the first Update.
void Rewards::UpdateVoiceOver()
{
    // The star phase is over once every star has popped and every card has faded out.
    if (!mRewardStars.IsFinished())
        return;
    if (mbStarVoiceOverQueued)
        return;
    // Set even if no line follows, so that the choice is made only once.
    mbStarVoiceOverQueued = true;
    // Without a profile player nothing of the level is held.
    const bool allHeld = Profile::CurrentPlayerIsAProfilePlayer() && Profile::AmountOfStarsWon() == 5;
    const Range line = StarLine(miNewStars, allHeld);
    if (line.IsValid())
        VoiceOverQueue::AddToQueue(new VoiceOverRequest(line, KI_STAR_VO_PRIORITY));
}

void Rewards::Update()
{
    UpdateVoiceOver();
    mRewardStars.Update();
    mTotalStarAmount.Update();
    for (Reward* reward : maRewards) {
        reward->Update();
        // Following sets each reward's position anew, so the offset is added to a fresh value: a
        // layer at y 300 and an offset of 140 give 440 in every frame. The handle at the top
        // centre makes the panel centre on the layer.
        if (mbRewardsFollow) {
            reward->setHandle(Vector2(0.5f, 0.0f));
            reward->setPosition(reward->getPosition() + reward->mOffset);
        }
    }
    // Leaves the star phase by itself once the count-up is done; no call to GoToNextReward is
    // needed.
    if (miState == E_STATE_STARS && mTotalStarAmount.miState == TotalStarAmount::E_STATE_DONE)
        StartRewardPhase();
    // The size is cast before 1 is subtracted, keeping the comparison signed. The last reward
    // stays on screen, idle, when the state becomes finished.
    if (miState == E_STATE_REWARDS && miCurrentReward == static_cast<int>(maRewards.size()) - 1 &&
        maRewards.back()->miState == Reward::E_STATE_IDLE)
        miState = E_STATE_FINISHED;
    UpdateOffsets();
}

// Handles and scales are written again along with the positions, because following a layer also
// changes a frame's scale. The sign hangs from its bottom right corner, the heading and score from
// their top left.
void Rewards::UpdateOffsets()
{
    // Offsets are added to the places the layout has just given; a frame that follows no layer
    // keeps its own place rather than drifting by its offset every frame.
    if (mbHeadingFollows) {
        mHeading.setHandle(Vector2(0.0f, 0.0f));
        mHeading.setPosition(mHeading.getPosition() + K_HEADING_OFFSET);
        mHeading.setScaleFloat(1.0f);
    }
    if (mbSignFollows) {
        mIntersectionSign.setHandle(Vector2(1.0f, 1.0f));
        mIntersectionSign.setScaleFloat(K_SIGN_SCALE);
        mIntersectionSign.setPosition(mIntersectionSign.getPosition() + K_SIGN_OFFSET);
    }
    if (mbScoreFollows) {
        mScoreText.setHandle(Vector2(0.0f, 0.0f));
        mScoreText.setPosition(mScoreText.getPosition() + K_SCORE_OFFSET);
    }
    if (AnimationLayer* pass = mpLayout ? mpLayout->GetLayerBySourceName(K_TEXTURE_PASS_LAYER) : nullptr)
        pass->setLayer(KI_TEXTURE_PASS_DRAW_LAYER);
}

// One call does one step. A reward still sliding in snaps to its place; an idle one fades out
// while the next slides in; an idle last one ends the screen.
void Rewards::GoToNextReward()
{
    if (miState == E_STATE_REWARDS) {
        Reward* current = maRewards[static_cast<size_t>(miCurrentReward)];
        if (current->miState != Reward::E_STATE_IDLE) {
            current->SetToIdle();
        } else if (miCurrentReward + 1 < static_cast<int>(maRewards.size())) {
            current->PlayOut();
            ++miCurrentReward;
            maRewards[static_cast<size_t>(miCurrentReward)]->PlayIn();
            PlayRewardAudio(maRewards[static_cast<size_t>(miCurrentReward)]);
        } else {
            miState = E_STATE_FINISHED;
        }
    } else if (miState == E_STATE_STARS) {
        // During the count-up only the star pops are cut short. The counter runs on, and the phase
        // lasts until it is done.
        if (mTotalStarAmount.miState != TotalStarAmount::E_STATE_DONE)
            mRewardStars.SetToIdle();
        else
            StartRewardPhase();
    }
}

// Before Play and after the end nothing is awaited, so both count as idle.
bool Rewards::IsIdle() const
{
    if (miState == E_STATE_REWARDS)
        return maRewards[static_cast<size_t>(miCurrentReward)]->miState == Reward::E_STATE_IDLE;
    if (miState == E_STATE_STARS)
        return mTotalStarAmount.miState == TotalStarAmount::E_STATE_DONE;
    return true;
}

// Each reward leaves the tree before it is destructed and deleted. The layout is not owned here:
// its pointer is only cleared, after the stars that also hold it are gone.
void Rewards::Destruct()
{
    AudioMixer::DestroyInstance(mpRewardSound);
    mRewardStars.Destruct();
    mHeading.mText.Destruct();
    delete mHeading.mpAnimationSetInstance;
    mHeading.mpAnimationSetInstance = nullptr;
    mScoreText.Destruct();
    mTotalStarAmount.Destruct();
    for (Reward*& reward : maRewards) {
        reward->RemoveFromTree();
        reward->Destruct();
        delete reward;
        reward = nullptr;
    }
    maRewards.clear();
    mpLayout = nullptr;
}

// Adds the rewards that exist at this moment, so Construct has to come first.
void Rewards::OnAddToTree()
{
    AddChild(&mScoreText, 1);
    AddChild(&mTotalStarAmount, 1);
    AddChild(&mHeading, 1);
    AddChild(&mIntersectionSign, 1);
    AddChild(&mRewardStars, 1);
    for (Reward* reward : maRewards)
        AddChild(reward, 1);
}

void Rewards::OnRemoveFromTree()
{
    RemoveChild(&mRewardStars);
    RemoveChild(&mScoreText);
    RemoveChild(&mHeading);
    RemoveChild(&mIntersectionSign);
    RemoveChild(&mTotalStarAmount);
    for (Reward* reward : maRewards)
        RemoveChild(reward);
}

} // namespace ZarvoLib
