#include <gtest/gtest.h>

#include "VySTL/slot_pool.h"
#include "WorldScene.h"
#include "ZarvoLibFeatures/FeatureManager.h"

namespace {

using WorldScene::BoxObject;
using WorldScene::Rectangle;
using ZarvoLib::Object;

// A pool 20 m square ("water_sink") with its own walls ("water_sunk") across y 2 to 4 m; inside
// it, in the way of anything driving towards -y, another pool's walls and sink area, the quake
// hole (no quake is on), and past the pool a barrier. Objects start below the pool at y 30 and
// drive at 10 m/s towards -y (their forward direction).
class GroundContactTest : public testing::Test {
protected:
    void SetUp() override
    {
        WorldScene::ResetTable();
        auto& polygons = mStage.mCollisionLevels[ZarvoLib::Stage::KI_GROUND_COLLISION_LEVEL].mPolygons;
        polygons.push_back(Rectangle(u"water_sink", 0.0f, 0.0f, 20.0f, 20.0f));
        polygons.push_back(Rectangle(u"hole_sink", 0.0f, 14.0f, 20.0f, 15.0f));
        polygons.push_back(Rectangle(u"pond_sunk", 0.0f, 10.0f, 20.0f, 11.0f));
        polygons.push_back(Rectangle(u"pond_sink", 0.0f, 7.0f, 20.0f, 9.0f));
        polygons.push_back(Rectangle(u"water_sunk", 0.0f, 2.0f, 20.0f, 4.0f));
        polygons.push_back(Rectangle(u"barrier", 0.0f, -4.0f, 20.0f, -2.0f));
        ZarvoLib::Progression::setCurrentStage(&mStage);
        mGround.Load(mWorld.mWorld, mStage);
    }
    void TearDown() override
    {
        mObject.Unload();
        ZarvoLib::Progression::setCurrentStage(nullptr);
    }

    // Drives the object for 120 steps (4 s), long enough to reach whatever stops it.
    void Drive(Object::EType type)
    {
        ASSERT_TRUE(mObject.Create(mWorld.mWorld, type, 10.0f, 30.0f, 2.0f, 4.0f));
        for (int i = 0; i < 120; ++i) {
            mObject.setVelocity(i == 0 ? ZarvoLib::Object::Vector3(0.0f, -10.0f, 0.0f)
                                       : mObject.getVelocity());
            mWorld.Step({&mObject});
            if (mObject.getCornersInsideSinkPolygon() > mMostCorners)
                mMostCorners = mObject.getCornersInsideSinkPolygon();
        }
    }

