/*
 * Routes the SDK's memory hooks to one heap from Prepare until Release, which puts the previous
 * hooks back. The heap pointer is static because the hook functions have no instance.
 */
#include "CSNetwork/GreltSDKService.h"

#include "HgxMemory/HeapMalloc.h"

namespace HgxNetwork {

HgxMemory::HeapMalloc* GreltSDKService::spHeap = nullptr;

void GreltSDKService::Prepare(HgxMemory::HeapMalloc* heap)
{
    spHeap = heap;
    mPrevious = GreltMemGetHooks();
    mbPrepared = true;
    GreltMemSetHooks({&GreltSDKService::GreltMemAlloc, &GreltSDKService::GreltMemFree});
}

void GreltSDKService::Release()
{
    // Without a Prepare there are no saved hooks in mPrevious to restore, so a repeated Release
    // does nothing.
    if (!mbPrepared)
        return;
    GreltMemSetHooks(mPrevious);
    mbPrepared = false;
    spHeap = nullptr;
}

void* GreltSDKService::GreltMemAlloc(int32_t size, int32_t, int32_t, void*)
{
    if (size < 0)
        return nullptr;
    void* block = spHeap->Malloc(static_cast<size_t>(size), 4);
    if (block == nullptr)
        spHeap->PrintAllocations();
    return block;
}

void GreltSDKService::GreltMemFree(void* block, int32_t, int32_t, void*)
{
    if (block != nullptr)
        spHeap->Free(block);
}

} // namespace HgxNetwork
