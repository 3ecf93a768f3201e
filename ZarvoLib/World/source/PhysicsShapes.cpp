#include "ZarvoLibWorld/PhysicsShapes.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <cmath>

namespace ZarvoLib {

bool PhysicsShapes::SetConvexPiece(b2PolygonShape& shape,
                                   const vystl::vector<Microsoft::Xna::Framework::Vector2>& piece)
{
    const size_t n = piece.size();
    if (n < 3 || n > static_cast<size_t>(b2_maxPolygonVertices))
        return false;
    // Far from the origin a float cannot hold a thin piece's corners precisely enough for Box2D
    // to find its hull; a junction spans a few hundred metres, so this bound never cuts a real one.
    constexpr float K_MAX_COORDINATE = 10000.0f;
    for (const auto& corner : piece) {
        if (!(std::fabs(corner.X) <= K_MAX_COORDINATE && std::fabs(corner.Y) <= K_MAX_COORDINATE))
            return false;
    }
    // Measured from the first corner in double precision, so nothing cancels.
    const double originX = piece[0].X;
    const double originY = piece[0].Y;
    double span = 0.0;
    double doubleArea = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double ax = piece[i].X - originX, ay = piece[i].Y - originY;
        const double bx = piece[(i + 1) % n].X - originX, by = piece[(i + 1) % n].Y - originY;
        doubleArea += ax * by - bx * ay;
        for (size_t j = i + 1; j < n; ++j) {
            const double distance = std::hypot(piece[j].X - originX - ax, piece[j].Y - originY - ay);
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

b2Body* PhysicsShapes::CreateStaticBody(b2World& world, const b2PolygonShape& shape, float friction,
                                        Microsoft::Xna::Framework::Vector2 position)
{
    b2BodyDef definition;
    definition.type = b2_staticBody;
    definition.position.Set(position.X, position.Y);
    definition.angle = 0.0f;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.friction = friction;
    fixture.restitution = 0.0f;
    fixture.density = 0.0f;
    fixture.isSensor = false;
    fixture.filter.categoryBits = 1;
    fixture.filter.maskBits = 0xFFFF;
    fixture.filter.groupIndex = 0;
    b2Body* body = world.CreateBody(&definition);
    body->CreateFixture(&fixture);
    return body;
}

} // namespace ZarvoLib
