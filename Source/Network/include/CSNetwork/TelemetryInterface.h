#pragma once
// The game's way into the platform telemetry. SendBootTelemetry lets the platform game object's
// boot telemetry begin: it moves the given state from 0 to 1.

namespace CSNetwork {

class NetworkManager;

class TelemetryInterface {
public:
    void Construct(NetworkManager* manager)
    {
        mpManager = manager;
        mbEventPending = false;
    }
    // The platform game object's boot-telemetry state, which SendBootTelemetry starts.
    void SetBootTelemetryState(int* state) { mpBootTelemetryState = state; }
    void SendBootTelemetry()
    {
        if (mpBootTelemetryState != nullptr && *mpBootTelemetryState == 0)
            *mpBootTelemetryState = 1;
    }

private:
    NetworkManager* mpManager = nullptr;
    bool mbEventPending = false;
    int* mpBootTelemetryState = nullptr;
};

} // namespace CSNetwork
