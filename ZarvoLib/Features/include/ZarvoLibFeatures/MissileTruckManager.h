#pragma once
// The missile truck feature (key "missile"): calls a missile truck into the junction with its
// looping music, which fades in while the feature is active and out afterwards. When the called
// truck explodes it launches its missile at the average position of the traffic on screen, a voice
// announces the lock, and the feature stays active until the missile has finished (5 s of
// simulated time after its impact). Another vehicle's explosion launches nothing. The feature owns
// its one missile and updates, draws and unloads it; a later launch reuses it.
//
// The call record is the class's static; one object lives for the process, made by the feature
// manager. The vehicles a blast hits ask GetMissileID (static) whether the missile's blast hit
// them. Main thread only.

#include "XnaFramework/Vector3.h"
#include "ZarvoLibAudio/Fade.h"
#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibFeatures/GasTankManager.h"
#include "ZarvoLibFeatures/Missile.h"
#include "ZarvoLibPulse/ObjectId.h"
#include "ZarvoLibWorld/SpecialVehicleInfo.h"

namespace ZarvoLib {

class Camera;
class VehicleType;

class MissileTruckManager : public Feature {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr float KF_SPAWN_DELAY = 2.2f;
    static constexpr float KF_SPEED_MPH = 50.0f;

    MissileTruckManager();
    ~MissileTruckManager() override;

    void LoadLevel() override;
    void LoadStage() override;
    void UnloadStage() override;
    // Also unloads the missile.
    void Reset() override;
    // The trigger's time, the truck on the road (or on its way), or the missile loaded.
    bool getIsActive() const override;
    void Update(StepTime step) override;
    // Removes the missile's body (the level restarts).
    void RemovePhysics() override;
    // Calls the truck (a call that finds no lane is not retried), shows the good message and
    // starts the music, silent for the fade to bring it up.
    void Trigger() override;
    void StopAndDestroyFeatureAudio() override;
    void DrawObjectsInWorld(Camera& camera) override;

    // Every exploding vehicle: the called truck's blast launches the missile.
    void OnVehicleExploded(const VehicleType* type, const ObjectId* id);

    // The id of the loaded missile; null while none is loaded.
    static const ObjectId* GetMissileID() { return mMissileId.IsValid() ? &mMissileId : nullptr; }
    // Seconds after which a vehicle the missile's blast hit ignites, whatever the positions.
    static float GetExplosionTime(Vector3 /*from*/, Vector3 /*to*/) { return KF_FEATURE_EXPLOSION_TIME; }
    // A fresh call record that plays the call cues, its old sounds handed back.
    static void CreateSpecialVehicleInfo();

    const Missile& getMissile() const { return mMissile; }
    Missile& getMissile() { return mMissile; }
    const Audio::Fade& getMusicFade() const { return mMusicFade; }

    static inline SpecialVehicleInfo mTruckInfo;
    // The loaded missile's id, kept for the vehicles; an id of no object while none is loaded.
    // Tests may set it to another object's id.
    static inline ObjectId mMissileId;

private:
    void UnloadMissile();

    Missile mMissile;
    Audio::Fade mMusicFade;
};

} // namespace ZarvoLib
