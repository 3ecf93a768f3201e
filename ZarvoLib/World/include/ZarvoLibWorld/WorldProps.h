#pragma once
// Where the world's objects reach the props of the stage being played: the prop manager's calls,
// or, without them, no props. Static; main thread only.

#include "ZarvoLibWorld/IWorldProps.h"

namespace ZarvoLib {

class WorldProps {
public:
    // The calls given from now on (null: none); returns the ones they replace.
    static const IWorldProps* SetHandler(const IWorldProps* handler);
    static const IWorldProps& Get();
};

} // namespace ZarvoLib
