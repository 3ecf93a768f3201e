/*
 * Counts the owners of a data block; the object itself lives in memory from the same allocator, so
 * Release destroys it by hand.
 */
#include "VyIO/SharedPointer.h"

#include <new>

namespace Vy {
namespace IO {

SharedPointer* SharedPointer::Create(Vy::Allocator::ICoreAllocator* allocator, void* data, bool freeData,
                                     const char* name)
{
    void* memory = allocator->Alloc(sizeof(SharedPointer), name, 0, alignof(SharedPointer));
    if (!memory)
        return nullptr;
    return new (memory) SharedPointer(allocator, data, freeData);
}

int SharedPointer::Release()
{
    if (miRefCount > 1)
        return --miRefCount;
    // Copied out first, because the member is gone once the destructor has run.
    Vy::Allocator::ICoreAllocator* allocator = mpAllocator;
    if (mbFreeData && mpData)
        allocator->Free(mpData, 0);
    this->~SharedPointer();
    allocator->Free(this, sizeof(SharedPointer));
    return 0;
}

} // namespace IO
} // namespace Vy
