/*
 * Decodes fed entries of 4-bit predictive audio to float, one block per channel at each call.
 * DecodeEvent takes the next entry from the feed ring once the current one is used up, keeps a
 * byte position in it between calls and hands each channel's block to DecodeChannel. No signal
 * history passes from block to block, since each block brings its own starting samples; that is
 * why an entry can start at a later block.
 */
#include "VyAudioCore/decoders/Xas1Dec.h"

#include <cstring>

#include "VyAudioCore/core/PlugInDesc.h"
#include "mixer/BufferReference.h"

namespace Vy::Audio::Core {
namespace {

constexpr int K_SUBBLOCKS = 4;
constexpr int K_ROWS = 15;

// The 16-bit starting sample in bytes (low, high) with its low nibble cleared, as a float.
inline float HeaderSample(const unsigned char* bytes)
{
    // The low nibble is not signal: it holds the filter index in the first pair and the shift in
    // the second. Bytes 0x12, 0x40 give 0x4010, so 16400 / 32768 = 0.50049, with filter 2.
    const int16_t value = static_cast<int16_t>(uint16_t((bytes[1] << 8) | (bytes[0] & 0xF0)));
    return float(value) / 32768.0f;
}

} // namespace

DecoderDesc Xas1Dec::sDecoderDesc = {&Xas1Dec::GetSize,
                                     &Xas1Dec::CreateInstanceEvent,
                                     nullptr,
                                     &Xas1Dec::DecodeEvent,
                                     nullptr,
                                     FourCC("Xas1"),
                                     K_XAS_BLOCK_SAMPLES};

// Weights of the last sample and of the one before it. With pair 2, samples 0.5 and 0.25 predict
// 0.8984375 - 0.203125 = 0.6953125.
const float Xas1Dec::sFilterPairs[4][2] = {
    {0.0f, 0.0f}, {60.0f / 64.0f, 0.0f}, {115.0f / 64.0f, -52.0f / 64.0f}, {98.0f / 64.0f, -55.0f / 64.0f}};

// Combines the scaling to float with a right shift by the index, for nibbles held in the top four
// bits of a 32-bit integer. Nibble 7 gives 7 x 2^28 x 2^-31 = 0.875 at index 0 and 7 / 32768 at
// index 12. Indices 13 to 15 leave the prediction alone.
const float Xas1Dec::sShiftMulLut[16] = {0x1p-31f, 0x1p-32f, 0x1p-33f, 0x1p-34f, 0x1p-35f, 0x1p-36f,
                                         0x1p-37f, 0x1p-38f, 0x1p-39f, 0x1p-40f, 0x1p-41f, 0x1p-42f,
                                         0x1p-43f, 0.0f,     0.0f,     0.0f};

uint32_t Xas1Dec::GetSize(uint32_t, uint32_t* alignment)
{
    *alignment = 16;
    return sizeof(Xas1Dec);
}

bool Xas1Dec::CreateInstanceEvent(Decoder* decoder)
{
    Xas1Dec* xas = Become<Xas1Dec>(decoder);
    xas->mpCurrentHandle = nullptr;
    xas->mCurrentBlock = 0;
    xas->mCurrentEnd = 0;
    // Zero makes the first DecodeEvent fetch an entry before it uses the block position.
    xas->mEntrySamplesLeft = 0;
    return true;
}

int32_t Xas1Dec::DecodeEvent(Decoder* decoder, SampleBuffer* out, int32_t)
{
    Xas1Dec* xas = static_cast<Xas1Dec*>(decoder);
    const uintptr_t frameBytes = uintptr_t(xas->mChannels) * K_XAS_BLOCK_BYTES;
    int skip = 0;
    if (xas->mEntrySamplesLeft < 1) {
        const DecoderFeedEntry& entry = xas->Ring()[xas->mDecodeCursor];
        xas->mDecodeCursor = uint8_t((xas->mDecodeCursor + 1) % xas->mRingSize);
        xas->mpCurrentHandle = entry.mpHandle;
        // Samples depend on earlier ones, so the block holding the start is decoded whole and its
        // head dropped. With 128-sample blocks, offset 300 passes over 2 blocks, drops 44 samples
        // and yields 84.
        skip = entry.mStartOffset % K_XAS_BLOCK_SAMPLES;
        const uintptr_t whole = uintptr_t(entry.mStartOffset / K_XAS_BLOCK_SAMPLES);
        xas->mCurrentEnd = entry.mData + uintptr_t(entry.mBytes);
        xas->mCurrentBlock = entry.mData + whole * frameBytes;
        xas->mEntrySamplesLeft = entry.mSamples - entry.mStartOffset;
    }

    // Positions are relative to the pinned data and become addresses only here; without a handle
    // the base is 0 and they are addresses already.
    uintptr_t base = 0;
    if (xas->mpCurrentHandle)
        base = reinterpret_cast<uintptr_t>(xas->mpCurrentHandle->PinData());
    // Only a frame wholly inside the entry's bytes is read.
    const bool inside =
        xas->mCurrentBlock <= xas->mCurrentEnd && xas->mCurrentEnd - xas->mCurrentBlock >= frameBytes;
    for (unsigned c = 0; c < xas->mChannels; ++c) {
        float* channel = out->mpSamples + size_t(c) * out->mStride;
        if (inside)
            DecodeChannel(reinterpret_cast<const unsigned char*>(base + xas->mCurrentBlock +
                                                                 uintptr_t(c) * K_XAS_BLOCK_BYTES),
                          channel);
        else
            std::memset(channel, 0, sizeof(float) * K_XAS_BLOCK_SAMPLES);
        if (skip > 0)
            std::memmove(channel, channel + skip, sizeof(float) * size_t(K_XAS_BLOCK_SAMPLES - skip));
    }
    if (xas->mpCurrentHandle)
        xas->mpCurrentHandle->UnpinData();

    xas->mCurrentBlock += frameBytes;
    const int produced = K_XAS_BLOCK_SAMPLES - skip;
    // Drops below zero when the entry ends inside this block, which the test for less than 1 also
    // takes as used up.
    xas->mEntrySamplesLeft -= produced;
    return produced;
}

void Xas1Dec::DecodeChannel(const unsigned char* block, float* out)
{
    // The four sub-blocks run side by side, one lane each.
    float c0[K_SUBBLOCKS], c1[K_SUBBLOCKS], scale[K_SUBBLOCKS], previous[K_SUBBLOCKS], older[K_SUBBLOCKS];
    bool silent[K_SUBBLOCKS];
    for (int k = 0; k < K_SUBBLOCKS; ++k) {
        const unsigned char* header = block + 4 * k;
        const unsigned filter = header[0] & 0x0F;
        silent[k] = filter >= 4;
        c0[k] = silent[k] ? 0.0f : sFilterPairs[filter][0];
        c1[k] = silent[k] ? 0.0f : sFilterPairs[filter][1];
        scale[k] = silent[k] ? 0.0f : sShiftMulLut[header[2] & 0x0F];
        older[k] = silent[k] ? 0.0f : HeaderSample(header);
        previous[k] = silent[k] ? 0.0f : HeaderSample(header + 2);
        out[K_XAS_SUBBLOCK_SAMPLES * k] = older[k];
        out[K_XAS_SUBBLOCK_SAMPLES * k + 1] = previous[k];
    }
    const unsigned char* rows = block + 16;
    for (int j = 0; j < K_ROWS; ++j) {
        for (int k = 0; k < K_SUBBLOCKS; ++k) {
            const unsigned byte = rows[4 * j + k];
            // In the top bits the nibble's own high bit becomes the sign: 0xF turns into -2^28, or
            // -0.125 at shift 0.
            const float high = float(static_cast<int32_t>(uint32_t(byte & 0xF0) << 24));
            const float low = float(static_cast<int32_t>(uint32_t(byte & 0x0F) << 28));
            float s = high * scale[k];
            s = s + c0[k] * previous[k];
            s = s + c1[k] * older[k];
            float t = low * scale[k];
            // The second sample is predicted from the first, so s must be complete here.
            t = t + c0[k] * s;
            t = t + c1[k] * previous[k];
            out[K_XAS_SUBBLOCK_SAMPLES * k + 2 * j + 2] = s;
            out[K_XAS_SUBBLOCK_SAMPLES * k + 2 * j + 3] = t;
            older[k] = s;
            previous[k] = t;
        }
    }
}

} // namespace Vy::Audio::Core
