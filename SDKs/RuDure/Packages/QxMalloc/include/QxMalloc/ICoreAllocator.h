#pragma once
// The allocator interface that library code is handed instead of reaching the process heap.
// Every allocation names itself (for diagnostics) and passes flags; frees pass the size given at
// allocation, or 0 when the caller does not know it. Allocation failures return null.

#include <cstddef>
#include <cstdint>

namespace Vy {
namespace Allocator {

class ICoreAllocator {
public:
    // Extra facts a debugging caller passes with an allocation; the name comes first.
    struct DebugParams {
        const char* mpName = nullptr;
        const char* mpFile = nullptr;
        int miLine = 0;
    };

    virtual ~ICoreAllocator() = default;

    virtual void* Alloc(size_t size, const char* name, unsigned flags) = 0;
    // alignment is a power of two; alignmentOffset is the offset within the block that is to
    // be aligned.
    virtual void* Alloc(size_t size, const char* name, unsigned flags, unsigned alignment,
                        unsigned alignmentOffset = 0) = 0;
    virtual void Free(void* block, size_t size = 0) = 0;

    virtual void* AllocDebug(size_t size, const DebugParams& debugParams, unsigned flags)
    {
        return Alloc(size, debugParams.mpName, flags);
    }
    virtual void* AllocDebug(size_t size, const DebugParams& debugParams, unsigned flags, unsigned alignment,
                             unsigned alignmentOffset = 0)
    {
        return Alloc(size, debugParams.mpName, flags, alignment, alignmentOffset);
    }
};

} // namespace Allocator
} // namespace Vy
