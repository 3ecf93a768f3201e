/*
 * Generates one definition per entry of the interface's delegate list and refuses to compile when
 * the entry count differs from KI_NUM_DELEGATES.
 */
#include "ZarvoLibInterfaces/SaveGameInterface.h"

namespace ZarvoLib {

#define ZARVO_DEFINE(result, name, parameters)                                                               \
    ZARVO_DEFINE_DELEGATE(SaveGameInterface, result, name, parameters)
ZARVO_SAVE_GAME_INTERFACE_DELEGATES(ZARVO_DEFINE)
#undef ZARVO_DEFINE

static_assert(0 ZARVO_SAVE_GAME_INTERFACE_DELEGATES(ZARVO_COUNT_DELEGATE) ==
              SaveGameInterface::KI_NUM_DELEGATES);

} // namespace ZarvoLib
