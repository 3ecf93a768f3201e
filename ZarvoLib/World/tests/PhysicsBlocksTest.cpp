// The room a new physics world takes in Box2D's own blocks: a world given it makes as many bodies
// with their fixtures, and meets as many contacts, as a level's world holds at once without
// taking a new chunk of blocks from the heap.
#include <gtest/gtest.h>

// The heap-call counters are left out of the sanitizer builds.
#if __has_include("FrameCounters/HeapCalls.h")
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <string>

#include "FrameCounters/HeapCalls.h"
#include "ZarvoLibWorld/PhysicsBlocks.h"

namespace {

// Calls of the world's block allocator for a new chunk among the heap calls kept.
int ChunksTaken()
{
    int chunks = 0;
    for (const std::string& stack : FrameCounters::GetProgramHeapCallStacks())
        if (stack.find("b2BlockAllocator::Allocate") != std::string::npos)
            ++chunks;
    return chunks;
}

// Boxes of 1 x 1 m, 0.9 m apart in a row: each touches its neighbours, so a step meets a contact
// for every pair of neighbours.
void AddTouchingBoxes(b2World& world, int count)
{
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    for (int i = 0; i < count; ++i) {
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        definition.position.Set(0.9f * static_cast<float>(i), 0.0f);
        world.CreateBody(&definition)->CreateFixture(&box, 1.0f);
    }
}

TEST(PhysicsBlocksTest, AWorldGivenRoomHoldsALevelsBodiesAndContactsInItsFreeBlocks)
{
    // More than a level holds at once (95 bodies, 78 contacts), within the room.
    constexpr int K_BOXES = 200;
    for (const bool room : {false, true}) {
        b2World world(b2Vec2(0.0f, 0.0f));
        if (room)
            ZarvoLib::PhysicsBlocks::Reserve(world);
        FrameCounters::KeepProgramHeapCallStacks(1000);
        FrameCounters::StartCountingHeapCalls();
        AddTouchingBoxes(world, K_BOXES);
        world.Step(1.0f / 30.0f, 1, 1);
        FrameCounters::StopCountingHeapCalls();
        const int chunks = ChunksTaken();
        FrameCounters::KeepProgramHeapCallStacks(0);
        EXPECT_EQ(world.GetContactCount(), K_BOXES - 1) << "every pair of neighbours meets";
        // Box2D's tree of proxies and its buffers are the heap's, sized as the ground is made.
        if (room)
            EXPECT_EQ(chunks, 0) << "the bodies, fixtures, shapes, proxies and contacts";
        else
            EXPECT_GE(chunks, 5) << "without the room, a chunk at least for each kind";
    }
}

} // namespace
#endif
