// Heap reports of the general allocator: snapshots, block records and descriptions.
//
// A walk visits every core block (its record, then its chunks up to the fence) and then every
// directly mapped block. Fast chunks are consolidated first, so a chunk is reported free exactly
// when it is free.

#include "QxMalloc/GeneralAllocator.h"

#include "Chunk.h"
#include "GeneralAllocatorLock.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <new>

namespace Vy {
namespace Allocator {

using namespace Internal;

namespace {

// Written last when a snapshot is built and zeroed by ReportEnd. ReportNext and ReportEnd do
// nothing for an address that lacks it.
constexpr uint32_t K_SNAPSHOT_MAGIC =
    uint32_t('S') << 24 | uint32_t('N') << 16 | uint32_t('A') << 8 | uint32_t('P');
// Room the full snapshot's own block adds to the heap while it is being made (a split remainder,
// or a new core block with its record and chunks).
constexpr size_t K_SNAPSHOT_SLACK = 8;
// Length of the data preview text: (length - 2) / 4 bytes are shown.
constexpr size_t K_PREVIEW_LENGTH = 66;

// A walk alternates between K_PHASE_CORE and K_PHASE_CHUNKS, once per core block, then moves to
// K_PHASE_MAPPED and stays in K_PHASE_DONE.
enum WalkPhase : int { K_PHASE_CORE, K_PHASE_CHUNKS, K_PHASE_MAPPED, K_PHASE_DONE };

// Hexadecimal pairs each followed by a blank, a tab, then the same bytes as characters.
void WritePreview(const GeneralAllocator::BlockInfo& info, char* text)
{
    size_t length = 0;
    text[0] = '\0';
    const bool hasData = info.muKind == GeneralAllocator::K_REPORT_ALLOCATED ||
                         info.muKind == GeneralAllocator::K_REPORT_INTERNAL;
    // Free chunks and core records get an empty preview. A core record carries SIZE_MAX as its
    // data size, which is no readable length.
    if (!hasData || info.muDataSize == SIZE_MAX)
        return;
    // With 66 characters of room, (66 - 2) / 4 gives 16 bytes: 48 characters of hexadecimal, a
    // tab, 16 plain characters and the terminator fill the text exactly.
    const size_t count = std::min(info.muDataSize, (K_PREVIEW_LENGTH - 2) / 4);
    const auto* bytes = static_cast<const unsigned char*>(info.mpData);
    static const char K_HEX[] = "0123456789abcdef";
    for (size_t i = 0; i < count; ++i) {
        text[length++] = K_HEX[bytes[i] >> 4];
        text[length++] = K_HEX[bytes[i] & 15];
        text[length++] = ' ';
    }
    text[length++] = '\t';
    for (size_t i = 0; i < count; ++i) {
        const unsigned char byte = bytes[i];
        // Quotes become dots along with unprintable bytes, so the bytes 41 22 00 end as "A..".
        const bool plain = byte >= ' ' && byte <= '~' && byte != '"' && byte != '\'';
        text[length++] = plain ? char(byte) : '.';
    }
    text[length] = '\0';
}

} // namespace

// One header serves two modes. A full snapshot is followed by copied records and read by index; a
// cursor has no records and keeps its place in the live heap in the phase and pointer fields.
struct GeneralAllocator::Snapshot {
    uint32_t muMagic;
    uint32_t muReportFlags;
    size_t muLength; // bytes, records included
    bool mbInCallerBuffer;
    bool mbFull;
    bool mbHoldsLock;
    // Full snapshot: records follow this header.
    size_t muCount;
    size_t muNext;
    // Cursor.
    int miPhase;
    CoreBlock* mpCore;
    // Next chunk to report in mpCore; meaningful during K_PHASE_CHUNKS.
    Chunk* mpChunk;
    // Node of the mapped list. The block it belongs to is reached by stepping back with PrevChunk.
    Chunk* mpTrailer;
    BlockInfo mCurrent;

