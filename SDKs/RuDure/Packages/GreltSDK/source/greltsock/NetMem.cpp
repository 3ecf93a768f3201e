// The memory hooks and the memory-group stack.
#include "GreltSDK/NetMem.h"

#include <cstdlib>

#include "NetStatics.h"

namespace {

constexpr int32_t K_GROUP_DEPTH = 16;
constexpr int32_t K_DEFAULT_GROUP = 0x64666C74; // 'dflt'

void* HeapAlloc(int32_t size, int32_t, int32_t, void*)
{
    return size < 0 ? nullptr : std::malloc(static_cast<size_t>(size));
}

void HeapFree(void* block, int32_t, int32_t, void*)
{
    std::free(block);
}

constexpr GreltMemHooksT K_HEAP_HOOKS = {HeapAlloc, HeapFree};

struct GroupEntry {
    int32_t group;
    void* user;
};

GreltMemHooksT g_hooks = K_HEAP_HOOKS;
GroupEntry g_groups[K_GROUP_DEPTH] = {{K_DEFAULT_GROUP, nullptr}};
int32_t g_depth = 0;

} // namespace

void GreltMemSetHooks(const GreltMemHooksT& hooks)
{
    g_hooks = hooks;
}

GreltMemHooksT GreltMemGetHooks()
{
    return g_hooks;
}

void* GreltMemAlloc(int32_t size, int32_t memoryId, int32_t memoryGroup, void* groupUser)
{
    return g_hooks.alloc(size, memoryId, memoryGroup, groupUser);
}

void GreltMemFree(void* block, int32_t memoryId, int32_t memoryGroup, void* groupUser)
{
    g_hooks.free(block, memoryId, memoryGroup, groupUser);
}

void GreltMemGroupEnter(int32_t group, void* user)
{
    if (g_depth >= K_GROUP_DEPTH - 1)
        return;
    g_groups[++g_depth] = {group, user};
}

void GreltMemGroupLeave()
{
    if (g_depth >= 1)
        --g_depth;
}

void GreltMemGroupQuery(int32_t* group, void** user)
{
    if (group != nullptr)
        *group = g_groups[g_depth].group;
    if (user != nullptr)
        *user = g_groups[g_depth].user;
}

void GreltNetStatics::ResetMemory()
{
    g_hooks = K_HEAP_HOOKS;
    g_depth = 0;
}
