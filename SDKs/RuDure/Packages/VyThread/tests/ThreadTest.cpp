/*
 * Checks ThreadTime arithmetic and the life of a thread record: begun, waited for, joined,
 * replaced, or left behind by its Thread object. Semaphores hold started threads in place where a
 * test needs them still running. Some tests look at the pool's claim flags or at a counting
 * allocator to see that records are given back. The pool is shared by the whole process, so these
 * tests count from its present state.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "TestSupport/CountingAllocator.h"
#include "ThreadDynamicData.h"
#include "VyThread/Semaphore.h"
#include "VyThread/Thread.h"

using namespace Vy::Thread;

namespace {

// How many of the pool's thread records are claimed now.
int ClaimedRecords()
{
    int claimed = 0;
    for (auto& slot : Detail::gThreadDynamicDataAllocated)
        claimed += slot.load() != 0;
    return claimed;
}

ThreadTime ThreadTimeFromMs(long ms)
{
    return ThreadTime(ms / 1000, (ms % 1000) * 1000000L);
}

intptr_t ReturnSeven(void*)
{
    return 7;
}

intptr_t WaitOnSemaphore(void* context)
{
    static_cast<Semaphore*>(context)->Wait(kTimeoutNone);
    return 1;
}

} // namespace

TEST(ThreadTime, ArithmeticKeepsNanosecondsInRange)
{
    // 600000000 + 500000000 = 1100000000 carries one second and leaves 100000000; the difference
    // below borrows one, from -400000000 to 600000000.
    EXPECT_EQ(ThreadTime(1, 600000000) + ThreadTime(0, 500000000), ThreadTime(2, 100000000));
    EXPECT_EQ(ThreadTime(2, 100000000) - ThreadTime(0, 500000000), ThreadTime(1, 600000000));
    EXPECT_LT(kTimeoutImmediate, GetThreadTime());
    EXPECT_LT(GetThreadTime(), kTimeoutNone);
}

TEST(ThreadTime, SecondsReachPast2038)
{
    // A deadline past 2038 must stay in the future rather than wrapping into the past.
    const ThreadTime after2038(time_t(0x80000000LL) + 1000, 0);
    EXPECT_GT(after2038, GetThreadTime());
    EXPECT_EQ(GetThreadTime().tv_nsec % 1000, 0); // microsecond resolution
}

TEST(Thread, WaitForEndReportsRunningThenDeliversTheResult)
{
    Semaphore release;
    Thread thread;
    EXPECT_EQ(thread.WaitForEnd(kTimeoutImmediate), Thread::kStatusNone); // not begun
    ASSERT_NE(thread.Begin(WaitOnSemaphore, &release), kThreadIdInvalid);
    // The semaphore holds the thread; even before it has marked itself running, a begun thread is
    // reported as such.
    EXPECT_EQ(thread.WaitForEnd(kTimeoutImmediate), Thread::kStatusRunning);
    EXPECT_EQ(thread.WaitForEnd(GetThreadTime() + ThreadTimeFromMs(5)), Thread::kStatusRunning);
    release.Post(1);
    intptr_t result = 0;
    EXPECT_EQ(thread.WaitForEnd(kTimeoutNone, &result), Thread::kStatusEnded);
    EXPECT_EQ(result, 1);

    ASSERT_NE(thread.Begin(ReturnSeven), kThreadIdInvalid); // a second Begin drops the old record
    result = 0;
    EXPECT_EQ(thread.WaitForEnd(kTimeoutNone, &result), Thread::kStatusEnded);
    EXPECT_EQ(result, 7);
    // Reset so that the 7 must come from the record, which keeps the value after the join.
    result = 0;
    EXPECT_EQ(thread.WaitForEnd(kTimeoutImmediate, &result), Thread::kStatusEnded); // joined before
    EXPECT_EQ(result, 7);
}

TEST(Thread, TimedWaitSeesTheEndWithoutDeliveringTheResult)
{
    Thread thread;
    ASSERT_NE(thread.Begin(ReturnSeven), kThreadIdInvalid);
    intptr_t result = 0;
    EXPECT_EQ(thread.WaitForEnd(GetThreadTime() + ThreadTimeFromMs(5000), &result), Thread::kStatusEnded);
    // A wait with a deadline polls and does not join, so it leaves the 0 in place.
    EXPECT_EQ(result, 0);
}

TEST(Thread, WrapperRunsTheFunction)
{
    // Static, so the lambda can use it without a capture.
    static std::atomic<int> wrapped{0};
    Thread thread;
    ASSERT_NE(thread.Begin(ReturnSeven, nullptr, nullptr,
                           [](RunnableFunction function, void* context) -> intptr_t {
                               ++wrapped;
                               return function(context) + 1;
                           }),
              kThreadIdInvalid);
    intptr_t result = 0;
    thread.WaitForEnd(kTimeoutNone, &result);
    // 7 from the function plus 1 from the wrapper.
    EXPECT_EQ(result, 8);
    EXPECT_EQ(wrapped.load(), 1);
}

TEST(Thread, ParametersWithStackSizeAndPriorityStillStart)
{
    ThreadParameters parameters;
    parameters.mnStackSize = 256 * 1024;
    parameters.miPriority = 2;
    // Begin copies at most 31 characters, so the rest is cut and the start still succeeds.
    parameters.mpName = "a name longer than the thirty-one characters of the record";
    Thread thread;
    ASSERT_NE(thread.Begin(ReturnSeven, nullptr, &parameters), kThreadIdInvalid);
    intptr_t result = 0;
    EXPECT_EQ(thread.WaitForEnd(kTimeoutNone, &result), Thread::kStatusEnded);
    EXPECT_EQ(result, 7);
}

TEST(Thread, RecordsBeyondThePoolComeFromTheAllocator)
{
    TestSupport::CountingAllocator allocator;
    Vy::Allocator::ICoreAllocator* previous = gpAllocator;
    gpAllocator = &allocator;

    // Slots can be claimed already, so only the free ones are filled before the allocator is
    // needed.
    const int freeSlots = Detail::kThreadDynamicDataPoolSize - ClaimedRecords();

    Semaphore release;
    std::vector<Thread> threads(freeSlots + 1);
    for (int i = 0; i < freeSlots; ++i)
        ASSERT_NE(threads[i].Begin(WaitOnSemaphore, &release), kThreadIdInvalid);
    EXPECT_EQ(allocator.miAllocations.load(), 0);
    ASSERT_NE(threads[freeSlots].Begin(WaitOnSemaphore, &release), kThreadIdInvalid);
    EXPECT_EQ(allocator.miAllocations.load(), 1);

    // One post for each thread, as they all block on the same semaphore.
    release.Post(freeSlots + 1);
    for (Thread& thread : threads)
        EXPECT_EQ(thread.WaitForEnd(kTimeoutNone), Thread::kStatusEnded);
    // The joined threads have dropped their references, so clearing the objects frees the records.
    // This must come before gpAllocator is restored, because FreeData uses its current value.
    threads.clear();
    EXPECT_EQ(allocator.miFrees.load(), 1);
    gpAllocator = previous;
}

TEST(Thread, ObjectDestroyedBeforeTheThreadEndsLeavesItRunning)
{
    // Static, so the thread can use them from a lambda without captures and after the Thread
    // object is gone.
    static Semaphore started;
    static Semaphore release;
    static std::atomic<bool> finished{false};
    const int claimedBefore = ClaimedRecords();
    {
        Thread thread;
        ASSERT_NE(thread.Begin([](void*) -> intptr_t {
            started.Post(1);
            release.Wait(kTimeoutNone);
            finished = true;
            started.Post(1);
            return 0;
        }),
                  kThreadIdInvalid);
        // The thread is running by now, so the object is destroyed while its thread is still live.
        started.Wait(kTimeoutNone);
    }
    release.Post(1);
    // The second post comes after finished is set, so an answer of 0 or more means the flag can be
    // checked.
    EXPECT_GE(started.Wait(GetThreadTime() + ThreadTimeFromMs(5000)), 0);
    EXPECT_TRUE(finished.load());
    // The thread gives its record back to the pool as it ends, after its last post: the test ends
    // only once it has, so that no later test finds the record claimed and then freed under it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ClaimedRecords() > claimedBefore && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    EXPECT_EQ(ClaimedRecords(), claimedBefore);
}

// Another thread may wait for a thread object that is not begun yet: it polls until Begin and
// then joins the thread, so it sees the real result and never a record without its thread.
TEST(Thread, AWaiterOnAnotherThreadWaitsUntilTheThreadIsBegunAndJoinsIt)
{
    // Repeated, because the waiter may look before or after Begin publishes the record, and both
    // must work.
    for (int round = 0; round < 20; ++round) {
        Semaphore release;
        Thread thread;
        intptr_t result = 0;
        Thread::Status status = Thread::kStatusNone;
        EXPECT_EQ(thread.WaitForEnd(GetThreadTime() + ThreadTimeFromMs(2)), Thread::kStatusNone); // not begun
        std::thread waiter([&] { status = thread.WaitForEnd(kTimeoutNone, &result); });
        ASSERT_NE(thread.Begin(
                      [](void* context) -> intptr_t {
                          static_cast<Semaphore*>(context)->Wait(kTimeoutNone);
                          return 7;
                      },
                      &release),
                  kThreadIdInvalid);
        release.Post(1);
        // The waiter writes status and result, so they are read only after this join.
        waiter.join();
        EXPECT_EQ(status, Thread::kStatusEnded);
        EXPECT_EQ(result, 7);
    }
}
