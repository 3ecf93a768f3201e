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
#include "XnaFramework/Vector3.h"
#include "XnaSystem/Random.h"
#include "ZarvoLibAudio/Fade.h"
#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibFeatures/MeteorManager.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibWorld/SpecialVehicleInfo.h"
#include "ZarvoLibWorld/StepTime.h"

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
    void Update(StepTime step) override;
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
    void UpdateSpawn(StepTime step);
    void UpdateZooming(StepTime step);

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
    void Update(StepTime step) override;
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

// The pizza van: called by the timed mode's special-vehicle thresholds. Its looping music starts
// at the call and fades in; the van comes 3 s later with a health bubble, zooms until its message
// has been seen, and blown up it spins the wheel of fortune (during the last hurrah it raises the
// explosion score of its type instead). Only the timed mode runs its update, so elsewhere a
// called van never comes.
class PizzaVanManager : public SpecialVehicleFeature {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr float KF_SPAWN_DELAY = 3.0f;
    static constexpr float KF_SPEED_MPH = 50.0f;
    // A van blown up during the last hurrah makes every vehicle of its type worth this much.
    static constexpr int KI_LAST_HURRAH_EXPLOSION_SCORE = 1000000;

    PizzaVanManager();
    ~PizzaVanManager() override;

    // The pizza van's vehicle type ("truck_pizza"); null while the types have none.
    static VehicleType* GetPizzaVanType();

    void LoadLevel() override;
    void LoadStage() override;
    void UnloadStage() override;
    void RestartLevel() override;
    bool getIsActive() const override;
    void Update(StepTime step) override;
    // The message counts down only until the feature has zoomed; after that the zoom times it.
    void UpdateHUDMessage(StepTime step) override;
    void Trigger() override;
    // Any van of the type got away: the escape sound plays (once at a time) and the music fades.
    void Escaped() override;
    void OnSpawned(bool zoomed) override;
    bool getShouldZoom() const override;
    void TriggerZoom() override;
    void ShowHUDMessage() override;

    // Where the called van was last seen (timed mode), metres; the wheel of fortune flies in from
    // there.
    Vector3 GetLastVanPosition() const { return mLastVanPosition; }
    // Every exploding vehicle: when it is the called van, the wheel of fortune is armed (or, in the
    // last hurrah, its type's explosion score raised) and its health bubble goes.
    void OnVehicleExploded(VehicleType* type, const ObjectId* id);

    const MixerInstance* getEscapeSound() const { return mEscapeSoundInstance; }

private:
    Vector3 mLastVanPosition;
    MixerInstance* mEscapeSoundInstance = nullptr;
};

// The ambulance: called by the arcade mode's special-vehicle thresholds once a vehicle has escaped.
// It comes with its intro music, clears the traffic around it, then plays its main music (0.1 s
// after its message or its spawn, once the intro is over) and then its siren. A crash is counted
// and silences it; an escape (of any ambulance) is counted and cheered, and the traffic gives one
// escape back.
class AmbulanceManager : public SpecialVehicleFeature {
public:
    static constexpr float KF_SPAWN_DELAY = 4.0f;
    static constexpr float KF_ENDLESS_SPAWN_DELAY = 1.5f;
    // How far behind the lane's start the ambulance is placed, metres.
    static constexpr float KF_DISTANCE_BACK = 15.0f;
    // At the spawn the traffic clock stands still this long and the vehicles this close to the
    // ambulance leave the road.
    static constexpr float KF_TRAFFIC_DELAY = 1.0f;
    static constexpr float KF_CLEAR_RADIUS = 8.0f;
    static constexpr float KF_MUSIC_DELAY = 0.1f;

    // The music's course: intro asked for, intro playing, waiting for the main music's delay, main
    // music playing, over.
    enum EMusicState : int {
        E_MUSIC_START = 0,
        E_MUSIC_INTRO = 1,
        E_MUSIC_WAITING = 2,
        E_MUSIC_MAIN = 3,
        E_MUSIC_OVER = 4,
    };

    AmbulanceManager();
    ~AmbulanceManager() override;

    // The ambulance's vehicle type ("ambulance"); null while the types have none.
    static VehicleType* GetAmbulanceType();

    void LoadLevel() override;
    void UnloadStage() override;
    void Reset() override;
    bool getIsActive() const override;
    void Update(StepTime step) override;
    // The message counts down only until the feature has zoomed; after that the zoom times it.
    void UpdateHUDMessage(StepTime step) override;
    void Trigger() override;
    void StopAndDestroyFeatureAudio() override;
    // Any ambulance got away: counted and cheered, its sounds released.
    void Escaped() override;
    void OnSpawned(bool zoomed) override;
    bool getShouldZoom() const override;
    void TriggerZoom() override;
    void ShowHUDMessage() override;
    // One step of the music's course (see EMusicState).
    void UpdateVehicleMusic(StepTime step);

    EMusicState getMusicState() const { return meMusicState; }
    float getMusicDelay() const { return mfMusicDelay; }
    bool getHasCrashed() const { return mbCrashed; }
    const MixerInstance* getMusic() const { return mVehicleAudioInstance; }
    const MixerInstance* getSiren() const { return mSirenInstance; }
    const MixerInstance* getCheer() const { return mEscapeCheerInstance; }
    const MixerInstance* getZudavSound() const { return mZudavSoundInstance; }

private:
    MixerInstance* mEscapeCheerInstance = nullptr;
    MixerInstance* mZudavSoundInstance = nullptr;
    MixerInstance* mSirenInstance = nullptr;
    bool mbCrashed = false;
    // Simulated seconds until the main music may start; -1 while not running.
    float mfMusicDelay = -1.0f;
    EMusicState meMusicState = E_MUSIC_START;
};

} // namespace ZarvoLib
