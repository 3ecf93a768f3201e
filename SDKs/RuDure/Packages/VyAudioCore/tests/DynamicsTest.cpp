// The compressor, expander and limiter: the gain law at and above the threshold, attack and
// release timing, grouped and independent channels, side-chain ducking fed by a Send, and the
// threshold correction.

#include <gtest/gtest.h>

#include <cmath>

#include "EffectHarness.h"
#include "dsp/Dynamics.h"
#include "VyAudioCore/routing/Buses.h"

namespace {

using namespace AudioTest;

class DynamicsTest : public EffectFixture {
protected:
    // The gain the processor applied to channel c at frame n (output over input).
    static float Gain(const EffectChain& chain, unsigned c, size_t n)
    {
        return chain.Out(c)[n] / chain.In(c)[n];
    }
};

TEST(CompressorLimiter1Gains, AtTheThresholdTheGainIsExactlyOneAndAboveItFollowsTheLaw)
{
    CompressorLimiter1 engine;
    engine.mDetectorCoefficient = 0.0f; // the detector follows the input at once
    engine.mThreshold = 0.25f;
    engine.mExponent = 1.0f / 2.0f - 1.0f; // ratio 2
    const struct {
        float mInput;
        float mGain;
    } rows[] = {{0.25f, 1.0f}, {0.1f, 1.0f}, {-0.25f, 1.0f}, {1.0f, 0.5f}, {-4.0f, 0.25f}};
    for (const auto& row : rows) {
        std::vector<float> input(K_MIX_FRAMES, row.mInput), gains(K_MIX_FRAMES);
        float detector = 0.0f;
        engine.CalcGainsUnVectorized(input.data(), gains.data(), nullptr, &detector, 0, 0);
        for (float gain : gains)
            ASSERT_FLOAT_EQ(gain, row.mGain) << row.mInput;
    }
    std::vector<float> justAbove(K_MIX_FRAMES, std::nextafter(0.25f, 1.0f)), gains(K_MIX_FRAMES);
    float detector = 0.0f;
    engine.CalcGainsUnVectorized(justAbove.data(), gains.data(), nullptr, &detector, 0, 0);
    EXPECT_LT(gains[0], 1.0f);
}

TEST(CompressorLimiter1Gains, GroupedChannelsKeepTheSmallestOrTheLargestGain)
{
    CompressorLimiter1 engine;
    engine.mThreshold = 0.25f;
    engine.mExponent = -0.5f;
    std::vector<float> loud(K_MIX_FRAMES, 1.0f), quiet(K_MIX_FRAMES, 0.0f), group(K_MIX_FRAMES);
    for (int mode : {0, 1}) {
        float detectors[2] = {};
        engine.CalcGainsUnVectorized(quiet.data(), group.data(), group.data(), &detectors[0], 0, mode);
        engine.CalcGainsUnVectorized(loud.data(), nullptr, group.data(), &detectors[1], 1, mode);
        EXPECT_FLOAT_EQ(group.back(), mode == 0 ? 0.5f : 1.0f) << mode;
    }
}

TEST_F(DynamicsTest, AboveTheThresholdEachProcessorReachesItsStaticCurve)
{
    // Threshold -20 dB, a steady input at 0 dB: 20 dB above it.
    const struct {
        const char* mpId;
        std::initializer_list<std::pair<int, float>> mSettings;
        double mOutputDb;
    } rows[] = {
        {"Co10", {{0, -20.0f}, {1, 4.0f}}, -20.0 + 20.0 / 4.0},
        {"Exp0", {{0, -20.0f}, {1, 2.0f}}, -20.0 + 20.0 * 2.0},
        {"Li10", {{0, -20.0f}}, -20.0 + 20.0 * 0.1},
    };
    for (const auto& row : rows) {
        EffectChain& chain = NewChain();
        ASSERT_TRUE(Build(chain, row.mpId, 1));
        chain.mScript.mFunction = [](unsigned, long) { return 1.0f; };
        for (const auto& [index, value] : row.mSettings)
            Set(chain.Effect(), index, value);
        Mix(400); // 2.1 s: the release (0.5 s) has long settled
        EXPECT_NEAR(Decibels(chain.Out().back()), row.mOutputDb, 0.05) << row.mpId;
        Release(chain);
    }
}

TEST_F(DynamicsTest, AttackAndReleaseTimesSetTheFrameCountsAndTheDetector)
{
    const struct {
        float mAttack;
        int32_t mAttackFrames;
        double mWindow;
    } rows[] = {
        {0.0f, 1, 0.2}, // at least one frame
        {0.05f, 2400, 480.0}, // a fifth of the attack
        {1.0f, 48000, 720.0}, // above 75 ms: 15 ms
        {20.0f, 480000, 720.0}, // clamped to 10 s
    };
    for (const auto& row : rows) {
        EffectChain& chain = NewChain();
        ASSERT_TRUE(Build(chain, "Co10", 1));
        chain.mScript.mFunction = [](unsigned, long) { return 0.5f; };
        auto* compressor = static_cast<Compressor1*>(chain.Effect());
        Set(compressor, Compressor1::ATTRIBUTE_SETTHRESHOLD, -10.0f);
        Set(compressor, Compressor1::ATTRIBUTE_SETRATIO, 3.0f);
        Set(compressor, Compressor1::ATTRIBUTE_SETATTACKTIME, row.mAttack);
        Set(compressor, Compressor1::ATTRIBUTE_SETRELEASETIME, -1.0f);
        Mix(1);
        EXPECT_EQ(compressor->mEngine.mAttackFrames, row.mAttackFrames) << row.mAttack;
        EXPECT_EQ(compressor->mEngine.mReleaseFrames, 1) << row.mAttack; // negative: 0 s, one frame
        const double expected = std::exp(-2.2 / row.mWindow);
        EXPECT_NEAR(compressor->mEngine.mDetectorCoefficient, expected, 1e-6 * expected) << row.mAttack;
        Release(chain);
    }
}

TEST_F(DynamicsTest, AZeroAttackMovesTheGainByEToTheMinus2Point2PerFrame)
{
    EffectChain& chain = NewChain();
    ASSERT_TRUE(Build(chain, "Co10", 1));
    // Quiet for a block (the gain rises to 1 at once: release 0), then loud.
    chain.mScript.mFunction = [](unsigned, long frame) { return frame < K_MIX_FRAMES ? 0.01f : 1.0f; };
    PlugIn* compressor = chain.Effect();
    Set(compressor, Compressor1::ATTRIBUTE_SETTHRESHOLD, -20.0f);
    Set(compressor, Compressor1::ATTRIBUTE_SETRATIO, 4.0f);
    Set(compressor, Compressor1::ATTRIBUTE_SETATTACKTIME, 0.0f);
    Set(compressor, Compressor1::ATTRIBUTE_SETRELEASETIME, 0.0f);
    Mix(2);
    const double target = std::pow(10.0, -15.0 / 20.0); // 20 dB over at 4:1
    const double perFrame = std::exp(-2.2);
    EXPECT_NEAR(Gain(chain, 0, 255), 1.0, 1e-6);
    // The detector reaches the input at once (window 0.2 frames); the remaining distance to the
    // target then shrinks by e^-2.2 each frame.
    for (size_t n = 256; n < 256 + 4; ++n) {
        const double before = Gain(chain, 0, n - 1) - target, after = Gain(chain, 0, n) - target;
        EXPECT_NEAR(after / before, perFrame, 2e-3) << n;
    }
    EXPECT_NEAR(Gain(chain, 0, 511), target, 1e-4);
}

TEST_F(DynamicsTest, GroupedChannelsShareTheGainAndIndependentOnesKeepTheirOwn)
{
    for (int mode : {DynamicsProcessor::CHANNELMODE_GROUPED, DynamicsProcessor::CHANNELMODE_INDEPENDENT}) {
        EffectChain& chain = NewChain();
        ASSERT_TRUE(Build(chain, "Co10", 2));
        // Sound on the left; the right is far below the threshold.
        chain.mScript.mFunction = [](unsigned channel, long frame) {
            return channel == 0 ? float(std::sin(double(frame) * 0.05)) : 0.001f;
        };
        PlugIn* compressor = chain.Effect();
        Set(compressor, Compressor1::ATTRIBUTE_SETTHRESHOLD, -20.0f);
        Set(compressor, Compressor1::ATTRIBUTE_SETRATIO, 5.0f);
        Set(compressor, Compressor1::ATTRIBUTE_SETATTACKTIME, 0.01f);
        Set(compressor, Compressor1::ATTRIBUTE_SETRELEASETIME, 0.01f);
        SetInt(compressor, Compressor1::ATTRIBUTE_SETCHANNELMODE, mode);
        Mix(40);
        const size_t last = chain.Out(0).size() - 1;
        const float right = Gain(chain, 1, last);
        if (mode == DynamicsProcessor::CHANNELMODE_GROUPED) {
            EXPECT_LT(right, 0.5f);
            for (size_t n = last - 100; n <= last; n += 7)
                EXPECT_NEAR(Gain(chain, 1, n), Gain(chain, 0, n), 1e-5f) << n;
        } else {
            EXPECT_NEAR(right, 1.0f, 1e-5f); // as close as float smoothing gets
            EXPECT_LT(std::fabs(chain.Out(0)[last - 10]), 0.5f);
        }
        Release(chain);
    }
}

class SideChainTest : public DynamicsTest {
protected:
    // [source, tap, Compressor1, tap] at stage 1, and [source, Send] at stage 0 feeding its side
    // chain with a level the test sets.
    void SetUp() override
    {
        DynamicsTest::SetUp();
        ASSERT_TRUE(Build(mDucked, "Co10", 1, nullptr, 1));
        mDucked.mScript.mFunction = [](unsigned, long) { return 0.05f; }; // -26 dB: below the threshold
        mKeyParam[0] = Param::Pointer(&mKey);
        mKey.mFunction = [this](unsigned, long) { return mKeyLevel; };
        mpSender = mEngine.CreateVoice(
            0, {{mKeyParam, mEngine.Type("TSg0"), 1}, {nullptr, mEngine.Type("Sen0"), 1}});
        ASSERT_NE(mpSender, nullptr);
        PlugIn* compressor = mDucked.Effect();
        Set(compressor, Compressor1::ATTRIBUTE_SETTHRESHOLD, -20.0f);
        Set(compressor, Compressor1::ATTRIBUTE_SETRATIO, 10.0f);
        Set(compressor, Compressor1::ATTRIBUTE_SETATTACKTIME, 0.01f);
        Set(compressor, Compressor1::ATTRIBUTE_SETRELEASETIME, 0.1f);
    }
    void Connect()
    {
        mpSystem->Lock();
        Param connector[1];
        mDucked.Effect()->Event1(DynamicsProcessor::EVENT_GETSUBMIXCONNECTOR, connector);
        EXPECT_EQ(connector[0].mpPointer, mDucked.Effect()->GetSignal(DynamicsProcessor::SIGNAL_SIDECHAIN));
        mpSender->GetPlugIn(1)->Event1(Send::EVENT_CONNECTBYSUBMIXCONNECTOR, connector);
        mpSystem->Unlock();
    }
    float LastGain() const { return Gain(mDucked, 0, mDucked.Out().size() - 1); }

