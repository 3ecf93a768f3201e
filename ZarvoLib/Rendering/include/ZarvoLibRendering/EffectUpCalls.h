#pragma once
// The up-calls of the drawing layer (Rendering) that programs without the level answer too: what
// the effects world objects carry ask of the objects, each through a handler of its own, listed
// here and given together through EffectUpCalls::Bind by the world's binding (Object::EffectAnswers,
// in World's ObjectEffectAnswers.cpp) when the program starts, so every program that links the
// world holds every answer:
// - IIceCubeObjectQuery (IceCubeManager::SetObjectQuery): where a frozen vehicle is, from the
//   world's object table.
// The layer's up-calls that only the game above answers are RenderingUpCalls'.

#include "ZarvoLibRendering/IceCubeManager.h"

namespace ZarvoLib {

// The handlers; a null one gives none, so that up-call answers as its own header says.
struct EffectUpCalls {
    const IIceCubeObjectQuery* mpIceCubeObjectQuery = nullptr;

    // Gives every handler of calls, each answering from now on, and returns the ones they
    // replace. Main thread only.
    static EffectUpCalls Bind(const EffectUpCalls& calls);
};

} // namespace ZarvoLib
