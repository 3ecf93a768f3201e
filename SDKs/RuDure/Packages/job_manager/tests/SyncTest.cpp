#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "AtomicAllocator.h"
#include "JobWaiterList.h"
#include "SyncEvent.h"
#include "SyncWaiterList.h"
#include "TerminationBarrier.h"
#include "TestSupport/CountingAllocator.h"
#include "job_manager/Event.h"

using namespace Vy::Jobs;
using namespace Vy::Jobs::Detail;

namespace {

struct Fixture {
    TestSupport::CountingAllocator mMemory;
    AtomicAllocator mWaiters{&mMemory, 16, 16, sizeof(SyncWaiter), 16, offsetof(SyncWaiter, mLink)};

    SyncWaiter* Waiter(SyncWaiter::Handler handler, void* context)
    {
        SyncWaiter* waiter = static_cast<SyncWaiter*>(mWaiters.Alloc());
        waiter->mpHandler = handler;
        waiter->mpContext = context;
        waiter->mpOwningPool = &mWaiters;
        return waiter;
    }
};

void Count(void* context, SyncWaiter*, SyncObject*)
{
    static_cast<std::atomic<int>*>(context)->fetch_add(1);
}

void Remember(uintptr_t value)
{
    *reinterpret_cast<int*>(value) += 1;
}

// Appends the waiter's word to the vector in the context.
void Note(void* context, SyncWaiter* waiter, SyncObject*)
{
    static_cast<std::vector<int>*>(context)->push_back(int(waiter->mEvent.muWord));
}

SyncWaiter* Noting(Fixture& fixture, std::vector<int>* order, int id)
{
    SyncWaiter* waiter = fixture.Waiter(Note, order);
    waiter->mEvent.muWord = uintptr_t(id);
    return waiter;
}

} // namespace

TEST(SyncWaiterList, RunAdvancesTheVersionAndLateWaitersRunAtOnce)
{
    Fixture fixture;
    SyncWaiterList list;
    std::atomic<int> ran{0};
    const uint32_t version = list.GetVersion();
    list.AddOrRunWaiter(fixture.Waiter(Count, &ran), version, nullptr);
    EXPECT_EQ(ran.load(), 0);
    list.Run(nullptr);
    EXPECT_EQ(ran.load(), 1);
    EXPECT_EQ(list.GetVersion(), version + 1);
    list.AddOrRunWaiter(fixture.Waiter(Count, &ran), version, nullptr); // the moment has passed
    EXPECT_EQ(ran.load(), 2);
    list.Run(nullptr);
    EXPECT_EQ(ran.load(), 2);
    EXPECT_EQ(fixture.mWaiters.GetInUseCount(), 0u);
}

TEST(SyncWaiterList, WaitersAddedWhileTheListRunsAreHandledExactlyOnce)
{
#if defined(__SANITIZE_THREAD__)
    constexpr int kWaiters = 20000;
#else
    constexpr int kWaiters = 200000;
#endif
    Fixture fixture;
    SyncWaiterList list;
    std::atomic<int> ran{0};
    std::atomic<bool> done{false};
    std::thread runner([&] {
        while (!done.load())
            list.Run(nullptr);
    });
    for (int i = 0; i < kWaiters; ++i)
        list.AddOrRunWaiter(fixture.Waiter(Count, &ran), list.GetVersion(), nullptr);
    done.store(true);
    runner.join();
    list.Run(nullptr);
    EXPECT_EQ(ran.load(), kWaiters);
    EXPECT_EQ(fixture.mWaiters.GetInUseCount(), 0u);
}

// A job's list: the start runs the start waiters only and leaves the version; the finish runs
// the finish waiters and advances it; once it has, waiters of either kind run at once.
TEST(JobWaiterList, TheStartRunsStartWaitersAndTheFinishTheRestAndAdvancesTheVersion)
{
    Fixture fixture;
    JobWaiterList list;
    std::vector<int> order;
    const uint32_t version = list.GetVersion();
    list.AddOrRunWaiter(Noting(fixture, &order, 1), false, version, nullptr);
    list.AddOrRunWaiter(Noting(fixture, &order, 2), true, version, nullptr);
    list.AddOrRunWaiter(Noting(fixture, &order, 3), false, version, nullptr);
    list.AddOrRunWaiter(Noting(fixture, &order, 4), true, version, nullptr);
    EXPECT_TRUE(order.empty());
    list.RunStart(nullptr);
    EXPECT_EQ(order, (std::vector<int>{4, 2}));
    EXPECT_EQ(list.GetVersion(), version);
    list.RunStart(nullptr); // no start waiter left: nothing runs
    EXPECT_EQ(order.size(), 2u);
    list.AddOrRunWaiter(Noting(fixture, &order, 5), false, version, nullptr); // on top of the kept ones
    list.RunFinish(nullptr);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 5, 3, 1}));
    EXPECT_EQ(list.GetVersion(), version + 1);
    EXPECT_FALSE(list.HasWaiters());

    order.clear();
    list.AddOrRunWaiter(Noting(fixture, &order, 6), true, version, nullptr); // both moments have passed
    list.AddOrRunWaiter(Noting(fixture, &order, 7), false, version, nullptr);
    EXPECT_EQ(order, (std::vector<int>{6, 7}));
    EXPECT_FALSE(list.HasWaiters());
    EXPECT_EQ(fixture.mWaiters.GetInUseCount(), 0u);
}

