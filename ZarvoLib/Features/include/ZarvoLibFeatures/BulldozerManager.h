#pragma once
// The bulldozer feature (key "bulldozer", a bad feature): calls a bulldozer into the junction with
// a health bubble; its music starts 3 s after the call, a record scratch sounds the first time the
// called bulldozer crashes (its music stops with it), and the crowd cheers whenever any bulldozer
// explodes. The call record is the class's static; one object lives for the process, made by the
// feature manager. Main thread only.

#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibWorld/SpecialVehicleInfo.h"

namespace ZarvoLib {

class MixerInstance;
class VehicleType;

class BulldozerManager : public Feature {
public:
    static constexpr float KF_SPAWN_DELAY = 1.5f;
    static constexpr float KF_SPEED_MPH = 50.0f;
    // The music is due this long (game seconds of the record's timer) after the call.
    static constexpr float KF_MUSIC_DELAY = 3.0f;

    BulldozerManager();
    ~BulldozerManager() override;

    void LoadLevel() override;
    void LoadStage() override;
    void Reset() override;
    // The trigger's time, or the bulldozer on the road (or still on its way).
    bool getIsActive() const override;
    void Update(StepTime step) override;
    // Calls the bulldozer and shows the bad message; a call that finds no lane leaves the music's
    // time and the scratch as they were.
    void Trigger() override;
    void StopAndDestroyFeatureAudio() override;

    // Every exploding vehicle: a bulldozer's explosion is cheered.
    void OnVehicleExploded(const VehicleType* type);

    bool getZudavStingPlayed() const { return mbZudavStingPlayed; }
    const MixerInstance* getZudavSting() const { return mZudavStingInstance; }
    const MixerInstance* getCheer() const { return mCheerInstance; }

    static inline SpecialVehicleInfo mBulldozerInfo;

private:
    MixerInstance* mZudavStingInstance = nullptr;
    MixerInstance* mCheerInstance = nullptr;
    bool mbZudavStingPlayed = false;
};

} // namespace ZarvoLib
