// The resampler plug-ins: step and input arithmetic, identity at unit ratio across mixes, the
// clamp of high ratios, and agreement with libsamplerate's linear converter.

#include <gtest/gtest.h>

#include <samplerate.h>

#include <cmath>
#include <vector>

#include "AudioHarness.h"
#include "VyAudioCore/dsp/Interpolation.h"
#include "VyAudioCore/dsp/Resample.h"
#include "dsp/ResampleHQ.h"

namespace {

using namespace AudioTest;

TEST(ResampleRate, StepsRoundAndClampAtFour)
{
    // `effective` is what Update returns: 6 comes back as the clamped 4, while -2 comes back
    // unchanged although its step is 0.
    const struct {
        float ratio;
        uint32_t step;
        float effective;
    } rows[] = {{1.0f, 65536, 1.0f},   {0.5f, 32768, 0.5f}, {2.0f, 131072, 2.0f},
                {6.0f, 0x40000, 4.0f}, {0.0f, 0, 0.0f},     {-2.0f, 0, -2.0f}};
    for (const auto& row : rows) {
        ResampleRate rate;
        EXPECT_EQ(rate.Update(row.ratio), row.effective) << row.ratio;
        EXPECT_EQ(rate.mStep, row.step) << row.ratio;
    }
    // 22050 Hz into a 44100 Hz mix: 256 frames need 128 input frames plus the look-ahead.
    EXPECT_EQ(ResampleInputFrames(0, 256, 32768, 2, 0), 130);
    // The two samples already in the history cover the look-ahead, so only 256 * 0.5 = 128 new
    // frames are asked for.
    EXPECT_EQ(ResampleInputFrames(0, 256, 32768, 2, 2), 128);
    // Here 0 + 2 - 6 would be -4, and the count has to stop at 0.
    EXPECT_EQ(ResampleInputFrames(0, 0, 32768, 2, 6), 0); // never negative
    // One input sample is fewer than the two that interpolation needs, so no output can be made
    // yet.
    EXPECT_EQ(ResampleOutputFrames(1, 2, 65536, 0), 0u);
    // A zero step never uses up input, so there is no quotient to take; the expected answer is the
    // fixed count 8192.
    EXPECT_EQ(ResampleOutputFrames(10, 2, 0, 0), 8192u);
}

class ResampleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mEngine.Start()); }
    Engine mEngine;
};

TEST_F(ResampleTest, UnitPitchAtEqualRatesPassesEverySampleAcrossMixes)
{
    SourceScript script;
    script.maRequests.reserve(64);
    ProbeSink sink(8, 2);
    Param source[1] = {Param::Pointer(&script)};
    Param probe[1] = {Param::Pointer(&sink)};
    Voice* voice = mEngine.CreateVoice(0, {{source, mEngine.Type("TSr0"), 2},
                                           {nullptr, mEngine.Type("Rsp0"), 2},
                                           {probe, mEngine.Type("TPr0"), 2}});
    ASSERT_NE(voice, nullptr);
    mEngine.Mix(4);
    ASSERT_EQ(sink.miBlocks.load(), 4);
    // The script's frames count up from 1, so a sample lost, repeated or delayed at a mix boundary
    // shifts every later value and fails here.
    for (size_t i = 0; i < 4 * K_MIX_FRAMES; ++i)
        ASSERT_EQ(sink.maChannels[1][i], float(i + 1)) << i;
    // The two look-ahead samples have been pulled but not yet passed, so they stay in the history
    // for the next mix.
    EXPECT_EQ(static_cast<Resample*>(voice->GetPlugIn(1))->mHistoryCount, 2);
    EXPECT_EQ(voice->mDecayFrames, 6.0f);
}