// A start waiter added after the start looked at the list (its adder saw the job not yet
// started) is not lost: the finish takes it and runs it before the finish waiters.
TEST(JobWaiterList, AStartWaiterTooLateForTheStartRunsAtTheFinishFirst)
{
    Fixture fixture;
    JobWaiterList list;
    std::vector<int> order;
    const uint32_t version = list.GetVersion();
    list.AddOrRunWaiter(Noting(fixture, &order, 1), false, version, nullptr);
    list.RunStart(nullptr);
    list.AddOrRunWaiter(Noting(fixture, &order, 2), true, version, nullptr);
    list.AddOrRunWaiter(Noting(fixture, &order, 3), false, version, nullptr);
    EXPECT_TRUE(order.empty());
    list.RunFinish(nullptr);
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(fixture.mWaiters.GetInUseCount(), 0u);
}

// The version keeps 31 bits and wraps to 0; the index and the start bit stay apart from it.
TEST(JobWaiterList, HeadFieldsStayApart)
{
    constexpr uint64_t head = JobWaiterList::MakeHead(0xFFFFFFFFu, true, 0x7FFFFFFFu);
    static_assert(JobWaiterList::IndexOf(head) == 0xFFFFFFFFu);
    static_assert(JobWaiterList::HasStartWaiter(head));
    static_assert(JobWaiterList::VersionOf(head) == 0x7FFFFFFFu);
    static_assert(JobWaiterList::VersionOf(JobWaiterList::MakeHead(1, false, 0x7FFFFFFFu + 1)) == 0);
    static_assert(!JobWaiterList::HasStartWaiter(JobWaiterList::MakeHead(7, false, 0x7FFFFFFFu)));
}

TEST(SyncEvent, WaitersRunWhenSetOrAtOnceAfter)
{
    Fixture fixture;
    SyncEvent event;
    std::atomic<int> ran{0};
    event.AddWaiter(fixture.Waiter(Count, &ran));
    EXPECT_EQ(ran.load(), 0);
    event.Set();
    EXPECT_EQ(ran.load(), 1);
    event.Set(); // only once
    event.AddWaiter(fixture.Waiter(Count, &ran));
    EXPECT_EQ(ran.load(), 2);
}

TEST(TerminationBarrier, WaitersRunWhenNoOneIsActive)
{
    Fixture fixture;
    TerminationBarrier barrier;
    std::atomic<int> ran{0};
    barrier.AddWaiter(fixture.Waiter(Count, &ran));
    EXPECT_EQ(ran.load(), 1);
    barrier.SetActive(true);
    barrier.SetActive(true);
    barrier.AddWaiter(fixture.Waiter(Count, &ran));
    barrier.SetActive(false);
    EXPECT_EQ(ran.load(), 1);
    barrier.SetActive(false);
    EXPECT_EQ(ran.load(), 2);
}

TEST(JobEvent, ActionsAndCounters)
{
    uint32_t target = 0;
    Event write(Event::kTypeWriteWord, 0x1234, reinterpret_cast<uintptr_t>(&target));
    write.Run();
    EXPECT_EQ(target, 0x1234u);
    Event(Event::kTypeWriteWordAlso, 77, reinterpret_cast<uintptr_t>(&target)).Run();
    EXPECT_EQ(target, 77u);

    int calls = 0;
    Event call(Event::kTypeCallFunction, reinterpret_cast<uintptr_t>(&Remember),
               reinterpret_cast<uintptr_t>(&calls));
    std::atomic<int32_t> counter{3};
    call.mpCounter = &counter;
    call.Run();
    call.Run();
    EXPECT_EQ(calls, 0);
    call.Run(); // the lowering that reaches 0
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(counter.load(), 0);
    call.Run(); // already 0: performs without lowering
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(counter.load(), 0);

    Event(Event::kTypeCallFunction, 0, 0).Run(); // a null function does nothing
    Event().Run();
}

// Round after round, one thread leaves the barrier (bringing it to 0) just as another adds a
// waiter: whichever way the two interleave, the waiter has run once both are done, exactly once
// (a waiter pushed just after the leave looked at the list is run by its adder, which then finds
// the count at 0).
TEST(TerminationBarrier, AWaiterAddedAsTheLastLeaveHappensRunsOnce)
{
#if defined(__SANITIZE_THREAD__)
    constexpr int kRounds = 2000;
#else
    constexpr int kRounds = 50000;
#endif
    Fixture fixture;
    TerminationBarrier barrier;
    std::atomic<int> ran{0};
    std::atomic<int> go{0}; // the round the leaver may leave in
    std::atomic<int> left{0}; // the last round it has left in
    std::thread leaver([&] {
        for (int round = 1; round <= kRounds; ++round) {
            while (go.load() != round)
                std::this_thread::yield();
            barrier.SetActive(false);
            left = round;
        }
    });
    int lost = 0;
    for (int round = 1; round <= kRounds; ++round) {
        barrier.SetActive(true); // for the leaver
        SyncWaiter* waiter = fixture.Waiter(Count, &ran);
        go = round;
        barrier.AddWaiter(waiter);
        while (left.load() != round)
            std::this_thread::yield();
        lost += ran.load() != round;
        ran = round; // a lost waiter is counted once, not in every later round
    }
    leaver.join();
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(fixture.mWaiters.GetInUseCount(), 0u); // each returned to the pool once
}
