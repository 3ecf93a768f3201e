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

    // Reports the player's standing (the total of stars won) through the bound delegate.
    static void UpdateScores(int score);
    // Ends the leaderboard session through the bound delegate.
    static void EndSession();
};

} // namespace ZarvoLib
