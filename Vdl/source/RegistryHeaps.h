#pragma once
// The registry's two heaps, on blocks taken by Registry::Construct.

#include "HgxMemory/HeapMalloc.h"

namespace Quenlaris {
namespace Vdl {

// Effect value tables, effect instances, model meshes and parts.
extern HgxMemory::HeapMalloc gRegistryAllocator;
// One model file while it is read.
extern HgxMemory::HeapMalloc gStagingAllocator;

} // namespace Vdl
} // namespace Quenlaris
