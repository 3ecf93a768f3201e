#pragma once
// What the sample player ("SaP0", SamplePlayer.h) asks of the objects that deliver its encoded
// samples. The engine holds no reader: whoever plays a sample gives the play event a reader
// factory, and the player builds one reader per request in storage of its own
// (SamplePlayer::K_READER_STORAGE_BYTES bytes, 16-byte aligned), which the reader keeps until the
// player calls Release. Every reader operation runs on the mixer side with the system lock held:
// Start in the play command, the rest in the player's service timer (once per mix frame) or in
// the buffer-level query (caller's side, under the lock too).
//
// Answers of the three pulling operations: 0 ready, 1 not yet (the player asks again at its next
// service), 2 (next chunk only) a segment boundary, anything else: no more data (sample
// information: the request fails).

#include <cstdint>

namespace Vy::Audio::Core {

class System;
class SamplePlayer;
struct BufferHandle;

// What a reader tells about its sample before the first chunk.
struct EncodedSampleInfo {
    const char* mpName = nullptr; // null: the player names it "(unknown)"
    uint32_t mDecoderId = 0; // the four-character id of the decoder that reads the chunks
    float mSampleRate = 0.0f; // hertz; 4000 to 200000 play
    int32_t mTotalSamples = -1; // per channel; -1 when the reader cannot tell, 0: nothing to play
    uint32_t mAssetSize = 0; // bytes; 0 when the reader cannot tell
    int32_t mChannels = 0; // 1 to 64, and at most the player's channels, play
};

// One chunk of encoded data.
struct EncodedChunkInfo {
    uint32_t mToken = 0; // handed back with ReleaseChunk when the player is done with the chunk
    BufferHandle* mpHandle = nullptr; // set: mData is an offset from the handle's base
    uintptr_t mData = 0;
    int32_t mBytes = 0;
    int32_t mSamples = 0; // per channel
};

// Where a segment starts: after a next-chunk answer of 2, the values for the segment's first
// chunk, passed on to the decoder's feed entry.
struct EncodedSegmentInfo {
    uint32_t mStartParam1 = 0;
    uint32_t mStartParam2 = 0;
    uint8_t mStartParam3 = 0;
    int32_t mPositionBase = 0; // the sample of the asset at which the segment's first chunk begins
    int32_t mSkip = 0; // samples decoded and dropped at the segment's start
    int32_t mStartOffset = 0; // samples the decoder skips at the start of the first chunk
    uint8_t mbContinues = 0; // 0: the decoder resets before the first chunk
};

class ISampleReader {
public:
    enum Result : int { RESULT_READY = 0, RESULT_NOT_YET = 1, RESULT_SEGMENT = 2, RESULT_END = 3 };

    // The play command reached the mixer: the request is queued with the voice's priority and
    // starts `seekSeconds` into the sample.
    virtual void Start(SamplePlayer* player, float priority, double seekSeconds) = 0;
    virtual int GetSampleInfo(EncodedSampleInfo* info) = 0;
    virtual int GetSegmentInfo(EncodedSegmentInfo* segment) = 0;
    virtual int GetNextChunk(EncodedChunkInfo* chunk) = 0;
    // The player no longer reads the chunk with this token.
    virtual void ReleaseChunk(uint32_t token) = 0;
    virtual void SetPriority(float priority) = 0;
    // Bytes the reader holds that the player has not taken, and whether nothing more can be read
    // ahead.
    virtual void GetBufferLevel(int32_t* bytes, bool* fullyBuffered) = 0;
    // Once per request: another request was queued behind it, or an expel was asked while it was
    // the last one, so it will not be the voice's last sound.
    virtual void FollowOnNotify() = 0;
    // The request ends; the reader lets go of everything. Its storage is reused afterwards.
    virtual void Release() = 0;

protected:
    virtual ~ISampleReader() = default;
};

class ISampleReaderFactory {
public:
    // Builds a reader for one request in `storage` (`storageBytes` long, 16-byte aligned) and
    // returns it, or null when it cannot: the request then fails.
    virtual ISampleReader* CreateReader(System* system, SamplePlayer* player, void* storage,
                                        uint32_t storageBytes) = 0;

protected:
    virtual ~ISampleReaderFactory() = default;
};

} // namespace Vy::Audio::Core
