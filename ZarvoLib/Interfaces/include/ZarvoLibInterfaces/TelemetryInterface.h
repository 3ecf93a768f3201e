#pragma once
// The game's telemetry delegates: one event at a time is initialised with its three
// four-character codes (packed into 32 bits each), given parameters keyed by four-character
// codes, and sent; the platform decides whether it leaves the device.

#include <cstdint>

#include "VySTL/string.h"
#include "ZarvoLibInterfaces/HookTable.h"

namespace ZarvoLib {
namespace Network {

#define ZARVO_TELEMETRY_INTERFACE_DELEGATES(X)                                                               \
    X(void, mInitialiseEvent, (unsigned module, unsigned group, unsigned string))                            \
    X(void, mAddStringParameter, (unsigned key, const vystl::wstring& value))                                \
    X(void, mAddCharParameter, (unsigned key, char value))                                                   \
    X(void, mAddIntParameter, (unsigned key, int value))                                                     \
    X(void, mAddUIntParameter, (unsigned key, uint64_t value))                                               \
    X(void, mAddFloatParameter, (unsigned key, float value))                                                 \
    X(void, mSendEvent, ())                                                                                  \
    X(void, mSendBootTelemetry, ())

class TelemetryInterface {
public:
    ZARVO_TELEMETRY_INTERFACE_DELEGATES(ZARVO_DECLARE_DELEGATE)
    static constexpr int KI_NUM_DELEGATES = 8;
};

} // namespace Network
} // namespace ZarvoLib
