/*
 * Turns the stage's ground outlines into static Box2D bodies and takes such bodies down again.
 * Make scales an outline from pixels to metres, splits it into convex pieces and adds a body for
 * each usable piece to the caller's list. Each body carries user data made with it, which Remove
 * deletes.
 */
#include "ZarvoLibWorld/GroundBodies.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "ZarvoLibGeometry/PolygonHelper.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibWorld/CollisionUserData.h"
#include "ZarvoLibWorld/PhysicsShapes.h"
#include "ZarvoLibWorld/StageData.h"

namespace ZarvoLib {

namespace {

// The ground bodies' fixtures.
constexpr float KF_GROUND_POLYGON_RADIUS = 0.01f;
constexpr float KF_GROUND_FRICTION = 0.2f;

} // namespace

void GroundBodies::Make(const StageData& stage, b2World& world, vystl::vector<b2Body*>& bodies)
{
    if (stage.mCollisionLevels.size() <= static_cast<size_t>(StageData::KI_GROUND_COLLISION_LEVEL))
        return;
    using Box2D::XNA::Common::PolygonHelper;
    for (const Polygon& outline : stage.mCollisionLevels[StageData::KI_GROUND_COLLISION_LEVEL].mPolygons) {
        vystl::vector<PolygonHelper::Vector2> metres;
        metres.reserve(outline.mPoints.size());
        for (const Polygon::Vector2& point : outline.mPoints)
            metres.push_back(point / Ground::KF_GROUND_SCALE);
        // A Box2D polygon must be convex, so a concave outline, such as an L, ends up as several
        // bodies that share one outline name.
        for (const auto& piece : PolygonHelper::SplitIntoConvexPolys(metres)) {
            b2PolygonShape shape;
            // A piece Box2D cannot take (a sliver, a degenerate corner) makes no body.
            if (!PhysicsShapes::SetConvexPiece(shape, piece))
                continue;
            shape.m_radius = KF_GROUND_POLYGON_RADIUS;
            b2Body* body = PhysicsShapes::CreateStaticBody(world, shape, KF_GROUND_FRICTION,
                                                           Microsoft::Xna::Framework::Vector2(0.0f, 0.0f));
            CollisionUserData::SetOnBody(body, new CollisionUserData(&outline.mName));
            bodies.push_back(body);
        }
    }
}

void GroundBodies::Remove(b2World* world, b2Body* body)
{
    // The user data goes first and its pointer is cleared, so nothing that looks at the body
    // during its destruction finds freed memory.
    delete CollisionUserData::FromBody(body);
    CollisionUserData::SetOnBody(body, nullptr);
    if (world != nullptr)
        world->DestroyBody(body);
}

} // namespace ZarvoLib
