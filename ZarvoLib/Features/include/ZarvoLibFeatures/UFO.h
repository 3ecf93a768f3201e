#pragma once
// The UFO finale: a flying saucer waits high over the junction, lands from 4 s to 5.5 s (vehicles
// are pushed out from under it meanwhile), sweeps a death ray once round a scorched ring on the
// ground from 7 s to 11 s (everything within 20 m of the ray's line is hit), then rights itself,
// stretches and shoots away at 13.2 s; it is gone at 13.9 s. It runs on game time, so slowing or
// pausing the simulation does not slow it. Two coloured point lights follow the ray and the
// saucer, except on low-performance hardware. Main thread only.

#include "ZarvoLibFeatures/SuperFeature.h"
#include "ZarvoLibRendering/UFOCircle.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class Model3D;

class UFO : public SuperFeature {
public:
    static constexpr float KF_DURATION = 13.9f;
    // The ray hits a point whose 20 m sphere it meets.
    static constexpr float KF_HIT_RADIUS = 20.0f;
    // Where the saucer waits after a clear (metres).
    static constexpr float KF_CLEAR_HEIGHT = 1020.0f;

    UFO(ESuperFeature::ESuperFeature type, EBonusScoreType bonus, AudioDictionary::Range title,
        AudioDictionary::Range comment);

    void Initialize() override;
    void LoadGlobal() override;
    void UnloadGlobal() override;
    void Clear() override;
    void Trigger() override;
    void Update(StepTime step) override;
    // While the ray is on: the ray from the saucer's ground point towards the ring's far vertex
    // meets the point's 20 m sphere.
    bool HasHitPosition(Vector3 position) const override;
    void DrawOverObjectsInWorld(Camera& camera) override;
    // The beam, while the ray is on.
    void DrawObjectsInWorld(Camera& camera) override;
    Vector3 GetDesiredCameraLookAtPosition() const override { return mCameraLookAt; }
    float GetDesiredCameraElevation() const override { return 70.0f; }
    float GetDesiredCameraDistance() const override { return 210.0f; }
    AudioDictionary::EAudio GetAudio() const override { return AudioDictionary::E_SUPER_FEATURE_UFO; }

    void DrawUFO3D(Camera& camera);
    bool getIsLanding() const { return mbLanding; }
    Vector3 getGroundPoint() const { return mGroundPoint; }

    Vector3 mCameraLookAt{80.0f, 75.0f, 0.0f};
    Vector3 mGroundPoint;
    float mfTimeSinceTrigger = 0.0f;
    bool mbAfterRay = false;
    float mfTimeSinceRay = 0.0f;
    bool mbLanding = false;
    Vector3 mPosition;
    // The ring's far vertex is read from a const hit test: the ring answers from its timeline.
    mutable UFOCircle mCircle;
    bool mbUseLights = true;
    bool mbRayOn = false;
    bool mbVisible = false;
    Model3D* mpModel = nullptr;
    int miMasterTimeline = -1;
    int miRayTimeline = -1;
    int miScaleTimeline = -1;
    int miLandingTimeline = -1;
    int miLeavingTimeline = -1;
    int miSpinTimeline = -1;

private:
    void ResetMembers();
};

} // namespace ZarvoLib
