/*
 * Drives the touch device through its manager: tests put touches in a TouchEvents source, call
 * Update on the manager and read the result from the device in slot 0. The fixture builds a
 * manager with eight slots on a counting allocator and, after each test, destructs it and expects
 * no live block. The device does not exist before the first Update, so some tests run one just to
 * create it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "HgxInput/InputDeviceManagerIOS.h"
#include "HgxInput/TouchEvents.h"
#include "TestSupport/CountingAllocator.h"

namespace {

using HgxInput::InputDeviceIOSTouch;
using Microsoft::Xna::Framework::Vector2;

class InputDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mManager.Construct(8, &mAllocator));
        mManager.SetTouchEventSource(&mSource);
    }
    void TearDown() override
    {
        // Must precede the count, since the slot table and the devices are live until here.
        mManager.Destruct();
        EXPECT_EQ(mAllocator.miLive, 0);
    }
    // The cast holds because the manager creates touch devices only; before the first Update the
    // slot is null and so is the result.
    InputDeviceIOSTouch* Touch() { return static_cast<InputDeviceIOSTouch*>(mManager.getDevice(0)); }

    // Members are destroyed in reverse order, so the allocator and the source, whose addresses the
    // manager holds, outlive it.
    TestSupport::CountingAllocator mAllocator;
    HgxInput::TouchEvents mSource;
    HgxInput::InputDeviceManagerIOS mManager;
};

TEST_F(InputDeviceTest, FirstUpdateCreatesTheTouchDeviceOnce)
{
    EXPECT_EQ(mManager.getDevice(0), nullptr);
    mManager.Update();
    ASSERT_NE(Touch(), nullptr);
    EXPECT_TRUE(mManager.getDeviceListChanged());
    EXPECT_EQ(mAllocator.getLastName(), "Input Device Manager");
    mManager.Update();
    EXPECT_FALSE(mManager.getDeviceListChanged());
    EXPECT_EQ(mManager.getDevice(1), nullptr);
    EXPECT_EQ(Touch()->getInstanceId().miValue, 0);
    EXPECT_EQ(Touch()->getProductId().miValue, 0);
}

TEST_F(InputDeviceTest, UpdateWithoutTouches)
{
    mManager.Update();
    EXPECT_EQ(Touch()->GetNumTouchPoints(), 0);
    EXPECT_EQ(Touch()->GetNumTouchDownPoints(), 0);
    // By control id: HOLD (1), ROTATE (4) and TOUCHES ENDED (8) read 1 even when nothing touches
    // the screen.
    const float expected[9] = {0, 1, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Touch()->getControl(i)->mfValue, expected[i]) << "control " << i;
}

TEST_F(InputDeviceTest, TapAndTouchDownAreSeenInOneUpdateOnly)
{
    mManager.Update();
    mSource.AddTapPoint({10, 20});
    mSource.AddTapDownPoint({11, 21});
    mSource.SetHoldPoint({11, 21});
    mManager.Update();
    ASSERT_EQ(Touch()->GetNumTouchPoints(), 1);
    ASSERT_EQ(Touch()->GetNumTouchDownPoints(), 1);
    EXPECT_EQ(Touch()->GetTouchPoint(0).X, 10.0f);
    EXPECT_EQ(Touch()->GetTouchDownPoint(0).Y, 21.0f);
    EXPECT_EQ(Touch()->GetHoldPoint().X, 11.0f);
    const HgxInput::Control* tap = Touch()->getControl(InputDeviceIOSTouch::E_CONTROL_TAP);
    EXPECT_EQ(tap->mfValue, 1.0f);
    EXPECT_EQ(tap->mfPreviousValue, 0.0f);
    EXPECT_EQ(Touch()->getControl(InputDeviceIOSTouch::E_CONTROL_DOWN)->mfValue, 1.0f);
    // The update copied the points before emptying the source, so the device still holds them
    // here.
    EXPECT_TRUE(mSource.GetTapPoints().empty());
    EXPECT_TRUE(mSource.GetTapDownPoints().empty());

    mManager.Update();
    EXPECT_EQ(Touch()->GetNumTouchPoints(), 0);
    EXPECT_EQ(Touch()->getControl(InputDeviceIOSTouch::E_CONTROL_TAP)->mfValue, 0.0f);
    EXPECT_EQ(Touch()->GetHoldPoint().X, 11.0f) << "the hold point stays until the shell moves it";
}

TEST_F(InputDeviceTest, SecondTapInOneUpdateSeesTheFirstTapsValue)
{
    // Added before any update: the same call creates the device and lets it read both taps.
    mSource.AddTapPoint({1, 1});
    mSource.AddTapPoint({2, 2});
    mManager.Update();
    const HgxInput::Control* tap = Touch()->getControl(InputDeviceIOSTouch::E_CONTROL_TAP);
    EXPECT_EQ(Touch()->GetNumTouchPoints(), 2);
    EXPECT_EQ(tap->mfPreviousValue, 1.0f);
}

// The source's and the device's lists have room for a hand's touches from the start: the first
// touches of a play grow neither (the count is of the containers' blocks).
TEST_F(InputDeviceTest, TouchesUpToTheRoomGivenGrowNoList)
{
    // Creates the device first, so that its own reserves fall outside the count.
    mManager.Update();
    // The second round shows that clearing the lists keeps their storage.
    for (int round = 0; round < 2; ++round) {
        const size_t before = vystl::AllocationCount();
        for (int i = 0; i < HgxInput::ITouchEventSource::KI_RESERVED_POINTS; ++i) {
            mSource.AddTapPoint({float(i), 1});
            mSource.AddTapDownPoint({float(i), 2});
        }
        mManager.Update();
        EXPECT_EQ(vystl::AllocationCount(), before) << "round " << round;
        ASSERT_EQ(Touch()->GetNumTouchPoints(), HgxInput::ITouchEventSource::KI_RESERVED_POINTS);
        EXPECT_EQ(Touch()->GetTouchPoint(15).X, 15.0f);
        EXPECT_EQ(Touch()->GetTouchDownPoint(3).Y, 2.0f);
    }
}

TEST_F(InputDeviceTest, ControlTypesAndLimits)
{
    // No update has run, so these answers do not depend on a device in a slot.
    EXPECT_EQ(mManager.GetControlTypeForControl(0, 3), HgxInput::E_CONTROL_TYPE_AXIS);
    EXPECT_EQ(mManager.GetControlTypeForControl(0, 8), HgxInput::E_CONTROL_TYPE_BUTTON);
    // Id 9 is one past the last control; below, a device kind other than 0 is invalid for any id.
    EXPECT_EQ(mManager.GetControlTypeForControl(0, 9), 255);
    for (int control : {0, 3, 200})
        EXPECT_EQ(mManager.GetControlTypeForControl(1, control), 255);
    mManager.Update();
    float minimum = 5, maximum = 5;
    Touch()->GetControlLimits(4, &minimum, &maximum);
    EXPECT_EQ(minimum, -2.0f);
    EXPECT_EQ(maximum, 2.0f);
    Touch()->GetControlLimits(9, &minimum, &maximum);
    EXPECT_EQ(minimum, 0.0f);
    EXPECT_EQ(maximum, 0.0f);
    EXPECT_EQ(std::strcmp(InputDeviceIOSTouch::KA_CONTROL_CONFIG_NAME_MAPPING[8].mpName, "TOUCHES ENDED"), 0);
    EXPECT_EQ(mManager.GetInvalidDeviceType(), 255);
    EXPECT_EQ(mManager.GetKeyPressMessageCount(), 0);
    EXPECT_EQ(mManager.GetKeyPressMessage(0), nullptr);
}

TEST_F(InputDeviceTest, CreateDeviceWithEverySlotTakenDoesNothing)
{
    for (int i = 0; i < 8; ++i) {
        // Ids 1 to 8 avoid 0, so the later update finds no instance 0 and tries to create one.
        const HgxInput::DeviceInstanceId id{i + 1};
        mManager.CreateDevice(&id);
    }
    const int live = mAllocator.miLive;
    const HgxInput::DeviceInstanceId extra{42};
    mManager.CreateDevice(&extra);
    EXPECT_EQ(mAllocator.miLive, live);
    // No slot holds instance 0 and none is free: the update creates nothing either.
    mManager.Update();
    EXPECT_EQ(mAllocator.miLive, live);
}

TEST(InputDeviceManagerTest, FailedSlotAllocationLeavesNoSlots)
{
    TestSupport::CountingAllocator allocator;
    allocator.mbFail = true;
    HgxInput::InputDeviceManagerIOS manager;
    EXPECT_FALSE(manager.Construct(8, &allocator));
    EXPECT_EQ(manager.getNumSlots(), 0);
    // With no slots CreateDevice returns before it asks for memory, and Destruct finds no table to
    // free.
    manager.Update();
    EXPECT_EQ(manager.Destruct(), 0);
}

} // namespace
