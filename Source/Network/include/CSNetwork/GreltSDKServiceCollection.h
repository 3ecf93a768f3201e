#pragma once
// The service collection that runs on the network SDK alone: the SDK service (memory hooks on the
// network heap, the SDK's connection layer started, idled once per game update, and stopped) and
// the HTTP service (request types 26 to 29). The network manager drives it through its collection
// slot. Prepare and Release are resumable: a step that fails is tried again at the next call.
// Main thread only.

#include <cstdint>

#include "CSNetwork/GreltSDKHttpService.h"
#include "CSNetwork/GreltSDKService.h"
#include "CSNetwork/NetworkManager.h"
#include "HgxNetwork/NetworkServiceCollection.h"

namespace CSNetwork {

class GreltSDKServiceCollection : public IServiceCollection {
public:
    void Construct();
    // True once every step is done: the generic collection, the SDK service, the HTTP service.
    bool Prepare(HgxMemory::HeapMalloc* heap);
    bool TakesRequest(int32_t type) const override
    {
        return miPrepareStep >= 3 && mCollection.GetProvider(type) != nullptr;
    }
    void ProcessBeforeSimulation(HgxNetwork::ServerServiceUpdatesQueue* updates,
                                 HgxNetwork::ServerServiceResultsQueue* results) override;
    void ProcessAfterSimulation(const HgxNetwork::ServerServiceRequestQueue* requests,
                                const HgxNetwork::ServerOperationCancelQueue* cancels) override;
    bool HasActiveHttpRequest() const override { return mHttpService.GetActiveCount() > 0; }
    void HandleDisconnect() { mHttpService.HandleDisconnect(); }
    bool Release();
    void Destruct();

    HgxNetwork::GreltSDKHttpService& GetHttpService() { return mHttpService; }

private:
    HgxNetwork::NetworkServiceCollection mCollection;
    HgxNetwork::GreltSDKHttpService mHttpService;
    HgxNetwork::GreltSDKService mSdkService;
    HgxNetwork::NetworkServiceBase* mapServices[1] = {};
    int32_t miPrepareStep = 0;
    int32_t miReleaseStep = 0;
};

} // namespace CSNetwork
