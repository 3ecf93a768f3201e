#pragma once
// Shared by the vehicle tests and benchmark: a vehicle type of chosen health, mass, grip and blast; a physics
// world set up as the world screen sets it up, registered as the world screen's; the world's
// statics, the stand-in states of the features, the HUD and the reports back to their start for
// every test; and a step that runs as the world screen will: a new frame, every vehicle's update,
// the traffic's explosion queue, then one physics step.

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <memory>
#include <vector>

#include "TestSupport/DefaultHooks.h"
#include "WorldScreenTestAccess.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "ZarvoLibFeatures/SpecialFeatures.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibVehicles/TrafficVehicle.h"
#include "ZarvoLibVehicles/Vehicle.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/CollisionHandler.h"
#include "ZarvoLibWorld/Smashbreaker.h"

namespace VehicleTest {

using namespace ZarvoLib;
using Microsoft::Xna::Framework::HardwareInterface;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;

constexpr float KF_STEP = 1.0f / 30.0f;

struct TypeSettings {
    int miHealth = 100;
    float mfMass = 1000.0f;
    float mfGrip = 1.0f;
    float mfBlastRadius = 30.0f;
    float mfBlastForce = 20000.0f;
    bool mbEngine = false;
    // Ground pixels (8 to the metre): a 2 m x 4 m box, 1.5 m high.
    int miWidth = 16;
    int miLength = 32;
    int miHeight = 12;
    const char16_t* mpName = u"test_car";
};

// A type with no models; its health is exactly the one asked for (the table's scaling is not
// applied).
inline VehicleType MakeType(const TypeSettings& s)
{
    VehicleType type(StringId::EStringId{}, s.mpName, u"", u"", u"", VehicleTypes::E_CAR_GENERIC, s.mfMass,
                     1000, 5000, 0, 10,
                     AudioDictionary::Range(AudioDictionary::E_AUDIO_TRAFFIC_MEDIUM,
                                            AudioDictionary::E_AUDIO_TRAFFIC_MEDIUM_2),
                     s.mbEngine, 0.6, s.miWidth, s.miLength, s.miHeight, 1.0, s.mfBlastRadius, s.mfBlastForce,
                     1.0, 1, 1, true, s.mfGrip, true, AudioDictionary::E_AUDIO_NONE,
                     Explosion::E_AUDIO_SIZE_MEDIUM, Audio::E_IMPACT_MEDIUM);
    type.miHealth = s.miHealth;
    return type;
}

// A vehicle whose protected state tests may set.
class TestVehicle : public Vehicle {
public:
    using Vehicle::mfFallingOutTime;
    using Vehicle::miGroundKind;
    using Vehicle::miSinkCornerCount;
    using Vehicle::mpContactPolygon;
    using Vehicle::mpWheelSpinSmoke;
    using Vehicle::mSinkCentre;
};

// A player's vehicle whose protected state tests may set.
class TestPlayerVehicle : public BasePlayerVehicle {
public:
    using Vehicle::miGroundKind;
};

// A traffic vehicle whose health tests may set.
class TestTrafficVehicle : public TrafficVehicle {
public:
    using Vehicle::miHealth;
};

class Junction {
public:
    Junction() = default;
    Junction(const Junction&) = delete;
    Junction& operator=(const Junction&) = delete;

    // The world opened in the game mode given (classic unless a test names another mode).
    void Open(Progression::EGameMode mode = Progression::E_GAME_MODE_CLASSIC)
    {
        mWorld.SetContinuousPhysics(false);
        mWorld.SetContactListener(&mHandler);
        mWorld.SetContactFilter(&mHandler);
        WorldScreen::mPhysicsWorld = &mWorld;
        // The vehicles are handed mStepTime (Step); the effects they start read the view's clock.
        View::mfSimTimestep = KF_STEP;
        View::SetGameTimestep(KF_STEP);
        HardwareInterface::GetScreenWidthAndHeight = [](float& width, float& height) {
            width = 1280.0f;
            height = 720.0f;
        };
        HardwareInterface::ApplyInverseGlobalScaleToPoint = [](float&, float&) {};
        HardwareInterface::ApplyGlobalScaleToPoint = [](float&, float&) {};

        Object::Construct();
        Object::maFreeObjectIndices.miCount = 0;
        Object::mbFreeObjectIndicesInitialised = false;
        WorldScreen::ClearReports();
        WorldScreen::mTrafficManager.UnloadStage();
        WorldScreen::mParkedVehicleManager.UnloadStage();
        WorldScreen::mPlayer = Player();
        WorldScreen::mHUDOverlay.ResetWorldReports();
        WorldScreen::mIceCubeManager = IceCubeManager();
        WorldScreen::mLightningManager = LightningManager();
        WorldScreen::mCamera = Camera();
        WorldScreen::mCamera.setLockingState(Camera::E_LOCKED);
        WorldScreen::mbSmashbreakerPossible = false;
        WorldScreenTestAccess::DrawingShadow() = false;
        Ground::mPuddleManager.Reset();
        SuperFeatureManager::ResetStandIn();
        FeatureManager::SetFeatureActive(u"rain", false);
        FeatureManager::SetFeatureActive(u"ice", false);
        FeatureManager::SetFeatureActive(Vehicle::ksGasFeatureName, false);
        FeatureManager::SetFeatureActive(u"manhole", false);
        FeatureManager::mManholeManager.DeleteManholes();
        FeatureManager::SetFeatureActive(u"magnet", false);
        FeatureManager::mMagnetManager.mfSmashbreakerOffTime = -1.0f;
        FeatureManager::mIceCreamVanManager.Reset();
        FeatureManager::mIceCreamVanManager.mVanPosition = Microsoft::Xna::Framework::Vector3();
        LastHurrah::Construct();
        GasTankManager::mpGasTankerType = nullptr;
        Detonator::mpDetonated = nullptr;
        MissileTruckManager::mMissileId = ObjectId();
        Progression::SetCurrentGameMode(mode);
        SimSpeedManager::Reset();
        Results::miVehiclesBlownUpByLastHurrah = 0;
    }

