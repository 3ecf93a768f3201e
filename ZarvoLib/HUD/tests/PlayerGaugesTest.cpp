// The player's gauges on the HUD: the smashbreaker bar (fill, highlights, full bar with its fires,
// busted artwork), the HUD fire, the busted countdown, the pause button's place and touch tests,
// the radio's slides, the "YOU" marker's timing, the bubble and the touch prompts. Pictures are
// plain cells of a given size on a fake sheet, so that the sizes are known.
#include <gtest/gtest.h>

#include <vector>

#include "HUDTestSupport.h"
#include "XnaDevice/Texture2D.h"
#include "Z4Gt2d/CGtTexture.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "AfterflickPrompt.h"
#include "ZarvoLibHUD/Bubble.h"
#include "ZarvoLibHUD/BustedHUD.h"
#include "DirectionalPrompt.h"
#include "Exclaim.h"
#include "HUDBarrierHit.h"
#include "ZarvoLibHUD/HUDFire.h"
#include "HUDFlickTrail.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/HUDPause.h"
#include "HUDRadio.h"
#include "ZarvoLibHUD/IOSDirectionalPrompt.h"
#include "ZarvoLibHUD/SmashbreakerBar.h"
#include "ZarvoLibHUD/SmashbreakerSegment.h"
#include "SteerPrompt.h"
#include "You.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using namespace ZarvoLib;
using HUDTest::KF_STEP;

using HUDTest::FakeCells;

// The bar's fill width W and full-bar height.
constexpr int K_BAR_W = 200;
constexpr int K_BAR_H = 40;

// The components here are mostly local to a test, but the touch state, the radio fade and the
// input setting are static, so TearDown puts those back.
class PlayerGaugesTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        // The five bar pictures have one size, so a charge turns into a known width: half a charge
        // is 100 of the 200 pixels.
        for (const char16_t* name :
             {u"UI/ios_style/hud/smashbreakerback01_sml", u"UI/ios_style/hud/smashbreakerback02_sml",
              u"UI/ios_style/hud/smashbreakerback03_sml", u"UI/ios_style/hud/smashbreakerbar_busted",
              u"UI/ios_style/hud/smashbreakerbar_busted02"})
            mCells.Add(name, K_BAR_W, K_BAR_H);
        mCells.Add(u"Effects/bubble", 16, 16);
        // Loads 91 pictures, frames 0 to 90, each one pixel wider than the one before (20 to 110),
        // so that no two frames have the same size.
        for (int frame = 0; frame <= 90; ++frame)
            mCells.Add(u"Effects/Fire/Fire_Alpha_" + System::StringUtils::wToString(frame, 2u), 20 + frame,
                       32);
        mCells.Add(u"UI/ios_style/hud/PAUSE", 64, 64);
        mRoot.Construct();
        // The setting is static, so its value is kept here and written back in TearDown.
        mbSavedShowRealInput = InputManager::getShowRealInput();
        InputManager::setShowRealInput(true);
    }
    void TearDown() override
    {
        InputManager::mTouchInputState.AddTouchPoints({});
        InputManager::mTouchInputState.AddTouchDownPoints({});
        // A point of (-1, -1) stands for "nothing held". Without it a hold from one test would
        // still be there in the next.
        InputManager::mTouchInputState.AddHoldPoint(Xna::Vector2(-1.0f, -1.0f));
        // A new fade is in the ducked state, the one in which the radio takes a voice-over to be
        // playing. The radio test therefore sets the fade itself before its first update.
        AudioMixer::mRadioVoFade = Audio::Fade();
        InputManager::setShowRealInput(mbSavedShowRealInput);
        HUDFixture::TearDown();
    }

    // A bar with its artwork, shown in the test's root frame.
    void ShowBar(SmashbreakerBar& bar)
    {
        // The segment belongs to the artwork, and getSegment() gives null once the content is
        // unloaded. A test that calls this hides the bar and unloads its content when it is done.
        bar.Construct(&mRoot);
        bar.LoadContent();
        bar.Show();
    }

    FakeCells mCells;
    // The components hang in this frame, and a call of its UpdateAnimation reaches those that are
    // in the tree.
    CGt2dFrame mRoot;
    bool mbSavedShowRealInput = false;
};

