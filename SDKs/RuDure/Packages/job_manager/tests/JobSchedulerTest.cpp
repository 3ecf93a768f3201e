#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "JobSchedulerImpl.h"
#include "SchedulerFixture.h"
#include "TestSupport/ThreadState.h"
#include "VyThread/Thread.h"

using namespace Vy::Jobs;

namespace {

void Increment(uintptr_t counter, uintptr_t, uintptr_t, uintptr_t)
{
    reinterpret_cast<std::atomic<int>*>(counter)->fetch_add(1);
}

// Appends word1 to the vector in word0.
void Record(uintptr_t order, uintptr_t value, uintptr_t, uintptr_t)
{
    reinterpret_cast<std::vector<int>*>(order)->push_back(int(value));
}

void StoreThread(uintptr_t slot, uintptr_t, uintptr_t, uintptr_t)
{
    *reinterpret_cast<Vy::Thread::ThreadId*>(slot) = Vy::Thread::GetThreadId();
}

} // namespace

using Jobs = SchedulerFixture;

TEST_F(Jobs, ImmediateAddReturnsAfterTheJobRan)
{
    Start(true);
    std::atomic<int> count{0};
    EntryPoint entry(kJobEnvironmentLocal, Code(Increment));
    JobInstanceHandle handle = mScheduler.Add(entry, reinterpret_cast<uintptr_t>(&count));
    EXPECT_EQ(count.load(), 1);
    EXPECT_TRUE(handle.Valid());
    EXPECT_TRUE(handle.IsDone());
    EXPECT_TRUE(JobInstanceHandle().IsDone());
    EXPECT_FALSE(JobInstanceHandle().Valid());
}

TEST_F(Jobs, HandlesStayFinishedWhenTheirInstanceIsReused)
{
    Start(false);
    std::atomic<int> count{0};
    EntryPoint entry(kJobEnvironmentLocal, Code(Increment));
    JobInstanceHandle first = mScheduler.Add(entry, reinterpret_cast<uintptr_t>(&count));
    EXPECT_FALSE(first.IsDone());
    EXPECT_TRUE(mScheduler.JoinLocalQueueForOneJob());
    EXPECT_TRUE(first.IsDone());
    JobInstanceHandle second = mScheduler.Add(entry, reinterpret_cast<uintptr_t>(&count));
    EXPECT_EQ(second.GetInstance(), first.GetInstance()); // the pool hands the instance out again
    EXPECT_TRUE(first.IsDone());
    EXPECT_FALSE(second.IsDone());
    EXPECT_TRUE(mScheduler.JoinLocalQueueForOneJob());
    EXPECT_FALSE(mScheduler.JoinLocalQueueForOneJob());
    EXPECT_EQ(count.load(), 2);
}

TEST_F(Jobs, PriorityQueueLeavesOldestFirstAndNormalQueuesNewestFirst)
{
    Start(false);
    std::vector<int> order;
    EntryPoint urgent(kJobEnvironmentLocal, Code(Record));
    urgent.miPriority = 10;
    EntryPoint moreUrgent(kJobEnvironmentLocal, Code(Record));
    moreUrgent.miPriority = 0;
    EntryPoint normal(kJobEnvironmentLocal, Code(Record));
    EntryPoint low(kJobEnvironmentLocal, Code(Record));
    low.miPriority = 200;
    const uintptr_t sink = reinterpret_cast<uintptr_t>(&order);
    mScheduler.Add(low, sink, 1);
    mScheduler.Add(normal, sink, 2);
    mScheduler.Add(normal, sink, 3);
    mScheduler.Add(urgent, sink, 4);
    mScheduler.Add(moreUrgent, sink, 5);
    while (mScheduler.JoinLocalQueueForOneJob()) { }
    EXPECT_EQ(order, (std::vector<int>{4, 5, 3, 2, 1}));
}

