#pragma once
// The allocator's lock (Internal::HeapLock) and the guard that holds it for one scope. Inline:
// every allocation and release takes the lock, so its uncontended path must cost no call.

#include "QxMalloc/GeneralAllocator.h"

namespace Vy {
namespace Allocator {
namespace Internal {

// A token of the calling thread: the address of a variable of its own.
inline const void* CurrentThreadToken()
{
    static thread_local char tToken;
    return &tToken;
}

inline void HeapLock::Lock()
{
    const void* self = CurrentThreadToken();
    // Only this thread ever stores its own token, and it clears it before releasing the lock.
    if (mpOwner.load(std::memory_order_relaxed) == self) {
        ++muDepth;
        return;
    }
    int expected = 0;
    if (!miState.compare_exchange_strong(expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
        LockContended();
    mpOwner.store(self, std::memory_order_relaxed);
    muDepth = 1;
}

inline void HeapLock::Unlock()
{
    if (--muDepth > 0)
        return;
    mpOwner.store(nullptr, std::memory_order_relaxed);
    miState.store(0, std::memory_order_release);
    // No fence between the store and the load: a thread going to sleep forces one on every
    // running thread of the process first (LockContended), so either it sees the store or this
    // load sees it registered.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (miSleepers.load(std::memory_order_relaxed) != 0)
        WakeSleeper();
}

} // namespace Internal

inline void GeneralAllocator::Lock()
{
    if (mpMutex) {
        mpMutex->Lock();
        ++miLockCount;
    }
}

inline void GeneralAllocator::Unlock()
{
    if (mpMutex) {
        --miLockCount;
        mpMutex->Unlock();
    }
}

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
