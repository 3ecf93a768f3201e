/*
 * Wraps a POSIX semaphore and mirrors its value in miCount, so that Post and Wait can answer a
 * count. The semaphore itself does the blocking; the atomic only reports.
 */
#include "VyThread/Semaphore.h"

#include <algorithm>
#include <cerrno>

namespace Vy {
namespace Thread {

Semaphore::Semaphore(const SemaphoreParameters* parameters, bool bDefaultParameters)
{
    if (parameters || bDefaultParameters) {
        const SemaphoreParameters defaults;
        Init(parameters ? parameters : &defaults);
    }
}

Semaphore::~Semaphore()
{
    if (mbInitialised)
        sem_destroy(&mSemaphore);
}

bool Semaphore::Init(const SemaphoreParameters* parameters)
{
    if (mbInitialised)
        return true;
    const SemaphoreParameters defaults;
    if (!parameters)
        parameters = &defaults;
    // A negative start would turn into a huge unsigned value for sem_init, so -5 becomes 0.
    const int initial = std::max(parameters->miInitialCount, 0);
    miMaxCount = parameters->miMaxCount;
    mbIntraProcess = parameters->mbIntraProcess;
    mbInitialised = sem_init(&mSemaphore, mbIntraProcess ? 0 : 1, static_cast<unsigned>(initial)) == 0;
    miCount.store(mbInitialised ? initial : 0, std::memory_order_relaxed);
    return mbInitialised;
}

int Semaphore::Post(int count)
{
    if (count < 0 || !mbInitialised)
        return -1;
    int result = 0;
    for (int i = 0; i < count; ++i) {
        // Counted before the post, because a woken waiter may subtract at once and would otherwise
        // take miCount below zero.
        result = miCount.fetch_add(1, std::memory_order_relaxed) + 1;
        if (sem_post(&mSemaphore) != 0) {
            miCount.fetch_sub(1, std::memory_order_relaxed);
            return -1;
        }
    }
    return result;
}

int Semaphore::Wait(const ThreadTime& deadline)
{
    if (!mbInitialised)
        return -1;
    for (;;) {
        int result;
        if (deadline == kTimeoutNone)
            result = sem_wait(&mSemaphore);
        else if (deadline == kTimeoutImmediate)
            result = sem_trywait(&mSemaphore);
        else
            result = sem_timedwait(&mSemaphore, &deadline);
        if (result == 0)
            return miCount.fetch_sub(1, std::memory_order_relaxed) - 1;
        // A signal handler interrupted the wait. The deadline is absolute, so going round again
        // does not lengthen it.
        if (errno == EINTR)
            continue;
        // sem_trywait reports an empty semaphore as EAGAIN, so both errors count as a timeout.
        return (errno == ETIMEDOUT || errno == EAGAIN) ? -2 : -1;
    }
}

} // namespace Thread
} // namespace Vy
