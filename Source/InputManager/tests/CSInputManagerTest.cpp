#include <gtest/gtest.h>

#include "CSInputManager/CSInputManager.h"
#include "HgxInput/TouchEvents.h"
#include "TestSupport/CountingAllocator.h"

namespace {

using Microsoft::Xna::Framework::Vector2;

class CSInputManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mManager.Construct(&mAllocator);
        mManager.SetTouchEventSource(&mSource);
        ASSERT_TRUE(mManager.Prepare(false));
    }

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
    mManager.BindPlayerToAnyAvailableController(0);
    EXPECT_EQ(mManager.GetControllerIndexForPlayer(0), 0);
}

TEST_F(CSInputManagerTest, TouchesReachTheHostOnceAndThePadStaysIdle)
{
    mManager.Update();
    mSource.AddTapPoint({100, 200});
    mSource.AddTapDownPoint({100, 201});
    mSource.SetHoldPoint({100, 201});
    mSource.SetTouchesEndedPoint({100, 200});
    mManager.getVirtualJoystick()->SetFaceButtonStates(1, 1, 1, 1);
    mManager.Update();
    const ZarvoHarness::TouchInput* touch = mManager.getTouchInput();
    ASSERT_EQ(touch->GetTouchPoints().size(), 1u);
    ASSERT_EQ(touch->GetTouchDownPoints().size(), 1u);
    EXPECT_EQ(touch->GetTouchPoints()[0].Y, 200.0f);
    EXPECT_EQ(touch->GetHoldPoint().Y, 201.0f);
    EXPECT_EQ(touch->GetTouchesEndedPoint().X, 100.0f);
    Microsoft::Xna::Framework::Input::GamePadState pad;
    mManager.getVirtualJoystick()->UpdateGamePadState(&pad);
    EXPECT_EQ(pad.getButtons().getButtons(), 0);

    mManager.Update();
    EXPECT_TRUE(touch->GetTouchPoints().empty());
    EXPECT_EQ(touch->GetHoldPoint().Y, 201.0f);
}

TEST_F(CSInputManagerTest, PrepareAgainKeepsTheAdaptersAndReleaseDeletesThem)
{
    ZarvoHarness::VirtualJoystick* pad = mManager.getVirtualJoystick();
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(mManager.Prepare(false));
    EXPECT_EQ(mManager.getVirtualJoystick(), pad);
    EXPECT_TRUE(mManager.Release());
    EXPECT_EQ(mManager.getVirtualJoystick(), nullptr);
    EXPECT_EQ(mManager.getNaturalInput(), nullptr);
    mManager.Update(); // without adapters: no crash, touches still reach the touch input
}

} // namespace
