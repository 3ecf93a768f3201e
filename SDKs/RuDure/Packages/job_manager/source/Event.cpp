/*
 * Fires an event: releases a job from a barrier, stores a word or calls a function, the last two
 * optionally gated by a shared counter.
 */
#include "job_manager/Event.h"

#include "JobInstance.h"
#include "JobSchedulerImpl.h"

namespace Vy {
namespace Jobs {

void Event::Run() const
{
    if (muType == kTypeBarrier) {
        Detail::JobInstance* instance = reinterpret_cast<Detail::JobInstance*>(muWord);
        if (instance->miDependencyCount.fetch_sub(1) == 1) {
            // Set before AddReady, since the job may run, finish and be reused inside that call.
            instance->muParentProfile = muValue;
            instance->mpScheduler->AddReady(instance);
        }
        return;
    }
    if (mpCounter) {
        int32_t count = mpCounter->load();
        // A count of 3 becomes 2 and returns below; 1 becomes 0 and fires; 0 or less is left alone
        // and fires.
        while (count > 0 && !mpCounter->compare_exchange_weak(count, count - 1)) { }
        if (count > 1)
            return; // not the lowering that reaches 0
    }
    switch (muType) {
    case kTypeWriteWord:
    case kTypeWriteWordAlso:
        std::atomic_ref<uint32_t>(*reinterpret_cast<uint32_t*>(uintptr_t(muValue)))
            .store(uint32_t(muWord), std::memory_order_release);
        break;
    case kTypeCallFunction:
        if (muWord)
            reinterpret_cast<void (*)(uintptr_t)>(muWord)(uintptr_t(muValue));
        break;
    default:
        break;
    }
}

} // namespace Jobs
} // namespace Vy
