/*
 * Supplies system memory through replaceable function pointers. gHooks starts as a copy of the
 * constant defaults, so changes made through the mutable reference leave the defaults intact for
 * restoring.
 */
#include "SystemMemory.h"

#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace Vy {
namespace Allocator {

namespace {

void* HeapAllocate(size_t size)
{
    return std::malloc(size);
}

void HeapFree(void* block)
{
    std::free(block);
}

void* Map(size_t size)
{
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // mmap signals failure with MAP_FAILED, which is not null, while the hook promises null.
    return block == MAP_FAILED ? nullptr : block;
}

void Unmap(void* block, size_t size)
{
    munmap(block, size);
}

constexpr SystemMemoryHooks K_DEFAULT_HOOKS = {HeapAllocate, HeapFree, Map, Unmap};
SystemMemoryHooks gHooks = K_DEFAULT_HOOKS;

} // namespace

SystemMemoryHooks& GetSystemMemoryHooks()
{
    return gHooks;
}

const SystemMemoryHooks& GetDefaultSystemMemoryHooks()
{
    return K_DEFAULT_HOOKS;
}

size_t GetSystemPageSize()
{
    const long size = sysconf(_SC_PAGESIZE);
    // sysconf returns -1 on failure.
    return size > 0 ? size_t(size) : 4096;
}

} // namespace Allocator
} // namespace Vy
