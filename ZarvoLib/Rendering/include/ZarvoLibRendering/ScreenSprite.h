#pragma once
// The one way the effects and the features draw a flat sprite on the screen: a texture cell at a
// screen point (pixels), origin a fraction of its size, drawn size in pixels, into the view's open
// sprite batch with the global screen scale applied. Nothing for a null texture.

#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaGraphics/Color.h"
#include "Z4Gt2d/CGtTexture.h"

namespace ZarvoLib {

void DrawScreenSprite(CGtTexture* texture, Microsoft::Xna::Framework::Vector2 position,
                      Microsoft::Xna::Framework::Graphics::Color colour, float rotation,
                      Microsoft::Xna::Framework::Vector2 origin, Microsoft::Xna::Framework::Vector2 size,
                      float depth);

// A texture laid flat on the ground: centred on a world point (metres), of a world size (metres),
// through the world camera, then drawn as DrawScreenSprite draws it.
void DrawGroundSprite(CGtTexture* texture, Microsoft::Xna::Framework::Vector3 centre,
                      Microsoft::Xna::Framework::Vector3 size,
                      Microsoft::Xna::Framework::Graphics::Color colour, float rotation,
                      Microsoft::Xna::Framework::Vector2 origin, float depth);

} // namespace ZarvoLib
