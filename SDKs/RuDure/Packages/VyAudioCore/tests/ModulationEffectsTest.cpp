// Chorus, flanger and vibrato in voices [signal source -> effect -> probe], against models of
// their signals: every tap sounds 511 samples after its delay.

#include <gtest/gtest.h>

#include <cmath>

#include "DelayEffectsFixture.h"
#include "delays/ModulationEffects.h"

namespace {

using namespace AudioTest;

constexpr size_t K_MODULATION_FRAMES = K_MIX_FRAMES;

// A signal that starts after `silentBlocks` blocks of silence, so that the reconfiguration of the
// first mixes (which moves the read positions) has nothing to move.
std::vector<float> Delayed(std::vector<float> signal, size_t silentBlocks)
{
    signal.insert(signal.begin(), silentBlocks * K_MODULATION_FRAMES, 0.0f);
    return signal;
}

float At(const std::vector<float>& signal, long index)
{
    return index >= 0 && size_t(index) < signal.size() ? signal[size_t(index)] : 0.0f;
}

class ModulationTest : public DelayEffectsFixture {
protected:
    ModulationEffect* Plug() const { return Effect<ModulationEffect>(); }
};

TEST_F(ModulationTest, ChorusTapsSpreadAroundTheMedianSettings)
{
    SetRate(44100.0f);
    ASSERT_NE(Build("Cho0", 2, 2, {}, {}), nullptr);
    SetAttributeInt(Chorus::ATTRIBUTE_SETNUMBEROFTAPS, 3);
    SetAttribute(Chorus::ATTRIBUTE_SETDELAY, 0.02f);
    SetAttribute(Chorus::ATTRIBUTE_SETMODULATIONDEPTH, 0.01f);
    SetAttribute(Chorus::ATTRIBUTE_SETMODULATIONFREQUENCY, 0.25f);
    Mix(2);
    const InterpDelayLine& line = Plug()->mLine;
    ASSERT_EQ(line.mNumTaps, 3u);
    const struct {
        uint32_t mFixed;
        uint32_t mDepth;
        double mFrequency;
    } taps[] = {{882, 441, 0.25}, {793, 396, 0.25 / 0.9}, {1058, 529, 0.25 / 1.2}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(line.maTaps[k].mFixedDelay, taps[k].mFixed);
        EXPECT_EQ(line.maTaps[k].mDepth, taps[k].mDepth);
        EXPECT_NEAR(line.maTaps[k].mGain, 0.40824f, 1e-5f);
        EXPECT_EQ(line.maTaps[k].mFeedbackGain, 0.0f);
        EXPECT_NEAR(double(line.maTaps[k].mPhaseIncrement) * 44100.0 / (2.0 * M_PI), taps[k].mFrequency,
                    1e-4);
    }
    EXPECT_EQ(line.mDryGain, 1.0f);
    const float factors[] = {1.0f, 0.9f, 1.2f, 0.7f, 1.4f, 0.5f, 1.6f, 0.3f};
    for (int k = 0; k < 8; ++k)
        EXPECT_NEAR(Chorus::SpreadFactor(k), factors[k], 1e-6f) << k;
}

// Without modulation every chorus tap reads d_k + m_k samples back (plus the latency): the
// output is the input plus each tap at gain sqrt(0.5 / K_MODULATION_FRAMES).
TEST_F(ModulationTest, ChorusAddsItsTapsToTheDrySignal)
{
    const std::vector<float> noise = Delayed(Noise(6 * K_MODULATION_FRAMES, 9), 2);
    ASSERT_NE(Build("Cho0", 1, 1, {}, {noise}, 12), nullptr);
    SetAttributeInt(Chorus::ATTRIBUTE_SETNUMBEROFTAPS, 2);
    SetAttribute(Chorus::ATTRIBUTE_SETDELAY, 0.005f);
    SetAttribute(Chorus::ATTRIBUTE_SETMODULATIONDEPTH, 0.001f);
    Mix(12);
    // Tap 0: 110 + 22 samples; tap 1 (factor 0.9): 99 + 19.
    const float g = float(std::sqrt(0.49999037345060415 / 2.0));
    const std::vector<float> out = Output(0);
    for (size_t n = 2 * K_MODULATION_FRAMES; n < out.size(); ++n) {
        const long at = long(n);
        const float want =
            (At(noise, at) + g * At(noise, at - 511 - 132) + g * At(noise, at - 511 - 118)) * 1.0f;
        ASSERT_EQ(out[n], want) << n;
    }
}

TEST_F(ModulationTest, ChorusWithoutTapsPassesTheInputUnchanged)
{
    const std::vector<float> noise = Noise(4 * K_MODULATION_FRAMES, 2);
    ASSERT_NE(Build("Cho0", 2, 2, {}, {noise, noise}, 4), nullptr);
    Mix(4);
    ExpectReceived(*mpSink, 0, {noise, noise}, 0, -1, "no taps");
}

// The tap-count attribute is stored raw: counts beyond the line's eight tap records use all eight,
// negative counts none.
TEST_F(ModulationTest, ChorusTapCountIsHeldToTheTapRecords)
{
    const struct {
        int32_t mAsked;
        uint32_t mUsed;
    } rows[] = {{20, 8}, {8, 8}, {-3, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mAsked);
        ASSERT_NE(Build("Cho0", 1, 1, {}, {Noise(2 * K_MODULATION_FRAMES, 1)}, 4), nullptr);
        SetAttribute(Chorus::ATTRIBUTE_SETDELAY, 0.01f);
        SetAttributeInt(Chorus::ATTRIBUTE_SETNUMBEROFTAPS, row.mAsked);
        Mix(3);
        EXPECT_EQ(Plug()->mLine.mNumTaps, row.mUsed);
        ASSERT_TRUE(mpVoice->Release());
        Mix(1);
    }
}

TEST_F(ModulationTest, FlangerWithoutDelayIsSevenTenthsOfTheInput)
{
    const std::vector<float> noise = Noise(6 * K_MODULATION_FRAMES, 4);
    ASSERT_NE(Build("Fla0", 1, 1, {}, {noise}, 6), nullptr);
    SetAttribute(Flanger::ATTRIBUTE_SETMODULATIONDEPTH, 0.01f);
    SetAttribute(Flanger::ATTRIBUTE_SETMODULATIONFREQUENCY, 1.0f);
    Mix(6);
    const std::vector<float> out = Output(0);
    for (size_t n = 0; n < out.size(); ++n)
        ASSERT_EQ(out[n], 0.7f * noise.at(n)) << n;
}

// v = x + 0.7 v[n - (d + 512)] is what the history stores; y = 0.7 v + 0.7 v[n - (d + 511)].
TEST_F(ModulationTest, FlangerFeedsBackAndFeedsThrough)
{
    const std::vector<float> noise = Delayed(Noise(10 * K_MODULATION_FRAMES, 6), 2);
    ASSERT_NE(Build("Fla0", 1, 1, {}, {noise}, 14), nullptr);
    SetAttribute(Flanger::ATTRIBUTE_SETDELAY, 110.5f / K_MIX_RATE);
    Mix(14);
    ASSERT_EQ(Plug()->mLine.maTaps[0].mFixedDelay, 110u);
    std::vector<float> v;
    const std::vector<float> out = Output(0);
    for (size_t n = 0; n < out.size(); ++n) {
        const long at = long(n);
        v.push_back(At(noise, at) + 0.7f * At(v, at - 622));
        if (n >= K_MODULATION_FRAMES) {
            ASSERT_EQ(out[n], (0.7f * v[n] + 0.7f * At(v, at - 621)) * 1.0f) << n;
        }
    }
}

TEST_F(ModulationTest, VibratoWithoutDepthDelaysBy511Samples)
{
    const std::vector<float> noise = Noise(6 * K_MODULATION_FRAMES, 8);
    ASSERT_NE(Build("Vib0", 2, 2, {}, {noise, noise}, 8), nullptr);
    Mix(8);
    const std::vector<float> out = Output(1);
    for (size_t n = 0; n < out.size(); ++n)
        ASSERT_EQ(out[n], At(noise, long(n) - 511)) << n;
    // 2 x 661 + 1 samples and the latency in a ring of 2048: after 8 blocks the write position is
    // back at its start, exactly.
    EXPECT_EQ(Plug()->mLine.mRingLength, 2048u);
    EXPECT_EQ(Plug()->mLine.mWritePosition, 0u);
    Mix(1);
    EXPECT_EQ(Plug()->mLine.mWritePosition, 256u);
}

// The read position follows n - 511 - m (1 + sin(2 pi f t)), linearly interpolated.
TEST_F(ModulationTest, VibratoReadPositionFollowsItsSine)
{
    std::vector<float> tone(20 * K_MODULATION_FRAMES);
    for (size_t n = 0; n < tone.size(); ++n)
        tone[n] = 0.5f * float(std::sin(2.0 * M_PI * 200.0 * double(n) / K_MIX_RATE));
    const std::vector<float> signal = Delayed(tone, 2);
    ASSERT_NE(Build("Vib0", 1, 1, {}, {signal}, 20), nullptr);
    SetAttribute(Vibrato::ATTRIBUTE_SETMODULATIONDEPTH, 0.002f);
    SetAttribute(Vibrato::ATTRIBUTE_SETMODULATIONFREQUENCY, 2.0f);
    Mix(20);
    ASSERT_EQ(Plug()->mLine.maTaps[0].mDepth, 44u);
    const double increment = 2.0 * M_PI * 2.0 / K_MIX_RATE;
    const std::vector<float> out = Output(0);
    double largest = 0.0;
    for (size_t n = K_MODULATION_FRAMES; n < out.size(); ++n) {
        // The taps were configured at the start of the second block, with phase 0.
        const double d = 44.0 * (1.0 + std::sin(double(n - K_MODULATION_FRAMES) * increment));
        const double position = double(n) - 511.0 - d;
        const long k = long(std::floor(position));
        const double a = position - double(k);
        const double want = (1.0 - a) * At(signal, k) + a * At(signal, k + 1);
        ASSERT_NEAR(out[n], want, 2e-3) << n;
        largest = std::max(largest, std::fabs(want));
    }
    EXPECT_GT(largest, 0.4) << "the tone is heard";
}

TEST_F(ModulationTest, DepthIsLimitedSoTheReadPositionNeverRunsBackwards)
{
    SetRate(44100.0f);
    const struct {
        float mDepth;
        float mFrequency;
        uint32_t mSamples;
    } rows[] = {{0.05f, 5.0f, 1389}, {0.03f, 5.0f, 1323}, {0.05f, 0.0f, 2205}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mDepth);
        ASSERT_NE(Build("Vib0", 1, 1, {Param::Float(0.05f)}, {}), nullptr);
        SetAttribute(Vibrato::ATTRIBUTE_SETMODULATIONDEPTH, row.mDepth);
        SetAttribute(Vibrato::ATTRIBUTE_SETMODULATIONFREQUENCY, row.mFrequency);
        Mix(2);
        EXPECT_EQ(Plug()->mLine.maTaps[0].mDepth, row.mSamples);
        ASSERT_TRUE(mpVoice->Release());
        Mix(1);
    }
}