    // The header contains a BlockInfo, so its size is a multiple of that type's alignment and the
    // records can start directly behind it.
    BlockInfo* getRecords() { return reinterpret_cast<BlockInfo*>(this + 1); }
};

// Fills a record from the chunk's own header bits. The core argument is stored as given and is
// null for mapped blocks. Returns false, leaving the record untouched, when either address is
// null.
bool GeneralAllocator::GetBlockInfoForChunk(const void* chunkAddress, BlockInfo* info, const void* core)
{
    if (!chunkAddress || !info)
        return false;
    const Chunk* chunk = static_cast<const Chunk*>(chunkAddress);
    info->mpCore = core;
    info->mpChunk = chunk;
    info->muChunkSize = ChunkSize(chunk);
    info->mpData = ChunkToMem(chunk);
    info->mbMapped = IsMapped(chunk);
    if (info->mbMapped) {
        info->muKind = IsMarked(chunk) ? K_REPORT_INTERNAL : K_REPORT_ALLOCATED;
        info->muDataSize = info->muChunkSize - K_CHUNK_HEADER;
    } else {
        // The in-use test comes before the mark, so a free chunk is reported free whatever its
        // mark says.
        if (!InUse(chunk))
            info->muKind = K_REPORT_FREE;
        else
            info->muKind = IsMarked(chunk) ? K_REPORT_INTERNAL : K_REPORT_ALLOCATED;
        info->muDataSize = info->muChunkSize - K_CHUNK_OVERHEAD;
    }
    return true;
}

// Produces one record per call and leaves the cursor on the following block. A "continue" changes
// phase without producing a record. One core with two chunks plus one mapped block gives core,
// chunk, chunk, mapped, then false on every later call. The caller must hold the lock, since the
// list and chunk links are read directly.
bool GeneralAllocator::NextBlock(Snapshot* snapshot, BlockInfo* info)
{
    for (;;) {
        switch (snapshot->miPhase) {
        case K_PHASE_CORE: {
            CoreBlock* core = snapshot->mpCore;
            // The list head doubles as the end marker: coming back to it means that all core
            // blocks have been visited.
            if (core == &mCoreList) {
                snapshot->miPhase = K_PHASE_MAPPED;
                snapshot->mpTrailer = mMappedList.mpNext;
                continue;
            }
            info->mpCore = core;
            info->mpChunk = core;
            info->muChunkSize = core->muManagedSize;
            info->mpData = core->mpFirstChunk;
            info->muDataSize = SIZE_MAX;
            info->muKind = K_REPORT_CORE;
            info->mbMapped = core->mbMapped;
            snapshot->mpChunk = core->mpFirstChunk;
            snapshot->miPhase = K_PHASE_CHUNKS;
            return true;
        }
        case K_PHASE_CHUNKS:
            // The fence closes the chunks of a core block and gets no record of its own.
            if (IsFence(snapshot->mpChunk)) {
                snapshot->mpCore = snapshot->mpCore->mpNext;
                snapshot->miPhase = K_PHASE_CORE;
                continue;
            }
            GetBlockInfoForChunk(snapshot->mpChunk, info, snapshot->mpCore);
            snapshot->mpChunk = NextChunk(snapshot->mpChunk);
            return true;
        case K_PHASE_MAPPED:
            if (snapshot->mpTrailer == &mMappedList) {
                snapshot->miPhase = K_PHASE_DONE;
                return false;
            }
            GetBlockInfoForChunk(PrevChunk(snapshot->mpTrailer), info, nullptr);
            snapshot->mpTrailer = snapshot->mpTrailer->mpNext;
            return true;
        default:
            return false;
        }
    }
}

// Counting goes on after the array is full, so the result is the room needed rather than the
// number written: with capacity 10 and 12 matches, 10 records are stored and 12 is returned. Null
// records are fine with capacity 0.
size_t GeneralAllocator::CountOrFillRecords(BlockInfo* records, size_t capacity, unsigned reportFlags)
{
    Snapshot cursor = {};
    cursor.miPhase = K_PHASE_CORE;
    cursor.mpCore = mCoreList.mpNext;
    size_t count = 0;
    BlockInfo info;
    while (NextBlock(&cursor, &info)) {
        if (!(info.muKind & reportFlags))
            continue;
        if (count < capacity)
            records[count] = info;
        ++count;
    }
    return count;
}

// Returns a full copy of the matching records or a cursor over the live heap, to be closed with
// ReportEnd. A full snapshot releases the lock before returning, a cursor returns with it held,
// and a null result leaves nothing locked.
const void* GeneralAllocator::TakeSnapshot(unsigned reportFlags, bool full, void* buffer, size_t bufferSize)
{
    Lock();
    Consolidate();

    // The caller's buffer, aligned for the records.
    if (buffer) {
        const uintptr_t start = reinterpret_cast<uintptr_t>(buffer);
        const uintptr_t aligned = AlignUp(start, alignof(Snapshot));
        // Bytes skipped for alignment are taken off the size: 200 bytes with 5 skipped leave 195.
        // A buffer smaller than the skip counts as 0 bytes, which sends the snapshot to the heap
        // instead.
        bufferSize = aligned - start <= bufferSize ? bufferSize - (aligned - start) : 0;
        buffer = reinterpret_cast<void*>(aligned);
    }

    Snapshot* snapshot = nullptr;
    size_t count = 0;
    bool inCallerBuffer = false;
    if (!full) {
        inCallerBuffer = buffer && bufferSize >= sizeof(Snapshot);
        snapshot = static_cast<Snapshot*>(inCallerBuffer ? buffer
                                                         : MallocInternal(sizeof(Snapshot), K_FLAG_INTERNAL));
    } else {
        // This pass only counts. Using the caller's buffer allocates nothing, so under the lock
        // the second pass finds the same number of records.
        count = CountOrFillRecords(nullptr, 0, reportFlags);
        if (buffer && bufferSize >= sizeof(Snapshot) + count * sizeof(BlockInfo)) {
            inCallerBuffer = true;
            snapshot = static_cast<Snapshot*>(buffer);
            CountOrFillRecords(reinterpret_cast<Snapshot*>(buffer)->getRecords(), count, reportFlags);
        } else {
            // The snapshot's own block changes the heap it describes: fill, and make room again
            // when the heap grew by more than the slack.
            for (;;) {
                // A count of 20 asks for 28 records. If the refill finds 23, the loop ends; if it
                // finds 30, the block is freed and the next round asks for 38.
                const size_t capacity = count + K_SNAPSHOT_SLACK;
                snapshot = static_cast<Snapshot*>(
                    MallocInternal(sizeof(Snapshot) + capacity * sizeof(BlockInfo), K_FLAG_INTERNAL));
                if (!snapshot)
                    break;
                count = CountOrFillRecords(snapshot->getRecords(), capacity, reportFlags);
                if (count <= capacity)
                    break;
                FreeInternal(snapshot);
            }
        }
    }
    if (!snapshot) {
        Unlock();
        return nullptr;
    }

    snapshot->muMagic = K_SNAPSHOT_MAGIC;
    snapshot->muReportFlags = reportFlags;
    // Counts the records in use, not the spare capacity of the block.
    snapshot->muLength = sizeof(Snapshot) + (full ? count * sizeof(BlockInfo) : 0);
    snapshot->mbInCallerBuffer = inCallerBuffer;
    snapshot->mbFull = full;
    snapshot->muCount = count;
    snapshot->muNext = 0;
    snapshot->miPhase = K_PHASE_CORE;
    // Read after the snapshot's own allocation, which may have changed the core list.
    snapshot->mpCore = mCoreList.mpNext;
    snapshot->mpChunk = nullptr;
    snapshot->mpTrailer = nullptr;
    // A cursor walks the live heap, so it keeps the lock until ReportEnd.
    snapshot->mbHoldsLock = !full;
    if (full)
        Unlock();
    return snapshot;
}

// Flags can only narrow the kinds chosen in TakeSnapshot. Records of other kinds are passed over
// for good, so a later call with wider flags does not bring them back. A cursor returns the
// address of mCurrent, which the next call overwrites.
const GeneralAllocator::BlockInfo* GeneralAllocator::ReportNext(const void* snapshotAddress,
                                                                unsigned reportFlags)
{
    Snapshot* snapshot = const_cast<Snapshot*>(static_cast<const Snapshot*>(snapshotAddress));
    if (!snapshot || snapshot->muMagic != K_SNAPSHOT_MAGIC)
        return nullptr;
    const unsigned kinds = reportFlags & snapshot->muReportFlags;
    // The records are a private copy, so this path needs no lock.
    if (snapshot->mbFull) {
        while (snapshot->muNext < snapshot->muCount) {
            const BlockInfo* record = &snapshot->getRecords()[snapshot->muNext++];
            if (record->muKind & kinds)
                return record;
        }
        return nullptr;
    }
    LockGuard lock(*this);
    while (NextBlock(snapshot, &snapshot->mCurrent))
        if (snapshot->mCurrent.muKind & kinds)
            return &snapshot->mCurrent;
    return nullptr;
}

void GeneralAllocator::ReportEnd(const void* snapshotAddress)
{
    Snapshot* snapshot = const_cast<Snapshot*>(static_cast<const Snapshot*>(snapshotAddress));
    if (!snapshot || snapshot->muMagic != K_SNAPSHOT_MAGIC)
        return;
    // Cleared first, so ending a snapshot in a caller's buffer a second time returns early and
    // does not unlock twice.
    snapshot->muMagic = 0;
    // Copied out because the snapshot may be freed before the flag is needed.
    const bool holdsLock = snapshot->mbHoldsLock;
    if (!snapshot->mbInCallerBuffer) {
        LockGuard lock(*this);
        FreeInternal(snapshot);
    }
    if (holdsLock)
        Unlock();
}

// Formats one line and returns the characters stored, without the terminator. A null or empty
// buffer gives 0.
size_t GeneralAllocator::DescribeChunk(const BlockInfo& info, char* buffer, size_t bufferSize,
                                       bool appendRecordSeparator)
{
    if (!buffer || bufferSize == 0)
        return 0;
    char preview[K_PREVIEW_LENGTH];
    WritePreview(info, preview);
    const char* kindText = info.muKind == K_REPORT_INTERNAL ? "internal"
                           : info.muKind == K_REPORT_FREE   ? "<space>"
                                                            : "";
    const char* mappedText = info.mbMapped ? "mapped" : "";
    const char fs = mcFieldSeparator;
    // Passed as a string, so leaving out the separator prints nothing instead of a null character.
    const char recordSeparator[2] = {appendRecordSeparator ? mcRecordSeparator : '\0', '\0'};
    const int length = std::snprintf(
        buffer, bufferSize, "addr: 0x%08" PRIxPTR "%csize: %10zu (%8zx)%cdata: %s%cattr: %s %s%c%s",
        reinterpret_cast<uintptr_t>(info.mpData), fs, info.muDataSize, info.muDataSize, fs, preview, fs,
        kindText, mappedText, fs, recordSeparator);
    if (length < 0) {
        buffer[0] = '\0';
        return 0;
    }
    // snprintf returns the untruncated length: a text of 100 characters in a buffer of 20 yields
    // 19.
    return std::min(size_t(length), bufferSize - 1);
}

// Sends a description of each matching block to the trace function and returns how many matched,
// even when there is no function to call. Without a function argument, the stored function and its
// stored context are used together and the passed context is ignored.
size_t GeneralAllocator::TraceAllocatedMemory(TraceFunction traceFunction, void* traceContext, void* buffer,
                                              size_t bufferSize, unsigned reportFlags)
{
    if (!traceFunction) {
        traceFunction = mpTraceFunction;
        traceContext = mpTraceContext;
    }
    // TakeSnapshot and ReportNext lock again on this thread, so the lock has to allow nesting.
    LockGuard lock(*this);
    const void* snapshot = TakeSnapshot(K_REPORT_ALL, false, buffer, bufferSize);
    if (!snapshot)
        return 0;
    char text[K_DESCRIBE_LIMIT + 1];
    size_t count = 0;
    while (const BlockInfo* info = ReportNext(snapshot, K_REPORT_ALL)) {
        // mbTraceInternal takes precedence over reportFlags: while it is off, internal blocks are
        // neither traced nor counted.
        if (info->muKind == K_REPORT_INTERNAL && !mbTraceInternal)
            continue;
        if (!(info->muKind & reportFlags))
            continue;
        DescribeChunk(*info, text, sizeof text, false);
        // Runs in the middle of a walk over the live heap, with the lock held.
        if (traceFunction)
            traceFunction(text, traceContext);
        ++count;
    }
    ReportEnd(snapshot);
    return count;
}

} // namespace Allocator
} // namespace Vy
