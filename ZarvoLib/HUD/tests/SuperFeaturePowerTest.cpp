// The super-feature power message and its bar: timing by the power kept, the fill, the escape
// slots' flight, the announcement, the lighting variant and the points. Frames of 1/32 s.
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestScope.h"
#include "HUDTestSupport.h"
#include "ZarvoLibAudio/MixerInstance.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibHUD/ArcadeEscapedSegment.h"
#include "ZarvoLibHUD/ArcadeEscapes.h"
#include "HUDMessageSuperFeaturePower.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLighting/LightingMixer.h"
#include "ZarvoLibResults/Results.h"

namespace {

using namespace ZarvoLib;
using HUDTest::KF_STEP;
using AD = AudioDictionary;
using IMG = ImageDictionary;
using Microsoft::Xna::Framework::Vector2;

constexpr int KI_FRAMES_PER_SECOND = 32;

// The message reads its power, escapes and stage from static state, which SetUp and Show fill and
// TearDown clears for the next test. The fixture owns the message, and mfTime counts from the
// moment it is shown, so a test that shows a second one must call Discard and set mfTime to 0
// first.
class SuperFeaturePowerTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        // The sizes matter to the checks: the cut of the full bar is measured against its 300 x 60
        // texels.
        const struct {
            IMG::EImage image;
            int width, height;
        } cells[] = {
            {IMG::E_IMAGE_HUDMESSAGE_BACKING, 256, 64},     {IMG::E_IMAGE_HUDMESSAGE_GOOD_BACKING, 256, 64},
            {IMG::E_IMAGE_TOURISTTRAP_TORNADO, 128, 128},   {IMG::E_IMAGE_SUPER_FEATURE_BAR_EMPTY, 300, 60},
            {IMG::E_IMAGE_SUPER_FEATURE_BAR_FULL, 300, 60}, {IMG::E_IMAGE_SUPER_FEATURE_BAR_STAR, 80, 80}};
        for (const auto& cell : cells)
            mCells.Add(IMG::GetImageData(cell.image)->mPath, cell.width, cell.height);
        mStage.mSuperFeature = u"tornado";
        Progression::setCurrentStage(&mStage);
        // The tornado is the stage's finale.
        SuperFeatureManager::SetPlaying(ESuperFeature::E_TORNADO);
        SuperFeatureManager::mCurrentSuperFeature = SuperFeatureManager::mTornado;
        Results::InitializeLevel();
        Results::miBestSuperFeaturePercentage = 0;
        LightingMixer::miSuperFeatureLightingVersion = 0;
        // The percentage text is built from this format, so the tests can expect "50%" and "100%".
        SetString(StringId::FORMAT_PERCENTAGE, u"{0}%");
    }
    void TearDown() override
    {
        // The message goes first, while the feature, the escape slots and the audio it may use are
        // still in place.
        Discard();
        HUDOverlay::mArcadeEscapes.UnloadContent();
        SuperFeatureManager::SetPlaying(u"");
        SuperFeatureManager::mCurrentSuperFeature = nullptr;
        SuperFeatureManager::miSuperFeatureRawPower = 0;
        SuperFeatureManager::ResetStandIn();
        // One test lowers this limit to 5; left so, it would carry over into later tests.
        WorldScreen::miMaxNumOfEscapingVehicles = WorldScreen::KI_MAX_ESCAPED_VEHICLES;
        WorldScreen::mTrafficManager.setNumEscaped(0);
        LightingMixer::miSuperFeatureLightingVersion = 0;
        Results::miBestSuperFeaturePercentage = 0;
        HUDFixture::TearDown();
    }
    // The message out of the tree, unloaded and deleted, as the queue does.
    void Discard()
    {
        // Nothing is shown before the first case of a loop, and TearDown calls this again after
        // the last one. Setting the pointer to null below keeps a second call from deleting twice.
        if (mpMessage == nullptr)
            return;
        mpMessage->Reset();
        mpMessage->UnloadContent();
        delete mpMessage;
        mpMessage = nullptr;
    }
    // The message shown with the raw power and escapes as the super-feature manager set them.
    void Show(int rawPower, int escaped)
    {
        // Both values must be set before ShowMessage. The tests keep them in step: the raw power
        // is 4 less the number escaped, so 2 escaped gives 2 and 5 escaped gives -1.
        SuperFeatureManager::miSuperFeatureRawPower = rawPower;
        WorldScreen::mTrafficManager.setNumEscaped(escaped);
        mpMessage = new HUDMessageSuperFeaturePower(&mParent);
        mpMessage->LoadContent();
        HUDMessageData request(HUDMessageData::E_SUPER_FEATURE_POWER, 3, IMG::E_IMAGE_TOURISTTRAP_TORNADO,
                               IMG::E_IMAGE_HUDMESSAGE_GOOD_BACKING, 1.0f, StringId::EMPTY_STRING,
                               StringId::EMPTY_STRING, StringId::EMPTY_STRING, Vector2(), AD::E_AUDIO_NONE);
        mpMessage->ShowMessage(&request);
    }
    // Frames until time t (seconds, a whole number of frames); true once the message has gone.
    bool RunTo(float t)
    {
        // The time is counted from Show, not from the last call, and a time already reached runs
        // no frame. The half step absorbs rounding in t: without it a target a hair above a
        // frame's time would run one frame too many.
        while (mfTime + KF_STEP / 2 < t) {
            mParent.UpdateAnimation(KF_STEP);
            mfTime += KF_STEP;
        }
        // A message that has left the tree is not deleted, so it can still be asked for its state
        // afterwards.
        return !mpMessage->IsInTree();
    }
    static bool IsPlaying(const MixerInstance* sound)
    {
        // A sound that was never made counts as not playing.
        return sound != nullptr && sound->getState() == MixerInstance::E_STATE_PLAYING;
    }

    // Declared first so that it is destroyed last.
    AudioTest::AudioTestScope mAudio{{AD::E_POWER_BAR_FILL, AD::E_MONEY_REMOVE, AD::E_MONEY_NONE,
                                      AD::E_POWER_BAR_TEXT_PULSE_1, AD::E_POWER_BAR_TEXT_PULSE_2,
                                      AD::E_POWER_BAR_TEXT_PULSE_3, AD::E_POWER_BAR_TEXT_PULSE_4,
                                      AD::E_POWER_BAR_TEXT_PULSE_5, AD::E_HUD_MESSAGE_OUT},
                                     64,
                                     true};
    HUDTest::FakeCells mCells;
    Stage mStage;
    CGt2dFrame mParent;
    // Owned here and freed by Discard; null while no message is shown.
    HUDMessageSuperFeaturePower* mpMessage = nullptr;
    float mfTime = 0.0f;
};

