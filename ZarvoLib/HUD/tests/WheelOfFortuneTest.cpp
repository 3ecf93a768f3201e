// The wheel of fortune's course: the slice under the pointer, the swipe that spins it, the pegs on
// the pointer, the run from Play to the chosen slice with its simulation pause, and cancelling.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HUDTestSupport.h"
#include "VySTL/allocator.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/SwipeHelper.h"
#include "ZarvoLibHUD/WheelOfFortune.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibPulse/GameRandom.h"
#include "ZarvoLibWorld/SimSpeedManager.h"

namespace {

using Microsoft::Xna::Framework::Vector2;
using ZarvoLib::InputManager;
using ZarvoLib::SimSpeedManager;
using ZarvoLib::SwipeHelper;
using ZarvoLib::WheelOfFortune;

bool WheelPausesTheSimulation()
{
    const auto found =
        SimSpeedManager::maSimSpeedRequests.find(SimSpeedManager::E_SIM_SPEED_WHEEL_OF_FORTUNE);
    return found != SimSpeedManager::maSimSpeedRequests.end() && found->second == 0.0f;
}

class WheelOfFortuneTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        for (int i = 0; i < WheelOfFortune::KI_NUM_SEGMENTS; ++i)
            mStage.AddWheelFeature(u"feature" + vystl::wstring(1, static_cast<char16_t>(u'a' + i)));
        ZarvoLib::Progression::setCurrentStage(&mStage);
        mWheel.Construct(nullptr);
        mWheel.LoadContent();
        mWheel.SetWheel(0);
        InputManager::setShowRealInput(true);
    }
    void TearDown() override
    {
        mWheel.Reset();
        mWheel.UnloadContent();
        InputManager::mTouchInputState.AddHoldPoint(Vector2(-1.0f, -1.0f));
        InputManager::setShowRealInput(false);
        ZarvoLib::HUDOverlay::ClearHUDMessages();
        ZarvoLib::Progression::setCurrentStage(nullptr);
        SimSpeedManager::Reset();
        HUDFixture::TearDown();
    }
    // Updates for that many seconds (whole steps).
    void Run(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / HUDTest::KF_STEP); ++i)
            mWheel.Update();
    }
    // Plays and updates until the player may spin.
    void PlayUntilInput()
    {
        mWheel.Play();
        for (int i = 0; i < 200 && !mWheel.getCanClick(); ++i)
            mWheel.Update();
        ASSERT_TRUE(mWheel.getCanClick());
    }
    // A touch at the given screen angle (degrees, clockwise) 200 pixels from the wheel's centre.
    void Touch(double degrees)
    {
        const double radians = degrees * 3.14159265358979 / 180.0;
        InputManager::mTouchInputState.AddHoldPoint(mWheel.getCentre() +
                                                    Vector2(static_cast<float>(200.0 * std::cos(radians)),
                                                            static_cast<float>(200.0 * std::sin(radians))));
    }
    void Release() { InputManager::mTouchInputState.AddHoldPoint(Vector2(-1.0f, -1.0f)); }
    // A drag of the given degrees around the centre at the given average speed (degrees per
    // second, touch-down to release), one wheel update a frame, then the release.
    void Drag(double degrees, double speed)
    {
        // The release frame counts in the time but turns nothing.
        const int frames = static_cast<int>(std::lround(std::fabs(degrees) / speed / HUDTest::KF_STEP)) - 1;
        for (int frame = 0; frame <= frames; ++frame) {
            Touch(-90.0 + degrees * frame / frames);
            mWheel.Update();
        }
        Release();
        mWheel.Update();
    }
    // Updates until the spin has ended; the frames it took.
    int SpinToTheEnd()
    {
        int frames = 0;
        while (!mWheel.HasJustFinished() && frames < 400) {
            mWheel.Update();
            ++frames;
        }
        return frames;
    }

    ZarvoLib::Stage mStage;
    WheelOfFortune mWheel;
};

