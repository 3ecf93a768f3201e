#pragma once
// A fixed set of file streams with their buffers, lent to players for their streamed requests.
// A player borrows one stream for all its streamed requests (the use count counts them) and
// gives it back when the last of them ends; the stream is then killed and the slot is free.
// When every stream is lent out, a request of higher priority takes the slot of the
// lowest-priority holder below 100 (the earliest acquired among equals), whose lost callback
// drops its requests first.
//
// Pools are found by id in a process-wide list. A pool is created and released on the caller's
// side under the system lock; lending, giving back and the release's steps run on the mixer side
// with the commands. The release waits, frame by frame, until every stream is idle, then frees
// the pool.

#include <cstdint>

#include "VyAudioCore/core/Command.h"
#include "VyAudioCore/core/Timer.h"

namespace Vy::Allocator {
class ICoreAllocator;
}
namespace qm::core::filesys {
class Stream;
}

namespace Vy::Audio::Core {

class System;

using StreamLostCallback = void (*)(void* user);

struct StreamSlot {
    double mAcquisitionTime = 0.0; // the system's mix time when last handed out
    float mPriority = 0.0f; // the holder's; refreshed while it uses the slot
    StreamLostCallback mpLostCallback = nullptr;
    void* mpUser = nullptr;
    qm::core::filesys::Stream* mpStream = nullptr; // for the pool's whole life
    uint16_t mUseCount = 0;
    uint8_t mbInUse = 0;
};

class StreamPool {
public:
    static constexpr uint8_t K_RELEASE_REQUESTED = 1u << 1;
    static constexpr uint8_t K_RELEASE_UNDER_WAY = 1u << 2;

    // Creates a pool of `streams` streams of `bufferBytes` bytes each, each taking up to
    // extraRequests + 3 file requests, reading `readSize` bytes at a time (0: the stream's
    // default), from the allocator (null: the system's). Null when the arguments are out of range
    // (streams 1 to 255, a buffer of at least 4096 bytes, at most 256 requests) or memory or a
    // stream cannot be had.
    static StreamPool* CreateInstance(uint32_t id, int streams, int bufferBytes, int extraRequests,
                                      System* system, Allocator::ICoreAllocator* allocator, int readSize);
    // The first pool in the process-wide list with the id, or null.
    static StreamPool* Find(uint32_t id);

    // A slot for the user (its own slot again, with one more use, when it holds one), a free
    // slot, or one taken from a holder of lower priority below 100; null when none can be had or
    // the pool is being released.
    StreamSlot* AcquireStream(float priority, StreamLostCallback lost, void* user);
    // One use of the slot ends; the last one kills the stream and frees the slot.
    void GiveBack(StreamSlot* slot);

    // Starts the release (caller's side, under the lock); from now on nothing is lent. False when
    // the command buffer refused the record: the caller tries again after the next mix.
    bool Release();
    static uint32_t ReleaseHandler(const Command* command);
    static void TimerCallback(void* user, float secondsPerFrame);

    static StreamPool* sInstanceList;

    System* mpSystem = nullptr;
    StreamSlot* mpSlots = nullptr;
    Allocator::ICoreAllocator* mpAllocator = nullptr; // null: the system's
    StreamPool* mpNext = nullptr;
    StreamPool* mpPrevious = nullptr;
    TimerHandle mReleaseTimer;
    int32_t mNumSlots = 0;
    int32_t mNumFreeSlots = 0;
    int32_t mBufferBytes = 0;
    // The largest chunk a stream of this pool can always complete (half its buffer); the chunk
    // parsers of the players take its address as their context.
    uint32_t mMaxChunkBytes = 0;
    uint32_t mId = 0;
    uint8_t mFlags = 0;

private:
    StreamPool() = default;
    ~StreamPool() = default;
    void Destroy();
    Allocator::ICoreAllocator* PoolAllocator() const;
};

} // namespace Vy::Audio::Core
