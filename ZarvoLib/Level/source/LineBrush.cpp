/*
 * Draws a straight line as one texture, turned to the line's direction and stretched to its
 * length. Load must come before Draw, which reads the texture's width.
 */
#include "ZarvoLibLevel/LineBrush.h"

#include <cmath>

#include "XnaDevice/SpriteBatch.h"
#include "XnaDevice/Texture2D.h"
#include "DrawingHelper.h"

namespace ZarvoLib {
namespace PhysicsDrawingSystem {

namespace Gfx = Microsoft::Xna::Framework::Graphics;

LineBrush::~LineBrush()
{
    delete mpTexture;
}

void LineBrush::Load(Gfx::GraphicsDevice* device)
{
    // The brush owns its texture, so loading again replaces the old one; deleting null does
    // nothing.
    delete mpTexture;
    mpTexture = DrawingHelper::CreateLineTexture(device, miThickness);
    // A thickness of 4 gives an origin of (0, 3).
    mOrigin = Vector2(0.0f, static_cast<float>(miThickness) * 0.5f + 1.0f);
}

void LineBrush::Draw(Gfx::SpriteBatch* batch, Vector2 start, Vector2 end)
{
    const Vector2 difference = end - start;
    const float length = std::sqrt(difference.X * difference.X + difference.Y * difference.Y);
    // A line of no length has no direction.
    if (!(length > 0.0f))
        return;
    mDifference = difference;
    mDirection = mDifference / length;
    const float dot = mDirection.X * mReferenceAxis.X + mDirection.Y * mReferenceAxis.Y;
    // Rounding can take the cosine a hair past 1.
    mfAngle = std::acos(dot > 1.0f ? 1.0f : (dot < -1.0f ? -1.0f : dot));
    // The arc cosine only covers 0 to pi, so the sign of Y picks the side. With a reference axis
    // of (1, 0), a line along (0, -5) gets pi / 2 and then -pi / 2.
    if (mDifference.Y < 0.0f)
        mfAngle = -mfAngle;
    mfRotation = mfAngle;
    // Only the length is stretched: 100 over a texture 20 wide gives a scale of 5, while the
    // thickness keeps its size.
    mScale = Vector2(length / static_cast<float>(mpTexture->getWidth()), 1.0f);
    batch->Draw(mpTexture, start, nullptr, mColour, mfRotation, mOrigin, mScale, Gfx::SpriteEffects::None,
                mfLayerDepth, true);
}

} // namespace PhysicsDrawingSystem
} // namespace ZarvoLib