// A thread that runs jobs while another thread's are queued takes the oldest of them; the thread
// that queued them still takes its own newest first. More jobs than a thread's first ring holds
// (256) keep their order through the ring's growth.
TEST_F(Jobs, AnotherThreadTakesTheOldestJobAndItsOwnerTheNewest)
{
    for (int jobs : {3, 1000}) {
        SCOPED_TRACE(jobs);
        mScheduler.Destroy();
        Start(false);
        std::vector<int> order;
        EntryPoint normal(kJobEnvironmentLocal, Code(Record));
        for (int i = 1; i <= jobs; ++i)
            mScheduler.Add(normal, reinterpret_cast<uintptr_t>(&order), uintptr_t(i));
        std::thread([&] { EXPECT_TRUE(mScheduler.JoinLocalQueueForOneJob()); }).join();
        EXPECT_EQ(order, std::vector<int>{1});
        while (mScheduler.JoinLocalQueueForOneJob()) { }
        std::vector<int> expected{1};
        for (int i = jobs; i >= 2; --i)
            expected.push_back(i);
        EXPECT_EQ(order, expected);
    }
}

namespace {

thread_local std::vector<int>* tpRan = nullptr;

// Appends word0 to the running thread's list.
void RecordOnThread(uintptr_t value, uintptr_t, uintptr_t, uintptr_t)
{
    tpRan->push_back(int(value));
}

bool Increasing(const std::vector<int>& values)
{
    return std::adjacent_find(values.begin(), values.end(), std::greater_equal<>()) == values.end();
}

} // namespace

// Other threads take jobs from one thread's queue while it queues them, its queue growing past
// its first ring meanwhile, and while it then runs the rest itself: each job runs exactly once,
// every other thread meets them oldest first and the owner newest first.
TEST_F(Jobs, JobsTakenFromAGrowingQueueRunOnceOldestFirst)
{
#if defined(__SANITIZE_THREAD__)
    constexpr int kJobs = 1500;
#else
    constexpr int kJobs = 6000;
#endif
    constexpr int kThieves = 3;
    Start(false);
    EntryPoint recording(kJobEnvironmentLocal, Code(RecordOnThread));
    std::vector<std::vector<int>> ran(kThieves + 1);
    std::atomic<bool> done{false};
    std::vector<std::thread> thieves;
    for (int t = 0; t < kThieves; ++t)
        thieves.emplace_back([&, t] {
            tpRan = &ran[size_t(t) + 1];
            while (!done.load())
                if (!mScheduler.JoinLocalQueueForOneJob())
                    std::this_thread::yield();
        });
    tpRan = &ran[0];
    for (int i = 0; i < kJobs; ++i)
        mScheduler.Add(recording, uintptr_t(i));
    while (mScheduler.JoinLocalQueueForOneJob()) { }
    done = true;
    for (auto& thief : thieves)
        thief.join();
    tpRan = nullptr;

    std::vector<int> runs(kJobs, 0);
    for (const auto& list : ran)
        for (int value : list)
            ++runs[size_t(value)];
    EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), kJobs);
    std::vector<int> owner = ran[0];
    std::reverse(owner.begin(), owner.end());
    EXPECT_TRUE(Increasing(owner));
    for (int t = 1; t <= kThieves; ++t)
        EXPECT_TRUE(Increasing(ran[size_t(t)])) << "thread " << t;
}

