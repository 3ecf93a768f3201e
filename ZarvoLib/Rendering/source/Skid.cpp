/*
 * Builds one skid mark as a strip of vertex pairs and animates its colour. Start resets the object
 * for a new skid, AddPoint extends the strip as the contact point moves, and Update recolours the
 * vertices. Highlights, the quick fade and the slow fade all write the same vertex colours, so
 * Update lets just one of them act at a time, in that order.
 */
#include "ZarvoLibRendering/Skid.h"

#include <algorithm>
#include <cfloat>

#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;

constexpr float K_HIGHLIGHT_PEAK = 0.3f;
constexpr float K_HIGHLIGHT_END = 0.6f;
const Skid::Color K_DARK_RED(139, 0, 0);

Vector4 Channels(Skid::Color colour, float alpha)
{
    return Vector4(colour.R / 255.0f, colour.G / 255.0f, colour.B / 255.0f, alpha);
}

} // namespace

Skid::Skid()
{
    mHighlightAnimator.CreateTimeline(miHighlightTimeline);
    mHighlightAnimator.CreateTimeline(miRedTimeline);
}

void Skid::Start(int id, Color colour, bool fades, float alpha)
{
    miId = id;
    mColour = colour;
    mbFades = fades;
    mfAlpha = alpha;
    maVertices = {};
    miVertexCount = 0;
    mbStopped = false;
    mLastPoint = Vector3();
    // The start time stays at FLT_MAX until the strip has its first quad, and -1 in a fade timer
    // means that fade is not running.
    mfStartTime = FLT_MAX;
    mfSlowFadeTime = -1.0f;
    mfQuickFadeTime = -1.0f;
    mfLength = 0.0f;
    mbHighlighted = mbRedHighlighted = mbQuickFading = false;
    // The keys depend on the colour and alpha: made when a highlight is first asked for.
    mHighlightAnimator.ClearKeyframesSafe(miHighlightTimeline);
    mHighlightAnimator.ClearKeyframesSafe(miRedTimeline);
}

// Half-way through the slow fade a skid of alpha 0.8 shows 0.4. A skid that does not fade keeps
// its full alpha.
float Skid::GetVisibleAlpha() const
{
    if (mbFades && mfSlowFadeTime >= 0.0f)
        return mfAlpha * (1.0f - std::clamp(mfSlowFadeTime / KF_SLOW_FADE_DURATION, 0.0f, 1.0f));
    return mfAlpha;
}

// Writes the vertex pair at index and index + 1, half the width either side of the centre. The
// index must be even: pairs 0, 2 and 4 take v = 0, 1 and 0, so the texture runs forward and back
// along the strip.
void Skid::WriteCrossSection(int index, Vector3 centre, Vector3 cross, float alpha, bool keepTexture)
{
    Vertex& left = maVertices[static_cast<size_t>(index)];
    Vertex& right = maVertices[static_cast<size_t>(index + 1)];
    left.Position = centre - cross / 2.0f;
    right.Position = centre + cross / 2.0f;
    left.Position.Z = right.Position.Z = KF_Z;
    left.Color = right.Color = Channels(mColour, alpha);
    if (!keepTexture) {
        const float v = (index / 2) % 2 == 1 ? 1.0f : 0.0f;
        left.TextureCoordinate = Vector2(0.0f, v);
        right.TextureCoordinate = Vector2(1.0f, v);
    }
}

void Skid::AddPoint(Vector3 centre, float width)
{
    if (mbStopped)
        return;
    const float alpha = GetVisibleAlpha();
    if (alpha == 0.0f)
        return;
    const Vector3 d = mLastPoint - centre;
    Vector3 cross(-d.Y, d.X, d.Z);
    const float crossLength = cross.Length();
    // A point that has hardly moved gives no direction, so the x axis is used and nothing is
    // divided by nearly 0.
    cross = crossLength > 0.001f ? cross / crossLength : Vector3(1.0f, 0.0f, 0.0f);
    cross = cross * width;
    const float distance = d.Length();

    // A short move shifts the last pair instead of adding one. mLastPoint stays where it is, so
    // small moves add up until the distance is reached and a new pair begins.
    if (distance < KF_APPEND_DISTANCE && miVertexCount >= 4 && miVertexCount < KI_MAX_VERTICES) {
        WriteCrossSection(miVertexCount - 2, centre, cross, alpha, true);
        mfLength += distance;
        return;
    }
    const int countBefore = miVertexCount;
    if (miVertexCount == KI_MAX_VERTICES) {
        std::copy(maVertices.begin() + 2, maVertices.end(), maVertices.begin());
        miVertexCount -= 2;
    }
    WriteCrossSection(miVertexCount, centre, cross, alpha, false);
    if (countBefore >= 3)
        mfLength += distance;
    mLastPoint = centre;
    miVertexCount += 2;
    if (miVertexCount == 4)
        mfStartTime = FrameClock::GetGameTime();
}

