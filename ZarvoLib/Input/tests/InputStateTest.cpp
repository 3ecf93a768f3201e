/*
 * Checks the touch, motion and pad queries against hand-made states, with no device involved. The
 * show-real-input switch and the pad snapshots are static and shared by all tests, so the fixtures
 * set them up and put them back around each test. The touch and motion states are local objects,
 * while the pad tests write straight into the manager's arrays.
 */
#include <gtest/gtest.h>

#include "ZarvoLibInput/InputManager.h"

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using ZarvoLib::InputManager;

// Shows real input for the length of a test, since the gated queries would otherwise answer 0 or
// false whatever was stored. A test may hide it again in its body.
class InputStateTest : public ::testing::Test {
protected:
    void SetUp() override { InputManager::setShowRealInput(true); }
    void TearDown() override { InputManager::setShowRealInput(false); }
};

TEST_F(InputStateTest, TouchListsAreReplacedNotAccumulated)
{
    ZarvoLib::TouchInputState state;
    EXPECT_EQ(state.GetHoldPoint().X, -1.0f);
    EXPECT_FALSE(state.IsHolding());
    state.AddTouchPoints({{1, 2}, {3, 4}});
    // The second list is shorter on purpose: appending would give a count of 3, and overwriting in
    // place without shrinking would give 2.
    state.AddTouchPoints({{5, 6}});
    ASSERT_EQ(state.GetNumTouchPoints(), 1);
    EXPECT_EQ(state.GetTouchPoint(0).X, 5.0f);
    state.AddTouchDownPoints({});
    EXPECT_EQ(state.GetNumTouchDownPoints(), 0);
}

TEST_F(InputStateTest, HoldingNeedsBothCoordinatesAboveZero)
{
    struct Case {
        Vector2 hold;
        // A 0 in either coordinate is enough to mean no hold, so a finger on the very left or top
        // edge does not count. The 0.5 case shows that any value above 0 will do, not just whole
        // pixels.
        bool holding;
    } const cases[] = {
        {{-1, -1}, false}, {{0, 50}, false}, {{50, 0}, false}, {{0.5f, 0.5f}, true}, {{50, 50}, true},
    };
    ZarvoLib::TouchInputState state;
    for (const Case& c : cases) {
        state.AddHoldPoint(c.hold);
        EXPECT_EQ(state.IsHolding(), c.holding) << c.hold.X << ", " << c.hold.Y;
    }
}

TEST_F(InputStateTest, HiddenRealInputReportsNothing)
{
    ZarvoLib::TouchInputState touch;
    touch.AddTouchPoints({{1, 2}});
    touch.AddTouchDownPoints({{1, 2}});
    touch.AddHoldPoint({10, 10});
    ZarvoLib::NaturalInputState natural;
    // Sets buttons 0, 1 and 4, the ones the four gesture queries read. The previous states are
    // still all false, so the "just" queries would answer true if input were shown.
    natural.SetButtonStates(true, true, false, false, true, false, false, false);
    InputManager::setShowRealInput(false);
    EXPECT_EQ(touch.GetNumTouchPoints(), 0);
    EXPECT_EQ(touch.GetNumTouchDownPoints(), 0);
    EXPECT_FALSE(touch.IsHolding());
    EXPECT_FALSE(natural.getIsJumping());
    EXPECT_FALSE(natural.getJustJumping());
    EXPECT_FALSE(natural.getIsRightArmSwipe());
    EXPECT_FALSE(natural.getJustHandsAboveHead());
    // Nothing is stored again before these checks, so the true answers prove that hiding left the
    // states alone and did not use up the pending "just" edge.
    InputManager::setShowRealInput(true);
    EXPECT_EQ(touch.GetNumTouchPoints(), 1);
    EXPECT_TRUE(touch.IsHolding());
    EXPECT_TRUE(natural.getJustJumping());
    EXPECT_TRUE(natural.getIsRightArmSwipe());
    EXPECT_TRUE(natural.getJustHandsAboveHead());
}

TEST_F(InputStateTest, JustJumpingOnlyInTheUpdateOfTheChange)
{
    ZarvoLib::NaturalInputState natural;
    const bool sequence[] = {false, true, true, false, true};
    // Update 2 repeats the true of update 1 and so is no new jump; the false in update 3 arms the
    // edge again for update 4.
    const bool expected[] = {false, true, false, false, true};
    for (int i = 0; i < 5; ++i) {
        natural.SetButtonStates(sequence[i], false, false, false, false, false, false, false);
        EXPECT_EQ(natural.getJustJumping(), expected[i]) << "update " << i;
        EXPECT_EQ(natural.getIsJumping(), sequence[i]);
    }
}

TEST_F(InputStateTest, RawPlayerPositionIsClampedToTheLimits)
{
    ZarvoLib::NaturalInputState natural;
    // X exceeds its limit upwards and Z downwards, while Y passes through because it has no limit.
    // The second call takes X over the lower edge and leaves Z, 0.25 within 0.5, unchanged.
    natural.SetRawPlayerPosition(Vector3(2.0f, 7.0f, -3.0f), 0.9f, 0.5f);
    EXPECT_EQ(natural.getRawPlayerPosition().X, 0.9f);
    EXPECT_EQ(natural.getRawPlayerPosition().Y, 7.0f);
    EXPECT_EQ(natural.getRawPlayerPosition().Z, -0.5f);
    natural.SetRawPlayerPosition(Vector3(-2.0f, 0.0f, 0.25f), 0.9f, 0.5f);
    EXPECT_EQ(natural.getRawPlayerPosition().X, -0.9f);
    EXPECT_EQ(natural.getRawPlayerPosition().Z, 0.25f);
}

} // namespace

