#pragma once
// The job scheduler of the online client. Jobs scheduled at once run at the next idle in order;
// delayed jobs wait in a list sorted by due time (equal due times keep their order) and run once
// the current tick is strictly past their due time, compared as a signed 32-bit difference so the
// wrap of the millisecond tick changes nothing. Jobs scheduled while idle runs wait for the next
// idle. Running a job allocates nothing. Main thread only (under the hub's lock).

#include <cstdint>

#include "CorvaSDK/Idler.h"
#include "CorvaSDK/Job.h"

namespace Corva {

// An intrusive doubly linked list of jobs.
class JobList {
public:
    Job* front() const { return mpHead; }
    bool empty() const { return mpHead == nullptr; }
    void pushBack(Job* job);
    // Inserts before the first job whose due time is greater (unsigned), else at the end.
    void insertByDueTime(Job* job);
    void unlink(Job* job);
    static Job* next(const Job* job) { return job->mpNext; }

private:
    void insertBefore(Job* job, Job* position);

    Job* mpHead = nullptr;
    Job* mpTail = nullptr;
};

class JobScheduler final : public Idler {
public:
    // The millisecond tick delays are measured on (NetTick unless a test injects its own).
    using TickFunction = uint32_t (*)();

    explicit JobScheduler(TickFunction tick = nullptr);
    JobScheduler(const JobScheduler&) = delete;
    JobScheduler& operator=(const JobScheduler&) = delete;
    // Destroys every queued job without running or cancelling it.
    ~JobScheduler() override;

    // Takes the next id without scheduling anything (for a later scheduleJob).
    JobId reserveJobId();
    // Queues the job (the scheduler owns it from now on) and returns its id.
    JobId scheduleJob(Job* job, void* associatedObject = nullptr, uint32_t delayMs = 0,
                      JobId reservedId = JobId());

    // Searches the run, timer and pending lists, in that order.
    Job* getJob(JobId id) const;
    Job* getJob(const void* provider, uint32_t key) const;
    // The jobs the provider set itself on (a connection's requests waiting for replies).
    uint32_t countByProvider(const void* provider) const;
    // The number the next job id takes: the jobs scheduled from now on are not older than it.
    uint32_t nextJobNumber() const { return miNextNumber; }
    // The requests of any connection still waiting for their replies (the jobs set on a provider)
    // whose ids were taken before the given job number, across the wrap of the numbers.
    uint32_t countWaitingRepliesBefore(uint32_t jobNumber) const;

    // Deletes the first job with the id without cancelling it. A running job is found but kept.
    // True when a job had the id.
    bool removeJob(JobId id);
    // Unlinks the job from whichever list holds it and, when asked, deletes it.
    void removeJob(Job* job, bool destroy);
    void removeByAssociatedObject(const void* object);
    void cancelByAssociatedObject(const void* object, int32_t error);
    void cancelByProvider(const void* provider, int32_t error);

    void idle(uint32_t currentTime, uint32_t elapsedTime) override;

    uint32_t now() const { return mTick(); }

private:
    enum class Erase { Quietly, Cancel };
    template <class Match>
    void eraseMatching(Match match, Erase how, int32_t error);
    JobList* listOf(const Job* job);
    void runAndDelete(Job* job);

    TickFunction mTick;
    JobList mRun;
    JobList mTimers;
    JobList mPending;
    uint32_t miNextNumber = 1;
    bool mbInIdle = false;
};

} // namespace Corva
