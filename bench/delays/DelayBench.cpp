// The delay line's block processing (gather into scratch, kernel, copy back into the ring)
// against plain sample-by-sample ring-buffer loops that compute the same recursions (ratio: see
// bench/common/Ratio.h; no packaged library implements these kernels, so the plain loops are the
// yardstick). Two cases: a stereo feedback delay at several delays, and the reverb's bank of six
// comb lines summed into an all-pass.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "DelayEffectsFixture.h"
#include "DelayLineDriver.h"
#include "Ratio.h"

namespace {

using namespace Vy::Audio::Core;

constexpr int N = K_MIX_FRAMES;

std::vector<float> Noise(size_t count)
{
    return AudioTest::Noise(count, 5);
}

// A plain ring of written samples: write = x + f t, output = t, one sample at a time.
struct PlainDelay {
    PlainDelay(int delay, float feedback) : maRing(size_t(delay), 0.0f), mFeedback(feedback) { }
    void Run(const float* in, float* out)
    {
        for (int i = 0; i < N; ++i) {
            const float t = maRing[mPosition];
            maRing[mPosition] = in[i] + mFeedback * t;
            out[i] = t;
            if (++mPosition == maRing.size())
                mPosition = 0;
        }
    }
    std::vector<float> maRing;
    float mFeedback;
    size_t mPosition = 0;
};

using AudioTest::LineDriver;

void BM_StereoFeedbackDelay(benchmark::State& state)
{
    const int delay = int(state.range(0));
    DelayFilter filter;
    filter.mpApply = &DelayFilter::DelayFilterApplyFunc;
    filter.mFeedback = filter.mPreviousFeedback = 0.5f;
    LineDriver line(&filter, 2, delay + 2, delay);
    line.mIn = Noise(2 * N);
    line.mInBuffer.mpSamples = line.mIn.data();
    PlainDelay plain[2] = {PlainDelay(delay, 0.5f), PlainDelay(delay, 0.5f)};
    std::vector<float> out(2 * N);
    RunRatio(
        state, [&] { line.Run(); },
        [&] {
            for (int c = 0; c < 2; ++c)
                plain[c].Run(line.mIn.data() + c * N, out.data() + c * N);
        });
}
BENCHMARK(BM_StereoFeedbackDelay)->Arg(10)->Arg(300)->Arg(11025)->UseManualTime();

// The six combs of a 15 m space at 44100 Hz (loop delays 1543 to 2309) into one all-pass.
void BM_CombBankAndAllPass(benchmark::State& state)
{
    const int loops[6] = {1543, 1693, 1847, 1997, 2153, 2309};
    CombFilter combs[6];
    std::vector<std::unique_ptr<LineDriver>> lines;
    for (int k = 0; k < 6; ++k) {
        combs[k].mpApply = &CombFilter::CombFilterApplyFunc;
        combs[k].mB = combs[k].mD = -0.2f;
        combs[k].mC = -0.6f;
        combs[k].mE = 1.0f / 6.0f;
        lines.push_back(std::make_unique<LineDriver>(&combs[k], 1, loops[k] + 3, loops[k] + 1));
    }
    AllPassFilter allPass;
    allPass.mpApply = &AllPassFilter::AllPassFilterApplyFunc;
    allPass.mG = 0.7f;
    allPass.mGain = 2.0f;
    LineDriver allPassLine(&allPass, 1, 267, 265);

    // The plain side: each comb's written samples in a ring of its loop length plus one.
    std::vector<std::vector<float>> rings;
    for (int loop : loops)
        rings.emplace_back(size_t(loop + 1), 0.0f);
    std::vector<size_t> positions(6, 0);
    float w1[6] = {};
    std::vector<float> allPassRing(265, 0.0f);
    size_t allPassPosition = 0;
    const std::vector<float> input = Noise(N);
    std::vector<float> sum(N);
    std::vector<float> out(N);

    RunRatio(
        state,
        [&] {
            for (int k = 0; k < 6; ++k) {
                lines[size_t(k)]->mInBuffer.mpSamples = const_cast<float*>(input.data());
                lines[size_t(k)]->mOutBuffer.mpSamples = allPassLine.mIn.data();
                lines[size_t(k)]->Run(k == 0 ? IFilter::FILTEROUTPUT_WRITE : IFilter::FILTEROUTPUT_ADD);
            }
            allPassLine.Run();
        },
        [&] {
            for (int k = 0; k < 6; ++k) {
                std::vector<float>& ring = rings[size_t(k)];
                size_t at = positions[size_t(k)];
                const size_t length = ring.size();
                for (int i = 0; i < N; ++i) {
                    // ring[at] is loop + 1 samples back, the next slot loop samples back.
                    const float older = ring[at];
                    const float newer = ring[at + 1 == length ? 0 : at + 1];
                    const float w = input[size_t(i)] - combs[k].mB * w1[k] - combs[k].mC * newer + 1e-18f;
                    const float y = combs[k].mE * (combs[k].mD * older + newer);
                    sum[size_t(i)] = k == 0 ? y : sum[size_t(i)] + y;
                    ring[at] = w;
                    w1[k] = w;
                    at = at + 1 == length ? 0 : at + 1;
                }
                positions[size_t(k)] = at;
            }
            for (int i = 0; i < N; ++i) {
                const float t = allPassRing[allPassPosition];
                const float w = sum[size_t(i)] - (allPass.mG * t + 1e-18f);
                allPassRing[allPassPosition] = w;
                out[size_t(i)] = allPass.mGain * (allPass.mG * w + t);
                if (++allPassPosition == allPassRing.size())
                    allPassPosition = 0;
            }
        });
}
BENCHMARK(BM_CombBankAndAllPass)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
