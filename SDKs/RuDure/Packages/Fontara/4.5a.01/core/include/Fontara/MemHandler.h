#pragma once
// The scaler's memory handler. Every allocation of the rasterizer goes through one: it records
// each block in a table of fixed capacity, guards it with a header magic and two trailer bytes,
// keeps seven reusable fast blocks for per-glyph working memory, and is the owner that an error
// frees at once. Raw memory comes from three process-wide hooks that the host sets once, before
// any handler is made.
//
// Errors: a check that fails below a public entry point (one that takes an error out-parameter)
// raises the code with tsi_Error. Control returns to that entry point, which frees everything its
// handler owns, the handler included, stores the code and returns null or 0; after that the caller
// must neither use nor delete the handler or anything made through it. Functions without an error
// out-parameter that can raise (tsi_AllocMem and the rest) must only run below an entry point
// (FF_RunEntryPoint in the package's sources is how each entry point opens its return point).
// A handler and everything made through it is used by one thread at a time.

#include <cstddef>
#include <cstdint>

namespace Fontara {

using AllocCallback = void* (*)(unsigned long size);
using FreeCallback = void (*)(void* block);
using ReallocCallback = void* (*)(void* block, int size);

extern AllocCallback gAllocCallback;
extern FreeCallback gFreeCallback;
extern ReallocCallback gReallocCallback;

void* ff_malloc(size_t size);
void ff_free(void* block);
void* ff_realloc(void* block, int size);

// Error codes of memory, streams and readers.
enum : int {
    kErrNoMemory = 10008, // the allocation hook returned null
    kErrBadBlock = 10009, // a block's header magic or trailer bytes are wrong
    kErrTableFull = 10012, // allocation with the block table full
    kErrBadBlockCount = 10013, // reallocation with a block count out of range
    kErrReallocFailed = 10014, // the reallocation hook returned null
    kErrBadSlot = 10015, // a block's header names a slot that does not hold it
    kErrNoFreeSlot = 10017, // no free table slot found in a full round
    kErrBadCmapFormat = 10021, // the chosen character map has an unsupported format
    kErrStreamCallback = 10024, // a stream's read callback failed
    kErrReadPastEnd = 10025, // a read ends beyond its stream, or the font data is unusable
};

constexpr uint32_t kMemhandlerStartMagic = 0xAB1500FF;
constexpr uint32_t kMemhandlerEndMagic = 0xA5A55A5A;
constexpr uint32_t kMemhandlerHealthy = 0xAA005501;
constexpr uint32_t kMemhandlerFailed = 0x5500AAFF;
constexpr uint32_t kBlockMagic = 0xAA53C5AA;
constexpr int kFastBlockCount = 7;

// Fast-block users: one slot each.
enum FastSlot : int {
    kFastGlyphRecord = 0,
    kFastGlyphPoints = 1,
    kFastSubStream = 2,
    kFastInstructions = 3,
    kFastScanConverter = 4,
    kFastBitmap = 5,
};

struct tsiMemhandler {
    uint32_t startMagic;
    int32_t numMemBlocks;
    int32_t maxPointers;
    void** base; // block starts, null for a free slot
    int32_t nextSlot; // where the search for a free slot begins
    // How many entry points are open on this handler; the return point itself is the entry
    // point's catch (FF_RunEntryPoint).
    int32_t openEntryPoints;
    void* fastBlocks[kFastBlockCount];
    uint32_t fastBlockSizes[kFastBlockCount];
    int32_t fastBlockAvailable[kFastBlockCount];
    uint32_t state;
    uint32_t endMagic;
};

// A new handler whose table holds maxBlocks blocks; null with 10008 in *errCode on failure.
tsiMemhandler* tsi_NewCustomSizeMemhandler(int* errCode, int maxBlocks);
// size bytes from the handler (size below 0 raises 10008).
void* tsi_AllocMem(tsiMemhandler* mem, int32_t size);
void* tsi_ReAllocMem(tsiMemhandler* mem, void* p, int32_t size);
void tsi_DeAllocMem(tsiMemhandler* mem, void* p);
// The slot's fast block when it is free (grown to size when smaller), else an ordinary block.
void* tsi_FastAllocN(tsiMemhandler* mem, int32_t size, int slot);
// Gives a block back: the slot's own block is marked free for its next user, any other is freed.
void tsi_FastReleaseN(tsiMemhandler* mem, void* p, int slot);
void tsi_FreeFastMemBlocks(tsiMemhandler* mem);
// Frees the fast blocks, the table and the handler; blocks still in the table are their owners'.
void tsi_DeleteMemhandler(tsiMemhandler* mem);
// Raises code below the current entry point; does nothing when mem is null.
void tsi_Error(tsiMemhandler* mem, int code);
// Frees every block still in the table, the table and the handler; null is ignored.
void tsi_EmergencyShutDown(tsiMemhandler* mem);

} // namespace Fontara

// The host's one call before anything else of the rasterizer runs.
class FontaraMemObject {
public:
    static void SetAllocatorCallbacks(Fontara::AllocCallback alloc, Fontara::FreeCallback free,
                                      Fontara::ReallocCallback realloc);
};
