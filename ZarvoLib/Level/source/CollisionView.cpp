/*
 * Draws the outlines of physics bodies over the rendered scene with four shared brushes. Construct
 * must run before anything is drawn, and Release returns the class to its unbuilt state. DrawWorld
 * walks bodies, then fixtures, then corners, and sends each corner through the body's transform
 * and ToLayout before handing it to a brush.
 */
#include "CollisionView.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "XnaFramework/Vector4.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibRendering/Camera.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/Object.h"

namespace ZarvoLib {

using PhysicsDrawingSystem::CircleBrush;
using PhysicsDrawingSystem::LineBrush;

// Also serves as the built flag for all four brushes: Construct and DrawWorld test only this
// pointer, so the four must be created and cleared together.
LineBrush* CollisionView::mEdgeLineBrush = nullptr;
LineBrush* CollisionView::mNoCollisionEdgeLineBrush = nullptr;
CircleBrush* CollisionView::mVerticeCircleBrush = nullptr;
CircleBrush* CollisionView::mNoCollisionVerticeCircleBrush = nullptr;

namespace {

using Microsoft::Xna::Framework::Vector4;
using Color = Microsoft::Xna::Framework::Graphics::Color;

constexpr int KI_LINE_THICKNESS = 1;
constexpr int KI_DOT_RADIUS = 3;
constexpr float KF_NO_COLLISION_ALPHA = 0.5f;
constexpr float KF_LAYOUT_WIDTH = 1280.0f;
constexpr float KF_LAYOUT_HEIGHT = 720.0f;

// Stores the brush before loading it, so without a graphics device the pointer is still set but
// the brush has not been loaded.
template <class Brush>
void Load(Brush*& brush, Brush* made)
{
    brush = made;
    if (View::mGraphicsDevice != nullptr)
        brush->Load(View::mGraphicsDevice);
}

} // namespace

void CollisionView::Construct()
{
    if (mEdgeLineBrush != nullptr)
        return;
    const Color grey(Color::getGray(), KF_NO_COLLISION_ALPHA);
    Load(mEdgeLineBrush, new LineBrush(KI_LINE_THICKNESS, Color::getRed()));
    Load(mNoCollisionEdgeLineBrush, new LineBrush(KI_LINE_THICKNESS, grey));
    Load(mVerticeCircleBrush,
         new CircleBrush(KI_DOT_RADIUS, Color::getCornflowerBlue(), Color::getCornflowerBlue()));
    Load(mNoCollisionVerticeCircleBrush, new CircleBrush(KI_DOT_RADIUS, grey, grey));
}

// Deleting null is harmless, so this may run before Construct or twice. Clearing the pointers
// makes DrawWorld return early and lets Construct build a new set.
void CollisionView::Release()
{
    delete mEdgeLineBrush;
    delete mNoCollisionEdgeLineBrush;
    delete mVerticeCircleBrush;
    delete mNoCollisionVerticeCircleBrush;
    mEdgeLineBrush = mNoCollisionEdgeLineBrush = nullptr;
    mVerticeCircleBrush = mNoCollisionVerticeCircleBrush = nullptr;
}

CollisionView::Vector2 CollisionView::ToLayout(const Matrix& viewProjection, Vector2 world)
{
    Vector4 v = Vector4::Transform(Vector4(-world.X, world.Y, 0.0f, 1.0f), viewProjection);
    // Divides by W and halves in one step, turning the visible clip range of -1 to 1 into -0.5 to
    // 0.5.
    v = v * (1.0f / (2.0f * v.W));
    // Adding 0.5 gives 0 to 1 across the layout; Y is subtracted because it grows downwards on
    // screen. Clip point (1, 1) with W = 1 becomes (0.5, 0.5) and lands at (1280, 0), the top
    // right corner.
    return Vector2((v.X + 0.5f) * KF_LAYOUT_WIDTH, (0.5f - v.Y) * KF_LAYOUT_HEIGHT);
}

void CollisionView::DrawDEBUGCollision(SpriteBatch* batch, const Camera& camera, Vector2 /*scale*/)
{
    if (WorldScreen::mPhysicsWorld != nullptr)
        DrawWorld(batch, camera.getViewProjectionMatrix(), *WorldScreen::mPhysicsWorld);
}

void CollisionView::DrawWorld(SpriteBatch* batch, const Matrix& viewProjection, const b2World& world)
{
    if (batch == nullptr || mEdgeLineBrush == nullptr)
        return;
    for (const b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
        const Object* object = Object::Find(body);
        // A body with no world object counts as colliding, so it gets the normal brushes.
        const bool noCollision = object != nullptr && !object->getHasCollision();
        LineBrush* line = noCollision ? mNoCollisionEdgeLineBrush : mEdgeLineBrush;
        CircleBrush* dot = noCollision ? mNoCollisionVerticeCircleBrush : mVerticeCircleBrush;
        const b2Transform& transform = body->GetTransform();
        for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr;
             fixture = fixture->GetNext()) {
            // Only polygons have corners to outline.
            if (fixture->GetType() != b2Shape::e_polygon)
                continue;
            const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
            // Guards corner(0) below, which needs at least one vertex.
            if (polygon->m_count < 1)
                continue;
            // Vertices are stored relative to the body, so the transform applies its rotation and
            // position first.
            const auto corner = [&](int i) {
                const b2Vec2 w = b2Mul(transform, polygon->m_vertices[i]);
                return ToLayout(viewProjection, Vector2(w.x, w.y));
            };
            // Kept so that the outline can be closed after the loop.
            const Vector2 first = corner(0);
            Vector2 previous = first;
            dot->Draw(batch, first);
            for (int i = 1; i < polygon->m_count; ++i) {
                const Vector2 next = corner(i);
                line->Draw(batch, previous, next);
                dot->Draw(batch, next);
                previous = next;
            }
            // The loop joins each corner to the one before; for a box it draws three sides and
            // this line is the fourth.
            line->Draw(batch, previous, first);
        }
    }
}

} // namespace ZarvoLib
