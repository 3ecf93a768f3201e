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

TelemetryEvent& TelemetryEvent::operator=(const TelemetryEvent& other)
{
    if (this == &other)
        return *this;
    meType = other.meType;
    mpManager = other.mpManager;
    mRecord = other.mRecord;
    muCount = 0;
    for (const Attribute& attribute : other.getAttributes()) {
        Attribute& slot = NextSlot();
        slot.muCode = attribute.muCode;
        slot.mbIsString = attribute.mbIsString;
        slot.mText.assign(attribute.mText);
        slot.miValue = attribute.miValue;
    }
    return *this;
}

void TelemetryEvent::Reserve(std::size_t attributes, std::size_t textBytes)
{
    if (maSlots.size() < attributes)
        maSlots.resize(attributes);
    for (Attribute& slot : maSlots)
        slot.mText.reserve(textBytes);
}

TelemetryEvent::Attribute& TelemetryEvent::NextSlot()
{
    if (muCount == maSlots.size())
        maSlots.emplace_back();
    return maSlots[muCount++];
}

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
    muCount = 0;
    TelemetryApiInitEvent3(&mRecord, module, group, string);
}

void TelemetryEvent::Encode(std::uint32_t code, std::string_view text, bool isString, int value)
{
    const Token token(code);
    Attribute& slot = NextSlot();
    slot.muCode = code;
    slot.mbIsString = isString;
    slot.mText.assign(text);
    slot.miValue = value;
    if (isString)
        TelemetryApiEncAttributeString(&mRecord, token.macText, slot.mText.c_str());
    else
        TelemetryApiEncAttributeInt(&mRecord, token.macText, value);
}

void TelemetryEvent::AddStringParameter(std::uint32_t code, const char* text)
{
    Encode(code, text ? text : "", true, 0);
}

void TelemetryEvent::AddIntParameter(std::uint32_t code, int value)
{
    Encode(code, std::string_view(), false, value);
}

void TelemetryEvent::AddCharParameter(std::uint32_t code, char value)
{
    const Token token(code);
    TelemetryApiEncAttributeChar(&mRecord, token.macText, value);
    Attribute& slot = NextSlot();
    slot.muCode = code;
    slot.mbIsString = true;
    slot.mText.assign(1, value);
    slot.miValue = 0;
}

void TelemetryEvent::AddFloatParameter(std::uint32_t code, float value)
{
    const Token token(code);
    TelemetryApiEncAttributeFloat(&mRecord, token.macText, value);
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    Attribute& slot = NextSlot();
    slot.muCode = code;
    slot.mbIsString = true;
    slot.mText.assign(text);
    slot.miValue = 0;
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
    if (muCount == 0)
        AddIntParameter(MakeTelemetryCode("DFLT"), 1);
    mpManager->QueueTelemetryEvent(*this);
    mpManager->QueueTelemetryRecord(mRecord);
}

} // namespace CSNetwork
