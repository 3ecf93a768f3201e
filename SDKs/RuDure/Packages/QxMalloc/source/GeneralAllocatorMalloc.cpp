// Allocation, resizing and release paths of the general allocator.
//
// Free chunks never touch each other (they are merged when freed), except chunks in fast bins,
// which keep looking in use until they are consolidated. The top chunk is an ordinary free chunk:
// its size is repeated in its successor's previous-size word, whose previous-in-use bit is clear.
// In a heap of a single core block the split point half-way through top divides low blocks (the
// default) from high blocks (flag K_FLAG_HIGH).

#include "QxMalloc/GeneralAllocator.h"

#include "Chunk.h"
#include "GeneralAllocatorLock.h"
#include "SystemMemory.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

namespace Vy {
namespace Allocator {

using namespace Internal;

namespace {

// The aligned search of the bins is given up when top is smaller than this and the caller asked
// for the search only with a huge top.
constexpr size_t K_ALIGN_SEARCH_TOP = 20 * 1024 * 1024 + K_CHUNK_HEADER;
// A freed chunk at least this large at the end of its core block may trim the heap.
constexpr size_t K_TRIM_CHECK_SIZE = 64 * 1024;

uintptr_t Address(const void* pointer)
{
    return reinterpret_cast<uintptr_t>(pointer);
}

// Where an aligned block goes inside a chunk starting at mem: mem + offset aligned, and a lead gap
// that is either empty or large enough to become a free chunk.
uintptr_t AlignedTarget(uintptr_t mem, size_t alignment, size_t offset)
{
    // The gap is the distance from mem to target. With alignment 64 and offset 0, mem 0x1030 gives
    // target 0x1040, a gap of 16; if K_MIN_CHUNK is larger than that, target moves on to 0x1080
    // and the gap becomes 80. One extra step is enough only because MallocAlignedInternal raises
    // alignment to at least K_MIN_CHUNK before it comes here.
    uintptr_t target = AlignUp(mem + offset, alignment) - offset;
    if (target != mem && target - mem < K_MIN_CHUNK)
        target += alignment;
    return target;
}

} // namespace

// Holds the heap lock across several calls. The lock counts its depth per thread, so Malloc or
// Free may be called in between, and each LockHeap needs an UnlockHeap on the same thread. Without
// a mutex both do nothing.
void GeneralAllocator::LockHeap()
{
    Lock();
}

void GeneralAllocator::UnlockHeap()
{
    Unlock();
}

void* GeneralAllocator::Malloc(size_t size, unsigned flags)
{
    LockGuard lock(*this);
    return MallocInternal(size, flags);
}

void* GeneralAllocator::MallocAligned(size_t size, size_t alignment, size_t alignmentOffset, unsigned flags)
{
    LockGuard lock(*this);
    return MallocAlignedInternal(size, alignment, alignmentOffset, flags);
}

// A null result leaves the old block valid and still owned by the caller; a null block makes this
// a plain allocation.
void* GeneralAllocator::Realloc(void* block, size_t size, unsigned flags)
{
    LockGuard lock(*this);
    return ReallocInternal(block, size, flags);
}

void GeneralAllocator::Free(void* block)
{
    if (!block)
        return;
    LockGuard lock(*this);
    FreeInternal(block);
}

bool GeneralAllocator::IsSingleCore() const
{
    return !mbSeveralCores && muCoreCount == 1;
}

// Only the chunk's start address decides its side. A split point of zero means the heap is not
// divided and both sides accept any chunk.
bool GeneralAllocator::IsPermitted(const Chunk* chunk, bool high) const
{
    if (!muSplitPoint)
        return true;
    return high ? Address(chunk) >= muSplitPoint : Address(chunk) < muSplitPoint;
}

// Takes a chunk out of whichever bin holds it, after checking that both neighbours point back at
// it. The size word stays as it was, so callers may read ChunkSize afterwards. Top belongs to no
// bin and must not be passed here.
void GeneralAllocator::UnlinkFree(Chunk* chunk)
{
    if (chunk->mpNext->mpPrev != chunk || chunk->mpPrev->mpNext != chunk) {
        Fail("GeneralAllocator: corrupted free list");
        return;
    }
    chunk->mpPrev->mpNext = chunk->mpNext;
    chunk->mpNext->mpPrev = chunk->mpPrev;
    // MallocFromBinsAndTop compares this pointer with unsorted chunks, so it must not outlive the
    // chunk's time in a list.
    if (chunk == mpLastRemainder)
        mpLastRemainder = nullptr;
}

void GeneralAllocator::PlaceInBin(Chunk* chunk)
{
    const size_t size = ChunkSize(chunk);
    const int index = BinIndex(size);
    Chunk* bin = &mBins[index];
    if (size < K_SMALL_LIMIT) {
        InsertAtHead(bin, chunk);
    } else {
        // Large bins stay sorted, smallest first from the head, so a walk finds the best fit.
        Chunk* after = bin->mpNext;
        // Stops at the first chunk that is not smaller. Inserting 2500 between 2000 and 3000 stops
        // at 3000 and links in just before it; if no such chunk exists, the new one goes to the
        // tail.
        while (after != bin && ChunkSize(after) < size)
            after = after->mpNext;
        InsertAtHead(after->mpPrev, chunk);
    }
    // Index 37 sets bit 5 of word 1. UnlinkFree does not clear the bit, so a set bit means that
    // the bin may hold chunks, and the walk in MallocFromBinsAndTop clears it once the bin is
    // found empty.
    muBinMap[index >> 5] |= 1u << (index & 31);
}

// Tries the sources in order of cost: an explicitly requested mapping, the bins and top, a mapping
// for large requests, the other side of the split point, and growth last. A source that fails
// leads to the next, so null means that none of those open to the request could serve it.
void* GeneralAllocator::MallocInternal(size_t size, unsigned flags)
{
    if (size > K_MAX_REQUEST)
        return nullptr;
    const size_t chunkSize = RequestToSize(size);
    const bool high = (flags & K_FLAG_HIGH) != 0;
    void* mem = nullptr;
    // MapChunk gets the raw size, not chunkSize, because it adds its own header, trailer and
    // alignment slack.
    if ((flags & K_FLAG_MAP) && mbMayGrow && muMappedCount < muMaxMapped)
        mem = MapChunk(size);
    if (!mem)
        mem = MallocFromBinsAndTop(chunkSize, high, flags);
    if (!mem && mbMayGrow && chunkSize >= muMapThreshold && muMappedCount < muMaxMapped)
        mem = MapChunk(size);
    // One core block: the other side of the split point comes before growth.
    if (!mem && IsSingleCore())
        mem = MallocFromBinsAndTop(chunkSize, !high, flags | K_FLAG_SECOND_PASS);
    if (!mem && mbMayGrow)
        mem = MallocByGrowing(chunkSize, high);
    if (mem && (flags & K_FLAG_INTERNAL))
        MemToChunk(mem)->muSize |= K_MARK;
    return mem;
}

// Searches from cheapest to dearest: fast bin, exact small bin, unsorted chunks, larger bins, then
// top. If all fail while fast bins still hold chunks, those are merged and the search starts over.
// Null leaves the heap usable, though chunks may have been sorted or merged.
void* GeneralAllocator::MallocFromBinsAndTop(size_t chunkSize, bool high, unsigned flags)
{
    Chunk* unsorted = &mBins[1];
    const bool smallRequest = chunkSize < K_SMALL_LIMIT;
    if (flags & K_FLAG_TOP_FIRST)
        if (void* mem = MallocFromTop(chunkSize, high))
            return mem;

    for (;;) {
        // While a split point is set, FreeInternal caches only chunks below it, so high requests
        // pass the fast bins by.
        if (!high && chunkSize <= FastLimit()) {
            const int fastIndex = FastBinIndex(chunkSize);
            Chunk*& head = mpFastBins[fastIndex];
            if (Chunk* victim = head) {
                assert(FastBinIndex(ChunkSize(victim)) == fastIndex && "a fast-bin chunk has its bin's size");
                head = victim->mpNext;
                --muFastCounts[fastIndex];
                // A cached chunk kept looking in use, so its successor's previous-in-use bit is
                // still set and only the mark has to go.
                victim->muSize &= ~K_MARK;
                return ChunkToMem(victim);
            }
        }

        if (smallRequest) {
            Chunk* bin = &mBins[BinIndex(chunkSize)];
            // PlaceInBin inserts at the head, so the tail is the chunk that has waited longest.
            Chunk* victim = bin->mpPrev;
            if (victim != bin && IsPermitted(victim, high)) {
                assert(BinIndex(ChunkSize(victim)) == BinIndex(chunkSize) &&
                       "a binned chunk has its bin's size");
                UnlinkFree(victim);
                // A chunk's in-use state lives in its successor's header, so this is the step that
                // makes the victim allocated. Without it a neighbour being freed would merge with
                // the block.
                NextChunk(victim)->muSize |= K_PREV_INUSE;
                return ChunkToMem(victim);
            }
        } else if (HasFastChunks()) {
            // A large request first merges the crowded fast bins, since small neighbours may join
            // into a chunk that fits.
            ConsolidateCrowded();
        }

        // Sort the unsorted chunks, oldest first, taking an exact fit or the last remainder.
        for (Chunk* victim = unsorted->mpPrev; victim != unsorted; victim = unsorted->mpPrev) {
            const size_t size = ChunkSize(victim);
            // The victim is the tail, and a previous link back to the bin means it is also the
            // head, hence the only unsorted chunk. Splitting it again places successive small
            // requests side by side.
            if (smallRequest && victim == mpLastRemainder && victim->mpPrev == unsorted &&
                size > chunkSize + K_MIN_CHUNK && IsPermitted(victim, high)) {
                Chunk* remainder = ChunkAt(victim, chunkSize);
                // With a single entry the list can simply be rebuilt around the remainder. For a
                // victim of 512 and a request of 64, the remainder starts 64 bytes in, with size
                // and foot 448. The chunk after it keeps its previous-in-use bit clear, because
                // what precedes it is still free.
                remainder->mpNext = remainder->mpPrev = unsorted;
                unsorted->mpNext = unsorted->mpPrev = remainder;
                mpLastRemainder = remainder;
                remainder->muSize = (size - chunkSize) | K_PREV_INUSE;
                SetFoot(remainder, size - chunkSize);
                victim->muSize = chunkSize | (victim->muSize & K_PREV_INUSE);
                return ChunkToMem(victim);
            }
            UnlinkFree(victim);
            if (size == chunkSize && IsPermitted(victim, high)) {
                NextChunk(victim)->muSize |= K_PREV_INUSE;
                return ChunkToMem(victim);
            }
            // A chunk that is larger than needed is binned too, so the choice below is made with
            // all free chunks sorted.
            PlaceInBin(victim);
        }

        // The chunk's own bin is searched only for large requests, as a small one has already
        // tried its bin. Since large bins ascend by size, the first chunk that fits is the
        // tightest in that bin.
        const int requestBin = BinIndex(chunkSize);
        if (!smallRequest) {
            Chunk* bin = &mBins[requestBin];
            for (Chunk* victim = bin->mpNext; victim != bin; victim = victim->mpNext)
                if (ChunkSize(victim) >= chunkSize && IsPermitted(victim, high))
                    return TakeChunk(victim, chunkSize, false);
        }
        // Walk the bin map upward, clearing the bits of bins found empty.
        for (int index = requestBin + 1; index < K_BIN_COUNT; ++index) {
            const int word = index >> 5;
            // The mask drops the bins below index: for index 37 it keeps bits 5 to 31 of word 1,
            // that is bins 37 to 63.
            const uint32_t bits = muBinMap[word] & (~0u << (index & 31));
            if (!bits) {
                // Lands on the word's last bin, so the loop's increment moves to the first bin of
                // the next word.
                index = word * 32 + 31;
                continue;
            }
            index = word * 32 + std::countr_zero(bits);
            Chunk* bin = &mBins[index];
            if (bin->mpNext == bin) {
                muBinMap[word] &= ~(1u << (index & 31));
                continue;
            }
            // Chunks in a higher bin are large enough for the request, so only their side of the
            // split point is tested.
            for (Chunk* victim = bin->mpNext; victim != bin; victim = victim->mpNext)
                if (IsPermitted(victim, high))
                    return TakeChunk(victim, chunkSize, smallRequest);
        }

        if (void* mem = MallocFromTop(chunkSize, high))
            return mem;
        if (!HasFastChunks())
            return nullptr;
        // Merged chunks reach the bins or top, so another round can succeed. It also empties the
        // fast bins, so the next failure ends at the test above and the loop cannot run on.
        Consolidate();
    }
}

// Hands out a binned chunk and returns the surplus to the unsorted bin. A surplus below
// K_MIN_CHUNK could not stand as a free chunk, so it stays with the block.
void* GeneralAllocator::TakeChunk(Chunk* victim, size_t chunkSize, bool smallRequest)
{
    UnlinkFree(victim);
    const size_t size = ChunkSize(victim);
    assert(size >= chunkSize && "a chunk taken for a request holds it");
    if (size - chunkSize >= K_MIN_CHUNK) {
        Chunk* remainder = ChunkAt(victim, chunkSize);
        victim->muSize = chunkSize | (victim->muSize & K_PREV_INUSE);
        remainder->muSize = (size - chunkSize) | K_PREV_INUSE;
        SetFoot(remainder, size - chunkSize);
        InsertAtHead(&mBins[1], remainder);
        // Only small requests leave a last remainder, which the unsorted loop prefers to split for
        // the next small request.
        if (smallRequest)
            mpLastRemainder = remainder;
    } else {
        NextChunk(victim)->muSize |= K_PREV_INUSE;
    }
    return ChunkToMem(victim);
}

void* GeneralAllocator::MallocFromTop(size_t chunkSize, bool high)
{
    Chunk* top = mpTop;
    const size_t topSize = ChunkSize(top);
    // K_MIN_CHUNK must be left over, so top shrinks but does not disappear and mpTop keeps
    // pointing at a valid chunk.
    if (topSize < chunkSize + K_MIN_CHUNK)
        return nullptr;
    const size_t rest = topSize - chunkSize;
    // Low blocks are cut from the bottom of top, high blocks from its end. With a top of 4096 and
    // a request of 256, a low block takes the first 256 bytes and mpTop moves up by 256; a high
    // block starts at 3840 and mpTop stays. Either way top keeps 3840.
    if (!high) {
        Chunk* newTop = ChunkAt(top, chunkSize);
        newTop->muSize = rest | K_PREV_INUSE;
        SetFoot(newTop, rest);
        top->muSize = chunkSize | (top->muSize & K_PREV_INUSE);
        mpTop = newTop;
        RecomputeSplitPoint();
        return ChunkToMem(top);
    }
    Chunk* victim = ChunkAt(top, rest);
    top->muSize = rest | (top->muSize & K_PREV_INUSE);
    SetFoot(top, rest);
    victim->muSize = chunkSize; // its predecessor, top, is free
    NextChunk(victim)->muSize |= K_PREV_INUSE;
    RecomputeSplitPoint();
    return ChunkToMem(victim);
}

void* GeneralAllocator::MallocByGrowing(size_t chunkSize, bool high)
{
    const size_t needed = RoundUp(chunkSize + K_CORE_OVERHEAD, muPageSize);
    const size_t increment = RoundUp(muCoreIncrement, muPageSize);
    CoreBlock* core = ObtainCore(needed, needed < increment ? increment : needed);
    if (!core)
        return nullptr;
    Chunk* chunk = core->mpFirstChunk;
    // Same margin as in MallocFromTop, so the new top can serve the request. A smaller first chunk
    // is handed out whole, and the present top stays in place.
    if (ChunkSize(chunk) >= chunkSize + K_MIN_CHUNK) {
        MakeTop(chunk);
        return MallocFromTop(chunkSize, high);
    }
    NextChunk(chunk)->muSize |= K_PREV_INUSE;
    return ChunkToMem(chunk);
}

void* GeneralAllocator::MapChunk(size_t size)
{
    if (size > K_MAX_REQUEST)
        return nullptr;
    // K_ALIGN_MASK is slack for moving the chunk up to an aligned address within the region.
    const size_t length = RoundUp(size + K_CHUNK_HEADER + K_MAPPED_TRAILER + K_ALIGN_MASK, muMapPageSize);
    void* region = GetSystemMemoryHooks().mpMap(length);
    if (!region)
        return nullptr;
    const uintptr_t start = Address(region);
    const uintptr_t chunkAddress = AlignUp(start, K_ALIGNMENT);
    const size_t chunkSize = (length - (chunkAddress - start) - K_MAPPED_TRAILER) & ~K_ALIGN_MASK;
    Chunk* chunk = reinterpret_cast<Chunk*>(chunkAddress);
    // For a mapped chunk this word does not describe a neighbour; UnmapChunk uses it to get back
    // to the region's start.
    chunk->muPrevSize = chunkAddress - start; // offset from the mapping's start
    chunk->muSize = chunkSize | K_IS_MAPPED;
    // The trailer ends the chunk and carries its links in mMappedList, so the block's own memory
    // holds no list pointers.
    Chunk* trailer = ChunkAt(chunk, chunkSize);
    trailer->muPrevSize = chunkSize;
    trailer->muSize = K_MAPPED_TRAILER_WORD;
    InsertAtHead(&mMappedList, trailer);
    ++muMappedCount;
    muMappedTotal += length;
    return ChunkToMem(chunk);
}

void GeneralAllocator::UnmapChunk(Chunk* chunk)
{
    Chunk* trailer = NextChunk(chunk);
    // The links lie inside the mapping, so the trailer must leave the list before the memory is
    // unmapped.
    trailer->mpPrev->mpNext = trailer->mpNext;
    trailer->mpNext->mpPrev = trailer->mpPrev;
    // Still right after an aligned allocation has moved the chunk forward: moving it by 64 added
    // 64 to muPrevSize and took 64 from the size, so both the start and the total length come out
    // the same.
    const uintptr_t region = Address(chunk) - chunk->muPrevSize;
    const size_t length = chunk->muPrevSize + ChunkSize(chunk) + K_MAPPED_TRAILER;
    --muMappedCount;
    muMappedTotal -= length;
    GetSystemMemoryHooks().mpUnmap(reinterpret_cast<void*>(region), length);
}

void GeneralAllocator::FreeInternal(void* block)
{
    Chunk* chunk = MemToChunk(block);
    // Mapped chunks have no heap neighbours and no in-use bit to consult, so they branch off
    // first.
    if (IsMapped(chunk)) {
        UnmapChunk(chunk);
        return;
    }
    chunk->muSize &= ~K_MARK;
    if (!InUse(chunk)) {
        Fail("GeneralAllocator: free of a block that is not in use");
        return;
    }
    const size_t size = ChunkSize(chunk);
    assert(size >= K_MIN_CHUNK && (size & K_ALIGN_MASK) == 0 && "a chunk in use has a whole aligned size");
    // Small low chunks are cached without merging. The successor's previous-in-use bit stays set,
    // which keeps neighbours from merging with a chunk that sits in a fast bin.
    if (size <= FastLimit() && (!muSplitPoint || Address(chunk) < muSplitPoint)) {
        const int fastIndex = FastBinIndex(size);
        Chunk*& head = mpFastBins[fastIndex];
        chunk->muSize |= K_MARK;
        chunk->mpNext = head;
        head = chunk;
        ++muFastCounts[fastIndex];
        // Bit 0 of muFastLimit is a flag beside the size limit: fast bins may hold chunks.
        // Consolidation clears it.
        muFastLimit |= 1;
        return;
    }
    Chunk* merged = MergeAndPlace(chunk, size);
    const size_t mergedSize = ChunkSize(merged);
    if (mergedSize >= K_TRIM_CHECK_SIZE && IsFence(NextChunk(merged)) && mergedSize >= muTrimThreshold)
        TrimCoreInternal();
}

// Frees a chunk that is in no list: joins it with free neighbours, writes size and foot, and files
// the result. A chunk of 64 between free ones of 96 and 128 becomes one of 288. The returned chunk
// starts at the previous one if that was free, so callers must go on with the result, not with
// their argument.
GeneralAllocator::Chunk* GeneralAllocator::MergeAndPlace(Chunk* chunk, size_t size)
{
    Chunk* next = ChunkAt(chunk, size);
    bool joinsTop = false;
    if (!PrevInUse(chunk)) {
        Chunk* prev = PrevChunk(chunk);
        assert(ChunkSize(prev) == chunk->muPrevSize && "a free chunk's size matches the foot after it");
        size += ChunkSize(prev);
        // Top is free but in no bin, so it is absorbed without unlinking. The same holds for the
        // successor, which is why that is compared with mpTop before its in-use state is looked
        // at.
        if (prev == mpTop)
            joinsTop = true;
        else
            UnlinkFree(prev);
        chunk = prev;
    }
    if (next == mpTop) {
        size += ChunkSize(next);
        joinsTop = true;
    } else if (!InUse(next)) {
        UnlinkFree(next);
        size += ChunkSize(next);
    }
    // After a backward merge chunk is the previous one, so the bit kept here describes the
    // neighbour before the whole merged range.
    chunk->muSize = size | (chunk->muSize & K_PREV_INUSE);
    SetFoot(chunk, size);
    ChunkAt(chunk, size)->muSize &= ~K_PREV_INUSE;
    if (joinsTop) {
        mpTop = chunk;
        RecomputeSplitPoint();
    } else if (mbFreeToUnsorted) {
        InsertAtHead(&mBins[1], chunk);
    } else {
        PlaceInBin(chunk);
    }
    return chunk;
}

void GeneralAllocator::Consolidate()
{
    if (!HasFastChunks())
        return;
    muFastLimit &= ~size_t(1);
    for (int index = 0; index < K_FAST_BIN_COUNT; ++index)
        ConsolidateFastBin(index);
}

// Merges only bins holding more than K_FAST_BIN_KEPT chunks, leaving short ones for quick reuse.
void GeneralAllocator::ConsolidateCrowded()
{
    bool kept = false;
    for (int index = 0; index < K_FAST_BIN_COUNT; ++index) {
        if (muFastCounts[index] > K_FAST_BIN_KEPT)
            ConsolidateFastBin(index);
        else
            kept = kept || mpFastBins[index];
    }
    // The flag may go only when no bin kept a chunk; otherwise Consolidate would return early and
    // leave those chunks unmerged.
    if (!kept)
        muFastLimit &= ~size_t(1);
}

void GeneralAllocator::ConsolidateFastBin(int index)
{
    Chunk* chunk = mpFastBins[index];
    // The list is detached first, and each link is read before MergeAndPlace, which overwrites it
    // when it files the chunk. Two touching chunks still join: the first sees the second as in
    // use, then the second finds the first free.
    mpFastBins[index] = nullptr;
    muFastCounts[index] = 0;
    while (chunk) {
        Chunk* following = chunk->mpNext;
        chunk->muSize &= ~K_MARK;
        MergeAndPlace(chunk, ChunkSize(chunk));
        chunk = following;
    }
}

// Cuts an in-use chunk down to chunkSize and frees the tail. The chunk must be at least chunkSize
// long, or the unsigned difference wraps. Shrinking 256 to 96 frees 160, which joins a free
// neighbour behind it; a tail below K_MIN_CHUNK stays with the block.
void GeneralAllocator::ShrinkChunk(Chunk* chunk, size_t chunkSize)
{
    const size_t size = ChunkSize(chunk);
    if (size - chunkSize < K_MIN_CHUNK)
        return;
    Chunk* tail = ChunkAt(chunk, chunkSize);
    chunk->muSize = chunkSize | (chunk->muSize & (K_PREV_INUSE | K_MARK));
    tail->muSize = (size - chunkSize) | K_PREV_INUSE;
    MergeAndPlace(tail, size - chunkSize);
}

// Tries to keep the block where it is: by shrinking, by growing into top, or by absorbing a free
// successor. Only then does it allocate, copy and free. The old block is released after the new
// one exists, so a failure loses no data.
void* GeneralAllocator::ReallocInternal(void* block, size_t size, unsigned flags)
{
    if (!block)
        return MallocInternal(size, flags);
    if (size > K_MAX_REQUEST)
        return nullptr;
    const size_t chunkSize = RequestToSize(size);
    Chunk* chunk = MemToChunk(block);
    const size_t oldSize = ChunkSize(chunk);

    if (IsMapped(chunk)) {
        // The trailer's first word holds the chunk's size, so a mapped block cannot use its
        // successor's previous-size word as a heap block does. The extra K_SIZE_SZ accounts for
        // that.
        if (chunkSize + K_SIZE_SZ < oldSize)
            return block;
        void* fresh = MallocInternal(size, flags);
        if (!fresh)
            return nullptr;
        std::memcpy(fresh, block, std::min(oldSize - K_CHUNK_HEADER, size));
        UnmapChunk(chunk);
        return fresh;
    }

    if (oldSize >= chunkSize) {
        ShrinkChunk(chunk, chunkSize);
        return block;
    }
    Chunk* next = ChunkAt(chunk, oldSize);
    if (next == mpTop) {
        const size_t total = oldSize + ChunkSize(mpTop);
        if (total >= chunkSize + K_MIN_CHUNK) {
            Chunk* newTop = ChunkAt(chunk, chunkSize);
            newTop->muSize = (total - chunkSize) | K_PREV_INUSE;
            SetFoot(newTop, total - chunkSize);
            chunk->muSize = chunkSize | (chunk->muSize & (K_PREV_INUSE | K_MARK));
            mpTop = newTop;
            RecomputeSplitPoint();
            return block;
        }
    } else if (!InUse(next) && oldSize + ChunkSize(next) >= chunkSize) {
        UnlinkFree(next);
        const size_t total = oldSize + ChunkSize(next);
        // Absorbs the whole neighbour, then gives back the excess. A block of 64 growing to 128
        // beside a free 256 becomes 320, and ShrinkChunk frees 192.
        chunk->muSize = total | (chunk->muSize & (K_PREV_INUSE | K_MARK));
        ChunkAt(chunk, total)->muSize |= K_PREV_INUSE;
        ShrinkChunk(chunk, chunkSize);
        return block;
    }

    void* fresh = MallocInternal(size, flags);
    if (!fresh)
        return nullptr;
    // The old chunk is smaller than the new one here, so its entire usable part is copied,
    // including the word borrowed from its successor's header.
    std::memcpy(fresh, block, oldSize - K_CHUNK_OVERHEAD);
    FreeInternal(block);
    return fresh;
}

void* GeneralAllocator::MallocAlignedInternal(size_t size, size_t alignment, size_t alignmentOffset,
                                              unsigned flags)
{
    if (alignment <= K_ALIGNMENT && alignmentOffset == 0 && !(flags & K_FLAG_FORCE_ALIGNED))
        return MallocInternal(size, flags);
    // Bounds each term before they are added up for the padded request below.
    if (size > K_MAX_REQUEST || alignment > K_MAX_REQUEST || alignmentOffset > K_MAX_REQUEST)
        return nullptr;
    alignment = std::bit_ceil(std::max(alignment, K_MIN_CHUNK));
    // Target is an aligned address minus this offset, so a multiple of K_ALIGNMENT keeps the
    // resulting chunk on a valid chunk boundary.
    alignmentOffset = RoundUp(alignmentOffset, K_ALIGNMENT);
    const size_t chunkSize = RequestToSize(size);
    // The mark waits for the final chunk, because the headers are rewritten when the lead gap and
    // tail are cut off.
    const unsigned plainFlags = flags & ~K_FLAG_INTERNAL;

    Chunk* chunk = nullptr;
    const unsigned searchFlags = K_FLAG_ALIGN_SEARCH_A | K_FLAG_ALIGN_SEARCH_B;
    if ((flags & searchFlags) == searchFlags &&
        (!(flags & K_FLAG_ALIGN_SEARCH_HUGE_TOP_ONLY) || ChunkSize(mpTop) >= K_ALIGN_SEARCH_TOP))
        chunk = FindAlignedFit(chunkSize, alignment, alignmentOffset);
    if (!chunk) {
        // Padded for the worst case: the lead gap stays below alignment plus K_MIN_CHUNK, so size
        // bytes remain after it wherever the chunk lands.
        void* mem = MallocInternal(size + alignment + alignmentOffset + K_MIN_CHUNK, plainFlags);
        if (!mem)
            return nullptr;
        chunk = MemToChunk(mem);
    }

    const uintptr_t mem = Address(ChunkToMem(chunk));
    const uintptr_t target = AlignedTarget(mem, alignment, alignmentOffset);
    if (target != mem) {
        const size_t gap = target - mem;
        Chunk* aligned = MemToChunk(reinterpret_cast<void*>(target));
        if (IsMapped(chunk)) {
            // The lead gap stays part of the mapping.
            aligned->muPrevSize = chunk->muPrevSize + gap;
            aligned->muSize = (ChunkSize(chunk) - gap) | K_IS_MAPPED;
            NextChunk(aligned)->muPrevSize = ChunkSize(aligned);
        } else {
            // The aligned header must be complete before the gap is freed, since MergeAndPlace
            // reads its size to find out whether it is in use. The previous-in-use bit set here is
            // cleared again by that call.
            aligned->muSize = (ChunkSize(chunk) - gap) | K_PREV_INUSE;
            chunk->muSize = gap | (chunk->muSize & K_PREV_INUSE);
            MergeAndPlace(chunk, gap);
        }
        chunk = aligned;
    }
    if (!IsMapped(chunk)) {
        const size_t held = ChunkSize(chunk);
        if (held - chunkSize > K_MIN_CHUNK) {
            Chunk* tail = ChunkAt(chunk, chunkSize);
            chunk->muSize = chunkSize | (chunk->muSize & K_PREV_INUSE);
            tail->muSize = (held - chunkSize) | K_PREV_INUSE;
            MergeAndPlace(tail, held - chunkSize);
        }
    }
    if (flags & K_FLAG_INTERNAL)
        chunk->muSize |= K_MARK;
    return reinterpret_cast<void*>(target);
}

// Finds a free chunk that holds the request behind its lead gap, trying unsorted chunks first and
// then the bins from the request's size upward. The first fit wins; fast bins and top are not
// searched.
GeneralAllocator::Chunk* GeneralAllocator::FindAlignedFit(size_t chunkSize, size_t alignment,
                                                          size_t alignmentOffset)
{
    auto fits = [&](const Chunk* chunk) {
        const uintptr_t mem = Address(ChunkToMem(chunk));
        // A lead gap of 48 and a chunkSize of 80 need a chunk of at least 128.
        return AlignedTarget(mem, alignment, alignmentOffset) - mem + chunkSize <= ChunkSize(chunk);
    };
    Chunk* found = nullptr;
    auto search = [&](Chunk* bin) {
        for (Chunk* chunk = bin->mpNext; chunk != bin && !found; chunk = chunk->mpNext)
            if (fits(chunk))
                found = chunk;
    };
    search(&mBins[1]);
    for (int index = BinIndex(chunkSize); index < K_BIN_COUNT && !found; ++index)
        search(&mBins[index]);
    if (!found)
        return nullptr;
    // The chunk leaves its bin whole and marked in use; MallocAlignedInternal then frees the lead
    // gap and the tail.
    UnlinkFree(found);
    NextChunk(found)->muSize |= K_PREV_INUSE;
    return found;
}

} // namespace Allocator
} // namespace Vy