// Each wheel of a play names the stage's features again over those of the wheel before: no heap
// call for them, and the slices hold the stage's features in order.
TEST_F(WheelOfFortuneTest, TheWheelSetAgainForItsStageMakesNoHeapCall)
{
    const auto slices = mWheel.getPizza().maFeatures;
    const size_t before = vystl::AllocationCount();
    mWheel.SetWheel(0);
    EXPECT_EQ(vystl::AllocationCount(), before);
    EXPECT_EQ(mWheel.getPizza().maFeatures, slices);
    EXPECT_EQ(mWheel.getPizza().maFeatures.size(), static_cast<size_t>(WheelOfFortune::KI_NUM_SEGMENTS));
}

TEST_F(WheelOfFortuneTest, TheSliceUnderThePointerGoesBackwardsAsTheAngleGrows)
{
    const std::pair<float, int> cases[] = {{0.0f, 0},   {0.001f, 11}, {30.0f, 11}, {30.5f, 10},
                                           {60.0f, 10}, {180.0f, 6},  {330.5f, 0}, {359.9f, 0}};
    for (const auto& [angle, index] : cases)
        EXPECT_EQ(WheelOfFortune::HighlightIndex(angle), index) << angle;
}

// A touch dragged around the pivot: more than 40 degrees at more than 100 degrees per second on
// average, either way, is a swipe.
TEST_F(WheelOfFortuneTest, ASwipeTurnsFarEnoughFastEnough)
{
    struct Case {
        float mfDegrees;
        int miFrames; // moving frames; the release follows, every frame 0.1 s
        bool mbSwipe;
    };
    const Case cases[] = {{50.0f, 3, true}, {50.0f, 5, false}, {30.0f, 1, false}, {-50.0f, 3, true}};
    ZarvoLib::View::mfGameTimestep = 0.1f;
    const Vector2 pivot(640.0f, 430.0f);
    for (const Case& c : cases) {
        SwipeHelper swipe;
        swipe.Clear(pivot);
        // The drag starts straight left of the pivot, where the screen angle jumps from 180 to -180.
        const float start = 170.0f;
        for (int frame = 0; frame <= c.miFrames; ++frame) {
            const float degrees =
                start + c.mfDegrees * static_cast<float>(frame) / static_cast<float>(c.miFrames);
            const double radians = degrees * 3.14159265358979 / 180.0;
            InputManager::mTouchInputState.AddHoldPoint(
                pivot + Vector2(static_cast<float>(200.0 * std::cos(radians)),
                                static_cast<float>(200.0 * std::sin(radians))));
            swipe.Update(0.0f);
        }
        InputManager::mTouchInputState.AddHoldPoint(Vector2(-1.0f, -1.0f));
        swipe.Update(0.0f);
        SCOPED_TRACE(testing::Message() << c.mfDegrees << " degrees in " << (c.miFrames + 1) * 0.1f << " s");
        EXPECT_FALSE(swipe.getIsTracking());
        EXPECT_NEAR(swipe.mfTotalAngle, c.mfDegrees, 0.01f);
        EXPECT_NEAR(swipe.mfAngularSpeed, c.mfDegrees / ((c.miFrames + 1) * 0.1f), 0.01f);
        EXPECT_EQ(swipe.mbSwiped, c.mbSwipe);
    }
}

TEST_F(WheelOfFortuneTest, AReleasedSpeedDecaysByPointEightEightAFrameThenSnapsToZero)
{
    SwipeHelper swipe;
    swipe.mfAngularSpeed = 10.0f;
    swipe.Update(0.0f);
    EXPECT_FLOAT_EQ(swipe.mfAngularSpeed, 8.8f);
    swipe.Update(0.0f);
    EXPECT_FLOAT_EQ(swipe.mfAngularSpeed, 7.744f);
    for (int i = 2; i < 36; ++i)
        swipe.Update(0.0f);
    EXPECT_GT(swipe.mfAngularSpeed, 0.1f);
    swipe.Update(0.0f);
    EXPECT_EQ(swipe.mfAngularSpeed, 0.0f);
}

