#pragma once
// The game's way into the platform telemetry. SendBootTelemetry lets the platform game object's
// boot telemetry begin: it moves the given state from 0 to 1. The game builds one event at a time
// (initialise, parameters, send); a sent event goes to the network manager's telemetry queue when
// telemetry is enabled and the player allows usage sharing, and the online services' collection
// submits it after the game step. The latest events are also kept in memory, as text, for
// whoever wants to look.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "CSNetwork/TelemetryEvent.h"
#include "VySTL/string.h"

namespace CSNetwork {

class NetworkManager;

// The latest events' texts, oldest first, in a ring of kept texts: a text written over an older
// one keeps its room, so once the texts have room (Reserve) keeping one makes no heap call.
class KeptEventTexts {
public:
    explicit KeptEventTexts(std::size_t capacity) : maTexts(capacity) { }

    std::size_t size() const { return muCount; }
    bool empty() const { return muCount == 0; }
    // The i-th oldest kept text.
    const std::string& operator[](std::size_t i) const { return maTexts[(muOldest + i) % maTexts.size()]; }
    const std::string& front() const { return (*this)[0]; }
    const std::string& back() const { return (*this)[muCount - 1]; }
    void clear() { muOldest = muCount = 0; }
    // Room for texts of up to bytes bytes in every place.
    void Reserve(std::size_t bytes);
    // Keeps a copy of text, in place of the oldest once the ring is full.
    void Push(std::string_view text);

private:
    std::vector<std::string> maTexts;
    std::size_t muOldest = 0;
    std::size_t muCount = 0;
};

class TelemetryInterface {
public:
    TelemetryInterface() = default;
    TelemetryInterface(const TelemetryInterface&) = delete;
    TelemetryInterface& operator=(const TelemetryInterface&) = delete;
    // The static operations never reach an instance that is gone.
    ~TelemetryInterface()
    {
        if (spInstance == this)
            spInstance = nullptr;
    }

    // Also makes this the instance GetTelemetryInterface returns.
    void Construct(NetworkManager* manager);
    // The instance inside the platform game object; null before it is constructed.
    static TelemetryInterface* GetTelemetryInterface() { return spInstance; }

    // The platform game object's boot-telemetry state, which SendBootTelemetry starts.
    void SetBootTelemetryState(int* state) { mpBootTelemetryState = state; }

    static void InitialiseEvent(unsigned module, unsigned group, unsigned string);
    static void AddStringParameter(unsigned key, const vystl::wstring& value);
    static void AddCharParameter(unsigned key, char value);
    static void AddIntParameter(unsigned key, int value);
    static void AddUInt64Parameter(unsigned key, uint64_t value);
    static void AddFloatParameter(unsigned key, float value);
    static void SendEvent();
    // Starts the boot telemetry of the instance (nothing before one is constructed).
    static void SendBootTelemetry();

    // The game's events sent so far, oldest first, at most KU_KEPT_EVENTS of them: the three
    // codes ("GAME EVNT FINI"), then " name=value" for each parameter in the order given (text
    // outside ASCII shown as '?'). Construct gives the texts and the event being written room
    // for KU_KEPT_EVENT_BYTES bytes each, so that events within it make no heap call here.
    static constexpr std::size_t KU_KEPT_EVENTS = 256;
    static constexpr std::size_t KU_KEPT_EVENT_BYTES = 512;
    // The room of the event being written: attributes and bytes of each attribute's text.
    static constexpr std::size_t KU_KEPT_EVENT_ATTRIBUTES = 40;
    static constexpr std::size_t KU_KEPT_ATTRIBUTE_BYTES = 32;
    static const KeptEventTexts& GetKeptEvents() { return saKeptEvents; }
    static void ClearKeptEvents() { saKeptEvents.clear(); }

private:
    // Appends " name=" for the key to the event being written (when one is).
    static bool BeginParameter(unsigned key);
    static void AddParameter(unsigned key, std::string_view value);

    static TelemetryInterface* spInstance;
    static KeptEventTexts saKeptEvents;
    static std::string sPendingEvent;
    // The UTF-8 form of a string parameter, kept.
    static std::string sUtf8;
    static bool sbEventStarted;

    NetworkManager* mpManager = nullptr;
    bool mbEventPending = false;
    TelemetryEvent mEvent;
    int* mpBootTelemetryState = nullptr;
};

} // namespace CSNetwork
