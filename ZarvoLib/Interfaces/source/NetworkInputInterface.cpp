/*
 * Expands the interface's delegate list twice, once to define each delegate and once to count
 * them, so a count other than KI_NUM_DELEGATES stops the build.
 */
#include "ZarvoLibInterfaces/NetworkInputInterface.h"

namespace ZarvoLib {
namespace Network {

#define ZARVO_DEFINE(result, name, parameters)                                                               \
    ZARVO_DEFINE_DELEGATE(NetworkInputInterface, result, name, parameters)
ZARVO_NETWORK_INPUT_INTERFACE_DELEGATES(ZARVO_DEFINE)
#undef ZARVO_DEFINE

static_assert(0 ZARVO_NETWORK_INPUT_INTERFACE_DELEGATES(ZARVO_COUNT_DELEGATE) ==
              NetworkInputInterface::KI_NUM_DELEGATES);

} // namespace Network
} // namespace ZarvoLib
