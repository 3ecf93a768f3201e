/*
 * Turns a frame's size, margins, rotation and handle into the axis-aligned box that encloses it.
 * CalculateBoundingBox builds on getFullSize and CalculateRotatedVectors and stores its result in
 * the space itself, so it has to run again after any of those inputs change.
 */
#include "Z4Gt2d/CGt2dFrameSpace.h"

#include <algorithm>
#include <cmath>

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;

Vector2 CGt2dFrameSpace::getScale() const
{
    // A zero original width or height gives scale 1 on both axes, which avoids a division by zero.
    if (mOriginalSize.X != 0.0f && mOriginalSize.Y != 0.0f)
        return {mInnerSize.X / mOriginalSize.X, mInnerSize.Y / mOriginalSize.Y};
    return {1.0f, 1.0f};
}

Vector2 CGt2dFrameSpace::getFullSize() const
{
    return {mInnerSize.X + mTopLeftMargin.X + mBottomRightMargin.X,
            mInnerSize.Y + mTopLeftMargin.Y + mBottomRightMargin.Y};
}

void CGt2dFrameSpace::CalculateRotatedVectors(float angle, Vector2* xAxis, Vector2* yAxis)
{
    const float c = std::cos(angle), s = std::sin(angle);
    *xAxis = {c, -s};
    *yAxis = {s, c};
}

// With position (10,10), handle (0.5,0.5), full size (4,2) and a quarter turn, c0 is (9,12), the
// box starts at (9,8) with size (2,4), and mCornerOffset is (0,4).
void CGt2dFrameSpace::CalculateBoundingBox(const Vector2& position, const Vector2& handle)
{
    Vector2 a, b;
    CalculateRotatedVectors(mfRotation, &a, &b);
    const Vector2 full = getFullSize();
    const Vector2 c0 = position - a * (handle.X * full.X) - b * (handle.Y * full.Y);
    const Vector2 corners[3] = {c0 + a * full.X, c0 + b * full.Y, c0 + a * full.X + b * full.Y};
    Vector2 lo = c0, hi = c0;
    for (const Vector2& c : corners) {
        lo = {std::min(lo.X, c.X), std::min(lo.Y, c.Y)};
        hi = {std::max(hi.X, c.X), std::max(hi.Y, c.Y)};
    }
    mTopLeft = lo;
    mBoundingBoxSize = hi - lo;
    mCornerOffset = c0 - lo;
}

} // namespace ZarvoLib
