#pragma once
// The text engine's start and stop calls and its allocator. The host calls Init, then
// SetAllocator with its general allocator, before it makes any engine object, and Shutdown last:
// objects made with no allocator of their own take gpCoreAllocator when they are constructed.

#include <cstddef>

#include "QxMalloc/ICoreAllocator.h"

namespace Vy {
namespace Text {

// The engine allocator; null until SetAllocator.
extern Vy::Allocator::ICoreAllocator* gpCoreAllocator;

// Sets gpCoreAllocator; null is accepted.
void SetAllocator(Vy::Allocator::ICoreAllocator* allocator);
// Nothing to start or stop on this platform.
void Init();
void Shutdown();

// The block callbacks of the engine's stack allocators; the context is an ICoreAllocator*.
// The allocation stores size in *sizeResult and takes the block under the name "VyText/Stack".
void* StackAllocatorCoreAllocate(size_t size, size_t* sizeResult, void* context);
void StackAllocatorCoreFree(void* block, void* context);

} // namespace Text
} // namespace Vy
