#include "ZarvoLibInterfaces/LeaderboardInterface.h"

namespace ZarvoLib {

#define ZARVO_DEFINE(result, name, parameters)                                                               \
    ZARVO_DEFINE_DELEGATE(LeaderboardInterface, result, name, parameters)
ZARVO_LEADERBOARD_INTERFACE_DELEGATES(ZARVO_DEFINE)
#undef ZARVO_DEFINE

static_assert(0 ZARVO_LEADERBOARD_INTERFACE_DELEGATES(ZARVO_COUNT_DELEGATE) ==
              LeaderboardInterface::KI_NUM_DELEGATES);

} // namespace ZarvoLib
