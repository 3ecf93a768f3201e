/*
 * Creates decoders, queues encoded data for them and pulls samples out. FeedDecoder fills the ring
 * entry at the write cursor, and DecodeImpl drains the entry at the consume cursor through the
 * codec's decode function, either straight into the caller's buffer or by way of a block buffer
 * that keeps the surplus. An entry whose mSamples is 0 is free, and both sides go by that mark.
 * ReleaseDecoder undoes what DecoderFactory built, including a half-finished one.
 */
#include "VyAudioCore/decoders/Decoder.h"

#include <algorithm>
#include <cstring>

#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/core/System.h"
#include "core/RoundUp.h"

namespace Vy::Audio::Core {
namespace {

// The counts and offsets are in samples per channel. In the block, channels lie mStride floats
// apart.
void CopyChannels(const SampleBuffer* block, unsigned channels, int from, SampleBuffer* out, int to,
                  int count)
{
    for (unsigned c = 0; c < channels; ++c)
        std::memcpy(out->Channel(c) + to, block->mpSamples + size_t(c) * block->mStride + from,
                    sizeof(float) * size_t(count));
}

} // namespace

void Decoder::FeedEvent(unsigned char) { }

// Saves the fields that DecoderFactory sets before it calls the codec's create event, so they can
// be put back if the object is overwritten in between.
void Decoder::DecoderBaseFields::Save(const Decoder& decoder)
{
    mpSystem = decoder.mpSystem;
    mpReleaseFunction = decoder.mpReleaseFunction;
    mpBlockStorage = decoder.mpBlockStorage;
    mChannels = decoder.mChannels;
}

void Decoder::DecoderBaseFields::Restore(Decoder& decoder) const
{
    decoder.mpSystem = mpSystem;
    decoder.mpReleaseFunction = mpReleaseFunction;
    decoder.mpBlockStorage = mpBlockStorage;
    decoder.mChannels = mChannels;
}

void Decoder::AdvanceConsumer()
{
    DecoderFeedEntry* ring = Ring();
    // Frees the slot for FeedDecoder. If the next entry is still empty, the position read below is
    // stale, and FeedDecoder sets it anew when that entry is filled.
    ring[mConsumeCursor].mSamples = 0;
    mConsumeCursor = uint8_t((mConsumeCursor + 1) % mRingSize);
    mConsumePosition = ring[mConsumeCursor].mStartOffset;
}

Decoder* DecoderRegistry::DecoderFactory(DecoderDesc* desc, unsigned channels, unsigned ringEntries,
                                         System* system)
{
    // The ring size and its cursors are stored in 8 bits, hence the limit of 255 entries.
    if (!desc || !system || channels < 1 || channels > unsigned(K_MAX_CHANNELS) || ringEntries < 1 ||
        ringEntries > 255)
        return nullptr;
    uint32_t alignment = 4;
    const uint32_t instanceSize = desc->mpGetSize(channels, &alignment);
    const bool blockMode = desc->mBlockSize != 0;
    // Instance, ring and block record share one allocation. An instance of 100 bytes puts the ring
    // at 104; only the block's samples are allocated separately.
    const uint32_t ringOffset = RoundUp(instanceSize, 8);
    uint32_t total = ringOffset + uint32_t(sizeof(DecoderFeedEntry)) * ringEntries;
    uint32_t blockBufferOffset = 0;
    if (blockMode) {
        blockBufferOffset = RoundUp(total, 16);
        total = blockBufferOffset + uint32_t(sizeof(SampleBuffer));
        alignment = std::max(alignment, 16u);
    }

    Allocator::ICoreAllocator* allocator = system->mpAllocator;
    void* memory = allocator->Alloc(total, nullptr, 0, alignment, 0);
    if (!memory)
        return nullptr;
    Decoder* decoder = new (memory) Decoder();
    decoder->mpReleaseFunction = desc->mpReleaseEvent;
    decoder->mpBlockStorage = nullptr;
    decoder->mChannels = uint8_t(channels);
    decoder->mpSystem = system;

    // The create event can use the system, the channel count and the release function; the ring
    // and the decode function are set up only afterwards.
    bool created = desc->mpCreateInstanceEvent(decoder);
    if (created) {
        decoder->mpSelf = decoder;
        decoder->mpOwner = nullptr;
        decoder->mpDecodeFunction = desc->mpDecodeEvent;
        decoder->mId = desc->mId;
        decoder->mAllocationSize = total;
        decoder->mRingOffset = ringOffset;
        decoder->mBlockSamplesLeft = 0;
        decoder->mConsumePosition = 0;
        decoder->mWriteCursor = decoder->mDecodeCursor = decoder->mConsumeCursor = 0;
        decoder->mRingSize = uint8_t(ringEntries);
        decoder->mbBlockMode = blockMode;
        if (blockMode) {
            const uint32_t stride = RoundUp(desc->mBlockSize, 8);
            decoder->mBlockBufferOffset = uint16_t(blockBufferOffset);
            decoder->mpBlockStorage = static_cast<float*>(
                allocator->Alloc(sizeof(float) * stride * channels, "Decoder block storage", 0, 32, 0));
            created = decoder->mpBlockStorage != nullptr;
            if (created) {
                SampleBuffer* record = new (decoder->BlockBuffer()) SampleBuffer();
                record->mpSystem = system;
                record->mpSamples = decoder->mpBlockStorage;
                record->mOffset = 0;
                record->mStride = uint16_t(stride);
                record->mMaxChannels = uint8_t(channels);
            }
        }
    }
    // The release function runs on this path too, even when the create event itself failed, so a
    // codec's release must cope with a partly built instance.
    if (!created) {
        decoder->mBlockBufferOffset = 0;
        ReleaseDecoder(decoder);
        return nullptr;
    }
    DecoderFeedEntry* ring = decoder->Ring();
    for (unsigned i = 0; i < ringEntries; ++i)
        new (&ring[i]) DecoderFeedEntry();
    return decoder;
}

void ReleaseDecoder(Decoder* decoder)
{
    if (!decoder)
        return;
    // The codec releases its own data first, while the decoder's fields and block storage still
    // exist. The allocator is fetched before the destructor ends the object that leads to it.
    if (decoder->mpReleaseFunction)
        decoder->mpReleaseFunction(decoder);
    Allocator::ICoreAllocator* allocator = decoder->mpSystem->mpAllocator;
    if (decoder->mpBlockStorage)
        allocator->Free(decoder->mpBlockStorage, 0);
    decoder->~Decoder();
    allocator->Free(decoder, 0);
}

int FeedDecoder(Decoder* decoder, const DecoderFeed& feed)
{
    DecoderFeedEntry& entry = decoder->Ring()[decoder->mWriteCursor];
    // Returns -1 when the ring is full, meaning this slot still has samples to give, or when the
    // feed has none. Otherwise the result is the slot's index.
    if (entry.mSamples != 0 || feed.mSamples <= 0)
        return -1;
    const unsigned index = decoder->mWriteCursor;
    entry.mpHandle = feed.mpHandle;
    entry.mStartParam1 = feed.mStartParam1;
    entry.mData = feed.mData;
    entry.mStartParam2 = feed.mStartParam2;
    // At least one sample remains to be played: an offset of 1200 into 1000 samples becomes 999.
    entry.mStartOffset = std::clamp(feed.mStartOffset, 0, feed.mSamples - 1);
    entry.mSamples = feed.mSamples;
    entry.mBytes = std::max(feed.mBytes, 0);
    entry.mbContinues = feed.mbContinues ? 1 : 0;
    entry.mStartParam3 = feed.mStartParam3;
    decoder->FeedEvent(static_cast<unsigned char>(index));
    // The slot was free, so equal cursors mean the ring was empty and the consumer starts with
    // this entry.
    if (decoder->mWriteCursor == decoder->mConsumeCursor)
        decoder->mConsumePosition = entry.mStartOffset;
    decoder->mWriteCursor = uint8_t((index + 1) % decoder->mRingSize);
    return int(index);
}

int DecoderBaseModule::DecodeImpl(Decoder* decoder, SampleBuffer* out, int count)
{
    DecoderFeedEntry* ring = decoder->Ring();
    int done = 0;
    if (!decoder->mbBlockMode) {
        // Direct mode: the codec writes into the caller's buffer, each call where the last one
        // ended, so the samples of a second entry follow those of the first; it may give fewer
        // than asked (its data ran short), and a call that gives nothing ends this one.
        while (done < count && ring[decoder->mConsumeCursor].mSamples != 0) {
            const DecoderFeedEntry& entry = ring[decoder->mConsumeCursor];
            const int take = std::min(count - done, entry.mSamples - decoder->mConsumePosition);
            // A copy of the record with a shifted start, so the caller's buffer record stays as it
            // was.
            SampleBuffer rest = *out;
            rest.mpSamples = out->mpSamples + done;
            const int given = std::min(decoder->mpDecodeFunction(decoder, &rest, take), take);
            if (given <= 0)
                break;
            decoder->mConsumePosition += given;
            done += given;
            if (decoder->mConsumePosition >= entry.mSamples)
                decoder->AdvanceConsumer();
        }
        return done;
    }

    SampleBuffer* block = decoder->BlockBuffer();
    if (decoder->mBlockSamplesLeft != 0 && count > 0) {
        const int left = decoder->mBlockSamplesLeft;
        const int take = std::min(left, count);
        // mOffset is the number of samples the block was filled with. If 512 were decoded and 312
        // are left, reading goes on at 200.
        CopyChannels(block, decoder->mChannels, block->mOffset - left, out, 0, take);
        decoder->mBlockSamplesLeft = uint16_t(left - take);
        decoder->mConsumePosition += take;
        done = take;
        if (decoder->mConsumePosition >= ring[decoder->mConsumeCursor].mSamples)
            decoder->AdvanceConsumer();
    }
    while (done < count && ring[decoder->mConsumeCursor].mSamples != 0) {
        const int entrySamples = ring[decoder->mConsumeCursor].mSamples;
        int n = decoder->mpDecodeFunction(decoder, block, std::min(int(block->mStride), count - done));
        // A codec may fill a whole block beyond the entry's end. With 1000 samples in the entry
        // and 768 consumed, 232 of 512 are kept.
        n = std::min(n, entrySamples - decoder->mConsumePosition);
        if (n <= 0)
            break; // a codec that gives nothing must not hold the caller
        block->mOffset = uint16_t(n);
        const int take = std::min(n, count - done);
        CopyChannels(block, decoder->mChannels, 0, out, done, take);
        decoder->mBlockSamplesLeft = uint16_t(n - take);
        // Counts samples handed out, not decoded, so an entry is freed only once its leftover has
        // been delivered as well.
        decoder->mConsumePosition += take;
        done += take;
        if (decoder->mConsumePosition >= entrySamples)
            decoder->AdvanceConsumer();
    }
    return done;
}

} // namespace Vy::Audio::Core
