#include "ZarvoLibInterfaces/LeaderboardInterface.h"

namespace ZarvoLib {

#define ZARVO_DEFINE(result, name, parameters)                                                               \
    ZARVO_DEFINE_DELEGATE(LeaderboardInterface, result, name, parameters)
ZARVO_LEADERBOARD_INTERFACE_DELEGATES(ZARVO_DEFINE)
#undef ZARVO_DEFINE

static_assert(0 ZARVO_LEADERBOARD_INTERFACE_DELEGATES(ZARVO_COUNT_DELEGATE) ==
              LeaderboardInterface::KI_NUM_DELEGATES);

// The host binds both delegates at start-up; an unbound one (a host that forgot, or a test) is
// skipped rather than called through a null pointer.
void LeaderboardInterface::UpdateScores(int score)
{
    if (mUpdateScoresDelegate)
        mUpdateScoresDelegate(score);
}

void LeaderboardInterface::EndSession()
{
    if (mEndSessionDelegate)
        mEndSessionDelegate();
}

} // namespace ZarvoLib
