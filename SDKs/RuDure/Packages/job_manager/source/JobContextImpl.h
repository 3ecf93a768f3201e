#pragma once
// A job context from the scheduler's context pool: the chain of jobs it is running (a job that
// runs further jobs pushes a frame), its affinity and its stop flag.

#include <atomic>
#include <cstdint>

#include "PoolLink.h"
#include "VyThread/Semaphore.h"
#include "job_manager/EntryPoint.h"
#include "job_manager/JobContext.h"
#include "job_manager/SyncObject.h"

namespace Vy {
namespace Jobs {
namespace Detail {

class JobSchedulerImpl;
struct JobInstance;
struct MetricsRecord;

struct DispatchFrame {
    JobInstance* mpInstance;
    MetricsRecord* mpMetrics;
    DispatchFrame* mpPrevious;
};

// What wakes a thread that runs jobs until told to stop: a semaphore and the queues it already
// waits on (one bit each). It outlives the context, since queue waiters may fire late.
struct WakeState {
    Thread::Semaphore mSemaphore;
    std::atomic<uint32_t> muPendingQueues{0};
    std::atomic<bool> mbStop{false};
};

class JobContextImpl : public JobContext {
public:
    // Pool elements start zeroed; Reset gives the fields their starting values.
    void Reset(JobSchedulerImpl* scheduler);

    bool RunOne(uint32_t affinity);

    // Runs jobs until the sync object signals, sleeping on the wake state when the queues are
    // empty (at most the scheduler's sleep time-out at a time).
    void RunUntil(SyncObject* until, WakeState* wake);

    PoolLink mLink;
    JobSchedulerImpl* mpScheduler;
    DispatchFrame* mpFrames;
    uint32_t muAffinity; // 0: any
    bool mbRunningUntil;
    const EntryPoint* mpRunning;
};

} // namespace Detail
} // namespace Jobs
} // namespace Vy
