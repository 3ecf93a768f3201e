#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "AtomicAllocator.h"
#include "VersionedStack.h"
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

// A pool with thread caches hands back what the thread freed last, takes from and gives to the
// shared list in batches, and counts elements waiting in a cache as not in use.
TEST(AtomicAllocator, AThreadCacheReusesWhatItsThreadFreedAndMovesBatches)
{
    constexpr uint32_t kBatch = AtomicAllocator::kThreadCacheBatch;
    constexpr uint32_t kSize = AtomicAllocator::kThreadCacheSize;
    TestSupport::CountingAllocator memory;
    {
        AtomicAllocator pool(&memory, 0, 3 * kSize, sizeof(Element), 16, offsetof(Element, mLink), nullptr,
                             nullptr, true);
        const int blocks = memory.miLive.load(); // the caches
        void* a = pool.Alloc();
        pool.Free(a);
        EXPECT_EQ(pool.Alloc(), a);
        EXPECT_EQ(pool.GetInUseCount(), 1u);
        // More than a cache holds, so frees overflow it and allocations refill it; on the next
        // round of the same size the pool does not grow.
        std::vector<void*> out{a};
        for (uint32_t round = 0; round < 2; ++round) {
            while (out.size() < 3 * kSize)
                out.push_back(pool.Alloc());
            EXPECT_EQ(std::set<void*>(out.begin(), out.end()).size(), out.size());
            EXPECT_EQ(pool.GetInUseCount(), 3 * kSize);
            EXPECT_EQ(memory.miLive.load(), blocks + 1); // one growth serves both rounds
            for (void* element : out)
                pool.Free(element);
            EXPECT_EQ(pool.GetInUseCount(), 0u);
            out.clear();
        }
        EXPECT_GE(pool.GetHighWaterMark(), 3 * kSize);
        EXPECT_LE(pool.GetHighWaterMark(), 3 * kSize + kBatch);
        // Every element the pool made is in the shared list or this thread's cache exactly once.
        int made = 0;
        pool.ForEachElement([](void*, void* context) { ++*static_cast<int*>(context); }, &made);
        std::set<void*> distinct;
        for (int i = 0; i < made; ++i)
            distinct.insert(pool.Alloc());
        EXPECT_EQ(int(distinct.size()), made);
        EXPECT_EQ(memory.miLive.load(), blocks + 1);
        for (void* element : distinct)
            pool.Free(element);
    }
    EXPECT_EQ(memory.miLive.load(), 0);
}

// A thread frees more batches than the depot's magazines hold: the rest go to the shared list,
// and another thread takes every element from both without the pool growing (only what the
// first thread's cache keeps is out of its reach).
TEST(AtomicAllocator, BatchesBeyondTheDepotGoToTheSharedListAndEveryThreadReachesBoth)
{
    constexpr uint32_t kMany = AtomicAllocator::kDepotMagazines * AtomicAllocator::kThreadCacheBatch +
                               3 * AtomicAllocator::kThreadCacheSize;
    TestSupport::CountingAllocator memory;
    {
        AtomicAllocator pool(&memory, 0, kMany, sizeof(Element), 16, offsetof(Element, mLink), nullptr,
                             nullptr, true);
        std::thread([&] {
            std::vector<void*> out;
            for (uint32_t i = 0; i < kMany; ++i)
                out.push_back(pool.Alloc());
            for (void* element : out)
                pool.Free(element);
        }).join();
        const int blocks = memory.miLive.load(); // the caches and one growth
        std::set<void*> distinct;
        for (uint32_t i = 0; i < kMany - AtomicAllocator::kThreadCacheSize; ++i)
            distinct.insert(pool.Alloc());
        EXPECT_EQ(distinct.size(), size_t(kMany - AtomicAllocator::kThreadCacheSize));
        EXPECT_EQ(memory.miLive.load(), blocks);
        EXPECT_EQ(pool.GetInUseCount(), kMany - AtomicAllocator::kThreadCacheSize);
        for (void* element : distinct)
            pool.Free(element);
        EXPECT_EQ(pool.GetInUseCount(), 0u);
    }
    EXPECT_EQ(memory.miLive.load(), 0);
}

