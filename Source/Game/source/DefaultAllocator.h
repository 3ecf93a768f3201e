#pragma once
// The allocator the platform game object hands to its services until the shared game classes'
// default allocator is available: plain heap blocks, aligned as asked.

#include "QxMalloc/ICoreAllocator.h"

namespace CSGame {

Vy::Allocator::ICoreAllocator* GetServiceAllocator();

} // namespace CSGame