void Skid::SetVertexColours(Vector4 colour)
{
    for (int i = 0; i < miVertexCount; ++i)
        maVertices[static_cast<size_t>(i)].Color = colour;
}

void Skid::Update()
{
    if (mbHighlighted) {
        UpdateHighlight(miHighlightTimeline);
        return;
    }
    if (mbRedHighlighted) {
        UpdateHighlight(miRedTimeline);
        return;
    }
    // With alpha 0.8, 0.25 s of quick fade leaves 0.6; at 1 s the vertices are written as 0 and
    // the timer stops.
    if (mfQuickFadeTime >= 0.0f) {
        mfQuickFadeTime += FrameClock::GetGameTimestep();
        float value = 0.0f;
        if (mfQuickFadeTime >= 1.0f)
            mfQuickFadeTime = -1.0f;
        else
            value = std::clamp(mfAlpha * (1.0f - mfQuickFadeTime), 0.0f, 1.0f);
        for (int i = 0; i < miVertexCount; ++i)
            maVertices[static_cast<size_t>(i)].Color.W = value;
        return;
    }
    if (mbFades) {
        if (mfSlowFadeTime >= 0.0f)
            mfSlowFadeTime += FrameClock::GetTimestep();
        SetVertexColours(Channels(mColour, GetVisibleAlpha()));
    }
}

void Skid::UpdateHighlight(int timeline)
{
    mHighlightAnimator.Update(FrameClock::GetGameTimestep());
    // A skid once highlighted never fades with age again.
    mbFades = false;
    const Color colour = mHighlightAnimator.GetColor(timeline);
    SetVertexColours(Channels(colour, colour.A / 255.0f));
    if (mHighlightAnimator.IsFinished(timeline)) {
        mHighlightAnimator.Reset(timeline);
        mbHighlighted = mbRedHighlighted = false;
    }
}

void Skid::Highlight()
{
    mbHighlighted = true;
    // A duration of 0 means the keys are not made yet. They hold this skid's colour and alpha and
    // are kept until Start or Release clears them.
    if (mHighlightAnimator.GetDuration(miHighlightTimeline) == 0.0f) {
        mHighlightAnimator.AddKey(miHighlightTimeline, 0.0f, Color(mColour, mfAlpha));
        mHighlightAnimator.AddKey(miHighlightTimeline, K_HIGHLIGHT_PEAK, Color(mColour, 1.0f));
        mHighlightAnimator.AddKey(miHighlightTimeline, K_HIGHLIGHT_END, Color(mColour, mfAlpha));
    }
    mHighlightAnimator.Play(miHighlightTimeline);
}

void Skid::HighlightRed(Color colour)
{
    mbRedHighlighted = true;
    // Rebuilt on each call because the colour passed in may differ from last time.
    mHighlightAnimator.ClearKeyframesSafe(miRedTimeline);
    mHighlightAnimator.AddKey(miRedTimeline, 0.0f, Color(mColour, mfAlpha));
    mHighlightAnimator.AddKey(miRedTimeline, 0.33f, Color(K_DARK_RED, 0.75f));
    mHighlightAnimator.AddKey(miRedTimeline, 0.66f, colour);
    mHighlightAnimator.AddKey(miRedTimeline, 1.0f, Color(mColour, mfAlpha));
    mHighlightAnimator.Play(miRedTimeline);
}

void Skid::Release()
{
    mbHighlighted = mbRedHighlighted = false;
    mHighlightAnimator.ReleaseKeyframesSafe(miHighlightTimeline);
    mHighlightAnimator.ReleaseKeyframesSafe(miRedTimeline);
}

// Starts the fade only if some vertex is still visible. The fade counts down from mfAlpha, so
// starting it on a skid already faded out would make it appear again.
void Skid::FadeQuickly()
{
    mbQuickFading = true;
    for (int i = 0; i < miVertexCount; ++i) {
        if (maVertices[static_cast<size_t>(i)].Color.W > 0.0f) {
            mfQuickFadeTime = 0.0f;
            return;
        }
    }
}

} // namespace ZarvoLib
