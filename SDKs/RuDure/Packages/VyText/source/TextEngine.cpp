#include "VyText/TextEngine.h"

namespace Vy {
namespace Text {

Vy::Allocator::ICoreAllocator* gpCoreAllocator = nullptr;

void SetAllocator(Vy::Allocator::ICoreAllocator* allocator)
{
    gpCoreAllocator = allocator;
}

void Init() { }

void Shutdown() { }

void* StackAllocatorCoreAllocate(size_t size, size_t* sizeResult, void* context)
{
    *sizeResult = size;
    return static_cast<Vy::Allocator::ICoreAllocator*>(context)->Alloc(size, "VyText/Stack", 0);
}

void StackAllocatorCoreFree(void* block, void* context)
{
    static_cast<Vy::Allocator::ICoreAllocator*>(context)->Free(block, 0);
}

} // namespace Text
} // namespace Vy
