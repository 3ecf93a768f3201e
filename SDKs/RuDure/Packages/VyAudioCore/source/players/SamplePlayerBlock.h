#pragma once
// The sample player's request block and the system's shared service data. The block is one
// allocation per player: this header, then one RequestExternal per queue slot, then the readers'
// storage (SamplePlayer::K_READER_STORAGE_BYTES per queue slot), each part 16-byte aligned. The
// counters are the caller's side's view of the queue (pending, free slots, high-water mark and
// the handles, touched by the events under the lock) and the feeding state of the service.

#include <cstdint>

#include "RequestHandles.h"
#include "VyAudioCore/core/Timer.h"
#include "VyAudioCore/players/SamplePlayer.h"

namespace Vy::Audio::Core {

struct SamplePlayer::RequestBlock {
    uint8_t* ReaderStorage(unsigned slot) const;

    RequestBlock* mpNext = nullptr; // the service list
    RequestBlock* mpPrevious = nullptr;
    SamplePlayer* mpOwner = nullptr;
    uint32_t mServiceTicks = 0; // of the last service
    ChunkSlotExternal maChunks[K_CHUNK_SLOTS];
    RequestExternal* mpExternal = nullptr;
    SharedData* mpShared = nullptr;
    uint8_t* mpReaderStorage = nullptr;
    RequestHandleCounter mHandles; // the last issued handle, and how many were issued
    int32_t mPositionBase = 0; // of the request being fed
    uint8_t mPending = 0; // events accepted whose commands have not run
    uint8_t mFreeSlots = 0;
    uint8_t mQueued = 0; // requests whose commands ran and that are not fully fed
    uint8_t mHighWater = 0;
    uint8_t mFeedIndex = 0;
    uint8_t mWriteIndex = 0;
    uint8_t mFreeIndex = 0;
    uint8_t mbSegmentStart = 0; // the next chunk is a segment's first: its slot keeps its values
};

// One per system, in the object-id registry under "SaP0": the timer that services the players on
// its list (the players with work).
struct SamplePlayer::SharedData {
    TimerHandle mTimer;
    RequestBlock* mpHead = nullptr;
};

} // namespace Vy::Audio::Core
