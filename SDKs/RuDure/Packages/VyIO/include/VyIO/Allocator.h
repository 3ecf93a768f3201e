#pragma once
// The package's allocator: path blocks of file streams, search records of directory listings
// and the default allocator of memory streams come from it.

#include "QxMalloc/ICoreAllocator.h"

namespace Vy {
namespace IO {

// The allocator the package uses; set on first use to the default core allocator.
extern Vy::Allocator::ICoreAllocator* gpCoreAllocator;

Vy::Allocator::ICoreAllocator* GetAllocator();

} // namespace IO
} // namespace Vy
