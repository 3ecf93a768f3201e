// The ice-cream van feature on the generated junction: its music fading in with the call, the
// called van's blast freezing the traffic strictly within 60 m of its last position during half a
// second, and another vehicle's explosion freezing nothing.
#include <gtest/gtest.h>

#include "SingleVehicleScene.h"
#include "ZarvoLibFeatures/IceCreamVanManager.h"
#include "ZarvoLibVehicles/TrafficSpecialVehicles.h"

namespace {

using namespace SingleVehicleTest;

constexpr float KF_ICE_CREAM_VAN_FEATURE_TOLERANCE = 1e-4f;

class IceCreamVanFeature : public SingleVehicleScene {
protected:
    IceCreamVanManager& Van() { return FeatureManager::mIceCreamVanManager; }

    // The called van on the road, well inside the junction.
    TrafficVehicle* CallVan()
    {
        FeatureManager::TriggerFeature(u"ice_cream");
        TrafficVehicle* van = RunUntilSpawned(Van().getCallInfo());
        Frames(40);
        return van;
    }

    // A vehicle the scene owns, standing at the point; it freezes as every vehicle does.
    Vehicle* Bystander(Vector3 at) { return Add(TypeA(), at); }

    // One frame of the world and the features, then each bystander's own freezing step.
    void FrameWith(const vystl::vector<Vehicle*>& bystanders)
    {
        Frame();
        for (Vehicle* vehicle : bystanders)
            vehicle->UpdateFreezing(mStepTime);
    }
};

// The van comes 2.2 s of simulated time after the call, with its health bubble, and its looping
// music (silent at the call) fades in while the feature is active.
TEST_F(IceCreamVanFeature, TheVanComesWithItsMusicFadingIn)
{
    FeatureManager::TriggerFeature(u"ice_cream");
    const SpecialVehicleInfo& record = Van().getCallInfo();
    ASSERT_NE(record.mpCallAudio, nullptr);
    EXPECT_EQ(record.mpCallAudio->getAudio(), AudioDictionary::E_ICE_CREAM_MUSIC);
    EXPECT_EQ(record.mpCallAudio->getProximity(), MixerInstance::E_PROXIMITY_VEHICLES);
    float simulated = 0.0f;
    while (!record.getHasSpawned() && simulated < 5.0f) {
        Frame();
        simulated += mStepTime.mfSimTimestep;
    }
    EXPECT_NEAR(simulated, IceCreamVanManager::KF_SPAWN_DELAY, KF_STEP + KF_ICE_CREAM_VAN_FEATURE_TOLERANCE);
    TrafficVehicle* van = Traffic().FindVehicle(&record.mId);
    ASSERT_NE(van, nullptr);
    EXPECT_NE(dynamic_cast<TrafficIceCreamVan*>(van), nullptr);
    EXPECT_TRUE(HasBubble(&record.mId));
    Frames(2 * 32);
    EXPECT_TRUE(Playing(record.mpCallAudio, AudioDictionary::E_ICE_CREAM_MUSIC));
    EXPECT_FLOAT_EQ(record.mpCallAudio->getVolume(), 1.0f) << "faded in";
}

// The van's blast freezes, for 10 s, the vehicles strictly within 60 m of the van's last position
// during the 0.5 s after it; the centre stays where the van was last seen once it has gone, a
// vehicle at exactly 60 m stays as it was, and one that comes within the radius after the window
// does not freeze, although the feature stays active 9.5 s.
TEST_F(IceCreamVanFeature, TheBlastFreezesTheTrafficStrictlyWithinSixtyMetresForHalfASecond)
{
    TrafficVehicle* van = CallVan();
    ASSERT_NE(van, nullptr);
    const Vector3 last = van->getPosition();
    Explode(van);
    ASSERT_TRUE(Van().getIsFreezingTraffic());
    EXPECT_TRUE(Playing(Van().getCrackle(), AudioDictionary::E_FREEZE_CRACKLE));
    EXPECT_FALSE(HasBubble(&Van().getCallInfo().mId));
    // Gone from the road at once: the centre is where it was last seen.
    Traffic().RemoveTrafficWithinRadius(last, 1.0f, nullptr);
    ASSERT_EQ(Traffic().FindVehicle(&Van().getCallInfo().mId), nullptr);

    struct Case {
        const char* name;
        Vector3 offset;
        bool frozen;
    };
    const Case cases[] = {
        {"next to it", Vector3(5.0f, 0.0f, 0.0f), true},
        {"just inside", Vector3(0.0f, 59.99f, 0.0f), true},
        {"exactly 60 m", Vector3(0.0f, 60.0f, 0.0f), false},
        {"outside", Vector3(-70.0f, 0.0f, 0.0f), false},
    };
    vystl::vector<Vehicle*> vehicles;
    for (const Case& c : cases) {
        vehicles.push_back(Bystander(last + c.offset));
        if (c.offset.Y == 60.0f) {
            ASSERT_EQ((vehicles.back()->getPosition() - last).Length(), 60.0f) << "exactly on the radius";
        }
    }
    Vehicle* latecomer = Bystander(last + Vector3(-90.0f, 0.0f, 0.0f));
    FrameWith(vehicles);
    latecomer->UpdateFreezing(mStepTime);
    EXPECT_EQ((Van().mVanPosition - last).Length(), 0.0f) << "the van's last position";
    for (size_t i = 0; i < vehicles.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(vehicles[i]->getCurrentState() == Vehicle::E_VEHICLE_STATE_FROZEN, cases[i].frozen);
    }

    // The window closes after 0.5 s of simulated time; then the latecomer comes close.
    float simulated = mStepTime.mfSimTimestep;
    while (Van().getIsFreezingTraffic()) {
        FrameWith(vehicles);
        latecomer->UpdateFreezing(mStepTime);
        simulated += mStepTime.mfSimTimestep;
    }
    EXPECT_NEAR(simulated, IceCreamVanManager::KF_FREEZING_TRAFFIC_TIME,
                KF_STEP + KF_ICE_CREAM_VAN_FEATURE_TOLERANCE);
    latecomer->setPosition(last + Vector3(2.0f, 2.0f, 0.0f));
    for (int i = 0; i < 32; ++i) {
        FrameWith(vehicles);
        latecomer->UpdateFreezing(mStepTime);
        simulated += mStepTime.mfSimTimestep;
    }
    EXPECT_NE(latecomer->getCurrentState(), Vehicle::E_VEHICLE_STATE_FROZEN) << "came after the window";
    EXPECT_TRUE(Van().getIsActive());

    // Frozen 10 s from the blast, then thawed.
    while (simulated < Vehicle::KF_FROZEN_TIME - 0.1f) {
        FrameWith(vehicles);
        simulated += mStepTime.mfSimTimestep;
    }
    EXPECT_EQ(vehicles[0]->getCurrentState(), Vehicle::E_VEHICLE_STATE_FROZEN);
    EXPECT_FALSE(Van().getIsActive()) << "active 9.5 s after the blast";
    for (int i = 0; i < 8; ++i)
        FrameWith(vehicles);
    EXPECT_NE(vehicles[0]->getCurrentState(), Vehicle::E_VEHICLE_STATE_FROZEN) << "thawed after 10 s";
}

// An explosion whose id is not the van's freezes nothing and keeps the feature to its own time.
TEST_F(IceCreamVanFeature, AnotherVehiclesExplosionFreezesNothing)
{
    TrafficVehicle* van = CallVan();
    ASSERT_NE(van, nullptr);
    ObjectId other(van->getId()->miSerial + 1000);
    WorldScreen::OnVehicleExploded(van->getVehicleType(), &other, 1000, 1, van->getPosition(), E_BONUS_NONE);
    EXPECT_FALSE(Van().getIsFreezingTraffic());
    EXPECT_LT(Van().getFreezeTimeRemaining(), 0.0f);
    EXPECT_EQ(Van().getCrackle(), nullptr);
    // The van off the road, so that nothing touches the bystander (a scene vehicle, not traffic).
    const Vector3 at = van->getPosition();
    Traffic().RemoveTrafficWithinRadius(at, 1.0f, nullptr);
    Vehicle* bystander = Bystander(at + Vector3(3.0f, 0.0f, 0.0f));
    Frame();
    bystander->UpdateFreezing(mStepTime);
    EXPECT_NE(bystander->getCurrentState(), Vehicle::E_VEHICLE_STATE_FROZEN);
}

// The feature lives for the process: a reset (a new stage, level or game) lets go of a van called
// before it, whether it was still to come or already on the road, so the feature is not left
// active with a call of the game before, and a pending call never brings a van later.
TEST_F(IceCreamVanFeature, AResetLetsGoOfTheCalledVan)
{
    FeatureManager::TriggerFeature(u"ice_cream");
    ASSERT_TRUE(Van().getIsActive());
    Van().Reset();
    EXPECT_FALSE(Van().getIsActive()) << "the pending call dropped";
    EXPECT_EQ(Van().getCallInfo().mpCallAudio, nullptr);
    Frames(120);
    EXPECT_FALSE(Van().getCallInfo().getHasSpawned()) << "no van comes after the reset";

    TrafficVehicle* van = CallVan();
    ASSERT_NE(van, nullptr);
    Van().Reset();
    EXPECT_FALSE(Van().getIsActive()) << "the van on the road no longer followed";
    EXPECT_FALSE(Van().getCallInfo().mId.IsValid());
}

} // namespace
