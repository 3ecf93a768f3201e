// The pointers over special vehicles: each follows its own vehicle for 2.25 s of real time (or
// until the vehicle crashes or goes), shrinks away in 0.3 s and is deleted; a reset takes the
// pointers still shown off the screen and frees them. Stepped at 1/32 s of game time.
#include <gtest/gtest.h>

#include <memory>

#include "HUDTestSupport.h"
#include "XnaFramework/Vector3.h"
#include "SpecialVehiclePointer.h"
#include "ZarvoLibHUD/SpecialVehiclePointers.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Object.h"

namespace {

using namespace ZarvoLib;
using HUDTest::KF_STEP;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;

// A vehicle in the object table at a world position; unloaded when the holder goes.
struct VehicleDeleter {
    void operator()(BasePlayerVehicle* vehicle) const
    {
        vehicle->Unload();
        delete vehicle;
    }
};
using VehiclePtr = std::unique_ptr<BasePlayerVehicle, VehicleDeleter>;

VehiclePtr MakeVehicle(Vector3 position)
{
    VehiclePtr vehicle(new BasePlayerVehicle());
    EXPECT_TRUE(vehicle->Object::Initialise(Object::E_TYPE_PLAYER_VEHICLE));
    vehicle->setPosition(position);
    return vehicle;
}

class SpecialVehiclePointersTest : public HUDTest::HUDFixture {
protected:
    void SetUp() override
    {
        HUDFixture::SetUp();
        mCells.Add(u"HUDMessage/you", 60, 40);
        mPointers.Construct(&mParent);
    }
    void TearDown() override
    {
        mPointers.Hide();
        mPointers.Reset();
        HUDFixture::TearDown();
    }
    void Step(int n)
    {
        for (int i = 0; i < n; ++i)
            mPointers.Update();
    }
    SpecialVehiclePointer& At(size_t i) const { return *mPointers.getPointers().at(i); }