TEST_F(ModulationTest, DecayIsTheHistoryLength)
{
    SetRate(44100.0f);
    const struct {
        const char* mpId;
        uint32_t mRingLength;
    } rows[] = {
        {"Fla0", 4608}, // 1323 + 2 x 1323 + 1 + 512, rounded up to 256
        {"Vib0", 3328}, // 2 x 1323 + 1 + 512
        {"Cho0", 6912}, // 2116 + 2 x 2116 + 1 + 512 (the spread 1.6 sizes the history)
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mpId);
        ASSERT_NE(Build(row.mpId, 2, 2, {}, {}), nullptr);
        EXPECT_EQ(Plug()->mLine.mRingLength, row.mRingLength);
        EXPECT_EQ(Plug()->mLine.mRingLength % 256, 0u);
        EXPECT_EQ(mpVoice->GetDecayTime(), float(row.mRingLength));
        ASSERT_TRUE(mpVoice->Release());
        Mix(1);
    }
    for (uint32_t extent : {1u, 255u, 256u, 257u, 3970u, 100000u})
        EXPECT_EQ(InterpDelayLine::HistoryRingLength(extent) % 256, 0u) << extent;
    EXPECT_EQ(InterpDelayLine::HistoryRingLength(1), 768u);
    // Delays beyond any history saturate instead of wrapping to a short one that would "fit".
    const uint32_t largest = InterpDelayLine::Extent(UINT32_MAX, UINT32_MAX);
    EXPECT_EQ(largest, InterpDelayLine::K_MAX_EXTENT);
    EXPECT_GE(InterpDelayLine::HistoryRingLength(largest), largest);
    EXPECT_EQ(InterpDelayLine::HistoryRingLength(largest) % 256, 0u);
}

