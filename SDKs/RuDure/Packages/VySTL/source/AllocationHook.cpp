/*
 * Forwards the containers' allocations to the global array new and counts them for the whole
 * process.
 */
#include "VySTL/allocator.h"

#include <atomic>

namespace {
std::atomic<std::size_t> gAllocationCount{0};
}

void* operator new[](std::size_t size, const char*, int, unsigned, const char*, int)
{
    // Relaxed order is enough because the counter guards no other data; the increment itself stays
    // atomic across threads.
    gAllocationCount.fetch_add(1, std::memory_order_relaxed);
    return ::operator new[](size);
}

void operator delete[](void* block, const char*, int, unsigned, const char*, int) noexcept
{
    ::operator delete[](block);
}

namespace vystl {
std::size_t AllocationCount()
{
    return gAllocationCount.load(std::memory_order_relaxed);
}
} // namespace vystl
