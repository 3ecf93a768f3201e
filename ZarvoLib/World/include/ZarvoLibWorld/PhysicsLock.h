#pragma once
// Bodies are never created, destroyed or disabled while the physics world steps (contact
// handling runs inside the step, where Box2D's world is locked): whatever must happen to a body
// because of a contact is queued and done after the step. These checks hold that rule in every
// build that keeps assertions.

#include <box2d/b2_world.h>

#include <cassert>

namespace ZarvoLib {

// Asserts that the world, when there is one, is not inside its step.
inline void AssertPhysicsUnlocked(const b2World* world)
{
    assert((world == nullptr || !world->IsLocked()) && "body changed inside b2World::Step");
    (void)world;
}

} // namespace ZarvoLib