    void Close()
    {
        for (auto& vehicle : maOwned)
            vehicle->Unload();
        maOwned.clear();
        maVehicles.clear();
        WorldScreen::mPlayer = Player();
        WorldScreen::mTrafficManager.UnloadStage();
        WorldScreen::mPlayer = Player();
        WorldScreen::mCamera = Camera();
        WorldScreen::mPhysicsWorld = nullptr;
        // What the world's play made goes with it, as at the world screen's end: the features and
        // finales, and the sounds the world and its HUD hold.
        FeatureManager::Destroy();
        SuperFeatureManager::Destroy();
        WorldScreen::DestroySounds();
        WorldScreen::mHUDOverlay.DestroySounds();
    }

    // A constructed, loaded and reset vehicle of the type at the position, heading 0 (forward
    // along -y). The scene owns it and steps it; the traffic manager does not know it.
    template <class T = TestVehicle>
    T* Add(VehicleType* type, Vector3 position, Object::EType kind = Object::E_TYPE_TRAFFIC_VEHICLE)
    {
        auto vehicle = std::make_unique<T>();
        T* raw = Prepare(vehicle.get(), type, position, kind);
        maOwned.push_back(std::move(vehicle));
        return raw;
    }

    // The same set-up for a traffic vehicle that the traffic manager takes (its blasts, failsafe
    // and queries reach it); the scene still steps it as a plain vehicle.
    template <class T = TrafficVehicle>
    T* AddTraffic(VehicleType* type, Vector3 position)
    {
        T* vehicle = Prepare(new T(), type, position, Object::E_TYPE_TRAFFIC_VEHICLE);
        ObjectId id;
        WorldScreen::mTrafficManager.Spawn(vehicle, id, ArrowId(), type);
        return vehicle;
    }

    // A player's vehicle set up the same way, standing still, made the player's current one; the
    // player owns it (a new player deletes it).
    TestPlayerVehicle* AddPlayer(VehicleType* type, Vector3 position)
    {
        auto* vehicle = Prepare(new TestPlayerVehicle(), type, position, Object::E_TYPE_PLAYER_VEHICLE);
        vehicle->setVelocity(Vector3());
        WorldScreen::mPlayer.Reset();
        WorldScreen::mPlayer.AdoptVehicle(vehicle);
        return vehicle;
    }

    // The times the next steps hand the simulation; the view's clock, which the effects (fires,
    // explosions, debris) read, runs with them as the game's does.
    void SetStepTime(StepTime step)
    {
        mStepTime = step;
        View::mfSimTimestep = step.mfSimTimestep;
        View::SetGameTimestep(step.mfGameTimestep);
    }

    // One world step by mStepTime: a new frame, every vehicle's update, the explosion queue, one
    // physics step.
    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i) {
            Object::AdvanceStep();
            for (Vehicle* vehicle : maVehicles) {
                if (!vehicle->getIsUnloaded())
                    vehicle->Update(mStepTime);
            }
            WorldScreen::mTrafficManager.UpdateVehiclesAboutToExplode(mStepTime);
            mWorld.Step(mStepTime.mfSimTimestep, 1, 1);
        }
    }

    static float Speed(Vehicle* vehicle) { return vehicle->getVelocity().Length(); }

    // The hooks' stand-ins under the scene's own where no other fixture bound one, put back last.
    TestSupport::DefaultHooks mHooks{TestSupport::DefaultHooks::E_BIND_WHERE_UNBOUND};
    b2World mWorld{b2Vec2(0.0f, 0.0f)};
    CollisionHandler mHandler;
    // The times each step hands the simulation: a frame of the stepped clock at full speed unless a
    // test pauses or slows it.
    StepTime mStepTime = StepTime::AtFullSpeed(KF_STEP);
    // Every vehicle the scene steps, in order; those it owns.
    std::vector<Vehicle*> maVehicles;
    std::vector<std::unique_ptr<Vehicle>> maOwned;

private:
    template <class T>
    T* Prepare(T* vehicle, VehicleType* type, Vector3 position, Object::EType kind)
    {
        vehicle->Vehicle::Construct(type, true, kind);
        vehicle->Load(type->mName, type->mfMass);
        vehicle->Reset();
        vehicle->setPosition(position);
        maVehicles.push_back(vehicle);
        return vehicle;
    }
};

} // namespace VehicleTest