// Play pauses the simulation and stands the disc on a border, under the pointer that a peg holds;
// touches do nothing until 4.2 s have passed.
TEST_F(WheelOfFortuneTest, PlayPausesTheWorldAndLocksInputFor42Seconds)
{
    mWheel.Play();
    EXPECT_TRUE(mWheel.getIsPlaying());
    EXPECT_TRUE(WheelPausesTheSimulation());
    EXPECT_EQ(std::fmod(mWheel.getAngle(), 30.0f), 0.0f);
    EXPECT_EQ(mWheel.getHighlightedSegment(), WheelOfFortune::HighlightIndex(mWheel.getAngle()));
    const float rest = mWheel.getAngle();

    // A finger dragged around the wheel through the whole intro.
    for (int frame = 0; frame < 134; ++frame) {
        Touch(-90.0 + frame * 5.0);
        mWheel.Update();
        ASSERT_FALSE(mWheel.getSwipeHelper().getIsTracking()) << "frame " << frame;
        ASSERT_EQ(mWheel.getAngle(), rest) << "frame " << frame;
    }
    EXPECT_FALSE(mWheel.getCanClick()) << "4.1875 s";
    mWheel.Click();
    EXPECT_FALSE(mWheel.getCanClick());
    // The key at 4.2 s is crossed by this frame's clock; input opens on the next.
    Run(2.0f * HUDTest::KF_STEP);
    EXPECT_TRUE(mWheel.getCanClick());
    EXPECT_EQ(ZarvoLib::HUDOverlay::mHUDMessageManager.getNumQueued(), 1) << "the start message";
    EXPECT_NE(mWheel.getSound(WheelOfFortune::E_SOUND_ACTIVATE), nullptr);
    // At rest on a border, held forward at peg angle 0: the pointer shows 188.
    EXPECT_EQ(mWheel.getCatchState(), ZarvoLib::WheelOfFortunePointerData::E_CATCH_FORWARD);
    EXPECT_NEAR(mWheel.getPointerRotation(), 188.0f, 0.01f);
}

// The spin-down starts at 1.5 times the swipe's speed, or 1.5 times the click speed with the disc
// at rest; either way, the other way for a backward swipe.
TEST_F(WheelOfFortuneTest, ASwipeStartsTheSpinDownAtOneAndAHalfTimesItsSpeed)
{
    struct Case {
        double mfDegrees;
        double mfSpeed; // 0: no drag, the pad's A
        float mfSpinSpeed;
        bool mbForward;
    };
    const Case cases[] = {{125.0, 500.0, 750.0f, true},
                          {-125.0, 500.0, 750.0f, false},
                          {0.0, 0.0, 1.5f * WheelOfFortune::KF_CLICK_SPEED, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mfDegrees << " degrees at " << c.mfSpeed);
        PlayUntilInput();
        if (c.mfSpeed > 0.0) {
            Drag(c.mfDegrees, c.mfSpeed);
            EXPECT_TRUE(mWheel.HasSwiped());
        }
        mWheel.Click();
        EXPECT_FALSE(mWheel.HasSwiped());
        EXPECT_FALSE(mWheel.getCanClick());
        EXPECT_NEAR(mWheel.getSpinSpeed(), c.mfSpinSpeed, 0.05f);
        EXPECT_NE(mWheel.getSound(WheelOfFortune::E_SOUND_CLICK), nullptr);
        const float before = mWheel.getAngle();
        mWheel.Update();
        const float turned = std::remainder(mWheel.getAngle() - before, 360.0f);
        EXPECT_EQ(turned > 0.0f, c.mbForward) << turned;
        EXPECT_EQ(mWheel.getPointerData().mbForward, c.mbForward);
        mWheel.Reset();
    }
}

