/*
 * Hands out one shared allocator whose blocks come from the C heap, each aligned to at least
 * std::max_align_t.
 */
#include "DefaultAllocator.h"

#include <cstdlib>

namespace CSGame {
namespace {

class HeapAllocator final : public Vy::Allocator::ICoreAllocator {
public:
    void* Alloc(size_t size, const char* name, unsigned flags) override
    {
        return Alloc(size, name, flags, alignof(std::max_align_t), 0);
    }
    void* Alloc(size_t size, const char*, unsigned, unsigned alignment, unsigned) override
    {
        if (alignment < alignof(std::max_align_t))
            alignment = alignof(std::max_align_t);
        // std::aligned_alloc expects a size that is a multiple of the alignment, so 20 bytes at 16
        // become 32, and a zero request takes one whole alignment unit.
        const size_t rounded = (size + alignment - 1) / alignment * alignment;
        return std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded);
    }
    void Free(void* block, size_t) override { std::free(block); }
};

} // namespace

Vy::Allocator::ICoreAllocator* GetServiceAllocator()
{
    static HeapAllocator allocator;
    return &allocator;
}

} // namespace CSGame