TEST_F(SuperFeaturePowerTest, TheBarFillsByThePowerKeptAndAnnouncesIt)
{
    // Each escape costs a fifth of the power, and the other columns follow from what is left. With
    // 2 escaped, 60 % is kept: the fill takes 0.6 of 2.5 s and ends at 5.0 + 1.5 = 6.5 s, the
    // message goes 1.5 s later at 8.0 s, the lighting variant is 3 and the points are 60 x 100000
    // = 6000000. With nothing kept, the fill ends at the moment it would start.
    struct Case {
        const char* what;
        int rawPower;
        int escaped;
        int percentage;
        float fillEnd;
        float end;
        AD::EAudio sound;
        int lighting;
        AD::EAudio voiceOver;
        float starAlpha;
        int points;
    };
    // The lighting variant starts at 0 each case: "unchanged" stays 0.
    const Case cases[] = {
        {"no escape", 4, 0, 100, 7.5f, 9.0f, AD::E_POWER_BAR_TEXT_PULSE_5, 5,
         AD::E_VO_EXCLAMATION_MAX_CARNAGE, 1.0f, 10000000},
        {"two escaped", 2, 2, 60, 6.5f, 8.0f, AD::E_POWER_BAR_TEXT_PULSE_3, 3, AD::E_VO_EXCLAMATION_GNARLEY,
         0.5f, 6000000},
        {"five escaped", -1, 5, 0, 5.0f, 6.5f, AD::E_MONEY_NONE, 0, AD::E_VO_EXCLAMATION_OH_NO, 0.5f, 0},
    };
    // The order of the cases counts: the full-power one runs first, so that the best percentage is
    // already 100 when the lower ones follow.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Discard();
        mfTime = 0.0f;
        // The level score is not cleared between cases, so the points are checked as a difference
        // from here. The player is reset instead, and its score is compared directly.
        const int levelScore = Results::maSuperFeatureScores[E_BONUS_TORNADO].miLevelScore;
        WorldScreen::mPlayer.Reset();
        LightingMixer::miSuperFeatureLightingVersion = 0;
        // Requests left from the case before would break the check for exactly one announcement.
        VoiceOverQueue::ClearRequested();
        Show(c.rawPower, c.escaped);
        SuperFeaturePowerBar& bar = mpMessage->getPowerBar();
        EXPECT_EQ(bar.getTitleText().getStringID(), StringId::POWER_BAR_TORNADO_TITLE);

        EXPECT_FALSE(RunTo(5.0f - KF_STEP));
        EXPECT_EQ(bar.getCurrentFraction(), 0.0f) << "the fill starts at 5 s";
        EXPECT_FLOAT_EQ(mpMessage->getPowerBar().getScale().X, 1.0f) << "popped in by 4.5 s";
        // The frame before the end and the end itself are both checked, which pins the result to a
        // single frame. With 0 % this time has already been reached and no frame runs.
        EXPECT_FALSE(RunTo(c.fillEnd - KF_STEP));
        EXPECT_EQ(bar.getResultSound(), nullptr) << "not full yet";
        EXPECT_FALSE(RunTo(c.fillEnd));
        EXPECT_FLOAT_EQ(bar.getCurrentFraction(), static_cast<float>(c.percentage) / 100.0f);
        ASSERT_NE(bar.getResultSound(), nullptr);
        EXPECT_EQ(bar.getResultSound()->getAudio(), c.sound);
        EXPECT_FALSE(IsPlaying(bar.getFillSound())) << "the fill sound stops";
        EXPECT_TRUE(bar.getStar().getVisible());
        // The tolerance is one step of an 8-bit alpha, in which 0.5 would fall between 127 and
        // 128.
        EXPECT_NEAR(bar.getStar().getAlpha(), c.starAlpha, 1.0f / 255.0f);
        EXPECT_EQ(LightingMixer::miSuperFeatureLightingVersion, c.lighting);
        ASSERT_EQ(VoiceOverQueue::getRequested().size(), 1u);
        EXPECT_EQ(VoiceOverQueue::getRequested()[0].mRange.GetByIndex(0), c.voiceOver);
        EXPECT_FLOAT_EQ(SuperFeatureManager::GetFeaturePower(), static_cast<float>(c.percentage) / 100.0f);
        EXPECT_EQ(Results::miBestSuperFeaturePercentage, 100) << "never lowered by a later, lower percentage";
        EXPECT_EQ(Results::maSuperFeatureScores[E_BONUS_TORNADO].miLevelScore - levelScore, c.points);
        EXPECT_EQ(WorldScreen::mPlayer.getScore(), c.points);

        // Once only; the message ends at T, which is 6 s after the fill time.
        EXPECT_FALSE(RunTo(c.end - KF_STEP));
        EXPECT_EQ(Results::maSuperFeatureScores[E_BONUS_TORNADO].miLevelScore - levelScore, c.points);
        EXPECT_EQ(VoiceOverQueue::getRequested().size(), 1u);
        EXPECT_TRUE(RunTo(c.end));
        EXPECT_TRUE(mpMessage->IsFinished());
    }
}

