#pragma once
// One 2D placement, in pixels of the 1280 x 720 virtual screen. A frame keeps three of them: its
// local placement relative to its parent, and the world and hit placements composed from the root
// once per drawn frame.
//
// Angles are radians. For an angle t a frame's x axis is a(t) = (cos t, -sin t) and its y axis
// b(t) = (sin t, cos t): with y pointing down the screen a positive angle turns the frame
// anticlockwise as seen. The full size is the inner size plus both margins.

#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Color.h"

namespace ZarvoLib {

struct CGt2dFrameSpace {
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Color = Microsoft::Xna::Framework::Graphics::Color;

    // Local: top-left of the axis-aligned box around the rotated full rectangle, in the parent's
    // coordinates. World: the screen position of the anchor corner (corner 0).
    Vector2 mTopLeft;
    // Local: size of that box. World: the scaled full size.
    Vector2 mBoundingBoxSize;
    // Local only: corner 0 minus mTopLeft. Zero in world spaces.
    Vector2 mCornerOffset;
    // Content size; in world space multiplied by the parent's scale.
    Vector2 mInnerSize;
    // Reference size: the scale is mInnerSize / mOriginalSize.
    Vector2 mOriginalSize;
    Vector2 mTopLeftMargin;
    Vector2 mBottomRightMargin;
    // Tint and alpha; in world space the product with every ancestor's colour.
    Color mColour{255, 255, 255, 255};
    // Radians; in world space the sum of every ancestor's angle.
    float mfRotation = 0.0f;

    // mInnerSize / mOriginalSize per axis; (1, 1) when either original component is 0.
    Vector2 getScale() const;
    // Inner size plus both margins.
    Vector2 getFullSize() const;

    // The axes a(angle) and b(angle).
    static void CalculateRotatedVectors(float angle, Vector2* xAxis, Vector2* yAxis);
    // Sets mTopLeft, mBoundingBoxSize and mCornerOffset for a frame whose handle point (a fraction
    // of the full size) sits at position.
    void CalculateBoundingBox(const Vector2& position, const Vector2& handle);
};

} // namespace ZarvoLib
