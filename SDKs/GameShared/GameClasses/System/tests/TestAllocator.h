#pragma once
// A heap allocator for tests that counts live blocks, so a test can check that everything it
// allocated came back.

#include <cstdlib>

#include "QxMalloc/ICoreAllocator.h"

class TestAllocator : public Vy::Allocator::ICoreAllocator {
public:
    void* Alloc(size_t size, const char* name, unsigned flags) override
    {
        return Alloc(size, name, flags, 16, 0);
    }
    void* Alloc(size_t size, const char* name, unsigned, unsigned alignment, unsigned) override
    {
        mpLastName = name;
        if (mbFail)
            return nullptr;
        ++miLive;
        return std::aligned_alloc(alignment < 16 ? 16 : alignment, (size + 15) / 16 * 16);
    }
    void Free(void* block, size_t) override
    {
        if (block == nullptr)
            return;
        --miLive;
        std::free(block);
    }

    int miLive = 0;
    bool mbFail = false;
    const char* mpLastName = nullptr;
};
