// Set-up, options, locking and core blocks of the general allocator.

#include "QxMalloc/GeneralAllocator.h"

#include "Chunk.h"
#include "GeneralAllocatorLock.h"
#include "SystemMemory.h"

#include <algorithm>
#include <bit>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <linux/futex.h>
#include <linux/membarrier.h>
#include <new>
#include <sys/syscall.h>
#include <unistd.h>

namespace Vy {
namespace Allocator {

using namespace Internal;

// Sets the heap up and tears it down, applies numbered options, supplies the sleeping half of its
// lock, and adds, finds and releases the regions that chunks are carved from. Init links the empty
// lists and bins before any core arrives; a core then passes through SetUpCore, which lays out its
// header, one free chunk and the fence, and MakeTop, which makes that chunk the top. Trimming and
// Shutdown go the other way and end in ReleaseCore. The core list, the bins, the top and the split
// point are shared state that must change together, so the public operations here hold the lock
// while internal helpers expect it held already.
GeneralAllocator::InitCallbackNode* GeneralAllocator::mpInitCallbackNode = nullptr;
GeneralAllocator* gpVyGeneralAllocator = nullptr;

namespace {

constexpr size_t K_DEFAULT_CORE_INCREMENT = 16 * 1024 * 1024;
constexpr size_t K_DEFAULT_CORE_INCREMENT_2 = 4 * 1024 * 1024;
// A new top is preferably a free chunk at least this large.
constexpr size_t K_GOOD_TOP_SIZE = 8192;

// SIGINT ends the process by default, or stops it in a debugger. If a handler lets it continue,
// control returns to the code that reported the failure.
void DefaultAssertion(const char* message, void*)
{
    std::fprintf(stderr, "%s\n", message);
    std::raise(SIGINT);
}

void DefaultTrace(const char* text, void*)
{
    if (text)
        std::printf("%s\n", text);
}

// Tells the processor the thread is spinning on a lock.
void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Going through unsigned keeps a negative value from being sign-extended: -1 becomes 4294967295,
// not SIZE_MAX, so rounding it up to a page cannot wrap to 0.
size_t OptionValue(int value)
{
    return size_t(unsigned(value));
}

} // namespace

// Both handlers are in place before Init runs, so a failure during set-up already has somewhere to
// go.
GeneralAllocator::GeneralAllocator(void* initialCore, size_t initialCoreSize, bool shouldFreeInitialCore,
                                   bool shouldTrimInitialCore, CoreFreeFunction coreFreeFunction,
                                   void* coreFreeContext)
    : mpAssertionFunction(DefaultAssertion), mpTraceFunction(DefaultTrace)
{
    Init(initialCore, initialCoreSize, shouldFreeInitialCore, shouldTrimInitialCore, coreFreeFunction,
         coreFreeContext);
}

GeneralAllocator::~GeneralAllocator()
{
    Shutdown();
}

bool GeneralAllocator::Init(void* initialCore, size_t initialCoreSize, bool shouldFreeInitialCore,
                            bool shouldTrimInitialCore, CoreFreeFunction coreFreeFunction,
                            void* coreFreeContext)
{
    if (!mbInitialised) {
        mbInitialised = true;
        SetOption(K_OPTION_LOCKING, 1);
        // The limit is kept as a chunk size, not a request size: 64 bytes give (64 + 23) rounded
        // down to 16, which is 80.
        muFastLimit = RequestToSize(K_DEFAULT_FAST_REQUEST);
        ResetBins();
        // An empty circular list points at itself. Every walk ends on meeting the sentinel again,
        // so null links here would break the first insertion or walk.
        mCoreList.mpNext = mCoreList.mpPrev = &mCoreList;
        muCoreCount = 0;
        mbSeveralCores = false;
        muSplitPoint = 0;
        mMappedList.mpNext = mMappedList.mpPrev = &mMappedList;
        muMappedCount = 0;
        muMappedTotal = 0;
        muMaxMapped = 65536;
        muMapThreshold = 128 * 1024;
        muTrimThreshold = 256 * 1024;
        miStored8 = 64 * 1024;
        muPageSize = GetSystemPageSize();
    }
    if (initialCore || initialCoreSize)
        AddCore(initialCore, initialCoreSize, shouldFreeInitialCore, shouldTrimInitialCore, coreFreeFunction,
                coreFreeContext);
    // Callbacks run last, so they find the lock, the bins and any added core ready for use. The
    // flag is set first, so a callback that calls Init does not start the callbacks again.
    if (!mbInitCallbacksDone) {
        mbInitCallbacksDone = true;
        RunInitCallbacks(true);
    }
    return true;
}

// Forgets every free chunk without touching chunk memory, so it also works after the cores have
// been released.
void GeneralAllocator::ResetBins()
{
    for (Chunk*& fastBin : mpFastBins)
        fastBin = nullptr;
    for (uint32_t& count : muFastCounts)
        count = 0;
    for (Chunk& bin : mBins) {
        bin.muPrevSize = 0;
        bin.muSize = 0;
        bin.mpNext = bin.mpPrev = &bin;
    }
    for (uint32_t& word : muBinMap)
        word = 0;
    // Drops only the flag for non-empty fast bins; the limit in the upper bits stays.
    muFastLimit &= ~size_t(1);
    // The unsorted bin's sentinel stands for having no top. Its size is 0, so size checks on the
    // top need no null test.
    mpTop = &mBins[1];
    mpLastRemainder = nullptr;
}

void GeneralAllocator::Shutdown()
{
    if (!mbInitialised)
        return;
    // The closing callbacks run before anything is released and outside the lock, so they can
    // still use the heap.
    if (mbInitCallbacksDone) {
        mbInitCallbacksDone = false;
        RunInitCallbacks(false);
    }
    {
        LockGuard lock(*this);
        Consolidate();
        while (mMappedList.mpNext != &mMappedList) {
            // The mapped list links the trailers, not the blocks. A trailer's previous-size word
            // leads back to its block, and the loop relies on UnmapChunk to take the trailer off
            // the list.
            Chunk* trailer = mMappedList.mpNext;
            UnmapChunk(PrevChunk(trailer));
        }
        while (mCoreList.mpNext != &mCoreList) {
            CoreBlock* core = mCoreList.mpNext;
            // Unlinked before release, because the links lie inside the region that is about to
            // go. A core with neither flag is merely forgotten, and its memory stays with whoever
            // supplied it.
            core->mpPrev->mpNext = core->mpNext;
            core->mpNext->mpPrev = core->mpPrev;
            if (core->mbShouldFree || core->mbShouldFreeOnShutdown)
                ReleaseCore(core);
        }
        ResetBins();
        muCoreCount = 0;
        mbSeveralCores = false;
        muSplitPoint = 0;
    }
    // Comes after the guard's scope has closed, so the guard gives the lock back while mpMutex
    // still points to it.
    SetOption(K_OPTION_LOCKING, 0);
    mbInitialised = false;
}

namespace {

// Makes every running thread of the process pass a full memory barrier before this returns
// (the kernel's private expedited membarrier). False where the kernel does not offer it.
bool FenceOtherThreads()
{
    // The kernel accepts the expedited barrier only from a process that has registered for it. The
    // static makes that happen once, on the first contended wait.
    static const bool sRegistered =
        syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
    return sRegistered && syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) == 0;
}

} // namespace

// Returns with miState at 1, taken by this thread. The owner token and the nesting depth are not
// set here and remain the caller's work.
void HeapLock::LockContended()
{
    // A holder usually keeps the lock for a few hundred instructions: wait that long first.
    for (int spin = 0; spin < 100; ++spin) {
        int expected = 0;
        // The plain load comes first so that waiting threads share the cache line instead of
        // pulling it back and forth with failed exchanges. A spurious failure of the weak exchange
        // costs only another turn.
        if (miState.load(std::memory_order_relaxed) == 0 &&
            miState.compare_exchange_weak(expected, 1, std::memory_order_acquire, std::memory_order_relaxed))
            return;
        CpuRelax();
    }
    // Must precede both the fence and the next look at miState. In the other order a holder could
    // release, see no sleeper and leave this thread asleep.
    miSleepers.fetch_add(1, std::memory_order_seq_cst);
    const bool fenced = FenceOtherThreads();
    for (;;) {
        int expected = 0;
        if (miState.compare_exchange_strong(expected, 1, std::memory_order_acquire,
                                            std::memory_order_relaxed))
            break;
        // The release stores without a fence; after FenceOtherThreads a release that this thread
        // did not see has seen it registered and wakes it. Where the kernel refuses that fence a
        // missed wake-up is possible, so the sleep is bounded then.
        timespec limit{0, 200000};
        // The kernel sleeps only if miState is still 1, so a release between the failed exchange
        // and this call returns at once. Early or spurious returns are harmless, as the loop tries
        // the exchange again. The limit is 0.2 ms.
        syscall(SYS_futex, reinterpret_cast<int*>(&miState), FUTEX_WAIT_PRIVATE, 1, fenced ? nullptr : &limit,
                nullptr, 0);
    }
    // Relaxed order is enough, since a release that still reads the old count makes at worst a
    // needless wake call.
    miSleepers.fetch_sub(1, std::memory_order_relaxed);
}

// Wakes one thread and does not hand it the lock: it must still win the exchange in LockContended
// against newcomers. The others stay counted in miSleepers for later releases.
void HeapLock::WakeSleeper()
{
    syscall(SYS_futex, reinterpret_cast<int*>(&miState), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

bool GeneralAllocator::SetOption(int option, int value)
{
    // Handled before the guard below, because this option changes the very lock the guard uses.
    // Switching locking on does not wait for operations already running without it, so do that
    // before threads share the allocator.
    if (option == K_OPTION_LOCKING) {
        if (value && !mpMutex) {
            mpMutex = &mMutexStorage;
            miLockCount = 0;
        } else if (!value && mpMutex) {
            // Taken first so that no operation is inside when it goes away.
            HeapLock* mutex = mpMutex;
            mutex->Lock();
            mpMutex = nullptr;
            mutex->Unlock();
            miLockCount = 0;
        }
        return true;
    }

    LockGuard lock(*this);
    const size_t size = OptionValue(value);
    switch (option) {
    case K_OPTION_MAY_GROW:
        mbMayGrow = value != 0;
        return true;
    case K_OPTION_CORE_INCREMENT:
        // Rounded up to whole pages: with 4096-byte pages, 5000 becomes 8192.
        muCoreIncrement =
            size == 0 ? K_DEFAULT_CORE_INCREMENT : std::max(muPageSize, RoundUp(size, muPageSize));
        return true;
    case K_OPTION_CORE_INCREMENT_2:
        muCoreIncrement2 =
            size == 0 ? K_DEFAULT_CORE_INCREMENT_2 : std::max(muPageSize, RoundUp(size, muPageSize));
        // The cap uses the first increment as it stands now, so set option 4 before option 5.
        muCoreIncrement2 = std::min(muCoreIncrement2, muCoreIncrement);
        return true;
    case K_OPTION_FAST_LIMIT:
        // The fast bins must be empty before the assignment below, which also overwrites bit 0,
        // the flag that some fast bin holds chunks.
        Consolidate();
        // A request of 100 is cut to 80 and stored as chunk size 96, the largest the five fast
        // bins cover. A limit of 0 turns them off.
        muFastLimit = size == 0 ? 0 : RequestToSize(std::min(size, K_MAX_FAST_REQUEST));
        return true;
    case K_OPTION_TRIM_THRESHOLD:
        muTrimThreshold = size;
        return true;
    case K_OPTION_STORED_8:
        miStored8 = value;
        return true;
    case K_OPTION_MAP_THRESHOLD:
        muMapThreshold = size;
        return true;
    case K_OPTION_MAX_MAPPED:
        muMaxMapped = size;
        return true;
    case K_OPTION_STORED_11:
        miStored11 = value != 0;
        return true;
    case K_OPTION_MAP_PAGE_SIZE:
        // Mappings are whole system pages, whatever the setting.
        muMapPageSize = std::max(muPageSize, RoundUp(size, muPageSize));
        return true;
    case K_OPTION_TRACE_INTERNAL:
        mbTraceInternal = value != 0;
        return true;
    case K_OPTION_RETRY_LIMIT:
        miRetryLimit = value;
        return true;
    case K_OPTION_FREE_TO_UNSORTED:
        mbFreeToUnsorted = value != 0;
        return true;
    case K_OPTION_STORED_16:
        miStored16 = value != 0;
        return true;
    default:
        return false;
    }
}

bool GeneralAllocator::AddCore(void* core, size_t size, bool shouldFree, bool shouldTrim,
                               CoreFreeFunction coreFreeFunction, void* coreFreeContext)
{
    LockGuard lock(*this);
    return AddCoreInternal(core, size, shouldFree, shouldTrim, coreFreeFunction, coreFreeContext);
}

// Needs the lock held. On failure the heap is unchanged, and a region passed in still belongs to
// the caller.
bool GeneralAllocator::AddCoreInternal(void* region, size_t size, bool shouldFree, bool shouldTrim,
                                       CoreFreeFunction coreFreeFunction, void* coreFreeContext)
{
    CoreBlock* core = nullptr;
    if (region) {
        if (size < K_MIN_CORE_SIZE)
            return false;
        // Manage whole pages of a region of a page or more.
        size_t usable = size;
        // With 4096-byte pages, a region of 10000 bytes is managed as 8192, while its release is
        // still told 10000. Regions under a page only lose their odd bytes.
        if (usable >= muPageSize && usable % muPageSize != 0)
            usable -= usable % muPageSize;
        usable &= ~K_ALIGN_MASK;
        // shouldFree serves both release flags, so a region added without it is not released even
        // at Shutdown.
        core = SetUpCore(region, size, usable, false, shouldFree, shouldFree, shouldTrim, coreFreeFunction,
                         coreFreeContext);
    } else if (size) {
        // Checked before rounding, which could otherwise overflow.
        if (size > K_MAX_REQUEST)
            return false;
        const size_t wanted = RoundUp(size, muPageSize);
        core = ObtainCore(wanted, wanted);
    }
    if (!core)
        return false;
    MakeTop(core->mpFirstChunk);
    return true;
}

// Writes the header and chunks into the region and links the core, but leaves the top alone; the
// new chunk is in no bin until the caller places it. Returns null, having written nothing, when
// alignment leaves too little room.
GeneralAllocator::CoreBlock* GeneralAllocator::SetUpCore(void* region, size_t regionSize, size_t usable,
                                                         bool mapped, bool shouldFree,
                                                         bool shouldFreeOnShutdown, bool shouldTrim,
                                                         CoreFreeFunction coreFreeFunction,
                                                         void* coreFreeContext)
{
    const uintptr_t start = reinterpret_cast<uintptr_t>(region);
    const uintptr_t coreAddress = AlignUp(start, K_ALIGNMENT);
    const uintptr_t end = AlignDown(start + usable, K_ALIGNMENT);
    // The least core is 64 bytes of header, 32 of chunk and 32 of fence. An aligned 128-byte
    // region just fits; one starting 8 bytes off alignment keeps only 112 and is refused.
    if (end < coreAddress || end - coreAddress < K_CORE_OVERHEAD + K_MIN_CHUNK)
        return nullptr;

    CoreBlock* core = reinterpret_cast<CoreBlock*>(coreAddress);
    core->muSize = regionSize;
    core->muManagedSize = end - coreAddress;
    core->mbMapped = mapped;
    core->mbShouldFree = shouldFree;
    core->mbShouldFreeOnShutdown = shouldFreeOnShutdown;
    core->mbShouldTrim = shouldTrim;
    core->muRegionOffset = uint32_t(coreAddress - start);
    core->mpFreeFunction = coreFreeFunction;
    core->mpFreeContext = coreFreeContext;

    // One free chunk from the header's end to the fence; the fence's two fake chunks look in
    // use, so nothing ever merges past them.
    Chunk* first = ChunkAt(core, K_CORE_HEADER);
    Chunk* fence = CoreFence(core);
    const size_t firstSize = reinterpret_cast<uintptr_t>(fence) - reinterpret_cast<uintptr_t>(first);
    core->mpFirstChunk = first;
    first->muSize = firstSize | K_PREV_INUSE;
    fence->muPrevSize = firstSize;
    // No previous-in-use bit here, which marks the first chunk as free. The second fake chunk has
    // the bit, so the first one looks used.
    fence->muSize = K_FENCE_CHUNK;
    Chunk* fence2 = ChunkAt(fence, K_FENCE_CHUNK);
    fence2->muPrevSize = K_FENCE_CHUNK;
    fence2->muSize = K_FENCE_CHUNK | K_PREV_INUSE;

    core->mpPrev = &mCoreList;
    core->mpNext = mCoreList.mpNext;
    mCoreList.mpNext->mpPrev = core;
    mCoreList.mpNext = core;
    if (++muCoreCount > 1) {
        // A split point halves the top of a lone core, so it has no meaning once a second core
        // exists.
        mbSeveralCores = true;
        muSplitPoint = 0;
    }
    return core;
}

// Tries the heap first, cutting the amount by a quarter each time until it falls below needed: 16
// MB, 12 MB, 9 MB and so on. If all fail, it maps the full wanted size. When needed equals wanted,
// the heap is asked once.
GeneralAllocator::CoreBlock* GeneralAllocator::ObtainCore(size_t needed, size_t wanted)
{
    const SystemMemoryHooks& hooks = GetSystemMemoryHooks();
    // Every block but the first may go back while the allocator runs.
    const bool shouldFree = muCoreCount > 0;
    for (size_t amount = wanted; amount >= needed; amount -= amount / 4) {
        if (void* region = hooks.mpHeapAllocate(amount)) {
            CoreBlock* core =
                SetUpCore(region, amount, amount, false, shouldFree, true, shouldFree, nullptr, nullptr);
            // A region too small to set up goes straight back, since no core header records it.
            if (!core)
                hooks.mpHeapFree(region);
            return core;
        }
        if (amount / 4 == 0)
            break;
    }
    const size_t length = RoundUp(wanted, muMapPageSize);
    void* region = hooks.mpMap(length);
    if (!region)
        return nullptr;
    CoreBlock* core = SetUpCore(region, length, length, true, shouldFree, true, shouldFree, nullptr, nullptr);
    if (!core)
        hooks.mpUnmap(region, length);
    return core;
}

// The core must already be off the list. Region and size are read first, because the header
// vanishes with the region. A caller's region marked for release without a free function goes to
// the heap hook, so it must have come from there.
void GeneralAllocator::ReleaseCore(CoreBlock* core)
{
    void* region = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(core) - core->muRegionOffset);
    const size_t size = core->muSize;
    if (core->mpFreeFunction)
        core->mpFreeFunction(this, region, size, core->mpFreeContext);
    else if (core->mbMapped)
        GetSystemMemoryHooks().mpUnmap(region, size);
    else
        GetSystemMemoryHooks().mpHeapFree(region);
}

void GeneralAllocator::MakeTop(Chunk* chunk)
{
    // The old top was in no bin; without this step its free space would be lost to later requests.
    if (mpTop != &mBins[1])
        InsertAtHead(&mBins[1], mpTop);
    mpTop = chunk;
    RecomputeSplitPoint();
}

void GeneralAllocator::RecomputeSplitPoint()
{
    // Zero means no split. Otherwise it is the middle of the top: a top at 0x10000 of size 0x2050
    // gives 0x11028, aligned down to 0x11020.
    if (mbSeveralCores || mpTop == &mBins[1])
        muSplitPoint = 0;
    else
        muSplitPoint = AlignDown(reinterpret_cast<uintptr_t>(mpTop) + ChunkSize(mpTop) / 2, K_ALIGNMENT);
}

size_t GeneralAllocator::TrimCore(size_t)
{
    LockGuard lock(*this);
    return TrimCoreInternal();
}

// A core is wholly free when its first chunk is free and reaches the fence. A chunk in a fast bin
// still looks in use and so keeps its core; ClearFastBins beforehand lets more cores qualify.
size_t GeneralAllocator::TrimCoreInternal()
{
    size_t released = 0;
    bool topReleased = false;
    for (CoreBlock* core = mCoreList.mpNext; core != &mCoreList;) {
        // Read now, because the header may be gone by the end of this turn.
        CoreBlock* next = core->mpNext;
        Chunk* first = core->mpFirstChunk;
        const Chunk* fence = CoreFence(core);
        if (core->mbShouldFree && NextChunk(first) == fence && !InUse(first)) {
            // The top is in no bin, so it must not be unlinked like other free chunks.
            if (first == mpTop)
                topReleased = true;
            else
                UnlinkFree(first);
            if (first == mpLastRemainder)
                mpLastRemainder = nullptr;
            core->mpPrev->mpNext = core->mpNext;
            core->mpNext->mpPrev = core->mpPrev;
            --muCoreCount;
            released += core->muSize;
            ReleaseCore(core);
        }
        core = next;
    }
    // Waits until the loop is done, so that the new top cannot lie in a core that is released a
    // moment later.
    if (topReleased) {
        mpTop = &mBins[1];
        ChooseNewTop();
    }
    return released;
}

// Walks the cores from the newest and takes the first free chunk that exceeds 8192 bytes or
// touches the fence, else the largest one seen. The top may therefore lie in the middle of a core,
// with used chunks after it. With no free chunk, the sentinel stays.
void GeneralAllocator::ChooseNewTop()
{
    // Top is the empty sentinel here, so every free chunk found is in a bin.
    Chunk* chosen = nullptr;
    Chunk* largest = nullptr;
    for (CoreBlock* core = mCoreList.mpNext; core != &mCoreList && !chosen; core = core->mpNext) {
        for (Chunk* chunk = core->mpFirstChunk; !IsFence(chunk); chunk = NextChunk(chunk)) {
            if (InUse(chunk))
                continue;
            if (ChunkSize(chunk) > K_GOOD_TOP_SIZE || IsFence(NextChunk(chunk))) {
                chosen = chunk;
                break;
            }
            if (!largest || ChunkSize(chunk) > ChunkSize(largest))
                largest = chunk;
        }
    }
    if (!chosen)
        chosen = largest;
    if (chosen) {
        // The top must not also sit in a bin or be the last remainder, or the same memory could be
        // handed out twice.
        UnlinkFree(chosen);
        if (chosen == mpLastRemainder)
            mpLastRemainder = nullptr;
        mpTop = chosen;
    }
    RecomputeSplitPoint();
}

void GeneralAllocator::RunInitCallbacks(bool init)
{
    // The next link is read after the call, so a callback must not destroy its own node.
    for (InitCallbackNode* node = mpInitCallbackNode; node; node = node->mpNext)
        if (node->mpFunction)
            node->mpFunction(this, init, node->mpContext);
}

// Reports and returns, so the calling code must still cope with the failure. Without a handler the
// message is dropped.
void GeneralAllocator::Fail(const char* message)
{
    if (mpAssertionFunction)
        mpAssertionFunction(message, mpAssertionContext);
}

size_t GeneralAllocator::GetLargestFreeBlock(bool consolidate, size_t enough)
{
    LockGuard lock(*this);
    if (consolidate)
        Consolidate();
    if (muCoreCount == 0)
        return 0;
    size_t largest = ChunkSize(mpTop);
    if (largest >= enough)
        return largest;
    // The highest non-empty bin; the map's bits may be stale, never missing.
    bool found = false;
    for (int word = 3; word >= 0 && !found; --word) {
        for (uint32_t bits = muBinMap[word]; bits && !found;) {
            // Bins are visited from the highest number down, and higher bins hold larger chunks. A
            // 2048-byte chunk is in bin 80, which is word 2, bit 16. Clearing the bit lets the
            // loop pass an empty bin whose bit is stale.
            const int bit = 31 - std::countl_zero(bits);
            bits &= ~(1u << bit);
            const Chunk* bin = &mBins[word * 32 + bit];
            if (bin->mpNext != bin) {
                // Large bins are sorted smallest first, so the largest is last.
                largest = std::max(largest, ChunkSize(bin->mpPrev));
                found = true;
            }
        }
    }
    if (largest >= enough)
        return largest;
    const Chunk* unsorted = &mBins[1];
    // This bin has no size order, so every chunk counts until one reaches enough.
    for (const Chunk* chunk = unsorted->mpNext; chunk != unsorted && largest < enough; chunk = chunk->mpNext)
        largest = std::max(largest, ChunkSize(chunk));
    // No fast chunk exceeds the limit, so a result that reaches it cannot be beaten. Below it, the
    // highest non-empty fast bin decides, as each bin holds a single size.
    if (!consolidate && largest < FastLimit()) {
        for (int index = K_FAST_BIN_COUNT - 1; index >= 0; --index) {
            if (mpFastBins[index]) {
                largest = std::max(largest, ChunkSize(mpFastBins[index]));
                break;
            }
        }
    }
    return largest;
}

void GeneralAllocator::ClearFastBins()
{
    // A heap not yet set up has no fast chunks to merge, so setting it up is all that is needed.
    if (!mbInitialised) {
        Init();
        return;
    }
    LockGuard lock(*this);
    Consolidate();
}

} // namespace Allocator
} // namespace Vy
