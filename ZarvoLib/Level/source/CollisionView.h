#pragma once
// A diagnostic overlay of the physics world: the outline of every polygon of every body's fixtures,
// drawn over the rendered world as lines between its corners with a dot on each corner. Bodies of
// world objects that take part in collisions (and bodies of no world object) are drawn in red with
// blue dots; bodies whose object has its collision switched off in translucent grey. Fixtures that
// are not polygons (circles, edges, chains) are skipped. The world screen builds the brushes when
// it initialises and draws the overlay with its on-top effects while WorldScreen::mbDebugShowPhysics
// is set. Main thread only.

#include "XnaDevice/SpriteBatch.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector2.h"
#include "CircleBrush.h"
#include "ZarvoLibLevel/LineBrush.h"

class b2World;

namespace ZarvoLib {

class Camera;

class CollisionView {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Matrix = Microsoft::Xna::Framework::Matrix;
    using SpriteBatch = Microsoft::Xna::Framework::Graphics::SpriteBatch;

    // Creates the four brushes and loads each on the game view's graphics device (once; a second
    // call keeps the first).
    static void Construct();
    // Frees the brushes and their textures (the game that made them goes).
    static void Release();
    // The overlay of the world screen's physics world, through the camera's current
    // view-projection, into the batch the caller has begun. The scale is not used.
    static void DrawDEBUGCollision(SpriteBatch* batch, const Camera& camera, Vector2 scale);
    // The overlay of a physics world through a view-projection matrix.
    static void DrawWorld(SpriteBatch* batch, const Matrix& viewProjection, const b2World& world);
    // A world point (metres) on the 1280 x 720 layout through the view-projection; the world's x is
    // mirrored as the rendered world mirrors it.
    static Vector2 ToLayout(const Matrix& viewProjection, Vector2 world);

    static PhysicsDrawingSystem::LineBrush* mEdgeLineBrush;
    static PhysicsDrawingSystem::LineBrush* mNoCollisionEdgeLineBrush;
    static PhysicsDrawingSystem::CircleBrush* mVerticeCircleBrush;
    static PhysicsDrawingSystem::CircleBrush* mNoCollisionVerticeCircleBrush;
};

} // namespace ZarvoLib
