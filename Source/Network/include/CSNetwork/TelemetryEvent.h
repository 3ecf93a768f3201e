#pragma once
// One telemetry event: a type and its attributes in the order added. Attribute names are
// four-character codes packed into 32 bits, the first character in the most significant byte.

#include <cstdint>
#include <string>
#include <vector>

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

class TelemetryEvent {
public:
    struct Attribute {
        std::uint32_t muCode;
        bool mbIsString;
        std::string mText;
        int miValue;
    };

    // Starts an event of type; it goes to the network manager's queue on Send.
    void Construct(ETelemetryEventType type, NetworkManager* manager);
    void AddStringParameter(std::uint32_t code, const char* text);
    void AddIntParameter(std::uint32_t code, int value);
    // Submits the event when telemetry is enabled; otherwise drops it.
    void Send();

    ETelemetryEventType getType() const { return meType; }
    const std::vector<Attribute>& getAttributes() const { return mAttributes; }

private:
    ETelemetryEventType meType = E_TELEMETRY_BOOT;
    NetworkManager* mpManager = nullptr;
    std::vector<Attribute> mAttributes;
};

} // namespace CSNetwork
