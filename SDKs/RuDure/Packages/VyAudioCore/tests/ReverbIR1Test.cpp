// The convolution reverb in a voice: [source, tap, reverb, tap] at 48 kHz, with responses
// written by the data builder's impulse-response writer.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "ConvolutionSignals.h"
#include "DataBuilder/ImpulseResponseWriter.h"
#include "EffectHarness.h"
#include "convolution/ReverbIR1.h"
#include "VyAudioCore/mixer/Voice.h"

namespace {

using namespace Vy::Audio::Core;
using AudioTest::EffectChain;

// Mix(1) adds one block to the output, so block numbers in these tests are counts of earlier
// mixes.
constexpr size_t K_BLOCK = K_MIX_FRAMES;

// A response of delayed impulses: {delay, amplitude} pairs over `length` samples.
std::vector<uint8_t> ImpulsesFile(size_t length, std::initializer_list<std::pair<size_t, float>> taps, int b)
{
    // Each delay must be below `length`, since it indexes the response directly.
    std::vector<float> response(length, 0.0f);
    for (const auto& [delay, amplitude] : taps)
        response[delay] = amplitude;
    // The layout follows from the partition length: b = 256 gives 256 kept bins and 514 spectrum
    // values. A response of 1000 samples then takes four partitions, the last partly filled.
    DataBuilder::ImpulseResponseLayout layout;
    layout.mPartitionLength = b;
    layout.mKeptBins = b;
    layout.mSpectrumValues = 2 * b + 2;
    return DataBuilder::WriteImpulseResponseFile({response}, layout);
}

// Drives the reverb with white noise, so that a response can be read back from the output: each
// delay in it shows up as a separate correlation with the input.
class ReverbIR1Test : public AudioTest::EffectFixture {
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        mNoise = AudioTest::ConvolutionNoise(1 << 17, 11);
    }

    EffectChain& Reverb(float maxLength = 0.0f, bool envelopes = false, unsigned channels = 1)
    {
        // The constructor parameters are members, so they outlive this call; a second Reverb() in
        // the same test overwrites them.
        maCtor[0] = Param::Float(maxLength);
        maCtor[1] = Param::Int(envelopes ? 1 : 0);
        EffectChain& chain = NewChain();
        // The lambda keeps a pointer to the fixture's noise, which must not be resized while a
        // chain is in use. It ignores the channel, so all channels carry the same signal,
        // repeating after 131072 frames.
        const std::vector<float>* noise = &mNoise;
        chain.mScript.mFunction = [noise](unsigned, long frame) {
            return (*noise)[size_t(frame) % noise->size()];
        };
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return a reference.
        EXPECT_TRUE(Build(chain, "RIR1", channels, maCtor));
        return chain;
    }
    ReverbIR1* Plug(EffectChain& chain) { return static_cast<ReverbIR1*>(chain.Effect()); }

    // `at` is the file's address, or its offset in the reference's data.
    void Apply(EffectChain& chain, const void* at, int slot, size_t size,
               BufferReference* reference = nullptr)
    {
        // The order is data, slot, reference, size. The event is acted on in the next mix, so
        // tests call Mix before they look at its result.
        Param params[4] = {Param::Pointer(const_cast<void*>(at)), Param::Int(slot), Param::Pointer(reference),
                           Param::Unsigned(uint32_t(size))};
        mpSystem->Lock();
        chain.Effect()->Event1(ReverbIR1::EVENT_APPLYREVERB, params);
        mpSystem->Unlock();
    }
    void Apply(EffectChain& chain, const std::vector<uint8_t>& file, int slot)
    {
        // No reference is passed, so nothing counts the use of these bytes; the tests keep `file`
        // alive to their end.
        Apply(chain, file.data(), slot, file.size());
    }
    void Stop(EffectChain& chain, int slot)
    {
        // Takes a slot number or STOPREVERB1NUMBER_ALLREVERBS. Like an apply, it shows its effect
        // from the next mix on.
        Param param = Param::Int(slot);
        mpSystem->Lock();
        chain.Effect()->Event1(ReverbIR1::EVENT_STOPREVERB1, &param);
        mpSystem->Unlock();
    }

