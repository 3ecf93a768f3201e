/*
 * Exercises the core allocator through single-threaded checks and one concurrent run. The first
 * and last tests use the process-wide default instance, while the middle one builds its own
 * allocator so that the core report holds just what that test caused. The threaded test detects
 * overlapping blocks by filling each with its thread's number and checking the first byte before
 * freeing.
 */
#include "HgxMemory/HgxCoreAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using HgxMemory::HgxCoreAllocator;
using Vy::Allocator::GeneralAllocator;

TEST(HgxCoreAllocator, DefaultAllocatorIsOneSharedInstance)
{
    HgxCoreAllocator* first = HgxCoreAllocator::GetDefaultAllocator();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(HgxCoreAllocator::GetDefaultAllocator(), first);
}

TEST(HgxCoreAllocator, GrowsInCoreBlocksOfOneMegabyte)
{
    HgxCoreAllocator allocator;
    void* block = allocator.Alloc(16, "test", 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    alignas(16) unsigned char buffer[4096];
    const void* snapshot =
        allocator.getAllocator().TakeSnapshot(GeneralAllocator::K_REPORT_CORE, true, buffer, sizeof buffer);
    ASSERT_NE(snapshot, nullptr);
    const auto* core = allocator.getAllocator().ReportNext(snapshot, GeneralAllocator::K_REPORT_CORE);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->muChunkSize, size_t(HgxCoreAllocator::K_CORE_INCREMENT));
    // A null second result proves that the 16-byte request made the allocator take exactly one
    // core block.
    EXPECT_EQ(allocator.getAllocator().ReportNext(snapshot, GeneralAllocator::K_REPORT_CORE), nullptr);
    allocator.getAllocator().ReportEnd(snapshot);

    void* aligned = allocator.Alloc(100, "test", 0, 256, 8);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 256, 0u) << "the offset is not used";
    allocator.Free(aligned, 100);
    allocator.Free(block);
}

TEST(HgxCoreAllocator, SharedInstanceServesSeveralThreads)
{
    HgxCoreAllocator* allocator = HgxCoreAllocator::GetDefaultAllocator();
    std::vector<std::thread> threads;
    // One slot per thread, so the counters need no lock; they are read only after every join.
    std::vector<int> damaged(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([allocator, &damaged, t] {
            std::vector<unsigned char*> held;
            for (int i = 0; i < 5000; ++i) {
                const size_t size = size_t(i % 300);
                auto* block = static_cast<unsigned char*>(allocator->Alloc(size + 1, "test", 0));
                // Using t + 1 keeps the four patterns, 1 to 4, distinct from zeroed memory.
                std::memset(block, t + 1, size + 1);
                held.push_back(block);
                if (i % 3 == 0) {
                    // Freeing from the middle mixes lifetimes: 1667 blocks go here, and the other
                    // 3333 in the loop below.
                    unsigned char* old = held[held.size() / 2];
                    damaged[size_t(t)] += old[0] != t + 1;
                    allocator->Free(old);
                    held.erase(held.begin() + long(held.size() / 2));
                }
            }
            for (unsigned char* block : held) {
                damaged[size_t(t)] += block[0] != t + 1;
                allocator->Free(block);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(damaged, std::vector<int>(4, 0));
}

} // namespace
