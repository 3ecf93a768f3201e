#pragma once
// Binds the game's telemetry delegates to an in-memory record: every event sent, in order, with
// its three codes and its parameters as "name=value" texts in the order they were passed. Link
// the game library to use it.

#include <cstdint>
#include <string>
#include <vector>

#include "VySTL/string.h"
#include "ZarvoLibInterfaces/TelemetryInterface.h"

namespace TelemetryTest {

struct Event {
    std::string mModule, mGroup, mString;
    std::vector<std::string> maParameters;

    // The value of the first parameter of that name; empty when there is none.
    std::string Value(const std::string& name) const
    {
        for (const std::string& parameter : maParameters)
            if (parameter.compare(0, name.size() + 1, name + "=") == 0)
                return parameter.substr(name.size() + 1);
        return std::string();
    }
};

struct Recorder {
    std::vector<Event> maEvents;
    Event mPending;
    bool mbPending = false;

    // The sent events whose third code is string.
    int Count(const std::string& string) const
    {
        int n = 0;
        for (const Event& event : maEvents)
            n += event.mString == string;
        return n;
    }
    // The sent events whose third code is string, in the order they were sent: a test of one
    // kind of event is not thrown by others the same play sends (an achievement earned on the
    // way, say).
    std::vector<Event> Named(const std::string& string) const
    {
        std::vector<Event> named;
        for (const Event& event : maEvents)
            if (event.mString == string)
                named.push_back(event);
        return named;
    }
};

inline Recorder gRecorder;

inline std::string Code(unsigned token)
{
    std::string code;
    for (int shift = 24; shift >= 0; shift -= 8)
        if (const char c = static_cast<char>((token >> shift) & 0xFFu))
            code += c;
    return code;
}

inline std::string Narrow(const vystl::wstring& text)
{
    std::string narrow;
    for (char16_t unit : text)
        narrow += unit < 0x80 ? static_cast<char>(unit) : '?';
    return narrow;
}

inline void Add(unsigned key, const std::string& value)
{
    gRecorder.mPending.maParameters.push_back(Code(key) + "=" + value);
}

// Starts a fresh record and binds every delegate to it.
inline void Bind()
{
    using TI = ZarvoLib::Network::TelemetryInterface;
    gRecorder = Recorder();
    TI::mInitialiseEvent = [](unsigned module, unsigned group, unsigned string) {
        gRecorder.mPending = Event{Code(module), Code(group), Code(string), {}};
        gRecorder.mbPending = true;
    };
    TI::mAddStringParameter = [](unsigned key, const vystl::wstring& value) { Add(key, Narrow(value)); };
    TI::mAddCharParameter = [](unsigned key, char value) { Add(key, std::string(1, value)); };
    TI::mAddIntParameter = [](unsigned key, int value) { Add(key, std::to_string(value)); };
    TI::mAddUIntParameter = [](unsigned key, uint64_t value) { Add(key, std::to_string(value)); };
    TI::mAddFloatParameter = [](unsigned key, float value) { Add(key, std::to_string(value)); };
    TI::mSendEvent = [] {
        if (gRecorder.mbPending)
            gRecorder.maEvents.push_back(gRecorder.mPending);
        gRecorder.mbPending = false;
    };
    TI::mSendBootTelemetry = [] {};
}

// Every delegate back to unbound.
inline void Unbind()
{
    using TI = ZarvoLib::Network::TelemetryInterface;
    TI::mInitialiseEvent = nullptr;
    TI::mAddStringParameter = nullptr;
    TI::mAddCharParameter = nullptr;
    TI::mAddIntParameter = nullptr;
    TI::mAddUIntParameter = nullptr;
    TI::mAddFloatParameter = nullptr;
    TI::mSendEvent = nullptr;
    TI::mSendBootTelemetry = nullptr;
}

} // namespace TelemetryTest
