#include "VyIO/Allocator.h"

#include <cstdlib>

namespace Vy {
namespace IO {
namespace {

// The process heap behind the allocator interface.
class MallocCoreAllocator : public Vy::Allocator::ICoreAllocator {
public:
    void* Alloc(size_t size, const char*, unsigned) override { return std::malloc(size ? size : 1); }
    void* Alloc(size_t size, const char*, unsigned, unsigned alignment, unsigned) override
    {
        void* block = nullptr;
        if (alignment < sizeof(void*))
            alignment = sizeof(void*);
        return posix_memalign(&block, alignment, size ? size : 1) == 0 ? block : nullptr;
    }
    void Free(void* block, size_t) override { std::free(block); }
};

Vy::Allocator::ICoreAllocator* DefaultAllocator()
{
    static MallocCoreAllocator sAllocator;
    return &sAllocator;
}

} // namespace

Vy::Allocator::ICoreAllocator* gpCoreAllocator = nullptr;

Vy::Allocator::ICoreAllocator* GetAllocator()
{
    // The first call settles the allocator once, even when several threads race to it.
    static const bool sSet = [] {
        if (!gpCoreAllocator)
            gpCoreAllocator = DefaultAllocator();
        return true;
    }();
    (void)sSet;
    return gpCoreAllocator;
}

} // namespace IO
} // namespace Vy
