#pragma once
// The ice-cream van feature (key "ice_cream"): calls an ice-cream van into the junction with its
// chime music, which fades in while the feature is active and out afterwards. When the called van
// explodes, its blast freezes the traffic: for 0.5 s of simulated time every vehicle strictly
// within 60 m of the van's last known position freezes (each vehicle asks getIsFreezingTraffic and
// InsideFreezingRadius itself, and stays frozen for 10 s), and the feature stays active for 9.5 s.
// One object lives for the process (the feature manager's static); main thread only.

#include "XnaFramework/Vector3.h"
#include "ZarvoLibAudio/Fade.h"
#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibWorld/SpecialVehicleInfo.h"

namespace ZarvoLib {

class MixerInstance;
class ObjectId;
class VehicleType;

class IceCreamVanManager : public Feature {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr float KF_SPAWN_DELAY = 2.2f;
    static constexpr float KF_SPEED_MPH = 50.0f;
    static constexpr float KF_FREEZING_RADIUS = 60.0f;
    // Simulated seconds after the blast: the feature stays active, and the traffic freezes.
    static constexpr float KF_FREEZE_TIME = 9.5f;
    static constexpr float KF_FREEZING_TRAFFIC_TIME = 0.5f;

    IceCreamVanManager();
    ~IceCreamVanManager() override;

    void LoadLevel() override;
    void LoadStage() override;
    void Reset() override;
    // The trigger's time, the van on the road (or on its way), or the time after its blast.
    bool getIsActive() const override;
    void Update(StepTime step) override;
    // Calls the van (a call that finds no lane is not retried), shows the good message and starts
    // the music, silent for the fade to bring it up.
    void Trigger() override;
    void StopAndDestroyFeatureAudio() override;

    // Every exploding vehicle: the called van's blast starts the freeze.
    void OnVehicleExploded(const VehicleType* type, const ObjectId* id);

    bool getIsFreezingTraffic() const { return mfFreezingTrafficTime > 0.0f; }
    // Strictly within 60 m of the van's last known position.
    bool InsideFreezingRadius(Vector3 position) const
    {
        return (mVanPosition - position).Length() < KF_FREEZING_RADIUS;
    }

    const SpecialVehicleInfo& getCallInfo() const { return mCallInfo; }
    float getFreezeTimeRemaining() const { return mfFreezeTimeRemaining; }
    const MixerInstance* getCrackle() const { return mCrackleInstance; }

    // Where the freeze is centred, metres: the called van's last position. Tests and tools may set
    // it with the freezing time.
    Vector3 mVanPosition;
    // Simulated seconds left of the freezing window; -1 when idle.
    float mfFreezingTrafficTime = -1.0f;

private:
    // A fresh record that plays the call cues, its old sounds handed back.
    void CreateSpecialVehicleInfo();

    SpecialVehicleInfo mCallInfo;
    Audio::Fade mMusicFade;
    // Simulated seconds left of the active time after the blast; -1 when idle.
    float mfFreezeTimeRemaining = -1.0f;
    MixerInstance* mCrackleInstance = nullptr;
};

} // namespace ZarvoLib
