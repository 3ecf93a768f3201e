/*
 * Sweeps out an elliptical ring of scorch quads as an animated angle runs from 0 to 360 degrees.
 * Play starts the sweep, and each Update advances the angle and adds the segments covered so far
 * to the batch. The end of the turn does not clear mbIsPlaying, so the ring goes on being added
 * until Reset.
 */
#include "ZarvoLibRendering/UFOCircle.h"

#include <algorithm>
#include <cmath>

#include "XnaFramework/MathHelper.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::MathHelper;
using Microsoft::Xna::Framework::Vector2;
using Color = Microsoft::Xna::Framework::Graphics::Color;

// 15 degrees in radians; 24 such segments make a full turn.
constexpr double KD_SEGMENT_ANGLE = 0.2617994;

} // namespace

UFOCircle::UFOCircle()
    : mCentre(80.0f, 80.0f, KF_Z_SCORCH_MARKS), mfSegmentAngle(static_cast<float>(KD_SEGMENT_ANGLE))
{
    mAnimator.CreateTimeline(miTimeline);
    mAnimator.AddKey(miTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miTimeline, KF_TURN_TIME, 360.0f);
}

void UFOCircle::Play()
{
    mAnimator.Reset(miTimeline);
    mAnimator.Play(miTimeline);
    mbIsPlaying = true;
}

void UFOCircle::Reset()
{
    mAnimator.Reset(miTimeline);
    mbIsPlaying = false;
}

// Angle 0 lies at the centre's Y less KF_RADIUS_Y, and a quarter turn later the point is at the
// centre's X plus KF_RADIUS_X.
UFOCircle::Vector3 UFOCircle::GetRingPoint(double angle) const
{
    const double x = static_cast<double>(mCentre.X) + KF_RADIUS_X * std::sin(angle);
    const double y = static_cast<double>(mCentre.Y) - KF_RADIUS_Y * std::cos(angle);
    return Vector3(static_cast<float>(x), static_cast<float>(y), KF_Z_SCORCH_MARKS);
}

UFOCircle::Vector3 UFOCircle::getCurrentFarVertex()
{
    return GetRingPoint(MathHelper::ToRadians(mAnimator.GetFloat(miTimeline)));
}

// With draw false the angle still advances; just the quads are left out.
void UFOCircle::Update(bool draw)
{
    if (!mbIsPlaying)
        return;
    mAnimator.Update(FrameClock::GetGameTimestep());
    const double current = MathHelper::ToRadians(mAnimator.GetFloat(miTimeline));
    SpriteManager3d::Batch& batch =
        WorldScreenCamera::mSpriteManager3d.GetBatch(SpriteManager3d::E_BATCH_UFO_SCORCH, 0);
    const Vector2 low = batch.mpTexture != nullptr ? batch.mpTexture->GetLowUVs() : Vector2();
    const Vector2 high = batch.mpTexture != nullptr ? batch.mpTexture->GetHighUVs() : Vector2();
    const float width = high.X - low.X;
    // The centre's part of a blend that pulls ring points inwards. With a share of 0.8, a centre
    // at 80 and an outer point at 100, the inner point is at 96.
    const Vector3 centreShare = mCentre * (1.0f - KF_INNER_SHARE);
    for (int i = 0; i < KI_NUM_SEGMENTS; ++i) {
        const double a0 = i * KD_SEGMENT_ANGLE;
        const double a1 = (i + 1) * KD_SEGMENT_ANGLE;
        // The last segment is cut at the current angle. At 20 degrees, segment 0 is whole and
        // segment 1 covers 15 to 20, so t is 1/3 and the loop ends there.
        const double a1c = std::min(a1, current);
        const Vector3 p0 = GetRingPoint(a0);
        const Vector3 p1 = GetRingPoint(a1c);
        const Vector3 i0 = p0 * KF_INNER_SHARE + centreShare;
        const Vector3 i1 = p1 * KF_INNER_SHARE + centreShare;
        const float t = std::clamp(static_cast<float>((a1c - a0) / KD_SEGMENT_ANGLE), 0.0f, 1.0f);
        // Even segments show the left half of the image cut to the covered share; odd ones the
        // whole right half squeezed into it.
        const bool even = i % 2 == 0;
        const float s = even ? 0.0f : 0.5f;
        const float e = even ? 0.5f : 1.0f;
        const float uStart = low.X + width * s;
        // With t 1/3 an even segment ends at 1/6 of the image's width; for an odd one the t terms
        // cancel and it ends at the full width.
        const float uEnd = uStart + width * (t + (s - t) * e);
        if (draw)
            batch.AddQuad(i0, p0, i1, p1, Vector2(uStart, low.Y), Vector2(uEnd, high.Y),
                          Color(Color::getWhite(), 0.5f));
        if (a1 > current)
            break;
    }
}

} // namespace ZarvoLib
