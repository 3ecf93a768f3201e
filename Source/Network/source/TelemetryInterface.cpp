#include "CSNetwork/TelemetryInterface.h"

#include "SignedOut.h"
#include "VySTL/printable.h"

namespace CSNetwork {

TelemetryInterface* TelemetryInterface::spInstance = nullptr;
std::deque<std::string> TelemetryInterface::saKeptEvents;
std::string TelemetryInterface::sPendingEvent;
bool TelemetryInterface::sbEventStarted = false;

namespace {

// "GAME" from its token (the first character in the most significant byte); zero bytes dropped.
std::string Code(unsigned token)
{
    std::string code;
    for (int shift = 24; shift >= 0; shift -= 8)
        if (const char c = static_cast<char>((token >> shift) & 0xFFu))
            code += c;
    return code;
}

} // namespace

void TelemetryInterface::Construct(NetworkManager* manager)
{
    mpManager = manager;
    mbEventPending = false;
    spInstance = this;
}

void TelemetryInterface::InitialiseEvent(unsigned module, unsigned group, unsigned string)
{
    if (spInstance != nullptr) {
        spInstance->mEvent.Construct(module, group, string, spInstance->mpManager);
        spInstance->mbEventPending = true;
    }
    sPendingEvent = Code(module);
    sPendingEvent.append(1, ' ').append(Code(group)).append(1, ' ').append(Code(string));
    sbEventStarted = true;
}

void TelemetryInterface::AddParameter(unsigned key, const std::string& value)
{
    if (sbEventStarted)
        sPendingEvent.append(1, ' ').append(Code(key)).append(1, '=').append(value);
}

void TelemetryInterface::AddStringParameter(unsigned key, vystl::wstring value)
{
    const std::string text = vystl::printable_ascii(value);
    if (spInstance != nullptr && spInstance->mbEventPending)
        spInstance->mEvent.AddStringParameter(key, WideToUtf8(value.c_str(), value.size()).c_str());
    AddParameter(key, text);
}

void TelemetryInterface::AddCharParameter(unsigned key, char value)
{
    if (spInstance != nullptr && spInstance->mbEventPending)
        spInstance->mEvent.AddCharParameter(key, value);
    AddParameter(key, std::string(1, value));
}

void TelemetryInterface::AddIntParameter(unsigned key, int value)
{
    if (spInstance != nullptr && spInstance->mbEventPending)
        spInstance->mEvent.AddIntParameter(key, value);
    AddParameter(key, std::to_string(value));
}

void TelemetryInterface::AddUInt64Parameter(unsigned key, uint64_t value)
{
    if (spInstance != nullptr && spInstance->mbEventPending)
        spInstance->mEvent.AddUInt64Parameter(key, value);
    AddParameter(key, std::to_string(value));
}

void TelemetryInterface::AddFloatParameter(unsigned key, float value)
{
    if (spInstance != nullptr && spInstance->mbEventPending)
        spInstance->mEvent.AddFloatParameter(key, value);
    AddParameter(key, std::to_string(value));
}

void TelemetryInterface::SendEvent()
{
    if (!sbEventStarted)
        return;
    sbEventStarted = false;
    if (spInstance != nullptr && spInstance->mbEventPending) {
        spInstance->mbEventPending = false;
        spInstance->mEvent.Send();
    }
    if (saKeptEvents.size() >= KU_KEPT_EVENTS)
        saKeptEvents.pop_front();
    saKeptEvents.push_back(std::move(sPendingEvent));
    sPendingEvent.clear();
}

void TelemetryInterface::SendBootTelemetry()
{
    if (spInstance != nullptr && spInstance->mpBootTelemetryState != nullptr &&
        *spInstance->mpBootTelemetryState == 0)
        *spInstance->mpBootTelemetryState = 1;
}

} // namespace CSNetwork
