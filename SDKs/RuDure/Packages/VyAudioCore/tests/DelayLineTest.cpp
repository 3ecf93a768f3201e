// The delay line and its kernels, driven block by block without an engine and compared with
// sample-by-sample models of the same recursions.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "DelayEffectsFixture.h"
#include "DelayLineDriver.h"
#include "TestSupport/CountingAllocator.h"
#include "delays/DelayLine.h"
#include "VyAudioCore/mixer/Mixer.h"

namespace {

using namespace Vy::Audio::Core;

// Feeds noise and ramps through a DelayLine in blocks of N samples and checks what comes out, what
// the ring's bookkeeping says and what the allocator saw. LineDriver owns the ring, the scratch
// and the planar buffers; the filter stays with the test and carries the gains and the loop state.
// The reference models keep their whole history in a growing vector, so they need no ring, no wrap
// and no block logic. Results are compared for exact equality, so regrouping a model's float
// arithmetic can fail a test although the formula stays the same.
constexpr int N = K_MIX_FRAMES;

// Takes the seed by reference and advances it, so successive calls give different noise: starting
// from 7, the first block's two channels use seeds 7 and 8, the next block's 9 and 10.
std::vector<float> NoiseBlock(unsigned& seed)
{
    return AudioTest::Noise(N, seed++);
}

using AudioTest::LineDriver;

// Both gains start equal, so the previous gain differs from the present one only once a test
// changes the feedback.
DelayFilter MakeDelayFilter(float feedback)
{
    DelayFilter filter;
    filter.mpApply = &DelayFilter::DelayFilterApplyFunc;
    filter.mpReset = &DelayFilter::DelayFilterResetFunc;
    filter.mFeedback = feedback;
    filter.mPreviousFeedback = feedback;
    return filter;
}

// The feedback delay sample by sample: everything written since the restart, in order.
struct DelayModel {
    // Indices before the restart read as zero. This is what the line has to match although its
    // ring starts out full of K_STALE.
    float Written(long at) const { return at >= 0 ? maWritten[size_t(at)] : 0.0f; }
    // One block, fading from `oldDelay` over its first 128 samples when `fade` is set.
    std::vector<float> Run(const std::vector<float>& input, int delay, int oldDelay, bool fade,
                           float feedback, float previousFeedback)
    {
        std::vector<float> out(N);
        for (int i = 0; i < N; ++i) {
            // Counts from the restart, not from the block, and the sample is pushed only after its
            // taps are read. A delay shorter than a block therefore finds its tap already written:
            // with delay 10, sample 12 reads sample 2 of the same block.
            const long n = long(maWritten.size());
            const float t = Written(n - delay);
            if (fade && i < DelayLine::K_FADE_SAMPLES) {
                // Weight of the old tap: 127/128 at i = 0, falling by 1/128 per sample to exactly
                // 0 at i = 127. The new tap is thus heard alone one sample before the fade branch
                // ends.
                const float r = 0.9921875f - 0.0078125f * float(i);
                const float old = Written(n - oldDelay);
                out[size_t(i)] = (1.0f - r) * t + r * old;
                // Each tap feeds back with the gain that belongs to it, the old one with the
                // previous feedback, so a simultaneous change of delay and gain fades as one.
                maWritten.push_back(input[size_t(i)] + (1.0f - r) * feedback * t +
                                    r * previousFeedback * old);
            } else {
                out[size_t(i)] = t;
                maWritten.push_back(input[size_t(i)] + feedback * t);
            }
        }
        return out;
    }
    std::vector<float> maWritten;
};

// One run of the line. At block mChangeBlock the delay and feedback switch to the new values; with
// -1 those two fields are not used.
struct DelayCase {
    const char* mpWhy;
    int mCapacity;
    int mDelay;
    float mFeedback;
    int mChangeBlock; // -1: no change
    int mNewDelay;
    float mNewFeedback;
};

// Two channels of noise through the line, block by block, against the model; the ring starts
// full of stale values, which must never be heard.
TEST(DelayLine, FollowsTheSampleBySampleRecursion)
{
    // The fixed delays lie on both sides of the 256-sample block, because below it a block reads
    // back samples it has itself just written. The fades cross that border in both directions and
    // also stay on one side of it.
    const DelayCase cases[] = {
        {"delay inside one block, feedback applied sample by sample", 256, 10, 0.5f, -1, 0, 0.0f},
        {"a delay of one sample", 256, 1, 0.9f, -1, 0, 0.0f},
        {"64-sample echoes at 0.9", 256, 64, 0.9f, -1, 0, 0.0f},
        {"a delay of exactly one block", 600, 256, 0.5f, -1, 0, 0.0f},
        {"a delay one past a block", 600, 257, -0.7f, -1, 0, 0.0f},
        {"a long delay with wraps of the ring", 1000, 999, 0.3f, -1, 0, 0.0f},
        {"fade from long to shorter than a block", 1000, 300, 0.5f, 3, 10, 0.7f},
        {"fade from short to long", 1000, 10, 0.6f, 3, 300, -0.4f},
        {"fade between two short delays", 256, 5, 0.8f, 2, 7, 0.8f},
        {"fade by one sample", 2000, 1000, 0.2f, 4, 999, 0.2f},
        {"fade to a delay of one sample", 512, 200, 0.0f, 2, 1, 0.5f},
    };
    for (const DelayCase& test : cases) {
        SCOPED_TRACE(test.mpWhy);
        DelayFilter filter = MakeDelayFilter(test.mFeedback);
        LineDriver driver(&filter, 2, test.mCapacity, test.mDelay);
        ASSERT_TRUE(driver.mbAllocated);
        DelayModel models[2];
        unsigned random = 7;
        int delay = test.mDelay;
        for (int block = 0; block < 14; ++block) {
            bool fade = false;
            int oldDelay = delay;
            if (block == test.mChangeBlock) {
                // The order matters: the present gain is saved before it is overwritten, and all
                // of this is in place before the block runs, since the fade starts at that block's
                // first sample.
                filter.mPreviousFeedback = filter.mFeedback;
                filter.mFeedback = test.mNewFeedback;
                driver.mLine.mOldDelay = delay;
                driver.mLine.mDelay = delay = test.mNewDelay;
                driver.mLine.mbCrossFade = fade = true;
            } else {
                // Brings the previous gain level with the present one again, so the block after a
                // change no longer carries the gain from before it.
                filter.mPreviousFeedback = filter.mFeedback;
            }
            std::vector<std::vector<float>> inputs = {NoiseBlock(random), NoiseBlock(random)};
            driver.Run(inputs);
            for (int c = 0; c < 2; ++c) {
                const std::vector<float> want = models[c].Run(inputs[size_t(c)], delay, oldDelay, fade,
                                                              filter.mFeedback, filter.mPreviousFeedback);
                for (int i = 0; i < N; ++i)
                    ASSERT_EQ(driver.Out(c)[i], want[size_t(i)])
                        << "block " << block << " channel " << c << " sample " << i;
            }
        }
        // The test sets the flag but does not clear it; the line has to do so itself once the fade
        // is done, or the next block would fade again.
        EXPECT_FALSE(driver.mLine.mbCrossFade);
        // The fill count stops at the ring's length: 14 blocks write 3584 samples, more than the
        // ring of any case holds.
        EXPECT_EQ(driver.mLine.mFill, driver.mLine.mStride);
    }
}

// A restart with fill 0 hides whatever the ring held: exactly `delay` zeros come first.
TEST(DelayLine, RestartOutputsExactlyTheDelayInZerosFirst)
{
    DelayFilter filter = MakeDelayFilter(0.0f);
    LineDriver driver(&filter, 1, 1000, 300);
    std::vector<float> out;
    for (int block = 0; block < 3; ++block) {
        std::vector<float> input(N);
        // Sample n carries n + 1, so no input is ever zero and a zero in the output can only be
        // silence. With a delay of 300, output 300 must be 1, the very first input.
        for (int i = 0; i < N; ++i)
            input[size_t(i)] = float(block * N + i + 1);
        driver.Run({input});
        out.insert(out.end(), driver.Out(0), driver.Out(0) + N);
    }
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(out[size_t(i)], 0.0f) << i;
    for (int i = 300; i < 3 * N; ++i)
        ASSERT_EQ(out[size_t(i)], float(i - 300 + 1)) << i;

    // A second restart over a ring full of the first run's samples starts silent again.
    driver.mLine.Restart(300);
    // The delay of 300 is longer than the block, so these ones are not due yet and any other value
    // heard here would be left over from the first run.
    driver.Run({std::vector<float>(N, 1.0f)});
    for (int i = 0; i < N; ++i)
        ASSERT_EQ(driver.Out(0)[i], 0.0f) << i;
}

// Four blocks of ramp come first, 1024 samples, so both the tap at 600 and the one at 400 read
// written samples when the fade begins.
TEST(DelayLine, CrossFadeWeighsTheOldTapOverTheFirst128Samples)
{
    DelayFilter filter = MakeDelayFilter(0.0f);
    LineDriver driver(&filter, 1, 1000, 600);
    std::vector<float> input(N);
    for (int block = 0; block < 4; ++block) {
        for (int i = 0; i < N; ++i)
            input[size_t(i)] = float(block * N + i + 1);
        driver.Run({input});
    }
    driver.mLine.mOldDelay = 600;
    driver.mLine.mDelay = 400;
    driver.mLine.mbCrossFade = true;
    for (int i = 0; i < N; ++i)
        input[size_t(i)] = float(4 * N + i + 1);
    driver.Run({input});
    // The ramp value a plain delay would give at sample i of the fifth block. At i = 0 that is 425
    // for 600 and 625 for 400, so the first faded output is (127 * 425 + 625) / 128 = 426.5625.
    const auto sampleAt = [](int delay, int i) { return float(4 * N + i + 1 - delay); };
    EXPECT_EQ(driver.Out(0)[0], 127.0f / 128.0f * sampleAt(600, 0) + 1.0f / 128.0f * sampleAt(400, 0));
    EXPECT_EQ(driver.Out(0)[127], sampleAt(400, 127));
    for (int i = 127; i < N; ++i)
        ASSERT_EQ(driver.Out(0)[i], sampleAt(400, i)) << i;
}

TEST(DelayLine, RingSizesFollowCapacityAndTapSpan)
{
    // With a span of 1 the strides are the resulting capacity plus one, rounded up to a multiple
    // of 32: 301 gives 320 and 22051 gives 22080. With a span of 2, 1546 + 2 rounds up to 1568,
    // and the spare group makes it 1600.
    const struct {
        int mTapSpan;
        int mCapacity;
        int mStride;
        int mResultCapacity;
    } rows[] = {
        {1, 0, 288, 256}, // at least one block plus the tap span
        {1, 300, 320, 300},    {2, 0, 320, 257}, // a comb's span needs one more slot and a spare group of 32
        {2, 1546, 1600, 1546}, {1, 22050, 22080, 22050},
    };
    for (const auto& row : rows) {
        TestSupport::CountingAllocator memory;
        DelayLine line;
        line.mTapSpan = row.mTapSpan;
        ASSERT_EQ(line.Resize(row.mCapacity, &memory), 1);
        EXPECT_EQ(line.mStride, row.mStride) << row.mCapacity;
        EXPECT_EQ(line.mCapacity, row.mResultCapacity) << row.mCapacity;
        // A newly made ring counts its whole length as history; a grown one does not, as
        // ResizeKeepsTheDelayedSignal checks.
        EXPECT_EQ(line.mHistory, line.mStride);
        EXPECT_EQ(memory.getLastName(), "Vy::Audio::Core::DelayLine::DelayBuffer");
        EXPECT_EQ(reinterpret_cast<uintptr_t>(line.mpBuffer) % DelayLine::K_BUFFER_ALIGNMENT, 0u);
        line.Free(&memory);
        EXPECT_EQ(memory.miLive.load(), 0);
    }
}

// Growing moves the samples written since the restart: the delayed signal goes on without a
// gap, and a longer delay reads silence where the old ring held nothing.
TEST(DelayLine, ResizeKeepsTheDelayedSignal)
{
    DelayFilter filter = MakeDelayFilter(0.0f);
    LineDriver driver(&filter, 2, 300, 300);
    ASSERT_EQ(driver.mLine.mStride, 320);
    std::vector<float> out[2];
    const auto runBlock = [&](int block) {
        std::vector<std::vector<float>> inputs(2, std::vector<float>(N));
        for (int i = 0; i < N; ++i) {
            inputs[0][size_t(i)] = float(block * N + i + 1);
            // The second channel is the first negated, so samples that landed in the wrong channel
            // during the move would show by their sign.
            inputs[1][size_t(i)] = -float(block * N + i + 1);
        }
        driver.Run(inputs);
        for (int c = 0; c < 2; ++c)
            out[c].insert(out[c].end(), driver.Out(c), driver.Out(c) + N);
    };
    for (int block = 0; block < 5; ++block)
        runBlock(block);
    const int history = driver.mLine.mHistory;
    // Happens between blocks, after 1280 samples. The next block reads samples 980 to 1235, all
    // written before the growth, so its output is right only if they were moved to where the
    // longer ring looks for them.
    ASSERT_EQ(driver.mLine.Resize(5000, &driver.mMemory), 1);
    EXPECT_EQ(driver.mLine.mStride, 5024);
    EXPECT_EQ(driver.mLine.mHistory, history) << "growing does not make old positions valid";
    for (int block = 5; block < 8; ++block)
        runBlock(block);
    for (int c = 0; c < 2; ++c)
        for (int n = 300; n < 8 * N; ++n)
            ASSERT_EQ(out[c][size_t(n)], (c ? -1.0f : 1.0f) * float(n - 300 + 1)) << n;

    // The moved history reaches 320 samples behind the growth (at sample 1280): a delay of 1000
    // reads silence for what lies before that.
    driver.mLine.mDelay = 1000;
    // No cross-fade is requested, so the new delay holds from the block's first sample: sample
    // 2048 reads sample 1048, which carries 1049.
    runBlock(8);
    for (int i = 0; i < N; ++i) {
        const int n = 8 * N + i;
        const float want = n - 1000 >= 5 * N - 320 ? float(n - 1000 + 1) : 0.0f;
        ASSERT_EQ(out[0][size_t(n)], want) << n;
    }
}

// A refused allocation makes Resize return 0 with buffer, stride and capacity untouched, so a
// caller can go on with the old ring and try again later.
TEST(DelayLine, FailedGrowthLeavesTheLineAsItWas)
{
    TestSupport::CountingAllocator memory;
    DelayLine line;
    ASSERT_EQ(line.Resize(300, &memory), 1);
    float* const buffer = line.mpBuffer;
    memory.mbFail = true;
    EXPECT_EQ(line.Resize(5000, &memory), 0);
    EXPECT_EQ(line.mpBuffer, buffer);
    EXPECT_EQ(line.mStride, 320);
    EXPECT_EQ(line.mCapacity, 300);
    // The allocator still refuses here, so success means it was not needed: 310 plus the span fits
    // the stride of 320, and only the capacity changes.
    EXPECT_EQ(line.Resize(310, &memory), 1) << "a size the ring already holds needs no memory";
    EXPECT_EQ(line.mCapacity, 310);
    memory.mbFail = false;
    line.Free(&memory);
    EXPECT_EQ(memory.miLive.load(), 0);
}

// Resize is not called, so the line has no ring. The output starts at 5 to tell the two modes
// apart: adding must leave it alone, writing must replace it with zeros.
TEST(DelayLine, LineWithoutBufferIsSilent)
{
    DelayFilter filter = MakeDelayFilter(0.0f);
    DelayLine line;
    line.mpFilter = &filter;
    std::vector<float> in(N, 1.0f);
    std::vector<float> out(N, 5.0f);
    SampleBuffer inBuffer;
    SampleBuffer outBuffer;
    inBuffer.mpSamples = in.data();
    outBuffer.mpSamples = out.data();
    line.ApplyFilter(N, &inBuffer, &outBuffer, IFilter::FILTEROUTPUT_ADD);
    EXPECT_EQ(out[0], 5.0f) << "adding nothing";
    line.ApplyFilter(N, &inBuffer, &outBuffer, IFilter::FILTEROUTPUT_WRITE);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
}

// The comb (loop delay D with a one-pole low-pass in the loop) and the all-pass, against their
// recursions: w[n] = x - b w[n-1] - c w[n-D] + 1e-18, y = e (d w[n-D-1] + w[n-D]); and
// w[n] = x - (g w[n-D] + 1e-18), y = gain (g w + w[n-D]). The comb line runs with delay D + 1.
TEST(DelayLine, CombAndAllPassKernelsFollowTheirRecursions)
{
    // The loops lie below, at and above one block. 255 and 256 matter twice, since the comb line
    // runs one sample longer, at 256 and 257.
    for (int loop : {2, 7, 255, 256, 300, 1543}) {
        SCOPED_TRACE(loop);
        CombFilter comb;
        comb.mpApply = &CombFilter::CombFilterApplyFunc;
        comb.mB = -0.3f;
        comb.mC = -0.6f;
        comb.mD = -0.3f;
        comb.mE = 1.0f / 6.0f;
        AllPassFilter allPass;
        allPass.mpApply = &AllPassFilter::AllPassFilterApplyFunc;
        allPass.mG = 0.7f;
        allPass.mGain = 0.5f;
        // The comb reads two neighbouring taps, w[n-loop-1] and w[n-loop]. The line's delay points
        // at the older one, hence loop + 1, while the all-pass needs only w[n-loop].
        LineDriver combLine(&comb, 1, loop + 2, loop + 1);
        LineDriver allPassLine(&allPass, 1, loop + 2, loop);
        std::vector<float> w;
        std::vector<float> v;
        const auto at = [](const std::vector<float>& written, long index) {
            return index >= 0 ? written[size_t(index)] : 0.0f;
        };
        unsigned random = 3;
        for (int block = 0; block < 12; ++block) {
            const std::vector<float> input = NoiseBlock(random);
            // Refilled for each block because the comb runs in add mode: its result must come on
            // top of 0.25, not replace it. The all-pass line runs in the default write mode.
            std::fill(combLine.mOut.begin(), combLine.mOut.end(), 0.25f);
            combLine.Run({input}, IFilter::FILTEROUTPUT_ADD);
            allPassLine.Run({input});
            for (int i = 0; i < N; ++i) {
                const long n = long(w.size());
                const float x = input[size_t(i)];
                const float wn = x - comb.mB * at(w, n - 1) - comb.mC * at(w, n - loop) + 1e-18f;
                w.push_back(wn);
                const float y = comb.mE * (comb.mD * at(w, n - loop - 1) + at(w, n - loop));
                ASSERT_EQ(combLine.Out(0)[i], 0.25f + y) << "comb, sample " << n;
                const float t = at(v, n - loop);
                const float vn = x - (allPass.mG * t + 1e-18f);
                v.push_back(vn);
                ASSERT_EQ(allPassLine.Out(0)[i], allPass.mGain * (allPass.mG * vn + t))
                    << "all-pass, sample " << n;
            }
        }
        // The b term needs the last sample written, so the filter itself carries it into the next
        // block; a filter shared by two lines would mix up their loops.
        EXPECT_EQ(comb.mW1, w.back());
    }
}

// Calls the kernels directly, without a line. Neither can cross-fade, so a run that comes with an
// old tap yields zeros instead of a blend.
TEST(DelayLine, CombAndAllPassGiveSilenceForARunWithAnOldTap)
{
    CombFilter comb;
    comb.mE = 1.0f;
    AllPassFilter allPass;
    std::vector<float> input(16, 1.0f);
    // One entry more than the run is long, because the comb also reads the tap after the present
    // one.
    std::vector<float> tap(17, 1.0f);
    std::vector<float> write(16, 0.0f);
    for (IFilter* filter : {static_cast<IFilter*>(&comb), static_cast<IFilter*>(&allPass)}) {
        // Starts at 3 although the mode is add, so the zeros expected below show that in this case
        // the kernels overwrite the output in add mode too.
        std::vector<float> output(16, 3.0f);
        IFilter::LocationParams params = {input.data(), tap.data(),   tap.data(),
                                          nullptr,      write.data(), output.data()};
        if (filter == &comb)
            CombFilter::CombFilterApplyFunc(filter, 16, IFilter::FILTEROUTPUT_ADD, 0, &params);
        else
            AllPassFilter::AllPassFilterApplyFunc(filter, 16, IFilter::FILTEROUTPUT_ADD, 0, &params);
        for (float sample : output)
            EXPECT_EQ(sample, 0.0f);
        for (float sample : write)
            EXPECT_EQ(sample, 0.0f) << "nothing enters the line";
    }
}

} // namespace