    ZarvoLib::Stage mStage;
    WorldScene::World mWorld;
    WorldScene::Ground mGround;
    BoxObject mObject;
    int mMostCorners = 0;
};

TEST_F(GroundContactTest, VehicleDrivenIntoWaterSinksAndOnlyItsOwnPoolsWallsHoldIt)
{
    Drive(Object::E_TYPE_VEHICLE);
    EXPECT_TRUE(mObject.getIsSunk());
    EXPECT_EQ(mObject.getSunkPolygonName(), u"water_sunk");
    EXPECT_NE(mObject.getSplash(), nullptr);
    ASSERT_NE(mObject.getSplashSound(), nullptr);
    EXPECT_EQ(mObject.getSplashSound()->getAudio(), ZarvoLib::AudioDictionary::E_AUDIO_WATER_SPLASH);
    // Past the other pool's walls and sink area, stopped by its own walls (front at y 4).
    const float y = mObject.getPosition().Y;
    EXPECT_NEAR(y, 6.0f, 0.5f);
    EXPECT_NEAR(mObject.getVelocity().Y, 0.0f, 0.5f);
    // The sink centre is the pool's centre in metres.
    EXPECT_EQ(mObject.getSinkCentre().X, 10.0f);
    EXPECT_EQ(mObject.getSinkCentre().Y, 10.0f);
}

TEST_F(GroundContactTest, ObjectThatCannotSinkPassesSinkAreasAndSunkWallsAndStopsAtTheBarrier)
{
    Drive(Object::E_TYPE_PROP);
    EXPECT_FALSE(mObject.getIsSunk());
    EXPECT_EQ(mMostCorners, 4);
    EXPECT_NEAR(mObject.getPosition().Y, 0.0f, 0.5f);
}

TEST_F(GroundContactTest, ThreeCornersInsideASinkAreaDoNotSinkTheFourthDoes)
{
    // Turned by 0.3 rad at x 1, one corner of the 2 x 4 m box lies left of the pool.
    ASSERT_TRUE(mObject.Create(mWorld.mWorld, Object::E_TYPE_VEHICLE, 1.0f, 17.0f, 2.0f, 4.0f));
    mObject.setRotation(0.3f);
    mWorld.Step({&mObject});
    EXPECT_EQ(mObject.getCornersInsideSinkPolygon(), 3);
    EXPECT_FALSE(mObject.getIsSunk());

    mObject.setPosition({2.0f, 17.0f, 0.0f});
    mObject.setRotation(0.3f);
    mWorld.Step({&mObject});
    EXPECT_EQ(mObject.getCornersInsideSinkPolygon(), 4);
    EXPECT_TRUE(mObject.getIsSunk());
    EXPECT_EQ(mObject.getSunkPolygonName(), u"water_sunk");
}

// An object sinks in play: the walls' name was made with the ground's bodies, and the object's
// copy of it and its splash take small blocks, so the step it sinks in makes no text on the heap.
TEST_F(GroundContactTest, SinkingIntoWaterWritesNoTextOnTheHeap)
{
    ASSERT_TRUE(mObject.Create(mWorld.mWorld, Object::E_TYPE_VEHICLE, 1.0f, 17.0f, 2.0f, 4.0f));
    mObject.setRotation(0.3f);
    mWorld.Step({&mObject});
    ASSERT_FALSE(mObject.getIsSunk());
    mObject.setPosition({2.0f, 17.0f, 0.0f});
    mObject.setRotation(0.3f);
    const vystl::vector<Object*> objects{&mObject};
    const size_t texts = vystl::AllocationCount(), blocks = vystl::small_blocks_in_use();
    mWorld.Step(objects);
    EXPECT_EQ(vystl::AllocationCount(), texts);
    ASSERT_TRUE(mObject.getIsSunk());
    EXPECT_EQ(mObject.getSunkPolygonName(), u"water_sunk");
    EXPECT_NE(mObject.getSplash(), nullptr);
    // The sanitizer builds' pools hand out heap blocks only.
    EXPECT_EQ(vystl::small_blocks_in_use(), vystl::kSlotPoolUsesHeapOnly ? blocks : blocks + 2)
        << "the name's copy and the splash";
}

TEST_F(GroundContactTest, PlayerVehicleInTheAirDoesNotSink)
{
    ASSERT_TRUE(mObject.Create(
        mWorld.mWorld, static_cast<Object::EType>(Object::E_TYPE_VEHICLE | Object::E_TYPE_PLAYER_VEHICLE),
        10.0f, 17.0f, 2.0f, 4.0f));
    mObject.setVerticalHeight(40.0f);
    mWorld.Step({&mObject});
    EXPECT_TRUE(mObject.getInAir());
    EXPECT_FALSE(mObject.getIsSunk());
    EXPECT_EQ(mObject.getCornersInsideSinkPolygon(), 0);
}

} // namespace

// The sinkhole's ground ("hole_sink") takes objects only while the stage quakes: the quake
// feature runs and its chunks have started.
class SinkholeTest : public testing::Test {
protected:
    void SetUp() override
    {
        WorldScene::ResetTable();
        auto& polygons = mStage.mCollisionLevels[ZarvoLib::Stage::KI_GROUND_COLLISION_LEVEL].mPolygons;
        polygons.push_back(Rectangle(u"hole_sink", 0.0f, 0.0f, 20.0f, 20.0f));
        ZarvoLib::Progression::setCurrentStage(&mStage);
        mGround.Load(mWorld.mWorld, mStage);
    }
    void TearDown() override
    {
        ZarvoLib::FeatureManager::SetFeatureActive(u"hole", false);
        // Setting a feature active made every feature, some holding sounds of the mixer: they go
        // with the test, before another test frees the mixer's sounds under them.
        ZarvoLib::FeatureManager::Destroy();
        ZarvoLib::Progression::setCurrentStage(nullptr);
    }

    ZarvoLib::Stage mStage;
    WorldScene::World mWorld;
    WorldScene::Ground mGround;
};

TEST_F(SinkholeTest, ACarStandingOnTheSinkholeSinksOnlyWhileTheStageQuakes)
{
    for (bool quaking : {false, true}) {
        SCOPED_TRACE(quaking);
        ZarvoLib::FeatureManager::SetFeatureActive(u"hole", quaking);
        ASSERT_EQ(ZarvoLib::FeatureManager::getIsQuaking(), quaking);
        BoxObject car;
        ASSERT_TRUE(car.Create(mWorld.mWorld, Object::E_TYPE_VEHICLE, 10.0f, 10.0f, 2.0f, 4.0f));
        for (int i = 0; i < 30; ++i)
            mWorld.Step({&car});
        EXPECT_EQ(car.getIsSunk(), quaking);
        car.Unload();
    }
}
