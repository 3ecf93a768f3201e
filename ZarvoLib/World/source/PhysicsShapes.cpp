#include "ZarvoLibWorld/PhysicsShapes.h"

#include <box2d/b2_polygon_shape.h>

#include <cmath>

namespace ZarvoLib {

bool PhysicsShapes::SetConvexPiece(b2PolygonShape& shape,
                                   const vystl::vector<Microsoft::Xna::Framework::Vector2>& piece)
{
    const size_t n = piece.size();
    if (n < 3 || n > static_cast<size_t>(b2_maxPolygonVertices))
        return false;
    float span = 0.0f;
    float doubleArea = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const auto& a = piece[i];
        const auto& b = piece[(i + 1) % n];
        doubleArea += a.X * b.Y - b.X * a.Y;
        for (size_t j = i + 1; j < n; ++j) {
            const float distance = std::hypot(piece[j].X - a.X, piece[j].Y - a.Y);
            if (!(distance >= b2_linearSlop))
                return false;
            span = distance > span ? distance : span;
        }
    }
    // Twice the area over the longest span is the triangle's height on its longest side; a piece
    // thinner than the slop has no area Box2D can use.
    if (!(std::fabs(doubleArea) / span >= b2_linearSlop))
        return false;
    b2Vec2 corners[b2_maxPolygonVertices];
    for (size_t i = 0; i < n; ++i)
        corners[i].Set(piece[i].X, piece[i].Y);
    shape.Set(corners, static_cast<int32>(n));
    return true;
}

} // namespace ZarvoLib
