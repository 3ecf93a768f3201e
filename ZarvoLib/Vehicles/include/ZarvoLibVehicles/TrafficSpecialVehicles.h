#pragma once
// The special vehicles the features call into the junction by kind name (see
// TrafficManager::SpawnSpecialVehicle), and the bad cop that chases the player. Each splined one
// takes its tuning fields from its row of settings when constructed (TrafficSpecialVehicle) and a
// few override some of the vehicle's operations; the rest drive as splined traffic.
//
// Roof lights (ambulance and cops): while driving, a flare alternates sides every 0.4 s of the
// vehicle's life: right of the roof for 0.12 s, dark 0.08 s, left 0.12 s, dark 0.08 s.

#include "XnaFramework/Vector3.h"
#include "ZarvoLibRendering/IceRing.h"
#include "ZarvoLibVehicles/TrafficVehicleSplined.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class CGtTexture;

class MixerInstance;

// Where a vehicle's roof light shines at its age: its centre and the offset along the vehicle
// (added to the left or right point half a metre from the centre), at the height; false while
// dark or not driving.
class RoofLights {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr float KF_CYCLE = 0.4f;
    static constexpr float KF_SIDE = 0.5f;

    static bool GetLightPosition(Vehicle& vehicle, Vector3 along, float height, Vector3* position);
    // The light texture centred at the light's screen point, in front of the vehicle.
    static void Draw(Vehicle& vehicle, CGtTexture* light, Vector3 along, float height);
};

// "ambulance": evasive, with roof lights.
class TrafficAmbulance : public TrafficSpecialVehicle {
public:
    TrafficAmbulance();
    using TrafficVehicleSplined::Construct;
    void Construct(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                   float speedMPH, bool report, ArrowId arrow) override;
    void DrawLights(Camera& camera) override;

private:
    CGtTexture* mpLightTexture = nullptr;
};

// "bank": evasive, and it burns down once it stops driving.
class TrafficBankVan : public TrafficSpecialVehicle {
public:
    TrafficBankVan();
};

// "pizza": evasive and burning; it carries its feature's slice image.
class TrafficPizzaVan : public TrafficSpecialVehicle {
public:
    TrafficPizzaVan();
    using TrafficVehicleSplined::Construct;
    void Construct(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                   float speedMPH, bool report, ArrowId arrow) override;
    CGtTexture* getTexture() const { return mpTexture; }

private:
    CGtTexture* mpTexture = nullptr;
};

// "limo": of kind limo, twinkling and evasive.
class TrafficLimo : public TrafficSpecialVehicle {
public:
    TrafficLimo();
};

// "gas": of kind gas tanker; it explodes quickly, with the gas explosion.
class TrafficGasTanker : public TrafficSpecialVehicle {
public:
    static constexpr int KI_GAS_EXPLOSION_STYLE = 1;

    TrafficGasTanker();
    int getExplosionStyle() override { return KI_GAS_EXPLOSION_STYLE; }
};

// "missile": burning.
class TrafficMissileTruck : public TrafficSpecialVehicle {
public:
    TrafficMissileTruck();
};

// "bulldozer": of kind bulldozer, 40 mph; impacts never make it zudav, blasts hurt it one and a
// half times and collisions half as much; after 30 s on the road it burns, and a bulldozer burns
// even while it drives, so it burns down on its own.
class TrafficBulldozer : public TrafficSpecialVehicle {
public:
    static constexpr float KF_DESIRED_SPEED_MPH = 40.0f;
    static constexpr float KF_TIME_BEFORE_BURNING = 30.0f;

    TrafficBulldozer();
    using TrafficVehicleSplined::Construct;
    void Construct(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                   float speedMPH, bool report, ArrowId arrow) override;
    float getGetDesiredSpeedMPH() override { return KF_DESIRED_SPEED_MPH; }
    int ModifyHealthDamage(EImpactReason reason, int damage) override;
    using TrafficVehicleSplined::Update;
    void Update(Vector4 focalArea, StepTime step) override;

    float getTimeOnRoad() const { return mfTimeOnRoad; }

private:
    float mfTimeOnRoad = 0.0f;
};

// "good_cops": of kind good cop, with roof lights; it never escapes. Once it has driven its
// swerve distance along its spline (18 m from the north or the south, else 30 m) it swerves
// across its lane and stops there for good, a road block, and the good cops' line is asked for.
class TrafficGoodCop : public TrafficSpecialVehicle {
public:
    static constexpr float KF_NORTH_SOUTH_SWERVE_DISTANCE = 18.0f;
    static constexpr float KF_EAST_WEST_SWERVE_DISTANCE = 30.0f;
    static constexpr float KF_BLOCK_SWERVE_HOLD = 0.4f;
    static constexpr float KF_BLOCK_SWERVE_STEER = 0.41f;
    static constexpr float KF_VOICE_SEPARATION = 8.0f;
    static constexpr int KI_VOICE_PRIORITY = 4;