    // The weight of the input delayed by `delay` frames in blocks [first, first + count) of the
    // output: sum out[n] in[n - delay] / sum in[n - delay]^2 (the input is white noise).
    static double Weight(const EffectChain& chain, size_t delay, size_t first, size_t count)
    {
        // The range must start at or after `delay`, or n - delay wraps around. An output of twice
        // the delayed input gives 2; other delays average out to nearly 0, less closely over fewer
        // blocks.
        double cross = 0.0, energy = 0.0;
        for (size_t n = first * K_BLOCK; n < (first + count) * K_BLOCK; ++n) {
            const double x = chain.In()[n - delay];
            cross += double(chain.Out()[n]) * x;
            energy += x * x;
        }
        return cross / energy;
    }
    static double BlockRms(const EffectChain& chain, size_t block)
    {
        double sum = 0.0;
        for (size_t n = block * K_BLOCK; n < (block + 1) * K_BLOCK; ++n)
            sum += double(chain.Out()[n]) * double(chain.Out()[n]);
        return std::sqrt(sum / double(K_BLOCK));
    }

    std::vector<float> mNoise;
    Param maCtor[2];
};

TEST_F(ReverbIR1Test, SilentBeforeAnyApplyAndAfterAllReverbsStop)
{
    EffectChain& chain = Reverb();
    Mix(4);
    for (float v : chain.Out())
        ASSERT_EQ(v, 0.0f);
    const auto file = ImpulsesFile(1000, {{0, 1.0f}}, 256);
    Apply(chain, file, 0);
    Mix(8);
    EXPECT_GT(BlockRms(chain, 11), 0.1);
    Stop(chain, ReverbIR1::STOPREVERB1NUMBER_ALLREVERBS);
    Mix(4);
    // The stop acts before block 12 is made and leaves no tail, hence the comparison with exact
    // zero.
    for (size_t block = 12; block < 16; ++block)
        EXPECT_EQ(BlockRms(chain, block), 0.0) << "block " << block;
    // With no slot running, the engine has given its work area back.
    EXPECT_EQ(Plug(chain)->mEngine.mpWorkArea, nullptr);
}

TEST_F(ReverbIR1Test, LongPartitionsLagByTwoPartitionsLessOneCall)
{
    EffectChain& chain = Reverb();
    // 3000 samples in partitions of 1024 make three partitions.
    const auto file = ImpulsesFile(3000, {{0, 0.5f}}, 1024);
    Apply(chain, file, 0);
    Mix(40);
    // The apply runs before the first mix: the output is the input, lagging by 1792 frames.
    EXPECT_NEAR(Weight(chain, 1792, 8, 30), 1.0, 1e-3);
    // One frame less finds nothing, which pins the lag to the exact frame.
    EXPECT_NEAR(Weight(chain, 1791, 8, 30), 0.0, 0.02);
    for (size_t n = 0; n < 1792; ++n)
        ASSERT_EQ(chain.Out()[n], 0.0f) << n;
    // The reported latency is one partition less one call, 1024 - 256 = 768, and the decay adds
    // the 3000 samples of the response to it.
    EXPECT_EQ(Plug(chain)->mLatencyFrames, 768.0f);
    EXPECT_EQ(Plug(chain)->mDecayContribution, 768.0f + 3000.0f);
    EXPECT_EQ(chain.mpVoice->mDecayFrames, 768.0f + 3000.0f);
}

TEST_F(ReverbIR1Test, TwoSlotsCrossFadeAndStoppingOneLeavesTheOtherWithoutAGap)
{
    EffectChain& chain = Reverb();
    const size_t lag = 256; // B = 256
    const auto near = ImpulsesFile(600, {{0, 1.0f}}, 256);
    // Delay 300 lies in the second partition, so this response is heard at lag + 300 = 556 frames
    // and can be told from the first.
    const auto far = ImpulsesFile(600, {{300, 1.0f}}, 256);
    Apply(chain, near, 0);
    Mix(20);
    EXPECT_NEAR(Weight(chain, lag, 4, 16), 2.0, 1e-3);
    Apply(chain, far, 1);
    Set(chain.Effect(), ReverbIR1::ATTRIBUTE_REVERB0GAIN, 0.5f);
    Set(chain.Effect(), ReverbIR1::ATTRIBUTE_REVERB1GAIN, 0.5f);
    Mix(40);
    // Mid-fade both responses sound; slot 1 has ramped up over its three partitions.
    EXPECT_NEAR(Weight(chain, lag, 30, 30), 1.0, 0.1);
    EXPECT_NEAR(Weight(chain, lag + 300, 30, 30), 1.0, 0.1);
    // Slot 0 is faded out and given ten mixes before it is stopped, so the stop itself removes
    // nothing audible.
    Set(chain.Effect(), ReverbIR1::ATTRIBUTE_REVERB0GAIN, 0.0f);
    Set(chain.Effect(), ReverbIR1::ATTRIBUTE_REVERB1GAIN, 1.0f);
    Mix(10);
    Stop(chain, 0);
    Mix(30);
    EXPECT_EQ(Plug(chain)->maSlotState[0], ReverbIR1::SLOT_IDLE);
    EXPECT_EQ(Plug(chain)->maSlotState[1], ReverbIR1::SLOT_RUNNING);
    // From the stop on, every block carries slot 1 alone.
    for (size_t block = 70; block < 100; ++block)
        EXPECT_GT(BlockRms(chain, block), 0.5) << "block " << block;
    // Slot 1 at gain 1 gives the doubled impulse again, and nothing is left at slot 0's delay.
    EXPECT_NEAR(Weight(chain, lag + 300, 70, 30), 2.0, 0.1);
    EXPECT_NEAR(Weight(chain, lag, 70, 30), 0.0, 0.1);
}

