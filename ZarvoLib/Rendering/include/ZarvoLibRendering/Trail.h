#pragma once
// One trail: a short-lived ribbon that follows a vehicle across the ground, two vertices per
// cross-section and at most 64 cross-sections (a 65th drops the oldest). Each vertex fades in to
// its peak in a tenth of a second and out again by 1 s of simulation time, so the ribbon shows
// only where the vehicle has just been. A fade-out lowers the peak of new vertices from 0.66 to 0
// over 0.5 s, after which the trail reports faded.

#include <array>

#include "XnaFramework/Vector3.h"
#include "XnaGraphics/Color.h"
#include "XnaGraphics/VertexTypes.h"
#include "Z4Animator/Animator.h"

namespace ZarvoLib {

class Trail {
public:
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Vertex = Microsoft::Xna::Framework::Graphics::VertexPositionColorTexture;

    static constexpr int KI_MAX_VERTICES = 128;
    // A point nearer than this to the last cross-section moves it instead (m).
    static constexpr float KF_APPEND_DISTANCE = 1.2f;
    // A vertex's alpha before any fade-out, and its life (s of simulation time).
    static constexpr float KF_PEAK = 0.66f;
    static constexpr float KF_POINT_DURATION = 1.0f;
    static constexpr float KF_FADE_OUT_DURATION = 0.5f;

    // The fading alpha of one vertex: 0 at its start, the peak at a tenth of its duration, 0 at
    // the end, linear between. Plain values, so trails make no heap calls per point.
    struct TrailPoint {
        TrailPoint() = default;
        TrailPoint(float duration, float peak) : mfDuration(duration), mfPeak(peak) { }
        // Ages by the step (s) and takes the alpha of the new time.
        void Update(float step);
        bool IsFinished() const { return mfTime >= mfDuration; }

        float mfAlpha = 0.0f;
        float mfTime = 0.0f;
        float mfDuration = 0.0f;
        float mfPeak = 0.0f;
    };

    Trail(int id, Color colour);
    Trail(const Trail&) = delete;
    Trail& operator=(const Trail&) = delete;

    // A cross-section of the width (m) at the centre, appended or moving the newest one.
    void AddPoint(Vector3 centre, float width);
    // The vertex at index gets a new point (duration in s, peak alpha).
    void AddTrailPoint(int index, float duration, float peak);
    void AddTrailPoint(int index, TrailPoint point);
    // Ages the points and the fade-out by the step (s of simulation time).
    void Update(float step);

    // Starts the fade-out unless it runs already.
    void FadeOut();
    // Back to taking points at full peak: not faded, the fade-out stopped and rewound.
    void StopFadeOut();
    // Every vertex's point has run its course: nothing shows, and nothing will.
    bool AreAllPointsFinished() const;
    // The peak new points take now: 0.66 before a fade-out, falling to 0 over it.
    float GetFadeValue() { return mFadeAnimator.GetFloat(miFadeTimeline); }

    int getId() const { return miId; }
    int getVertexCount() const { return miVertexCount; }
    const Vertex* getVertices() const { return maVertices.data(); }
    const Vertex& getVertex(int index) const { return maVertices[static_cast<size_t>(index)]; }
    const TrailPoint& getPoint(int index) const { return maPoints[static_cast<size_t>(index)]; }
    bool getIsFaded() const { return mbFaded; }

    bool mbStopped = false;

private:
    void WriteCrossSection(int index, Vector3 centre, Vector3 cross, bool keepTexture);

    Color mColour;
    int miId = 0;
    std::array<Vertex, KI_MAX_VERTICES> maVertices{};
    int miVertexCount = 0;
    Vector3 mLastPoint;
    std::array<TrailPoint, KI_MAX_VERTICES> maPoints{};
    bool mbFaded = false;
    Animator mFadeAnimator;
    int miFadeTimeline = -1;
};

} // namespace ZarvoLib