TEST_F(ResampleTest, AHighPitchIsClampedAndTheHistoryStaysWithinItsSixSamples)
{
    SourceScript script;
    script.maRequests.reserve(256);
    ProbeSink sink(8, 2);
    Param source[1] = {Param::Pointer(&script)};
    Param probe[1] = {Param::Pointer(&sink)};
    Voice* voice = mEngine.CreateVoice(0, {{source, mEngine.Type("TSr0"), 2},
                                           {nullptr, mEngine.Type("Rsp0"), 2},
                                           {probe, mEngine.Type("TPr0"), 2}});
    ASSERT_NE(voice, nullptr);
    Resample* resample = static_cast<Resample*>(voice->GetPlugIn(1));
    // The pitch of a live plug-in is changed under the system lock, which is released again before
    // Mix is called.
    mEngine.mpSystem->Lock();
    resample->SetAttributeFloat(Resample::ATTRIBUTE_SETPITCH, 6.0f);
    mEngine.mpSystem->Unlock();
    // The bounds are checked after each mix because the history is carried from one to the next:
    // at least the look-ahead of 2, at most the 6 samples it has room for.
    for (int mix = 0; mix < 6; ++mix) {
        mEngine.Mix(1);
        EXPECT_EQ(resample->mRate.mStep, 0x40000u);
        EXPECT_GE(resample->mHistoryCount, 2);
        EXPECT_LE(resample->mHistoryCount, 6);
    }
    // Four input samples per output sample: the probe sees every fourth value.
    const size_t last = size_t(sink.miBlocks.load() - 1) * K_MIX_FRAMES;
    // Without the clamp, neighbouring frames would differ by 6. The values are small whole
    // numbers, which a float holds exactly, so the comparison can be exact.
    EXPECT_EQ(sink.maChannels[0][last + 101] - sink.maChannels[0][last + 100], 4.0f);
}

TEST_F(ResampleTest, TheHighQualityResamplerStartsCubicWithAZeroBeforeTheInput)
{
    SourceScript script;
    script.maRequests.reserve(64);
    ProbeSink sink(8, 2);
    Param source[1] = {Param::Pointer(&script)};
    Param probe[1] = {Param::Pointer(&sink)};
    Param cubic[2] = {Param::Int(ResampleHQ::RESAMPLEMETHOD_CUBIC_INTERPOLATION),
                      Param::Int(ResampleHQ::RESAMPLEFILTER_NONE)};
    Voice* voice = mEngine.CreateVoice(0, {{source, mEngine.Type("TSr0"), 2},
                                           {cubic, mEngine.Type("Rsh0"), 2},
                                           {probe, mEngine.Type("TPr0"), 2}});
    ASSERT_NE(voice, nullptr);
    ResampleHQ* resample = static_cast<ResampleHQ*>(voice->GetPlugIn(1));
    // Before any mix the history already holds one sample, the zero that acts as left neighbour of
    // the first input.
    EXPECT_EQ(resample->mHistoryCount, 1);
    EXPECT_EQ(voice->mDecayFrames, 8.0f);
    mEngine.mpSystem->Lock();
    // At equal rates a pitch of 0.5 gives step 32768, so every second output frame falls on an
    // input sample.
    resample->SetAttributeFloat(ResampleHQ::ATTRIBUTE_SETPITCH, 0.5f);
    mEngine.mpSystem->Unlock();
    mEngine.Mix(1);
    ASSERT_EQ(sink.miBlocks.load(), 1);
    // Input 1, 2, 3, ... behind one zero; half steps: 1, then the Catmull-Rom point between 1
    // and 2 whose left neighbour is the zero.
    const auto catmullRom = [](float p0, float p1, float p2, float p3, float t) {
        // With 0, 1, 2, 3 and t near 0.5 this gives about 1.5. Were the left neighbour 1 instead
        // of 0, it would give about 1.44, so the check does see the zero.
        return p1 + t * (0.5f * (p2 - p0) + t * (0.5f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) +
                                                 t * 0.5f * (p3 + 3.0f * (p1 - p2) - p0)));
    };
    // At fraction 0 the curve passes through p1 itself, so the first input comes out unchanged.
    EXPECT_EQ(sink.maChannels[0][0], 1.0f);
    EXPECT_FLOAT_EQ(sink.maChannels[0][1], catmullRom(0.0f, 1.0f, 2.0f, 3.0f, 32768.0f * K_FRACTION_SCALE));
    EXPECT_FLOAT_EQ(sink.maChannels[0][2], 2.0f);

    // A filter adds 450 frames to the decay.
    Param filtered[2] = {Param::Int(0), Param::Int(ResampleHQ::RESAMPLEFILTER_IIR2)};
    // This voice is never mixed: the decay is already set once it is created. Method 0 starts from
    // 6 frames where cubic has 8.
    Voice* other =
        mEngine.CreateVoice(0, {{source, mEngine.Type("TSr0"), 2}, {filtered, mEngine.Type("Rsh0"), 2}});
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->mDecayFrames, 6.0f + 450.0f);
}

