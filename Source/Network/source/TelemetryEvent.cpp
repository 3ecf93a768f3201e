#include "CSNetwork/TelemetryEvent.h"

#include <cinttypes>
#include <cstdio>

#include "CSNetwork/NetworkManager.h"

namespace CSNetwork {

const TelemetryEventIds TelemetryEvent::maTelemetryEventIds[4] = {
    {MakeTelemetryCode("BOOT"), MakeTelemetryCode("STRT"), MakeTelemetryCode("SESS")},
    {MakeTelemetryCode("BOOT"), MakeTelemetryCode("ENDS"), MakeTelemetryCode("SESS")},
    {MakeTelemetryCode("HDWR"), MakeTelemetryCode("TLM3"), MakeTelemetryCode("CONS")},
    {MakeTelemetryCode("GAME"), MakeTelemetryCode("PLYR"), MakeTelemetryCode("FRND")},
};

namespace {

// The token's four characters, terminated.
struct Token {
    explicit Token(std::uint32_t code)
    {
        for (int i = 0; i < 4; ++i)
            macText[i] = static_cast<char>((code >> (24 - 8 * i)) & 0xFFu);
        macText[4] = '\0';
    }
    char macText[5];
};

} // namespace

void TelemetryEvent::Construct(ETelemetryEventType type, NetworkManager* manager)
{
    const int index = static_cast<int>(type);
    const TelemetryEventIds& ids = maTelemetryEventIds[index >= 0 && index < 4 ? index : 0];
    Construct(ids.muModule, ids.muGroup, ids.muString, manager);
    meType = type;
}

void TelemetryEvent::Construct(std::uint32_t module, std::uint32_t group, std::uint32_t string,
                               NetworkManager* manager)
{
    meType = E_TELEMETRY_BOOT;
    mpManager = manager;
    mAttributes.clear();
    TelemetryApiInitEvent3(&mRecord, module, group, string);
}

void TelemetryEvent::Encode(std::uint32_t code, const std::string& text, bool isString, int value)
{
    const Token token(code);
    if (isString)
        TelemetryApiEncAttributeString(&mRecord, token.macText, text.c_str());
    else
        TelemetryApiEncAttributeInt(&mRecord, token.macText, value);
    mAttributes.push_back(Attribute{code, isString, text, value});
}

void TelemetryEvent::AddStringParameter(std::uint32_t code, const char* text)
{
    Encode(code, text ? text : "", true, 0);
}

void TelemetryEvent::AddIntParameter(std::uint32_t code, int value)
{
    Encode(code, std::string(), false, value);
}

void TelemetryEvent::AddCharParameter(std::uint32_t code, char value)
{
    const Token token(code);
    TelemetryApiEncAttributeChar(&mRecord, token.macText, value);
    mAttributes.push_back(Attribute{code, true, std::string(1, value), 0});
}

void TelemetryEvent::AddFloatParameter(std::uint32_t code, float value)
{
    const Token token(code);
    TelemetryApiEncAttributeFloat(&mRecord, token.macText, value);
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    mAttributes.push_back(Attribute{code, true, text, 0});
}

void TelemetryEvent::AddUInt64Parameter(std::uint32_t code, std::uint64_t value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%" PRIu64, value);
    Encode(code, text, true, 0);
}

void TelemetryEvent::Send()
{
    if (mpManager == nullptr || !mpManager->IsTelemetryEnabled() || !mpManager->IsShareUsageAllowed())
        return;
    if (mAttributes.empty())
        AddIntParameter(MakeTelemetryCode("DFLT"), 1);
    mpManager->QueueTelemetryEvent(*this);
    mpManager->QueueTelemetryRecord(mRecord);
}

} // namespace CSNetwork