namespace {

namespace Input = Microsoft::Xna::Framework::Input;
using Microsoft::Xna::Framework::PlayerIndex::One;

// Builds a pad state from button flags joined with | and a vertical position for the left stick;
// the right stick stays centred.
Input::GamePadState Pad(int buttons, float stickY)
{
    Input::GamePadState state;
    // The d-pad directions live in the d-pad, the other buttons in the button set.
    const auto pressed = [&](int button) {
        return (buttons & button) ? Input::ButtonState::Pressed : Input::ButtonState::Released;
    };
    state.setDPad(Input::GamePadDPad(pressed(Input::Buttons::DPadUp), pressed(Input::Buttons::DPadDown),
                                     Input::ButtonState::Released, Input::ButtonState::Released));
    // The two d-pad flags are masked out here because they were already passed on through the
    // d-pad above.
    state.setButtons(Input::GamePadButtons(buttons & ~(Input::Buttons::DPadUp | Input::Buttons::DPadDown)));
    state.setThumbSticks(Input::GamePadThumbSticks(Vector2(0.0f, stickY), Vector2()));
    return state;
}

// Adds control of the first player's two snapshots, the slot that PlayerIndex::One selects.
class PadEdgeTest : public InputStateTest {
protected:
    void TearDown() override
    {
        // The arrays outlive the fixture, so both snapshots are cleared; a button left down here
        // would hide or fake an edge in the next test.
        InputManager::maPadState[0] = Input::GamePadState();
        InputManager::maPreviousPadState[0] = Input::GamePadState();
        InputStateTest::TearDown();
    }
    // One step: the current state becomes the previous one, as the view does at a step's end.
    static void Step(const Input::GamePadState& now)
    {
        // The order matters: storing the new state first would make both snapshots equal, and no
        // edge would be seen.
        InputManager::maPreviousPadState[0] = InputManager::maPadState[0];
        InputManager::maPadState[0] = now;
    }
};

TEST_F(PadEdgeTest, EdgesFireOnceAndHoldsLastWhileTheInputIsShown)
{
    struct Case {
        const char* what;
        int buttons;
        float stick;
        bool justDown, justUp, holdDown, holdUp;
    };
    // The rows run in sequence and each is judged against the one before, so they cannot be
    // reordered freely. In the fifth row the stick stays at -0.6 and gives no edge, but the d-pad
    // goes from up to down and so counts as a new press. In the sixth the stick swings from -0.6
    // to 0.7 in one step, which ends the downward hold and starts an upward press.
    const Case steps[] = {
        {"rest", 0, 0.0f, false, false, false, false},
        {"stick to -0.4: not yet", 0, -0.4f, false, false, false, false},
        {"stick to -0.6: pressed down", 0, -0.6f, true, false, true, false},
        {"stays at -0.6: held, no new press", 0, -0.6f, false, false, true, false},
        {"d-pad down while the stick is held", Input::Buttons::DPadDown, -0.6f, true, false, true, false},
        {"stick up past 0.5", 0, 0.7f, false, true, false, true},
        {"exactly 0.5 is no lean", 0, 0.5f, false, false, false, false},
        {"d-pad up", Input::Buttons::DPadUp, 0.0f, false, true, false, true},
    };
    for (const Case& c : steps) {
        Step(Pad(c.buttons, c.stick));
        EXPECT_EQ(InputManager::JustPressedDown(One), c.justDown) << c.what;
        EXPECT_EQ(InputManager::JustPressedUp(One), c.justUp) << c.what;
        EXPECT_EQ(InputManager::HoldingDown(One), c.holdDown) << c.what;
        EXPECT_EQ(InputManager::HoldingUp(One), c.holdUp) << c.what;
    }
}

TEST_F(PadEdgeTest, HiddenInputAnswersNoEvenWhenThePadChanged)
{
    Step(Pad(0, 0.0f));
    Step(Pad(Input::Buttons::A | Input::Buttons::DPadDown, -0.9f));
    // Confirms that the press is visible while input is shown, so that the false answer after
    // hiding can only come from the switch.
    EXPECT_TRUE(InputManager::ButtonJustPressed(One, Input::Buttons::A));
    InputManager::setShowRealInput(false);
    EXPECT_FALSE(InputManager::ButtonJustPressed(One, Input::Buttons::A));
    EXPECT_FALSE(InputManager::JustPressedDown(One));
    EXPECT_FALSE(InputManager::HoldingDown(One));
    EXPECT_FALSE(InputManager::KeyJustPressed(Input::Keys::Enter));
    EXPECT_TRUE(InputManager::GetPadState(One).IsButtonDown(Input::Buttons::A)) << "the state itself stays";
}

} // namespace
