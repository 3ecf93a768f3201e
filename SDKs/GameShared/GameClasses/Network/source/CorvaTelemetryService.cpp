#include "HgxNetwork/CorvaTelemetryService.h"

#include "CorvaSDK/CorvaHub.h"
#include "CorvaSDK/TelemetryAPI.h"

namespace HgxNetwork {

void CorvaTelemetryService::Initialise(Corva::CorvaHub* hub, HgxMemory::HeapMallocRefCoreAllocator* allocator,
                                       Corva::CorvaNetworkAdapter::ConnApiAdapter* adapter)
{
    CorvaServiceBase::Initialise(hub, allocator, adapter);
    Corva::Telemetry::TelemetryAPI::TelemetryApiParams params;
    params.mFirst = KI_MODULE_FIRST;
    params.mSecond = KI_MODULE_SECOND;
    params.mExtended = 1;
    params.mBufferSize = KI_MODULE_BUFFER_BYTES;
    Corva::Telemetry::TelemetryAPI::createAPI(hub, params);
}

uint32_t CorvaTelemetryService::ProcessAfterSimulation(const TelemetryEventQueue* queue)
{
    Corva::Telemetry::TelemetryAPI* api = Corva::Telemetry::TelemetryAPI::getAPI(GetHub());
    TelemetryApiRefT* module = api != nullptr ? api->getModule() : nullptr;
    if (module == nullptr)
        return 0;
    uint32_t taken = 0;
    const uint32_t count = queue == nullptr ? 0
                           : queue->muCount < TelemetryEventQueue::KU_CAPACITY
                               ? queue->muCount
                               : TelemetryEventQueue::KU_CAPACITY;
    for (uint32_t i = 0; i < count; ++i) {
        // The module is handed a copy: the queue stays as the game wrote it.
        const TelemetryApiEvent3T event = queue->maEvents[i];
        if (TelemetryApiSubmitEvent3(module, &event) >= 0)
            ++taken;
    }
    TelemetryApiUpdate(module);
    return taken;
}

} // namespace HgxNetwork
