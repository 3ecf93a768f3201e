/*
 * Decodes ring entries made of layer-3 granule records, running one VyLayer3Core for each pair of
 * channels. DecodeEvent takes up the next entry once the last is used up, then decodes one record
 * per core, in core order, from one shared byte position. mPrimingLeft and mStartSkipLeft count
 * the leading samples still to be dropped, and passes repeat until a granule leaves something to
 * play. A record that cannot be read marks the entry broken, and the rest of that entry plays as
 * silence.
 */
#include "VyAudioCore/decoders/VyLayer31Dec.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/core/PlugInDesc.h"
#include "VyAudioCore/core/System.h"
#include "mixer/BufferReference.h"
#include "VyLayer3Core.h"

namespace Vy::Audio::Core {
namespace {

uint32_t VyLayer31DecReadBE32(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

// Core i serves channels 2i and 2i + 1, and only an odd count leaves a channel alone: 3 channels
// make core 1 mono, while with 4 the index 2 is never reached.
unsigned CoreChannels(unsigned core, unsigned channels)
{
    return core == channels / 2 ? 1u : 2u;
}

} // namespace

DecoderDesc VyLayer31Dec::sDecoderDesc = {&VyLayer3DecBase::GetSize,
                                          &VyLayer31Dec::CreateInstanceEvent,
                                          &VyLayer3DecBase::ReleaseEvent,
                                          &VyLayer3DecBase::DecodeEvent,
                                          nullptr,
                                          FourCC("VL31"),
                                          K_LAYER3_GRANULE};

bool VyLayer31Dec::CreateInstanceEvent(Decoder* decoder)
{
    return VyLayer3DecBase::CreateInstance(Become<VyLayer31Dec>(decoder), 0);
}

uint32_t VyLayer3DecBase::GetSize(uint32_t, uint32_t* alignment)
{
    *alignment = alignof(VyLayer31Dec);
    // The base reports VyLayer31Dec's size, so a class that shares this function must not need
    // more room or a stricter alignment.
    return sizeof(VyLayer31Dec);
}

bool VyLayer3DecBase::CreateInstance(Decoder* decoder, unsigned variant)
{
    VyLayer3DecBase* self = static_cast<VyLayer3DecBase*>(decoder);
    self->mpCurrentHandle = nullptr;
    self->mPosition = self->mEnd = 0;
    self->mEntrySamplesLeft = 0;
    self->mVariant = uint8_t(variant);
    const unsigned channels = self->mChannels;
    self->mCoreCount = uint8_t((channels + 1) / 2);

    Allocator::ICoreAllocator* allocator = self->mpSystem->mpAllocator;
    void* memory =
        allocator->Alloc(sizeof(VyLayer3Core) * self->mCoreCount, "Vy::Audio::Core::VyLayer3Cores", 0, 16, 0);
    if (!memory)
        return false;
    self->mpCores = static_cast<VyLayer3Core*>(memory);
    bool ok = true;
    for (unsigned i = 0; i < self->mCoreCount; ++i) {
        VyLayer3Core* core = new (&self->mpCores[i]) VyLayer3Core();
        // Must precede ResetState, which takes the overlap countdown from mChannels.
        core->mChannels = uint8_t(CoreChannels(i, channels));
        core->mpSystem = self->mpSystem;
        void* state = allocator->Alloc(sizeof(Layer3ChannelState) * core->mChannels,
                                       "Vy::Audio::Core::Layer3SharedState", 0, 16, 0);
        core->mpSharedState = static_cast<Layer3ChannelState*>(state);
        // A failure does not stop the loop, because ReleaseEvent destroys the whole array and so
        // needs every core constructed. Otherwise the memory is cleared here, since ResetState
        // does not touch it.
        if (!state)
            ok = false;
        else
            std::memset(state, 0, sizeof(Layer3ChannelState) * core->mChannels);
        core->ResetState();
    }
    self->mbFirstBlock = false;
    self->mCoresToReset = self->mCoreCount;
    self->mPrimingLeft = K_LAYER3_PRIMING;
    self->mStartSkipLeft = 0;
    self->mbEntryBroken = false;
    return ok;
}

void VyLayer3DecBase::ReleaseEvent(Decoder* decoder)
{
    VyLayer3DecBase* self = static_cast<VyLayer3DecBase*>(decoder);
    if (!self->mpCores)
        return;
    // The cores were built by placement new, so their destructors are called by hand before the
    // block is freed. Each one frees its core's channel state, which still needs mpSystem.
    for (unsigned i = 0; i < self->mCoreCount; ++i)
        self->mpCores[i].~VyLayer3Core();
    self->mpSystem->mpAllocator->Free(self->mpCores, 0);
    self->mpCores = nullptr;
}

// Passes over whole granules by their byte sizes instead of decoding them. The table holds
// big-endian 16-bit sizes, and each must cover the records of all cores, since decoding resumes
// with core 0 at the new position.
void VyLayer3DecBase::SkipBlocks(const DecoderFeedEntry& entry)
{
    // Without a table the offset's samples are decoded and discarded instead.
    if (entry.mStartParam2 == 0 && entry.mStartParam1 == 0)
        return;
    const int32_t skip = mStartSkipLeft;
    int32_t blocks = 0, skipped = 0;
    if (mbFirstBlock) {
        // The skip begins behind the priming. With G for the granule, P for the priming and skip +
        // P = 3G + r, three blocks are passed over; they use up the priming and 3G - P samples of
        // the skip, so r samples are left to discard. Below 2G the skip stays whole and one
        // granule comes off the priming.
        const int32_t primed = skip + K_LAYER3_PRIMING;
        blocks = primed / K_LAYER3_GRANULE;
        skipped = primed >= 2 * K_LAYER3_GRANULE ? blocks * K_LAYER3_GRANULE - K_LAYER3_PRIMING : 0;
        mPrimingLeft = primed < 2 * K_LAYER3_GRANULE ? mPrimingLeft - K_LAYER3_GRANULE : 0;
    } else {
        blocks = skip / K_LAYER3_GRANULE;
        skipped = blocks * K_LAYER3_GRANULE;
        mPrimingLeft = 0;
    }
    mStartSkipLeft = skip - skipped;

    BufferHandle* handle = reinterpret_cast<BufferHandle*>(entry.mStartParam1);
    const uintptr_t base = handle ? reinterpret_cast<uintptr_t>(handle->PinData()) : 0;
    const unsigned char* table = reinterpret_cast<const unsigned char*>(base + entry.mStartParam2);
    uint64_t bytes = 0;
    bool valid = true;
    for (int32_t k = 0; k < blocks && valid; ++k) {
        const int16_t size = int16_t(uint16_t(table[2 * k] << 8 | table[2 * k + 1]));
        valid = size >= 0;
        bytes += uint64_t(std::max<int16_t>(size, 0));
    }
    if (handle)
        handle->UnpinData();
    // A table that leads outside the entry ends it.
    if (!valid || bytes > mEnd - mPosition)
        mbEntryBroken = true;
    else
        mPosition += uintptr_t(bytes);
}

// Returns the byte length of one core's record, or 0 when it cannot be used. A record is a flag
// byte, the granule bitstream and, if the flag says so, a section of literal samples. The dropped
// samples are reported and not subtracted here, so that all cores of a pass trim alike.
size_t VyLayer3DecBase::DecodeGranule(const unsigned char* record, size_t bytes, float** out,
                                      VyLayer3Core* core, int* produced, int* primeTaken, int* skipTaken,
                                      unsigned channels)
{
    size_t size = 0;
    if (!mbEntryBroken && bytes >= 2) {
        core->mpSystem = mpSystem;
        core->mReader.Reset(record + 1, bytes - 1);
        if (mCoresToReset > 0) {
            core->ResetState();
            --mCoresToReset;
        }
        core->Decode(out);
        size = core->mReader.Overrun() ? 0 : 1 + size_t(core->mRecordBytes);
    }
    const bool pcm = size != 0 && record[0] == K_LAYER3_PCM_FLAG;

    // made + primed + skipped stays one granule. With 576 samples, 100 of priming left and 50 to
    // skip, primed is 100, skipped 50 and made 426, and 150 samples are cut from the front.
    int made = K_LAYER3_GRANULE, primed = 0, discard = 0, skipped = 0;
    if (mPrimingLeft > 0) {
        if (mPrimingLeft < K_LAYER3_GRANULE) {
            primed = discard = mPrimingLeft;
            made = K_LAYER3_GRANULE - mPrimingLeft;
        } else {
            primed = K_LAYER3_GRANULE;
            made = 0;
        }
    }
    if (mStartSkipLeft > 0) {
        skipped = std::min(mStartSkipLeft, made);
        made -= skipped;
        discard += skipped;
    }

    if (pcm) {
        if (bytes - size < 8) {
            size = 0;
        } else {
            const uint32_t count = VyLayer31DecReadBE32(record + size);
            const uint32_t position = VyLayer31DecReadBE32(record + size + 4);
            // Formed in 64 bits: 0x80000000 samples of one channel take 2^32 bytes, which would
            // wrap to 0 in 32 bits and pass the length test.
            const uint64_t sectionBytes = 8 + 2 * uint64_t(count) * channels;
            if (sectionBytes > bytes - size) {
                size = 0;
            } else {
                // The section is planar, all samples of channel 0 first. Its position counts from
                // the end of the priming, which is still at the front of `out` here, hence the
                // added `primed`.
                const unsigned char* samples = record + size + 8;
                for (unsigned c = 0; c < channels; ++c)
                    for (uint32_t k = 0; k < count; ++k) {
                        // Only samples inside the granule are replaced.
                        const uint64_t at = uint64_t(primed) + position + k;
                        if (at >= uint64_t(K_LAYER3_GRANULE))
                            break;
                        const unsigned char* s = samples + 2 * (uint64_t(c) * count + k);
                        out[c][at] = float(int16_t(uint16_t(s[0] << 8 | s[1]))) / 32768.0f;
                    }
                // Counts the whole section, including samples that fell outside the granule, so
                // that the next record is found.
                size += size_t(sectionBytes);
            }
        }
    }
    if (size == 0) {
        // The record runs past the entry: the entry ends here, and its remaining samples are silent.
        mbEntryBroken = true;
        for (unsigned c = 0; c < channels; ++c)
            std::memset(out[c], 0, sizeof(float) * K_LAYER3_GRANULE);
    }
    if (made > 0 && discard > 0)
        for (unsigned c = 0; c < channels; ++c)
            std::memmove(out[c], out[c] + discard, sizeof(float) * size_t(made));
    *produced = made;
    *primeTaken = primed;
    *skipTaken = skipped;
    return size;
}

int32_t VyLayer3DecBase::DecodeEvent(Decoder* decoder, SampleBuffer* out, int32_t)
{
    VyLayer3DecBase* self = static_cast<VyLayer3DecBase*>(decoder);
    if (self->mEntrySamplesLeft < 1) {
        const DecoderFeedEntry& entry = self->Ring()[self->mDecodeCursor];
        self->mDecodeCursor = uint8_t((self->mDecodeCursor + 1) % self->mRingSize);
        // A continuing entry keeps the cores' state; any other one starts afresh, with reset cores
        // and the full priming to drop.
        if (!entry.mbContinues) {
            self->mCoresToReset = self->mCoreCount;
            self->mbFirstBlock = true;
            self->mPrimingLeft = K_LAYER3_PRIMING;
            self->mStartSkipLeft = 0;
        }
        self->mpCurrentHandle = entry.mpHandle;
        self->mPosition = entry.mData;
        self->mEnd = entry.mData + uintptr_t(std::max(entry.mBytes, 0));
        self->mStartSkipLeft = entry.mStartOffset;
        self->mEntrySamplesLeft = entry.mSamples - entry.mStartOffset;
        self->mbEntryBroken = false;
        if (entry.mStartOffset > 0)
            self->SkipBlocks(entry);
    }

    // mPosition and mEnd are kept without the pinned base, so the base is fetched again on each
    // call.
    const uintptr_t base =
        self->mpCurrentHandle ? reinterpret_cast<uintptr_t>(self->mpCurrentHandle->PinData()) : 0;
    int produced = 0;
    do {
        int made = 0, primed = 0, skipped = 0;
        for (unsigned i = 0; i < self->mCoreCount; ++i) {
            VyLayer3Core* core = &self->mpCores[i];
            float* channels[2] = {out->mpSamples + size_t(2 * i) * out->mStride,
                                  out->mpSamples + size_t(2 * i + 1) * out->mStride};
            const size_t left = self->mEnd > self->mPosition ? size_t(self->mEnd - self->mPosition) : 0;
            self->mPosition +=
                self->DecodeGranule(reinterpret_cast<const unsigned char*>(base + self->mPosition), left,
                                    channels, core, &made, &primed, &skipped, core->mChannels);
        }
        self->mbFirstBlock = false;
        // Subtracted once per pass, after the last core. A pass that makes nothing has taken a
        // full granule off these two counts, so the loop comes to an end.
        if (self->mPrimingLeft > 0)
            self->mPrimingLeft -= primed;
        if (self->mStartSkipLeft > 0)
            self->mStartSkipLeft -= skipped;
        produced = made;
    } while (produced < 1);
    if (self->mpCurrentHandle)
        self->mpCurrentHandle->UnpinData();

    const int32_t result = std::min(produced, self->mEntrySamplesLeft);
    if (self->mEntrySamplesLeft >= 0)
        self->mEntrySamplesLeft -= result;
    return result;
}

} // namespace Vy::Audio::Core
