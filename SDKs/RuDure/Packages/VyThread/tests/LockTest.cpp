/*
 * Checks the blocking primitives for their return values, lock counts and hand-over between
 * threads. Waits are tried without a limit, with kTimeoutImmediate and with deadlines. Where a
 * test needs another thread to be blocked already, it watches a counter or asks TestSupport
 * whether that thread sleeps, instead of relying on a fixed pause.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>
#include <vector>

#include "VyThread/Condition.h"
#include "VyThread/Futex.h"
#include "VyThread/Mutex.h"
#include "VyThread/Semaphore.h"
#include "TestSupport/ThreadState.h"

using namespace Vy::Thread;

namespace {

// 1500 becomes {1, 500000000}, which keeps the nanoseconds below one second as the system calls
// demand.
ThreadTime Milliseconds(long ms)
{
    return ThreadTime(ms / 1000, (ms % 1000) * 1000000L);
}

} // namespace

TEST(Mutex, ImmediateLockAnswersTimeOutOnlyForOtherThreads)
{
    Mutex mutex;
    EXPECT_EQ(mutex.Lock(kTimeoutNone), 1);
    EXPECT_EQ(mutex.Lock(kTimeoutImmediate), 2); // same thread re-enters
    std::thread([&] {
        EXPECT_EQ(mutex.Lock(kTimeoutImmediate), -2);
        const ThreadTime deadline = GetThreadTime() + Milliseconds(20);
        EXPECT_EQ(mutex.Lock(deadline), -2);
        EXPECT_GE(GetThreadTime(), deadline);
    }).join();
    EXPECT_EQ(mutex.Unlock(), 1);
    EXPECT_EQ(mutex.Unlock(), 0);
    std::thread([&] {
        // The two unlocks above must have released the mutex fully, so the count starts at 1 for
        // the new owner.
        EXPECT_EQ(mutex.Lock(GetThreadTime() + Milliseconds(1000)), 1);
        EXPECT_EQ(mutex.Unlock(), 0);
    }).join();
}

TEST(Mutex, WithoutDefaultsItWaitsForInit)
{
    Mutex mutex(nullptr, false);
    // -1 rather than -2: an uninitialised mutex is an error, not a timeout.
    EXPECT_EQ(mutex.Lock(kTimeoutImmediate), -1);
    MutexParameters parameters;
    EXPECT_TRUE(mutex.Init(&parameters));
    EXPECT_EQ(mutex.Lock(kTimeoutImmediate), 1);
    EXPECT_EQ(mutex.Unlock(), 0);
}

TEST(Condition, WaitHonoursTheDeadlineAndKeepsTheLockCount)
{
    Mutex mutex;
    Condition condition;
    mutex.Lock();
    const ThreadTime deadline = GetThreadTime() + Milliseconds(20);
    EXPECT_EQ(condition.Wait(&mutex, deadline), -2);
    EXPECT_GE(GetThreadTime(), deadline);
    // The wait lowered the count to 0 and raised it back to 1 on return.
    EXPECT_EQ(mutex.GetLockCount(), 1);
    EXPECT_EQ(condition.Wait(&mutex, ThreadTime(1, 2000000000L)), -1); // not a valid time
    // The mutex is still held after the refused wait, so this unlock is balanced.
    mutex.Unlock();
}

TEST(Condition, SignalWakesAWaiter)
{
    Mutex mutex;
    Condition condition;
    bool ready = false;
    std::thread waiter([&] {
        mutex.Lock();
        // Handles either order: if the main thread locks first, ready is already true and no wait
        // happens, and a spurious wake just loops.
        while (!ready)
            EXPECT_EQ(condition.Wait(&mutex, kTimeoutNone), 0);
        EXPECT_EQ(mutex.GetLockCount(), 1);
        mutex.Unlock();
    });
    mutex.Lock();
    ready = true;
    EXPECT_TRUE(condition.Signal(false));
    mutex.Unlock();
    waiter.join();
}

TEST(Semaphore, CountsPostsAndWaits)
{
    Semaphore semaphore;
    EXPECT_EQ(semaphore.Wait(kTimeoutImmediate), -2);
    EXPECT_EQ(semaphore.Wait(GetThreadTime() - Milliseconds(1000)), -2); // deadline in the past
    // Post(0) never enters its loop and answers 0.
    EXPECT_EQ(semaphore.Post(0), 0);
    EXPECT_EQ(semaphore.Post(-1), -1);
    EXPECT_EQ(semaphore.Post(3), 3);
    // Each wait answers what is left of the 3 posts: 2, then 1, then 0.
    EXPECT_EQ(semaphore.Wait(kTimeoutNone), 2);
    EXPECT_EQ(semaphore.Wait(kTimeoutImmediate), 1);
    EXPECT_EQ(semaphore.Wait(GetThreadTime() + Milliseconds(100)), 0);

    SemaphoreParameters parameters;
    parameters.miInitialCount = -5;
    Semaphore clamped(&parameters);
    EXPECT_EQ(clamped.GetCount(), 0);
}

TEST(Semaphore, AFailingWaitAnswersErrorInsteadOfWaitingAgain)
{
    Semaphore semaphore;
    // 2000000000 nanoseconds exceed the limit of 999999999; retrying on this error would loop for
    // ever.
    EXPECT_EQ(semaphore.Wait(ThreadTime(1, 2000000000L)), -1); // the system refuses this time
}

TEST(Semaphore, AnInterruptedWaitKeepsWaiting)
{
    struct sigaction action = {};
    struct sigaction previous = {};
    static std::atomic<int> handled;
    handled = 0;
    // sa_flags stays 0, without SA_RESTART, so the handler makes sem_wait fail with EINTR instead
    // of the system resuming it.
    action.sa_handler = [](int) { ++handled; };
    sigaction(SIGUSR1, &action, &previous);

    Semaphore semaphore;
    Semaphore started;
    // -100 is no answer of Wait here, so it shows that the wait has not returned.
    std::atomic<int> result{-100};
    std::atomic<pid_t> waiterId{0};
    std::thread waiter([&] {
        waiterId = TestSupport::ThisThreadId();
        started.Post(1);
        result = semaphore.Wait(kTimeoutNone);
    });
    // After this, waiterId is set, because the waiter stores it before posting.
    started.Wait(kTimeoutNone);
    // The signal comes while the waiter sleeps in the wait, and the wait, interrupted, sleeps again.
    ASSERT_TRUE(TestSupport::WaitUntilAsleep(waiterId.load()));
    pthread_kill(waiter.native_handle(), SIGUSR1);
    while (handled.load() == 0)
        std::this_thread::yield();
    EXPECT_TRUE(TestSupport::WaitUntilAsleep(waiterId.load()));
    EXPECT_EQ(result.load(), -100);
    semaphore.Post(1);
    waiter.join();
    EXPECT_EQ(result.load(), 0);
    sigaction(SIGUSR1, &previous, nullptr);
}

TEST(Semaphore, DeadlinePast2038IsStillAhead)
{
    Semaphore semaphore;
    // Posted once this thread sleeps in the wait with its far deadline.
    const pid_t waiter = TestSupport::ThisThreadId();
    std::thread poster([&semaphore, waiter] {
        EXPECT_TRUE(TestSupport::WaitUntilAsleep(waiter));
        semaphore.Post(1);
    });
    // 0x80000000 is 2147483648, one above the largest signed 32-bit value. Seconds cut to 32 bits
    // would wrap to a past time and give -2.
    EXPECT_EQ(semaphore.Wait(ThreadTime(time_t(0x80000000LL) + 1000, 0)), 0);
    poster.join();
}

TEST(Futex, RecursesWithoutWakingAnyone)
{
    Futex futex;
    futex.Lock();
    futex.Lock();
    futex.Lock();
    EXPECT_EQ(futex.GetRecursionCount(), 3);
    EXPECT_EQ(futex.GetOwnerId(), GetThreadId());
    futex.Unlock();
    futex.Unlock();
    futex.Unlock();
    EXPECT_EQ(futex.GetUseCount(), 0);
    EXPECT_EQ(futex.GetOwnerId(), kThreadIdInvalid);
    EXPECT_EQ(futex.GetSemaphoreCount(), 0); // nobody was woken
}

TEST(Futex, WaiterGetsItRightAfterTheLastUnlock)
{
    Futex futex;
    std::atomic<bool> acquired{false};
    futex.Lock();
    futex.Lock();
    futex.Lock();
    std::thread waiter([&] {
        futex.Lock();
        acquired = true;
        EXPECT_EQ(futex.GetRecursionCount(), 1);
        futex.Unlock();
    });
    while (futex.GetUseCount() != 4) // three holds plus the waiter
        std::this_thread::yield();
    futex.Unlock();
    futex.Unlock();
    // Two of the three holds are gone, so the waiter must still be outside.
    EXPECT_FALSE(acquired.load());
    futex.Unlock();
    waiter.join();
    EXPECT_TRUE(acquired.load());
    EXPECT_EQ(futex.GetUseCount(), 0);
}

TEST(Futex, HandsOffToExactlyOneWaiter)
{
    Futex futex;
    std::atomic<int> inside{0};
    Semaphore leave;
    futex.Lock();
    std::vector<std::thread> waiters;
    std::atomic<pid_t> waiterIds[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
        waiters.emplace_back([&, i] {
            waiterIds[i] = TestSupport::ThisThreadId();
            futex.Lock();
            ++inside;
            leave.Wait(kTimeoutNone);
            futex.Unlock();
        });
    // One hold here plus two waiters make 3, so both have reached the lock before it is released.
    while (futex.GetUseCount() != 3)
        std::this_thread::yield();
    futex.Unlock();
    while (inside.load() == 0)
        std::this_thread::yield();
    // Both asleep: the one inside waits to leave, the other still blocks on the lock.
    for (const auto& id : waiterIds)
        EXPECT_TRUE(TestSupport::WaitUntilAsleep(id.load()));
    EXPECT_EQ(inside.load(), 1);
    leave.Post(1);
    // inside counts entries and never falls, so 2 means the second waiter got in as well.
    while (inside.load() != 2)
        std::this_thread::yield();
    leave.Post(1);
    for (auto& waiter : waiters)
        waiter.join();
    EXPECT_EQ(futex.GetUseCount(), 0);
}

TEST(Futex, ExcludesUnderContention)
{
    Futex futex;
    long counter = 0; // guarded by the futex only, so a race shows under ThreadSanitizer
    std::vector<std::thread> threads;
    constexpr int kThreads = 4;
    constexpr int kIterations = 20000;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kIterations; ++i) {
                futex.Lock();
                // A nested hold, so recursion is exercised under contention and the first unlock
                // must not let others in.
                futex.Lock();
                ++counter;
                futex.Unlock();
                futex.Unlock();
            }
        });
    for (auto& thread : threads)
        thread.join();
    // 4 threads x 20000 rounds = 80000; a lost update would leave less.
    EXPECT_EQ(counter, long(kThreads) * kIterations);
    EXPECT_EQ(futex.GetUseCount(), 0);
}