TEST_F(Jobs, QueueFollowsPriorityAndAffinity)
{
    Start(false);
    std::vector<int> order;
    const uintptr_t sink = reinterpret_cast<uintptr_t>(&order);
    Detail::JobSchedulerImpl* impl = mScheduler.GetImpl();

    EntryPoint low(kJobEnvironmentLocal, Code(Record));
    low.miPriority = 200;
    mScheduler.Add(low, sink, 1);
    EXPECT_FALSE(impl->GetLowPriorityQueue().IsEmpty());
    EXPECT_TRUE(impl->GetNormalQueue().IsEmpty());
    EXPECT_TRUE(mScheduler.JoinLocalQueueForOneJob());

    EntryPoint pinned(kJobEnvironmentLocal, Code(Record));
    pinned.muAffinity = 1;
    mScheduler.Add(pinned, sink, 2);
    EXPECT_FALSE(impl->GetPriorityQueue().IsEmpty());
    EXPECT_FALSE(mScheduler.JoinLocalQueueForOneJob(2)); // no shared affinity bit
    EXPECT_TRUE(mScheduler.JoinLocalQueueForOneJob(1));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(Jobs, BarriersMakeAJobRunOnTheThreadThatReleasesTheLast)
{
    Start(true);
    Vy::Thread::ThreadId ranOn = Vy::Thread::kThreadIdInvalid;
    std::atomic<int> count{0};
    EntryPoint counting(kJobEnvironmentLocal, Code(Increment));
    EntryPoint storing(kJobEnvironmentLocal, Code(StoreThread));
    JobInstanceHandle a = mScheduler.AddNotReady(counting, reinterpret_cast<uintptr_t>(&count));
    JobInstanceHandle b = mScheduler.AddNotReady(counting, reinterpret_cast<uintptr_t>(&count));
    const uintptr_t words[4] = {reinterpret_cast<uintptr_t>(&ranOn), 0, 0, 0};
    JobInstanceHandle c = mScheduler.AddNotReady(storing, words);
    a.AddEvent(c.AddBarrier(), Event::kWhenFinished);
    b.AddEvent(c.AddBarrier(), Event::kWhenFinished);

    std::thread([&] { a.Enable(); }).join();
    EXPECT_TRUE(a.IsDone());
    EXPECT_FALSE(c.IsDone()); // one barrier left
    Vy::Thread::ThreadId second = Vy::Thread::kThreadIdInvalid;
    std::thread([&] {
        second = Vy::Thread::GetThreadId();
        b.Enable();
        EXPECT_TRUE(c.IsDone()); // ran inside b's finish, before Enable returned
    }).join();
    EXPECT_EQ(ranOn, second);
    EXPECT_EQ(count.load(), 2);
}

TEST_F(Jobs, EventsOnStartAndOnAFinishedJob)
{
    Start(true);
    std::atomic<int> count{0};
    EntryPoint counting(kJobEnvironmentLocal, Code(Increment));
    JobInstanceHandle job = mScheduler.AddNotReady(counting, reinterpret_cast<uintptr_t>(&count));
    uint32_t startedMark = 0;
    uint32_t finishedMark = 0;
    job.AddEvent(Event(Event::kTypeWriteWord, 1, reinterpret_cast<uintptr_t>(&startedMark)),
                 Event::kWhenStarted);
    job.AddEvent(Event(Event::kTypeWriteWord, 2, reinterpret_cast<uintptr_t>(&finishedMark)),
                 Event::kWhenFinished);
    EXPECT_EQ(startedMark + finishedMark, 0u);
    job.Enable();
    EXPECT_EQ(startedMark, 1u);
    EXPECT_EQ(finishedMark, 2u);

    // An event added to a finished job runs at once on the adding thread.
    finishedMark = 0;
    job.AddEvent(Event(Event::kTypeWriteWord, 3, reinterpret_cast<uintptr_t>(&finishedMark)),
                 Event::kWhenFinished);
    EXPECT_EQ(finishedMark, 3u);
    JobInstanceHandle().AddEvent(Event(Event::kTypeWriteWord, 4, reinterpret_cast<uintptr_t>(&finishedMark)),
                                 Event::kWhenFinished);
    EXPECT_EQ(finishedMark, 3u); // an empty handle does nothing
}

TEST_F(Jobs, SleepOnBlocksUntilAnotherThreadFinishesTheJob)
{
    Start(false);
    std::atomic<int> count{0};
    EntryPoint counting(kJobEnvironmentLocal, Code(Increment));
    JobInstanceHandle().SleepOn(); // empty: returns at once
    JobInstanceHandle job = mScheduler.Add(counting, reinterpret_cast<uintptr_t>(&count));
    std::atomic<bool> woke{false};
    std::atomic<pid_t> sleeperId{0};
    std::thread sleeper([&] {
        sleeperId = TestSupport::ThisThreadId();
        job.SleepOn();
        woke = true;
        EXPECT_EQ(count.load(), 1);
    });
    while (sleeperId.load() == 0)
        std::this_thread::yield();
    // Asleep in the kernel: blocked on the job, which has not run.
    EXPECT_TRUE(TestSupport::WaitUntilAsleep(sleeperId.load()));
    EXPECT_FALSE(woke.load());
    EXPECT_TRUE(mScheduler.JoinLocalQueueForOneJob());
    sleeper.join();
    EXPECT_TRUE(woke.load());
    job.SleepOn(); // finished: returns at once
}

TEST_F(Jobs, NamesAreCutTo15Characters)
{
    EntryPoint entry;
    entry.SetName("a name that is much too long");
    EXPECT_STREQ(entry.GetName(), "a name that is ");
    EXPECT_EQ(entry.miPriority, 128);
    EXPECT_EQ(entry.muAffinity, 63u);
    entry.SetCode(JobEnvironment(1), Code(Increment), 0);
    EXPECT_EQ(entry.mpCode, nullptr); // only the local environment keeps code
}

TEST_F(Jobs, DeferredWaitRunsQueuedJobsAndAFullPriorityQueueRunsThemOnAdd)
{
    Start(false, true);
    std::atomic<int> count{0};
    EntryPoint urgent(kJobEnvironmentLocal, Code(Increment));
    urgent.miPriority = 1;
    EntryPoint normal(kJobEnvironmentLocal, Code(Increment));
    for (int i = 0; i < 300; ++i) // more than the priority queue's 128 entries
        mScheduler.Add(i & 1 ? urgent : normal, reinterpret_cast<uintptr_t>(&count));
    EXPECT_GT(count.load(), 0); // a full queue made the adder run jobs itself
    mScheduler.WaitOnAllJobs();
    EXPECT_EQ(count.load(), 300);
}

TEST_F(Jobs, WaitControlCanStopWaiting)
{
    Start(false);
    std::atomic<int> count{0};
    EntryPoint counting(kJobEnvironmentLocal, Code(Increment));
    mScheduler.Add(counting, reinterpret_cast<uintptr_t>(&count));
    int asked = 0;
    mScheduler.WaitOnAllJobs(
        [](void* userData) {
            return ++*static_cast<int*>(userData) < 3 ? kWaitOnControlContinue : kWaitOnControlStop;
        },
        &asked, 0);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(count.load(), 0); // nobody may run jobs on this scheduler
    EXPECT_TRUE(mScheduler.JoinLocalQueueForOneJob());
}

namespace {

struct ContextJobState {
    JobScheduler* mpScheduler = nullptr;
    bool mbSawScheduler = false;
    bool mbRanAnother = false;
};

void RunAnother(JobContext* context, uintptr_t state, uintptr_t, uintptr_t, uintptr_t)
{
    ContextJobState* s = reinterpret_cast<ContextJobState*>(state);
    s->mbSawScheduler = context->GetScheduler() == s->mpScheduler;
    s->mbRanAnother = context->RunOneJob();
}

} // namespace

TEST_F(Jobs, AJobThatTakesItsContextCanRunQueuedJobs)
{
    Start(false);
    ContextJobState state;
    state.mpScheduler = &mScheduler;
    std::atomic<int> count{0};
    EntryPoint counting(kJobEnvironmentLocal, Code(Increment));
    EntryPoint withContext(kJobEnvironmentLocal, reinterpret_cast<const void*>(&RunAnother));
    withContext.mbTakesContext = true;
    JobInstanceHandle outer = mScheduler.AddNotReady(withContext, reinterpret_cast<uintptr_t>(&state));
    mScheduler.Add(counting, reinterpret_cast<uintptr_t>(&count));
    outer.Enable(); // pushed last, so it runs first
    EXPECT_TRUE(mScheduler.JoinLocalQueueForOneJob());
    EXPECT_TRUE(state.mbSawScheduler);
    EXPECT_TRUE(state.mbRanAnother);
    EXPECT_EQ(count.load(), 1);
}

namespace {

struct Profiles {
    std::atomic<int> miRecords{0};
    std::atomic<int> miNamed{0};
    std::atomic<int> miOrdered{0};
};

void CollectProfiles(const JobMetrics* records, uint32_t count, void* context)
{
    Profiles* profiles = static_cast<Profiles*>(context);
    for (uint32_t i = 0; i < count; ++i) {
        ++profiles->miRecords;
        profiles->miNamed += strcmp(records[i].mEntryPoint.GetName(), "counter") == 0;
        profiles->miOrdered += records[i].muCreationTick <= records[i].muStartTick &&
                               records[i].muStartTick <= records[i].muEndTick &&
                               records[i].miDispatched == -1;
    }
}

} // namespace

class ProfilingScheduler : public SchedulerFixture {
protected:
    void Customise(JobScheduler::Parameters& parameters) override
    {
        parameters.mbProfilingEnabled = true;
        parameters.mpProfilingCallback = CollectProfiles;
        parameters.mpProfilingContext = &mProfiles;
    }
    Profiles mProfiles;
};

TEST_F(ProfilingScheduler, EveryFinishedJobReachesTheCallback)
{
    Start(true);
    std::atomic<int> count{0};
    EntryPoint counting(kJobEnvironmentLocal, Code(Increment));
    counting.SetName("counter");
    for (int i = 0; i < 300; ++i) // more than the metrics pool's first blocks
        mScheduler.Add(counting, reinterpret_cast<uintptr_t>(&count));
    EXPECT_EQ(mProfiles.miRecords.load(), 300);
    EXPECT_EQ(mProfiles.miNamed.load(), 300);
    EXPECT_EQ(mProfiles.miOrdered.load(), 300);

    mScheduler.RemoveProfilingCallback(CollectProfiles, &mProfiles);
    mScheduler.Add(counting, reinterpret_cast<uintptr_t>(&count));
    EXPECT_EQ(mProfiles.miRecords.load(), 300);
    mScheduler.AddProfilingCallback(CollectProfiles, &mProfiles); // enabled again, not added twice
    mScheduler.Add(counting, reinterpret_cast<uintptr_t>(&count));
    EXPECT_EQ(mProfiles.miRecords.load(), 301);
}

TEST_F(Jobs, ALocalJobThreadRunsQueuedJobsUntilAskedToEnd)
{
    Start(false);
    Detail::JobSchedulerImpl* impl = mScheduler.GetImpl();
    Detail::LocalJobThread& thread = impl->GetJobThread(0);
    ASSERT_TRUE(thread.Begin(impl, impl->GetJobThreadParameters(0)));
    std::vector<Vy::Thread::ThreadId> ranOn(50, Vy::Thread::kThreadIdInvalid);
    EntryPoint storing(kJobEnvironmentLocal, Code(StoreThread));
    std::vector<JobInstanceHandle> handles;
    for (auto& slot : ranOn)
        handles.push_back(mScheduler.Add(storing, reinterpret_cast<uintptr_t>(&slot)));
    for (auto& handle : handles)
        handle.SleepOn();
    for (auto& id : ranOn) {
        EXPECT_NE(id, Vy::Thread::kThreadIdInvalid);
        EXPECT_NE(id, Vy::Thread::GetThreadId());
    }
    // The scheduler's destruction ends and joins the thread (TearDown).
}

namespace {

void Nothing(uintptr_t, uintptr_t, uintptr_t, uintptr_t) { }

void Bump(uintptr_t counter)
{
    reinterpret_cast<std::atomic<int>*>(counter)->fetch_add(1);
}

} // namespace

// One thread adds jobs and runs each at once, so the pool hands the same instance out again and
// again, while another thread attaches events to the handles it publishes: some land before the
// job finishes, some after its instance already serves the next job. Every event runs once, the
// barriers release the sink job exactly when the last one runs, and (under ThreadSanitizer) the
// handle reads nothing that the reuse writes.
TEST_F(Jobs, EventsOnHandlesWhoseInstanceIsReusedRunExactlyOnce)
{
#if defined(__SANITIZE_THREAD__)
    constexpr int kJobs = 5000;
#else
    constexpr int kJobs = 20000;
#endif
    Start(false);
    EntryPoint nothing(kJobEnvironmentLocal, Code(Nothing));
    std::atomic<int> sinkRuns{0};
    EntryPoint counting(kJobEnvironmentLocal, Code(Increment));
    JobInstanceHandle sink = mScheduler.AddNotReady(counting, reinterpret_cast<uintptr_t>(&sinkRuns));
    std::vector<Event> barriers;
    for (int i = 0; i < kJobs / 2; ++i)
        barriers.push_back(sink.AddBarrier());

    std::vector<JobInstanceHandle> handles(kJobs);
    std::atomic<int> published{0};
    std::thread adder([&] {
        for (int i = 0; i < kJobs; ++i) {
            handles[i] = mScheduler.Add(nothing);
            published.store(i + 1);
            while (mScheduler.JoinLocalQueueForOneJob()) { }
        }
    });
    std::atomic<int> fired{0};
    const Event bump(Event::kTypeCallFunction, reinterpret_cast<uintptr_t>(&Bump),
                     reinterpret_cast<uintptr_t>(&fired));
    for (int seen = 0; seen < kJobs;) {
        for (const int n = published.load(); seen < n; ++seen)
            handles[seen].AddEvent(seen & 1 ? barriers[size_t(seen / 2)] : bump, Event::kWhenFinished);
    }
    adder.join();
    while (mScheduler.JoinLocalQueueForOneJob()) { // the sink, queued by its last barrier
    }
    EXPECT_EQ(fired.load(), kJobs / 2);
    EXPECT_EQ(sinkRuns.load(), 1);
    EXPECT_TRUE(sink.IsDone());
}

namespace {

// One job's events in the race below.
struct Watched {
    JobInstanceHandle mHandle;
    std::atomic<int> miStarts{0};
    std::atomic<int> miFinishes{0};
};

std::atomic<int> gEarlyEvents{0};

// A start event: its job has started (a raised run count read while the job is not finished is
// this job's), or has finished.
void OnStart(uintptr_t watched)
{
    Watched* w = reinterpret_cast<Watched*>(watched);
    const bool bStarted = w->mHandle.GetInstance()->miRunCount.load() != 0;
    if (!bStarted && !w->mHandle.IsDone())
        ++gEarlyEvents;
    ++w->miStarts;
}

void OnFinish(uintptr_t watched)
{
    Watched* w = reinterpret_cast<Watched*>(watched);
    if (!w->mHandle.IsDone())
        ++gEarlyEvents;
    ++w->miFinishes;
}

} // namespace

// One thread adds jobs and runs each at once while another attaches a start and a finish event
// to each handle it publishes, so start events land before the start, while the job starts
// (after its start has looked for start waiters), while it runs and after it finished. Each
// event runs exactly once and none before its moment.
TEST_F(Jobs, StartEventsRacingTheStartRunOnceAndNeverEarly)
{
#if defined(__SANITIZE_THREAD__)
    constexpr int kJobs = 5000;
#else
    constexpr int kJobs = 50000;
#endif
    Start(false);
    gEarlyEvents = 0;
    EntryPoint nothing(kJobEnvironmentLocal, Code(Nothing));
    std::vector<Watched> watched(kJobs);
    std::atomic<int> published{0};
    std::thread adder([&] {
        for (int i = 0; i < kJobs; ++i) {
            watched[i].mHandle = mScheduler.Add(nothing);
            published.store(i + 1);
            while (mScheduler.JoinLocalQueueForOneJob()) { }
        }
    });
    for (int seen = 0; seen < kJobs;) {
        for (const int n = published.load(); seen < n; ++seen) {
            const uintptr_t word = reinterpret_cast<uintptr_t>(&watched[seen]);
            watched[seen].mHandle.AddEvent(
                Event(Event::kTypeCallFunction, reinterpret_cast<uintptr_t>(&OnStart), word),
                Event::kWhenStarted);
            watched[seen].mHandle.AddEvent(
                Event(Event::kTypeCallFunction, reinterpret_cast<uintptr_t>(&OnFinish), word),
                Event::kWhenFinished);
        }
    }
    adder.join();
    int wrongCounts = 0;
    for (const Watched& w : watched)
        wrongCounts += w.miStarts.load() != 1 || w.miFinishes.load() != 1;
    EXPECT_EQ(wrongCounts, 0);
    EXPECT_EQ(gEarlyEvents.load(), 0);
}

namespace {

// A job that attaches events to its own handle while it runs.
struct SelfWatching {
    JobInstanceHandle mHandle;
    uint32_t muStartMark = 0;
    uint32_t muFinishMark = 0;
    bool mbStartRanAtOnce = false;
    bool mbFinishWaited = false;
};

void WatchSelf(uintptr_t self, uintptr_t, uintptr_t, uintptr_t)
{
    SelfWatching* s = reinterpret_cast<SelfWatching*>(self);
    s->mHandle.AddEvent(Event(Event::kTypeWriteWord, 1, reinterpret_cast<uintptr_t>(&s->muStartMark)),
                        Event::kWhenStarted);
    s->mbStartRanAtOnce = s->muStartMark == 1;
    s->mHandle.AddEvent(Event(Event::kTypeWriteWord, 2, reinterpret_cast<uintptr_t>(&s->muFinishMark)),
                        Event::kWhenFinished);
    s->mbFinishWaited = s->muFinishMark == 0;
}

} // namespace

// A start event added once the job runs has its moment behind it: it runs at once, on the
// adding thread, while a finish event waits for the finish.
TEST_F(Jobs, AStartEventAddedWhileTheJobRunsRunsAtOnce)
{
    for (bool bImmediate : {true, false}) {
        SCOPED_TRACE(bImmediate ? "run on enable" : "run from the queue");
        mScheduler.Destroy();
        Start(bImmediate);
        SelfWatching self;
        EntryPoint entry(kJobEnvironmentLocal, Code(WatchSelf));
        self.mHandle = mScheduler.AddNotReady(entry, reinterpret_cast<uintptr_t>(&self));
        self.mHandle.Enable();
        if (!bImmediate) {
            EXPECT_TRUE(mScheduler.JoinLocalQueueForOneJob());
        }
        EXPECT_TRUE(self.mHandle.IsDone());
        EXPECT_TRUE(self.mbStartRanAtOnce);
        EXPECT_TRUE(self.mbFinishWaited);
        EXPECT_EQ(self.muStartMark, 1u);
        EXPECT_EQ(self.muFinishMark, 2u);
    }
}

namespace {

struct Gate {
    std::atomic<bool> mbStarted{false};
    std::atomic<bool> mbRelease{false};
    std::atomic<bool> mbFinished{false};
};

// Holds its thread until the gate is released.
void HoldUntilReleased(uintptr_t gate, uintptr_t, uintptr_t, uintptr_t)
{
    Gate* g = reinterpret_cast<Gate*>(gate);
    g->mbStarted = true;
    while (!g->mbRelease.load())
        std::this_thread::yield();
    g->mbFinished = true;
}

} // namespace

// The queue is empty while another calling thread runs the job it took: the wait returns only
// after that job, whether the runner marks it in its caller slot or (once every slot is taken by
// other threads) in the termination barrier, where the waiter sleeps.
TEST_F(Jobs, WaitOnAllJobsWaitsForAJobThatAnotherCallingThreadRuns)
{
    Start(false);
    Detail::JobSchedulerImpl* impl = mScheduler.GetImpl();
    EntryPoint holding(kJobEnvironmentLocal, Code(HoldUntilReleased));
    EntryPoint counting(kJobEnvironmentLocal, Code(Increment));
    std::atomic<int> count{0};
    for (bool bSlotsTaken : {false, true}) {
        SCOPED_TRACE(bSlotsTaken ? "every caller slot taken" : "runner in its caller slot");
        if (bSlotsTaken) // threads that run a job keep their slot after they end
            for (uint32_t i = 0; i < Detail::JobSchedulerImpl::kCallerSlotCount; ++i) {
                mScheduler.Add(counting, reinterpret_cast<uintptr_t>(&count));
                std::thread([&] { EXPECT_TRUE(mScheduler.JoinLocalQueueForOneJob()); }).join();
            }
        Gate gate;
        mScheduler.Add(holding, reinterpret_cast<uintptr_t>(&gate));
        std::thread runner([&] { EXPECT_TRUE(mScheduler.JoinLocalQueueForOneJob()); });
        while (!gate.mbStarted.load())
            std::this_thread::yield();
        EXPECT_EQ(impl->GetTerminationBarrier().GetActiveCount(), bSlotsTaken ? 1 : 0);
        std::atomic<pid_t> waiterId{0};
        std::atomic<bool> waited{false};
        std::thread waiter([&] {
            waiterId = TestSupport::ThisThreadId();
            mScheduler.WaitOnAllJobs();
            EXPECT_TRUE(gate.mbFinished.load()); // the job had ended
            waited = true;
        });
        while (waiterId.load() == 0)
            std::this_thread::yield();
        if (bSlotsTaken)
            EXPECT_TRUE(TestSupport::WaitUntilAsleep(waiterId.load())); // on the barrier's semaphore
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20)); // it yields meanwhile
        EXPECT_FALSE(waited.load());
        gate.mbRelease = true;
        waiter.join();
        runner.join();
        EXPECT_TRUE(waited.load());
    }
    EXPECT_EQ(count.load(), int(Detail::JobSchedulerImpl::kCallerSlotCount));
}

