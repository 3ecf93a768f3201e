#pragma once
// Chunk layout of the general allocator and the small helpers every path uses.
//
// A chunk starts 16-aligned with two words: the previous chunk's size (valid only while that
// chunk is free; otherwise it carries the previous chunk's data) and the size word. The caller's
// block starts 16 bytes in. While a chunk is in use the next chunk's previous-size word belongs to
// it, so a chunk of size s holds s - 8 bytes of data.

#include "QxMalloc/GeneralAllocator.h"

#include <cstddef>
#include <cstdint>

namespace Vy {
namespace Allocator {
namespace Internal {

constexpr size_t K_SIZE_SZ = sizeof(size_t);
constexpr size_t K_ALIGNMENT = GeneralAllocator::K_ALIGNMENT;
constexpr size_t K_ALIGN_MASK = K_ALIGNMENT - 1;
constexpr size_t K_MIN_CHUNK = 32; // previous size, size and two links
constexpr size_t K_CHUNK_HEADER = 2 * K_SIZE_SZ; // from chunk start to the caller's block
constexpr size_t K_CHUNK_OVERHEAD = K_SIZE_SZ; // bytes of a chunk the caller cannot use
constexpr size_t K_FENCE_CHUNK = 16; // each of the two fake chunks of a fence
constexpr size_t K_FENCE_SIZE = 2 * K_FENCE_CHUNK;
constexpr size_t K_CORE_HEADER = 64; // sizeof(CoreBlock), kept 16-aligned
constexpr size_t K_CORE_OVERHEAD = K_CORE_HEADER + K_FENCE_SIZE;
constexpr size_t K_MAPPED_TRAILER = 32; // fake chunk linking a mapped block
constexpr size_t K_SMALL_LIMIT = 1024; // smaller chunks live in small bins
constexpr size_t K_MAX_FAST_REQUEST = 80;
constexpr size_t K_DEFAULT_FAST_REQUEST = 64;
// Larger requests are refused before any size arithmetic can overflow.
constexpr size_t K_MAX_REQUEST = size_t(1) << 60;

// Size word bits. Sizes are multiples of 16, so the four low bits are free for flags.
constexpr size_t K_PREV_INUSE = 0x1;
constexpr size_t K_IS_MAPPED = 0x2;
// Set on a chunk that sits in a fast bin (it still looks in use to its neighbours) or that is
// one of the allocator's own blocks (a snapshot buffer).
constexpr size_t K_MARK = 0x4 | (size_t(1) << 63);
constexpr size_t K_SIZE_MASK = ~size_t(0xF) & ~(size_t(1) << 63);
constexpr size_t K_MAPPED_TRAILER_WORD = K_MAPPED_TRAILER | K_IS_MAPPED | K_PREV_INUSE;

static_assert(sizeof(Chunk) == K_MIN_CHUNK, "a least chunk holds its tag and two links");
static_assert(sizeof(CoreBlock) == K_CORE_HEADER, "core block header size");

inline size_t RoundUp(size_t value, size_t step)
{
    return (value + step - 1) / step * step;
}

inline uintptr_t AlignUp(uintptr_t value, size_t alignment)
{
    return (value + alignment - 1) & ~uintptr_t(alignment - 1);
}

inline uintptr_t AlignDown(uintptr_t value, size_t alignment)
{
    return value & ~uintptr_t(alignment - 1);
}

// Chunk size for a request of n bytes (n must not exceed K_MAX_REQUEST).
inline size_t RequestToSize(size_t n)
{
    const size_t size = (n + K_CHUNK_OVERHEAD + K_ALIGN_MASK) & ~K_ALIGN_MASK;
    return size < K_MIN_CHUNK ? K_MIN_CHUNK : size;
}

inline size_t ChunkSize(const Chunk* chunk)
{
    return chunk->muSize & K_SIZE_MASK;
}

inline Chunk* ChunkAt(const void* base, size_t offset)
{
    return reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(base) + offset);
}

inline Chunk* NextChunk(const Chunk* chunk)
{
    return ChunkAt(chunk, ChunkSize(chunk));
}

inline Chunk* PrevChunk(const Chunk* chunk)
{
    return reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(chunk) - chunk->muPrevSize);
}

inline bool PrevInUse(const Chunk* chunk)
{
    return (chunk->muSize & K_PREV_INUSE) != 0;
}

// A fast-binned chunk counts as in use here: its successor's bit stays set.
inline bool InUse(const Chunk* chunk)
{
    return PrevInUse(NextChunk(chunk));
}

inline bool IsMapped(const Chunk* chunk)
{
    return (chunk->muSize & K_IS_MAPPED) != 0;
}

inline bool IsMarked(const Chunk* chunk)
{
    return (chunk->muSize & K_MARK) == K_MARK;
}

// The two fake chunks of a fence are the only chunks under the least size.
inline bool IsFence(const Chunk* chunk)
{
    return ChunkSize(chunk) < K_MIN_CHUNK;
}

inline void* ChunkToMem(const Chunk* chunk)
{
    return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(chunk) + K_CHUNK_HEADER);
}

inline Chunk* MemToChunk(const void* mem)
{
    return reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(mem) - K_CHUNK_HEADER);
}

// Repeats a free chunk's size in its successor's previous-size word.
inline void SetFoot(Chunk* chunk, size_t size)
{
    ChunkAt(chunk, size)->muPrevSize = size;
}

// Links a free chunk at the head of a bin (the newest end; bins are drained from the tail).
inline void InsertAtHead(Chunk* bin, Chunk* chunk)
{
    chunk->mpPrev = bin;
    chunk->mpNext = bin->mpNext;
    bin->mpNext->mpPrev = chunk;
    bin->mpNext = chunk;
}

// Bin of a free chunk: 16-byte steps below 1024, then ranges widening by powers of eight.
inline int BinIndex(size_t size)
{
    if (size < K_SMALL_LIMIT)
        return int(size >> 4);
    if ((size >> 6) <= 48)
        return int(48 + (size >> 6));
    if ((size >> 9) <= 20)
        return int(91 + (size >> 9));
    if ((size >> 12) <= 10)
        return int(110 + (size >> 12));
    if ((size >> 15) <= 4)
        return int(119 + (size >> 15));
    if ((size >> 18) <= 2)
        return int(124 + (size >> 18));
    return 126;
}

inline int FastBinIndex(size_t size)
{
    return int(size >> 4) - 2;
}

inline CoreBlock* CoreOfRegion(void* region)
{
    return reinterpret_cast<CoreBlock*>(AlignUp(reinterpret_cast<uintptr_t>(region), K_ALIGNMENT));
}

// First of the two fake chunks that end a core block.
inline Chunk* CoreFence(const CoreBlock* core)
{
    return ChunkAt(core, core->muManagedSize - K_FENCE_SIZE);
}

} // namespace Internal
} // namespace Allocator
} // namespace Vy
