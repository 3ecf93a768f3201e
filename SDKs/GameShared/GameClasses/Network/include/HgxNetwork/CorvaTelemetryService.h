#pragma once
// The game's telemetry events of each update go to the network SDK's telemetry module through the
// online client's telemetry API: after the game step every queued event is submitted, in order,
// and the module runs once. Events of updates without an online client, or before the module has
// its telemetry server (it gets one at sign-in), are dropped. It serves no game requests.

#include <cstdint>

#include "GreltSDK/TelemetryApi.h"
#include "HgxNetwork/CorvaServiceBase.h"

namespace HgxNetwork {

// One update's telemetry events; a full queue takes no more.
struct TelemetryEventQueue {
    static constexpr uint32_t KU_CAPACITY = 32;
    TelemetryApiEvent3T maEvents[KU_CAPACITY] = {};
    uint32_t muCount = 0;

    // False (nothing written) when the queue is full.
    bool Push(const TelemetryApiEvent3T& event)
    {
        if (muCount >= KU_CAPACITY)
            return false;
        maEvents[muCount++] = event;
        return true;
    }
    void Clear() { muCount = 0; }
};

class CorvaTelemetryService : public CorvaServiceBase {
public:
    // The telemetry module's create arguments and its 20,480-byte buffer.
    static constexpr int32_t KI_MODULE_FIRST = 0;
    static constexpr int32_t KI_MODULE_SECOND = 1;
    static constexpr int32_t KI_MODULE_BUFFER_BYTES = 20480;

    void Construct() { CorvaServiceBase::Construct(nullptr, 0); }
    bool Prepare() { return CorvaServiceBase::Prepare(); }
    bool Release() { return CorvaServiceBase::Release(); }

    void RegisterServices(NetworkServiceCollection*) override { }
    void ProcessServerServiceRequest(const ServerServiceRequest*) override { }
    void CancelServerOperation(int) override { }
    const char* GetDebugName() override { return "Telemetry Service"; }
    // Keeps the hub and makes its telemetry API (which owns the module).
    void Initialise(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator,
                    Corva::CorvaNetworkAdapter::ConnApiAdapter* adapter) override;

    // Submits the queue's events (copies) and runs the module once; how many it took.
    uint32_t ProcessAfterSimulation(const TelemetryEventQueue* queue);
};

} // namespace HgxNetwork