// Resamples a sine in 256-sample blocks through the engine's per-channel resampler.
std::vector<float> Engine16(const std::vector<float>& input, uint32_t step)
{
    std::vector<float> out;
    // History, count and fraction live outside the loop because each block continues where the
    // last one stopped; resetting them would put a seam at every 256 samples.
    float history[6] = {};
    // Room for one block with a full history of six samples in front of it.
    std::vector<float> scratch(256 + 6);
    unsigned char count = 0;
    unsigned fraction = 0;
    // A tail shorter than 256 samples is dropped: an input of 10239 samples gives 39 blocks.
    for (size_t block = 0; block + 256 <= input.size(); block += 256) {
        // The output count must be worked out before the call below, which receives pointers to
        // `count` and `fraction` and moves both on.
        const uint32_t frames = ResampleOutputFrames(256 + count, 2, step, fraction);
        std::vector<float> chunk(frames);
        ResampleChannel(&input[block], chunk.data(), scratch.data(), history, 0, 1, 256, frames, 6, &count, 0,
                        step, &fraction, true);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

TEST(ResampleReference, LinearInterpolationAgreesWithLibsamplerate)
{
    std::vector<float> input(256 * 40);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = 0.8f * std::sin(float(i) * 0.05f);
    for (const double ratio : {2.0, 0.5}) { // output rate / input rate
        // The converters may start a whole input sample apart: try both starts.
        const std::vector<float> shifted(input.begin() + 1, input.end());
        // The 16 spare frames leave room for the lag search to read a little past the nominal
        // length.
        std::vector<float> reference(size_t(double(input.size()) * ratio) + 16);
        SRC_DATA data = {};
        data.data_in = input.data();
        data.input_frames = long(input.size());
        data.data_out = reference.data();
        data.output_frames = long(reference.size());
        data.src_ratio = ratio;
        // src_simple returns 0 on success; the 1 is the channel count.
        ASSERT_EQ(src_simple(&data, SRC_LINEAR, 1), 0);
        // Align the two starts (each converter has its own start-up), then compare the middle.
        double best = 1e9;
        const std::vector<float>* starts[] = {&input, &shifted};
        for (const std::vector<float>* start : starts) {
            // The step is input per output, the inverse of libsamplerate's ratio: 2.0 gives 32768
            // and 0.5 gives 131072.
            const std::vector<float> ours = Engine16(*start, uint32_t(65536.0 / ratio));
            // The lag counts output frames. At ratio 0.5 one of them spans two input samples, so
            // an offset of one input sample can only be met by the shifted start.
            for (int lag = -4; lag <= 4; ++lag) {
                double worst = 0;
                // Leaving out 200 frames at each end skips start-up and tail, and keeps n + lag
                // inside the reference.
                for (size_t n = 200; n < ours.size() - 200; ++n)
                    worst = std::max(worst, std::fabs(double(ours[n]) - reference[size_t(long(n) + lag)]));
                // For each alignment the largest error counts, and the best alignment wins, so one
                // must fit over the whole middle.
                best = std::min(best, worst);
            }
        }
        // The weights differ by the fraction scale (0.000015258 against 1/65536): about 1e-4 of
        // full scale.
        EXPECT_LT(best, 2e-4) << "ratio " << ratio;
    }
}

} // namespace
