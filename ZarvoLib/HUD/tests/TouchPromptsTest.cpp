// The touch prompts' per-frame behaviour: the on-screen chevrons running from the player's vehicle
// to the touch point (direction, speed, fading tail, end), the afterflick arrows growing in and
// shrinking away round the vehicle, the directional prompt's steering state and the steer text's
// place. The player's vehicle stands at the world origin, which the world camera's identity
// projection puts at the screen's centre; pictures are plain cells of known sizes.
#include <gtest/gtest.h>

#include <cmath>

#include "HUDTestSupport.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibFonts/Fonts.h"
#include "AfterflickPrompt.h"
#include "DirectionalPrompt.h"
#include "ZarvoLibHUD/IOSDirectionalPrompt.h"
#include "SteerPrompt.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Object.h"

namespace {

using namespace ZarvoLib;
using HUDTest::KF_STEP;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using HI = Microsoft::Xna::Framework::HardwareInterface;

// The chevron cell is 400 pixels high, drawn at a quarter: its frame is 100 high, so the
// chevrons stand 93 apart.
constexpr int K_CHEVRON_SIZE = 400;
constexpr float KF_SPACING = 93.0f;

// A player vehicle whose afterflick the test switches on and off.
class FlickingVehicle : public BasePlayerVehicle {
public:
    // The override answers from a plain flag, so a test starts and ends the afterflick by
    // assigning mbFlicking, with no driving or input simulated.
    bool getIsAfterflickActive() override { return mbFlicking; }
    bool mbFlicking = false;
};

// The screen-size hook set in the steer text test captures nothing and reads these two variables,
// so a case changes the reported screen size by assigning them before it loads the prompt.
float gScreenWidth = 960.0f, gScreenHeight = 640.0f;

// Puts one vehicle at the origin and steers the prompts through static state: the touch lists and
// hold point of InputManager, and the player's vehicle and flick manager in WorldScreen. That
// state outlives a test, so whatever a test writes there has to be put back in TearDown, or the
// next test starts with a finger or a flick it never made.
class TouchPromptsTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        mCells.Add(u"HUDMessage/white_chevron", K_CHEVRON_SIZE, K_CHEVRON_SIZE);
        mCells.Add(u"Arrows/arrow_small", 40, 20);
        mCells.Add(u"Arrows/arrow_small_outlined", 40, 20);
        mRoot.Construct();
        // Saved before the assertion below can fail: gtest still runs TearDown after a failed
        // SetUp, and TearDown writes this value back.
        mbSavedShowRealInput = InputManager::getShowRealInput();
        InputManager::setShowRealInput(true);
        // The fixture never deletes the vehicle; it hands it to the player and keeps this pointer
        // only to switch the afterflick on and off.
        mVehicle = new FlickingVehicle();
        ASSERT_TRUE(mVehicle->Object::Initialise(Object::E_TYPE_PLAYER_VEHICLE));
        mVehicle->setPosition(Vector3(0.0f, 0.0f, 0.0f));
        WorldScreen::mPlayer.AdoptVehicle(mVehicle);
        // Taken once the vehicle is in place. Touch offsets and expected positions in the tests
        // are measured from this point, so they do not depend on the screen's size.
        mCentre = WorldScreen::WorldToScreenPosition(Vector3(0.0f, 0.0f, 0.0f), true);
    }
    void TearDown() override
    {
        InputManager::mTouchInputState.AddTouchPoints({});
        InputManager::mTouchInputState.AddTouchDownPoints({});
        // A hold point of (-1, -1) stands for no finger held.
        InputManager::mTouchInputState.AddHoldPoint(Vector2(-1.0f, -1.0f));
        InputManager::setShowRealInput(mbSavedShowRealInput);
        // The tests write mfOffsetX straight into the shared manager; left at 1 or 3 it would look
        // like a running flick to the next test.
        WorldScreen::mPlayer.mAfterflickFlickManager.Reset();
        HI::GetScreenWidthAndHeight = nullptr;
        HUDFixture::TearDown();
    }

    // A prompt started by a nudge (or a smashbreaker) with the finger at offset from the vehicle.
    void Start(IOSDirectionalPrompt& prompt, Vector2 offset, bool smashbreaker = false)
    {
        // The touch-down point exists only around the OnNudge or OnSmashbreaker call and is
        // emptied straight after. The prompt therefore has to take its target during that call,
        // and the later updates run on what it kept. Each call constructs the prompt, so it
        // expects a fresh one.
        prompt.Construct(&mRoot);
        prompt.LoadContent();
        InputManager::mTouchInputState.AddTouchDownPoints({mCentre + offset});
        if (smashbreaker)
            prompt.OnSmashbreaker();
        else
            prompt.OnNudge();
        InputManager::mTouchInputState.AddTouchDownPoints({});
    }

    HUDTest::FakeCells mCells;
    CGt2dFrame mRoot;
    FlickingVehicle* mVehicle = nullptr;
    Vector2 mCentre;
    bool mbSavedShowRealInput = false;
};

