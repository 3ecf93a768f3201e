#pragma once
// The tornado finale: a funnel of rotating, wobbling discs that sweeps the junction from right to
// left in 14 s of simulation time (so it stops with the simulation). Everything right of its foot
// counts as hit, and the screen right of the funnel is wiped to black. The world objects ask where
// the funnel is and which of its layers carries them (layer = 3 x the object's serial modulo the
// layer count) and fly around it; while it plays nothing collides. Drawn for its first 12.5 s.
// The black is the world screen's wipe: the tornado gives it its shape and starts it once an edge
// has left the screen's right edge, and stops it when cleared; it stays until the level ends.
// Main thread only.

#include <cstdint>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"
#include "ZarvoLibFeatures/SuperFeature.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class CGtTexture;
class ObjectId;

class Tornado : public SuperFeature {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;

    // One disc of the funnel; 2D data in pixels, angles in degrees.
    class Layer {
    public:
        // One simulation step of orbit, speed-up and spin.
        void Update(StepTime step);
        // Its two sprites around the funnel foot's screen position.
        void Draw(Vector2 foot) const;

        float mfSpeed = 0.0f;
        float mfRadius = 0.0f;
        float mfAngle = 0.0f;
        float mfSpin = 0.0f;
        Vector2 mBaseOffset;
        Vector2 mCentre;
        float mfDepth = 0.0f;
        int miIndex = 0;

        static inline CGtTexture* mLayerTexture = nullptr;
        static inline CGtTexture* mLayerBitsTexture = nullptr;
    };

    static constexpr float KF_DURATION = 14.0f;
    static constexpr float KF_DRAW_END = 12.5f;
    // Every layer's orbit speeds up to this (degrees per second).
    static constexpr float KF_MAX_LAYER_SPEED = 400.0f;
    // The funnel leans this far right over this height (pixels).
    static constexpr float KF_LEAN_X = 460.0f;
    static constexpr float KF_LEAN_Y = -750.0f;

    Tornado(ESuperFeature::ESuperFeature type, EBonusScoreType bonus, AudioDictionary::Range title,
            AudioDictionary::Range comment);
    ~Tornado() override;

    void Initialize() override;
    void LoadLevel() override;
    void UnloadLevel() override;
    void Clear() override;
    void Trigger() override;
    void Update(StepTime step) override;
    // The funnel's foot has passed the point (is left of it) while it plays.
    bool HasHitPosition(Vector3 position) const override;
    void Draw(Camera& camera) override;
    Vector3 GetDesiredCameraLookAtPosition() const override { return mCameraLookAt; }
    AudioDictionary::EAudio GetAudio() const override { return AudioDictionary::E_SUPER_FEATURE_TORNADO; }

    // The funnel's centre at a height (metres): layer i sits i + 1 m above the ground.
    Vector3 GetTornadoPosition(float height) const;
    // The layer that carries the object, its radius (metres) and its centre (z = layer + 1).
    int GetObjectLayer(const ObjectId* object) const;
    float GetTornadoLayerRadius(const ObjectId* object) const;
    Vector3 GetTornadoLayerPosition(const ObjectId* object) const;

    // The layer radius table: step over the funnel and innermost radius, pixels.
    float RadiusStep() const;
    float BaseRadius() const;
    // What the wipe draws inside its shape: black over the whole screen.
    static void DrawWipe(const vystl::wstring& name, Vector3 position, uint32_t value);

    int miNumLayers;
    int miNumObjectLayers;
    Vector2 mLayerStep;
    Vector3 mCameraLookAt{80.0f, 80.0f, 0.0f};
    vystl::vector<Layer*> maLayers;
    Vector3 mPosition;
    float mfWipeBottomX = 0.0f;
    float mfWipeTopX = 0.0f;
    int miPositionTimeline = -1;
    int miDrawTimeline = -1;

private:
    bool mbLowPerformance;
    // The layer's offset from the foot, converted to metres.
    Vector3 LayerPosition(int layer) const;
};

} // namespace ZarvoLib
