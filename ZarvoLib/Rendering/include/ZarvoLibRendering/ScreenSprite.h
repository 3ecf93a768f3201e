#pragma once
// The one way the effects and the features draw a flat sprite on the screen: a texture cell at a
// screen point (pixels), origin a fraction of its size, drawn size in pixels, into the view's open
// sprite batch with the global screen scale applied. Nothing for a null texture.

#include "XnaFramework/Vector2.h"
#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGtTexture.h"

namespace ZarvoLib {

void DrawScreenSprite(CGtTexture* texture, Microsoft::Xna::Framework::Vector2 position,
                      Microsoft::Xna::Framework::Graphics::Color colour, float rotation,
                      Microsoft::Xna::Framework::Vector2 origin, Microsoft::Xna::Framework::Vector2 size,
                      float depth);

} // namespace ZarvoLib
