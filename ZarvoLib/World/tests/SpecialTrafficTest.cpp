#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "TestSupport/Gt2dTestHooks.h"
#include "TestSupport/TempDir.h"
#include "TrafficScene.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/TaxiManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/SpecialVehiclePointers.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/SplineInfo.h"
#include "ZarvoLibRendering/IceRing.h"
#include "ZarvoLibRendering/LayerDepths.h"
#include "Z4Gt2d/CGtTexture.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoLibVehicles/TrafficSpecialVehicles.h"
#include "ZarvoLibWorld/Lane.h"
#include "ZarvoLibWorld/Road.h"
#include "ZarvoLibWorld/SpecialVehicleInfo.h"

namespace {

using namespace TrafficTest;
using Vector4 = Microsoft::Xna::Framework::Vector4;

std::string Ascii(const vystl::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// No traffic of its own: one wave of no vehicles.
void QuietStage(Stage& stage)
{
    stage.SetTrafficPreRoll(0.0);
    stage.SetWaveSpeed(1, 30, 30);
    stage.AddTrafficVehicleType(u"car_a", 50);
    stage.StartWave();
    stage.AddRoadData(u"east", 2.0, 2.0, 0);
}

// An ambulance whose age tests set.
class AgedAmbulance : public TrafficAmbulance {
public:
    void SetAge(float age) { mfTimeSinceSpawned = age; }
};

class SpecialTraffic : public ::testing::Test, public TrafficJunction {
protected:
    void SetUp() override
    {
        std::string error;
        testing::internal::CaptureStderr();
        const bool opened = OpenStage(mFolder.Path(), QuietStage, &error);
        testing::internal::GetCapturedStderr();
        ASSERT_TRUE(opened) << error;
        TypeSettings police;
        police.mpName = u"car_police";
        VehicleTypes::maTypes.push_back(MakeType(police));
        TrafficVehicle::mbDEBUGNoCollisionPrediction = true;
        VoiceOverQueue::ClearRequested();
    }
    void TearDown() override
    {
        TaxiManager::maTaxiInfo.clear();
        CloseStage();
    }

    // A vehicle of the kind's class on the stage's spline of that index, at 30 mph; its id in mId.
    TrafficVehicle* SpawnKind(const vystl::wstring& kind, int spline = 0, float distance = 0.0f)
    {
        TrafficSpline* s = &GetStage().maTrafficSplines[static_cast<size_t>(spline)];
        Traffic().SpawnSpecialVehicle(u"car_b", kind, s, spline, distance, 30.0f, mId, ArrowId());
        return Traffic().FindVehicle(&mId);
    }

    // An ambulance on the stage's first spline at 30 mph, which the traffic takes.
    AgedAmbulance* SpawnAgedAmbulance()
    {
        auto* ambulance = new AgedAmbulance();
        ambulance->Construct(&GetStage().maTrafficSplines[0], 0, TypeB(), 0.0f, 30.0f, true, ArrowId());
        ObjectId id;
        Traffic().Spawn(ambulance, id, ArrowId(), TypeB());
        return ambulance;
    }

    // The splines' entry lanes that come from the north (or not).
    int EntryLaneFrom(bool north)
    {
        for (const TrafficSpline& spline : GetStage().maTrafficSplines) {
            if (spline.mpSplineInfo != nullptr && spline.mpSplineInfo->getFromNorth() == north)
                return spline.miStartLane;
        }
        return -1;
    }

    static Vector4 Focal() { return WorldScreen::getFocalArea(); }

    ObjectId mId;
    TestSupport::TempDir mFolder{"special-traffic"};
};

// Each kind key makes its class, with its kind flags on top of splined traffic and its settings;
// a key of another spelling makes plain splined traffic.
TEST_F(SpecialTraffic, EachKindMakesItsClassWithItsSettings)
{
    struct Case {
        const char16_t* kind;
        std::type_index type;
        Object::EType flag;
        bool evasive;
        bool twinkles;
        bool burning;
        bool quickExplode;
        bool allowedEscape;
        bool zudavsOnImpact;
        float speedMPH;
    };
    const Case cases[] = {
        {u"ambulance", typeid(TrafficAmbulance), Object::E_TYPE_NONE, true, false, false, false, true, true,
         30},
        {u"bank", typeid(TrafficBankVan), Object::E_TYPE_NONE, true, false, true, false, true, true, 30},
        {u"pizza", typeid(TrafficPizzaVan), Object::E_TYPE_NONE, true, false, true, false, true, true, 30},
        {u"limo", typeid(TrafficLimo), Object::E_TYPE_LIMO, true, true, false, false, true, true, 30},
        {u"gas", typeid(TrafficGasTanker), Object::E_TYPE_GAS_TANKER, false, false, false, true, true, true,
         30},
        {u"missile", typeid(TrafficMissileTruck), Object::E_TYPE_NONE, false, false, true, false, true, true,
         30},
        {u"bulldozer", typeid(TrafficBulldozer), Object::E_TYPE_BULLDOZER, false, false, false, false, true,
         false, 40},
        {u"good_cops", typeid(TrafficGoodCop), Object::E_TYPE_GOOD_COP, false, false, false, false, false,
         true, 30},
        {u"ice_cream", typeid(TrafficIceCreamVan), Object::E_TYPE_NONE, false, false, true, false, true, true,
         30},
        {u"taxi", typeid(TrafficTaxi), Object::E_TYPE_TAXI, true, false, false, false, true, true, 55},
        {u"Taxi", typeid(TrafficVehicleSplined), Object::E_TYPE_NONE, false, false, false, false, true, true,
         30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Ascii(c.kind));
        TrafficVehicle* vehicle = SpawnKind(c.kind);
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(std::type_index(typeid(*vehicle)), c.type);
        const int splined = Object::E_TYPE_TRAFFIC_VEHICLE | Object::E_TYPE_SPLINED_TRAFFIC;
        EXPECT_EQ(vehicle->getType() & splined, splined);
        EXPECT_EQ(vehicle->getType() & ~(splined | Object::E_TYPE_VEHICLE), c.flag);
        EXPECT_FLOAT_EQ(vehicle->getSwerveHold(), c.evasive ? 0.4f : 0.3f);
        EXPECT_FLOAT_EQ(vehicle->getSwerveSteer(), c.evasive ? 0.21f : 0.3f);
        EXPECT_EQ(vehicle->getKeepObstacleSide(), c.evasive);
        EXPECT_EQ(vehicle->getDoesTwinkle(), c.twinkles);
        EXPECT_EQ(vehicle->mbHealthDrain, c.burning);
        EXPECT_EQ(vehicle->getQuickExplode(), c.quickExplode);
        EXPECT_EQ(vehicle->getIsAllowedEscape(), c.allowedEscape);
        EXPECT_EQ(vehicle->getCanZudavOnImpact(), c.zudavsOnImpact);
        EXPECT_FLOAT_EQ(vehicle->getGetDesiredSpeedMPH(), c.speedMPH);
        EXPECT_EQ(vehicle->getExplosionStyle(), c.flag == Object::E_TYPE_GAS_TANKER ? 1 : 0);
    }
}

// Blasts hurt a bulldozer one and a half times, collisions half, truncated toward zero.
TEST_F(SpecialTraffic, ABulldozerTakesMoreFromBlastsAndLessFromCollisions)
{
    auto* bulldozer = static_cast<TrafficBulldozer*>(SpawnKind(u"bulldozer"));
    ASSERT_NE(bulldozer, nullptr);
    const struct {
        Vehicle::EImpactReason reason;
        int damage;
        int taken;
    } cases[] = {
        {Vehicle::E_IMPACT_REASON_SMASHBREAKER, 10, 15}, {Vehicle::E_IMPACT_REASON_COLLISION, 7, 3},
        {Vehicle::E_IMPACT_REASON_SMASHBREAKER, 1, 1},   {Vehicle::E_IMPACT_REASON_COLLISION, 1, 0},
        {Vehicle::E_IMPACT_REASON_COLLISION, -3, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bulldozer->ModifyHealthDamage(c.reason, c.damage), c.taken) << c.damage;
}

// A bulldozer is not burning for its first 30 s on the road; then it burns, and (unlike other
// burning vehicles) loses 5 health every 0.1 s while it still drives.
TEST_F(SpecialTraffic, ABulldozerBurnsAfterThirtySecondsEvenWhileDriving)
{
    auto* bulldozer = static_cast<TrafficBulldozer*>(SpawnKind(u"bulldozer"));
    ASSERT_NE(bulldozer, nullptr);
    const int health = bulldozer->getHealth();
    const float dt = mStepTime.mfSimTimestep;
    // Updated in place (no physics step), so it never leaves the junction.
    while (bulldozer->getTimeOnRoad() + dt <= TrafficBulldozer::KF_TIME_BEFORE_BURNING) {
        bulldozer->Update(Focal(), mStepTime);
        ASSERT_FALSE(bulldozer->mbHealthDrain) << bulldozer->getTimeOnRoad();
    }
    EXPECT_EQ(bulldozer->getHealth(), health);
    bulldozer->Update(Focal(), mStepTime);
    EXPECT_TRUE(bulldozer->mbHealthDrain);
    for (int i = 0; i < static_cast<int>(std::lround(1.0f / dt)); ++i)
        bulldozer->Update(Focal(), mStepTime);
    EXPECT_EQ(bulldozer->getCurrentState(), Vehicle::E_VEHICLE_STATE_DRIVING);
    EXPECT_NEAR(health - bulldozer->getHealth(), 50, 5) << "5 health every 0.1 s for 1 s";
}

// A good cop's swerve distance depends on where its spline comes from: 18 m from the north or the
// south, 30 m from the east or the west.
TEST_F(SpecialTraffic, AGoodCopsSwerveDistanceDependsOnItsRoad)
{
    int checked = 0;
    for (int k = 0; k < static_cast<int>(GetStage().maTrafficSplines.size()); ++k) {
        const SplineInfo* info = GetStage().maTrafficSplines[static_cast<size_t>(k)].mpSplineInfo;
        ASSERT_NE(info, nullptr);
        auto* cop = static_cast<TrafficGoodCop*>(SpawnKind(u"good_cops", k));
        ASSERT_NE(cop, nullptr);
        const bool northSouth = info->getFromNorth() || info->getFromSouth();
        EXPECT_FLOAT_EQ(cop->getSwerveDistance(), northSouth ? 18.0f : 30.0f) << Ascii(info->mName);
        ++checked;
    }
    EXPECT_GT(checked, 4);
}

// Called on a lane, a good cop drives until it is more than its swerve distance along its
// spline, then swerves across the lane once, brakes to a stop for good and asks for the good
// cops' line once.
TEST_F(SpecialTraffic, AGoodCopSwervesOnceIntoARoadBlock)
{
    const int lane = EntryLaneFrom(true);
    ASSERT_GE(lane, 0);
    SpecialVehicleInfo info;
    ASSERT_TRUE(
        Traffic().CallSpecialVehicle(u"car_police", lane, 0, 40.0f, 0.0f, true, false, u"good_cops", &info));
    info.Spawn();
    auto* cop = dynamic_cast<TrafficGoodCop*>(Traffic().FindVehicle(&info.mId));
    ASSERT_NE(cop, nullptr);
    // The update checks the distance the last step left, then drives on.
    const float start = info.mfStartDistance;
    float checked = cop->getSplineDistance();
    float checkedBefore = checked;
    for (int i = 0; i < 300 && !cop->getHasSwerved(); ++i) {
        checkedBefore = checked;
        checked = cop->getSplineDistance();
        WorldStep();
    }
    ASSERT_TRUE(cop->getHasSwerved());
    EXPECT_LE(checkedBefore - start, cop->getSwerveDistance()) << "not before";
    EXPECT_GT(checked - start, cop->getSwerveDistance());
    EXPECT_FLOAT_EQ(cop->mfStopBrake, 1.0f);
    EXPECT_EQ(cop->getSwerveCount(), 1);
    WorldStep(60);
    ASSERT_EQ(VoiceOverQueue::getRequested().size(), 1u) << "asked once";
    const VoiceOverRequest& line = VoiceOverQueue::getRequested()[0];
    EXPECT_EQ(line.mRange.getFirst(), AudioDictionary::E_VO_GOOD_COPS4);
    EXPECT_EQ(line.miPriority, 4);
    EXPECT_FLOAT_EQ(line.mfMinInterval, 8.0f);
    EXPECT_FLOAT_EQ(cop->mfStopBrake, 1.0f) << "it stays";
    EXPECT_LT(cop->getVelocity().Length(), 1.0f);
    EXPECT_FALSE(cop->getIsAllowedEscape());
}

// The given-lane call always takes the lane (reversed when asked) and tells the world screen
// which way; a lane that is not the stage's gets no call.
TEST_F(SpecialTraffic, TheGivenLaneCallTakesThatLane)
{
    const int lane = EntryLaneFrom(false);
    ASSERT_GE(lane, 0);
    for (const bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        const int calls = WorldScreen::miSpecialVehicleCalls;
        SpecialVehicleInfo info;
        ASSERT_TRUE(Traffic().CallSpecialVehicle(u"car_police", lane, 2, 40.0f, 1.5f, false, reverse,
                                                 u"good_cops", &info));
        EXPECT_EQ(info.miLane, lane);
        EXPECT_EQ(info.miRoad, 2);
        EXPECT_EQ(info.mfDelay, 1.5f);
        EXPECT_EQ(info.mfSpeed, 40.0f);
        EXPECT_EQ(info.mKind, u"good_cops");
        EXPECT_EQ(info.mTypeName, u"car_police");
        EXPECT_TRUE(info.mArrowId.getIsSpecialVehicle());
        ASSERT_GE(info.miSplineIndex, 0);
        const TrafficSpline& original = GetStage().maTrafficSplines[static_cast<size_t>(info.miSplineIndex)];
        EXPECT_EQ(original.miStartLane, lane);
        const Vector3 first = info.mSpline.mPoints.front().mPosition;
        const Vector3 expected =
            reverse ? original.mPoints.back().mPosition : original.mPoints.front().mPosition;
        EXPECT_FLOAT_EQ(first.X, expected.X);
        EXPECT_FLOAT_EQ(first.Y, expected.Y);
        EXPECT_EQ(WorldScreen::miSpecialVehicleCalls, calls + 1);
        EXPECT_EQ(WorldScreen::mLastSpecialVehicleCall.mbReverse, reverse);
        EXPECT_EQ(WorldScreen::mLastSpecialVehicleCall.miLane, lane);
    }
    for (const int bad : {-1, static_cast<int>(GetStage().maLanes.size())}) {
        const int calls = WorldScreen::miSpecialVehicleCalls;
        SpecialVehicleInfo info;
        EXPECT_FALSE(Traffic().CallSpecialVehicle(u"car_police", bad, 0, 40.0f, 1.5f, false, false,
                                                  u"good_cops", &info));
        EXPECT_EQ(info.mfDelay, -1.0f) << "left fresh";
        EXPECT_EQ(WorldScreen::miSpecialVehicleCalls, calls);
    }
}

// The bad cops' spawn point is the emptiest entry lane of the road asked for (past the last road:
// the last); the car spawned there is a bad cop of type "car_police" that never escapes, with a
// HUD pointer.
TEST_F(SpecialTraffic, ABadCopSpawnsOnTheEmptiestLaneOfItsRoadAndNeverEscapes)
{
    const auto& roads = GetStage().maRoads;
    ASSERT_GT(roads.size(), 1u);
    Vector3 position;
    float heading = 0.0f;
    int lane = -1;
    ASSERT_TRUE(Traffic().GetSpawnBadCopCarPoint(99, 1.5f, position, heading, lane));
    const Road& last = *roads.back();
    EXPECT_NE(std::find(last.maStartLanes.begin(), last.maStartLanes.end(), lane), last.maStartLanes.end());
    float best = 0.0f;
    int bestLane = -1;
    for (int l : last.maStartLanes) {
        Vector3 p;
        float h = 0.0f;
        TrafficSpline s;
        int index = -1;
        float d = 0.0f;
        const float f = Traffic().GetEmptynessFactor(GetStage().maLanes[static_cast<size_t>(l)].get(), 0,
                                                     0.0f, 0.0f, false, false, 0.0f, p, h, s, index, d);
        if (f > best) {
            best = f;
            bestLane = l;
        }
    }
    EXPECT_EQ(lane, bestLane);

    const size_t pointers = HUDOverlay::mSpecialVehiclePointers.getPointers().size();
    ObjectId id;
    Traffic().SpawnBadCopCar(position, heading, id, ArrowManager::GetNextArrowId(true));
    auto* cop = dynamic_cast<TrafficVehicleBadCop*>(Traffic().FindVehicle(&id));
    ASSERT_NE(cop, nullptr);
    EXPECT_EQ(cop->getVehicleType(), VehicleTypes::FindVehicle(u"car_police"));
    EXPECT_EQ(cop->getType() & 0x1C00, Object::E_TYPE_TRAFFIC_VEHICLE | Object::E_TYPE_BAD_COP);
    EXPECT_FLOAT_EQ(cop->getPosition().X, position.X);
    EXPECT_FLOAT_EQ(cop->getPosition().Y, position.Y);
    EXPECT_NEAR(std::sin(cop->getRotation()), std::sin(heading), 1e-4f);
    EXPECT_NEAR(std::cos(cop->getRotation()), std::cos(heading), 1e-4f);
    EXPECT_EQ(cop->TimeUntilEscaped(), FLT_MAX);
    EXPECT_FALSE(cop->getShouldSwerveToAvoidPlayer());
    EXPECT_FALSE(cop->getIsAllowedEscape());
    EXPECT_FLOAT_EQ(cop->getGetDesiredSpeedMPH(), 55.0f);
    EXPECT_EQ(HUDOverlay::mSpecialVehiclePointers.getPointers().size(), pointers + 1);
}

TEST(SpecialTrafficCalls, NoStageGivesNoBadCopPoint)
{
    TrafficManager traffic;
    Microsoft::Xna::Framework::Vector3 position(1.0f, 2.0f, 3.0f);
    float heading = 1.0f;
    int lane = 4;
    EXPECT_FALSE(traffic.GetSpawnBadCopCarPoint(0, 1.5f, position, heading, lane));
    EXPECT_EQ(lane, -1);
    EXPECT_EQ(position.X, 0.0f);
    EXPECT_EQ(heading, 0.0f);
}

// The roof lights alternate sides in a 0.4 s cycle of the vehicle's age: right, dark, left,
// dark; none once the vehicle no longer drives.
TEST_F(SpecialTraffic, RoofLightsAlternateSidesWhileDriving)
{
    AgedAmbulance* ambulance = SpawnAgedAmbulance();
    const Vector3 along(0.0f, 1.0f, 0.0f);
    const Vector3 right = ambulance->getMatrix().getRight();
    const struct {
        float age;
        int side;
    } cases[] = {{0.0f, 1},   {0.1f, 1},   {0.125f, 0}, {0.19f, 0},
                 {0.21f, -1}, {0.31f, -1}, {0.33f, 0},  {0.45f, 1}};
    for (const auto& c : cases) {
        ambulance->SetAge(c.age);
        Vector3 light;
        const bool lit = RoofLights::GetLightPosition(*ambulance, along, 2.5f, &light);
        EXPECT_EQ(lit, c.side != 0) << c.age;
        if (!lit)
            continue;
        const Vector3 expected =
            ambulance->getPosition() + right * (0.5f * static_cast<float>(c.side)) + along;
        EXPECT_NEAR(light.X, expected.X, 1e-4f) << c.age;
        EXPECT_NEAR(light.Y, expected.Y, 1e-4f) << c.age;
        EXPECT_FLOAT_EQ(light.Z, 2.5f) << c.age;
    }
    ambulance->SetAge(0.05f);
    ambulance->SetState(Vehicle::E_VEHICLE_STATE_CRASHED);
    Vector3 light;
    EXPECT_FALSE(RoofLights::GetLightPosition(*ambulance, along, 2.5f, &light)) << "dark once crashed";
}

// A lit roof light is drawn into the view's sprite batch, just in front of its vehicle, centred on
// its point; a dark one, or one without its texture, draws nothing.
TEST_F(SpecialTraffic, ALitRoofLightIsDrawnInFrontOfItsVehicle)
{
    AgedAmbulance* ambulance = SpawnAgedAmbulance();

    namespace Gfx = Microsoft::Xna::Framework::Graphics;
    TestSupport::Gt2dTestHooks hooks;
    Gfx::SpriteBatch batch(hooks.GetDevice());
    View::mSpriteBatch = &batch;
    Gfx::Texture2D texture(hooks.GetDevice(), 16, 8, 1, Gfx::TextureUsage::None, Gfx::SurfaceFormat::Color);
    // A cell of a sheet the texture array holds, as the light's sheet is held.
    CGtTextureArray::SetTexture(77, &texture);
    CGtTexture light(&texture, Gfx::Rectangle(0, 0, 8, 8), Vector2(8.0f, 8.0f));
    const Vector3 along(0.0f, 1.0f, 0.0f);
    batch.Begin();
    ambulance->SetAge(0.05f);
    RoofLights::Draw(*ambulance, &light, along, 2.5f);
    RoofLights::Draw(*ambulance, nullptr, along, 2.5f);
    ambulance->SetAge(0.15f);
    RoofLights::Draw(*ambulance, &light, along, 2.5f);
    batch.End();
    View::mSpriteBatch = nullptr;
    CGtTextureArray::maTextures.erase(77);

    const auto& sprites = TestSupport::Recorded().sprites;
    ASSERT_EQ(sprites.size(), 1u) << "only the lit light with its texture";
    EXPECT_NEAR(sprites[0].depth,
                ambulance->getLayerDepth() + LayerDepths::KF_LIGHTS_ON_ROOF_LAYER_DEPTH_OFFSET, 1e-6f);
    EXPECT_EQ(sprites[0].origin.X, 4.0f) << "centred";
    EXPECT_EQ(sprites[0].origin.Y, 4.0f);
}

// The ice-cream van fires a frost ring instead of a blast (each trigger restarts it) and never
// freezes, while a vehicle beside it does.
TEST_F(SpecialTraffic, TheIceCreamVanFiresAFrostRingAndNeverFreezes)
{
    auto* van = static_cast<TrafficIceCreamVan*>(SpawnKind(u"ice_cream", 0, 40.0f));
    ASSERT_NE(van, nullptr);
    ObjectId otherId;
    Traffic().SpawnSpecialVehicle(u"car_b", u"bank", &GetStage().maTrafficSplines[0], 0, 40.0f, 30.0f,
                                  otherId, ArrowId());
    TrafficVehicle* other = Traffic().FindVehicle(&otherId);
    ASSERT_NE(other, nullptr);

    EXPECT_FALSE(van->getIceRingActive());
    van->TriggerSmashbreaker(1);
    EXPECT_TRUE(van->getIceRingActive());
    EXPECT_FALSE(van->getSmashbreaker()->getSmashbreakerTriggered()) << "no blast";
    EXPECT_EQ(van->getIceRing().getPosition().X, van->getPosition().X);
    EXPECT_FLOAT_EQ(van->getIceRing().getDepth(),
                    van->getLayerDepth() + LayerDepths::KF_SMASHBREAKER_LAYER_DEPTH_OFFSET);
    for (int i = 0; i < 9; ++i)
        van->Update(Focal(), mStepTime);
    EXPECT_GT(van->getIceRing().getScale(), 1.0f);
    van->TriggerSmashbreaker(1);
    EXPECT_EQ(van->getIceRing().getScale(), 0.0f) << "a second trigger restarts the ring";

    IceCreamVanManager& freezer = FeatureManager::mIceCreamVanManager;
    freezer.mfFreezingTrafficTime = 5.0f;
    freezer.mVanPosition = van->getPosition();
    van->UpdateFreezing(mStepTime);
    other->UpdateFreezing(mStepTime);
    freezer.Reset();
    EXPECT_EQ(van->getCurrentState(), Vehicle::E_VEHICLE_STATE_DRIVING);
    EXPECT_EQ(other->getCurrentState(), Vehicle::E_VEHICLE_STATE_FROZEN);
}

// The ring grows to 1.4 at 0.15 s and 2 at 0.5 s, when it has faded out; its 25 clouds fly out
// evenly around it, 18 m by 0.3 s.
TEST(IceRingTest, TheRingGrowsAndFadesAndItsCloudsFlyOut)
{
    const float saved = View::mfSimTimestep;
    View::mfSimTimestep = 0.05f;
    IceRing ring;
    EXPECT_FALSE(ring.getIsTriggered());
    const Microsoft::Xna::Framework::Vector3 centre(10.0f, 20.0f, 0.0f);
    ring.Trigger(centre, 0.5f);
    ASSERT_EQ(ring.getClouds().size(), 25u);
    EXPECT_FLOAT_EQ(ring.getClouds()[0]->mfDepth, 0.499f);
    const struct {
        int steps;
        float scale;
        float alpha;
    } checkpoints[] = {
        {3, 1.4f, 0.7f}, {2, 1.6f, 0.7f}, {1, 1.6f + 0.4f * 0.2f, 0.7f * 0.8f}, {4, 2.0f, 0.0f}};
    int done = 0;
    for (const auto& c : checkpoints) {
        for (int i = 0; i < c.steps; ++i)
            ring.Update();
        done += c.steps;
        EXPECT_NEAR(ring.getScale(), c.scale, 1e-4f) << done;
        EXPECT_NEAR(ring.getAlpha(), c.alpha, 1e-4f) << done;
    }
    // 0.5 s: every cloud is past its 18 m at 0.3 s, on its way to 22 m at 1 s.
    for (size_t i = 0; i < ring.getClouds().size(); ++i) {
        const Microsoft::Xna::Framework::Vector3 at = ring.getClouds()[i]->getCentre();
        const float angle = static_cast<float>(i) * 14.4f * 0.0174532925f;
        const float distance = 18.0f + 4.0f * (0.2f / 0.7f);
        EXPECT_NEAR(at.X, centre.X + std::sin(angle) * distance, 1e-3f) << i;
        EXPECT_NEAR(at.Y, centre.Y - std::cos(angle) * distance, 1e-3f) << i;
    }
    View::mfSimTimestep = saved;
}

// Each taxi honks its own horn (by its place in the fleet) and its driver shouts once, 2 s after
// the taxi before it; the horn comes back every 0.5 to 2 s. Unloading hands both sounds back.
TEST_F(SpecialTraffic, TaxisHonkTheirOwnHornsAndShoutOnceInTurn)
{
    auto held = [] { return AudioMixer::maInstances.getCount() - AudioMixer::maRemoveList.miCount; };
    FeatureManager::mTaxiManager.ShuffleSpeech();
    const int before = held();
    TrafficTaxi* taxis[2] = {};
    for (int i = 0; i < 2; ++i) {
        TaxiManager::maTaxiInfo.push_back(std::make_unique<SpecialVehicleInfo>());
        taxis[i] = static_cast<TrafficTaxi*>(SpawnKind(u"taxi", i));
        ASSERT_NE(taxis[i], nullptr);
        TaxiManager::maTaxiInfo.back()->mId = mId;
        EXPECT_EQ(taxis[i]->getHornSound(), nullptr);
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        TrafficTaxi* taxi = taxis[i];
        EXPECT_EQ(TaxiManager::GetTaxiIndex(taxi->getId()), i);
        taxi->Update(Focal(), mStepTime);
        ASSERT_NE(taxi->getHornSound(), nullptr);
        ASSERT_NE(taxi->getVoiceSound(), nullptr);
        EXPECT_EQ(taxi->getHornSound()->getAudio(), AudioDictionary::E_HORN1 + i);
        const AudioDictionary::EAudio voice = taxi->getVoiceSound()->getAudio();
        EXPECT_GE(voice, AudioDictionary::E_VO_TAXI_1);
        EXPECT_LE(voice, AudioDictionary::E_VO_TAXI_12);
        EXPECT_GE(taxi->getVoiceTimer(), 2.0f * static_cast<float>(i) - mStepTime.mfSimTimestep);
        EXPECT_LE(taxi->getVoiceTimer(), 2.0f * static_cast<float>(i) + 0.5f);
    }
    EXPECT_NE(taxis[0]->getVoiceSound()->getAudio(), taxis[1]->getVoiceSound()->getAudio()) << "no repeat";
    EXPECT_EQ(held(), before + 4);

    // 3 s: the first taxi has shouted, the second one shouts between 2 and 2.5 s.
    const float dt = mStepTime.mfSimTimestep;
    float shoutedAt[2] = {-1.0f, -1.0f};
    for (int step = 1; step <= 90; ++step) {
        for (int i = 0; i < 2; ++i) {
            taxis[i]->Update(Focal(), mStepTime);
            if (shoutedAt[i] < 0.0f && taxis[i]->getVoicePlayed())
                shoutedAt[i] = static_cast<float>(step) * dt;
            EXPECT_GE(taxis[i]->getHornTimer(), 0.0f);
            EXPECT_LE(taxis[i]->getHornTimer(), 2.0f);
        }
    }
    EXPECT_GT(shoutedAt[0], 0.0f);
    EXPECT_LE(shoutedAt[0], 0.5f + dt);
    EXPECT_GE(shoutedAt[1], 2.0f);
    EXPECT_LE(shoutedAt[1], 2.5f + dt);

    for (TrafficTaxi* taxi : taxis) {
        taxi->Unload();
        EXPECT_EQ(taxi->getHornSound(), nullptr);
        EXPECT_EQ(taxi->getVoiceSound(), nullptr);
    }
    EXPECT_EQ(held(), before);
}

// A taxi the feature did not call counts as its first.
TEST(SpecialTrafficCalls, AnUncalledTaxiIsTheFirst)
{
    TaxiManager::maTaxiInfo.clear();
    ObjectId id(42);
    EXPECT_EQ(TaxiManager::GetTaxiIndex(&id), 0);
}

} // namespace
