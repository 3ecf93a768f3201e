#pragma once
// A recursive lock that costs no system call when it is free or re-entered by its owner. Threads
// that find it held block on a semaphore; the releasing owner hands it to exactly one of them.
// It never spins.

#include <atomic>

#include "VyThread/Semaphore.h"
#include "VyThread/Thread.h"

namespace Vy {
namespace Thread {

class Futex {
public:
    Futex() { CreateFSemaphore(); }
    ~Futex() { DestroyFSemaphore(); }
    Futex(const Futex&) = delete;
    Futex& operator=(const Futex&) = delete;

    void Lock()
    {
        const ThreadId self = GetThreadId();
        if (miUseCount.fetch_add(1, std::memory_order_acq_rel) + 1 != 1 &&
            mOwnerId.load(std::memory_order_relaxed) != self)
            WaitFSemaphore();
        mOwnerId.store(self, std::memory_order_relaxed);
        ++miRecursionCount;
    }

    // Unlocking a futex the caller does not hold is not detected.
    void Unlock()
    {
        if (--miRecursionCount > 0) {
            miUseCount.fetch_sub(1, std::memory_order_release);
            return;
        }
        mOwnerId.store(kThreadIdInvalid, std::memory_order_relaxed);
        if (miUseCount.fetch_sub(1, std::memory_order_acq_rel) - 1 != 0)
            SignalFSemaphore(); // hand the futex to one waiting thread
    }

    // Nothing to prepare or tear down on this platform: the semaphore lives with the futex.
    void CreateFSemaphore() { }
    void DestroyFSemaphore() { }
    void SignalFSemaphore() { mSemaphore.Post(1); }
    void WaitFSemaphore() { mSemaphore.Wait(kTimeoutNone); }

    // Holders' acquisitions plus waiting threads.
    int GetUseCount() const { return miUseCount.load(std::memory_order_relaxed); }
    // Nesting depth; meaningful to the owner only.
    int GetRecursionCount() const { return miRecursionCount; }
    ThreadId GetOwnerId() const { return mOwnerId.load(std::memory_order_relaxed); }
    // Hand-offs posted but not yet taken by a waiter.
    int GetSemaphoreCount() const { return mSemaphore.GetCount(); }

private:
    std::atomic<int> miUseCount{0};
    int miRecursionCount = 0;
    std::atomic<ThreadId> mOwnerId{kThreadIdInvalid};
    Semaphore mSemaphore;
};

// Holds a futex for its own lifetime.
class FutexLock {
public:
    explicit FutexLock(Futex& futex) : mFutex(futex) { mFutex.Lock(); }
    ~FutexLock() { mFutex.Unlock(); }
    FutexLock(const FutexLock&) = delete;
    FutexLock& operator=(const FutexLock&) = delete;

private:
    Futex& mFutex;
};

} // namespace Thread
} // namespace Vy