TEST_F(PlayerGaugesTest, TheClipShowsTheFillUpToTheChargeAndOnlyAFullChargeShowsTheFullBarAndFires)
{
    struct Case {
        float fraction;
        bool full;
    };
    // The bar counts as full only at a charge of 1. At 0.999 it still shows its bubbles and keeps
    // its highlights, and none of the fires burns.
    const Case cases[] = {{0.0f, false}, {0.5f, false}, {0.999f, false}, {1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        SmashbreakerBar bar;
        ShowBar(bar);
        SmashbreakerSegment& segment = *bar.getSegment();
        // Gives a full bar something to delete. In the other rows this highlight must survive the
        // updates below.
        segment.AddHighlight(0.1f, 0.2f);
        // 8 steps are 0.25 s, long enough for the fires to finish growing but shorter than a
        // highlight's 0.3 s. A highlight that is gone afterwards was therefore deleted by the full
        // bar and did not simply run out.
        for (int step = 0; step < 8; ++step)
            segment.Update(c.fraction);
        // The clip starts 9 pixels in, so its width is 9 less than the fill: at half charge 100 -
        // 9 = 91, which puts its right edge at pixel 100. At a charge of 0 the width is -9.
        EXPECT_FLOAT_EQ(segment.mClipFrame.getInnerSize().X, K_BAR_W * c.fraction - 9.0f);
        EXPECT_FLOAT_EQ(segment.mClipFrame.getInnerSize().Y, static_cast<float>(K_BAR_H));
        EXPECT_FLOAT_EQ(segment.mClipFrame.getPosition().X, 9.0f);
        EXPECT_EQ(segment.mFullImage.getVisible(), c.full);
        EXPECT_EQ(segment.maHighlights.empty(), c.full) << "a full bar deletes every highlight";
        EXPECT_EQ(segment.mBubbles.getVisible(), !c.full);
        // A fire counts as lit only when it is both active and visible, because the flag and the
        // picture are set separately.
        int lit = 0;
        for (HUDFire* fire : segment.maFires)
            lit += fire->mbActive && fire->mFireImage.getVisible() ? 1 : 0;
        EXPECT_EQ(lit, c.full ? 7 : 0);
        if (c.full) {
            // 8 steps of 1/32 s: past the fires' 0.2 s growth.
            EXPECT_FLOAT_EQ(segment.maFires[3]->mFireImage.getScale().X, 0.48f);
            // The time spent full adds up from the first update with a full charge: 8 steps of
            // 1/32 s make 0.25 s.
            EXPECT_FLOAT_EQ(segment.mfFullTime, 8.0f * KF_STEP);
        }
        bar.Hide();
        bar.UnloadContent();
    }
}

TEST_F(PlayerGaugesTest, AGainFlashesTheNewStretchUntilItsTimelineReaches0Point3Seconds)
{
    SmashbreakerBar bar;
    ShowBar(bar);
    SmashbreakerSegment& segment = *bar.getSegment();
    // The bar takes the charge before and after the gain on a scale of 100, while the segment's
    // own AddHighlight takes fractions. From 40 to 60 is a stretch that begins at 0.4 of the bar
    // and is 0.2 wide.
    bar.AddHighlight(40.0f, 60.0f);
    ASSERT_EQ(segment.maHighlights.size(), 1u);
    // May be read only while the highlight is in the list. After the tenth update the list is
    // empty, and the pointer is not used again.
    const auto* highlight = segment.maHighlights[0];
    // In numbers: X is 9 + 80 = 89, the width is 40 and the height 40 - 9 = 31. The rectangle
    // holds whole numbers, hence the casts, while the position below stays a float.
    EXPECT_EQ(highlight->mRectangle.X, static_cast<int>(9 + 0.4f * K_BAR_W));
    EXPECT_EQ(highlight->mRectangle.Y, 9);
    EXPECT_EQ(highlight->mRectangle.Width, static_cast<int>(0.2f * K_BAR_W));
    EXPECT_EQ(highlight->mRectangle.Height, K_BAR_H - 9);
    EXPECT_FLOAT_EQ(highlight->getPosition().X, 9.0f + 0.4f * K_BAR_W);
    EXPECT_EQ(highlight->getParentFrame(), &segment);
    // 9 steps reach 0.28 s, the 10th 0.31 s.
    for (int step = 0; step < 9; ++step)
        segment.Update(0.6f);
    ASSERT_EQ(segment.maHighlights.size(), 1u);
    // The flash fades evenly over its 0.3 s. After 9 steps 0.28125 s have gone, which leaves an
    // alpha of 0.0625. The tolerance is one step of an alpha stored in 8 bits.
    EXPECT_NEAR(highlight->mSectionImage.getAlpha(), 1.0f - 9.0f * KF_STEP / 0.3f, 1.0f / 255.0f);
    segment.Update(0.6f);
    EXPECT_TRUE(segment.maHighlights.empty());

    // The simulation paused: the flash stands still.
    View::mfSimTimestep = 0.0f;
    bar.AddHighlight(60.0f, 70.0f);
    for (int step = 0; step < 20; ++step)
        segment.Update(0.7f);
    EXPECT_EQ(segment.maHighlights.size(), 1u);
    bar.Hide();
    bar.UnloadContent();
}

TEST_F(PlayerGaugesTest, BustedSwapsTheArtworkAndDropsTheHighlightsAndReleasedBringsTheBarBack)
{
    SmashbreakerBar bar;
    ShowBar(bar);
    SmashbreakerSegment& segment = *bar.getSegment();
    bar.AddHighlight(10.0f, 30.0f);
    // The swap happens in the call itself: the text, the artwork and the dropped highlights are
    // all checked before the next update.
    bar.Busted();
    EXPECT_TRUE(segment.maHighlights.empty());
    EXPECT_TRUE(bar.getBustedText().getVisible());
    EXPECT_TRUE(segment.mBustedImage.getVisible());
    EXPECT_FALSE(segment.mFillImage.getVisible());
    // A full charge would normally light the fires. While the bar is busted it must not, and the
    // bubbles stay hidden too.
    segment.Update(1.0f);
    EXPECT_FALSE(segment.mBubbles.getVisible());
    for (HUDFire* fire : segment.maFires)
        EXPECT_EQ(fire->getAlpha(), 0.0f);
    // Released brings back the fill and takes away the busted artwork. The update at half charge
    // then shows that the full bar from the charge of 1 has not stayed behind.
    bar.Released();
    EXPECT_FALSE(bar.getBustedText().getVisible());
    EXPECT_FALSE(segment.mBustedImage.getVisible());
    EXPECT_TRUE(segment.mFillImage.getVisible());
    segment.Update(0.5f);
    EXPECT_FALSE(segment.mFullImage.getVisible());
    bar.Hide();
    bar.UnloadContent();
    EXPECT_EQ(bar.getSegment(), nullptr);
    bar.AddHighlight(0.0f, 10.0f); // no artwork: nothing to flash, and no fault
}

TEST_F(PlayerGaugesTest, TheFireLoopsOverNinetyFramesAndFadesInOverHalfASecond)
{
    // At this step each update moves the fire on by one frame, so the frame numbers can be listed
    // one by one.
    View::mfGameTimestep = 1.0f / 30.0f;
    HUDFire fire;
    fire.LoadContent();
    ASSERT_EQ(HUDFire::maFireSet.miCount, 91) << "frame 90 is loaded";
    // The fire may start at any frame from 0 to 88, which is why the test then sets its own.
    EXPECT_GE(fire.miFrame, 0);
    EXPECT_LE(fire.miFrame, 88);
    EXPECT_FALSE(fire.mFireImage.getVisible());
    // Starts just before the wrap: 87 goes to 88 and 89, then back to 0. Frame 90 is loaded but is
    // not part of the loop.
    fire.miFrame = 87;
    fire.mbActive = true;
    std::vector<int> frames;
    for (int step = 0; step < 4; ++step) {
        fire.Update();
        frames.push_back(fire.miFrame);
    }
    EXPECT_EQ(frames, (std::vector<int>{88, 89, 0, 1}));
    EXPECT_EQ(fire.mpFrameTexture, HUDFire::maFireSet.mpFrames[1]);
    // 400 updates go round the 90 frames more than four times, so the wrap is met again and again.
    for (int step = 0; step < 400; ++step) {
        fire.Update();
        ASSERT_NE(fire.mpFrameTexture, HUDFire::maFireSet.mpFrames[90]) << "frame 90 is never shown";
    }

    // Back to 1/32 s, so that 8 updates are 0.25 s, half of the fade-in, and 16 are the whole of
    // it.
    View::mfGameTimestep = KF_STEP;
    // Setting the fade's clock to 0 starts it. The fade-out below is started in the same way.
    fire.mfFadeIn = 0.0f;
    for (int step = 0; step < 8; ++step)
        fire.Update();
    EXPECT_NEAR(fire.mFireImage.getAlpha(), 0.5f, 1.0f / 255.0f);
    for (int step = 0; step < 8; ++step)
        fire.Update();
    EXPECT_FLOAT_EQ(fire.mFireImage.getAlpha(), 1.0f) << "full after 0.5 s";

    fire.mfFadeOut = 0.0f;
    // 17 updates are 0.53 s. When the fade-out has ended, the fire switches itself off and hides
    // its picture without another call.
    for (int step = 0; step < 17; ++step)
        fire.Update();
    EXPECT_FALSE(fire.mbActive);
    EXPECT_FALSE(fire.mFireImage.getVisible());

    // The shared set freed (as the aftermath's unload does): a fire still updated shows no frame.
    HUDFire::maFireSet.Destruct();
    // The fire has just switched itself off, so it is made active again before the update that
    // finds the set empty.
    fire.mbActive = true;
    fire.Update();
    EXPECT_EQ(fire.mpFrameTexture, nullptr);
}

TEST_F(PlayerGaugesTest, TheBustedCountRunsFiveToOneASecondApartAndLeavesAfterFiveSeconds)
{
    BustedHUD busted;
    busted.Construct(&mRoot);
    busted.LoadContent();
    // An earlier bust that ran 0.5 s and was released: the second clock stands half spent.
    busted.Busted();
    busted.Show();
    // 16 steps are half a second, so a clock that was not restarted would make the next count
    // change after 16 steps and not after 32.
    for (int step = 0; step < 16; ++step)
        mRoot.UpdateAnimation(KF_STEP);
    busted.Released();

    // Busted sets the count back to 5 and restarts the second. Show is not called again, because
    // the display is still shown from the first bust.
    busted.Busted();
    EXPECT_EQ(busted.getCount(), 5);
    std::vector<int> counts;
    std::vector<int> changedAt;
    int step = 0;
    // The display leaves the tree by itself, which ends the loop. The limit of 400 only keeps a
    // display that stays from running the test for ever.
    while (busted.IsInTree() && step < 400) {
        const int before = busted.getCount();
        mRoot.UpdateAnimation(KF_STEP);
        ++step;
        if (busted.getCount() != before) {
            counts.push_back(busted.getCount());
            changedAt.push_back(step);
        }
        if (busted.getCount() > 0) {
            ASSERT_TRUE(busted.getCountdownText().getVisible());
        }
    }
    EXPECT_EQ(counts, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(changedAt, (std::vector<int>{32, 64, 96, 128, 160})) << "the first step 1 s after the bust";
    EXPECT_FALSE(busted.getCountdownText().getVisible());
    // The count reaches 0 at step 160, exactly 5 s after the bust, and the display leaves with the
    // next step.
    EXPECT_EQ(step, 161) << "out of the tree once 5 s have passed";
    EXPECT_TRUE(busted.getIsShown()) << "still counted as shown until hidden";
    busted.Destruct();
}

TEST_F(PlayerGaugesTest, BustedStandsStillWhileTheSimulationIsPaused)
{
    BustedHUD busted;
    busted.Construct(&mRoot);
    busted.LoadContent();
    busted.Busted();
    busted.Show();
    // The frame is still given its usual step below, 12.5 s in all. The count must not follow that
    // time, only the simulation step, which is zero.
    View::mfSimTimestep = 0.0f;
    for (int step = 0; step < 400; ++step)
        mRoot.UpdateAnimation(KF_STEP);
    EXPECT_EQ(busted.getCount(), 5);
    EXPECT_TRUE(busted.IsInTree());
    busted.Hide();
    busted.Destruct();
}

TEST_F(PlayerGaugesTest, ThePauseButtonStandsTopRightAndAnswersTouchesOnItsImageOnly)
{
    // Lives until the end of the test, so the layout and the touch checks below both work with the
    // small screen's scale.
    TestSupport::Gt2dTestHooks smallScreen{480.0f, 320.0f, 0.375f};
    // Leads the button's picture name to the cell that SetUp added. The dictionary is static, so
    // the entry is removed again at the end.
    UIImageDictionary::maImagePaths[u"HUDPAUSE"] = u"UI/ios_style/hud/PAUSE";
    HUDPause pause;
    pause.Construct(&mRoot);
    pause.LoadContent();
    pause.Show();
    EXPECT_FLOAT_EQ(pause.getPosition().X, 1220.0f);
    EXPECT_FLOAT_EQ(pause.getPosition().Y, 107.0f);
    // The tree is synced before the touch tests, because those compare screen points with the
    // place of the image on the screen.
    mRoot.Sync();
    // The 64 x 64 image hangs from its bottom-left corner: layout x 1220 to 1284, y 43 to 107,
    // which the 0.375 global scale puts at screen x 457.5 to 481.5, y 16.1 to 40.1.
    struct Case {
        Xna::Vector2 point;
        bool inside;
    };
    // The misses lie just outside an edge: 457 is left of 457.5, 41 below 40.1 and 15.5 above
    // 16.1. The last point would be inside in layout units, but touches come in screen pixels, so
    // it misses.
    const Case cases[] = {{{470.0f, 30.0f}, true},  {{458.0f, 17.0f}, true},  {{457.0f, 30.0f}, false},
                          {{470.0f, 41.0f}, false}, {{470.0f, 15.5f}, false}, {{1225.0f, 100.0f}, false}};
    TouchInputState& touch = InputManager::mTouchInputState;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.point.X << ", " << c.point.Y);
        // HasTouched goes by the list of touch points and IsHolding by the hold point, so each row
        // sets both.
        touch.AddTouchPoints({c.point});
        touch.AddHoldPoint(c.point);
        EXPECT_EQ(pause.HasTouched(), c.inside);
        EXPECT_EQ(pause.IsHolding(), c.inside);
    }
    touch.AddTouchPoints({});
    touch.AddHoldPoint(Xna::Vector2(-1.0f, -1.0f));
    EXPECT_FALSE(pause.HasTouched()) << "no touch";
    EXPECT_FALSE(pause.IsHolding()) << "no hold";
    pause.Hide();
    UIImageDictionary::maImagePaths.erase(u"HUDPAUSE");
}

