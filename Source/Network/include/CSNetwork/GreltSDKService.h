#pragma once
// The network SDK's memory supplier: while prepared, every block the SDK allocates comes from the
// heap the service was given and goes back to it (the SDK's memory id, group and user pointer are
// not used). When the heap has no room, its live blocks are traced and the SDK gets null, which
// each SDK module reports in its own way. One service is prepared at a time; Prepare and Release
// run on the main thread, while the SDK's threads may allocate in between.

#include <cstdint>

#include "GreltSDK/NetMem.h"

namespace HgxMemory {
class HeapMalloc;
}

namespace HgxNetwork {

class GreltSDKService {
public:
    // Binds the SDK's memory hooks to heap, which stays the caller's and must outlive Release.
    void Prepare(HgxMemory::HeapMalloc* heap);
    // Gives the SDK back the hooks it had before Prepare.
    void Release();

    // The hooks: a block of size bytes aligned to 4 from the prepared heap, or null.
    static void* GreltMemAlloc(int32_t size, int32_t memoryId, int32_t memoryGroup, void* groupUser);
    static void GreltMemFree(void* block, int32_t memoryId, int32_t memoryGroup, void* groupUser);

private:
    static HgxMemory::HeapMalloc* spHeap;
    GreltMemHooksT mPrevious{};
    bool mbPrepared = false;
};

} // namespace HgxNetwork