// A drag that is no swipe turns the disc while held and lets it coast; no spin starts.
TEST_F(WheelOfFortuneTest, ADragThatIsNoSwipeTurnsTheDiscAndCoasts)
{
    PlayUntilInput();
    const float rest = mWheel.getAngle();
    Drag(30.0, 300.0);
    EXPECT_FALSE(mWheel.HasSwiped());
    // The drag, then the release frame's coast at the released speed.
    EXPECT_NEAR(std::remainder(mWheel.getAngle() - rest, 360.0f),
                30.0f + mWheel.getSwipeHelper().mfAngularSpeed * HUDTest::KF_STEP, 0.01f);
    const float released = mWheel.getAngle();
    Run(1.0f);
    EXPECT_GT(std::remainder(mWheel.getAngle() - released, 360.0f), 10.0f) << "it coasts";
    EXPECT_TRUE(mWheel.getCanClick());
    EXPECT_EQ(mWheel.getSpinSpeed(), 0.0f);
}

// With the start angle and the spin's period drawn from seeded generators and a scripted swipe, a
// run ends on the same slice every time, the slice under the pointer, whose feature it names; the
// simulation stays paused until the wheel is done with; the result stands 3.25 s.
TEST_F(WheelOfFortuneTest, AScriptedSpinEndsOnTheSameSliceAndNamesItsFeature)
{
    const System::Random saved = ZarvoLib::GameRandom::Get();
    int chosen[2] = {-1, -1};
    for (int& slice : chosen) {
        mWheel.SeedStartAngle(33);
        ZarvoLib::GameRandom::Get() = System::Random::FromSeed(33);
        PlayUntilInput();
        Drag(90.0, 400.0);
        ASSERT_TRUE(mWheel.HasSwiped());
        mWheel.Click();
        const float spin = static_cast<float>(SpinToTheEnd()) * HUDTest::KF_STEP;
        ASSERT_TRUE(mWheel.HasJustFinished());
        EXPECT_GE(spin, 5.4f);
        EXPECT_LE(spin, 7.2f + HUDTest::KF_STEP);
        slice = mWheel.getChosenSegment();
        ASSERT_TRUE(slice >= 0 && slice < WheelOfFortune::KI_NUM_SEGMENTS) << slice;
        EXPECT_EQ(slice, mWheel.getHighlightedSegment());
        EXPECT_EQ(mWheel.getChosenFeatureName(),
                  u"feature" + vystl::wstring(1, static_cast<char16_t>(u'a' + slice)));
        // The name is handed out as the wheel holds it, with no copy (the threshold manager asks
        // for it in play).
        const size_t asked = vystl::AllocationCount();
        const vystl::wstring& chosenName = mWheel.getChosenFeatureName();
        EXPECT_EQ(vystl::AllocationCount(), asked);
        EXPECT_EQ(chosenName.size(), 8u);
        EXPECT_EQ(mWheel.getPizza().maSegments[static_cast<size_t>(slice)]->miState,
                  ZarvoLib::WheelOfFortuneSegment::E_CHOSEN);
        EXPECT_NE(mWheel.getSound(WheelOfFortune::E_SOUND_CHOSEN), nullptr);
        EXPECT_TRUE(WheelPausesTheSimulation());
        mWheel.WheelOfFortuneFinish();
        EXPECT_FALSE(WheelPausesTheSimulation());
        const float stopped = mWheel.getAngle();
        mWheel.Update();
        EXPECT_FALSE(mWheel.HasJustFinished()) << "for one update";
        EXPECT_EQ(mWheel.getAngle(), stopped);
        Run(3.1875f);
        EXPECT_TRUE(mWheel.getIsPlaying());
        Run(0.0625f);
        EXPECT_FALSE(mWheel.getIsPlaying());
    }
    ZarvoLib::GameRandom::Get() = saved;
    EXPECT_EQ(chosen[0], chosen[1]);
    EXPECT_EQ(chosen[0], 8) << "the slice this script has always ended on";
}