TEST_F(PlayerGaugesTest, AVoiceOverThatStopsDuringTheSlideInSlidesOutAtOnceFromHome)
{
    HUDRadio radio;
    radio.Construct(&mRoot);
    // A full fade means that no radio voice-over is playing, so the first update leaves the radio
    // out of sight.
    AudioMixer::mRadioVoFade.SetToFull();
    radio.Update();
    EXPECT_FALSE(radio.getShowable());

    AudioMixer::mRadioVoFade = Audio::Fade(); // ducked: a radio voice-over plays
    radio.Update();
    EXPECT_TRUE(radio.getIsOn());
    for (int step = 0; step < 4; ++step)
        radio.Update();
    // Five updates have run, 0.16 s of the slide. Y grows downwards, so a larger value is further
    // below the home position.
    EXPECT_GT(radio.getImage().getPosition().Y, HUDRadio::K_HOME.Y + 200.0f) << "still rising";

    AudioMixer::mRadioVoFade.SetToFull();
    // The picture jumps from more than 200 pixels below straight to its home and slides out from
    // there, so the slide-out takes its full time wherever the slide-in had got to.
    radio.Update();
    EXPECT_FALSE(radio.getIsOn());
    EXPECT_TRUE(radio.getShowable()) << "sliding out";
    EXPECT_FLOAT_EQ(radio.getImage().getPosition().Y, HUDRadio::K_HOME.Y) << "from its home";
    radio.Update();
    EXPECT_GT(radio.getImage().getPosition().Y, HUDRadio::K_HOME.Y);
    // With the update before them these make 17 steps, 0.53 s, just past the end of the slide.
    for (int step = 0; step < 16; ++step)
        radio.Update();
    EXPECT_FALSE(radio.getShowable()) << "out after 0.5 s";
    radio.Destruct();
}

