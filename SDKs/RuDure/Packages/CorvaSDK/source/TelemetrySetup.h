#pragma once
// Sets up the network SDK's telemetry module from the telemetry server settings the online
// services sent (the post-authentication answer or getTelemetryServer): server, port, locale and
// key as one authentication text, then session id, send delay, send percentage, disabled
// countries, filter and server-time option, then the lobby connection; the module starts sending
// once its connection exists. Runs on the thread that idles the client.

#include "CorvaSDK/gen/UtilRecords.h"

#include <cstdint>

struct TelemetryApiRefT;

namespace Corva {
namespace Telemetry {

// Nothing (0) unless error is 0 and the answer holds a key. locale: the local user's account
// locale, or null to take the answer's LOC; its four bytes go out most significant first
// ('enUS'). 1 when the module's connection was created and sending resumed, else 0.
int32_t initTelemetryModule(TelemetryApiRefT* module, const Util::GetTelemetryServerResponse& response,
                            int32_t error, const uint32_t* locale);

} // namespace Telemetry
} // namespace Corva
