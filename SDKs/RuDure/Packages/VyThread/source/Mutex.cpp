/*
 * Wraps a recursive pthread mutex and counts its holds, which Lock and Unlock answer. A timed lock
 * is a loop of tries and short sleeps rather than a system wait.
 */
#include "VyThread/Mutex.h"

#include <cerrno>

namespace Vy {
namespace Thread {

Mutex::Mutex(const MutexParameters* parameters, bool bDefaultParameters)
{
    if (parameters || bDefaultParameters) {
        const MutexParameters defaults;
        Init(parameters ? parameters : &defaults);
    }
}

Mutex::~Mutex()
{
    if (mbInitialised)
        pthread_mutex_destroy(&mMutex);
}

bool Mutex::Init(const MutexParameters* parameters)
{
    if (mbInitialised)
        return true;
    const MutexParameters defaults;
    if (!parameters)
        parameters = &defaults;
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutexattr_setpshared(&attributes, parameters->mbIntraProcess ? PTHREAD_PROCESS_PRIVATE
                                                                         : PTHREAD_PROCESS_SHARED);
    mbInitialised = pthread_mutex_init(&mMutex, &attributes) == 0;
    pthread_mutexattr_destroy(&attributes);
    miLockCount = 0;
    return mbInitialised;
}

// Answers the new hold count, -2 when the time is up or -1 on error. The try comes before the
// deadline check, so a deadline already past still gets one attempt.
int Mutex::Lock(const ThreadTime& deadline)
{
    if (!mbInitialised)
        return -1;
    if (deadline == kTimeoutNone) {
        if (pthread_mutex_lock(&mMutex) != 0)
            return -1;
        return ++miLockCount;
    }
    for (;;) {
        const int result = pthread_mutex_trylock(&mMutex);
        if (result == 0)
            return ++miLockCount;
        if (result != EBUSY)
            return -1;
        if (deadline == kTimeoutImmediate || GetThreadTime() >= deadline)
            return -2;
        // One millisecond between tries, so a timed lock can end about that much late.
        ThreadSleep(ThreadTime(0, 1000000));
    }
}

int Mutex::Unlock()
{
    // Read while the mutex is still held; after the unlock another thread may change the count.
    const int count = --miLockCount;
    pthread_mutex_unlock(&mMutex);
    return count;
}

} // namespace Thread
} // namespace Vy
