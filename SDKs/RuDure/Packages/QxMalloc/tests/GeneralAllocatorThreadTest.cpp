// Several threads share one locking heap.

#include "GeneralAllocatorLock.h"
#include "HeapCheck.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "TestSupport/ThreadState.h"

namespace {

using Vy::Allocator::GeneralAllocator;

TEST(GeneralAllocatorThreads, SharedHeapKeepsEveryBlockIntact)
{
    GeneralAllocator heap;
    heap.SetOption(GeneralAllocator::K_OPTION_CORE_INCREMENT, 1 << 20);
    std::vector<std::thread> threads;
    // One slot for each thread, so no two threads write the same element; the values are read only
    // after the joins.
    std::vector<int> damaged(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&heap, &damaged, t] {
            // A fixed seed for each thread repeats its sequence of sizes and choices, though not
            // how the threads interleave.
            std::mt19937 random(unsigned(t) + 1);
            std::vector<std::pair<unsigned char*, size_t>> held;
            // The values 1 to 4 differ between threads, so a block handed to two of them shows up
            // as a foreign byte when it is checked before being freed.
            const auto fill = static_cast<unsigned char>(t + 1);
            for (int i = 0; i < 20000; ++i) {
                if (!held.empty() && random() % 2) {
                    const size_t index = random() % held.size();
                    auto [block, size] = held[index];
                    for (size_t j = 0; j < size; ++j)
                        damaged[size_t(t)] += block[j] != fill;
                    heap.Free(block);
                    // The last entry fills the gap, which avoids shifting the list; block and size
                    // were copied out above.
                    held[index] = held.back();
                    held.pop_back();
                } else {
                    const size_t size = random() % 2000;
                    auto* block = static_cast<unsigned char*>(random() % 4 ? heap.Malloc(size)
                                                                           : heap.MallocAligned(size, 64));
                    std::memset(block, fill, size);
                    held.emplace_back(block, size);
                }
            }
            for (auto [block, size] : held)
                heap.Free(block);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(damaged, std::vector<int>(4, 0));
    EXPECT_TRUE(HeapCheck::Validate(heap, {}));
}

// The lock alone: every thread's increments of a plain counter, some of them re-entering the
// lock, survive heavy contention (threads spin, sleep and are woken).
TEST(GeneralAllocatorThreads, LockKeepsOneHolderAtATimeAndLetsItReenter)
{
    Vy::Allocator::Internal::HeapLock lock;
    // Deliberately not atomic: an increment is lost if two threads are ever inside the lock
    // together.
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&lock, &counter, t] {
            for (int i = 0; i < 20000; ++i) {
                lock.Lock();
                ++counter;
                if ((i + t) % 7 == 0) {
                    lock.Lock();
                    ++counter;
                    // Must undo only the inner Lock; the thread still holds the lock until the
                    // Unlock below.
                    lock.Unlock();
                }
                lock.Unlock();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    long expected = 0;
    // Repeats the threads' own condition: 6 times 20000 rounds, 17143 of which count twice, make
    // 137143.
    for (int t = 0; t < 6; ++t)
        for (int i = 0; i < 20000; ++i)
            expected += (i + t) % 7 == 0 ? 2 : 1;
    EXPECT_EQ(counter, expected);
}

// A heap walk holds the lock until it ends: its own thread still allocates, another thread's
// allocation waits for the end of the walk and then completes.
TEST(GeneralAllocatorThreads, AWalkKeepsOtherThreadsOutUntilItEnds)
{
    // No buffer is passed below, so the cursor is a block of this heap, and ReportEnd both frees
    // it and gives back the lock.
    GeneralAllocator heap;
    heap.SetOption(GeneralAllocator::K_OPTION_CORE_INCREMENT, 1 << 20);
    const void* cursor = heap.TakeSnapshot(GeneralAllocator::K_REPORT_ALL, false, nullptr, 0);
    ASSERT_NE(cursor, nullptr);
    void* own = heap.Malloc(40);
    ASSERT_NE(own, nullptr) << "the walking thread re-enters the lock";
    std::atomic<bool> done{false};
    std::atomic<pid_t> otherId{0};
    // Need not be atomic, since it is read only after the join.
    void* other = nullptr;
    std::thread thread([&] {
        otherId = TestSupport::ThisThreadId();
        other = heap.Malloc(40);
        done = true;
    });
    // The id is published just before the allocation, so a nonzero value means the thread is about
    // to ask for the lock.
    while (otherId.load() == 0)
        std::this_thread::yield();
    // Asleep in the kernel: waiting for the lock the walk holds.
    EXPECT_TRUE(TestSupport::WaitUntilAsleep(otherId.load()));
    EXPECT_FALSE(done.load()) << "another thread allocated during the walk";
    // Has to come before the join: the other thread can finish only once the walk lets go of the
    // lock.
    heap.ReportEnd(cursor);
    thread.join();
    EXPECT_TRUE(done.load());
    ASSERT_NE(other, nullptr);
    heap.Free(other);
    heap.Free(own);
    EXPECT_TRUE(HeapCheck::Validate(heap, {}));
}

} // namespace
