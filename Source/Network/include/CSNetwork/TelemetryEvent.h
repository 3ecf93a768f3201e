#pragma once
// One telemetry event: its three codes (module, group, string) and its attributes in the order
// added, also encoded as the network SDK's event record. Attribute names are four-character codes
// packed into 32 bits, the first character in the most significant byte. An event sent without
// attributes carries 'DFLT' = 1.
//
// The attributes are written into slots the event keeps: a slot's text keeps its room from one
// event to the next, and a copy of an event (the network manager keeps copies) writes into the
// copy's slots, so once the slots have room (Reserve) an event and its copies make no heap call.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "GreltSDK/TelemetryApi.h"

namespace CSNetwork {

class NetworkManager;

enum ETelemetryEventType {
    E_TELEMETRY_BOOT = 0,
    E_TELEMETRY_SHUTDOWN = 1,
    E_TELEMETRY_PLATFORM = 2,
    E_TELEMETRY_FRIENDS = 3,
};

// Packs "abcd" into 0x61626364.
constexpr std::uint32_t MakeTelemetryCode(const char (&code)[5])
{
    return (std::uint32_t(std::uint8_t(code[0])) << 24) | (std::uint32_t(std::uint8_t(code[1])) << 16) |
           (std::uint32_t(std::uint8_t(code[2])) << 8) | std::uint32_t(std::uint8_t(code[3]));
}

// The codes of each type: module, group, string.
struct TelemetryEventIds {
    std::uint32_t muModule;
    std::uint32_t muGroup;
    std::uint32_t muString;
};

class TelemetryEvent {
public:
    static const TelemetryEventIds maTelemetryEventIds[4];

    struct Attribute {
        std::uint32_t muCode;
        bool mbIsString;
        std::string mText;
        int miValue;
    };

    TelemetryEvent() = default;
    TelemetryEvent(const TelemetryEvent& other) { *this = other; }
    // The other's attributes written into this event's slots (their room kept).
    TelemetryEvent& operator=(const TelemetryEvent& other);
    TelemetryEvent(TelemetryEvent&&) noexcept = default;
    TelemetryEvent& operator=(TelemetryEvent&&) noexcept = default;

    // Room for attributes attributes of up to textBytes bytes of text each, kept from then on.
    void Reserve(std::size_t attributes, std::size_t textBytes);

    // Starts an event of type (its table codes); it goes to the network manager's queue on Send.
    void Construct(ETelemetryEventType type, NetworkManager* manager);
    // Starts an event of the game's own codes.
    void Construct(std::uint32_t module, std::uint32_t group, std::uint32_t string, NetworkManager* manager);
    void AddStringParameter(std::uint32_t code, const char* text);
    void AddIntParameter(std::uint32_t code, int value);
    void AddCharParameter(std::uint32_t code, char value);
    void AddFloatParameter(std::uint32_t code, float value);
    // The value as decimal text.
    void AddUInt64Parameter(std::uint32_t code, std::uint64_t value);
    // Queues the event when telemetry is enabled and the player allows usage sharing (adding
    // 'DFLT' = 1 to an event without attributes); otherwise drops it.
    void Send();
    const TelemetryApiEvent3T& getRecord() const { return mRecord; }

    ETelemetryEventType getType() const { return meType; }
    std::span<const Attribute> getAttributes() const { return {maSlots.data(), muCount}; }

private:
    void Encode(std::uint32_t code, std::string_view text, bool isString, int value);
    // The next attribute slot (its text's room kept).
    Attribute& NextSlot();

    ETelemetryEventType meType = E_TELEMETRY_BOOT;
    NetworkManager* mpManager = nullptr;
    // The first muCount slots are the event's attributes.
    std::vector<Attribute> maSlots;
    std::size_t muCount = 0;
    TelemetryApiEvent3T mRecord = {};
};

} // namespace CSNetwork
