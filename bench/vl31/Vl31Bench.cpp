// VL31 decoding through the decoder framework (the stream player's path: entries of 8 granule
// blocks, drained in the mixer's 256-sample requests) against libmpg123 decoding the same MP3 to
// float (ratio: see bench/common/Ratio.h), on 4 s of stereo music at 44.1 kHz and 128 kbit/s
// encoded by the data builder without bit reservoir. Also reported: times real time, the seconds
// of sound one second of our decoding gives, and the reference's.
#include <benchmark/benchmark.h>

#include <mpg123.h>

#include <vector>

#include "Layer3Streams.h"
#include "Ratio.h"
#include "TestSupport/CountingAllocator.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/decoders/Decoder.h"
#include "VyAudioCore/decoders/VyLayer31Dec.h"

namespace {

using namespace Vy::Audio::Core;

constexpr uint32_t K_RATE = 44100;
constexpr unsigned K_CHANNELS = 2;
constexpr double K_SECONDS = 4.0;
constexpr size_t K_ENTRY_BLOCKS = 8;

// Holds both encoded forms of one piece of music and the buffers for both decoders. Encoding
// happens in the constructor, so the timed calls only decode.
struct Sound {
    Sound() : mOut(size_t(K_MAX_CHANNELS) * K_MIX_FRAMES), mReference(8192)
    {
        DataBuilder::Mp3Recipe recipe;
        recipe.sampleRate = K_RATE;
        recipe.kbps = 128;
        recipe.mode = 'j';
        mMp3 = Layer3Test::Encode(Layer3Test::Music(K_RATE, K_CHANNELS, K_SECONDS), recipe);
        std::string error;
        DataBuilder::ConvertMp3ToVl31({mMp3}, &mStream, &error);
        // Packs up to 8 blocks end to end per entry, and the last entry takes what is left: 20
        // blocks would give entries of 8, 8 and 4.
        for (size_t first = 0; first < mStream.blocks.size(); first += K_ENTRY_BLOCKS) {
            std::vector<uint8_t> bytes;
            const size_t end = std::min(first + K_ENTRY_BLOCKS, mStream.blocks.size());
            for (size_t k = first; k < end; ++k)
                bytes.insert(bytes.end(), mStream.blocks[k].begin(), mStream.blocks[k].end());
            mEntries.push_back(std::move(bytes));
            // With Layer III's 576-sample granule a full entry announces 8 * 576 = 4608 samples.
            // The first announces K_LAYER3_PRIMING fewer, so the count leaves out the codec's
            // start-up samples.
            mEntrySamples.push_back(int((end - first) * K_LAYER3_GRANULE) -
                                    (first == 0 ? K_LAYER3_PRIMING : 0));
        }
        mpSystem = System::CreateInstance(&mMemory, 4096);
        mBuffer.mpSamples = mOut.data();
    }
    // Runs before the members are destroyed, so mMemory, which the system was created with, still
    // exists during the release.
    ~Sound() { mpSystem->Release(); }

    // Decodes the whole stream; returns the samples per channel delivered.
    long Ours()
    {
        // A new decoder for each call starts every iteration from the same state; its creation and
        // release count towards the measured time.
        Decoder* decoder =
            DecoderRegistry::DecoderFactory(VyLayer31Dec::GetDecoderDesc(), K_CHANNELS, 8, mpSystem);
        long delivered = 0;
        size_t next = 0;
        for (;;) {
            // Tops up the decoder before each request. A negative result leaves next unchanged, so
            // the refused entry is offered again after the following decode has run.
            while (next < mEntries.size()) {
                DecoderFeed feed;
                // The feed carries only an address; the bytes stay in mEntries, which must not
                // change while the decoder lives.
                feed.mData = reinterpret_cast<uintptr_t>(mEntries[next].data());
                feed.mBytes = int(mEntries[next].size());
                feed.mSamples = mEntrySamples[next];
                feed.mbContinues = next > 0;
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

    // libmpg123 decoding the MP3 to float, without gapless trimming.
    long Reference()
    {
        mpg123_handle* handle = mpg123_new(nullptr, nullptr);
        mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
        mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_QUIET, 0);
        // Clears every accepted output format so that the next call leaves stereo float at 44.1
        // kHz as the only choice.
        mpg123_format_none(handle);
        mpg123_format(handle, long(K_RATE), MPG123_STEREO, MPG123_ENC_FLOAT_32);
        mpg123_open_feed(handle);
        // The whole MP3 goes in at once, so a read that asks for more input means the end and
        // stops the loop below.
        mpg123_feed(handle, mMp3.data(), mMp3.size());
        long samples = 0;
        for (;;) {
            size_t done = 0;
            const int result =
                mpg123_read(handle, mReference.data(), mReference.size() * sizeof(float), &done);
            // Counted before the result is tested, so samples that arrive with the final status
            // are kept. A full buffer of 32768 bytes is 8192 floats, or 4096 samples per channel.
            samples += long(done / sizeof(float) / K_CHANNELS);
            // MPG123_NEW_FORMAT announces the stream's format and is no end; stopping there would
            // lose the music.
            if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
                break;
        }
        mpg123_delete(handle);
        return samples;
    }

    std::vector<uint8_t> mMp3;
    DataBuilder::Vl31Stream mStream;
    std::vector<std::vector<uint8_t>> mEntries;
    std::vector<int> mEntrySamples;
    std::vector<float> mOut;
    std::vector<float> mReference;
    TestSupport::CountingAllocator mMemory;
    System* mpSystem = nullptr;
    SampleBuffer mBuffer;
};

void BM_Vl31Decode(benchmark::State& state)
{
    Sound sound;
    long delivered = 0;
    RunRatio(
        state, [&] { return delivered = sound.Ours(); }, [&] { return sound.Reference(); });
    // The counters are divided by the iteration count to get the mean time of one decode, then
    // scaled to seconds. A mean of 0.01 s for 4 s of sound gives 400 times real time.
    const double iterations = double(state.iterations());
    const double ours = state.counters["ours_ns"].value / iterations * 1e-9;
    const double reference = state.counters["reference_ns"].value / iterations * 1e-9;
    const double seconds = double(delivered) / K_RATE;
    state.counters["times_real_time"] = ours > 0 ? seconds / ours : 0.0;
    state.counters["reference_times_real_time"] = reference > 0 ? seconds / reference : 0.0;
    // The full length is 4 * 44100 = 176400 samples per channel. More is accepted, since whole
    // granules can run past the end of the music.
    state.SetLabel(delivered >= long(K_SECONDS * K_RATE) ? "stereo 44100 Hz 128 kbit/s"
                                                         : "decode incomplete");
}
BENCHMARK(BM_Vl31Decode)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
