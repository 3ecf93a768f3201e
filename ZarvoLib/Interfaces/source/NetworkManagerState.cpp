/*
 * Defines the delegates from the interface's own list, then counts the same list at compile time,
 * so KI_NUM_DELEGATES must change with every added or removed entry.
 */
#include "ZarvoLibInterfaces/NetworkManagerState.h"

namespace ZarvoLib {
namespace Network {

#define ZARVO_DEFINE(result, name, parameters)                                                               \
    ZARVO_DEFINE_DELEGATE(NetworkManagerState, result, name, parameters)
ZARVO_NETWORK_MANAGER_STATE_DELEGATES(ZARVO_DEFINE)
#undef ZARVO_DEFINE

static_assert(0 ZARVO_NETWORK_MANAGER_STATE_DELEGATES(ZARVO_COUNT_DELEGATE) ==
              NetworkManagerState::KI_NUM_DELEGATES);

} // namespace Network
} // namespace ZarvoLib
