#include "ZarvoLibWorld/PhysicsBlocks.h"

#include <box2d/b2_block_allocator.h>
#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <vector>

namespace ZarvoLib {

namespace {

// What a level's world holds at once, with room to spare: a whole session of each mode's first
// level, played again and again, held at most 95 bodies, 144 fixtures (every one a polygon with
// one proxy) and 78 contacts at once (no joint); the ground's bodies are made at the stage's load,
// the vehicles' and props' in play. The world's contacts are Box2D's contact classes, none of
// which adds a member to b2Contact, so they take blocks of its size.
constexpr PhysicsBlocks::Room KA_PHYSICS_BLOCKS_ROOM[] = {
    {static_cast<int>(sizeof(b2Contact)), 256},      {static_cast<int>(sizeof(b2Body)), 256},
    {static_cast<int>(sizeof(b2Fixture)), 384},      {static_cast<int>(sizeof(b2PolygonShape)), 384},
    {static_cast<int>(sizeof(b2FixtureProxy)), 384},
};

} // namespace

void PhysicsBlocks::Reserve(b2World& world)
{
    // The contact manager hands out the world's own allocator, which makes every block of it.
    b2BlockAllocator& blocks = *world.GetContactManager().m_allocator;
    int most = 0;
    for (const Room& room : KA_PHYSICS_BLOCKS_ROOM)
        most = std::max(most, room.miCount);
    std::vector<void*> taken;
    taken.reserve(static_cast<size_t>(most));
    for (const Room& room : KA_PHYSICS_BLOCKS_ROOM) {
        taken.clear();
        for (int i = 0; i < room.miCount; ++i)
            taken.push_back(blocks.Allocate(room.miBytes));
        // Given back last first, so that the world hands them out in the order they were taken.
        for (auto block = taken.rbegin(); block != taken.rend(); ++block)
            blocks.Free(*block, room.miBytes);
    }
}

} // namespace ZarvoLib
