/*
 * Turns the interface's delegate list into definitions, then checks its length against
 * KI_NUM_DELEGATES at compile time, so the two cannot drift apart unnoticed.
 */
#include "ZarvoLibInterfaces/RichPresenceInterface.h"

namespace ZarvoLib {

#define ZARVO_DEFINE(result, name, parameters)                                                               \
    ZARVO_DEFINE_DELEGATE(RichPresenceInterface, result, name, parameters)
ZARVO_RICH_PRESENCE_INTERFACE_DELEGATES(ZARVO_DEFINE)
#undef ZARVO_DEFINE

static_assert(0 ZARVO_RICH_PRESENCE_INTERFACE_DELEGATES(ZARVO_COUNT_DELEGATE) ==
              RichPresenceInterface::KI_NUM_DELEGATES);

} // namespace ZarvoLib