// A delay beyond what the history serves: that mix still plays the old taps; the timer of the
// next mix allocates the longer (silent) history, and that mix plays the new settings.
TEST_F(ModulationTest, FlangerGrowsItsHistoryForALongerDelay)
{
    ASSERT_NE(Build("Fla0", 1, 1, {}, {Noise(8 * K_MODULATION_FRAMES, 3)}, 8), nullptr);
    SetAttribute(Flanger::ATTRIBUTE_SETDELAY, 0.01f);
    Mix(2);
    const uint32_t length = Plug()->mLine.mRingLength;
    SetAttribute(Flanger::ATTRIBUTE_SETDELAY, 0.2f);
    Mix(1);
    EXPECT_EQ(Plug()->mState, ModulationEffect::STATE_GROW);
    EXPECT_EQ(Plug()->mLine.maTaps[0].mFixedDelay, 220u) << "the old taps play on";
    EXPECT_EQ(Plug()->mLine.mRingLength, length);
    Mix(1);
    EXPECT_EQ(Plug()->mState, ModulationEffect::STATE_CONFIGURED);
    EXPECT_EQ(Plug()->mLine.maTaps[0].mFixedDelay, 4410u);
    EXPECT_EQ(Plug()->mLine.mRingLength, InterpDelayLine::HistoryRingLength(4410 + 1));
    EXPECT_EQ(mpVoice->GetDecayTime(), float(Plug()->mLine.mRingLength));
}

