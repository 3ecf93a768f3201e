#pragma once
// Test support: a heap-walk validator built on the allocator's full snapshot, a shadow map of the
// blocks a test holds, and a recorder for the system memory the allocator asks for.

#include "QxMalloc/GeneralAllocator.h"

#include "Chunk.h"
#include "SystemMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace HeapCheck {

using Vy::Allocator::GeneralAllocator;
using BlockInfo = GeneralAllocator::BlockInfo;

// A block the test holds: its requested size and the byte it is filled with.
struct LiveBlock {
    size_t muSize;
    unsigned char muFill;
};
using ShadowMap = std::map<uintptr_t, LiveBlock>;

// Every record of a snapshot (full, or a cursor walk) whose kind is in flags; buffer may be null.
inline std::vector<BlockInfo> Walk(GeneralAllocator& heap, bool full, void* buffer, size_t bufferSize,
                                   unsigned flags = GeneralAllocator::K_REPORT_ALL)
{
    std::vector<BlockInfo> records;
    const void* snapshot = heap.TakeSnapshot(flags, full, buffer, bufferSize);
    if (!snapshot)
        return records;
    while (const BlockInfo* info = heap.ReportNext(snapshot, flags))
        records.push_back(*info);
    heap.ReportEnd(snapshot);
    return records;
}

// Every record of a full snapshot, taken into a buffer of the test's own.
inline std::vector<BlockInfo> Snapshot(GeneralAllocator& heap,
                                       unsigned flags = GeneralAllocator::K_REPORT_ALL)
{
    std::vector<unsigned char> buffer(size_t(4) << 20);
    return Walk(heap, true, buffer.data(), buffer.size(), flags);
}

inline std::vector<BlockInfo> Cores(GeneralAllocator& heap)
{
    return Snapshot(heap, GeneralAllocator::K_REPORT_CORE);
}

inline BlockInfo InfoOf(GeneralAllocator& heap, const void* block)
{
    BlockInfo info = {};
    heap.GetBlockInfoForChunk(Vy::Allocator::Internal::MemToChunk(block), &info);
    return info;
}

inline size_t ChunkSizeOf(GeneralAllocator& heap, const void* block)
{
    return InfoOf(heap, block).muChunkSize;
}