TEST_F(PlayerGaugesTest, YouShowsFor1Point8SecondsThenAfter5AndThen10SecondsOfIdleness)
{
    You you;
    you.Construct(&mRoot);
    you.Show();
    EXPECT_TRUE(you.getShowable());
    for (int step = 0; step < 57; ++step) // 1.78 s
        you.UpdateAnimation(KF_STEP);
    EXPECT_TRUE(you.getShowable());
    you.UpdateAnimation(KF_STEP); // 1.81 s
    EXPECT_FALSE(you.getShowable());

    struct Case {
        float idle;
        bool shown;
        float limitAfter;
    };
    // The idle time must be above the limit, so exactly 5 s is not enough. The first showing
    // raises the limit from 5 to 10, and the second leaves it at 10.
    const Case cases[] = {
        {5.0f, false, 5.0f}, {5.01f, true, 10.0f}, {9.9f, false, 10.0f}, {10.01f, true, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idle);
        WorldScreen::mPlayer.setInactiveTime(c.idle);
        you.Update();
        EXPECT_EQ(you.getShowable(), c.shown);
        EXPECT_EQ(you.getIdleLimit(), c.limitAfter);
        // A showing also sets the player's idle time back to 0. Otherwise the same spell of
        // idleness would call the marker up again.
        EXPECT_EQ(WorldScreen::mPlayer.getInactiveTime(), c.shown ? 0.0f : c.idle);
        if (c.shown) {
            EXPECT_FLOAT_EQ(you.getTimer(), 1.8f);
        }
        // 58 steps run past the 1.8 s display, so the next row starts with the marker hidden.
        for (int step = 0; step < 58; ++step)
            you.UpdateAnimation(KF_STEP);
    }
    you.Reset();
    EXPECT_EQ(you.getIdleLimit(), 5.0f);
    WorldScreen::mbZudavOverDetected = true;
    // 6 s is above the limit of 5 that Reset has just restored, so only the flag can keep the
    // marker away.
    WorldScreen::mPlayer.setInactiveTime(6.0f);
    you.Update();
    EXPECT_FALSE(you.getShowable()) << "not after zudav-over";
    WorldScreen::mbZudavOverDetected = false;
    WorldScreen::mPlayer.setInactiveTime(0.0f);
}

