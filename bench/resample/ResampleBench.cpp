// The engine's linear resampler (the per-channel driver the Resample plug-in and the output
// device run, 256 input frames per call, history carried between calls) against libsamplerate's
// linear converter doing the same conversion of the same stereo stream, block by block (ratio:
// see bench/common/Ratio.h). Output rate / input rate: 2 (22050 Hz into 44100 Hz, the game's
// output conversion) and 0.5. Also reported: nanoseconds per output frame of ours.
#include <benchmark/benchmark.h>

#include <samplerate.h>

#include <cmath>
#include <vector>

#include "Ratio.h"
#include "VyAudioCore/dsp/Interpolation.h"
#include "VyAudioCore/dsp/Resample.h"

namespace {

using namespace Vy::Audio::Core;

constexpr int K_BLOCK = 256;
constexpr int K_BLOCKS = 64;

struct Stream {
    explicit Stream(double ratio) : mRatio(ratio), maPlanar(2, std::vector<float>(K_BLOCK * K_BLOCKS))
    {
        maInterleaved.resize(size_t(K_BLOCK) * K_BLOCKS * 2);
        for (int i = 0; i < K_BLOCK * K_BLOCKS; ++i)
            for (int c = 0; c < 2; ++c) {
                const float x = 0.7f * std::sin(float(i) * (0.03f + 0.01f * float(c)));
                maPlanar[size_t(c)][size_t(i)] = x;
                maInterleaved[size_t(i) * 2 + size_t(c)] = x;
            }
        maOut.assign(2, std::vector<float>(size_t(double(K_BLOCK) * ratio) + 64));
        maReferenceOut.resize((size_t(double(K_BLOCK) * ratio) + 64) * 2);
        int error = 0;
        mpState = src_new(SRC_LINEAR, 2, &error);
    }
    ~Stream() { src_delete(mpState); }

    // All blocks through the engine's resampler; returns the output frames.
    long Ours()
    {
        const uint32_t step = uint32_t(65536.0 / mRatio);
        long frames = 0;
        for (int block = 0; block < K_BLOCKS; ++block) {
            const uint32_t out = ResampleOutputFrames(K_BLOCK + mHistoryCount, 2, step, mFraction);
            for (unsigned c = 0; c < 2; ++c)
                ResampleChannel(&maPlanar[c][size_t(block) * K_BLOCK], maOut[c].data(), maScratch, maHistory,
                                c, 2, K_BLOCK, out, 6, &mHistoryCount, 0, step, &mFraction, true);
            frames += long(out);
        }
        return frames;
    }

    long Reference()
    {
        long frames = 0;
        for (int block = 0; block < K_BLOCKS; ++block) {
            SRC_DATA data = {};
            data.data_in = &maInterleaved[size_t(block) * K_BLOCK * 2];
            data.input_frames = K_BLOCK;
            data.data_out = maReferenceOut.data();
            data.output_frames = long(maReferenceOut.size() / 2);
            data.src_ratio = mRatio;
            src_process(mpState, &data);
            frames += data.output_frames_gen;
        }
        return frames;
    }

    double mRatio;
    std::vector<std::vector<float>> maPlanar;
    std::vector<float> maInterleaved;
    std::vector<std::vector<float>> maOut;
    std::vector<float> maReferenceOut;
    float maScratch[K_BLOCK + 6] = {};
    float maHistory[12] = {};
    unsigned char mHistoryCount = 0;
    unsigned mFraction = 0;
    SRC_STATE* mpState = nullptr;
};

void BM_Resample(benchmark::State& state)
{
    const double ratio = state.range(0) == 0 ? 2.0 : 0.5;
    Stream stream(ratio);
    long frames = 0;
    RunRatio(
        state, [&] { return frames = stream.Ours(); }, [&] { return stream.Reference(); });
    // ours_ns holds the total until it is reported as an average per iteration.
    state.counters["ours_ns_per_frame"] =
        benchmark::Counter(frames > 0 ? state.counters["ours_ns"].value / double(frames) : 0.0,
                           benchmark::Counter::kAvgIterations);
    state.SetLabel(ratio == 2.0 ? "22050 -> 44100 stereo" : "44100 -> 22050 stereo");
}
BENCHMARK(BM_Resample)->Arg(0)->Arg(1)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
