/*
 * Builds a fading ribbon from vertex pairs, laid out for a triangle strip. AddPoint appends a pair
 * or moves the newest one, and WriteCrossSection fills both vertices and gives each a TrailPoint
 * at the same index. Update ages those points and copies their alpha into the vertices.
 * GetFadeValue is read as a pair is written, so points laid earlier keep the peak they were given.
 */
#include "ZarvoLibRendering/Trail.h"

#include <algorithm>
#include <cfloat>

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;

// The point's peak comes at this share of its duration.
constexpr float K_PEAK_AT = 0.1f;

} // namespace

// Alpha rises linearly to the peak, then falls linearly to zero. With duration 1 and peak 1 it is
// 0.5 at time 0.05 and again at 0.55 (0.45 / 0.9). The end test comes first, so a zero duration
// gives 0 without dividing by peakTime.
void Trail::TrailPoint::Update(float step)
{
    mfTime += step;
    const float peakTime = K_PEAK_AT * mfDuration;
    if (mfTime >= mfDuration)
        mfAlpha = 0.0f;
    else if (mfTime < peakTime)
        mfAlpha = mfPeak * mfTime / peakTime;
    else
        mfAlpha = mfPeak * (mfDuration - mfTime) / (mfDuration - peakTime);
}

Trail::Trail(int id, Color colour) : mColour(colour), miId(id), mLastPoint(FLT_MAX, FLT_MAX, FLT_MAX)
{
    mFadeAnimator.CreateTimeline(miFadeTimeline);
    mFadeAnimator.AddKey(miFadeTimeline, 0.0f, KF_PEAK);
    mFadeAnimator.AddKey(miFadeTimeline, KF_FADE_OUT_DURATION, 0.0f);
}

void Trail::WriteCrossSection(int index, Vector3 centre, Vector3 cross, bool keepTexture)
{
    Vertex& left = maVertices[static_cast<size_t>(index)];
    Vertex& right = maVertices[static_cast<size_t>(index + 1)];
    left.Position = centre - cross / 2.0f;
    right.Position = centre + cross / 2.0f;
    left.Position.Z = right.Position.Z = 1.0f;
    left.Color = right.Color = Vector4(mColour.R / 255.0f, mColour.G / 255.0f, mColour.B / 255.0f, KF_PEAK);
    if (!keepTexture) {
        const float v = (index / 2) % 2 == 1 ? 1.0f : 0.0f;
        left.TextureCoordinate = Vector2(0.0f, v);
        right.TextureCoordinate = Vector2(1.0f, v);
    }
    const float peak = GetFadeValue();
    AddTrailPoint(index, KF_POINT_DURATION, peak);
    AddTrailPoint(index + 1, KF_POINT_DURATION, peak);
}

void Trail::AddPoint(Vector3 centre, float width)
{
    if (mbStopped)
        return;
    // The step turned a quarter in the XY plane: from (0, 0) to (3, 4) with width 10, d is (-3,
    // -4) and cross ends as (8, -6). A first point has no step and takes the X axis.
    const Vector3 d = miVertexCount > 0 ? mLastPoint - centre : Vector3();
    Vector3 cross(-d.Y, d.X, d.Z);
    const float crossLength = cross.Length();
    cross = crossLength > 0.001f ? cross / crossLength : Vector3(1.0f, 0.0f, 0.0f);
    cross = cross * width;

    // A near point drags the newest pair along. mLastPoint stays where it was, so short steps add
    // up until a new pair is due.
    if (d.Length() < KF_APPEND_DISTANCE && miVertexCount >= 4 && miVertexCount < KI_MAX_VERTICES) {
        WriteCrossSection(miVertexCount - 2, centre, cross, true);
        return;
    }
    // Both arrays shift together because Update matches them by index; the oldest pair is dropped.
    if (miVertexCount == KI_MAX_VERTICES) {
        std::copy(maVertices.begin() + 2, maVertices.end(), maVertices.begin());
        std::copy(maPoints.begin() + 2, maPoints.end(), maPoints.begin());
        miVertexCount -= 2;
    }
    WriteCrossSection(miVertexCount, centre, cross, false);
    mLastPoint = centre;
    miVertexCount += 2;
}

void Trail::AddTrailPoint(int index, float duration, float peak)
{
    AddTrailPoint(index, TrailPoint(duration, peak));
}

void Trail::AddTrailPoint(int index, TrailPoint point)
{
    if (index >= 0 && index < KI_MAX_VERTICES)
        maPoints[static_cast<size_t>(index)] = point;
}

void Trail::Update(float step)
{
    for (int i = 0; i < miVertexCount; ++i) {
        TrailPoint& point = maPoints[static_cast<size_t>(i)];
        point.Update(step);
        maVertices[static_cast<size_t>(i)].Color.W = point.mfAlpha;
    }
    mFadeAnimator.Update(step);
    if (mFadeAnimator.IsFinished(miFadeTimeline))
        mbFaded = true;
}

void Trail::FadeOut()
{
    // Repeated calls during a fade must not start it over.
    if (mFadeAnimator.IsPlaying(miFadeTimeline))
        return;
    mFadeAnimator.Reset(miFadeTimeline);
    mFadeAnimator.Play(miFadeTimeline);
}

void Trail::StopFadeOut()
{
    mbFaded = false;
    mFadeAnimator.Reset(miFadeTimeline);
}

// Also true with no vertices, so a stopped trail that got no point counts as finished.
bool Trail::AreAllPointsFinished() const
{
    for (int i = 0; i < miVertexCount; ++i)
        if (!maPoints[static_cast<size_t>(i)].IsFinished())
            return false;
    return true;
}

} // namespace ZarvoLib
