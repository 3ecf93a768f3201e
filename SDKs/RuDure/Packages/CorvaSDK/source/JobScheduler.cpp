/*
 * Keeps jobs in three linked lists: ready to run, waiting for a due time (earliest first), and
 * scheduled while idle is running. idle runs the ready jobs, then the timers that have passed, and
 * last sorts the pending jobs into the other two lists for a later pass. The scheduler owns the
 * jobs it holds and deletes each after running or erasing it. The executing mark keeps a job from
 * being erased by calls made from inside its own callback.
 */
#include "CorvaSDK/JobScheduler.h"

#include <initializer_list>

#include "GreltSDK/NetTick.h"

namespace Corva {

// The destructor is called by hand and the memory returned separately, so a job must have been
// allocated from the same Allocator group.
void deleteJob(Job* job)
{
    if (job == nullptr)
        return;
    job->~Job();
    Allocator::free(MEM_GROUP_FRAMEWORK, job);
}

void JobList::pushBack(Job* job)
{
    insertBefore(job, nullptr);
}

void JobList::insertByDueTime(Job* job)
{
    Job* position = mpHead;
    // "<=" puts a job behind those with the same due time, so equal timers run in the order they
    // were inserted.
    while (position != nullptr && position->miDueTime <= job->miDueTime)
        position = position->mpNext;
    insertBefore(job, position);
}

// A null position appends at the tail. The job must not be in a list, as its old links are
// overwritten unread.
void JobList::insertBefore(Job* job, Job* position)
{
    job->mpList = this;
    job->mpNext = position;
    job->mpPrev = position ? position->mpPrev : mpTail;
    if (job->mpPrev)
        job->mpPrev->mpNext = job;
    else
        mpHead = job;
    if (position)
        position->mpPrev = job;
    else
        mpTail = job;
}

void JobList::unlink(Job* job)
{
    if (job->mpPrev)
        job->mpPrev->mpNext = job->mpNext;
    else
        mpHead = job->mpNext;
    if (job->mpNext)
        job->mpNext->mpPrev = job->mpPrev;
    else
        mpTail = job->mpPrev;
    // The successor is lost here, so a loop that unlinks must read it first; the null list tells
    // removeJob there is nothing to unlink.
    job->mpPrev = job->mpNext = nullptr;
    job->mpList = nullptr;
}

JobScheduler::JobScheduler(TickFunction tick) : mTick(tick ? tick : &NetTick) { }

JobScheduler::~JobScheduler()
{
    // Jobs left over are destroyed without being executed or cancelled.
    for (JobList* list : {&mRun, &mTimers, &mPending}) {
        while (Job* job = list->front()) {
            list->unlink(job);
            deleteJob(job);
        }
    }
}

JobId JobScheduler::reserveJobId()
{
    JobId id(miNextNumber);
    // The wrap goes back to 1, leaving out 0.
    if (++miNextNumber > JobId::K_MAX_NUMBER)
        miNextNumber = 1;
    return id;
}

JobId JobScheduler::scheduleJob(Job* job, void* associatedObject, uint32_t delayMs, JobId reservedId)
{
    if (associatedObject != nullptr)
        job->mpAssociatedObject = associatedObject;
    // An id the job already has wins over reservedId.
    if (!job->mId.isValid())
        job->mId = reservedId.isValid() ? reservedId : reserveJobId();
    if (delayMs == 0) {
        // A due time of 0 marks a job without delay; idle reads it to choose the list for a
        // pending job.
        job->miDueTime = 0;
        job->mId.setDelayed(false);
        (mbInIdle ? mPending : mRun).pushBack(job);
    } else {
        job->miDueTime = mTick() + delayMs;
        job->mId.setDelayed(true);
        // Work scheduled from a running job waits in mPending; otherwise a job that schedules a
        // successor without delay would keep idle's first loop from ending.
        if (mbInIdle)
            mPending.pushBack(job);
        else
            mTimers.insertByDueTime(job);
    }
    return job->mId;
}

Job* JobScheduler::getJob(JobId id) const
{
    for (const JobList* list : {&mRun, &mTimers, &mPending}) {
        for (Job* job = list->front(); job; job = JobList::next(job)) {
            if (job->mId.sameAs(id))
                return job;
        }
    }
    return nullptr;
}

Job* JobScheduler::getJob(const void* provider, uint32_t key) const
{
    for (const JobList* list : {&mRun, &mTimers, &mPending}) {
        for (Job* job = list->front(); job; job = JobList::next(job)) {
            if (job->mpProvider == provider && job->miProviderKey == key)
                return job;
        }
    }
    return nullptr;
}

uint32_t JobScheduler::countByProvider(const void* provider) const
{
    uint32_t count = 0;
    for (const JobList* list : {&mRun, &mTimers, &mPending}) {
        for (Job* job = list->front(); job; job = JobList::next(job))
            count += job->mpProvider == provider ? 1u : 0u;
    }
    return count;
}

uint32_t JobScheduler::countWaitingRepliesBefore(uint32_t jobNumber) const
{
    // Numbers run from 1 to K_MAX_NUMBER and wrap: one is older when it lies less than half the
    // range behind.
    constexpr uint32_t K_HALF_RANGE = (JobId::K_MAX_NUMBER + 1) / 2;
    uint32_t count = 0;
    for (const JobList* list : {&mRun, &mTimers, &mPending}) {
        for (Job* job = list->front(); job; job = JobList::next(job)) {
            // The mask drops other id bits and makes the subtraction wrap. For jobNumber 2, a job
            // numbered K_MAX_NUMBER is 3 behind and counts as older, while job 5 comes out at
            // K_MAX_NUMBER - 2, past half the range, and does not. 0 is the job itself.
            const uint32_t behind =
                (jobNumber - (job->mId.get() & JobId::K_MAX_NUMBER)) & JobId::K_MAX_NUMBER;
            count += job->mpProvider != nullptr && behind != 0 && behind < K_HALF_RANGE ? 1u : 0u;
        }
    }
    return count;
}

bool JobScheduler::removeJob(JobId id)
{
    Job* job = id.isValid() ? getJob(id) : nullptr;
    if (job == nullptr)
        return false;
    // A job inside its own cancel is still linked and can be found; it is left for eraseMatching
    // to delete, and the result is still true.
    if (!job->mbExecuting)
        removeJob(job, true);
    return true;
}

void JobScheduler::removeJob(Job* job, bool destroy)
{
    if (job->mpList)
        job->mpList->unlink(job);
    // Without destroy the job is only taken out of its list and the caller has to dispose of it.
    if (destroy)
        deleteJob(job);
}

template <class Match>
void JobScheduler::eraseMatching(Match match, Erase how, int32_t error)
{
    for (JobList* list : {&mRun, &mTimers, &mPending}) {
        Job* job = list->front();
        while (job != nullptr) {
            if (job->mbExecuting || !match(*job)) {
                job = JobList::next(job);
                continue;
            }
            if (how == Erase::Cancel) {
                // A nested erase from inside cancel skips the job being cancelled.
                job->mbExecuting = true;
                job->cancel(error);
                job->mbExecuting = false;
            }
            // cancel may have erased other jobs: take the successor only now.
            Job* next = JobList::next(job);
            // The job stays linked while cancel runs, which is what keeps its next pointer current
            // if neighbours are erased.
            list->unlink(job);
            deleteJob(job);
            job = next;
        }
    }
}

void JobScheduler::removeByAssociatedObject(const void* object)
{
    eraseMatching([object](const Job& job) { return job.isAssociatedObject(object); }, Erase::Quietly, 0);
}

void JobScheduler::cancelByAssociatedObject(const void* object, int32_t error)
{
    eraseMatching([object](const Job& job) { return job.isAssociatedObject(object); }, Erase::Cancel, error);
}

void JobScheduler::cancelByProvider(const void* provider, int32_t error)
{
    eraseMatching([provider](const Job& job) { return job.mpProvider == provider; }, Erase::Cancel, error);
}

void JobScheduler::runAndDelete(Job* job)
{
    // Unlinked before execute, so erase calls made by the job cannot reach it and idle's front()
    // moves on to the next one.
    job->mpList->unlink(job);
    job->mbExecuting = true;
    job->execute();
    job->mbExecuting = false;
    deleteJob(job);
}

void JobScheduler::idle(uint32_t currentTime, uint32_t)
{
    mbInIdle = true;
    while (Job* job = mRun.front())
        runAndDelete(job);
    while (Job* job = mTimers.front()) {
        // The signed difference stays right when the 32-bit tick wraps: due 0xFFFFFFF0 at time
        // 0x10 gives 32 and runs. A timer due at 5250 waits at 5250 and runs from 5251. The list
        // is sorted, so the first one not due ends the loop.
        if (static_cast<int32_t>(currentTime - job->miDueTime) <= 0)
            break;
        runAndDelete(job);
    }
    // Moved only after both loops, so these jobs get their first chance at the next idle.
    while (Job* job = mPending.front()) {
        mPending.unlink(job);
        if (job->miDueTime == 0)
            mRun.pushBack(job);
        else
            mTimers.insertByDueTime(job);
    }
    mbInIdle = false;
}

} // namespace Corva
