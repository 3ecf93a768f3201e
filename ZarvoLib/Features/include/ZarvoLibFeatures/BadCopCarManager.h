#pragma once
// The bad cops (key "bad_cops", a bad feature): up to three police cars come from the spawn points
// the traffic manager picks, 2.5, 2.0 and 1.5 s after the call, each sounding its siren 1.5 s
// before it comes; the cop music starts with the first siren and plays to its end. A car that
// crashes into the player's vehicle busts the player (the world screen tells the feature). A car
// leaves the feature's list when it is found crashing; when the feature ends without a bust in
// that run, a voice-over says the player escaped. The list of cars is the class's static; one
// object lives for the process, made by the feature manager. Main thread only.

#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibPulse/ObjectId.h"
#include "ZarvoLibWorld/ArrowId.h"

namespace ZarvoLib {

class MixerInstance;

class BadCopCarManager : public Feature {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr int KI_SPAWN_POINTS = 3;
    // Point i's car comes this long after the call: the first value plus the step for each point
    // after i (simulated seconds); its siren sounds this long before.
    static constexpr float KF_SPAWN_TIME = 1.5f;
    static constexpr float KF_SPAWN_STEP = 0.5f;
    static constexpr float KF_SIREN_LEAD = 1.5f;

    // One car called or driving.
    struct CallTheCopsInfo {
        Vector3 mPosition;
        float mfRotation = 0.0f;
        int miSpawnPointIndex = 0;
        int miLane = -1;
        ArrowId mArrowId;
        // Simulated seconds until the car comes; below 0 once it has.
        float mfTimeToSpawn = 0.0f;
        MixerInstance* mSirenInstance = nullptr;
        ObjectId mId;
    };

    BadCopCarManager();
    ~BadCopCarManager() override;

    void LoadLevel() override;
    void Reset() override;
    // The trigger's time, or any car still in the list.
    bool getIsActive() const override;
    void Update(StepTime step) override;
    // Asks for the three spawn points (those found get a car) and shows the bad message.
    void Trigger() override;

    // A bad cop crashed into the player's vehicle during this run of the feature.
    void OnPlayerBusted() { mbPlayerBusted = true; }

    const MixerInstance* getMusic() const { return mMusicInstance; }

    static inline vystl::vector<CallTheCopsInfo> maBadCopsInfo;

private:
    MixerInstance* mMusicInstance = nullptr;
    bool mbWasActive = false;
    bool mbPlayerBusted = false;
};

} // namespace ZarvoLib