    HUDTest::FakeCells mCells;
    CGt2dFrame mParent;
    SpecialVehiclePointers mPointers;
};

TEST_F(SpecialVehiclePointersTest, APointerFollowsItsVehicleFor2Point25SecondsThenShrinksAndIsDeleted)
{
    VehiclePtr first = MakeVehicle(Vector3(0.0f, 0.0f, 0.0f));
    VehiclePtr second = MakeVehicle(Vector3(20.0f, 10.0f, 0.0f));
    mPointers.Show();
    mPointers.AddPointer(first->getId());
    mPointers.AddPointer(second->getId());
    ASSERT_EQ(mParent.getChildren().size(), 1u);
    ASSERT_EQ(mPointers.getChildren().size(), 2u);
    EXPECT_EQ(At(0).getImage().getParentFrame(), &At(0));
    EXPECT_EQ(At(0).getImage().getLayer(), 10);
    EXPECT_FLOAT_EQ(At(0).getImage().getRotation(), -90.0f);

    // Slow motion does not slow the pointers: they run on the game step.
    View::mfSimTimestep = KF_STEP / 4.0f;
    Step(1);
    for (size_t i = 0; i < 2; ++i) {
        BasePlayerVehicle* vehicle = i == 0 ? first.get() : second.get();
        const Vector2 screen = WorldScreen::WorldToScreenPosition(vehicle->getPosition(), true);
        EXPECT_FLOAT_EQ(At(i).getPosition().X, screen.X + 20.0f) << i;
        EXPECT_GE(At(i).getPosition().Y, screen.Y - 85.0f - 1.0e-3f) << i;
        EXPECT_LE(At(i).getPosition().Y, screen.Y - 70.0f + 1.0e-3f) << i;
    }
    first->setPosition(Vector3(5.0f, 5.0f, 0.0f));
    Step(1);
    EXPECT_FLOAT_EQ(At(0).getPosition().X,
                    WorldScreen::WorldToScreenPosition(Vector3(5.0f, 5.0f, 0.0f), true).X + 20.0f);

    Step(70); // 2.25 s
    EXPECT_EQ(At(0).getState(), SpecialVehiclePointer::E_STATE_SHOWING);
    Step(1);
    EXPECT_EQ(At(0).getState(), SpecialVehiclePointer::E_STATE_SHRINKING);
    EXPECT_EQ(At(1).getState(), SpecialVehiclePointer::E_STATE_SHRINKING);
    // The shrink: 0.3 s of the game step, the image scaled down, then the pointer goes.
    Step(5);
    EXPECT_LT(At(0).getImage().getScale().X, 0.6f);
    EXPECT_GT(At(0).getImage().getScale().X, 0.0f);
    Step(4); // 0.28125 s
    ASSERT_EQ(mPointers.getPointers().size(), 2u);
    Step(1);
    EXPECT_TRUE(mPointers.getPointers().empty());
    EXPECT_TRUE(mPointers.getChildren().empty()) << "out of the tree before it was deleted";
}

TEST_F(SpecialVehiclePointersTest, APointerOverACrashedOrMissingVehicleShrinksAtOnce)
{
    VehiclePtr crashed = MakeVehicle(Vector3(0.0f, 0.0f, 0.0f));
    crashed->SetState(Vehicle::E_VEHICLE_STATE_CRASHED);
    VehiclePtr gone = MakeVehicle(Vector3(0.0f, 0.0f, 0.0f));
    const ObjectId goneId = *gone->getId();
    gone.reset();
    mPointers.AddPointer(crashed->getId());
    mPointers.AddPointer(&goneId);
    mPointers.AddPointer(nullptr);
    ASSERT_EQ(mPointers.getPointers().size(), 2u);
    const Vector2 stays = At(1).getPosition();
    Step(1);
    EXPECT_EQ(At(0).getState(), SpecialVehiclePointer::E_STATE_SHRINKING);
    EXPECT_EQ(At(1).getState(), SpecialVehiclePointer::E_STATE_SHRINKING);
    EXPECT_EQ(At(1).getPosition().X, stays.X) << "with no vehicle the pointer stays where it was";
    Step(10);
    EXPECT_TRUE(mPointers.getPointers().empty());
}

TEST_F(SpecialVehiclePointersTest, PointersAddedOutOfTheTreeAttachOnceAndAResetFreesTheShownOnes)
{
    VehiclePtr vehicle = MakeVehicle(Vector3(0.0f, 0.0f, 0.0f));
    mPointers.AddPointer(vehicle->getId());
    EXPECT_FALSE(At(0).IsInTree());
    mPointers.Show();
    EXPECT_EQ(mPointers.getChildren().size(), 1u);
    mPointers.Hide();
    mPointers.Show();
    EXPECT_EQ(mPointers.getChildren().size(), 1u);
    mPointers.AddPointer(vehicle->getId());
    EXPECT_EQ(mPointers.getChildren().size(), 2u);

    // A reset leaves no pointer on screen, none to update and none unfreed.
    mPointers.Reset();
    EXPECT_TRUE(mPointers.getPointers().empty());
    EXPECT_TRUE(mPointers.getChildren().empty());
    EXPECT_TRUE(mPointers.getIsShown());
}

// The list has room for the special vehicles of a feature from the start: the first pointers of a
// play take no new storage for it.
TEST_F(SpecialVehiclePointersTest, PointersUpToTheRoomGivenKeepTheListsStorage)
{
    SpecialVehiclePointer* const* storage = mPointers.getPointers().data();
    for (int i = 0; i < SpecialVehiclePointers::KI_RESERVED_POINTERS; ++i) {
        const ObjectId id(200 + i);
        mPointers.AddPointer(&id);
    }
    EXPECT_EQ(mPointers.getPointers().size(),
              static_cast<size_t>(SpecialVehiclePointers::KI_RESERVED_POINTERS));
    EXPECT_EQ(mPointers.getPointers().data(), storage);
}

} // namespace
