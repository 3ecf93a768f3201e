#pragma once
// The general-purpose heap under every allocator of the game classes.
//
// Memory comes in core blocks (regions taken from the process heap, mapped from the system or
// handed in by the caller). Each core block is carved into boundary-tagged chunks; free chunks sit
// in size-indexed bins (fast bins for small chunks, small bins, sorted large bins and an unsorted
// bin). Beyond the classic design the heap keeps several core blocks with fences, an optional
// recursive lock, allocation from the low or the high end of a single core block, aligned
// allocation with an offset, directly mapped large blocks, release of wholly free core blocks,
// numbered options and heap reports.
//
// Sizes are in bytes. Every block is 16-byte aligned; a block of n bytes costs a chunk of
// max(32, (n + 23) rounded down to 16) bytes.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Vy {
namespace Allocator {

class GeneralAllocator;

namespace Internal {
// Boundary tag at the start of every chunk; also the shape of every bin sentinel. The previous
// size is valid only while the previous chunk is free; the links only while this chunk is free.
struct Chunk {
    size_t muPrevSize;
    size_t muSize; // size in bits 4..62, flag bits below (see Chunk.h beside the sources)
    Chunk* mpNext;
    Chunk* mpPrev;
};
// Header at the start of every core block. The chunks follow it; the last 32 bytes of the managed
// space are a fence of two fake 16-byte chunks.
struct CoreBlock {
    Chunk* mpFirstChunk;
    size_t muSize; // region size as given or obtained; what its release is told
    size_t muManagedSize; // bytes from this header to the fence's end
    uint8_t mbMapped; // the region is a system mapping
    uint8_t mbShouldFree; // may be released while the allocator runs (trimming)
    uint8_t mbShouldFreeOnShutdown;
    uint8_t mbShouldTrim; // recorded only
    uint32_t muRegionOffset; // from the region's start to this header (it is 16-aligned)
    void (*mpFreeFunction)(GeneralAllocator* allocator, void* core, size_t size, void* context);
    void* mpFreeContext;
    CoreBlock* mpNext;
    CoreBlock* mpPrev;
};
// The allocator's recursive, process-private lock. Taking it when it is free costs one atomic
// instruction; releasing it costs a plain store, and its owner re-enters it without either. A
// thread that finds it held spins briefly, then sleeps until the holder releases it. Defined
// beside the sources.
class HeapLock {
public:
    void Lock();
    void Unlock();

private:
    void LockContended();
    void WakeSleeper();

    std::atomic<int> miState{0}; // 0 free, 1 held
    std::atomic<int> miSleepers{0}; // threads past their spin, sleeping or about to
    std::atomic<const void*> mpOwner{nullptr}; // the holding thread's token
    unsigned muDepth = 0; // the holder's nesting
};
} // namespace Internal

class GeneralAllocator {
public:
    // Releases a core block the allocator no longer needs. size is the size the block was added
    // with.
    using CoreFreeFunction = void (*)(GeneralAllocator* allocator, void* core, size_t size, void* context);
    using AssertionFunction = void (*)(const char* message, void* context);
    // Receives one line of a heap report (without a newline).
    using TraceFunction = void (*)(const char* text, void* context);
    // Called with true when an allocator is first initialised and with false at its shutdown.
    using InitCallback = void (*)(GeneralAllocator* allocator, bool init, void* context);

    struct InitCallbackNode {
        InitCallback mpFunction;
        void* mpContext;
        InitCallbackNode* mpNext;
    };
    // Process-wide list of initialisation callbacks.
    static InitCallbackNode* mpInitCallbackNode;

