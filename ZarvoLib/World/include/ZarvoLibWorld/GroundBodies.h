#pragma once
// The ground's static physics bodies: one per convex piece of each outline of a stage's ground
// collision level (scaled from pixels to metres by the ground's scale), each carrying its
// outline's name as collision data. The ground keeps the list and asks for them when a stage loads
// and removes them when it unloads (RenderedWorld). Main thread only.

#include "VySTL/vector.h"

class b2Body;
class b2World;

namespace ZarvoLib {

class StageData;

class GroundBodies {
public:
    // Adds the stage's ground bodies, made in the world, to the list.
    static void Make(const StageData& stage, b2World& world, vystl::vector<b2Body*>& bodies);
    // Deletes the body's collision data, then the body from the world (when there is one).
    static void Remove(b2World* world, b2Body* body);
};

} // namespace ZarvoLib
