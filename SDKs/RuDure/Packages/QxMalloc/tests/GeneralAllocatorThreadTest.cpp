// Several threads share one locking heap.

#include "HeapCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

using Vy::Allocator::GeneralAllocator;

TEST(GeneralAllocatorThreads, SharedHeapKeepsEveryBlockIntact)
{
    GeneralAllocator heap;
    heap.SetOption(GeneralAllocator::K_OPTION_CORE_INCREMENT, 1 << 20);
    std::vector<std::thread> threads;
    std::vector<int> damaged(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&heap, &damaged, t] {
            std::mt19937 random(unsigned(t) + 1);
            std::vector<std::pair<unsigned char*, size_t>> held;
            const auto fill = static_cast<unsigned char>(t + 1);
            for (int i = 0; i < 20000; ++i) {
                if (!held.empty() && random() % 2) {
                    const size_t index = random() % held.size();
                    auto [block, size] = held[index];
                    for (size_t j = 0; j < size; ++j)
                        damaged[size_t(t)] += block[j] != fill;
                    heap.Free(block);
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

} // namespace
