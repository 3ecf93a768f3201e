#pragma once
// The gold car: a feature that calls one "car_classic" into the junction at once, without a zoom
// (and, outside the timed mode, without a message). Whenever a car of that type crashes or
// explodes, called or not, the level's counters grow and the gold jingle plays; while it plays
// unfaded, the rest of the game's sound is ducked. With the ambulance's or the pizza van's music
// on, the jingle fades once it has played a while: after a zudav to silence, after an explosion to
// a floor volume. Main thread only.

#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibAudio/Fade.h"
#include "ZarvoLibFeatures/SpecialVehicleFeatures.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class MixerInstance;
class VehicleType;

class GoldCarManager : public SpecialVehicleFeature {
public:
    static constexpr float KF_SPAWN_DELAY = 0.0f;
    static constexpr float KF_SPEED_MPH = 50.0f;
    // The jingle's fade, seconds.
    static constexpr float KF_JINGLE_FADE_TIME = 0.25f;
    // Simulated seconds of jingle after which it may fade, and the volume it keeps once faded,
    // after a zudav and after an explosion.
    static constexpr float KF_ZUDAV_FADE_AFTER = 0.6f;
    static constexpr float KF_ZUDAV_FLOOR_VOLUME = 0.0f;
    static constexpr float KF_EXPLOSION_FADE_AFTER = 1.9f;
    static constexpr float KF_EXPLOSION_FLOOR_VOLUME = 0.32f;

    GoldCarManager() = default;
    ~GoldCarManager() override;

    // The gold car's vehicle type ("car_classic"); null while the types have none.
    static VehicleType* GetGoldCarType();

    // The zoom is allowed again and every sound of the feature stops.
    void LoadLevel() override;
    // The called car is on its way or on the road and not crashing.
    bool getIsActive() const override;
    // The jingle plays and has not faded.
    bool getIsDuckingNeeded() const override;
    void Update(StepTime step) override;
    void Trigger() override;
    void StopAndDestroyFeatureAudio() override;
    bool getCanZoom() const override { return false; }
    void ShowHUDMessage() override;

    // Every crashing (exploding) vehicle's type: a gold car counts and starts the jingle.
    void OnVehicleCrashed(const VehicleType* type);
    void OnVehicleExploded(const VehicleType* type);

    const MixerInstance* getJingle() const { return mJingleInstance; }
    float getJingleTime() const { return mfJingleTime; }
    bool getIsJingleFaded() const { return mbJingleFaded; }

private:
    void StartJingle(AudioDictionary::EAudio sound, float fadeAfter, float floorVolume);

    // The jingle now playing; null when none.
    MixerInstance* mJingleInstance = nullptr;
    Audio::Fade mJingleFade{KF_JINGLE_FADE_TIME};
    float mfJingleFadeAfter = KF_ZUDAV_FADE_AFTER;
    float mfJingleFloorVolume = KF_ZUDAV_FLOOR_VOLUME;
    // Simulated seconds the jingle has played.
    float mfJingleTime = 0.0f;
    // Latched once the jingle starts to fade, until the next gold car's zudav or explosion.
    bool mbJingleFaded = false;
};

} // namespace ZarvoLib