TEST_F(TouchPromptsTest, TheChevronsTurnTowardsTheTouchPoint)
{
    struct Case {
        const char* where;
        Vector2 offset;
        float rotation;
    };
    // Screen Y grows downwards, so a negative Y offset is above the vehicle. Rotation is 0 for up
    // and grows anticlockwise: left is 90, right is 270, and up and right is 315.
    const Case cases[] = {
        {"above", Vector2(0.0f, -300.0f), 0.0f},
        {"right", Vector2(300.0f, 0.0f), 270.0f},
        {"below", Vector2(0.0f, 300.0f), 180.0f},
        {"left", Vector2(-300.0f, 0.0f), 90.0f},
        {"up and right", Vector2(300.0f, -300.0f), 315.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        IOSDirectionalPrompt prompt;
        Start(prompt, c.offset);
        prompt.Update();
        // fmod removes whole turns but keeps the sign, so a rotation of -90 would not pass for
        // 270.
        for (int i = 0; i < IOSDirectionalPrompt::KI_NUM_ARROWS; ++i)
            EXPECT_NEAR(std::fmod(prompt.getArrow(i).getRotation(), 360.0f), c.rotation, 0.01f) << i;
        // The leading chevron has moved out along the line to the touch point.
        const Vector2 lead = prompt.getArrow(0).getPosition() - mCentre;
        // The offsets in the table are all non-zero, so this division is defined; the touch on the
        // vehicle itself has its own test.
        const Vector2 unit = c.offset / c.offset.Length();
        EXPECT_NEAR(lead.X, unit.X * prompt.getTravel(), 0.01f);
        EXPECT_NEAR(lead.Y, unit.Y * prompt.getTravel(), 0.01f);
    }
}

TEST_F(TouchPromptsTest, TheChevronsRunFasterTheFartherTheTouchUpToTwentyFivePixels)
{
    struct Case {
        float distance;
        float speed;
    };
    // The speeds fit 200 + 48 per pixel of distance: 1 gives 248, 10 gives 680 and 25 gives 1400,
    // where it stops rising. One update moves the chevrons by a 32nd of that, 7.75 pixels in the
    // first case, which is already past a touch 1 pixel away; the travel is not cut off there.
    const Case cases[] = {{1.0f, 248.0f}, {10.0f, 680.0f}, {25.0f, 1400.0f}, {400.0f, 1400.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        IOSDirectionalPrompt prompt;
        Start(prompt, Vector2(c.distance, 0.0f));
        prompt.Update();
        EXPECT_FLOAT_EQ(prompt.getTravel(), c.speed * KF_STEP);
    }
}

TEST_F(TouchPromptsTest, TheTailLightsUpBehindTheLeaderAndEveryChevronGoesOutAtTheTouchPoint)
{
    IOSDirectionalPrompt prompt;
    Start(prompt, Vector2(0.0f, -1000.0f));
    // 1400 px/s at 1/32 s: 43.75 pixels a frame. After 8 frames the travel is 350, 3.76
    // spacings: four chevrons are lit.
    for (int frame = 0; frame < 8; ++frame)
        prompt.Update();
    ASSERT_FLOAT_EQ(prompt.getSpacing(), KF_SPACING);
    ASSERT_FLOAT_EQ(prompt.getTravel(), 350.0f);
    // The leader is fully lit and the followers lose an eighth each. Chevron 3 has run 350 - 279 =
    // 71 pixels; chevron 4 would be at 350 - 372 = -22, so it has not set off and stays dark.
    const float expected[] = {1.0f, 0.375f, 0.25f, 0.125f, 0.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < IOSDirectionalPrompt::KI_NUM_ARROWS; ++i)
        EXPECT_NEAR(prompt.getArrow(i).getAlpha(), expected[i], 0.01f) << i;
    EXPECT_NEAR(prompt.getArrow(3).getPosition().Y, mCentre.Y - (350.0f - 3.0f * KF_SPACING), 0.01f);

    // Run until the prompt ends: no lit chevron is ever beyond the touch point.
    int frames = 8;
    // The limit of 200 frames keeps a prompt that never ends from hanging the run; the check after
    // the loop then fails instead.
    while (prompt.getIsActive() && frames < 200) {
        prompt.Update();
        ++frames;
        for (int i = 0; i < IOSDirectionalPrompt::KI_NUM_ARROWS; ++i) {
            // Only lit chevrons are held to the limit, as the travel itself goes on past the touch
            // point until the last chevron has arrived.
            if (prompt.getArrow(i).getAlpha() > 0.0f) {
                EXPECT_LE((prompt.getArrow(i).getPosition() - mCentre).Length(), 1000.0f + 0.01f);
            }
        }
    }
    EXPECT_FALSE(prompt.getIsActive());
    // The last chevron passes 1000 pixels at a travel of 1000 + 7 spacings = 1651: frame 38.
    EXPECT_EQ(frames, 38);
    for (int i = 0; i < IOSDirectionalPrompt::KI_NUM_ARROWS; ++i)
        EXPECT_EQ(prompt.getArrow(i).getAlpha(), 0.0f) << i;
}

TEST_F(TouchPromptsTest, ASmashbreakersChevronsAreOrangeANudgesGray)
{
    // Both prompts get the same offset, so the starting call alone decides the colour.
    for (const bool smashbreaker : {true, false}) {
        IOSDirectionalPrompt prompt;
        Start(prompt, Vector2(500.0f, 0.0f), smashbreaker);
        prompt.Update();
        const auto colour = prompt.getArrow(0).getColour();
        EXPECT_EQ(colour.R, smashbreaker ? 255 : 128);
        EXPECT_EQ(colour.G, smashbreaker ? 165 : 128);
        EXPECT_EQ(colour.B, smashbreaker ? 0 : 128);
    }
}

TEST_F(TouchPromptsTest, ATouchOnTheVehicleItselfEndsThePromptWithoutADirection)
{
    IOSDirectionalPrompt prompt;
    Start(prompt, Vector2(0.0f, 0.0f));
    // The start alone does not end the prompt; the first update does, when it finds no distance
    // between finger and vehicle.
    ASSERT_TRUE(prompt.getIsActive());
    prompt.Update();
    EXPECT_FALSE(prompt.getIsActive());
    for (int i = 0; i < IOSDirectionalPrompt::KI_NUM_ARROWS; ++i) {
        EXPECT_EQ(prompt.getArrow(i).getAlpha(), 0.0f);
        // Dividing a zero offset by its length would give NaN, which would then spread into the
        // chevrons' positions.
        EXPECT_FALSE(std::isnan(prompt.getArrow(i).getPosition().X));
    }
}

TEST_F(TouchPromptsTest, AHeldFingerMovesTheTargetAndRestartsASmashbreakersPromptWhileFlicking)
{
    IOSDirectionalPrompt prompt;
    // A zero offset is the quickest way to an ended prompt: one update finishes it.
    Start(prompt, Vector2(0.0f, 0.0f), true);
    prompt.Update();
    ASSERT_FALSE(prompt.getIsActive());

    InputManager::mTouchInputState.AddHoldPoint(mCentre + Vector2(200.0f, 0.0f));
    prompt.Update();
    // The target follows the held finger even while the prompt is inactive.
    EXPECT_FLOAT_EQ(prompt.getStartPoint().X, mCentre.X + 200.0f);
    EXPECT_FALSE(prompt.getIsActive()) << "no afterflick: no restart";

    // The restart goes by the manager's offset, since the vehicle's own mbFlicking is still false
    // here. The same update already moves the chevrons: 200 pixels is beyond 25, so the travel is
    // 1400 / 32 = 43.75.
    WorldScreen::mPlayer.mAfterflickFlickManager.mfOffsetX = 1.0f;
    prompt.Update();
    EXPECT_TRUE(prompt.getIsActive());
    EXPECT_FLOAT_EQ(prompt.getTravel(), 1400.0f * KF_STEP);

    // A nudge's prompt that has ended is not restarted by the flick.
    InputManager::mTouchInputState.AddHoldPoint(Vector2(-1.0f, -1.0f));
    // The hold point was cleared first, because a held finger would move this prompt's target off
    // the vehicle and it would not end. The flick offset is still 1, so the kind of start is the
    // only difference from the prompt above.
    IOSDirectionalPrompt nudged;
    Start(nudged, Vector2(0.0f, 0.0f));
    nudged.Update();
    ASSERT_FALSE(nudged.getIsActive());
    InputManager::mTouchInputState.AddHoldPoint(mCentre + Vector2(200.0f, 0.0f));
    nudged.Update();
    EXPECT_FALSE(nudged.getIsActive());
}

TEST_F(TouchPromptsTest, TheAfterflickArrowsGrowInWhenShownAndShrinkAwayWhenTheAfterflickEnds)
{
    AfterflickPrompt prompt;
    prompt.Construct(&mRoot);
    prompt.LoadContent();
    mVehicle->mbFlicking = true;
    prompt.Update();
    EXPECT_EQ(prompt.getArrow(0).getScale().X, 0.0f) << "no per-frame work while not shown";

    prompt.Show();
    // Grows in over 0.2 s (7 steps of 1/32 s reach 0.21875).
    for (int step = 0; step < 7; ++step)
        prompt.Update();
    // A negative time means that no growing or shrinking is running.
    EXPECT_LT(prompt.getGrowTime(), 0.0f);
    for (int i = 0; i < AfterflickPrompt::KI_NUM_ARROWS; ++i)
        EXPECT_FLOAT_EQ(prompt.getArrow(i).getScale().X, AfterflickPrompt::KF_PROMPT_SCALE);
    // Rotations 270, 180, 90, 0 stand left of, below, right of and above the vehicle.
    const Vector2 expected[] = {Vector2(-60.0f, 0.0f), Vector2(0.0f, 60.0f), Vector2(60.0f, 0.0f),
                                Vector2(0.0f, -60.0f)};
    for (int i = 0; i < AfterflickPrompt::KI_NUM_ARROWS; ++i) {
        EXPECT_NEAR(prompt.getArrow(i).getPosition().X, mCentre.X + expected[i].X, 0.01f) << i;
        EXPECT_NEAR(prompt.getArrow(i).getPosition().Y, mCentre.Y + expected[i].Y, 0.01f) << i;
    }

    // The afterflick ends: gone within 0.1 s (4 steps).
    mVehicle->mbFlicking = false;
    prompt.Update();
    // The update that notices the end also takes the first shrinking step, so the timer runs and
    // the scale has already dropped. Three steps make 0.09375 s, just short of 0.1, hence four in
    // all.
    EXPECT_GE(prompt.getShrinkTime(), 0.0f);
    EXPECT_LT(prompt.getArrow(0).getScale().X, AfterflickPrompt::KF_PROMPT_SCALE);
    for (int step = 0; step < 3; ++step)
        prompt.Update();
    EXPECT_LT(prompt.getShrinkTime(), 0.0f);
    EXPECT_FLOAT_EQ(prompt.getArrow(0).getScale().X, 0.0f);

    // Visibility is separate from scale: Pause and Resume switch it although the arrows have
    // shrunk to nothing.
    prompt.Pause();
    EXPECT_FALSE(prompt.getArrow(2).getVisible());
    prompt.Resume();
    EXPECT_TRUE(prompt.getArrow(2).getVisible());
    prompt.Reset();
    EXPECT_LT(prompt.getGrowTime(), 0.0f);
    EXPECT_LT(prompt.getShrinkTime(), 0.0f);
    prompt.Hide();
    prompt.Destruct();
}

TEST_F(TouchPromptsTest, TheDirectionalPromptFollowsTheAfterflickOnlyWhileTheVehicleFlicks)
{
    struct Case {
        const char* what;
        float offsetX;
        bool flicking;
        bool active;
    };
    // Both conditions are needed: the vehicle must flick and the offset must be long enough to
    // give a direction. 0.00005 is not zero but still counts as none.
    const Case cases[] = {
        {"a flick", 3.0f, true, true},
        {"no vehicle afterflick", 3.0f, false, false},
        {"too short a direction", 0.00005f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DirectionalPrompt prompt;
        prompt.Construct(&mRoot);
        // The offset and the flag outlive the prompt of each case, so both are set anew every
        // time.
        WorldScreen::mPlayer.mAfterflickFlickManager.mfOffsetX = c.offsetX;
        mVehicle->mbFlicking = c.flicking;
        prompt.Update();
        EXPECT_EQ(prompt.getIsActive(), c.active);
        if (c.active) {
            // An offset of 3 still gives a direction of 1 and a strength of 1, so its length shows
            // in neither.
            EXPECT_FLOAT_EQ(prompt.getStrength(), 1.0f);
            EXPECT_FLOAT_EQ(prompt.getDirection().X, 1.0f);
        }
    }
}

TEST_F(TouchPromptsTest, TheSteerTextStandsAtTheBottomOffsetBySizeClassAndALoadAgainDoesNotMoveIt)
{
    Fonts::m2dRewardsFont = mFont.Get();
    HI::GetScreenWidthAndHeight = [](float& w, float& h) {
        w = gScreenWidth;
        h = gScreenHeight;
    };
    struct Case {
        float width, height, y;
    };
    // The text keeps the same position in both cases, and the prompt's own Y carries the
    // difference. If the second load added its offset again, the small screen would give 230
    // instead of 115 and the large one 460.
    for (const Case& c : {Case{1024.0f, 768.0f, 230.0f}, Case{960.0f, 640.0f, 115.0f}}) {
        gScreenWidth = c.width;
        gScreenHeight = c.height;
        SteerPrompt prompt;
        prompt.Construct(&mRoot);
        prompt.LoadContent();
        prompt.UnloadContent();
        prompt.LoadContent();
        EXPECT_FLOAT_EQ(prompt.getPosition().X, 0.0f);
        EXPECT_FLOAT_EQ(prompt.getPosition().Y, c.y);
        EXPECT_FLOAT_EQ(prompt.getText().getPosition().X, 640.0f);
        EXPECT_FLOAT_EQ(prompt.getText().getPosition().Y, 650.0f);
        EXPECT_FLOAT_EQ(prompt.getText().getTextHeight(), SteerPrompt::KF_TEXT_HEIGHT);
        prompt.UnloadContent();
    }
    // The static pointer would otherwise outlast the fixture's font, and TearDown does not clear
    // this one.
    Fonts::m2dRewardsFont = nullptr;
}

} // namespace