    enum Option : int {
        K_OPTION_LOCKING = 1, // non-zero: recursive lock around every operation
        K_OPTION_MAY_GROW = 3, // take new core blocks and map large blocks
        K_OPTION_CORE_INCREMENT = 4, // least size of a new core block; 0 = 16 MB
        K_OPTION_CORE_INCREMENT_2 = 5, // second increment, capped at option 4; 0 = 4 MB; stored
        K_OPTION_FAST_LIMIT = 6, // requests up to this size use fast bins; 0 = none
        K_OPTION_TRIM_THRESHOLD = 7, // a free chunk this large at a core's end trims
        K_OPTION_STORED_8 = 8,
        K_OPTION_MAP_THRESHOLD = 9, // chunks this large may be mapped directly
        K_OPTION_MAX_MAPPED = 10, // most directly mapped blocks at once
        K_OPTION_STORED_11 = 11,
        K_OPTION_MAP_PAGE_SIZE = 12, // granularity of direct mappings
        K_OPTION_TRACE_INTERNAL = 13, // reports also list the allocator's own blocks
        K_OPTION_RETRY_LIMIT = 14, // retry limit of the failure callback; stored
        K_OPTION_FREE_TO_UNSORTED = 15, // freed chunks go to the unsorted bin first
        K_OPTION_STORED_16 = 16,
    };

    // Allocation flags (last argument of Malloc, MallocAligned and Realloc).
    enum AllocationFlags : unsigned {
        K_FLAG_HIGH = 0x1, // carve from the high end; single core: only above the split
        K_FLAG_ALIGN_SEARCH_A = 0x2, // with 0x4: find a free chunk the aligned block fits in
        K_FLAG_ALIGN_SEARCH_B = 0x4,
        K_FLAG_MAP = 0x8, // bypass the bins and map the block directly
        K_FLAG_ALIGN_SEARCH_HUGE_TOP_ONLY = 0x100, // give the search up under a 20 MB top
        K_FLAG_TOP_FIRST = 0x200, // try the top chunk before the bins
        K_FLAG_FORCE_ALIGNED = 0x400, // aligned path even for natural alignments
        K_FLAG_SECOND_PASS = 0x40000000u, // internal
        K_FLAG_INTERNAL = 0x80000000u, // internal: the allocator's own block
    };

    // Report flags and block kinds.
    enum ReportFlags : unsigned {
        K_REPORT_ALLOCATED = 2,
        K_REPORT_FREE = 4,
        K_REPORT_CORE = 8,
        K_REPORT_INTERNAL = 16,
        K_REPORT_ALL = 31,
    };

    // One block of a heap report.
    struct BlockInfo {
        const void* mpCore; // the core block (null for a directly mapped block)
        const void* mpChunk; // the chunk, or the core block itself for a core record
        size_t muChunkSize; // chunk size; for a core record the bytes it manages
        const void* mpData; // the caller's address of the block
        size_t muDataSize; // usable bytes; SIZE_MAX when not computable
        unsigned char muKind; // K_REPORT_ALLOCATED, _FREE, _CORE or _INTERNAL
        bool mbMapped;
    };

    static constexpr size_t K_ALIGNMENT = 16;
    static constexpr size_t K_MIN_CORE_SIZE = 128; // header, one least chunk and the fence
    static constexpr size_t K_DESCRIBE_LIMIT = 4000; // characters of one traced block

    GeneralAllocator(void* initialCore = nullptr, size_t initialCoreSize = 0,
                     bool shouldFreeInitialCore = false, bool shouldTrimInitialCore = false,
                     CoreFreeFunction coreFreeFunction = nullptr, void* coreFreeContext = nullptr);
    ~GeneralAllocator();
    GeneralAllocator(const GeneralAllocator&) = delete;
    GeneralAllocator& operator=(const GeneralAllocator&) = delete;

    // The first call (and the first after Shutdown) sets every default and turns locking on;
    // each call adds the given core (or a core of the given size) when there is one.
    bool Init(void* initialCore = nullptr, size_t initialCoreSize = 0, bool shouldFreeInitialCore = false,
              bool shouldTrimInitialCore = false, CoreFreeFunction coreFreeFunction = nullptr,
              void* coreFreeContext = nullptr);
    // Releases mapped blocks and every core block marked for release; the heap is empty after.
    void Shutdown();

    // Adds a caller's region (at least K_MIN_CORE_SIZE bytes) or, with core null, obtains a core
    // block of size bytes. The new space becomes the top chunk.
    bool AddCore(void* core, size_t size, bool shouldFree = false, bool shouldTrim = false,
                 CoreFreeFunction coreFreeFunction = nullptr, void* coreFreeContext = nullptr);

