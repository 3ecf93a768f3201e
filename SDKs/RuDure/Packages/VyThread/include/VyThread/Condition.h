#pragma once
// A condition variable over a POSIX one; waits take absolute deadlines.

#include <pthread.h>

#include "VyThread/Mutex.h"
#include "VyThread/ThreadTime.h"

namespace Vy {
namespace Thread {

struct ConditionParameters {
    bool mbIntraProcess = true; // false: shared between processes
};

class Condition {
public:
    // As for Mutex: null parameters without defaults leave it uninitialised until Init.
    explicit Condition(const ConditionParameters* parameters = nullptr, bool bDefaultParameters = true);
    ~Condition();
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

    bool Init(const ConditionParameters* parameters);

    // Wakes all waiters (broadcast) or one; true on success.
    bool Signal(bool bBroadcast);

    // The caller holds the mutex. Returns 0 when signalled, -2 on time-out, -1 on error.
    int Wait(Mutex* mutex, const ThreadTime& deadline = kTimeoutNone);

private:
    pthread_cond_t mCondition;
    bool mbInitialised = false;
};

} // namespace Thread
} // namespace Vy
