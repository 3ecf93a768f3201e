#pragma once
// A counting semaphore over a POSIX one. The count beside it mirrors the semaphore's value for
// callers that want to read it.

#include <atomic>
#include <semaphore.h>

#include "VyThread/ThreadTime.h"

namespace Vy {
namespace Thread {

struct SemaphoreParameters {
    int miInitialCount = 0; // negative values become 0
    int miMaxCount = 0x7FFFFFFF; // stored, not enforced
    bool mbIntraProcess = true; // false: shared between processes
};

class Semaphore {
public:
    // As for Mutex: null parameters without defaults leave it uninitialised until Init.
    explicit Semaphore(const SemaphoreParameters* parameters = nullptr, bool bDefaultParameters = true);
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    bool Init(const SemaphoreParameters* parameters);

    // Posts count times; returns the count after the last increment, 0 for count 0, and -1 for
    // a negative count or when a post fails (that last increment is undone).
    int Post(int count = 1);

    // Returns the count after the decrement, -2 on time-out, -1 on error. An interrupted wait
    // is resumed; any other failure answers -1 rather than waiting again.
    int Wait(const ThreadTime& deadline = kTimeoutNone);

    int GetCount() const { return miCount.load(std::memory_order_relaxed); }

private:
    sem_t mSemaphore;
    std::atomic<int> miCount{0};
    int miMaxCount = 0x7FFFFFFF;
    bool mbIntraProcess = true;
    bool mbInitialised = false;
};

} // namespace Thread
} // namespace Vy