TEST_F(PlayerGaugesTest, ExclaimShowsWithTheLastVehicleZoomAndLeavesAfterFivePointOneSeconds)
{
    Exclaim exclaim;
    exclaim.Construct(&mRoot);
    EXPECT_FALSE(exclaim.getShowable());
    // The trigger alone makes the shout showable, and it is a static that is set back at the end.
    WorldScreen::mLastVehicleZoom.mbTriggered = true;
    EXPECT_TRUE(exclaim.getShowable());

    exclaim.Show();
    ASSERT_TRUE(exclaim.IsInTree());
    EXPECT_FLOAT_EQ(exclaim.getTimer(), Exclaim::KF_DISPLAY_TIME);
    // The zoom follows no vehicle (or one that has gone): the shout is hidden but keeps its time.
    EXPECT_FALSE(exclaim.UpdateAnimation(KF_STEP));
    EXPECT_FALSE(exclaim.getText().getVisible());
    // Starts at 1 for the update made above. The loop doesn't count the call that returns true, so
    // that one is added when the elapsed time is worked out.
    int steps = 1;
    while (!exclaim.UpdateAnimation(KF_STEP) && steps < 1000)
        ++steps;
    const float elapsed = static_cast<float>(steps + 1) * View::GetTimestep();
    // The two bounds together allow just one step: the first at which 5.1 s are reached. With
    // steps of 1/32 s that is the 164th, at 5.125 s.
    EXPECT_GE(elapsed, Exclaim::KF_DISPLAY_TIME)
        << "off the screen once 5.1 s of simulation time have passed";
    EXPECT_LT(elapsed, Exclaim::KF_DISPLAY_TIME + View::GetTimestep());

    exclaim.Reset();
    // Reset stops the timer and marks it with -1, which a running countdown from 5.1 s doesn't
    // start from.
    EXPECT_EQ(exclaim.getTimer(), -1.0f);
    WorldScreen::mLastVehicleZoom.mbTriggered = false;
    exclaim.Hide();
}

