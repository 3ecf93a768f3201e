#pragma once
// A handle to one added job. It stays valid after the job has finished and its instance has been
// reused, because it compares the version of the job's waiter list (advanced at each finish) it
// saw when the job was added.

#include <cstdint>

#include "job_manager/Event.h"
#include "job_manager/SyncObject.h"

namespace Vy {
namespace Jobs {
namespace Detail {
struct JobInstance;
}

class JobInstanceHandle final : public SyncObject {
public:
    // An empty handle, which counts as finished.
    JobInstanceHandle() = default;
    JobInstanceHandle(Detail::JobInstance* instance, uint32_t finishVersion)
        : mpInstance(instance), muFinishVersion(finishVersion)
    {
    }
    JobInstanceHandle(const JobInstanceHandle&) = default;
    JobInstanceHandle& operator=(const JobInstanceHandle&) = default;

    bool Valid() const { return mpInstance != nullptr; }
    bool IsDone() const;

    // Makes a job added with AddNotReady ready; with a scheduler that lets the calling thread
    // run jobs immediately, the job (and whatever it makes ready) runs before this returns.
    void Enable();

    // Adds one barrier to the job and returns the event that releases it; the job becomes ready
    // when its last barrier is released.
    Event AddBarrier();

    // Runs the event when the job reaches the moment, or at once when it is already past it.
    // An empty handle does nothing.
    void AddEvent(const Event& event, Event::When when);

    // Blocks until the job has finished; never runs jobs itself.
    void SleepOn() const;

    Detail::JobInstance* GetInstance() const { return mpInstance; }

protected:
    void AddWaiterImpl(Detail::SyncWaiter* waiter) override;

private:
    Detail::JobInstance* mpInstance = nullptr;
    uint32_t muFinishVersion = 0;
};

} // namespace Jobs
} // namespace Vy
