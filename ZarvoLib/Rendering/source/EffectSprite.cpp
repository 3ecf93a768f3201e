#include "EffectSprite.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;

void DrawEffectSprite(CGtTexture* texture, Vector3 point, Vector2 worldSize, Color colour, float rotation,
                      Vector2 origin, float depth)
{
    if (texture == nullptr)
        return;
    Vector2 size = worldSize;
    Vector2 screen = WorldScreen::WorldToScreenRect(&point, &size);
    View::DrawSprite(texture, &screen, nullptr, &colour, rotation, &origin, &size, View::SpriteEffects::None,
                     depth, true);
}

} // namespace ZarvoLib
