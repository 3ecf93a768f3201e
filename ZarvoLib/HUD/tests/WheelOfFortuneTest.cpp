// The wheel of fortune's course without its drawing: the slice under the pointer, the swipe that
// spins it, the run from Play to the chosen slice with its simulation pause, and cancelling.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HUDTestSupport.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/SwipeHelper.h"
#include "ZarvoLibHUD/WheelOfFortune.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibLevel/Stage.h"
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
        mWheel.SetWheel(0);
        InputManager::setShowRealInput(true);
    }
    void TearDown() override
    {
        mWheel.Reset();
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

    ZarvoLib::Stage mStage;
    WheelOfFortune mWheel;
};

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

// Play pauses the simulation and stands the disc on a border; input waits 4.2 s; a click with the
// disc at rest spins it down within 0.9 T (5.4 to 7.2 s); the slice it stops on is chosen for one
// update; the simulation runs again when the wheel is done with; the result stands 3.25 s.
TEST_F(WheelOfFortuneTest, ARunChoosesTheSliceTheSpinStopsOn)
{
    mWheel.Play();
    EXPECT_TRUE(mWheel.getIsPlaying());
    EXPECT_TRUE(WheelPausesTheSimulation());
    EXPECT_EQ(std::fmod(mWheel.getAngle(), 30.0f), 0.0f);
    EXPECT_EQ(mWheel.getHighlightedSegment(), WheelOfFortune::HighlightIndex(mWheel.getAngle()));
    const float rest = mWheel.getAngle();

    Run(4.1875f);
    EXPECT_FALSE(mWheel.getCanClick());
    mWheel.Click();
    mWheel.Update();
    EXPECT_EQ(mWheel.getAngle(), rest) << "no input before 4.2 s";
    ASSERT_TRUE(mWheel.getCanClick());
    EXPECT_EQ(ZarvoLib::HUDOverlay::mHUDMessageManager.getNumQueued(), 1) << "the start message";

    mWheel.Click();
    EXPECT_FALSE(mWheel.getCanClick());
    int frames = 0;
    while (!mWheel.HasJustFinished() && frames < 400) {
        mWheel.Update();
        ++frames;
    }
    ASSERT_TRUE(mWheel.HasJustFinished());
    const float spin = static_cast<float>(frames) * HUDTest::KF_STEP;
    EXPECT_GE(spin, 5.4f);
    EXPECT_LE(spin, 7.2f + HUDTest::KF_STEP);
    EXPECT_NE(mWheel.getAngle(), rest);
    const int chosen = mWheel.getChosenSegment();
    EXPECT_EQ(chosen, WheelOfFortune::HighlightIndex(mWheel.getAngle()));
    EXPECT_EQ(mWheel.getChosenFeatureName(),
              u"feature" + vystl::wstring(1, static_cast<char16_t>(u'a' + chosen)));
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

// A spin cut short by a cancel or a reset never ends the next run by itself: without input the
// next run waits, the simulation paused.
TEST_F(WheelOfFortuneTest, ACancelledSpinDoesNotChooseInTheNextRun)
{
    mWheel.Play();
    Run(4.25f);
    mWheel.Click();
    Run(1.0f);
    mWheel.Cancel();
    EXPECT_FALSE(mWheel.getIsPlaying());
    EXPECT_FALSE(WheelPausesTheSimulation());
    mWheel.Play();
    const float rest = mWheel.getAngle();
    for (int i = 0; i < 320; ++i) {
        mWheel.Update();
        ASSERT_FALSE(mWheel.HasJustFinished());
    }
    EXPECT_EQ(mWheel.getAngle(), rest);
    EXPECT_TRUE(mWheel.getCanClick());
    EXPECT_TRUE(WheelPausesTheSimulation());
}

} // namespace