TEST_F(PlayerGaugesTest, TheBubbleGrowsInOnResetOnlyOnceTheSmashbreakerIsAvailable)
{
    for (bool available : {false, true}) {
        SCOPED_TRACE(available);
        Bubble bubble;
        bubble.Construct(&mRoot);
        // Busted first, so that the check after Reset shows the bust being lifted, whether or not
        // the smashbreaker is available.
        bubble.Busted();
        WorldScreen::mPlayer.setSmashbreakerAvailable(available);
        bubble.Reset();
        EXPECT_FALSE(bubble.getIsBusted());
        // One step of 0.125 s is enough for the bubble to reach its full scale. Without the
        // smashbreaker the scale stays at 0.
        bubble.UpdateAnimation(0.125f);
        EXPECT_FLOAT_EQ(bubble.getStalkScale(), available ? Bubble::KF_BUBBLE_SCALE : 0.0f);
    }
    WorldScreen::mPlayer.setSmashbreakerAvailable(false);
}

// The bubble's reset restarts the world screen's shared pulse from its start.
TEST_F(PlayerGaugesTest, TheBubblesResetRestartsTheSharedPulse)
{
    Animator& animator = View::mSimAnimator;
    int pulse = -1;
    // Writes the new timeline's id into the variable, which until then holds -1 for "none".
    animator.CreateTimeline(pulse);
    animator.AddKey(pulse, 0.0f, 0.0f);
    animator.AddKey(pulse, 2.0f, 1.0f);
    animator.Play(pulse);
    // Stops 1.5 s into a timeline of 2 s, so that a time of 0 afterwards can come only from the
    // restart.
    animator.Update(1.5f);
    ASSERT_FLOAT_EQ(animator.GetTime(pulse), 1.5f);
    WorldScreen::mi_PulseColour_timeline_id = pulse;
    Bubble bubble;
    bubble.Construct(&mRoot);
    bubble.Reset();
    EXPECT_FLOAT_EQ(animator.GetTime(pulse), 0.0f);
    EXPECT_TRUE(animator.IsPlaying(pulse));
    // The id is static, so it goes back to -1 before the keys of the test's timeline are cleared.
    WorldScreen::mi_PulseColour_timeline_id = -1;
    animator.ClearKeyframesSafe(pulse);
}

