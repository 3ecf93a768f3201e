#pragma once
// The monster finale: a giant lobster stands at x = 200 m and stomps there for 13 s of simulation
// time, its walk cycle, footprints and foot pushes running on game time. Everything within 5 m of
// its body's x is hit; each foot landing pushes vehicles away from the foot for half a second; its
// footprints stay on the ground until the next clear. Main thread only.

#include <memory>

#include "ZarvoLibFeatures/MonsterInstance.h"
#include "ZarvoLibFeatures/SuperFeature.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class Monster : public SuperFeature {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    static constexpr float KF_DURATION = 13.0f;
    // The band (metres either side of the body's x) the monster hits.
    static constexpr float KF_HIT_HALF_WIDTH = 5.0f;

    Monster(ESuperFeature::ESuperFeature type, EBonusScoreType bonus, AudioDictionary::Range title,
            AudioDictionary::Range comment);
    ~Monster() override;

    void Initialize() override;
    void LoadLevel() override;
    void UnloadLevel() override;
    void Clear() override;
    void Trigger() override;
    void Update(StepTime step) override;
    // From the body's last pose, playing or not: within 5 m of its x, whatever the y.
    bool HasHitPosition(Vector3 position) const override;
    void Draw(Camera& camera) override;
    Vector3 GetDesiredCameraLookAtPosition() const override { return mLookAtPosition; }
    float GetDesiredCameraElevation() const override { return mfCameraElevation; }
    AudioDictionary::EAudio GetAudio() const override { return AudioDictionary::E_SUPER_FEATURE_LOBSTER; }

    // The push of the last landing foot on a vehicle at the position; none without a body.
    Vector2 GetFootForce(Vector3 position) const;
    // The footprints gone and shown in full again.
    void ClearFootprints();

    Vector3 mLookAtPosition;
    Vector3 mStartPosition;
    float mfCameraElevation;
    Vector3 mPosition;
    std::unique_ptr<MonsterDefinition> mpDefinition;
    // From the level's load to its unload.
    std::unique_ptr<MonsterInstance> mpInstance;
    int miMasterTimeline = -1;
};

} // namespace ZarvoLib
