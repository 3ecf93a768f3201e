/*
 * Load turns the radius and colours into an owned texture, and Draw stamps it around a point, so
 * Load has to run first.
 */
#include "CircleBrush.h"

#include "XnaDevice/SpriteBatch.h"
#include "XnaDevice/Texture2D.h"
#include "DrawingHelper.h"

namespace ZarvoLib {
namespace PhysicsDrawingSystem {

namespace Gfx = Microsoft::Xna::Framework::Graphics;

CircleBrush::~CircleBrush()
{
    delete mpTexture;
}

void CircleBrush::Load(Gfx::GraphicsDevice* device)
{
    // Frees the earlier texture so that loading again does not leak; on the first call it is null
    // and delete does nothing.
    delete mpTexture;
    mpTexture = DrawingHelper::CreateCircleTexture(device, miRadius, 1, 1, 1, &mColour, &mBorderColour);
    // Half the real texture size, so a width of 21 gives 10.5.
    mOrigin = Vector2(static_cast<float>(mpTexture->getWidth()) * 0.5f,
                      static_cast<float>(mpTexture->getHeight()) * 0.5f);
}

void CircleBrush::Draw(Gfx::SpriteBatch* batch, Vector2 position)
{
    // White tint and unit scale keep the texture as made; a new mColour or miRadius shows after
    // another Load.
    batch->Draw(mpTexture, position, nullptr, Color::getWhite(), 0.0f, mOrigin, Vector2(1.0f, 1.0f),
                Gfx::SpriteEffects::None, mfLayerDepth, true);
}

} // namespace PhysicsDrawingSystem
} // namespace ZarvoLib
