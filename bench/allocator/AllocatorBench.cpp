// The general allocator (locking on, 1 MB core blocks, as the game classes' default allocator)
// against glibc malloc, on the same workloads in the same iteration (ratio: see
// bench/common/Ratio.h; the reference is glibc). Each benchmark's manual time is the general
// allocator's. A parked second thread keeps glibc on its threaded paths, as in the game.
#include "ParkedThread.h"
#include "QxMalloc/GeneralAllocator.h"
#include "Ratio.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Vy::Allocator::GeneralAllocator;

struct OurHeap {
    OurHeap() { mHeap.SetOption(GeneralAllocator::K_OPTION_CORE_INCREMENT, 1 << 20); }
    void* Malloc(size_t size) { return mHeap.Malloc(size); }
    void* Aligned(size_t size, size_t alignment) { return mHeap.MallocAligned(size, alignment); }
    void Free(void* block) { mHeap.Free(block); }

    GeneralAllocator mHeap;
};

struct GlibcHeap {
    void* Malloc(size_t size) { return std::malloc(size); }
    void* Aligned(size_t size, size_t alignment)
    {
        void* block = nullptr;
        return posix_memalign(&block, alignment, size) == 0 ? block : nullptr;
    }
    void Free(void* block) { std::free(block); }
};

void Touch(void* block)
{
    if (!block)
        std::abort();
    *static_cast<volatile char*>(block) = 1;
}

// 1000 objects of 16 to 64 bytes, freed newest first.
template <class Heap>
void SmallObjects(Heap& heap)
{
    static std::vector<void*> blocks(1000);
    for (size_t i = 0; i < blocks.size(); ++i) {
        blocks[i] = heap.Malloc(16 + (i * 7) % 49);
        Touch(blocks[i]);
    }
    for (size_t i = blocks.size(); i-- > 0;)
        heap.Free(blocks[i]);
}

// A ring of 512 live blocks: each step frees one and allocates another, sizes from 8 bytes to
// 8 KB with an occasional 64 KB block.
const std::vector<size_t>& MixedSizes()
{
    static const std::vector<size_t> sizes = [] {
        std::mt19937 random(12345);
        std::vector<size_t> result(4096);
        for (size_t& size : result) {
            const unsigned pick = random() % 100;
            size = pick < 60 ? 8 + random() % 120 : pick < 95 ? 128 + random() % 8064 : 65536;
        }
        return result;
    }();
    return sizes;
}

template <class Heap>
void Mixed(Heap& heap)
{
    static std::vector<void*> ring(512, nullptr);
    const std::vector<size_t>& sizes = MixedSizes();
    for (size_t i = 0; i < sizes.size(); ++i) {
        void*& slot = ring[(i * 37) % ring.size()];
        heap.Free(slot);
        slot = heap.Malloc(sizes[i]);
        Touch(slot);
    }
    for (void*& slot : ring) {
        heap.Free(slot);
        slot = nullptr;
    }
}

// 500 blocks of 24 to 512 bytes aligned to 64 or 256 bytes.
template <class Heap>
void Aligned(Heap& heap)
{
    static std::vector<void*> blocks(500);
    for (size_t i = 0; i < blocks.size(); ++i) {
        blocks[i] = heap.Aligned(24 + (i * 13) % 489, i % 4 ? 64 : 256);
        Touch(blocks[i]);
    }
    for (size_t i = 0; i < blocks.size(); i += 2)
        heap.Free(blocks[i]);
    for (size_t i = 1; i < blocks.size(); i += 2)
        heap.Free(blocks[i]);
}

template <void (*Ours)(OurHeap&), void (*Reference)(GlibcHeap&)>
void Ratio(benchmark::State& state)
{
    static OurHeap ours;
    ParkedThread parked;
    GlibcHeap glibc;
    RunRatio(
        state, [] { Ours(ours); }, [&] { Reference(glibc); });
}

void BM_SmallObjects(benchmark::State& state)
{
    Ratio<SmallObjects<OurHeap>, SmallObjects<GlibcHeap>>(state);
}
void BM_MixedSizes(benchmark::State& state)
{
    Ratio<Mixed<OurHeap>, Mixed<GlibcHeap>>(state);
}
void BM_Aligned(benchmark::State& state)
{
    Ratio<Aligned<OurHeap>, Aligned<GlibcHeap>>(state);
}

BENCHMARK(BM_SmallObjects)->UseManualTime();
BENCHMARK(BM_MixedSizes)->UseManualTime();
BENCHMARK(BM_Aligned)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