    EffectChain mDucked;
    SignalScript mKey;
    Param mKeyParam[1];
    float mKeyLevel = 1.0f;
    Voice* mpSender = nullptr;
};

TEST_F(SideChainTest, ASendIntoTheSideChainDucksTheSignalAndSilenceThereLetsItReturn)
{
    Mix(100); // the gain starts at 0 and rises with the release time
    EXPECT_NEAR(LastGain(), 1.0f, 1e-4f); // its own level is below the threshold
    Connect();
    Mix(40);
    // The key is 20 dB over: at 10:1 the gain is 18 dB down.
    EXPECT_NEAR(Decibels(LastGain()), -18.0, 0.1);
    mKeyLevel = 0.0f;
    Mix(2);
    EXPECT_LT(LastGain(), 0.5f); // not at once: the release time holds it
    Mix(140); // 0.75 s
    EXPECT_NEAR(LastGain(), 1.0f, 1e-3f);
}

TEST_F(SideChainTest, WhatASenderFeedsWhileTheProcessorIsOffDoesNotPileUp)
{
    Set(mDucked.Effect(), Compressor1::ATTRIBUTE_SETTHRESHOLD, 20.0f); // off
    // Instant attack and release: the gain follows the latest block's key.
    Set(mDucked.Effect(), Compressor1::ATTRIBUTE_SETATTACKTIME, 0.0f);
    Set(mDucked.Effect(), Compressor1::ATTRIBUTE_SETRELEASETIME, 0.0f);
    Connect();
    Mix(60);
    EXPECT_EQ(mDucked.Out(), mDucked.In());
    Set(mDucked.Effect(), Compressor1::ATTRIBUTE_SETTHRESHOLD, -20.0f);
    Mix(1);
    // One block's key (0 dB, 20 over) sets the gain, not the sum of sixty blocks (55 dB over).
    EXPECT_NEAR(Decibels(LastGain()), -18.0, 0.2);
}

TEST_F(DynamicsTest, ACompressorThresholdBelowMinus500ReadsBackAsMinus500OnceItRuns)
{
    for (const char* id : {"Co10", "Exp0"}) {
        EffectChain& chain = NewChain();
        ASSERT_TRUE(Build(chain, id, 1));
        Set(chain.Effect(), 0, -600.0f);
        Mix(1);
        EXPECT_EQ(chain.Effect()->GetAttributeFloat(0), -600.0f) << id << ": off at ratio 1, no correction";
        Set(chain.Effect(), 1, 2.0f);
        Mix(1);
        EXPECT_EQ(chain.Effect()->GetAttributeFloat(0), -500.0f) << id;
        Release(chain);
    }
    EffectChain& limiter = NewChain();
    ASSERT_TRUE(Build(limiter, "Li10", 1));
    Set(limiter.Effect(), 0, -600.0f);
    Mix(1);
    EXPECT_EQ(limiter.Effect()->GetAttributeFloat(0), -600.0f); // the limiter keeps it
}

TEST_F(DynamicsTest, SwitchingOffClearsTheDetectorsButKeepsTheGains)
{
    EffectChain& chain = NewChain();
    ASSERT_TRUE(Build(chain, "Co10", 1));
    chain.mScript.mFunction = [](unsigned, long) { return 1.0f; };
    auto* compressor = static_cast<Compressor1*>(chain.Effect());
    Set(compressor, Compressor1::ATTRIBUTE_SETTHRESHOLD, -20.0f);
    Set(compressor, Compressor1::ATTRIBUTE_SETRATIO, 4.0f);
    Mix(20);
    const float gain = compressor->mEngine.mGainStates[0];
    EXPECT_GT(compressor->mEngine.mDetectorStates[0], 0.5f);
    Set(compressor, Compressor1::ATTRIBUTE_SETRATIO, 1.0f);
    Mix(1);
    EXPECT_EQ(compressor->mProcessing, 0u);
    EXPECT_EQ(compressor->mEngine.mDetectorStates[0], 0.0f);
    EXPECT_EQ(compressor->mEngine.mGainStates[0], gain);
}

} // namespace
