#pragma once
// The decoder contract every player shares. A player builds a decoder for a codec and a channel
// count (DecoderRegistry::DecoderFactory), hands it encoded chunks through its feed ring
// (FeedDecoder), drains decoded samples from it in its Process (DecoderBaseModule::DecodeImpl)
// and releases it when the request that owns it ends (ReleaseDecoder).
//
// The feed ring has three cursors: the player writes entries at the write cursor, the codec
// starts each entry at the decode cursor, and DecodeImpl frees an entry once the consume position
// has reached its sample count. A block codec decodes into the decoder's own block buffer, and
// DecodeImpl copies from there, keeping what the caller did not take for the next call. A direct
// codec (block size 0) decodes straight into the caller's buffer: each call gets the buffer from
// where the samples so far end and at most the samples left in the consume cursor's entry, from
// the consume position on, and returns how many it wrote.
//
// Feeding and decoding never run at once (command handlers and timers feed before each mix;
// Process decodes in the mix), so the ring needs no lock.

#include <cstdint>
#include <new>

#include "VyAudioCore/decoders/DecoderRegistry.h"
#include "VyAudioCore/mixer/Mixer.h"

namespace Vy::Audio::Core {

struct BufferHandle;

// One entry of a decoder's feed ring. An entry whose samples are 0 is free.
struct DecoderFeedEntry {
    BufferHandle* mpHandle = nullptr; // set: mData is an offset from the handle's base
    uintptr_t mStartParam1 = 0; // codec-specific datum of the entry that starts a sample
    uintptr_t mData = 0; // address (or offset) of the encoded data
    uintptr_t mStartParam2 = 0;
    int32_t mStartOffset = 0; // samples skipped at the entry's beginning
    int32_t mSamples = 0; // samples per channel the entry yields, the skipped ones included
    int32_t mBytes = 0; // bytes of encoded data; the codec never reads past them
    uint8_t mbContinues = 0; // 0: the codec resets its stream state before this entry
    uint8_t mStartParam3 = 0;
};

// The base of every decoder instance; the codec's state follows it in the same allocation, then
// the feed ring and, in block mode, the block buffer record.
class Decoder {
public:
    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Told the index of the entry just written; the codecs here do nothing with it.
    virtual void FeedEvent(unsigned char entry);
    virtual ~Decoder() = default;

    DecoderFeedEntry* Ring() const
    {
        return reinterpret_cast<DecoderFeedEntry*>(reinterpret_cast<uintptr_t>(this) + mRingOffset);
    }
    SampleBuffer* BlockBuffer() const
    {
        return mBlockBufferOffset
                   ? reinterpret_cast<SampleBuffer*>(reinterpret_cast<uintptr_t>(this) + mBlockBufferOffset)
                   : nullptr;
    }
    // Sets the consume cursor's entry free, moves the cursor on and starts at the next entry's
    // start offset.
    void AdvanceConsumer();

    System* mpSystem = nullptr;
    Decoder* mpSelf = nullptr; // set once creation succeeded
    DecoderDesc::ReleaseEventFunction mpReleaseFunction = nullptr;
    float* mpBlockStorage = nullptr; // null in direct mode
    void* mpOwner = nullptr; // the player that uses the decoder
    DecoderDesc::DecodeEventFunction mpDecodeFunction = nullptr;
    uint32_t mId = 0;
    int32_t mConsumePosition = 0; // samples of the consume cursor's entry already delivered
    uint32_t mAllocationSize = 0;
    uint32_t mRingOffset = 0;
    uint16_t mBlockBufferOffset = 0;
    uint16_t mBlockSamplesLeft = 0; // decoded samples per channel in the block buffer not delivered
    uint8_t mChannels = 0;
    uint8_t mWriteCursor = 0;
    uint8_t mDecodeCursor = 0;
    uint8_t mConsumeCursor = 0;
    uint8_t mRingSize = 0;
    bool mbBlockMode = false;

protected:
    // Turns a freshly built base into a codec class T, keeping the base fields (the codec's
    // CreateInstanceEvent does this).
    template <class T>
    static T* Become(Decoder* decoder)
    {
        DecoderBaseFields fields;
        fields.Save(*decoder);
        decoder->~Decoder();
        T* typed = new (decoder) T();
        fields.Restore(*typed);
        return typed;
    }

private:
    struct DecoderBaseFields {
        void Save(const Decoder& decoder);
        void Restore(Decoder& decoder) const;
        System* mpSystem;
        DecoderDesc::ReleaseEventFunction mpReleaseFunction;
        float* mpBlockStorage;
        uint8_t mChannels;
    };
};

// Frees everything DecoderFactory built: the codec's release function, the block storage, the
// destructor, the allocation.
void ReleaseDecoder(Decoder* decoder);

// What a player fills in to feed one chunk.
struct DecoderFeed {
    BufferHandle* mpHandle = nullptr;
    uintptr_t mStartParam1 = 0;
    uintptr_t mData = 0;
    uintptr_t mStartParam2 = 0;
    int32_t mStartOffset = 0;
    int32_t mSamples = 0;
    int32_t mBytes = 0;
    bool mbContinues = false;
    uint8_t mStartParam3 = 0;
};

// Writes the chunk into the entry under the write cursor and returns its index, or -1 when the
// ring is full (nothing is written). A chunk of no samples is refused the same way, since an
// entry of 0 samples reads as free; a start offset is kept below the chunk's samples.
int FeedDecoder(Decoder* decoder, const DecoderFeed& feed);

struct DecoderBaseModule {
    // Writes up to `count` samples per channel to the start of `out`'s channels; fewer when the
    // ring runs dry. Returns the samples written.
    static int DecodeImpl(Decoder* decoder, SampleBuffer* out, int count);
};

} // namespace Vy::Audio::Core