TEST_F(PlayerGaugesTest, TouchPromptsAreNeverShownAndTheDirectionalPromptStartsOnlyAtATouch)
{
    AfterflickPrompt afterflick;
    DirectionalPrompt directional;
    IOSDirectionalPrompt onScreen;
    SteerPrompt steer;
    for (HUDComponent* prompt :
         std::initializer_list<HUDComponent*>{&afterflick, &directional, &onScreen, &steer})
        EXPECT_FALSE(prompt->getShowable());

    // The kind of prompt is noted even when there is no touch, but the prompt becomes active only
    // if a touch-down point exists to start from.
    onScreen.OnSmashbreaker();
    EXPECT_TRUE(onScreen.getIsSmashbreaker()) << "flagged even without a touch";
    EXPECT_FALSE(onScreen.getIsActive()) << "no touch-down point";
    InputManager::mTouchInputState.AddTouchDownPoints({Xna::Vector2(300.0f, 200.0f)});
    // A nudge clears the smashbreaker flag. With a touch-down point now present it also starts the
    // prompt there, with no travel yet.
    onScreen.OnNudge();
    EXPECT_FALSE(onScreen.getIsSmashbreaker());
    EXPECT_TRUE(onScreen.getIsActive());
    EXPECT_FLOAT_EQ(onScreen.getStartPoint().X, 300.0f);
    EXPECT_FLOAT_EQ(onScreen.getTravel(), 0.0f);
}