// More threads than the pool has cache slots, each taking bursts that cross the batch size and
// freeing half of each burst itself and half through another thread: an element is never held
// by two threads, every element comes back, and the pool grows only by what was out at once and
// what the caches may keep.
TEST(AtomicAllocator, ThreadCachesUnderStressHandEachElementToOneThread)
{
#if defined(__SANITIZE_THREAD__)
    constexpr int kRounds = 300;
#else
    constexpr int kRounds = 3000;
#endif
    constexpr int kThreads = int(AtomicAllocator::kThreadCacheSlots) + 4;
    constexpr int kBurst = 100;
    TestSupport::CountingAllocator memory;
    AtomicAllocator pool(&memory, 0, 64, sizeof(Element), 16, offsetof(Element, mLink), nullptr, nullptr,
                         true);
    std::atomic<int> failures{0};
    std::atomic<Element*> handOver[kThreads][kBurst / 2] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            std::vector<Element*> burst;
            for (int round = 0; round < kRounds; ++round) {
                const int count = 1 + (round * 37 + t * 11) % kBurst;
                for (int i = 0; i < count; ++i) {
                    Element* e = static_cast<Element*>(pool.Alloc());
                    int expected = 0;
                    if (!e->miOwner.compare_exchange_strong(expected, t + 1))
                        ++failures;
                    e->miPayload = round;
                    burst.push_back(e);
                }
                for (size_t i = 0; i < burst.size(); ++i) {
                    Element* e = burst[i];
                    if (e->miOwner.load() != t + 1 || e->miPayload != round)
                        ++failures;
                    e->miOwner.store(0);
                    // Odd ones go to the next thread's hand-over slots when free, which frees
                    // whatever it finds in its own.
                    Element* expected = nullptr;
                    if (i % 2 == 0 ||
                        !handOver[(t + 1) % kThreads][i / 2].compare_exchange_strong(expected, e))
                        pool.Free(e);
                }
                burst.clear();
                for (auto& slot : handOver[t])
                    if (Element* e = slot.exchange(nullptr))
                        pool.Free(e);
            }
        });
    for (auto& thread : threads)
        thread.join();
    for (auto& row : handOver)
        for (auto& slot : row)
            if (Element* e = slot.exchange(nullptr))
                pool.Free(e);
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(pool.GetInUseCount(), 0u);
    int made = 0;
    pool.ForEachElement([](void*, void* context) { ++*static_cast<int*>(context); }, &made);
    const int bound = kThreads * (kBurst + kBurst / 2) +
                      int(AtomicAllocator::kThreadCacheSlots * AtomicAllocator::kThreadCacheSize) + 64;
    EXPECT_LE(made, bound);
    // The ended threads' caches keep theirs; the rest are on the shared list once each (this
    // thread has no slot left, so it takes from the shared list, growing past it).
    std::set<void*> distinct;
    for (int i = 0; i < made; ++i) {
        Element* e = static_cast<Element*>(pool.Alloc());
        EXPECT_EQ(e->miOwner.load(), 0);
        distinct.insert(e);
    }
    EXPECT_EQ(int(distinct.size()), made);
}

// Taking a chain takes the top elements in order, ends the chain, advances the version and
// leaves the rest; a chain pushed back lies on top in its own order.
TEST(VersionedStack, ChainsComeOffAndGoOnTheTopInOneSwap)
{
    using Stack = Vy::Jobs::Detail::VersionedStack<Vy::Jobs::Detail::ArrayLinks>;
    std::atomic<uint32_t> links[6] = {};
    Stack stack;
    stack.GetLinks().mpNext = links;
    for (uint32_t i = 1; i <= 6; ++i)
        stack.Push(i); // 6 on top
    const uint32_t version = stack.GetVersion();
    uint32_t count = 0;
    uint32_t first = stack.PopChain(4, &count);
    EXPECT_EQ(count, 4u);
    std::vector<uint32_t> chain;
    for (uint32_t i = first, n = 0; i && n < 10; i = stack.NextOf(i), ++n)
        chain.push_back(i);
    EXPECT_EQ(chain, (std::vector<uint32_t>{6, 5, 4, 3}));
    EXPECT_EQ(stack.GetVersion(), version + 1);
    stack.PushChain(5, 4); // 5 -> 4 (still linked so) back on top of 2
    EXPECT_EQ(stack.PopChain(10, &count), 5u);
    EXPECT_EQ(count, 4u); // 5, 4, 2, 1
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.PopChain(10, &count), 0u);
    EXPECT_EQ(count, 0u);
}
