#pragma once
// Layer-3 test streams shared by the decoder's tests and its benchmark: signals made here, MP3
// frames from the data builder's LAME encoder (no bit reservoir), re-framed into VL31 blocks,
// decoded by our decoder through the decoder framework and by libmpg123 from the MP3.

#include <mpg123.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "DataBuilder/Mp3Encoder.h"
#include "DataBuilder/Mp3ToVl31.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/decoders/Decoder.h"
#include "VyAudioCore/decoders/VyLayer31Dec.h"

namespace Layer3Test {

using Planar = std::vector<std::vector<float>>;

// A tone mix with a slow sweep and a little noise, different per channel, of `seconds`.
inline Planar Music(uint32_t rate, unsigned channels, double seconds, float level = 0.5f, uint32_t seed = 1)
{
    const size_t n = size_t(seconds * rate);
    Planar out(channels, std::vector<float>(n));
    uint32_t noise = seed * 2654435761u + 1;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        for (unsigned c = 0; c < channels; ++c) {
            noise = noise * 1664525u + 1013904223u;
            const double hiss = (double(noise >> 8) / double(1 << 24) - 0.5) * 0.05;
            const double f = 220.0 * (c + 1) * (1.0 + 0.5 * t / seconds);
            const double v =
                0.6 * std::sin(2 * M_PI * f * t) + 0.25 * std::sin(2 * M_PI * 3.01 * f * t + c) + hiss;
            out[c][i] = float(level * v);
        }
    }
    return out;
}

// Clicks and bursts over a low hum: transients that make the encoder switch to short blocks.
inline Planar Transients(uint32_t rate, unsigned channels, double seconds)
{
    Planar out = Music(rate, channels, seconds, 0.1f, 7);
    const size_t n = out[0].size();
    for (size_t start = rate / 10; start < n; start += rate / 4)
        for (size_t i = 0; i < 400 && start + i < n; ++i)
            for (unsigned c = 0; c < channels; ++c)
                out[c][start + i] += float(0.8 * std::exp(-double(i) / 80.0) * std::sin(0.9 * double(i) + c));
    return out;
}

inline std::vector<uint8_t> Encode(const Planar& pcm, const DataBuilder::Mp3Recipe& recipe)
{
    std::vector<uint8_t> mp3;
    std::string error;
    if (!DataBuilder::EncodeMp3(pcm, recipe, &mp3, &error))
        mp3.clear();
    return mp3;
}

// libmpg123's decode of the whole MP3 to float, without gapless trimming (so its first 1105
// samples are the encoder's and the decoder's delays), planar.
inline Planar DecodeWithMpg123(const std::vector<uint8_t>& mp3, unsigned channels, uint32_t rate)
{
    Planar out(channels);
    int error = 0;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle)
        return out;
    mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_QUIET, 0);
    mpg123_format_none(handle);
    mpg123_format(handle, long(rate), channels == 1 ? MPG123_MONO : MPG123_STEREO, MPG123_ENC_FLOAT_32);
    mpg123_open_feed(handle);
    mpg123_feed(handle, mp3.data(), mp3.size());
    std::vector<float> buffer(8192);
    for (;;) {
        size_t done = 0;
        const int result = mpg123_read(handle, buffer.data(), buffer.size() * sizeof(float), &done);
        for (size_t i = 0; i < done / sizeof(float); ++i)
            out[i % channels].push_back(buffer[i]);
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
            break;
    }
    mpg123_delete(handle);
    return out;
}

// Feeds the blocks as entries of `entryBlocks` blocks (the first a new stream, the rest
// continuing it) and drains the decoder in the mixer's 256-sample requests; planar output.
class Vl31Decode {
public:
    Vl31Decode(Vy::Audio::Core::System* system, unsigned channels) : mChannels(channels)
    {
        using namespace Vy::Audio::Core;
        mpDecoder = DecoderRegistry::DecoderFactory(VyLayer31Dec::GetDecoderDesc(), channels, 8, system);
    }
    ~Vl31Decode()
    {
        if (mpDecoder)
            Vy::Audio::Core::ReleaseDecoder(mpDecoder);
    }
    Vl31Decode(const Vl31Decode&) = delete;
    Vl31Decode& operator=(const Vl31Decode&) = delete;

    Planar Run(const DataBuilder::Vl31Stream& stream, size_t entryBlocks)
    {
        using namespace Vy::Audio::Core;
        Planar out(mChannels);
        mEntries.clear();
        for (size_t first = 0; first < stream.blocks.size(); first += entryBlocks) {
            std::vector<uint8_t> bytes;
            for (size_t k = first; k < std::min(first + entryBlocks, stream.blocks.size()); ++k)
                bytes.insert(bytes.end(), stream.blocks[k].begin(), stream.blocks[k].end());
            const size_t blocks = std::min(entryBlocks, stream.blocks.size() - first);
            const int samples = int(blocks * 576) - (first == 0 ? K_LAYER3_PRIMING : 0);
            if (samples > 0)
                mEntries.push_back({std::move(bytes), samples, first != 0});
        }
        std::vector<float> buffer(size_t(K_MAX_CHANNELS) * K_MIX_FRAMES);
        SampleBuffer block;
        block.mpSamples = buffer.data();
        size_t fed = 0;
        for (;;) {
            while (fed < mEntries.size()) {
                DecoderFeed feed;
                feed.mData = reinterpret_cast<uintptr_t>(mEntries[fed].bytes.data());
                feed.mBytes = int(mEntries[fed].bytes.size());
                feed.mSamples = mEntries[fed].samples;
                feed.mbContinues = mEntries[fed].continues;
                if (FeedDecoder(mpDecoder, feed) < 0)
                    break;
                ++fed;
            }
            const int got = DecoderBaseModule::DecodeImpl(mpDecoder, &block, K_MIX_FRAMES);
            for (unsigned c = 0; c < mChannels; ++c)
                out[c].insert(out[c].end(), block.Channel(c), block.Channel(c) + got);
            if (got == 0)
                break;
        }
        return out;
    }

    Vy::Audio::Core::Decoder* mpDecoder = nullptr;

private:
    struct Entry {
        std::vector<uint8_t> bytes;
        int samples;
        bool continues;
    };
    unsigned mChannels;
    std::vector<Entry> mEntries;
};

} // namespace Layer3Test
