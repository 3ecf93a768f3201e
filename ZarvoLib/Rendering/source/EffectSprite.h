#pragma once
// The one way the 2D effects draw: a texture cell centred (or anchored) at a world point, its
// size given in metres, into the view's open sprite batch. Nothing for a null texture.

#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGtTexture.h"

namespace ZarvoLib {

void DrawEffectSprite(CGtTexture* texture, Microsoft::Xna::Framework::Vector3 point,
                      Microsoft::Xna::Framework::Vector2 worldSize,
                      Microsoft::Xna::Framework::Graphics::Color colour, float rotation,
                      Microsoft::Xna::Framework::Vector2 origin, float depth);

// Degrees to radians.
inline float EffectRadians(float degrees)
{
    return degrees * 0.017453292519943295f;
}

} // namespace ZarvoLib
