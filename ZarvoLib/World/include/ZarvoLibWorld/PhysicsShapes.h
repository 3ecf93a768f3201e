#pragma once
// Physics polygon shapes from convex pieces of a collision outline (metres). Box2D welds corners
// closer than its tolerance and replaces a polygon without area by a 2 x 2 m box (or stops on an
// assertion), so a piece thinner than the tolerance must never reach b2PolygonShape::Set.

#include "VySTL/vector.h"
#include "XnaFramework/Vector2.h"

class b2Body;
class b2PolygonShape;
class b2World;

namespace ZarvoLib {

class PhysicsShapes {
public:
    // Sets shape from the piece's corners and answers true; answers false and leaves the shape
    // alone for fewer than 3 or more than 8 corners, a corner not finite or farther than 10 km
    // from the origin, two corners closer than Box2D's linear slop, or a piece thinner than it
    // (twice its area over its longest span between corners).
    static bool SetConvexPiece(b2PolygonShape& shape,
                               const vystl::vector<Microsoft::Xna::Framework::Vector2>& piece);

    // A static body of the world at the position (metres) holding one solid fixture of the shape:
    // the friction given, no bounce, no density, in the first category and colliding with all.
    static b2Body* CreateStaticBody(b2World& world, const b2PolygonShape& shape, float friction,
                                    Microsoft::Xna::Framework::Vector2 position);
};

} // namespace ZarvoLib
