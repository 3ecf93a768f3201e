#pragma once
// Holds the allocator's recursive lock (when locking is on) for one scope.

#include "QxMalloc/GeneralAllocator.h"

namespace Vy {
namespace Allocator {

class GeneralAllocator::LockGuard {
public:
    explicit LockGuard(GeneralAllocator& allocator) : mAllocator(allocator) { mAllocator.Lock(); }
    ~LockGuard() { mAllocator.Unlock(); }
    LockGuard(const LockGuard&) = delete;
    LockGuard& operator=(const LockGuard&) = delete;

private:
    GeneralAllocator& mAllocator;
};

} // namespace Allocator
} // namespace Vy