// Checks, on a full snapshot: the chunks of each core block tile it from the first chunk up to
// its fence, with consistent boundary tags; no two free chunks touch; every block the test holds
// is an allocated block at least as large as asked, still holding its fill, and no two overlap;
// and the heap holds no allocated block the test does not know.
inline ::testing::AssertionResult Validate(GeneralAllocator& heap, const ShadowMap& live)
{
    using namespace Vy::Allocator::Internal;
    const std::vector<BlockInfo> records = Snapshot(heap);
    std::map<uintptr_t, const BlockInfo*> allocated;

    const Chunk* expected = nullptr;
    const Chunk* fence = nullptr;
    bool previousFree = false;
    auto closeCore = [&]() -> ::testing::AssertionResult {
        if (!fence)
            return ::testing::AssertionSuccess();
        if (expected != fence)
            return ::testing::AssertionFailure()
                   << "chunks stop at " << expected << " instead of the fence at " << fence;
        if (ChunkSize(fence) != K_FENCE_CHUNK || PrevInUse(fence) == previousFree)
            return ::testing::AssertionFailure() << "bad fence at " << fence;
        const Chunk* fence2 = NextChunk(fence);
        if (fence2->muSize != (K_FENCE_CHUNK | K_PREV_INUSE))
            return ::testing::AssertionFailure() << "bad second fence chunk at " << fence2;
        fence = nullptr;
        return ::testing::AssertionSuccess();
    };

    for (const BlockInfo& info : records) {
        if (info.muKind == GeneralAllocator::K_REPORT_CORE) {
            if (auto result = closeCore(); !result)
                return result;
            const auto* core = static_cast<const CoreBlock*>(info.mpCore);
            expected = static_cast<const Chunk*>(info.mpData);
            if (expected != ChunkAt(core, K_CORE_HEADER) || expected != core->mpFirstChunk)
                return ::testing::AssertionFailure() << "first chunk misplaced in core " << core;
            if (info.muChunkSize % K_ALIGNMENT != 0 || info.muChunkSize < GeneralAllocator::K_MIN_CORE_SIZE)
                return ::testing::AssertionFailure() << "bad core size " << info.muChunkSize;
            fence = CoreFence(core);
            previousFree = false;
            if (!PrevInUse(expected))
                return ::testing::AssertionFailure() << "first chunk not marked previous-in-use";
            continue;
        }
        const auto* chunk = static_cast<const Chunk*>(info.mpChunk);
        const size_t size = info.muChunkSize;
        if (size < K_MIN_CHUNK || size % K_ALIGNMENT != 0 ||
            reinterpret_cast<uintptr_t>(chunk) % K_ALIGNMENT != 0)
            return ::testing::AssertionFailure() << "bad chunk " << chunk << " size " << size;
        if (info.mbMapped) {
            if (auto result = closeCore(); !result)
                return result;
            if (info.muKind != GeneralAllocator::K_REPORT_ALLOCATED &&
                info.muKind != GeneralAllocator::K_REPORT_INTERNAL)
                return ::testing::AssertionFailure() << "mapped block not in use";
            if (NextChunk(chunk)->muSize != K_MAPPED_TRAILER_WORD)
                return ::testing::AssertionFailure() << "bad mapped trailer after " << chunk;
        } else {
            if (chunk != expected)
                return ::testing::AssertionFailure()
                       << "chunk " << chunk << " does not follow the previous one (" << expected << ")";
            const bool isFree = info.muKind == GeneralAllocator::K_REPORT_FREE;
            if (isFree && previousFree)
                return ::testing::AssertionFailure() << "adjacent free chunks at " << chunk;
            if (PrevInUse(chunk) == previousFree)
                return ::testing::AssertionFailure() << "previous-in-use bit wrong at " << chunk;
            if (isFree && NextChunk(chunk)->muPrevSize != size)
                return ::testing::AssertionFailure() << "free chunk " << chunk << " lacks its footer";
            previousFree = isFree;
            expected = ChunkAt(chunk, size);
            if (expected > fence)
                return ::testing::AssertionFailure() << "chunk " << chunk << " runs past its fence";
        }
        if (info.muKind == GeneralAllocator::K_REPORT_ALLOCATED)
            allocated[reinterpret_cast<uintptr_t>(info.mpData)] = &info;
    }
    if (auto result = closeCore(); !result)
        return result;

    uintptr_t previousEnd = 0;
    for (const auto& [address, block] : live) {
        if (address < previousEnd)
            return ::testing::AssertionFailure() << "live blocks overlap at " << address;
        previousEnd = address + block.muSize;
        auto found = allocated.find(address);
        if (found == allocated.end())
            return ::testing::AssertionFailure() << "live block " << address << " not allocated";
        if (found->second->muDataSize < block.muSize)
            return ::testing::AssertionFailure() << "live block " << address << " too small";
        const auto* bytes = reinterpret_cast<const unsigned char*>(address);
        for (size_t i = 0; i < block.muSize; ++i)
            if (bytes[i] != block.muFill)
                return ::testing::AssertionFailure()
                       << "live block " << address << " overwritten at byte " << i;
    }
    if (allocated.size() != live.size())
        return ::testing::AssertionFailure()
               << allocated.size() << " allocated blocks, " << live.size() << " held";
    return ::testing::AssertionSuccess();
}

// Replaces the system memory hooks for one test; records each request and refuses on demand.
class SystemMemoryRecorder {
public:
    SystemMemoryRecorder()
    {
        spCurrent = this;
        auto& hooks = Vy::Allocator::GetSystemMemoryHooks();
        hooks.mpHeapAllocate = [](size_t size) -> void* {
            spCurrent->mHeapRequests.push_back(size);
            if (size > spCurrent->muHeapLimit)
                return nullptr;
            return Vy::Allocator::GetDefaultSystemMemoryHooks().mpHeapAllocate(size);
        };
        hooks.mpMap = [](size_t size) -> void* {
            spCurrent->mMapRequests.push_back(size);
            if (spCurrent->mbRefuseMap)
                return nullptr;
            return Vy::Allocator::GetDefaultSystemMemoryHooks().mpMap(size);
        };
        hooks.mpUnmap = [](void* block, size_t size) {
            spCurrent->mUnmapRequests.push_back(size);
            Vy::Allocator::GetDefaultSystemMemoryHooks().mpUnmap(block, size);
        };
    }
    ~SystemMemoryRecorder()
    {
        Vy::Allocator::GetSystemMemoryHooks() = Vy::Allocator::GetDefaultSystemMemoryHooks();
        spCurrent = nullptr;
    }

    size_t muHeapLimit = ~size_t(0);
    bool mbRefuseMap = false;
    std::vector<size_t> mHeapRequests;
    std::vector<size_t> mMapRequests;
    std::vector<size_t> mUnmapRequests;

private:
    static inline SystemMemoryRecorder* spCurrent = nullptr;
};

} // namespace HeapCheck
