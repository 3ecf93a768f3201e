/*
 * Cuts a quad into a three by three grid whose outer rows and columns are as wide as the corner
 * radius.
 */
#include "RoundedQuad.h"

#include <algorithm>

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
namespace SE = Microsoft::Xna::Framework::Graphics::SpriteEffects;

void LayOutRoundedQuad(Vector2 size, float radius, RoundedQuadPiece pieces[K_ROUNDED_QUAD_PIECES])
{
    const float w = size.X, h = size.Y;
    // The limit of half a side keeps opposite corners from overlapping. A 100 x 20 quad with
    // radius 16 gets corners of 16 x 10, which leaves the left and right edges and the centre with
    // no height.
    const float rx = std::min(w / 2.0f, radius), ry = std::min(h / 2.0f, radius);
    const auto piece = [](float x0, float x1, float y0, float y1, bool corner, SE::ESpriteEffects e) {
        RoundedQuadPiece p;
        p.mFrom = Vector2(x0, y0);
        p.mTo = Vector2(x1, y1);
        p.mbCorner = corner;
        p.meEffects = e;
        return p;
    };
    pieces[0] = piece(0, rx, ry, h - ry, false, SE::None); // left edge
    pieces[1] = piece(w - rx, w, ry, h - ry, false, SE::None); // right edge
    pieces[2] = piece(rx, w - rx, 0, ry, false, SE::None); // top edge
    pieces[3] = piece(rx, w - rx, h - ry, h, false, SE::None); // bottom edge
    pieces[4] = piece(rx, w - rx, ry, h - ry, false, SE::None); // centre
    pieces[5] = piece(0, rx, 0, ry, true, SE::None); // top-left corner
    // The corner cell is used unflipped here, so its art must be that of a top-left corner.
    pieces[6] = piece(w - rx, w, 0, ry, true, SE::FlipHorizontally); // top-right corner
    pieces[7] = piece(0, rx, h - ry, h, true, SE::FlipVertically); // bottom-left corner
    pieces[8] = piece(w - rx, w, h - ry, h, true,
                      static_cast<SE::ESpriteEffects>(SE::FlipHorizontally | SE::FlipVertically));
}

} // namespace ZarvoLib
