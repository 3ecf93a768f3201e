#pragma once
// The super meteor finale: a burning meteor streaks in from 200 m up its path, its shadow growing
// on the ground, strikes the junction's middle at 3.85 s with a camera shake, leaves a crater, a
// scorch mark and a half-buried rock, throws up a ring of dust, and its blast radius grows from 5
// to 100 m, hitting every point inside it. It runs on simulation time for 11 s; its traces stay
// drawn until the next clear. Main thread only.

#include <memory>

#include "XnaFramework/Matrix.h"
#include "ZarvoLibFeatures/SuperFeature.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class CGtTexture;
class Fire;
class MeteorSmokeTrail;
class Model3D;

class SuperMeteor : public SuperFeature {
public:
    using Matrix = Microsoft::Xna::Framework::Matrix;

    static constexpr float KF_DURATION = 11.0f;
    static constexpr float KF_IMPACT_TIME = 3.85f;
    // The start of the fall and the distance (metres up the path) it falls from.
    static constexpr float KF_FALL_START = 3.3f;
    static constexpr float KF_FALL_DISTANCE = 200.0f;
    // Draw depths: the meteor's layer, its trail and its shadow.
    static constexpr float KF_LAYER_DEPTH = 0.8f;
    static constexpr float KF_TRAIL_DEPTH_OFFSET = -0.001f;
    static constexpr float KF_SHADOW_DEPTH_OFFSET = 0.002f;

    SuperMeteor(ESuperFeature::ESuperFeature type, EBonusScoreType bonus, AudioDictionary::Range title,
                AudioDictionary::Range comment);
    ~SuperMeteor() override;

    void Initialize() override;
    void UnloadGlobal() override;
    void LoadLevel() override;
    void UnloadLevel() override;
    void Clear() override;
    void Trigger() override;
    void Update(StepTime step) override;
    // Strictly inside the blast radius around the impact point (0 until 3.74 s, 100 m after the
    // end until the next clear).
    bool HasHitPosition(Vector3 position) const override;
    void Draw(Camera& camera) override;
    Vector3 GetDesiredCameraLookAtPosition() const override { return mCameraLookAt; }
    AudioDictionary::EAudio GetAudio() const override { return AudioDictionary::E_SUPER_FEATURE_METEOR; }

    void DrawShadow();
    void DrawMeteor3D(Camera& camera);
    void DrawDustRing();
    bool getHasImpacted() const { return mAnimator.HasReachedKey(miDistanceTimeline, "impact"); }

    Vector3 mCameraLookAt;
    Vector3 mImpactPoint;
    Model3D* mpMeteorModel = nullptr;
    Model3D* mpRockModel = nullptr;
    Model3D* mpCraterModel = nullptr;
    Model3D* mpScorchModel = nullptr;
    CGtTexture* mpShadowTexture = nullptr;
    CGtTexture* mpDustTexture = nullptr;
    float mfHitRadius = 0.0f;
    Matrix mCraterRotation;
    std::unique_ptr<MeteorSmokeTrail> mpSmokeTrail;
    std::unique_ptr<Fire> mpFire;
    Vector3 mPosition;
    // From the impact point back up the meteor's path (unit length).
    Vector3 mDirection;
    bool mbActive = false;
    // The rocks' lean.
    Matrix mTilt;
    int miShadowAlphaTimeline = -1;
    int miShadowSizeTimeline = -1;
    int miDistanceTimeline = -1;
    int miCraterAlphaTimeline = -1;
    int miDustAlphaTimeline = -1;
    int miDustSizeTimeline = -1;
    int miHitRadiusTimeline = -1;
    int miMeteorAlphaTimeline = -1;
};

} // namespace ZarvoLib