TEST_F(ReverbIR1Test, ApplyingToSlotZeroAgainWhileSlotOneIsIdleRestartsTheEngine)
{
    EffectChain& chain = Reverb();
    const auto file = ImpulsesFile(2000, {{0, 1.0f}}, 256);
    Apply(chain, file, 0);
    Mix(12);
    // 2000 samples make eight partitions, and twelve mixes are enough to bring them all in.
    EXPECT_EQ(Plug(chain)->mEngine.maActivePartitions[0], 8);
    Apply(chain, file, 0);
    Mix(2);
    // After a restart partitions come in one per mix, so two mixes give 2; an ignored apply would
    // have left 8.
    EXPECT_EQ(Plug(chain)->mEngine.maActivePartitions[0], 2);
}

TEST_F(ReverbIR1Test, HeadersThatDoNotFitTheirBufferOrSlotsOtherThanZeroAndOneAreRefused)
{
    EffectChain& chain = Reverb();
    const auto file = ImpulsesFile(1000, {{0, 1.0f}}, 256);
    BufferReferenceOwner owner;
    BufferReference reference;
    reference.mpOwner = &owner;
    // With a reference, Apply's `at` is an offset into this data, so the nullptr passed below
    // means offset 0.
    reference.mpCurrent = const_cast<uint8_t*>(file.data());
    struct Case {
        const char* mWhat;
        int mSlot;
        size_t mSize;
    };
    // Each case breaks one thing only, size or slot, so a failure names the check that let it
    // through.
    const Case cases[] = {
        {"one byte short", 0, file.size() - 1},
        {"no size", 0, 0},
        {"slot 2", 2, file.size()},
        {"slot -1", -1, file.size()},
    };
    for (const Case& test : cases) {
        Apply(chain, nullptr, test.mSlot, test.mSize, &reference);
        // The event takes its use of the reference at once, even for a bad slot; the refusal comes
        // in the mix, which must give it back.
        EXPECT_EQ(reference.mUseCount.load(), 1) << test.mWhat;
        Mix(2);
        EXPECT_EQ(reference.mUseCount.load(), 0) << test.mWhat << ": let go at once";
        EXPECT_EQ(Plug(chain)->maSlotState[0], ReverbIR1::SLOT_IDLE) << test.mWhat;
        EXPECT_EQ(Plug(chain)->maSlotState[1], ReverbIR1::SLOT_IDLE) << test.mWhat;
    }
    for (float v : chain.Out())
        ASSERT_EQ(v, 0.0f);
    // The exact size plays, through the reference (the file is at offset 0 of its data).
    Apply(chain, nullptr, 1, file.size(), &reference);
    // Slot 1 needs its gain raised here, while the tests of slot 0 play without setting one.
    Set(chain.Effect(), ReverbIR1::ATTRIBUTE_REVERB1GAIN, 1.0f);
    Mix(6);
    EXPECT_EQ(Plug(chain)->maSlotState[1], ReverbIR1::SLOT_RUNNING);
    // A running slot holds its use of the data for as long as it plays; the stop below releases it
    // within one mix.
    EXPECT_EQ(reference.mUseCount.load(), 1);
    EXPECT_NEAR(Weight(chain, 256, 10, 2), 2.0, 1e-3);
    Stop(chain, 1);
    Mix(1);
    EXPECT_EQ(reference.mUseCount.load(), 0);
}

TEST_F(ReverbIR1Test, AResponseOfAnotherLayoutIsRefusedWhileTheOtherSlotPlays)
{
    EffectChain& chain = Reverb();
    const auto first = ImpulsesFile(1000, {{0, 1.0f}}, 256);
    // Both slots run in one engine, so a partition length of 512 cannot join the 256 already
    // playing.
    const auto other = ImpulsesFile(1000, {{0, 1.0f}}, 512);
    Apply(chain, first, 0);
    Mix(2);
    Apply(chain, other, 1);
    Mix(2);
    EXPECT_EQ(Plug(chain)->maSlotState[1], ReverbIR1::SLOT_IDLE);
    EXPECT_EQ(Plug(chain)->maSlotState[0], ReverbIR1::SLOT_RUNNING);
}

