#pragma once
// A registry of services that routes each request to the service registered for its type. Its
// two arrays (the services, one provider per request type) come from the network heap at Prepare
// and go back at Release.

#include <cstdint>

#include "HgxNetwork/NetworkServiceBase.h"

namespace HgxMemory {
class HeapMalloc;
}

namespace HgxNetwork {

class NetworkServiceCollection {
public:
    void Construct();
    // False when the heap has no room for the arrays (nothing is kept then).
    bool Prepare(HgxMemory::HeapMalloc* heap, NetworkServiceBase** services, int32_t serviceCount,
                 int32_t typeCount);
    bool RegisterServices(NetworkServiceBase** services, int32_t serviceCount, int32_t typeCount);
    // The service becomes the type's provider, replacing any earlier one; types outside the table
    // are ignored.
    void RegisterServiceProvider(int32_t type, NetworkServiceBase* service);
    NetworkServiceBase* GetProvider(int32_t type) const
    {
        return type >= 0 && type < miTypeCount ? mpProviders[type] : nullptr;
    }
    // Hands the request to its type's provider; a request of a type nobody serves is dropped.
    void ProcessServiceRequest(const ServerServiceRequest* request);
    // Every service hears the cancellation.
    void CancelOperation(int32_t operation);
    // Routes each request of the queue that this collection serves, in arrival order, then the
    // cancellations.
    void Dispatch(const ServerServiceRequestQueue* requests, const ServerOperationCancelQueue* cancels);
    void UnregisterServices();
    bool Release();
    void Destruct() { }

    int32_t GetServiceCount() const { return miServiceCount; }

private:
    HgxMemory::HeapMalloc* mpHeap = nullptr;
    NetworkServiceBase** mpServices = nullptr;
    int32_t miServiceCount = 0;
    NetworkServiceBase** mpProviders = nullptr;
    int32_t miTypeCount = 0;
};

} // namespace HgxNetwork
