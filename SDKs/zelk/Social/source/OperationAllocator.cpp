#include "OperationAllocator.h"

#include <new>

#include "fnd/MemoryPool.h"

namespace zelk {

namespace {

// Room for some two hundred operations at once (with their shared counts), more than the screens
// ever have running.
constexpr size_t K_SOCIAL_OPERATION_MEMORY = size_t(128) << 10;

fnd::MemoryPool& socialOperationMemory()
{
    // Never freed: an operation may be let go of up to the program's very end.
    static fnd::MemoryPool* const spPool = new fnd::MemoryPool(K_SOCIAL_OPERATION_MEMORY);
    return *spPool;
}

} // namespace

void* allocateOperationBlock(size_t size)
{
    void* block = socialOperationMemory().allocate(size);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void releaseOperationBlock(void* block) noexcept
{
    socialOperationMemory().release(block);
}

} // namespace zelk
