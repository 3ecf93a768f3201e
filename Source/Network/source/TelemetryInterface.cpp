#include "CSNetwork/TelemetryInterface.h"

#include "SignedOut.h"

namespace CSNetwork {

TelemetryInterface* TelemetryInterface::spInstance = nullptr;

void TelemetryInterface::Construct(NetworkManager* manager)
{
    mpManager = manager;
    mbEventPending = false;
    spInstance = this;
}

void TelemetryInterface::InitialiseEvent(unsigned, unsigned, unsigned)
{
    LogSignedOutOnce("telemetry of the game");
}
void TelemetryInterface::AddStringParameter(unsigned, vystl::wstring) { }
void TelemetryInterface::AddCharParameter(unsigned, char) { }
void TelemetryInterface::AddIntParameter(unsigned, int) { }
void TelemetryInterface::AddUInt64Parameter(unsigned, uint64_t) { }
void TelemetryInterface::AddFloatParameter(unsigned, float) { }
void TelemetryInterface::SendEvent() { }

void TelemetryInterface::SendBootTelemetry()
{
    if (spInstance != nullptr && spInstance->mpBootTelemetryState != nullptr &&
        *spInstance->mpBootTelemetryState == 0)
        *spInstance->mpBootTelemetryState = 1;
}

} // namespace CSNetwork
