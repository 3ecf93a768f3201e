#pragma once
// The game's leaderboard delegates (no leaderboard service on this platform).

#include "ZarvoLibInterfaces/HookTable.h"

namespace ZarvoLib {

#define ZARVO_LEADERBOARD_INTERFACE_DELEGATES(X)                                                             \
    X(void, mUpdateScoresDelegate, (int score))                                                              \
    X(void, mEndSessionDelegate, ())

class LeaderboardInterface {
public:
    ZARVO_LEADERBOARD_INTERFACE_DELEGATES(ZARVO_DECLARE_DELEGATE)
    static constexpr int KI_NUM_DELEGATES = 2;
};

} // namespace ZarvoLib
