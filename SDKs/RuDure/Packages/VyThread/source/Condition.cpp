/*
 * Wraps a pthread condition variable whose waits take absolute deadlines and release a Mutex while
 * they sleep. Signal and Wait fail until Init has succeeded, from the constructor or by a later
 * call.
 */
#include "VyThread/Condition.h"

#include <cerrno>

namespace Vy {
namespace Thread {

Condition::Condition(const ConditionParameters* parameters, bool bDefaultParameters)
{
    if (parameters || bDefaultParameters) {
        const ConditionParameters defaults;
        Init(parameters ? parameters : &defaults);
    }
}

Condition::~Condition()
{
    if (mbInitialised)
        pthread_cond_destroy(&mCondition);
}

bool Condition::Init(const ConditionParameters* parameters)
{
    if (mbInitialised)
        return true;
    const ConditionParameters defaults;
    if (!parameters)
        parameters = &defaults;
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    pthread_condattr_setpshared(&attributes, parameters->mbIntraProcess ? PTHREAD_PROCESS_PRIVATE
                                                                        : PTHREAD_PROCESS_SHARED);
    // Deadlines are on the wall clock (GetThreadTime), which is the condition's default clock.
    mbInitialised = pthread_cond_init(&mCondition, &attributes) == 0;
    pthread_condattr_destroy(&attributes);
    return mbInitialised;
}

bool Condition::Signal(bool bBroadcast)
{
    if (!mbInitialised)
        return false;
    return (bBroadcast ? pthread_cond_broadcast(&mCondition) : pthread_cond_signal(&mCondition)) == 0;
}

// The caller must hold the mutex exactly once, since the pthread wait gives up a single level of a
// recursive lock. A 0 can also be a spurious wake, so callers recheck their predicate.
int Condition::Wait(Mutex* mutex, const ThreadTime& deadline)
{
    if (!mbInitialised || !mutex)
        return -1;
    // The mutex guards the count, so it drops before the wait releases the mutex and rises once it
    // is held again.
    --mutex->miLockCount;
    // kTimeoutNone has more than 999999999 nanoseconds, which a timed wait refuses, so it needs
    // the untimed call.
    const int result = deadline == kTimeoutNone
                           ? pthread_cond_wait(&mCondition, &mutex->mMutex)
                           : pthread_cond_timedwait(&mCondition, &mutex->mMutex, &deadline);
    ++mutex->miLockCount;
    if (result == 0)
        return 0;
    return result == ETIMEDOUT ? -2 : -1;
}

} // namespace Thread
} // namespace Vy