TEST_F(PlayerGaugesTest, TheHUDSetPassNeverShowsTheTouchPrompts)
{
    HUDOverlay& overlay = WorldScreen::mHUDOverlay;
    overlay.Construct();
    overlay.ShowHUDSet(u"classic");
    // ShowHUDSet picks the set, and this pass then decides which components are shown, so the
    // prompts are looked at only after it.
    overlay.ShowOrHideHUDComponents();
    for (HUDComponent* prompt : std::initializer_list<HUDComponent*>{
             &HUDOverlay::mAfterflickPrompt, &HUDOverlay::mDirectionalPrompt,
             &HUDOverlay::mIOSDirectionalPrompt, &HUDOverlay::mSteerLRPrompt})
        EXPECT_FALSE(prompt->getIsShown()) << std::string(prompt->getName().begin(), prompt->getName().end());
}

} // namespace

namespace {

TEST_F(PlayerGaugesTest, TheBarrierSignLeavesOneSecondAfterPlayAndAPlayRestartsIt)
{
    HUDBarrierHit sign;
    sign.Construct(&mRoot);
    sign.LoadContent();
    sign.Show();
    sign.Play();
    int steps = 0;
    while (sign.IsInTree() && steps < 100) {
        mRoot.UpdateAnimation(KF_STEP);
        ++steps;
        // The sign has had half its second. Had the second Play not restarted it, the sign would
        // leave at step 32 and not at 16 + 32 = 48.
        if (steps == 16) {
            // Half-way: a second impact restarts the second.
            sign.Play();
        }
    }
    EXPECT_EQ(steps, 16 + 32);
    EXPECT_FLOAT_EQ(sign.getImage().getPosition().Y, sign.getHitPoint().Y - 40.0f) << "risen 40 pixels";
    // The sign has left the tree by itself, so Show puts it back. The 100 steps that follow are
    // over 3 s, three times what a playing sign lasts.
    sign.Pause();
    sign.Show();
    for (int step = 0; step < 100; ++step)
        mRoot.UpdateAnimation(KF_STEP);
    EXPECT_TRUE(sign.IsInTree()) << "a paused sign stands still";
    sign.Hide();
}

TEST_F(PlayerGaugesTest, TheFlickTrailShowsOnlyAfterTheFirstFrameOfAHold)
{
    HUDFlickTrail trail;
    trail.Construct(&mRoot);
    TouchInputState& touch = InputManager::mTouchInputState;
    struct Frame {
        float x;
        bool holding;
        bool visible;
    };
    // A direction needs two points, so the first frame of a hold shows nothing. Letting go hides
    // the trail and forgets the last point: the new hold at 200 starts hidden again.
    const Frame frames[] = {{100.0f, true, false},
                            {130.0f, true, true},
                            {160.0f, true, true},
                            {0.0f, false, false},
                            {200.0f, true, false}};
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.x);
        touch.AddHoldPoint(f.holding ? Xna::Vector2(f.x, 200.0f) : Xna::Vector2(-1.0f, -1.0f));
        trail.Update();
        EXPECT_EQ(trail.getImage().getVisible(), f.visible);
        if (f.visible) {
            // Each visible frame follows a move of 30 pixels to the right at the same height,
            // which gives a turn of -90 degrees.
            EXPECT_FLOAT_EQ(trail.getImage().getRotation(), -90.0f) << "pointing along the move";
        }
    }
}

} // namespace
