#pragma once
// The up-calls of the drawing layer (Rendering) that only the game above answers: what the camera,
// the ground and the effects ask of it, each through a handler of its own, listed here and given
// together through RenderingUpCalls::Bind by the game's binding (GameUpCalls, in Level) when the
// program starts:
// - SceneryStages: the stage catalogue's scenery of the progression's stages;
// - RenderedWorld: the world screen's player, traffic, weather, features and ground bodies;
// - SkidRemovedHandler (SetSkidRemovedHandler): the world screen, which has every vehicle forget
//   the skid.
// The layer's up-calls that programs without the level answer too (the ice cubes' object query)
// are EffectUpCalls', which the world binds.

#include "ZarvoLibRendering/RenderedWorld.h"
#include "ZarvoLibRendering/SceneryStages.h"
#include "ZarvoLibRendering/SkidRemoved.h"

namespace ZarvoLib {

// The handlers; a null one (or a null question of a source) gives none, so that up-call answers
// as its own header says.
struct RenderingUpCalls {
    SceneryStages::Source mSceneryStages{};
    RenderedWorld::Source mRenderedWorld{};
    SkidRemovedHandler mpSkidRemoved = nullptr;

    // Gives every handler of calls, each answering from now on, and returns the ones they
    // replace. Main thread only.
    static RenderingUpCalls Bind(const RenderingUpCalls& calls);
};

} // namespace ZarvoLib
