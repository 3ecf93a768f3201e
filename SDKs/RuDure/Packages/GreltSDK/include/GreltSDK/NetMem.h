#pragma once
// The network SDK's memory: every block comes from the host's two hooks (GreltMemAlloc and
// GreltMemFree), tagged with the asking module's four-character memory id and the memory group
// and user pointer that were current when the module was created. The group stack lets a caller
// charge the modules it creates to its own group; it is used on the main thread only and holds 15
// pushed groups above the fixed bottom entry 'dflt'.

#include <cstdint>

// The host's allocation pair. alloc returns a block of at least size bytes aligned to 4, or null
// when its heap is exhausted; free takes back a block alloc gave.
struct GreltMemHooksT {
    void* (*alloc)(int32_t size, int32_t memoryId, int32_t memoryGroup, void* groupUser);
    void (*free)(void* block, int32_t memoryId, int32_t memoryGroup, void* groupUser);
};

// Binds the host's pair; until a host binds one the SDK uses the C library's heap.
void GreltMemSetHooks(const GreltMemHooksT& hooks);
// The pair bound now.
GreltMemHooksT GreltMemGetHooks();

void* GreltMemAlloc(int32_t size, int32_t memoryId, int32_t memoryGroup, void* groupUser);
void GreltMemFree(void* block, int32_t memoryId, int32_t memoryGroup, void* groupUser);

// Pushes {group, user}; ignored when 15 groups are already pushed.
void GreltMemGroupEnter(int32_t group, void* user);
// Pops one pushed group; ignored when none is pushed.
void GreltMemGroupLeave();
// The top group and user pointer, into whichever pointer is not null.
void GreltMemGroupQuery(int32_t* group, void** user);
