/*
 * Puts the public interface in front of the scheduler's state object and holds the process-wide
 * allocator, time-out callback and clock. Initialize builds that object in allocator memory,
 * Destroy waits for its jobs and frees it, and the calls in between are forwarded to it. While
 * there is no such object, adding returns an empty handle, joining returns false, and the
 * profiling and waiting calls do nothing.
 */
#include "job_manager/JobScheduler.h"

#include <atomic>
#include <new>
#include <sys/time.h>

#include "JobSchedulerImpl.h"
#include "QxMalloc/ICoreAllocator.h"

namespace Vy {
namespace Jobs {
namespace {

std::atomic<Allocator::ICoreAllocator*> gAllocator{nullptr};
std::atomic<TimeOutCallback> gTimeOutCallback{nullptr};

} // namespace

// The pointer is kept but not owned, and it must be set before GetAllocator, which dereferences
// it.
void SetAllocator(Allocator::ICoreAllocator* allocator)
{
    gAllocator.store(allocator);
}

Allocator::ICoreAllocator& GetAllocator()
{
    return *gAllocator.load();
}

Allocator::ICoreAllocator* GetAllocatorPtr()
{
    return gAllocator.load();
}

TimeOutCallback GetTimeOutCallback()
{
    return gTimeOutCallback.load(std::memory_order_relaxed);
}

void SetTimeOutCallback(TimeOutCallback callback)
{
    gTimeOutCallback.store(callback);
}

uint64_t GetTicks()
{
    timeval now;
    gettimeofday(&now, nullptr);
    // 3 s and 250 us give 3000250.
    return uint64_t(now.tv_sec) * 1000000u + uint64_t(now.tv_usec);
}

double TicksToSeconds(uint64_t ticks)
{
    return double(ticks) * 1e-6;
}

bool JobScheduler::Initialize()
{
    return Initialize(Parameters());
}

bool JobScheduler::Initialize(const Parameters& parameters)
{
    // A second call succeeds without looking at its parameters; new ones take effect only after a
    // Destroy.
    if (mpImpl)
        return true;
    Allocator::ICoreAllocator* allocator =
        parameters.mpAllocator ? parameters.mpAllocator : GetAllocatorPtr();
    if (!allocator)
        return false;
    void* block = allocator->Alloc(sizeof(Detail::JobSchedulerImpl), "JobSchedulerImpl", 0, 128);
    if (!block)
        return false;
    Detail::JobSchedulerImpl* impl = new (block) Detail::JobSchedulerImpl(this, allocator, parameters);
    if (!impl->Init()) {
        impl->~JobSchedulerImpl();
        allocator->Free(block, sizeof(Detail::JobSchedulerImpl));
        return false;
    }
    // Set only once Init has succeeded, so a failed start leaves nothing to destroy and can be
    // tried again.
    mpImpl = impl;
    return true;
}

void JobScheduler::Destroy()
{
    if (!mpImpl)
        return;
    // Read now, because it is stored in the object about to be destroyed.
    Allocator::ICoreAllocator* allocator = mpImpl->GetAllocator();
    mpImpl->~JobSchedulerImpl(); // waits on all jobs first
    allocator->Free(mpImpl, sizeof(Detail::JobSchedulerImpl));
    // Cleared last, since jobs that the destructor waits for may still add others through this
    // pointer.
    mpImpl = nullptr;
}

JobInstanceHandle JobScheduler::Add(const EntryPoint& entryPoint, uintptr_t word0, uintptr_t word1,
                                    uintptr_t word2, uintptr_t word3)
{
    return mpImpl ? mpImpl->Add(entryPoint, word0, word1, word2, word3, true) : JobInstanceHandle();
}

JobInstanceHandle JobScheduler::AddNotReady(const EntryPoint& entryPoint, uintptr_t word0, uintptr_t word1,
                                            uintptr_t word2, uintptr_t word3)
{
    // The job stays out of the queues until the handle's Enable or the last barrier release.
    return mpImpl ? mpImpl->Add(entryPoint, word0, word1, word2, word3, false) : JobInstanceHandle();
}

JobInstanceHandle JobScheduler::AddNotReady(const EntryPoint& entryPoint, const uintptr_t* words)
{
    // The array must hold four words; they are copied into the job, so it need not outlive the
    // call.
    return mpImpl ? mpImpl->Add(entryPoint, words[0], words[1], words[2], words[3], false)
                  : JobInstanceHandle();
}

void JobScheduler::SetProfilingEnabled(bool bEnabled)
{
    if (mpImpl)
        mpImpl->SetProfilingEnabled(bEnabled);
}

void JobScheduler::AddProfilingCallback(ProfilingCallback callback, void* context)
{
    if (mpImpl)
        mpImpl->AddProfilingCallback(callback, context);
}

void JobScheduler::RemoveProfilingCallback(ProfilingCallback callback, void* context)
{
    if (mpImpl)
        mpImpl->RemoveProfilingCallback(callback, context);
}

bool JobScheduler::JoinLocalQueueForOneJob(uint32_t affinity)
{
    if (!mpImpl)
        return false;
    Detail::CallerContext context(mpImpl);
    return context.mContext.RunOne(affinity);
}

// Negative milliseconds skip the sleep between checks and set no time limit; a null control just
// yields.
void JobScheduler::WaitOnAllJobs(WaitOnControlCallback control, void* userData, int32_t milliseconds)
{
    if (mpImpl)
        mpImpl->WaitOnAllJobs(control, userData, milliseconds);
}

} // namespace Jobs
} // namespace Vy