// Each of the apply's three allocations (delay line, work area, transform record) refused in
// turn: the slot stays idle and silent, and nothing taken is kept.
TEST_F(ReverbIR1Test, AllocationFailureLeavesTheSlotSilent)
{
    EffectChain& chain = Reverb();
    const auto file = ImpulsesFile(1000, {{0, 1.0f}}, 256);
    Mix(1);
    for (int failAt = 1; failAt <= 3; ++failAt) {
        const int live = mEngine.mMemory.miLive.load();
        Apply(chain, file, 0);
        // Armed after the apply and before the mix, because the allocations happen in the mix.
        // Arm(0) turns the failure off again.
        mEngine.mMemory.Arm(failAt);
        Mix(1);
        mEngine.mMemory.Arm(0);
        // When the second or third allocation fails, the earlier ones must be freed again, or the
        // live count would grow.
        EXPECT_EQ(mEngine.mMemory.miLive.load(), live) << "allocation " << failAt;
        EXPECT_EQ(Plug(chain)->maSlotState[0], ReverbIR1::SLOT_IDLE) << "allocation " << failAt;
        Mix(3);
    }
    // One mix at the start and 1 + 3 for each of the three failures make 13 blocks.
    ASSERT_EQ(chain.Out().size(), 13 * K_BLOCK);
    for (float v : chain.Out())
        ASSERT_EQ(v, 0.0f);
    // The same chain must still accept an apply after the failures; block 16 is the last of the
    // four new ones.
    Apply(chain, file, 0);
    Mix(4);
    EXPECT_GT(BlockRms(chain, 16), 0.1);
}

TEST_F(ReverbIR1Test, EnvelopesWeightThePartitions)
{
    EffectChain& chain = Reverb(0.0f, true);
    // 40 partitions of 256 samples, with the impulse in the first.
    const auto file = ImpulsesFile(40 * 256, {{0, 1.0f}}, 256);
    Set(chain.Effect(), ReverbIR1::ATTRIBUTE_REVERB0ENVELOPETYPE, 1.0f);
    Set(chain.Effect(), ReverbIR1::ATTRIBUTE_REVERB0ENVELOPESTARTLEVEL, 2.0f);
    // The length is a share of the response: 0.5 of 40 partitions is 20, so the level falls by 2 /
    // 20 = 0.1 per partition and stays at 0 from partition 20 on.
    Set(chain.Effect(), ReverbIR1::ATTRIBUTE_REVERB0ENVELOPELENGTH, 0.5f);
    Apply(chain, file, 0);
    Mix(2);
    ReverbIR1* reverb = Plug(chain);
    ASSERT_EQ(reverb->maEnvelopeCapacity[0], 40);
    // This pointer is read again after the envelope changes below, which relies on the new values
    // being written in place.
    const float* envelope = reverb->mEngine.mapEnvelope[0];
    for (int i = 0; i < 20; ++i)
        EXPECT_NEAR(envelope[i], 2.0f - 0.1f * float(i), 1e-5f) << "partition " << i;
    for (int i = 20; i < 40; ++i)
        EXPECT_EQ(envelope[i], 0.0f) << "partition " << i;
    // Partition 0 (the impulse) is weighted by 2.
    Mix(10);
    // The envelope's 2 times the reverb's own doubling gives 4.
    EXPECT_NEAR(Weight(chain, 256, 4, 8), 4.0, 1e-3);

    Set(chain.Effect(), ReverbIR1::ATTRIBUTE_REVERB0ENVELOPETYPE, 2.0f);
    Set(chain.Effect(), ReverbIR1::ATTRIBUTE_REVERB0ENVELOPESTARTLEVEL, 1.0f);
    Set(chain.Effect(), ReverbIR1::ATTRIBUTE_REVERB0ENVELOPELENGTH, 1.0f);
    // A changed envelope reaches a running slot in the next mix, without another apply.
    Mix(1);
    for (int i = 0; i < 40; ++i) {
        // Type 2 squares the linear fall: partition 20 has 0.5 * 0.5 = 0.25.
        const float fall = float(40 - i) / 40.0f;
        EXPECT_NEAR(envelope[i], fall * fall, 1e-5f) << "partition " << i;
    }
}

} // namespace