TEST_F(SuperFeaturePowerTest, TheUnusedEscapeSlotsFlyIntoTheBarOneByOne)
{
    WorldScreen::miMaxNumOfEscapingVehicles = 5;
    WorldScreen::mTrafficManager.setNumEscaped(2);
    // The slots take their state from the limit and the count set above, so SetEscapes comes after
    // both: slots 0 and 1 are used, 2 to 4 are free.
    HUDOverlay::mArcadeEscapes.SetEscapes();
    Show(2, 2);
    const auto& slots = HUDOverlay::mArcadeEscapes.getSegments();
    ASSERT_EQ(slots.size(), 5u);
    // One frame before take-off no slot may be flying; at 4.5 s all the free ones are marked at
    // once, and only their delays set them apart.
    RunTo(4.5f - KF_STEP);
    for (const ArcadeEscapedSegment* slot : slots)
        EXPECT_FALSE(slot->mbFlying);
    RunTo(4.5f);
    const Vector2 targets[] = {{108.0f, 212.0f}, {268.0f, 212.0f}, {428.0f, 212.0f}};
    for (size_t i = 0; i < slots.size(); ++i) {
        SCOPED_TRACE(i);
        ArcadeEscapedSegment& slot = *slots[i];
        EXPECT_EQ(slot.mbFlying, i >= 2);
        if (i < 2)
            continue;
        // Each flight lasts 1 s after its delay, so the timelines of slots 2, 3 and 4 last 1.0,
        // 1.5 and 2.0 s.
        const float delay = 0.5f * static_cast<float>(i - 2);
        EXPECT_FLOAT_EQ(slot.mAnimator.GetDuration(slot.miSuperMoveTimeline), delay + 1.0f);
        // A time of 10 s is past the longest timeline, so the value read next is the end point of
        // the flight.
        slot.mAnimator.SetCurrentTime(slot.miSuperMoveTimeline, 10.0f);
        EXPECT_EQ(slot.mAnimator.GetVector2(slot.miSuperMoveTimeline).X, targets[i - 2].X);
        EXPECT_EQ(slot.mAnimator.GetVector2(slot.miSuperMoveTimeline).Y, targets[i - 2].Y);
    }
}

