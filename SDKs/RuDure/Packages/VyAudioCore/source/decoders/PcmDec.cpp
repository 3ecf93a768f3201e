/*
 * Turns interleaved PCM, 16-bit little-endian or 32-bit float, into planar float samples. Each
 * descriptor binds one format's decode function, and both functions run the same loop with their
 * own sample reader and byte width. The loop reads the ring entry at the consume cursor from the
 * consume position and returns the frame count; it moves neither of them, so advancing is left to
 * the caller.
 */
#include "VyAudioCore/decoders/PcmDec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VyAudioCore/core/PlugInDesc.h"
#include "mixer/BufferReference.h"

namespace Vy::Audio::Core {
namespace {

float ReadPcm16Le(const uint8_t* bytes)
{
    // The bytes are joined unsigned and then taken as signed: 00 80 gives 0x8000, so -32768 and
    // -1.0, while the largest input, 32767, stays just below +1.
    return float(int16_t(uint16_t(bytes[0] | (bytes[1] << 8)))) / 32768.0f;
}

// A value that is not a number or infinite would spread through every mix it reaches: it plays as
// silence.
float ReadFloat(const uint8_t* bytes)
{
    float value;
    // Copied bytewise, as a sample may lie at an address that is not aligned for a float.
    std::memcpy(&value, bytes, sizeof(value));
    return std::isfinite(value) ? value : 0.0f;
}

// The frames of the consume cursor's entry from its consume position, `sampleBytes` per sample,
// read with `read` into the planar buffer.
template <size_t sampleBytes, float (*read)(const uint8_t*)>
int32_t DecodeInterleaved(Decoder* decoder, SampleBuffer* out, int32_t maxSamples)
{
    const DecoderFeedEntry& entry = decoder->Ring()[decoder->mConsumeCursor];
    const int32_t position = decoder->mConsumePosition;
    const int32_t frames = std::max(std::min(maxSamples, entry.mSamples - position), 0);
    const unsigned channels = decoder->mChannels;
    // With a handle mData is an offset into the pinned memory; without one it is the address
    // itself.
    const uintptr_t base = entry.mpHandle ? reinterpret_cast<uintptr_t>(entry.mpHandle->PinData()) : 0;
    const uint8_t* data = reinterpret_cast<const uint8_t*>(base + entry.mData);
    const int64_t frameBytes = int64_t(channels) * int64_t(sampleBytes);
    const int64_t bytes = entry.mBytes;
    for (int32_t i = 0; i < frames; ++i) {
        const int64_t at = (int64_t(position) + i) * frameBytes;
        // A frame is read only when it lies wholly in the entry's bytes. For 16-bit stereo with
        // mBytes 10, frames 0 and 1 are read and frame 2, which needs bytes 8 to 11, is silent in
        // both channels.
        const bool inside = at + frameBytes <= bytes;
        for (unsigned c = 0; c < channels; ++c)
            out->Channel(c)[i] = inside ? read(data + at + int64_t(c) * int64_t(sampleBytes)) : 0.0f;
    }
    if (entry.mpHandle)
        entry.mpHandle->UnpinData();
    return frames;
}

} // namespace

DecoderDesc PcmDec::sPcm16LeDesc = {&PcmDec::GetSize,
                                    &PcmDec::CreateInstanceEvent,
                                    nullptr,
                                    &PcmDec::DecodePcm16Le,
                                    nullptr,
                                    FourCC("P6L0"),
                                    0};
DecoderDesc PcmDec::sFloatDesc = {&PcmDec::GetSize,
                                  &PcmDec::CreateInstanceEvent,
                                  nullptr,
                                  &PcmDec::DecodeFloat,
                                  nullptr,
                                  FourCC("PFN0"),
                                  0};

uint32_t PcmDec::GetSize(uint32_t, uint32_t* alignment)
{
    *alignment = 8;
    return sizeof(PcmDec);
}

bool PcmDec::CreateInstanceEvent(Decoder* decoder)
{
    Become<PcmDec>(decoder);
    return true;
}

int32_t PcmDec::DecodePcm16Le(Decoder* decoder, SampleBuffer* out, int32_t maxSamples)
{
    return DecodeInterleaved<2, &ReadPcm16Le>(decoder, out, maxSamples);
}

int32_t PcmDec::DecodeFloat(Decoder* decoder, SampleBuffer* out, int32_t maxSamples)
{
    return DecodeInterleaved<4, &ReadFloat>(decoder, out, maxSamples);
}

} // namespace Vy::Audio::Core
