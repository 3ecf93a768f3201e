#pragma once
// The tidal-wave finale: a slanted wall of water sweeps across the screen from right to left on
// game time. Whatever its front line touches on screen is hit, every vehicle behind the front is
// pushed left, four traffic models tumble across the screen behind it and the ground counts as wet
// from 6 s to 10 s. A tug boat heads for the junction's middle while a shark with a propeller
// swims in along a curve and bites as the boat arrives, and the boat is gone. The wave's timelines
// run on simulation time for 10 s. Main thread only.

#include "VySTL/vector.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector2.h"
#include "Z4Animator/Animator.h"
#include "ZarvoLibFeatures/SuperFeature.h"
#include "ZarvoLibRendering/SplineHelper.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class DummyVehicle;
class MixerInstance;
class Model3D;

// The shark and the tug boat: the shark waits at its path's start until 6 s, then swims along it
// at 82 m/s rolling, its jaw snapping shut at 7.68 s (the bite sound) as the boat, sliding in from
// 4 s, reaches the middle; the boat is gone at 7.9 s.
class TidalWaveShark {
public:
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    static constexpr float KF_SWIM_SPEED = 82.0f;
    // Degrees a second.
    static constexpr float KF_PROPELLER_SPEED = 1000.0f;

    TidalWaveShark() = default;
    TidalWaveShark(const TidalWaveShark&) = delete;
    TidalWaveShark& operator=(const TidalWaveShark&) = delete;

    // The timelines made afresh and played, the propeller and the path back at their start.
    void StartAnimating();
    // Advances by the simulation timestep.
    void Update(float simTimestep);
    void DrawShark();
    void DrawBoat();

    Model3D* mpJawModel = nullptr;
    Model3D* mpBodyModel = nullptr;
    Model3D* mpPropellerModel = nullptr;
    Model3D* mpBoatModel = nullptr;
    float mfPropellerAngle = 0.0f;
    Animator mAnimator;
    int miSharkTimeline = -1;
    int miBoatTimeline = -1;
    int miJawTimeline = -1;
    int miRollTimeline = -1;
    SplineHelper mSpline;
    float mfSplineDistance = 0.0f;
    MixerInstance* mpBiteSound = nullptr;
};

class TidalWave : public SuperFeature {
public:
    using Matrix = Microsoft::Xna::Framework::Matrix;
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    static constexpr float KF_DURATION = 10.0f;
    // The front's screen x before the wave comes on (pixels), and the push behind it.
    static constexpr float KF_FRONT_START_X = 2580.0f;
    static constexpr float KF_PUSH = -200000.0f;
    // The front line lies this far right of the front's x; a point's circle on screen (pixels).
    static constexpr float KF_LINE_OFFSET = 110.0f;
    static constexpr float KF_HIT_RADIUS = 20.0f;
    static constexpr int KI_NUM_DEBRIS = 4;

    TidalWave(ESuperFeature::ESuperFeature type, EBonusScoreType bonus, AudioDictionary::Range title,
              AudioDictionary::Range comment);
    ~TidalWave() override;

    void Initialize() override;
    void LoadLevel() override;
    void UnloadLevel() override;
    void Clear() override;
    void Trigger() override;
    void Update(StepTime step) override;
    // While playing from 0.1 s: the front line on screen meets a 20-pixel circle around the point.
    bool HasHitPosition(Vector3 position) const override;
    void Draw(Camera& camera) override;
    void DrawObjectsInWorld(Camera& camera) override;
    Vector3 GetDesiredCameraLookAtPosition() const override { return mCameraLookAt; }
    AudioDictionary::EAudio GetAudio() const override { return AudioDictionary::E_SUPER_FEATURE_TIDAL_WAVE; }

    // From 6 s until the end.
    bool getIsGroundWet() const;
    // The push on a vehicle at the position: left while the wave plays and the position lies right
    // of the front on screen, else none.
    Vector2 GetForce(Vector3 position) const;
    void DrawWave(Camera& camera);
    // Whether the front line from the front's x meets the screen point's circle.
    static bool FrontLineHits(Vector2 front, Vector2 point);
    // How far (world units) a strip scrolling at the rate has moved along the wave after the
    // clock's seconds: within one tile, keeping the rate's sign.
    static float ScrollOffset(float rate, float clock);
    // One tile's length along the wave (world units).
    static constexpr float KF_TILE_LENGTH = 4.0f * 11.5157f;

    Vector3 mCameraLookAt;
    Vector2 mFrontScreenPosition;
    Matrix mWaveRotation;
    float mfWaveClock = 0.0f;
    // Owned.
    vystl::vector<DummyVehicle*> maDebrisVehicles;
    Model3D* mpWaveTopModel = nullptr;
    Model3D* mpWaveMiddleModel = nullptr;
    Model3D* mpWaveBottomModel = nullptr;
    Model3D* mpWaterModel = nullptr;
    Model3D* mpWaterFadeModel = nullptr;
    TidalWaveShark mShark;
    int miWaveTimeline = -1;
    int miFrontSpeedTimeline = -1;
    int miFrontDriftTimeline = -1;
    int miScrollSpeedTimeline = -1;
    int miWaveAlphaTimeline = -1;

private:
    void DeleteDebris();
};

} // namespace ZarvoLib
