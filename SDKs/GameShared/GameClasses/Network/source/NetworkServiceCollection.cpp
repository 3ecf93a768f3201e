#include "HgxNetwork/NetworkServiceCollection.h"

#include "HgxMemory/HeapMalloc.h"

namespace HgxNetwork {

void NetworkServiceCollection::Construct()
{
    mpHeap = nullptr;
    mpServices = nullptr;
    miServiceCount = 0;
    mpProviders = nullptr;
    miTypeCount = 0;
}

bool NetworkServiceCollection::Prepare(HgxMemory::HeapMalloc* heap, NetworkServiceBase** services,
                                       int32_t serviceCount, int32_t typeCount)
{
    mpHeap = heap;
    return RegisterServices(services, serviceCount, typeCount);
}

bool NetworkServiceCollection::RegisterServices(NetworkServiceBase** services, int32_t serviceCount,
                                                int32_t typeCount)
{
    UnregisterServices();
    if (mpHeap == nullptr || serviceCount < 0 || typeCount < 0)
        return false;
    auto** serviceArray = static_cast<NetworkServiceBase**>(
        mpHeap->Malloc(sizeof(NetworkServiceBase*) * static_cast<size_t>(serviceCount > 0 ? serviceCount : 1),
                       alignof(NetworkServiceBase*)));
    auto** providers = static_cast<NetworkServiceBase**>(
        mpHeap->Malloc(sizeof(NetworkServiceBase*) * static_cast<size_t>(typeCount > 0 ? typeCount : 1),
                       alignof(NetworkServiceBase*)));
    if (serviceArray == nullptr || providers == nullptr) {
        if (serviceArray != nullptr)
            mpHeap->Free(serviceArray);
        if (providers != nullptr)
            mpHeap->Free(providers);
        return false;
    }
    for (int32_t i = 0; i < serviceCount; ++i)
        serviceArray[i] = services[i];
    for (int32_t i = 0; i < typeCount; ++i)
        providers[i] = nullptr;
    mpServices = serviceArray;
    miServiceCount = serviceCount;
    mpProviders = providers;
    miTypeCount = typeCount;
    for (int32_t i = 0; i < miServiceCount; ++i)
        mpServices[i]->RegisterServices(this);
    return true;
}

void NetworkServiceCollection::RegisterServiceProvider(int32_t type, NetworkServiceBase* service)
{
    if (type >= 0 && type < miTypeCount)
        mpProviders[type] = service;
}

void NetworkServiceCollection::ProcessServiceRequest(const ServerServiceRequest* request)
{
    if (NetworkServiceBase* provider = GetProvider(request->miType))
        provider->ProcessServerServiceRequest(request);
}

void NetworkServiceCollection::CancelOperation(int32_t operation)
{
    for (int32_t i = 0; i < miServiceCount; ++i)
        mpServices[i]->CancelServerOperation(operation);
}

void NetworkServiceCollection::Dispatch(const ServerServiceRequestQueue* requests,
                                        const ServerOperationCancelQueue* cancels)
{
    for (int32_t i = 0; i < requests->GetCount(); ++i)
        ProcessServiceRequest(requests->GetMessage(i));
    const uint32_t count = cancels->muCount < ServerOperationCancelQueue::KI_CAPACITY
                               ? cancels->muCount
                               : ServerOperationCancelQueue::KI_CAPACITY;
    for (uint32_t i = 0; i < count; ++i)
        CancelOperation(cancels->maIds[i]);
}

void NetworkServiceCollection::UnregisterServices()
{
    if (mpHeap != nullptr) {
        if (mpProviders != nullptr)
            mpHeap->Free(mpProviders);
        if (mpServices != nullptr)
            mpHeap->Free(mpServices);
    }
    mpProviders = nullptr;
    mpServices = nullptr;
    miServiceCount = 0;
    miTypeCount = 0;
}

bool NetworkServiceCollection::Release()
{
    UnregisterServices();
    mpHeap = nullptr;
    return true;
}

} // namespace HgxNetwork
