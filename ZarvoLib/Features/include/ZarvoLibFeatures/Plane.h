#pragma once
// The plane finale: an airliner comes in from the right at 3 s, belly-lands on the junction at
// 4.5 s with a dust burst and a heavy camera shake, and slides across it to the left, ploughing a
// trench that stays on the ground; everything its wedge-shaped front touches on screen is hit. It
// runs on game time for 14 s. Main thread only.

#include "ZarvoLibFeatures/SuperFeature.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class CGtTexture;
class Model3D;

class Plane : public SuperFeature {
public:
    static constexpr float KF_DURATION = 14.0f;
    // The trench: one tile every this many metres, from the plane's tile up to this x (metres).
    static constexpr float KF_TILE_STEP = 11.42f;
    static constexpr float KF_TILE_ORIGIN = 5.0f;
    static constexpr float KF_TRENCH_END = 191.42f;
    // The dust burst's fixed screen position (pixels of the layout).
    static constexpr float KF_IMPACT_X = 1100.0f;
    static constexpr float KF_IMPACT_Y = 360.0f;

    Plane(ESuperFeature::ESuperFeature type, EBonusScoreType bonus, AudioDictionary::Range title,
          AudioDictionary::Range comment);

    void Initialize() override;
    void LoadLevel() override;
    void UnloadLevel() override;
    void Clear() override;
    void Trigger() override;
    void Update(StepTime step) override;
    // While playing: a 20-pixel circle around the point's screen position meets the wedge at the
    // plane's nose.
    bool HasHitPosition(Vector3 position) const override;
    void DrawOverObjectsInWorld(Camera& camera) override;
    void DrawObjectsInWorld(Camera& camera) override;
    Vector3 GetDesiredCameraLookAtPosition() const override { return mCameraLookAt; }
    AudioDictionary::EAudio GetAudio() const override { return AudioDictionary::E_SUPER_FEATURE_PLANE; }

    void DrawImpact();
    void DrawGroundSegments(Camera& camera);
    // The x (metres) of the first trench tile for the plane at x.
    static float FirstTileX(float planeX);
    // Whether a 20-pixel circle around the screen point meets the wedge at the nose v.
    static bool WedgeHits(Microsoft::Xna::Framework::Vector2 nose, Microsoft::Xna::Framework::Vector2 point);

    Vector3 mCameraLookAt;
    Model3D* mpModel = nullptr;
    Model3D* mpGroundModel = nullptr;
    bool mbShowTrench = false;
    bool mbLanded = false;
    int miScreenTimeline = -1;
    int miPositionTimeline = -1;
    int miHeadingTimeline = -1;
    int miImpactAlphaTimeline = -1;
    int miImpactScaleTimeline = -1;

    static inline CGtTexture* mImpactTexture = nullptr;
};

} // namespace ZarvoLib