    TrafficGoodCop();
    using TrafficVehicleSplined::Construct;
    void Construct(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                   float speedMPH, bool report, ArrowId arrow) override;
    void DrawLights(Camera& camera) override;
    using TrafficVehicleSplined::Update;
    void Update(Vector4 focalArea, StepTime step) override;
    void UpdateDriving() override;

    float getSwerveDistance() const { return mfSwerveDistance; }
    bool getHasSwerved() const { return mbHasSwerved; }

private:
    float mfSwerveDistance = 0.0f;
    float mfStartDistance = 0.0f;
    CGtTexture* mpLightTexture = nullptr;
    bool mbHasSwerved = false;
};

// "ice_cream": burning; it never freezes, and its blast is a frost ring instead (the ice-cream
// van feature freezes the traffic); it leaves a white scorch mark when it explodes.
class TrafficIceCreamVan : public TrafficSpecialVehicle {
public:
    TrafficIceCreamVan();
    void UpdateFreezing(StepTime /*step*/) override { }
    void TriggerSmashbreaker(int level) override;
    void StartExplosion(float scorchRadius, Explosion::AudioParams* audio, Explosion::EStyle style) override;
    using TrafficVehicleSplined::Update;
    void Update(Vector4 focalArea, StepTime step) override;
    using Vehicle::Draw;
    void Draw(Camera& camera) override;

    IceRing& getIceRing() { return mIceRing; }
    bool getIceRingActive() const { return mbIceRingActive; }

private:
    IceRing mIceRing;
    bool mbIceRingActive = false;
};

// "taxi": of kind taxi, evasive, 55 mph. It honks its own horn (by its place in the taxi
// feature's fleet) every 0.5 to 2 s while it drives, and its driver shouts one line, 2 s after
// the taxi before it in the fleet.
class TrafficTaxi : public TrafficSpecialVehicle {
public:
    static constexpr float KF_DESIRED_SPEED_MPH = 55.0f;
    static constexpr float KF_MIN_HORN_TIME = 0.5f;
    static constexpr float KF_MAX_HORN_TIME = 2.0f;
    static constexpr float KF_VOICE_STAGGER = 2.0f;
    static constexpr float KF_VOICE_SPREAD = 0.5f;

    TrafficTaxi();
    // Destroys the horn and the voice.
    ~TrafficTaxi() override;
    using TrafficVehicleSplined::Construct;
    void Construct(TrafficSpline* spline, int splineIndex, VehicleType* type, float startDistance,
                   float speedMPH, bool report, ArrowId arrow) override;
    float getGetDesiredSpeedMPH() override { return KF_DESIRED_SPEED_MPH; }
    using TrafficVehicleSplined::Update;
    void Update(Vector4 focalArea, StepTime step) override;
    // The vehicle's unload, then the horn and the voice are destroyed.
    bool Unload() override;

    float getHornTimer() const { return mfHornTimer; }
    float getVoiceTimer() const { return mfVoiceTimer; }
    bool getVoicePlayed() const { return mbVoicePlayed; }
    MixerInstance* getHornSound() const { return mpHornSound; }
    MixerInstance* getVoiceSound() const { return mpVoiceSound; }

private:
    void DestroySounds();

    float mfHornTimer = 0.0f;
    float mfVoiceTimer = -1.0f;
    bool mbVoicePlayed = false;
    MixerInstance* mpHornSound = nullptr;
    MixerInstance* mpVoiceSound = nullptr;
};

// The bad cops' police car: placed at a spawn point, it drives at 55 mph straight for the
// player's current vehicle, never swerves to avoid it and never escapes; with roof lights.
class TrafficVehicleBadCop : public TrafficVehicle {
public:
    static constexpr float KF_DESIRED_SPEED_MPH = 55.0f;

    using TrafficVehicle::Construct;
    // A traffic vehicle of kind bad cop at the position (m), heading the angle (radians).
    virtual void Construct(Vector3 position, float heading, VehicleType* type, ArrowId arrow);

    void DrawLights(Camera& camera) override;
    // The player's current vehicle's x and y.
    void GetTargetPosition(Vector2* target) override;
    bool getShouldSwerveToAvoidPlayer() override { return false; }
    float getGetDesiredSpeedMPH() override { return KF_DESIRED_SPEED_MPH; }
    float TimeUntilEscaped() override;

private:
    CGtTexture* mpLightTexture = nullptr;
};

} // namespace ZarvoLib
