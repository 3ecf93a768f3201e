/*
 * Defines the eight telemetry delegates from the header's list; a ninth entry added there without
 * raising KI_NUM_DELEGATES from 8 fails the assertion below.
 */
#include "ZarvoLibInterfaces/TelemetryInterface.h"

namespace ZarvoLib {
namespace Network {

#define ZARVO_DEFINE(result, name, parameters)                                                               \
    ZARVO_DEFINE_DELEGATE(TelemetryInterface, result, name, parameters)
ZARVO_TELEMETRY_INTERFACE_DELEGATES(ZARVO_DEFINE)
#undef ZARVO_DEFINE

static_assert(0 ZARVO_TELEMETRY_INTERFACE_DELEGATES(ZARVO_COUNT_DELEGATE) ==
              TelemetryInterface::KI_NUM_DELEGATES);

} // namespace Network
} // namespace ZarvoLib
