/*
 * Drives the host adapters through their public methods and reads the results from the API layer's
 * and the game's state objects, so both sides of the hand-over are checked. No test shares an
 * adapter with another. The touch allocation test also relies on values outside its own objects,
 * the containers' allocation count and the InputManager switch, and turns the switch off at its
 * end.
 */
#include <gtest/gtest.h>

#include "ZarvoHarnessInput/NaturalInput.h"
#include "ZarvoHarnessInput/TouchInput.h"
#include "ZarvoHarnessInput/VirtualJoystick.h"
#include "ZarvoLibInput/InputManager.h"

namespace {

using namespace Microsoft::Xna::Framework::Input;

TEST(VirtualJoystickTest, FaceValueMustExceedOneHalf)
{
    struct Case {
        float value;
        bool down;
    } const cases[] = {{0.0f, false}, {0.5f, false}, {0.51f, true}, {1.0f, true}};
    for (const Case& c : cases) {
        ZarvoHarness::VirtualJoystick pad;
        pad.SetFaceButtonStates(c.value, 0, 0, c.value);
        // The right trigger is full while the right shoulder is 0, so a trigger value landing in
        // the shoulder's place would show.
        pad.SetShoulderButtonStates(c.value, 1.0f, 0, 1.0f);
        GamePadState state;
        pad.UpdateGamePadState(&state);
        EXPECT_EQ(state.IsButtonDown(Buttons::A), c.down) << c.value;
        EXPECT_EQ(state.IsButtonDown(Buttons::Y), c.down) << c.value;
        EXPECT_EQ(state.IsButtonDown(Buttons::LeftShoulder), c.down) << c.value;
        // Triggers set no button bit.
        EXPECT_FALSE(state.IsButtonDown(Buttons::RightShoulder));
        EXPECT_EQ(state.getTriggers().getRight(), 1.0f);
    }
}

TEST(VirtualJoystickTest, BindingAndAttachment)
{
    ZarvoHarness::VirtualJoystick pad;
    pad.SetIsAttached(true);
    pad.SetIsBound(true);
    EXPECT_TRUE(pad.getIsAttached());
    pad.SetIsBound(false);
    EXPECT_FALSE(pad.getIsAttached());
    // Bound once more, but attachment was lost at the unbind, so the state below reads bound and
    // not connected.
    pad.SetIsBound(true);
    EXPECT_FALSE(pad.getIsAttached()) << "binding leaves attachment as it was";

    GamePadState state;
    pad.UpdateGamePadState(&state);
    EXPECT_FALSE(state.getIsConnected());
    EXPECT_TRUE(state.getIsBound());
}

TEST(VirtualJoystickTest, DPadSticksAndClicks)
{
    ZarvoHarness::VirtualJoystick pad;
    pad.SetDPadState(true, false, false, true);
    pad.SetStickState(0.25f, -0.5f, 1.0f, 0.0f);
    pad.SetStickClickState(true, false);
    pad.SetStartSelectState(false, true);
    GamePadState state;
    pad.UpdateGamePadState(&state);
    // The button mask holds no D-pad bits; the state answers these from the D-pad object given to
    // it.
    EXPECT_TRUE(state.IsButtonDown(Buttons::DPadUp));
    EXPECT_TRUE(state.IsButtonDown(Buttons::DPadRight));
    EXPECT_TRUE(state.IsButtonUp(Buttons::DPadDown));
    EXPECT_TRUE(state.IsButtonDown(Buttons::LeftStick));
    EXPECT_TRUE(state.IsButtonDown(Buttons::Back));
    EXPECT_FALSE(state.IsButtonDown(Buttons::Start));
    // Stick values pass through unscaled; -0.5 and 1.0 are exact in a float, so plain equality
    // holds.
    EXPECT_EQ(state.getThumbSticks().getLeft().Y, -0.5f);
    EXPECT_EQ(state.getThumbSticks().getRight().X, 1.0f);
}

TEST(GamePadStateTest, CombinationOfButtonsIsNeverDown)
{
    ZarvoHarness::VirtualJoystick pad;
    pad.SetFaceButtonStates(1, 1, 0, 0);
    GamePadState state;
    pad.UpdateGamePadState(&state);
    EXPECT_TRUE(state.IsButtonDown(Buttons::A));
    EXPECT_TRUE(state.IsButtonDown(Buttons::B));
    // A and B are both down, yet their joined mask does not count as down; callers must ask for
    // them one at a time.
    EXPECT_FALSE(state.IsButtonDown(static_cast<Buttons::EButtons>(Buttons::A | Buttons::B)));
    EXPECT_EQ(state.ToString(), u"ToString");
    EXPECT_EQ(state.getThumbSticks().ToString(), u"ToString()");
    EXPECT_EQ(state.GetHashCode(), -1);
}

TEST(KeyboardStateTest, KeysAreTakenByTheirLowEightBits)
{
    // 321 is 256 + 65, so its low eight bits are 65, the code of A: both entries mark the same
    // flag.
    const KeyboardState keyboard({Keys::A, static_cast<Keys::EKeys>(321)});
    EXPECT_TRUE(keyboard.IsKeyDown(Keys::A));
    EXPECT_TRUE(keyboard.IsKeyUp(Keys::B));
    // Even the same object compares unequal, so Equals cannot tell whether the keys changed.
    EXPECT_FALSE(keyboard.Equals(keyboard));
    ZarvoHarness::VirtualJoystick pad;
    const KeyboardState empty = pad.GetKeyboardState();
    for (int i = 0; i < KeyboardState::KI_NUM_KEY_FLAGS; ++i)
        ASSERT_EQ(empty.getKeyFlags()[i], 0) << i;
}

TEST(TouchInputTest, ClearKeepsThePoints)
{
    ZarvoHarness::TouchInput touch;
    touch.AddTouchPoint({1, 2});
    touch.AddTouchDownPoint({3, 4});
    touch.AddHoldPoint({5, 6});
    touch.AddTouchesEndedPoint({7, 8});
    touch.SetRotation(0.5f);
    touch.Clear();
    EXPECT_TRUE(touch.GetTouchPoints().empty());
    EXPECT_TRUE(touch.GetTouchDownPoints().empty());
    EXPECT_EQ(touch.GetHoldPoint().X, 5.0f);
    EXPECT_EQ(touch.GetTouchesEndedPoint().Y, 8.0f);
    EXPECT_EQ(touch.GetRotation(), 0.5f);
}

TEST(NaturalInputTest, IdleValuesReachTheGameState)
{
    ZarvoHarness::NaturalInput natural;
    natural.mRawPlayerPosition = {2.0f, 1.0f, -2.0f};
    ZarvoLib::NaturalInputState state;
    natural.UpdateNaturalInputState(&state);
    EXPECT_FALSE(state.getIsConnected());
    // Both come back cut to the default limits of 0.9: X from 2.0 to 0.9 and Z from -2.0 to -0.9.
    EXPECT_EQ(state.getRawPlayerPosition().X, 0.9f);
    EXPECT_EQ(state.getRawPlayerPosition().Z, -0.9f);
}

// The host's touches and the game's copy of them have room for a hand's touches from the start,
// so the first touches of a play grow no list (the count is of the containers' blocks).
TEST(TouchInputTest, TouchesUpToTheRoomGivenGrowNoList)
{
    ZarvoHarness::TouchInput host;
    ZarvoLib::TouchInputState game;
    ZarvoLib::InputManager::setShowRealInput(true);
    // The second round shows that Clear kept the storage, and its count of 16 rather than 32 that
    // the game's lists are replaced, not added to.
    for (int round = 0; round < 2; ++round) {
        // Read after both objects exist, so the room reserved as they are made is not counted.
        const size_t before = vystl::AllocationCount();
        host.Clear();
        for (int i = 0; i < ZarvoHarness::TouchInput::KI_RESERVED_POINTS; ++i) {
            host.AddTouchPoint({float(i), 1.0f});
            host.AddTouchDownPoint({float(i), 2.0f});
        }
        game.AddTouchPoints(host.GetTouchPoints());
        game.AddTouchDownPoints(host.GetTouchDownPoints());
        EXPECT_EQ(vystl::AllocationCount(), before) << "round " << round;
        // A wrong count ends the test here, before elements 7 and 2 are read.
        ASSERT_EQ(game.GetNumTouchPoints(), ZarvoHarness::TouchInput::KI_RESERVED_POINTS);
        EXPECT_EQ(game.GetTouchPoint(7).X, 7.0f);
        EXPECT_EQ(game.GetTouchDownPoint(2).Y, 2.0f);
    }
    ZarvoLib::InputManager::setShowRealInput(false);
}

} // namespace
