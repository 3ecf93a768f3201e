// XAS decoding through the decoder framework (the stream player's path: the block decode loop
// with the codec's frame decode) against turning the same number of 16-bit PCM samples into
// floats (ratio: see bench/common/Ratio.h), on one second of stereo sound at 22050 Hz encoded by
// the data builder, decoded in 256-sample requests as the mixer asks for them. Also reported:
// times real time, the seconds of sound one second of decoding gives.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "DataBuilder/XasEncoder.h"
#include "Ratio.h"
#include "TestSupport/CountingAllocator.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/decoders/Decoder.h"
#include "VyAudioCore/decoders/Xas1Dec.h"

namespace {

using namespace Vy::Audio::Core;

constexpr int K_RATE = 22050;
constexpr int K_CHANNELS = 2;
constexpr int K_CHUNK = 2048; // samples per fed entry, as the default sounds' chunks

struct Sound {
    Sound() : mPcm(size_t(K_RATE) * K_CHANNELS), mOut(size_t(K_MAX_CHANNELS) * K_MIX_FRAMES)
    {
        std::vector<std::vector<float>> channels(K_CHANNELS, std::vector<float>(K_RATE));
        for (int i = 0; i < K_RATE; ++i) {
            channels[0][size_t(i)] = 0.6f * std::sin(0.07f * float(i)) + 0.1f * std::sin(1.3f * float(i));
            channels[1][size_t(i)] = 0.5f * std::sin(0.031f * float(i) + 1.0f);
            for (int c = 0; c < K_CHANNELS; ++c)
                mPcm[size_t(i) * K_CHANNELS + size_t(c)] = int16_t(channels[size_t(c)][size_t(i)] * 32767.0f);
        }
        for (int start = 0; start < K_RATE; start += K_CHUNK)
            mChunks.push_back(
                DataBuilder::EncodeXas(channels, size_t(start), size_t(std::min(K_CHUNK, K_RATE - start))));
        mpSystem = System::CreateInstance(&mMemory, 4096);
        mBuffer.mpSamples = mOut.data();
    }
    ~Sound() { mpSystem->Release(); }

    // Decodes the whole second; returns the samples per channel delivered.
    long Xas()
    {
        Decoder* decoder = DecoderRegistry::DecoderFactory(&Xas1Dec::sDecoderDesc, K_CHANNELS, 20, mpSystem);
        long delivered = 0;
        size_t next = 0;
        for (;;) {
            while (next < mChunks.size()) {
                DecoderFeed feed;
                feed.mData = reinterpret_cast<uintptr_t>(mChunks[next].data());
                feed.mBytes = int(mChunks[next].size());
                feed.mSamples = std::min(K_CHUNK, K_RATE - int(next) * K_CHUNK);
                if (FeedDecoder(decoder, feed) < 0)
                    break;
                ++next;
            }
            const int got = DecoderBaseModule::DecodeImpl(decoder, &mBuffer, K_MIX_FRAMES);
            delivered += got;
            if (got == 0)
                break;
        }
        ReleaseDecoder(decoder);
        return delivered;
    }

    // The same samples from interleaved 16-bit PCM into planar floats, block by block.
    long Pcm()
    {
        for (int start = 0; start < K_RATE; start += K_MIX_FRAMES) {
            const int n = std::min(K_MIX_FRAMES, K_RATE - start);
            for (int c = 0; c < K_CHANNELS; ++c)
                for (int i = 0; i < n; ++i)
                    mOut[size_t(c) * K_MIX_FRAMES + size_t(i)] =
                        float(mPcm[size_t(start + i) * K_CHANNELS + size_t(c)]) / 32768.0f;
        }
        return long(mOut[3] * 1000.0f);
    }

    std::vector<int16_t> mPcm;
    std::vector<float> mOut;
    std::vector<std::vector<uint8_t>> mChunks;
    TestSupport::CountingAllocator mMemory;
    System* mpSystem = nullptr;
    SampleBuffer mBuffer;
};

void BM_XasDecode(benchmark::State& state)
{
    Sound sound;
    long delivered = 0;
    RunRatio(
        state, [&] { return delivered = sound.Xas(); }, [&] { return sound.Pcm(); });
    // ours_ns holds the mean time of one second of sound.
    const double seconds = state.counters["ours_ns"].value / double(state.iterations()) * 1e-9;
    state.counters["times_real_time"] = seconds > 0 ? 1.0 / seconds : 0.0;
    state.SetLabel(delivered == K_RATE ? "stereo 22050 Hz" : "decode incomplete");
}
BENCHMARK(BM_XasDecode)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
