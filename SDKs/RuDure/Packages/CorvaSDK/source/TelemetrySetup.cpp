// The order of the telemetry module's set-up calls is the one the module expects: the
// authentication text first (it sets the country the disabled list is checked against).
#include "TelemetrySetup.h"

#include "GreltSDK/PlatStr.h"
#include "GreltSDK/Socket.h"
#include "GreltSDK/TelemetryApi.h"

namespace Corva {
namespace Telemetry {

int32_t initTelemetryModule(TelemetryApiRefT* module, const Util::GetTelemetryServerResponse& response,
                            int32_t error, const uint32_t* locale)
{
    if (module == nullptr || error != 0 || response.mKey.empty())
        return 0;
    const uint32_t code = locale != nullptr ? *locale : response.mLocale;
    // Holds the key: a stack buffer, cleared before it goes.
    static constexpr int32_t kTextSize = 4096;
    char text[kTextSize];
    gs_snzprintf2(text, kTextSize, "%s,%d,%c%c%c%c,%s", response.mAddress.c_str(),
                  static_cast<int32_t>(response.mPort), static_cast<char>(code >> 24),
                  static_cast<char>(code >> 16), static_cast<char>(code >> 8), static_cast<char>(code),
                  response.mKey.c_str());
    TelemetryApiSetSessionID(module, response.mSessionId.c_str());
    TelemetryApiAuthent(module, text);
    volatile char* wipe = text;
    for (int32_t i = 0; i < kTextSize; ++i)
        wipe[i] = 0;
    TelemetryApiControl(module, GRELT_CODE('t', 'i', 'm', 'e'), static_cast<int32_t>(response.mSendDelay),
                        nullptr);
    TelemetryApiControl(module, GRELT_CODE('t', 'h', 'r', 's'),
                        static_cast<int32_t>(response.mSendPercentage), nullptr);
    char disabled[kTextSize];
    gs_strnzcpy(disabled, response.mDisabled.c_str(), kTextSize);
    TelemetryApiControl(module, GRELT_CODE('c', 'd', 'b', 'l'), 0, disabled);
    TelemetryApiFilter(module, response.mFilter.c_str());
    TelemetryApiControl(module, GRELT_CODE('s', 't', 'i', 'o'), 0, response.mUseServerTime.c_str());
    if (TelemetryApiConnect(module) == 0)
        return 0;
    TelemetryApiControl(module, GRELT_CODE('h', 'a', 'l', 't'), 0, nullptr);
    return 1;
}

} // namespace Telemetry
} // namespace Corva