// More threads than there are caller slots and pool caches add jobs and run whatever is queued,
// through each of the three queues: every job runs exactly once, and the pools give every block
// back when the scheduler goes. A job that one thread queues may be taken, run and its record
// handed to another thread's next Add while the queuing thread is still inside Push: under
// ThreadSanitizer this is what catches a queue reading a job after publishing it.
TEST_F(Jobs, ManyThreadsAddingAndRunningJobsRunEachOnce)
{
#if defined(__SANITIZE_THREAD__)
    constexpr int kJobsPerThread = 300;
#else
    constexpr int kJobsPerThread = 3000;
#endif
    constexpr int kThreads = int(Detail::JobSchedulerImpl::kCallerSlotCount) + 4;
    // The priority queue is bounded (128 jobs) and the threads leave a third of their jobs queued,
    // so there a thread that finds it full runs queued jobs until its own fits.
    const struct {
        const char* mName;
        int32_t miPriority;
        bool mbDeferred;
    } queues[] = {{"normal", EntryPoint::kDefaultPriority, false},
                  {"priority", 10, true},
                  {"low priority", 200, false}};
    for (const auto& queue : queues) {
        SCOPED_TRACE(queue.mName);
        Start(false, queue.mbDeferred);
        std::atomic<int> count{0};
        EntryPoint counting(kJobEnvironmentLocal, Code(Increment));
        counting.miPriority = queue.miPriority;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < kJobsPerThread; ++i) {
                    mScheduler.Add(counting, reinterpret_cast<uintptr_t>(&count));
                    if ((i + t) % 3 != 0) // leaves some queued for others
                        mScheduler.JoinLocalQueueForOneJob();
                }
                while (mScheduler.JoinLocalQueueForOneJob()) { }
            });
        for (auto& thread : threads)
            thread.join();
        mScheduler.WaitOnAllJobs();
        EXPECT_EQ(count.load(), kThreads * kJobsPerThread);
        EXPECT_FALSE(mScheduler.JoinLocalQueueForOneJob());
        mScheduler.Destroy(); // every pool block back before the next queue's round
        EXPECT_EQ(mMemory.miLive.load(), 0);
    }
}
