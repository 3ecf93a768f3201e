/*
 * Hands out memory blocks and records them in a fixed-size pointer table, so that after a failure
 * they can be released in one sweep. The raw memory comes from process-wide hooks, which must be
 * set before a handler is created. A block carries its size and table slot in a header and ends in
 * two trailer bytes; resizing and freeing check these before they change the table. Errors mark
 * the handler as failed and throw an ErrorExit. Fast slots keep a block between uses to spare
 * repeated allocation.
 */
#include "Fontara/MemHandler.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "ErrorExit.h"

namespace Fontara {

AllocCallback gAllocCallback = nullptr;
FreeCallback gFreeCallback = nullptr;
ReallocCallback gReallocCallback = nullptr;

namespace {

// Header of every block: magic, size asked, table slot, one unwritten alignment word.
constexpr int kHeaderBytes = 16;
// The two trailer bytes follow the caller's bytes, so a request for 100 takes 118.
constexpr int kOverheadBytes = kHeaderBytes + 2;
constexpr uint8_t kTrailer0 = 0x5A;
constexpr uint8_t kTrailer1 = 0xF0;

[[noreturn]] void MissingHook(const char* which)
{
    std::fprintf(stderr, "Fontara: the %s hook is not set (FontaraMemObject::SetAllocatorCallbacks)\n",
                 which);
    std::abort();
}

uint32_t ReadWord(const uint8_t* at)
{
    uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

void WriteWord(uint8_t* at, uint32_t v)
{
    std::memcpy(at, &v, 4);
}

// Leaves the slot word at offset 8 alone; tsi_ReAllocMem relies on that when it rewrites the
// header of a moved block.
void WriteHeader(uint8_t* start, int32_t size)
{
    WriteWord(start, kBlockMagic);
    WriteWord(start + 4, static_cast<uint32_t>(size));
    start[kHeaderBytes + size] = kTrailer0;
    start[kHeaderBytes + size + 1] = kTrailer1;
}

// The block start of a pointer handed out, after checking its magic and trailer.
uint8_t* CheckedStart(tsiMemhandler* mem, void* p)
{
    uint8_t* start = static_cast<uint8_t*>(p) - kHeaderBytes;
    const auto size = static_cast<int32_t>(ReadWord(start + 4));
    // The order matters: the size is used as an index to the trailer only after the magic matched
    // and the size proved not negative.
    if (ReadWord(start) != kBlockMagic || size < 0 || start[kHeaderBytes + size] != kTrailer0 ||
        start[kHeaderBytes + size + 1] != kTrailer1)
        tsi_Error(mem, kErrBadBlock);
    return start;
}

bool SizeFits(int32_t size)
{
    // Keeps size plus overhead within int32_t, so the largest request accepted is 2147483629.
    return size >= 0 && size <= std::numeric_limits<int32_t>::max() - kOverheadBytes;
}

} // namespace

void* ff_malloc(size_t size)
{
    if (!gAllocCallback)
        MissingHook("allocate");
    return gAllocCallback(size);
}

void ff_free(void* block)
{
    if (!gFreeCallback)
        MissingHook("free");
    gFreeCallback(block);
}

void* ff_realloc(void* block, int size)
{
    if (!gReallocCallback)
        MissingHook("reallocate");
    return gReallocCallback(block, size);
}

tsiMemhandler* tsi_NewCustomSizeMemhandler(int* errCode, int maxBlocks)
{
    if (errCode)
        *errCode = 0;
    if (maxBlocks < 1)
        maxBlocks = 1;
    auto* mem = static_cast<tsiMemhandler*>(ff_malloc(sizeof(tsiMemhandler)));
    void** table =
        mem ? static_cast<void**>(ff_malloc(sizeof(void*) * static_cast<size_t>(maxBlocks))) : nullptr;
    if (!mem || !table) {
        if (mem)
            ff_free(mem);
        if (errCode)
            *errCode = kErrNoMemory;
        return nullptr;
    }
    std::memset(mem, 0, sizeof(*mem));
    mem->startMagic = kMemhandlerStartMagic;
    mem->maxPointers = maxBlocks;
    mem->base = table;
    for (int i = 0; i < maxBlocks; ++i)
        table[i] = nullptr;
    for (int i = 0; i < kFastBlockCount; ++i)
        mem->fastBlockAvailable[i] = 1;
    mem->state = kMemhandlerHealthy;
    mem->endMagic = kMemhandlerEndMagic;
    return mem;
}

void* tsi_AllocMem(tsiMemhandler* mem, int32_t size)
{
    if (!SizeFits(size))
        tsi_Error(mem, kErrNoMemory);
    auto* start = static_cast<uint8_t*>(ff_malloc(static_cast<size_t>(size) + kOverheadBytes));
    if (!start)
        tsi_Error(mem, kErrNoMemory);
    WriteHeader(start, size);
    // The raw block is not in the table yet, so a refusal gives it back before raising: the error
    // exit frees only what the table holds.
    if (mem->numMemBlocks >= mem->maxPointers) {
        ff_free(start);
        tsi_Error(mem, kErrTableFull);
    }
    // The search starts at the slot taken last and wraps: with 4 slots and nextSlot 3 it tries 3,
    // 0, 1, 2.
    int32_t slot = mem->nextSlot;
    for (int32_t step = 0; step < mem->maxPointers; ++step) {
        slot = (mem->nextSlot + step) % mem->maxPointers;
        if (mem->base[slot] == nullptr) {
            mem->base[slot] = start;
            WriteWord(start + 8, static_cast<uint32_t>(slot));
            ++mem->numMemBlocks;
            mem->nextSlot = slot;
            return start + kHeaderBytes;
        }
    }
    // Reached when numMemBlocks promised a free slot but the table has none.
    mem->nextSlot = slot;
    ff_free(start);
    tsi_Error(mem, kErrNoFreeSlot);
    return nullptr;
}

// Null gives null, not a new block, so a first allocation has to go through tsi_AllocMem. The
// block may move, which makes the old pointer invalid, and bytes gained by growing are not set.
void* tsi_ReAllocMem(tsiMemhandler* mem, void* p, int32_t size)
{
    if (!p)
        return nullptr;
    uint8_t* start = CheckedStart(mem, p);
    if (mem->numMemBlocks < 1 || mem->numMemBlocks > mem->maxPointers)
        tsi_Error(mem, kErrBadBlockCount);
    if (!SizeFits(size))
        tsi_Error(mem, kErrNoMemory);
    const auto slot = static_cast<int32_t>(ReadWord(start + 8));
    if (slot < 0 || slot >= mem->maxPointers || mem->base[slot] != start)
        tsi_Error(mem, kErrBadSlot);
    auto* moved = static_cast<uint8_t*>(ff_realloc(start, size + kOverheadBytes));
    // The table still holds the old address here; it is replaced only once the new one is known.
    if (!moved)
        tsi_Error(mem, kErrReallocFailed);
    mem->base[slot] = moved;
    if (ReadWord(moved) != kBlockMagic)
        tsi_Error(mem, kErrBadBlock);
    WriteHeader(moved, size);
    return moved + kHeaderBytes;
}

void tsi_DeAllocMem(tsiMemhandler* mem, void* p)
{
    if (!p)
        return;
    uint8_t* start = CheckedStart(mem, p);
    const auto slot = static_cast<int32_t>(ReadWord(start + 8));
    if (slot < 0 || slot >= mem->maxPointers || mem->base[slot] != start)
        tsi_Error(mem, kErrBadSlot);
    // The entry is cleared before the block goes, so a later sweep of the table cannot free it
    // again.
    mem->base[slot] = nullptr;
    --mem->numMemBlocks;
    ff_free(start);
}

// Returns the block kept in the slot, enlarging it if it is too small, or an ordinary block while
// the slot is in use. A kept block can be larger than asked and still holds its old contents,
// since nothing clears it.
void* tsi_FastAllocN(tsiMemhandler* mem, int32_t size, int slot)
{
    if (!mem->fastBlockAvailable[slot])
        return tsi_AllocMem(mem, size);
    if (size < 0)
        tsi_Error(mem, kErrNoMemory);
    mem->fastBlockAvailable[slot] = 0;
    if (mem->fastBlockSizes[slot] < static_cast<uint32_t>(size)) {
        void* old = mem->fastBlocks[slot];
        // Emptied first, so an error thrown by either call below leaves no stale pointer or size
        // in the slot.
        mem->fastBlocks[slot] = nullptr;
        mem->fastBlockSizes[slot] = 0;
        tsi_DeAllocMem(mem, old);
        mem->fastBlocks[slot] = tsi_AllocMem(mem, size);
        mem->fastBlockSizes[slot] = static_cast<uint32_t>(size);
    }
    return mem->fastBlocks[slot];
}

void tsi_FastReleaseN(tsiMemhandler* mem, void* p, int slot)
{
    if (!p)
        return;
    // The kept block is only marked as available again; another pointer came from the ordinary
    // path and is really freed.
    if (p == mem->fastBlocks[slot])
        mem->fastBlockAvailable[slot] = 1;
    else
        tsi_DeAllocMem(mem, p);
}

void tsi_FreeFastMemBlocks(tsiMemhandler* mem)
{
    for (int i = 0; i < kFastBlockCount; ++i) {
        void* block = mem->fastBlocks[i];
        mem->fastBlocks[i] = nullptr;
        mem->fastBlockSizes[i] = 0;
        mem->fastBlockAvailable[i] = 1;
        tsi_DeAllocMem(mem, block);
    }
}

// The normal end of a handler. Apart from the fast blocks it frees no block still in the table, so
// owners must release theirs first.
void tsi_DeleteMemhandler(tsiMemhandler* mem)
{
    if (!mem)
        return;
    tsi_FreeFastMemBlocks(mem);
    ff_free(mem->base);
    ff_free(mem);
}

// With a handler this does not return, so callers need no cleanup path after it. With a null
// handler it returns without raising.
void tsi_Error(tsiMemhandler* mem, int code)
{
    if (!mem)
        return;
    mem->state = kMemhandlerFailed;
    throw ErrorExit{code};
}

// Frees what the table lists without checking headers. Fast blocks are covered too, since they
// come from tsi_AllocMem.
void tsi_EmergencyShutDown(tsiMemhandler* mem)
{
    if (!mem)
        return;
    for (int32_t i = 0; i < mem->maxPointers; ++i) {
        if (mem->base[i])
            ff_free(mem->base[i]);
    }
    ff_free(mem->base);
    ff_free(mem);
}

} // namespace Fontara

// The hooks are shared by all handlers, so replacing them while blocks are outstanding would pass
// those blocks to a different free hook.
void FontaraMemObject::SetAllocatorCallbacks(Fontara::AllocCallback alloc, Fontara::FreeCallback free,
                                             Fontara::ReallocCallback realloc)
{
    Fontara::gAllocCallback = alloc;
    Fontara::gFreeCallback = free;
    Fontara::gReallocCallback = realloc;
}
