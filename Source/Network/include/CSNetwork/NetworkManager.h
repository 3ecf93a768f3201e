#pragma once
// The platform network layer's manager. Signed-out form: it never connects; telemetry events
// are queued while telemetry is enabled (off by default) and leave with ProcessAfterSimulation,
// which here only counts them.

#include <vector>

#include "CSNetwork/TelemetryEvent.h"

namespace CSNetwork {

class NetworkManager {
public:
    void Construct();
    bool Prepare() { return true; }
    void ProcessBeforeSimulation() { }
    // Sends the telemetry events queued in this update.
    void ProcessAfterSimulation();
    bool Release() { return true; }
    void Destruct();

    bool IsConnected() const { return false; }
    bool IsTelemetryEnabled() const { return mbTelemetryEnabled; }
    void SetTelemetryEnabled(bool enabled) { mbTelemetryEnabled = enabled; }

    void QueueTelemetryEvent(const TelemetryEvent& event) { mQueued.push_back(event); }
    // Events queued and not yet sent, and every event sent so far (for inspection).
    const std::vector<TelemetryEvent>& getQueuedEvents() const { return mQueued; }
    const std::vector<TelemetryEvent>& getSentEvents() const { return mSent; }

private:
    bool mbTelemetryEnabled = false;
    std::vector<TelemetryEvent> mQueued;
    std::vector<TelemetryEvent> mSent;
};

} // namespace CSNetwork
