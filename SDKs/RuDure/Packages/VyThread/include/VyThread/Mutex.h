#pragma once
// A recursive mutex over a POSIX mutex, with the nesting depth held by its owner.

#include <pthread.h>

#include "VyThread/ThreadTime.h"

namespace Vy {
namespace Thread {

struct MutexParameters {
    bool mbIntraProcess = true; // false: shared between processes
};

class Mutex {
public:
    // Null parameters with defaults requested give an intra-process mutex; null parameters
    // without defaults leave it uninitialised until Init.
    explicit Mutex(const MutexParameters* parameters = nullptr, bool bDefaultParameters = true);
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    // True when the mutex was created.
    bool Init(const MutexParameters* parameters);

    // Returns the new lock count, -2 on time-out, -1 on error. A timed lock polls every 1 ms.
    int Lock(const ThreadTime& deadline = kTimeoutNone);
    // Returns the new lock count. Unlocking a mutex the caller does not hold is not detected.
    int Unlock();

    // The nesting depth held by the owner; meaningful to the owner only.
    int GetLockCount() const { return miLockCount; }

private:
    friend class Condition;

    pthread_mutex_t mMutex;
    int miLockCount = 0;
    bool mbInitialised = false;
};

} // namespace Thread
} // namespace Vy