// An allocator that writes down, in order, each history allocation and each free.
class OrderLog : public FailingAllocator {
public:
    using FailingAllocator::Alloc;
    void* Alloc(size_t size, const char* name, unsigned flags, unsigned alignment, unsigned offset) override
    {
        void* block = FailingAllocator::Alloc(size, name, flags, alignment, offset);
        if (block && name && std::string(name) == ModulationEffect::K_HISTORY_NAME)
            maEvents.push_back({true, block});
        return block;
    }
    void Free(void* block, size_t size) override
    {
        maEvents.push_back({false, block});
        FailingAllocator::Free(block, size);
    }
    struct Event {
        bool mbAlloc;
        void* mpBlock;
    };
    std::vector<Event> maEvents;
};

// The new, silent history exists before the old one is freed; while it cannot be had, the old
// history and taps keep playing and the growth is asked for again at every mix.
TEST_F(ModulationTest, HistoryIsReplacedOnlyOnceTheNewOneExists)
{
    OrderLog log;
    mEngine.Stop();
    ASSERT_TRUE(Start(&log));
    const std::vector<float> noise = Noise(12 * K_MODULATION_FRAMES, 12);
    ASSERT_NE(Build("Vib0", 1, 1, {}, {noise}, 12), nullptr);
    Mix(2);
    float* const old = Plug()->mLine.mpDelayLine;
    log.Arm(1);
    SetAttribute(Vibrato::ATTRIBUTE_SETMODULATIONDEPTH, 0.5f);
    Mix(3);
    EXPECT_EQ(Plug()->mState, ModulationEffect::STATE_GROW);
    EXPECT_EQ(Plug()->mLine.mpDelayLine, old);
    log.Arm(0);
    Mix(2);
    EXPECT_EQ(Plug()->mState, ModulationEffect::STATE_CONFIGURED);
    EXPECT_NE(Plug()->mLine.mpDelayLine, old);
    EXPECT_EQ(Plug()->mLine.maTaps[0].mDepth, 11025u);

    const std::vector<float> out = Output(0);
    for (size_t n = 0; n < 5 * K_MODULATION_FRAMES; ++n)
        ASSERT_EQ(out[n], At(noise, long(n) - 511)) << "the old history plays on, sample " << n;
    size_t newAlloc = log.maEvents.size();
    size_t oldFree = log.maEvents.size();
    for (size_t i = 0; i < log.maEvents.size(); ++i) {
        if (log.maEvents[i].mbAlloc && log.maEvents[i].mpBlock == Plug()->mLine.mpDelayLine)
            newAlloc = i;
        if (!log.maEvents[i].mbAlloc && log.maEvents[i].mpBlock == old)
            oldFree = i;
    }
    ASSERT_LT(oldFree, log.maEvents.size()) << "the old history was freed";
    EXPECT_LT(newAlloc, oldFree);
    mEngine.Stop();
}

} // namespace
