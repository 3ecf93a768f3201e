#include "CSNetwork/TelemetryEvent.h"

#include "CSNetwork/NetworkManager.h"

namespace CSNetwork {

void TelemetryEvent::Construct(ETelemetryEventType type, NetworkManager* manager)
{
    meType = type;
    mpManager = manager;
    mAttributes.clear();
}

void TelemetryEvent::AddStringParameter(std::uint32_t code, const char* text)
{
    mAttributes.push_back(Attribute{code, true, text ? text : "", 0});
}

void TelemetryEvent::AddIntParameter(std::uint32_t code, int value)
{
    mAttributes.push_back(Attribute{code, false, std::string(), value});
}

void TelemetryEvent::Send()
{
    if (mpManager != nullptr && mpManager->IsTelemetryEnabled())
        mpManager->QueueTelemetryEvent(*this);
}

} // namespace CSNetwork