TEST_F(SuperFeaturePowerTest, WithEveryEscapeUsedTheDropSoundMarksTheBarsArrival)
{
    // Four escaped is the nearest case that must stay silent, five the first that must sound.
    for (int escaped : {4, 5}) {
        SCOPED_TRACE(escaped);
        Discard();
        mfTime = 0.0f;
        Show(4 - escaped, escaped);
        // The sound is due on the frame at 4.0 s, half a second before free slots would take off.
        RunTo(4.0f - KF_STEP);
        EXPECT_FALSE(IsPlaying(mpMessage->getDropSound()));
        RunTo(4.0f);
        EXPECT_EQ(IsPlaying(mpMessage->getDropSound()), escaped >= 5);
    }
}

TEST_F(SuperFeaturePowerTest, ThePercentageCountsUpThenPopsAndTheFullBarIsCutToWholeTexels)
{
    Show(4, 0);
    SuperFeaturePowerBar& bar = mpMessage->getPowerBar();
    // Half way through the fill (5.0 to 7.5 s): 50 %, and half the 300 texels.
    RunTo(6.25f);
    // At 6.25 s, 1.25 of the 2.5 s have passed, so an even fill stands at one half.
    EXPECT_FLOAT_EQ(bar.getCurrentFraction(), 0.5f);
    EXPECT_EQ(bar.getPercentageText().getText(), u"50%");
    EXPECT_EQ(bar.getFullBar().getSourceRect().Width, 150);
    EXPECT_EQ(bar.getFullBar().getSourceRect().Height, 60);
    RunTo(7.5f);
    EXPECT_EQ(bar.getPercentageText().getText(), u"100%");
    // The pulse after the fill: 1.2 at 0.5 s, 1.0 at 0.7 s.
    RunTo(8.0f);
    // The pulse is timed from the end of the fill at 7.5 s, so its peak at 0.5 s falls at 8.0 s.
    EXPECT_NEAR(bar.getPercentageText().getScale().X, 1.2f, 1e-4f);
    // 8.2 s is not a whole number of frames; 8.1875 s is, being frame 262. The pulse has 0.0125 s
    // left there, and a straight fall from 1.2 would give 1.0125, hence the wider tolerance.
    RunTo(8.2f - 0.0125f);
    EXPECT_NEAR(bar.getPercentageText().getScale().X, 1.0f, 0.02f);
}

TEST_F(SuperFeaturePowerTest, TheBannerShrinksAwayFrom3_5Seconds)
{
    Show(4, 0);
    RunTo(3.5f);
    // The width when the shrink starts is the measure for the half-way check, so the test does not
    // depend on the banner's actual size.
    const Vector2 full = mpMessage->getContent().getInnerSize();
    EXPECT_GT(full.X, 0.0f);
    RunTo(3.75f);
    // The shrink takes 0.5 s, so half the width is left at 3.75 s, give or take one unit.
    EXPECT_NEAR(mpMessage->getContent().getInnerSize().X, full.X * 0.5f, 1.0f);
    RunTo(4.0f);
    EXPECT_EQ(mpMessage->getContent().getInnerSize().X, 0.0f);
    // At full power the message stays until 9.0 s, so at 6.0 s it is still up and the banner could
    // have come back.
    RunTo(6.0f);
    EXPECT_EQ(mpMessage->getContent().getInnerSize().X, 0.0f) << "and stays so";
}

} // namespace
