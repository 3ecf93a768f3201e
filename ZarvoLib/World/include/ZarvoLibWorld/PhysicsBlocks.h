#pragma once
// Room in a physics world's own small blocks, taken as the world is made (at a level's or a
// stage's load). Box2D gives a world's bodies, fixtures, shapes, fixture proxies and contacts
// blocks of the world's block allocator, which takes a new 16 KB chunk from the heap whenever the
// free blocks of a size run out: a play that held more contacts or bodies at once than the world
// had held before made a heap call in that step. Reserve takes, for each of those kinds, as many
// blocks as the table in PhysicsBlocks.cpp bounds a level's world to hold at once, and gives them
// back, so that the world's free lists hold them (more than the bound still take a chunk). Only
// where the world's objects lie changes, not what they do. Main thread, at a load.

class b2World;

namespace ZarvoLib {

class PhysicsBlocks {
public:
    // Takes the room in the world's blocks; call it on a new world, before anything is made in it.
    static void Reserve(b2World& world);

    // One kind's room: the size of its blocks (bytes) and how many.
    struct Room {
        int miBytes;
        int miCount;
    };
};

} // namespace ZarvoLib
