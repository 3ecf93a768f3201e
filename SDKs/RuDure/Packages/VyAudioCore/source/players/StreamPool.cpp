/*
 * Hands out file streams from a fixed set of slots, which all share one memory block with the pool
 * object and the streams' buffers. AcquireStream gives a caller a free slot or takes one from a
 * holder of lower priority, and GiveBack frees it once its last use ends. Live pools are linked in
 * a static list that Find searches by id. Release runs in stages: a flag stops new acquisitions, a
 * queued command tells the holders, and a timer then waits for idle streams before Destroy returns
 * the block.
 */
#include "VyAudioCore/players/StreamPool.h"

#include <cstring>
#include <new>

#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/core/System.h"
#include "qmfilesystem/Stream.h"

namespace Vy::Audio::Core {
namespace {

using qm::core::filesys::Stream;

// Adds 15 and clears the low four bits: 16 stays 16, while 17 becomes 32.
constexpr size_t RoundUp16(size_t value)
{
    return (value + 15) & ~size_t(15);
}

} // namespace

StreamPool* StreamPool::sInstanceList = nullptr;

Allocator::ICoreAllocator* StreamPool::PoolAllocator() const
{
    return mpAllocator ? mpAllocator : mpSystem->mpAllocator;
}

StreamPool* StreamPool::CreateInstance(uint32_t id, int streams, int bufferBytes, int extraRequests,
                                       System* system, Allocator::ICoreAllocator* allocator, int readSize)
{
    // Each stream is created with extraRequests + 3 requests, so extraRequests may be at most 253.
    if (!system || streams < 1 || streams > 255 || bufferBytes < 4096 || extraRequests < 0 ||
        extraRequests + 3 > 256 || readSize < 0)
        return nullptr;
    Allocator::ICoreAllocator* memory = allocator ? allocator : system->mpAllocator;
    // The block holds the pool object, then the slots, then one buffer per stream. Rounding the
    // end of the slots keeps the first buffer on a 16-byte boundary, as the block itself is
    // allocated with 16.
    const size_t slotsEnd = RoundUp16(sizeof(StreamPool) + sizeof(StreamSlot) * size_t(streams));
    const size_t total = slotsEnd + size_t(streams) * size_t(bufferBytes);
    uint8_t* block = static_cast<uint8_t*>(memory->Alloc(total, nullptr, 0, 16, 0));
    if (!block)
        return nullptr;
    // The streams' buffers are written once here, so that every page of them is in memory from
    // the start: the file thread's reads and the mixer never take a page's first fault on their
    // path, and the pool's resident size does not creep up play after play as each stream's
    // positions move on round its buffer (each request begins where the last one ended).
    std::memset(block + slotsEnd, 0, size_t(streams) * size_t(bufferBytes));
    StreamPool* pool = new (block) StreamPool();
    pool->mReleaseTimer.mpName = "Unknown";
    pool->mpSystem = system;
    pool->mpSlots = reinterpret_cast<StreamSlot*>(block + sizeof(StreamPool));
    // Stays null when the caller gave no allocator; PoolAllocator then falls back to the system's,
    // so the block is freed through the allocator it came from.
    pool->mpAllocator = allocator;
    pool->mNumSlots = streams;
    pool->mNumFreeSlots = streams;
    pool->mBufferBytes = bufferBytes;
    // Half the buffer: 8192 bytes give chunks of at most 4096.
    pool->mMaxChunkBytes = uint32_t(bufferBytes) / 2;
    pool->mId = id;
    pool->mFlags = 0;
    for (int i = 0; i < streams; ++i) {
        StreamSlot* slot = new (&pool->mpSlots[i]) StreamSlot();
        slot->mpStream = Stream::Create(extraRequests + 3, block + slotsEnd + size_t(i) * size_t(bufferBytes),
                                        bufferBytes, readSize, nullptr, nullptr, 1);
        if (!slot->mpStream) {
            // Cuts the count to the slots whose streams exist, so that Destroy walks no slot that
            // was never constructed. The pool is not in the list yet.
            pool->mNumSlots = i;
            pool->Destroy();
            return nullptr;
        }
    }
    pool->mpNext = sInstanceList;
    if (sInstanceList)
        sInstanceList->mpPrevious = pool;
    sInstanceList = pool;
    return pool;
}

StreamPool* StreamPool::Find(uint32_t id)
{
    for (StreamPool* pool = sInstanceList; pool; pool = pool->mpNext)
        if (pool->mId == id)
            return pool;
    return nullptr;
}

// Returns null when the pool is being released or no slot can be won. The caller owes one GiveBack
// for each successful call.
StreamSlot* StreamPool::AcquireStream(float priority, StreamLostCallback lost, void* user)
{
    if (mFlags != 0)
        return nullptr;
    // A user that already holds a slot shares it, and only the use count rises; the slot keeps its
    // first priority and callback. A null user never shares.
    if (user)
        for (int i = 0; i < mNumSlots; ++i)
            if (mpSlots[i].mbInUse && mpSlots[i].mpUser == user) {
                ++mpSlots[i].mUseCount;
                return &mpSlots[i];
            }
    StreamSlot* chosen = nullptr;
    for (int i = 0; i < mNumSlots && !chosen; ++i)
        if (!mpSlots[i].mbInUse)
            chosen = &mpSlots[i];
    if (!chosen) {
        StreamSlot* victim = nullptr;
        // Picks the lowest priority, and among equals the slot held longest.
        for (int i = 0; i < mNumSlots; ++i) {
            StreamSlot* slot = &mpSlots[i];
            if (!victim || slot->mPriority < victim->mPriority ||
                (slot->mPriority == victim->mPriority && slot->mAcquisitionTime < victim->mAcquisitionTime))
                victim = slot;
        }
        // The victim must rank strictly below the request, so equal priorities never displace each
        // other, and a slot at 100 or above cannot be taken.
        if (!victim || !(victim->mPriority < priority) || !(victim->mPriority < 100.0f))
            return nullptr;
        // The holder drops every request that uses the slot, which gives the slot back.
        if (victim->mpLostCallback)
            victim->mpLostCallback(victim->mpUser);
        if (victim->mbInUse)
            return nullptr; // its holder kept it
        chosen = victim;
    }
    chosen->mbInUse = 1;
    ++chosen->mUseCount;
    chosen->mPriority = priority;
    chosen->mpLostCallback = lost;
    chosen->mpUser = user;
    chosen->mAcquisitionTime = mpSystem->mMixTime;
    --mNumFreeSlots;
    return chosen;
}

// Frees the slot only when its last use ends: after two acquisitions by one user, the first call
// just lowers the count from 2 to 1.
void StreamPool::GiveBack(StreamSlot* slot)
{
    if (!slot || !slot->mbInUse)
        return;
    if (slot->mUseCount > 0)
        --slot->mUseCount;
    if (slot->mUseCount != 0)
        return;
    slot->mpStream->Kill();
    slot->mbInUse = 0;
    slot->mpUser = nullptr;
    slot->mpLostCallback = nullptr;
    ++mNumFreeSlots;
}

bool StreamPool::Release()
{
    // Set before the command is queued, so AcquireStream refuses from this moment and not only
    // once the handler runs.
    mFlags |= K_RELEASE_REQUESTED;
    ObjectCommand* record = mpSystem->QueueCommand<ObjectCommand>();
    if (!record)
        return false;
    record->mpHandler = &StreamPool::ReleaseHandler;
    record->mpObject = this;
    return true;
}

uint32_t StreamPool::ReleaseHandler(const Command* command)
{
    StreamPool* pool = static_cast<StreamPool*>(static_cast<const ObjectCommand*>(command)->mpObject);
    // A repeated release command must not add the timer or raise the pending count a second time.
    if (pool->mFlags & K_RELEASE_UNDER_WAY)
        return sizeof(ObjectCommand);
    for (int i = 0; i < pool->mNumSlots; ++i)
        if (pool->mpSlots[i].mbInUse && pool->mpSlots[i].mpLostCallback)
            pool->mpSlots[i].mpLostCallback(pool->mpSlots[i].mpUser);
    pool->mFlags |= K_RELEASE_UNDER_WAY;
    ++pool->mpSystem->mPendingReleaseCount;
    if (pool->mpSystem->mTimerManager.AddTimer(&pool->mReleaseTimer, &StreamPool::TimerCallback, pool,
                                               "StreamPool Release", TIMERSTAGE_AFTER_COMMANDS,
                                               TIMERVISIBILITY_VISIBLE) != 0) {
        // Without a timer the release cannot wait frame by frame: it waits here.
        System* system = pool->mpSystem;
        pool->Destroy();
        --system->mPendingReleaseCount;
    }
    return sizeof(ObjectCommand);
}

// Checks again on each call until no stream is busy, since a killed stream may not be idle at
// once.
void StreamPool::TimerCallback(void* user, float)
{
    StreamPool* pool = static_cast<StreamPool*>(user);
    for (int i = 0; i < pool->mNumSlots; ++i)
        if (pool->mpSlots[i].mpStream->GetState() != Stream::kStateIdle)
            return;
    System* system = pool->mpSystem;
    // The timer is a member of the pool, so it has to leave the manager before the memory goes.
    system->mTimerManager.RemoveTimer(&pool->mReleaseTimer);
    pool->Destroy();
    --system->mPendingReleaseCount;
}

void StreamPool::Destroy()
{
    for (int i = 0; i < mNumSlots; ++i)
        if (mpSlots[i].mpStream)
            mpSlots[i].mpStream->Destroy();
    if (sInstanceList == this)
        sInstanceList = mpNext;
    if (mpPrevious)
        mpPrevious->mpNext = mpNext;
    if (mpNext)
        mpNext->mpPrevious = mpPrevious;
    // Fetched first, because the choice depends on members that end with the destructor.
    Allocator::ICoreAllocator* allocator = PoolAllocator();
    this->~StreamPool();
    allocator->Free(this, 0);
}

} // namespace Vy::Audio::Core
