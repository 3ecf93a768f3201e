#pragma once
// Where the HUD asks the player's profile and progression: the answers the profile gives, or,
// without them, those of a game with no profile player (nothing recorded, no event started).
// Static; main thread only.

#include "ZarvoLibHUD/IPlayerProgressQuery.h"

namespace ZarvoLib {

class PlayerProgressQuery {
public:
    // The answers given from now on (null: none); returns the ones they replace.
    static const IPlayerProgressQuery* SetHandler(const IPlayerProgressQuery* handler);
    static const IPlayerProgressQuery& Get();
};

} // namespace ZarvoLib