    // Take and release the allocator's lock (when locking is on) around several operations that
    // must see one state of the heap; the operations re-enter it at no cost.
    void LockHeap();
    void UnlockHeap();

    void* Malloc(size_t size, unsigned flags = 0);
    // alignment is a power of two (others are rounded up); the block is placed so that
    // block + alignmentOffset is aligned. Offsets are honoured in steps of 16 bytes.
    void* MallocAligned(size_t size, size_t alignment, size_t alignmentOffset = 0, unsigned flags = 0);
    void* Realloc(void* block, size_t size, unsigned flags = 0);
    void Free(void* block);

    // Largest free chunk size in bytes, 0 without any core block. Without consolidate, fast
    // chunks count only when nothing larger exists. A caller that only asks whether some free
    // chunk reaches a size passes it as enough: once the top chunk, the highest bin or an
    // unsorted chunk reaches it, that chunk's size is returned at once (then at least enough,
    // not always the largest), sparing the walk of the unsorted bin.
    size_t GetLargestFreeBlock(bool consolidate, size_t enough = SIZE_MAX);
    // Merges every fast chunk with its free neighbours.
    void ClearFastBins();
    // Releases every wholly free core block marked for release; returns the bytes released.
    // Blocks are released whole, so pad does not change the result.
    size_t TrimCore(size_t pad);

    // Returns false for an unknown option number.
    bool SetOption(int option, int value);

    // Reports. A snapshot lives in the caller's buffer when it fits, else in a block of the
    // allocator's own; ReportEnd releases it. A full snapshot copies every block record at once;
    // otherwise the snapshot is a cursor that walks the heap on each ReportNext and keeps the
    // lock until ReportEnd. Null on failure.
    const void* TakeSnapshot(unsigned reportFlags, bool full, void* buffer, size_t bufferSize);
    // The next record whose kind is in reportFlags, or null at the end.
    const BlockInfo* ReportNext(const void* snapshot, unsigned reportFlags);
    void ReportEnd(const void* snapshot);
    // Fills info for a chunk of this heap (core may be null when unknown).
    bool GetBlockInfoForChunk(const void* chunk, BlockInfo* info, const void* core = nullptr);
    // Writes one line describing a block; returns its length (the buffer always ends in NUL).
    size_t DescribeChunk(const BlockInfo& info, char* buffer, size_t bufferSize, bool appendRecordSeparator);
    // Passes a description of every block whose kind is in reportFlags to traceFunction (the
    // allocator's own when null); buffer, if given, holds the walk's cursor. The trace function
    // must not allocate from this allocator. Returns the count.
    size_t TraceAllocatedMemory(TraceFunction traceFunction, void* traceContext, void* buffer,
                                size_t bufferSize, unsigned reportFlags);

private:
    using Chunk = Internal::Chunk;
    using CoreBlock = Internal::CoreBlock;
    struct Snapshot;
    class LockGuard;

    static constexpr int K_BIN_COUNT = 128; // bins 1..127; bin 1 is the unsorted bin
    static constexpr int K_FAST_BIN_COUNT = 5; // chunk sizes 32, 48, ..., 96
    // A large request consolidates only the fast bins holding more chunks than this; the few
    // chunks of each size below it wait for the next small request of their size.
    static constexpr uint32_t K_FAST_BIN_KEPT = 7;

    // GeneralAllocator.cpp: set-up, options, locking, core blocks.
    void Lock();
    void Unlock();
    void ResetBins();
    bool AddCoreInternal(void* core, size_t size, bool shouldFree, bool shouldTrim,
                         CoreFreeFunction coreFreeFunction, void* coreFreeContext);
    CoreBlock* SetUpCore(void* region, size_t regionSize, size_t managedSize, bool mapped, bool shouldFree,
                         bool shouldFreeOnShutdown, bool shouldTrim, CoreFreeFunction coreFreeFunction,
                         void* coreFreeContext);
    CoreBlock* ObtainCore(size_t needed, size_t wanted);
    void ReleaseCore(CoreBlock* core);
    void MakeTop(Chunk* chunk);
    void RecomputeSplitPoint();
    size_t TrimCoreInternal();
    void ChooseNewTop();
    void RunInitCallbacks(bool init);
    void Fail(const char* message);

