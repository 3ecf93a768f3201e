#pragma once
// A shared, reference-counted holder of one memory block. It is itself taken from the allocator
// it remembers and gives itself back to it when the last reference is released.

#include "QxMalloc/ICoreAllocator.h"

namespace Vy {
namespace IO {

class SharedPointer {
public:
    // Takes a holder from the allocator (with the given allocation name); null when it cannot.
    // The count starts at 1. With freeData the block is freed through the allocator at the end.
    static SharedPointer* Create(Vy::Allocator::ICoreAllocator* allocator, void* data, bool freeData,
                                 const char* name);

    void* GetPointer() const { return mpData; }
    int AddRef() { return ++miRefCount; }
    // Above a count of 1 decrements and returns the count; otherwise frees the block when
    // asked to, destroys the holder and returns 0.
    int Release();

private:
    SharedPointer(Vy::Allocator::ICoreAllocator* allocator, void* data, bool freeData)
        : mpAllocator(allocator), mpData(data), mbFreeData(freeData)
    {
    }

    Vy::Allocator::ICoreAllocator* mpAllocator;
    void* mpData;
    int miRefCount = 1;
    bool mbFreeData;
};

} // namespace IO
} // namespace Vy
