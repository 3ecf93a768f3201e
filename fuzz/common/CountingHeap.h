#pragma once
// The process heap behind the allocator interface, counting the blocks it has handed out and not
// yet got back, so a target can check that an input left nothing allocated.

#include <atomic>
#include <cstdlib>

#include "QxMalloc/ICoreAllocator.h"

namespace FuzzSupport {

class CountingHeap : public Vy::Allocator::ICoreAllocator {
public:
    void* Alloc(size_t size, const char*, unsigned) override
    {
        ++miLive;
        return std::malloc(size ? size : 1);
    }
    void* Alloc(size_t size, const char* name, unsigned flags, unsigned, unsigned) override
    {
        return Alloc(size, name, flags);
    }
    void Free(void* block, size_t) override
    {
        if (block) {
            --miLive;
            std::free(block);
        }
    }
    std::atomic<int> miLive{0};
};

} // namespace FuzzSupport
