/*
 * Each successful Alloc raises one atomic counter and each non-null Free lowers it, so zero means
 * nothing leaked.
 */
#pragma once
// A heap-backed ICoreAllocator for the tests that counts what is still outstanding.

#include <atomic>
#include <cstdlib>

#include "QxMalloc/ICoreAllocator.h"

class TestAllocator : public Vy::Allocator::ICoreAllocator {
public:
    void* Alloc(size_t size, const char* name, unsigned flags) override { return Alloc(size, name, flags, 16, 0); }
    void* Alloc(size_t size, const char*, unsigned, unsigned alignment, unsigned) override
    {
        // posix_memalign rejects alignments below pointer size, so 4 becomes 8 on a 64-bit build.
        alignment = alignment < sizeof(void*) ? sizeof(void*) : alignment;
        void* block = nullptr;
        // Size 0 may yield a null block, which would be counted here yet skipped by Free.
        if (posix_memalign(&block, alignment, size ? size : 1) != 0)
            return nullptr;
        ++miOutstanding;
        return block;
    }
    void Free(void* block, size_t) override
    {
        if (!block)
            return;
        --miOutstanding;
        std::free(block);
    }

    std::atomic<int> miOutstanding{0};
};
