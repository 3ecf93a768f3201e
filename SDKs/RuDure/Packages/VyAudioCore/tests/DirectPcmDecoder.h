#pragma once
// A codec that decodes in direct mode (block size 0), for tests: 16-bit big-endian PCM, channels
// interleaved, written straight into the caller's buffer from the consume position of the entry
// under the consume cursor. Two descriptors: one gives all it is asked for, the other at most 32
// samples a call, as a codec whose data runs short does. Bytes beyond the entry's size decode
// to silence.

#include <algorithm>
#include <cstdint>

#include "VyAudioCore/core/PlugInDesc.h"
#include "VyAudioCore/decoders/Decoder.h"
#include "VyAudioCore/mixer/Mixer.h"

namespace AudioTest {

using namespace Vy::Audio::Core;

class DirectPcmDecoder : public Decoder {
public:
    static uint32_t GetSize(uint32_t, uint32_t* alignment)
    {
        *alignment = 8;
        return sizeof(DirectPcmDecoder);
    }
    static bool CreateInstanceEvent(Decoder* decoder)
    {
        Become<DirectPcmDecoder>(decoder);
        return true;
    }
    static int32_t DecodeEvent(Decoder* decoder, SampleBuffer* out, int32_t maxSamples)
    {
        const DecoderFeedEntry& entry = decoder->Ring()[decoder->mConsumeCursor];
        const int32_t position = decoder->mConsumePosition;
        const int32_t n = std::min(maxSamples, entry.mSamples - position);
        const uint8_t* data = reinterpret_cast<const uint8_t*>(entry.mData);
        const unsigned channels = decoder->mChannels;
        for (int32_t i = 0; i < n; ++i)
            for (unsigned c = 0; c < channels; ++c) {
                const int64_t byte = (int64_t(position + i) * channels + c) * 2;
                const int16_t value =
                    byte + 2 <= entry.mBytes ? int16_t(uint16_t(data[byte] << 8 | data[byte + 1])) : 0;
                out->Channel(c)[i] = float(value) / 32768.0f;
            }
        return n;
    }
    static int32_t DecodeAtMost32(Decoder* decoder, SampleBuffer* out, int32_t maxSamples)
    {
        return DecodeEvent(decoder, out, std::min(maxSamples, 32));
    }
};

inline DecoderDesc MakeDirectPcmDesc(const char* id, DecoderDesc::DecodeEventFunction decode)
{
    return {&DirectPcmDecoder::GetSize,
            &DirectPcmDecoder::CreateInstanceEvent,
            nullptr,
            decode,
            nullptr,
            FourCC(id),
            0};
}

} // namespace AudioTest
