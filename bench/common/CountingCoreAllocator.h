#pragma once
// A core allocator over the C heap that counts the blocks asked of it, for benchmarks that report
// allocations per operation.

#include <cstddef>
#include <cstdlib>

#include "QxMalloc/ICoreAllocator.h"

namespace BenchSupport {

class CountingCoreAllocator final : public Vy::Allocator::ICoreAllocator {
public:
    void* Alloc(size_t size, const char*, unsigned) override
    {
        ++miAllocations;
        return std::malloc(size ? size : 1);
    }
    void* Alloc(size_t size, const char* name, unsigned flags, unsigned, unsigned) override
    {
        return Alloc(size, name, flags);
    }
    void Free(void* block, size_t) override { std::free(block); }

    long miAllocations = 0;
};

} // namespace BenchSupport