    // GeneralAllocatorMalloc.cpp: the allocation paths.
    void* MallocInternal(size_t size, unsigned flags);
    void* MallocFromBinsAndTop(size_t chunkSize, bool high, unsigned flags);
    void* MallocFromTop(size_t chunkSize, bool high);
    void* MallocByGrowing(size_t chunkSize, bool high);
    void* MallocAlignedInternal(size_t size, size_t alignment, size_t alignmentOffset, unsigned flags);
    Chunk* FindAlignedFit(size_t chunkSize, size_t alignment, size_t alignmentOffset);
    void* ReallocInternal(void* block, size_t size, unsigned flags);
    void FreeInternal(void* block);
    void* MapChunk(size_t size);
    void UnmapChunk(Chunk* chunk);
    Chunk* MergeAndPlace(Chunk* chunk, size_t size);
    void PlaceInBin(Chunk* chunk);
    void ShrinkChunk(Chunk* chunk, size_t chunkSize);
    void* TakeChunk(Chunk* chunk, size_t chunkSize, bool smallRequest);
    void Consolidate();
    void ConsolidateCrowded();
    void ConsolidateFastBin(int index);
    void UnlinkFree(Chunk* chunk);
    bool IsPermitted(const Chunk* chunk, bool high) const;
    bool IsSingleCore() const;
    size_t FastLimit() const { return muFastLimit & ~size_t(1); }
    bool HasFastChunks() const { return (muFastLimit & 1) != 0; }

    // GeneralAllocatorReport.cpp: heap walks.
    bool NextBlock(Snapshot* snapshot, BlockInfo* info);
    size_t CountOrFillRecords(BlockInfo* records, size_t capacity, unsigned reportFlags);

    bool mbInitialised = false;
    size_t muFastLimit = 0; // bit 0: some fast bin is non-empty
    Chunk* mpFastBins[K_FAST_BIN_COUNT] = {};
    uint32_t muFastCounts[K_FAST_BIN_COUNT] = {}; // chunks in each fast bin
    Chunk mBins[K_BIN_COUNT] = {};
    uint32_t muBinMap[4] = {};
    Chunk* mpTop = nullptr;
    Chunk* mpLastRemainder = nullptr;
    CoreBlock mCoreList = {}; // sentinel of the core block list; new blocks go to its head
    size_t muCoreCount = 0;
    uintptr_t muSplitPoint = 0;
    bool mbSeveralCores = false;
    bool mbMayGrow = true;
    bool mbFreeToUnsorted = true;
    char mcFieldSeparator = '\t';
    char mcRecordSeparator = '\n';
    size_t muMappedCount = 0;
    size_t muMappedTotal = 0;
    size_t muMaxMapped = 65536;
    size_t muMapThreshold = 128 * 1024;
    Chunk mMappedList = {};
    AssertionFunction mpAssertionFunction = nullptr;
    void* mpAssertionContext = nullptr;
    TraceFunction mpTraceFunction = nullptr;
    void* mpTraceContext = nullptr;
    size_t muTrimThreshold = 256 * 1024;
    size_t muPageSize = 4096;
    size_t muMapPageSize = 4096;
    size_t muCoreIncrement = 16 * 1024 * 1024;
    size_t muCoreIncrement2 = 4 * 1024 * 1024;
    bool mbTraceInternal = false;
    int miStored8 = 64 * 1024;
    int miStored11 = 0;
    int miStored16 = 0;
    int miRetryLimit = 256;
    Internal::HeapLock* mpMutex = nullptr; // &mMutexStorage while locking is on
    Internal::HeapLock mMutexStorage;
    int miLockCount = 0;
    bool mbInitCallbacksDone = false;
};

// The allocator whose blocks a StackAllocator takes by default; nothing sets it by default.
extern GeneralAllocator* gpVyGeneralAllocator;

} // namespace Allocator
} // namespace Vy
