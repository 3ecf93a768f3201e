/*
 * Drives a real input manager one update at a time and checks what comes out of its touch input
 * and virtual joystick. Input is staged between updates, either in the fixture's touch source or
 * in the platform pad's shared state, and an update carries it to the objects the game reads.
 * Player one's controller is also bound inside an update, so tests that depend on the binding run
 * one first.
 */
#include <gtest/gtest.h>

#include "CSInputManager/CSInputManager.h"
#include "HgxInput/TouchEvents.h"
#include "Platform/GamePad.h"
#include "TestSupport/CountingAllocator.h"

namespace {

using Microsoft::Xna::Framework::Vector2;

class CSInputManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pad state lives behind free functions, not in the fixture, so a button left down by
        // one test would otherwise still be down in the next.
        Platform::GamePad::Reset();
        mManager.Construct(&mAllocator);
        mManager.SetTouchEventSource(&mSource);
        // A fatal failure here makes gtest skip the test body, so no test runs on an unprepared
        // manager.
        ASSERT_TRUE(mManager.Prepare(false));
    }

    void TearDown() override { Platform::GamePad::Reset(); }

    // Each call spends a whole update, so two calls in a row observe two successive frames. The
    // joystick must exist, which rules this out after Release.
    Microsoft::Xna::Framework::Input::GamePadState PadAfterUpdate()
    {
        mManager.Update();
        Microsoft::Xna::Framework::Input::GamePadState pad;
        mManager.getVirtualJoystick()->UpdateGamePadState(&pad);
        return pad;
    }

    // Members are destroyed in reverse order, so the manager goes before the source and allocator
    // whose addresses it was given.
    TestSupport::CountingAllocator mAllocator;
    HgxInput::TouchEvents mSource;
    CSInputManager::CSInputManager mManager;
};

TEST_F(CSInputManagerTest, PlayerOneIsBoundInTheFirstUpdate)
{
    EXPECT_EQ(mManager.GetControllerIndexForPlayer(0), -1);
    EXPECT_FALSE(mManager.IsPadBound(0));
    mManager.Update();
    EXPECT_EQ(mManager.GetControllerIndexForPlayer(0), 0);
    EXPECT_TRUE(mManager.getControllerAttached());
    EXPECT_TRUE(mManager.getVirtualJoystick()->getIsBound());
    EXPECT_TRUE(mManager.getVirtualJoystick()->getIsAttached());
}

TEST_F(CSInputManagerTest, UnbindLastsUntilTheNextUpdate)
{
    mManager.Update();
    mManager.UnbindPlayer(0);
    EXPECT_FALSE(mManager.IsPadBound(0));
    mManager.Update();
    EXPECT_TRUE(mManager.IsPadBound(0));
    mManager.UnbindPlayer(0);
    // Binding directly takes effect at once, with no update in between.
    mManager.BindPlayerToAnyAvailableController(0);
    EXPECT_EQ(mManager.GetControllerIndexForPlayer(0), 0);
}

TEST_F(CSInputManagerTest, TouchesReachTheHostOnceAndThePadStaysIdle)
{
    mManager.Update();
    // The Y values differ on purpose: 200 for the tap and 201 for the hold show that the points
    // are not mixed up.
    mSource.AddTapPoint({100, 200});
    mSource.AddTapDownPoint({100, 201});
    mSource.SetHoldPoint({100, 201});
    mSource.SetTouchesEndedPoint({100, 200});
    // All four face buttons are set by hand, yet the pad read after the update must report 0.
    mManager.getVirtualJoystick()->SetFaceButtonStates(1, 1, 1, 1);
    mManager.Update();
    const ZarvoHarness::TouchInput* touch = mManager.getTouchInput();
    // The sizes are asserted, not just expected, because element 0 is read below.
    ASSERT_EQ(touch->GetTouchPoints().size(), 1u);
    ASSERT_EQ(touch->GetTouchDownPoints().size(), 1u);
    EXPECT_EQ(touch->GetTouchPoints()[0].Y, 200.0f);
    EXPECT_EQ(touch->GetHoldPoint().Y, 201.0f);
    EXPECT_EQ(touch->GetTouchesEndedPoint().X, 100.0f);
    Microsoft::Xna::Framework::Input::GamePadState pad;
    mManager.getVirtualJoystick()->UpdateGamePadState(&pad);
    EXPECT_EQ(pad.getButtons().getButtons(), 0);

    // With nothing new staged, the tap list empties but the hold point keeps its 201.
    mManager.Update();
    EXPECT_TRUE(touch->GetTouchPoints().empty());
    EXPECT_EQ(touch->GetHoldPoint().Y, 201.0f);
}

TEST_F(CSInputManagerTest, PrepareAgainKeepsTheAdaptersAndReleaseDeletesThem)
{
    ZarvoHarness::VirtualJoystick* pad = mManager.getVirtualJoystick();
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(mManager.Prepare(false));
    // The same address shows that a second Prepare did not replace the joystick.
    EXPECT_EQ(mManager.getVirtualJoystick(), pad);
    EXPECT_TRUE(mManager.Release());
    EXPECT_EQ(mManager.getVirtualJoystick(), nullptr);
    EXPECT_EQ(mManager.getNaturalInput(), nullptr);
    mManager.Update(); // without adapters: no crash, touches still reach the touch input
}

TEST_F(CSInputManagerTest, ThePlatformsPadIsPlayerOnesPad)
{
    namespace Buttons = Microsoft::Xna::Framework::Input::Buttons;
    using Platform::GamePad::EButton;
    using Platform::GamePad::ESource;
    mManager.Update();
    // The buttons the game reads, from the keyboard or a controller.
    const struct {
        ESource source;
        EButton platform;
        Buttons::EButtons game;
    } cases[] = {
        {ESource::Keyboard, EButton::A, Buttons::A},
        {ESource::Keyboard, EButton::B, Buttons::B},
        {ESource::Keyboard, EButton::Start, Buttons::Start},
        {ESource::Controller, EButton::Y, Buttons::Y},
        {ESource::Controller, EButton::X, Buttons::X},
        {ESource::Controller, EButton::Back, Buttons::Back},
        {ESource::Controller, EButton::LeftShoulder, Buttons::LeftShoulder},
        {ESource::Controller, EButton::DPadDown, Buttons::DPadDown},
    };
    // Each row lets its button go before the next begins, so a row cannot pass on an earlier row's
    // press.
    for (const auto& c : cases) {
        Platform::GamePad::SetButton(c.source, c.platform, true);
        const auto pad = PadAfterUpdate();
        EXPECT_TRUE(pad.IsButtonDown(c.game)) << c.game;
        EXPECT_TRUE(pad.getIsConnected());
        Platform::GamePad::SetButton(c.source, c.platform, false);
        EXPECT_FALSE(PadAfterUpdate().IsButtonDown(c.game)) << c.game;
    }

    // A key pressed and let go between two updates still reaches one update, and only one.
    Platform::GamePad::SetButton(ESource::Keyboard, EButton::A, true);
    Platform::GamePad::SetButton(ESource::Keyboard, EButton::A, false);
    EXPECT_TRUE(PadAfterUpdate().IsButtonDown(Buttons::A));
    EXPECT_FALSE(PadAfterUpdate().IsButtonDown(Buttons::A));

    // The left stick, up positive, as the menus read it.
    Platform::GamePad::SetAxis(Platform::GamePad::EAxis::LeftY, 0.8f);
    // 0.8 must arrive as 0.8: neither negated nor rescaled on the way.
    EXPECT_FLOAT_EQ(PadAfterUpdate().getThumbSticks().getLeft().Y, 0.8f);
}

} // namespace
