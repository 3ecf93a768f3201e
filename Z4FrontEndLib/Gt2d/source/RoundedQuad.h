#pragma once
// The nine pieces of a rounded quad: four edges and a centre of plain white, and four corners of
// the corner cell, each mirrored into its corner. Rectangles are local to the quad's top-left
// corner, before rotation.

#include "XnaFramework/Vector2.h"
#include "XnaGraphics/SpriteEffects.h"

namespace ZarvoLib {

struct RoundedQuadPiece {
    Microsoft::Xna::Framework::Vector2 mFrom;
    Microsoft::Xna::Framework::Vector2 mTo;
    bool mbCorner = false;
    Microsoft::Xna::Framework::Graphics::SpriteEffects::ESpriteEffects meEffects =
        Microsoft::Xna::Framework::Graphics::SpriteEffects::None;
};

constexpr int K_ROUNDED_QUAD_PIECES = 9;

// size: the quad's (w, h); radius: already scaled to the screen. The corners are
// (min(w / 2, radius), min(h / 2, radius)).
void LayOutRoundedQuad(Microsoft::Xna::Framework::Vector2 size, float radius,
                       RoundedQuadPiece pieces[K_ROUNDED_QUAD_PIECES]);

} // namespace ZarvoLib
