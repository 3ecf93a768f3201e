#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "AtomicAllocator.h"
#include "TestSupport/CountingAllocator.h"

using Vy::Jobs::AtomicAllocator;

namespace {

struct Element {
    Vy::Jobs::Detail::PoolLink mLink;
    std::atomic<int> miOwner;
    int miPayload;
};

} // namespace

TEST(AtomicAllocator, GrowsOnFirstAllocAndReturnsEveryBlock)
{
    TestSupport::CountingAllocator memory;
    {
        AtomicAllocator pool(&memory, 0, 4, sizeof(Element), 64, offsetof(Element, mLink));
        EXPECT_EQ(memory.miLive.load(), 0);
        void* a = pool.Alloc();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 64, 0u);
        EXPECT_EQ(memory.miLive.load(), 1);
        std::vector<void*> more;
        for (int i = 0; i < 4; ++i)
            more.push_back(pool.Alloc());
        EXPECT_EQ(memory.miLive.load(), 2); // a second block of 4
        EXPECT_EQ(pool.GetInUseCount(), 5u);
        EXPECT_EQ(pool.GetHighWaterMark(), 5u);
        for (void* element : more)
            pool.Free(element);
        pool.Free(a);
        EXPECT_EQ(pool.GetInUseCount(), 0u);
        EXPECT_EQ(pool.GetHighWaterMark(), 5u);
        int visited = 0;
        pool.ForEachElement([](void*, void* context) { ++*static_cast<int*>(context); }, &visited);
        EXPECT_EQ(visited, 8);
    }
    EXPECT_EQ(memory.miLive.load(), 0);
}

TEST(AtomicAllocator, ExhaustionCallbackRunsBeforeGrowing)
{
    TestSupport::CountingAllocator memory;
    struct State {
        int miCalls = 0;
        void* mpSpare = nullptr;
        AtomicAllocator* mpPool = nullptr;
    } state;
    AtomicAllocator pool(
        &memory, 1, 1, sizeof(Element), 16, offsetof(Element, mLink),
        [](AtomicAllocator*, void* context) {
            State* s = static_cast<State*>(context);
            ++s->miCalls;
            s->mpPool->Free(s->mpSpare); // gives one back
        },
        &state);
    state.mpPool = &pool;
    state.mpSpare = pool.Alloc(false);
    void* again = pool.Alloc(false);
    EXPECT_EQ(state.miCalls, 1);
    EXPECT_EQ(again, state.mpSpare); // reused, not grown
    EXPECT_EQ(memory.miLive.load(), 1);
    pool.Free(again);
}

// Four threads pop and push a small pool as fast as they can, so the same few elements come back
// to the head again and again. A head compared without its version would hand one element to two
// threads; each element therefore records its owner and every thread checks it.
TEST(AtomicAllocator, SurvivesAbaStress)
{
#if defined(__SANITIZE_THREAD__)
    constexpr int kIterations = 100000; // ThreadSanitizer runs about 10x slower
#else
    constexpr int kIterations = 1000000;
#endif
    constexpr int kThreads = 4;
    TestSupport::CountingAllocator memory;
    AtomicAllocator pool(&memory, 6, 2, sizeof(Element), 16, offsetof(Element, mLink));
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 1; t <= kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kIterations; ++i) {
                Element* a = static_cast<Element*>(pool.Alloc());
                Element* b = static_cast<Element*>(pool.Alloc());
                int expected = 0;
                if (!a->miOwner.compare_exchange_strong(expected, t))
                    ++failures;
                expected = 0;
                if (!b->miOwner.compare_exchange_strong(expected, t))
                    ++failures;
                a->miPayload = i;
                b->miPayload = -i;
                if (a->miPayload != i || b->miPayload != -i || a->miOwner.load() != t ||
                    b->miOwner.load() != t)
                    ++failures;
                a->miOwner.store(0);
                b->miOwner.store(0);
                pool.Free(i & 1 ? a : b);
                pool.Free(i & 1 ? b : a);
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(pool.GetInUseCount(), 0u);
    EXPECT_LE(pool.GetHighWaterMark(), uint32_t(2 * kThreads));
    // Every element is back on the free list exactly once.
    int made = 0;
    pool.ForEachElement([](void*, void* context) { ++*static_cast<int*>(context); }, &made);
    std::set<void*> distinct;
    for (int i = 0; i < made; ++i)
        distinct.insert(pool.Alloc());
    EXPECT_EQ(int(distinct.size()), made);
}