// While a peg pushes the pointer forward past a border, the highlight stays on the slice before
// the border; it moves on when the peg lets go, and the pointer then swings back to rest.
TEST_F(WheelOfFortuneTest, ThePegHoldsTheHighlightUntilItLetsThePointerGo)
{
    PlayUntilInput();
    mWheel.Click();
    bool sawHeldPastBorder = false;
    bool sawRelease = false;
    int frames = 0;
    while (!mWheel.HasJustFinished() && frames++ < 400) {
        const auto before = mWheel.getCatchState();
        mWheel.Update();
        const float peg = WheelOfFortune::PegAngle(mWheel.getAngle());
        const int under = WheelOfFortune::HighlightIndex(mWheel.getAngle());
        if (mWheel.getCatchState() == ZarvoLib::WheelOfFortunePointerData::E_CATCH_FORWARD && peg > 0.0f) {
            sawHeldPastBorder = true;
            ASSERT_EQ(mWheel.getHighlightedSegment(), (under + 1) % 12) << "at " << mWheel.getAngle();
            ASSERT_GE(mWheel.getPointerRotation(), 188.0f - 0.01f);
        } else {
            ASSERT_EQ(mWheel.getHighlightedSegment(), under) << "at " << mWheel.getAngle();
        }
        if (before != ZarvoLib::WheelOfFortunePointerData::E_CATCH_NONE &&
            mWheel.getCatchState() == ZarvoLib::WheelOfFortunePointerData::E_CATCH_NONE)
            sawRelease = true;
    }
    EXPECT_TRUE(sawHeldPastBorder);
    EXPECT_TRUE(sawRelease);
}

// A player who never spins leaves the wheel waiting with the world paused.
TEST_F(WheelOfFortuneTest, TheWheelWaitsForAPlayerWhoNeverSpins)
{
    mWheel.Play();
    const float rest = mWheel.getAngle();
    Run(60.0f);
    EXPECT_TRUE(mWheel.getIsPlaying());
    EXPECT_TRUE(mWheel.getCanClick());
    EXPECT_EQ(mWheel.getAngle(), rest);
    EXPECT_EQ(mWheel.getChosenSegment(), -1);
    EXPECT_TRUE(WheelPausesTheSimulation());
}

// A spin cut short by a cancel or a reset never ends the next run by itself: without input the
// next run waits, the simulation paused.
TEST_F(WheelOfFortuneTest, ASpinCutShortDoesNotChooseInTheNextRun)
{
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Cancel" : "Reset");
        mWheel.Play();
        Run(4.25f);
        mWheel.Click();
        Run(1.0f);
        if (cancel)
            mWheel.Cancel();
        else
            mWheel.Reset();
        EXPECT_FALSE(mWheel.getIsPlaying());
        EXPECT_FALSE(WheelPausesTheSimulation());
        mWheel.Play();
        const float rest = mWheel.getAngle();
        for (int i = 0; i < 320; ++i) {
            mWheel.Update();
            ASSERT_FALSE(mWheel.HasJustFinished()) << "update " << i;
        }
        EXPECT_EQ(mWheel.getAngle(), rest);
        EXPECT_TRUE(mWheel.getCanClick());
        EXPECT_TRUE(WheelPausesTheSimulation());
        mWheel.Reset();
    }
}

// A paused wheel stands still: no turn, no time.
TEST_F(WheelOfFortuneTest, APausedWheelStandsStill)
{
    PlayUntilInput();
    mWheel.Click();
    Run(0.5f);
    mWheel.Pause();
    const float angle = mWheel.getAngle();
    const float speed = mWheel.getSpinSpeed();
    Run(1.0f);
    EXPECT_EQ(mWheel.getAngle(), angle);
    EXPECT_EQ(mWheel.getSpinSpeed(), speed);
    mWheel.Resume();
    mWheel.Update();
    EXPECT_NE(mWheel.getAngle(), angle);
}

} // namespace
