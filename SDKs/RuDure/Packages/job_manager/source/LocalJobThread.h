#pragma once
// A thread that runs the scheduler's jobs until asked to end. The scheduler keeps 32 of these
// records but begins none of them; Begin is there for platforms that want job threads.

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "JobContextImpl.h"
#include "SyncEvent.h"
#include "VyThread/Thread.h"

namespace Vy {
namespace Jobs {
namespace Detail {

class JobSchedulerImpl;

struct JobThreadParameters {
    intptr_t miReserved0 = 0;
    size_t mnStackSize = 0;
    int miPriority = 0;
    int miProcessor = -1;
    uint32_t muAffinity = 63;
    const char* mpName = "Job Manager - Job Thread";
    intptr_t miReserved1 = 0;
};

class LocalJobThread {
public:
    bool Begin(JobSchedulerImpl* scheduler, const JobThreadParameters& parameters);
    // Sets the end event when the thread has started.
    void RequestEnd();
    // Joins the thread when it was started.
    void WaitForEnd();

    bool IsStarted() const { return mbStarted.load(); }
    SyncEvent& GetStartEvent() { return mStartEvent; }

private:
    static intptr_t ThreadMain(void* context);
    void Run();

    std::atomic<bool> mbStarted{false};
    SyncEvent mStartEvent;
    SyncEvent mEndEvent;
    Thread::Thread mThread;
    JobSchedulerImpl* mpScheduler = nullptr;
    JobContextImpl* mpContext = nullptr;
    JobThreadParameters mParameters;
    WakeState mWake;
};

} // namespace Detail
} // namespace Jobs
} // namespace Vy
