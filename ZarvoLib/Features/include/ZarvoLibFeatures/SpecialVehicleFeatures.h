#pragma once
// The features that each call one special vehicle into the junction, and what the traffic asks of
// them: each feature's vehicle type, the feature told when its vehicle got away, and the meteors
// now in the world.
//
// SpecialVehicleFeature is their base. A subclass's Trigger calls its vehicle through the traffic
// manager, which fills the feature's call record; the base then counts the call delay down,
// spawns the vehicle when it is due, zooms the camera onto it once per level (pausing the
// simulation for the feature's reason while the zoom plays), keeps the call's sounds in step with
// the vehicle and fades them out when the vehicle escapes. Main thread only.

#include "VySTL/vector.h"
#include "XnaSystem/Random.h"
#include "ZarvoLibAudio/Fade.h"
#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibFeatures/MeteorManager.h"
#include "ZarvoLibView/SimSpeedManager.h"
#include "ZarvoLibWorld/SpecialVehicleInfo.h"

namespace ZarvoLib {

class MixerInstance;
class Object;
class ObjectId;
class VehicleType;

class SpecialVehicleFeature : public Feature {
public:
    // The zoom onto a spawned vehicle starts once it has been on the road this long (simulated
    // seconds) and ends this long after the spawn (the rest in game seconds, as the simulation is
    // paused meanwhile).
    static constexpr float KF_ZOOM_START = 1.0f;
    static constexpr float KF_ZOOM_END = 4.0f;
    // The camera's base special-vehicle zoom: in, hold and back, game seconds.
    static constexpr float KF_ZOOM_IN_TIME = 1.5f;
    static constexpr float KF_ZOOM_HOLD_TIME = 0.5f;
    static constexpr float KF_ZOOM_RETURN_TIME = 1.0f;

    // Without call cues: the record is left uninitialised.
    SpecialVehicleFeature() = default;
    // playsCallAudio: the call record sounds its cues.
    explicit SpecialVehicleFeature(bool playsCallAudio);
    ~SpecialVehicleFeature() override;

    // The feature's own reasons and hooks.
    virtual SimSpeedManager::ESimSpeedReason GetSimSpeedReason() const
    {
        return SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE;
    }
    // The called vehicle (or one of its type) left the junction without crashing: its sounds fade.
    virtual void Escaped() { mbEscaping = true; }
    // The vehicle is on the road; zoomed: a zoom onto it was decided.
    virtual void OnSpawned(bool /*zoomed*/) { }
    // A new zoom may start over the camera's current one.
    virtual bool getCanZoom() const;
    virtual bool getShouldZoom() const;
    // The camera zooms onto the vehicle and the simulation pauses for the feature's reason.
    virtual void TriggerZoom();
    virtual void ShowHUDMessage() { }

    // Overrides of the feature.
    void LoadLevel() override { mbHasZoomed = false; }
    // A fresh call record (the live one's sounds are released by the assignment).
    void UnloadStage() override;
    void OnStageTryAgain() override;
    void RestartLevel() override;
    void Reset() override;
    bool getIsDuckingNeeded() const override { return mCallInfo.getIsActive(); }
    bool getShowingFeatureMessage() const override { return mfZoomTime > KF_ZOOM_START && !mbHasZoomed; }
    bool getShouldBaseFeatureHandleZoom() const override { return false; }
    void Update() override;
    void Trigger() override;
    void StopAndDestroyFeatureAudio() override;

    const SpecialVehicleInfo& getCallInfo() const { return mCallInfo; }
    bool getHasZoomed() const { return mbHasZoomed; }
    bool getIsZoomPending() const { return mbZoomPending; }
    bool getIsEscaping() const { return mbEscaping; }

protected:
    // A fresh call record (the old one's sounds handed back), playing cues as the feature does.
    // Every call starts from one.
    void RenewCallInfo();
    // A call that starts the feature whether or not a lane had room: a fresh record, the vehicle
    // called, the feature triggered (its sounds at full) and, in the timed mode, its message at once.
    void CallThenTrigger(const char16_t* kind, const char16_t* typeName, float delay, float speed);
    void UpdateSpawn();
    void UpdateZooming();

    SpecialVehicleInfo mCallInfo;
    System::Random mRandom;
    // A sound of the called vehicle (started by subclasses); released when the vehicle crashes.
    MixerInstance* mVehicleAudioInstance = nullptr;
    // Fades the call record's sounds: full at the trigger, out while the vehicle escapes.
    Audio::Fade mVehicleAudioFade;
    bool mbPlaysCallAudio = false;
    bool mbHasZoomed = false;
    bool mbZoomPending = false;
    bool mbEscaping = false;
    float mfZoomTime = 0.0f;
};

// The bank van: called by the arcade mode's special-vehicle thresholds while no vehicle has
// escaped. It zooms once per level (until its message has been seen), plays its music from 0.1 s
// after the message (or the spawn) and, when it explodes, throws three money bags.
class BankVanManager : public SpecialVehicleFeature {
public:
    static constexpr float KF_SPAWN_DELAY = 1.5f;
    static constexpr float KF_SPEED_MPH = 50.0f;
    static constexpr float KF_MUSIC_DELAY = 0.1f;
    static constexpr int KI_MONEY_BAGS = 3;

    BankVanManager();

    // The bank van's vehicle type ("truck_bank"); null while the types have none.
    static VehicleType* GetBankVanType();

    void LoadLevel() override;
    void UnloadStage() override;
    void Reset() override;
    bool getIsActive() const override;
    void Update() override;
    void Trigger() override;
    SimSpeedManager::ESimSpeedReason GetSimSpeedReason() const override
    {
        return SimSpeedManager::E_SIM_SPEED_BANK_VAN_ZOOM;
    }
    void OnSpawned(bool zoomed) override;
    bool getShouldZoom() const override;
    void TriggerZoom() override;
    void ShowHUDMessage() override;

    // Every exploding vehicle: when it is the called van, its health bubble goes and (while it is
    // physical) it throws its money bags.
    void OnVehicleExploded(VehicleType* type, const ObjectId* id);

    float getMusicDelay() const { return mfMusicDelay; }

private:
    // Simulated seconds until the music starts; -1 when idle.
    float mfMusicDelay = -1.0f;
};

class AmbulanceManager {
public:
    // The ambulance's vehicle type ("ambulance"); null while the types have none.
    static VehicleType* GetAmbulanceType();
};

class PizzaVanManager {
public:
    // The pizza van's vehicle type ("truck_pizza"); null while the types have none.
    static VehicleType* GetPizzaVanType();
};

} // namespace ZarvoLib
