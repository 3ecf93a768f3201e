#pragma once
// The physics world's contact listener and contact filter. For every touching contact of every
// step it asks both world objects whether the contact acts (Object::HandleContact, the first
// body's object first, the second asked even when the first said yes, because handling also
// records impacts, sinking and the ground under the object) and enables the contact when either
// says yes. Box2D enables every contact again at the start of each step, so the decision holds
// for one step; a contact with no world object on either side is disabled.
//
// The decision runs first thing in PreSolve, which Box2D calls for every touching contact that
// has no sensor fixture, after BeginContact. The game makes no sensor fixtures.

#include <box2d/b2_world_callbacks.h>

namespace ZarvoLib {

class CollisionHandler : public b2ContactListener, public b2ContactFilter {
public:
    // Registers the performance monitors once per process when the hooks are bound.
    CollisionHandler();
    ~CollisionHandler() override = default;

    void BeginContact(b2Contact* /*contact*/) override { }
    // The per-step decision for one touching contact.
    void Update(b2Contact* contact);
    void EndContact(b2Contact* /*contact*/) override { }
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* /*contact*/, const b2ContactImpulse* /*impulse*/) override { }
    // False while the world editor is on; otherwise Box2D's own rule on the filter data (equal
    // non-zero groups: collide iff positive; else each mask must accept the other's category).
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;

    static inline int mMonitorPage = -1;
    static inline int mUpdateContactsMon = -1;
    static inline int mFindObjects = -1;
    static inline int mHandleContacts = -1;
};

} // namespace ZarvoLib
