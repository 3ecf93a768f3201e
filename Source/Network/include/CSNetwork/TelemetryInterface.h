#pragma once
// The game's way into the platform telemetry. SendBootTelemetry lets the platform game object's
// boot telemetry begin: it moves the given state from 0 to 1. The game builds one event at a time
// (initialise, parameters, send); a sent event goes to the network manager's telemetry queue when
// telemetry is enabled and the player allows usage sharing, and the online services' collection
// submits it after the game step. The latest events are also kept in memory, as text, for
// whoever wants to look.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "CSNetwork/TelemetryEvent.h"
#include "VySTL/string.h"

namespace CSNetwork {

class NetworkManager;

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
    static void AddStringParameter(unsigned key, vystl::wstring value);
    static void AddCharParameter(unsigned key, char value);
    static void AddIntParameter(unsigned key, int value);
    static void AddUInt64Parameter(unsigned key, uint64_t value);
    static void AddFloatParameter(unsigned key, float value);
    static void SendEvent();
    // Starts the boot telemetry of the instance (nothing before one is constructed).
    static void SendBootTelemetry();

    // The game's events sent so far, oldest first, at most KU_KEPT_EVENTS of them: the three
    // codes ("GAME EVNT FINI"), then " name=value" for each parameter in the order given (text
    // outside ASCII shown as '?').
    static constexpr std::size_t KU_KEPT_EVENTS = 256;
    static const std::deque<std::string>& GetKeptEvents() { return saKeptEvents; }
    static void ClearKeptEvents() { saKeptEvents.clear(); }

private:
    static void AddParameter(unsigned key, const std::string& value);

    static TelemetryInterface* spInstance;
    static std::deque<std::string> saKeptEvents;
    static std::string sPendingEvent;
    static bool sbEventStarted;

    NetworkManager* mpManager = nullptr;
    bool mbEventPending = false;
    TelemetryEvent mEvent;
    int* mpBootTelemetryState = nullptr;
};

} // namespace CSNetwork
