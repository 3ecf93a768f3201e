#pragma once
// One skid mark: a triangle strip laid on the ground behind a wheel, two vertices per
// cross-section and at most 32 cross-sections (a 33rd drops the oldest). A skid that is not full
// takes a new cross-section at most every 2.5 m; between them its newest cross-section follows
// the wheel. It fades with age once its manager picks it (over 8 s of simulation time), fades
// quickly over 1 s of game time when asked, and can flash a highlight colour on top.
//
// Skids live in their manager's pool: Start makes a pooled skid a fresh one, so laying marks
// makes no heap calls.

#include <array>

#include "XnaFramework/Vector3.h"
#include "XnaGraphics/Color.h"
#include "XnaGraphics/VertexTypes.h"
#include "Z4Animator/Animator.h"

namespace ZarvoLib {

class Skid {
public:
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Vertex = Microsoft::Xna::Framework::Graphics::VertexPositionColorTexture;

    static constexpr int KI_MAX_VERTICES = 64;
    // A cross-section nearer than this to the last one moves it instead (m).
    static constexpr float KF_APPEND_DISTANCE = 2.5f;
    // Seconds of simulation time from being picked to alpha 0.
    static constexpr float KF_SLOW_FADE_DURATION = 8.0f;
    // Height of the strip, whatever the points' height.
    static constexpr float KF_Z = 1.0f;

    // The two highlight timelines, made once.
    Skid();
    Skid(const Skid&) = delete;
    Skid& operator=(const Skid&) = delete;

    // A fresh skid: no vertices, not stopped, fading with age when fades (once picked), of the
    // colour at the alpha (0 to 1).
    void Start(int id, Color colour, bool fades, float alpha);
    // A cross-section of the width (m) at the centre, appended or moving the newest one.
    void AddPoint(Vector3 centre, float width);
    // The highlights, the quick fade or the fade with age, the first that applies.
    void Update();
    // Plays the white-ish flash (to alpha 1 and back over 0.6 s).
    void Highlight();
    // Plays 1 s through dark red and the colour given, back to the skid's own colour.
    void HighlightRed(Color colour);
    // Starts, or restarts, the 1-s quick fade; a skid with nothing visible ends it at once.
    void FadeQuickly();
    // Back in the pool: the highlights end and their keys' storage is handed back. The pool
    // outlives every level, so a skid at rest holds none, whichever skids the plays highlighted.
    void Release();

    // The opacity the skid shows now from its base alpha and its fade with age.
    float GetVisibleAlpha() const;
    int getId() const { return miId; }
    int getVertexCount() const { return miVertexCount; }
    const Vertex* getVertices() const { return maVertices.data(); }
    const Vertex& getVertex(int index) const { return maVertices[static_cast<size_t>(index)]; }
    float getLength() const { return mfLength; }
    float getStartTime() const { return mfStartTime; }
    Vector3 getLastPoint() const { return mLastPoint; }
    // Picked by the manager's length rule: the fade with age starts.
    void StartSlowFade() { mfSlowFadeTime = 0.0f; }
    float getSlowFadeTime() const { return mfSlowFadeTime; }
    float getQuickFadeTime() const { return mfQuickFadeTime; }
    bool getIsQuickFading() const { return mbQuickFading; }
    bool getIsAnyHighlight() const { return mbHighlighted || mbRedHighlighted; }

    Color mColour;
    bool mbFades = false;
    float mfAlpha = 0.0f;
    bool mbStopped = false;
    bool mbHighlighted = false;
    bool mbRedHighlighted = false;

private:
    void UpdateHighlight(int timeline);
    // Every vertex's colour channels and alpha.
    void SetVertexColours(Microsoft::Xna::Framework::Vector4 colour);
    void WriteCrossSection(int index, Vector3 centre, Vector3 cross, float alpha, bool keepTexture);

    int miId = 0;
    std::array<Vertex, KI_MAX_VERTICES> maVertices{};
    int miVertexCount = 0;
    Vector3 mLastPoint;
    float mfStartTime = 0.0f;
    float mfSlowFadeTime = -1.0f;
    float mfQuickFadeTime = -1.0f;
    float mfLength = 0.0f;
    bool mbQuickFading = false;
    Animator mHighlightAnimator;
    int miHighlightTimeline = -1;
    int miRedTimeline = -1;
};

} // namespace ZarvoLib
