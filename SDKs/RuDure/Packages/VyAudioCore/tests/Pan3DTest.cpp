// The 3D panner in voices of its own at 48 kHz: [signal source, 3D panner, tap]. Records are
// handed over before the mixes that should see them; the panner copies each one when its command
// runs.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "EffectHarness.h"
#include "routing/Pan3D.h"

namespace {

using namespace AudioTest;

// Feeds scripted signals through a 3D panner and checks the tapped output against delays, gains
// and filter responses worked out separately. A test builds a voice, queues settings records with
// Apply and then mixes blocks of 256 frames. The panner stays silent until it has two records;
// after that each record rules for its own update interval, so frame numbers in the checks are
// sums of intervals. A record either starts a path afresh, which cross-fades over 64 frames, or
// continues one, which moves gains and delay over the interval. Voices and records live in deques
// because the engine holds pointers into them.
constexpr uint32_t K_NEW = Pan3D::PATHFLAG_RESET | Pan3D::PATHFLAG_PRESENT;
// For a record that carries on a path already playing. Most uses add the present flag to it, so
// the path is kept and ramped.
constexpr uint32_t K_CONTINUE = Pan3D::PATHFLAGS_CONTINUE;

// Seconds of `frames` frames at the test rate, a quarter frame long so the panner's floor lands
// on `frames`.
float Frames(double frames)
{
    // At 7200 frames the rounding of a float is a small fraction of a thousandth of a frame, so
    // the quarter keeps the product clear of the whole number below: 4800 gives 4800.25, never
    // 4799.99.
    return float((frames + 0.25) / double(K_EFFECT_RATE));
}

// A path at distance 1 and gain 1, so the level at the output is the pan law's alone. Fields not
// set here, the delay rate among them, are zero.
Pan3D::Path DirectPath(float azimuth, float delaySeconds, uint32_t flags, float cutOff = 12000.0f)
{
    Pan3D::Path path = {};
    path.mAzimuth = azimuth;
    path.mDistance = 1.0f;
    path.mGain = 1.0f;
    path.mCutOff = cutOff;
    path.mDelay = delaySeconds;
    path.mFlags = flags;
    return path;
}

Pan3D::DSPSettings Record(const Pan3D::Path& direct, int intervalFrames)
{
    Pan3D::DSPSettings settings;
    // Clears the indirect paths too, so their flags are zero and they stay out unless a test fills
    // them in.
    std::memset(&settings, 0, sizeof(settings));
    settings.mVersion = 4;
    // The interval is in seconds: 1024 frames, four blocks, become about 0.0213.
    settings.mUpdateInterval = float(intervalFrames) / K_EFFECT_RATE;
    settings.mCentreLevel = 1.0f;
    settings.mDirect = direct;
    return settings;
}

// What one voice reads and writes while it mixes. The plug-ins are given the addresses of mScript
// and mOut, so an object of this type must not move once its voice exists.
struct PanVoice {
    SignalScript mScript;
    TapRecord mOut;
    Param maSource[1], maTap[1];
    Param maPan[5];
    Voice* mpVoice = nullptr;

    // Index 1 is the panner's place between the source and the tap. Valid only once mpVoice is
    // set.
    Pan3D* Pan() const { return static_cast<Pan3D*>(mpVoice->GetPlugIn(1)); }
    const std::vector<float>& Out(unsigned channel) const { return mOut.maChannels[channel]; }
};

class Pan3DTest : public EffectFixture {
protected:
    // [source, Pan3D, tap] with `outputs` outputs; maxDelay in seconds, maxPaths indirect paths.
    PanVoice& BuildPan(unsigned outputs, float maxDelay = 0.2f, int maxPaths = 0)
    {
        // Growing a deque at the back leaves its elements in place, so the returned reference and
        // the pointers set below outlast later calls in the same test.
        PanVoice& voice = maVoices.emplace_back();
        voice.maSource[0] = Param::Pointer(&voice.mScript);
        voice.maTap[0] = Param::Pointer(&voice.mOut);
        // Fills the whole array with defaults first; the two parameters after it must be set later
        // or they would be overwritten.
        InitConstructorParams(mpSystem, mEngine.Type("Pn30"), voice.maPan);
        voice.maPan[Pan3D::CONSTRUCTORPARAM_MAXDELAY] = Param::Float(maxDelay);
        voice.maPan[Pan3D::CONSTRUCTORPARAM_MAXINDIRECTPATHS] = Param::Int(maxPaths);
        voice.mpVoice = mEngine.CreateVoice(0, {{voice.maSource, mEngine.Type("TSg0"), 1},
                                                {voice.maPan, mEngine.Type("Pn30"), uint8_t(outputs)},
                                                {voice.maTap, mEngine.Type("TTp0"), uint8_t(outputs)}});
        EXPECT_NE(voice.mpVoice, nullptr);
        return voice;
    }
    // The record is kept until the test ends: the panner copies it when the command runs.
    void Apply(PanVoice& voice, const Pan3D::DSPSettings& record)
    {
        // The event passes just a pointer, and the command runs in a later mix. Copying into the
        // deque lets callers pass temporaries and reuse their own record.
        const Pan3D::DSPSettings& settings = maRecords.emplace_back(record);
        mpSystem->Lock();
        Param params[1];
        InitEventParams(mpSystem, mEngine.Type("Pn30"), Pan3D::EVENT_APPLYDSPSETTINGS, params);
        params[0] = Param::Pointer(const_cast<Pan3D::DSPSettings*>(&settings));
        voice.Pan()->Event1(Pan3D::EVENT_APPLYDSPSETTINGS, params);
        mpSystem->Unlock();
    }
    // The levels the pan law gives one source at `azimuth` on this voice's layout.
    static std::vector<float> KernelLevels(unsigned outputs, float azimuth)
    {
        // Asks the 2D pan kernel directly, with a normalisation of 1, and returns the row of its
        // single input, one level per output. It is the reference for the layout test.
        Pan2DKernel kernel;
        kernel.SpeakerConfig(int(outputs), 30.0f, 110.0f, 150.0f);
        Pan2DKernel::Emitter emitter;
        kernel.EmitterConfig(&emitter, 1, azimuth, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        Pan2DKernel::Levels levels = {};
        kernel.ComputeLevels(&emitter, 1, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, &levels);
        return std::vector<float>(levels[0], levels[0] + outputs);
    }

    std::deque<PanVoice> maVoices;
    std::deque<Pan3D::DSPSettings> maRecords;
};

// The impulse response of the panner's low-pass at `cutOff`, `count` samples long.
std::vector<float> LowPassImpulse(float cutOff, size_t count)
{
    // Uses the panner's own coefficient and filter functions on a one followed by zeros, in place.
    // The result checks delay and level around the filter, not the filter's design. `count` must
    // be at least 1.
    Pan3D::IIR2Data filter = {};
    Pan3D::LowPassCoefficients(&filter, cutOff, K_EFFECT_RATE);
    std::vector<float> samples(count, 0.0f);
    samples[0] = 1.0f;
    Pan3D::Iir2Filter(&filter, samples.data(), int(count));
    return samples;
}

// Index of the first sample whose magnitude is strictly above the threshold, or -1 if none is,
// which no expected arrival matches.
long FirstAbove(const std::vector<float>& samples, float threshold)
{
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::fabs(samples[i]) > threshold)
            return long(i);
    return -1;
}

TEST_F(Pan3DTest, AnImpulseComesOutDelayedLowPassedAndPannedWithTheDelayKeptInItsBounds)
{
    // A compile-time constant, so the signal function below can use it without capturing it.
    constexpr long K_AT = 100;
    const struct {
        float maxDelay, delay;
        long frames;
        const char* why;
    } cases[] = {
        {0.2f, Frames(4800), 4800, "0.1 s at 48 kHz"},
        {0.05f, 1.0f, 2400, "beyond the maximum: clamped to the delay line"},
        {0.2f, Frames(30), 256, "below 256 samples: raised to 256"},
    };
    for (const auto& c : cases) {
        PanVoice& voice = BuildPan(2, c.maxDelay);
        voice.mScript.mFunction = [](unsigned, long frame) { return frame == K_AT ? 1.0f : 0.0f; };
        const Pan3D::DSPSettings record = Record(DirectPath(0.0f, c.delay, K_NEW), 4800);
        // The same record twice, because one alone leaves the panner silent.
        Apply(voice, record);
        Apply(voice, record);
        // 30 blocks are 7680 frames. The latest arrival is frame 100 + 4800 = 4900, which leaves
        // room for the 1000 samples of filter response compared below.
        Mix(30);
        const std::vector<float> h = LowPassImpulse(12000.0f, 1000);
        for (unsigned ch = 0; ch < 2; ++ch) {
            const std::vector<float>& out = voice.Out(ch);
            EXPECT_EQ(FirstAbove(out, 1e-4f), K_AT + c.frames) << c.why;
            double worst = 0.0;
            for (long n = 0; n < long(out.size()); ++n) {
                // Frames since the impulse should have arrived: n = 4900 gives k = 0 in the first
                // case. A negative k expects silence.
                const long k = n - K_AT - c.frames;
                // 0.70711 is the equal-power level of a source straight ahead on two speakers.
                const float expected = k >= 0 && k < long(h.size()) ? 0.70711f * h[size_t(k)] : 0.0f;
                // Keeps the largest error, so a channel reports one failure rather than thousands.
                worst = std::max(worst, std::fabs(double(out[size_t(n)] - expected)));
            }
            EXPECT_LT(worst, 1e-5) << c.why << ", channel " << ch;
        }
        // The stored target is the delay after clamping, in frames: 2400 for the request of one
        // second with a 0.05 s line.
        EXPECT_FLOAT_EQ(voice.Pan()->CurrentDirect().mPath.mTargetDelay, float(c.frames)) << c.why;
    }
}

TEST_F(Pan3DTest, ANewPathCrossFadesWithTheOldOneOver64Frames)
{
    PanVoice& voice = BuildPan(2);
    // A constant input makes the output equal to the path's gain once the delay line and filter
    // have settled, so the fade can be read straight from the samples.
    voice.mScript.mFunction = [](unsigned, long) { return 1.0f; };
    // Left speaker, then a new path on the right speaker 1024 frames later.
    Apply(voice, Record(DirectPath(-30.0f, 0.0f, K_NEW), 1024));
    // The reset flag makes this a second path instead of a move of the first. The source therefore
    // jumps sides by cross-fade and does not sweep through the middle.
    Apply(voice, Record(DirectPath(30.0f, 0.0f, K_NEW), 1024));
    Mix(8);
    const std::vector<float>& left = voice.Out(0);
    const std::vector<float>& right = voice.Out(1);
    EXPECT_NEAR(left[1000], 1.0f, 1e-4f);
    EXPECT_NEAR(right[1000], 0.0f, 1e-4f);
    // The new path's low-pass starts from rest, so its first frames ring a little.
    for (int k = 12; k <= 64; ++k) {
        // A linear fade: at k = 32 both sides are at one half, and at k = 64 the old path is gone.
        EXPECT_NEAR(left[size_t(1024 + k)], 1.0f - float(k) / 64.0f, 1e-3f) << k;
        EXPECT_NEAR(right[size_t(1024 + k)], float(k) / 64.0f, 1e-3f) << k;
    }
    for (size_t n = 1024 + 64; n < 2048; ++n) {
        // Exact zero, since the old path is no longer rendered; the new one merely comes close to
        // 1 as its filter settles.
        ASSERT_EQ(left[n], 0.0f) << n;
        ASSERT_NEAR(right[n], 1.0f, 1e-4f) << n;
    }
    // The new path took the other direct slot, and the old slot is free again once its fade is
    // over.
    EXPECT_EQ(voice.Pan()->mpDirect[0].mPath.mActivity, Pan3D::ACTIVITY_INACTIVE);
    EXPECT_EQ(voice.Pan()->mCurrentDirect, 1);
}

TEST_F(Pan3DTest, ACutOffOfZeroRampsAPresentPathToSilence)
{
    PanVoice& voice = BuildPan(2);
    voice.mScript.mFunction = [](unsigned, long) { return 1.0f; };
    Apply(voice, Record(DirectPath(0.0f, 0.0f, K_NEW), 1024));
    // The path stays present; its gain target becomes zero. Without the continue flags this would
    // test the 64-frame cross-fade instead.
    Apply(voice, Record(DirectPath(0.0f, 0.0f, K_CONTINUE | Pan3D::PATHFLAG_PRESENT, 0.0f), 1024));
    Mix(12);
    const std::vector<float>& out = voice.Out(0);
    EXPECT_NEAR(out[1023], 0.70711f, 1e-4f);
    // A continuing path's gains move over the record's interval.
    EXPECT_NEAR(out[1024 + 512], 0.70711f / 2.0f, 1e-3f);
    // Starts at 1025 so that both samples compared lie inside the ramp. The ramp may not overshoot
    // or ring.
    for (size_t n = 1025; n < 2048; ++n)
        ASSERT_LE(out[n], out[n - 1]) << n;
    // 1024 + 1024 is the end of the ramp, and from there the output is exactly zero rather than
    // merely small.
    for (size_t n = 2048; n < out.size(); ++n)
        ASSERT_EQ(out[n], 0.0f) << n;
}

TEST_F(Pan3DTest, AnIndirectPathShorterThanTheDirectOneWaitsForIt)
{
    constexpr long K_AT = 50;
    PanVoice& voice = BuildPan(2, 0.2f, 1);
    voice.mScript.mFunction = [](unsigned, long frame) { return frame == K_AT ? 1.0f : 0.0f; };
    Pan3D::DSPSettings record = Record(DirectPath(-30.0f, Frames(1000), K_NEW), 4800);
    // The paths sit on opposite speakers, so each output channel carries one of them and their
    // arrivals can be told apart.
    record.maIndirect[0] = DirectPath(30.0f, Frames(300), K_NEW);
    Apply(voice, record);
    Apply(voice, record);
    Mix(12);
    EXPECT_EQ(FirstAbove(voice.Out(0), 1e-4f), K_AT + 1000);
    // The indirect path asked for 300 frames but is held back to the direct path's 1000, so both
    // arrive at frame 1050.
    EXPECT_EQ(FirstAbove(voice.Out(1), 1e-4f), K_AT + 1000);
}

TEST_F(Pan3DTest, AContinuingPathsDelayMovesAtMost099SamplesPerFrame)
{
    const struct {
        long from, to;
        float step;
    } cases[] = {
        {256, 7200, 0.99f},
        {7200, 256, -0.99f},
        {1000, 1512, 0.5f},
    };
    for (const auto& c : cases) {
        PanVoice& voice = BuildPan(2);
        voice.mScript.mFunction = Sine(1000.0);
        Apply(voice, Record(DirectPath(0.0f, Frames(double(c.from)), K_NEW), 1024));
        Apply(voice,
              Record(DirectPath(0.0f, Frames(double(c.to)), K_CONTINUE | Pan3D::PATHFLAG_PRESENT), 1024));
        Mix(5); // the second record applies at frame 1024, the fifth block's first
        const Pan3D::PathInfo& path = voice.Pan()->CurrentDirect().mPath;
        EXPECT_FLOAT_EQ(path.mDelayStep, c.step) << c.from << " to " << c.to;
        // One block of the second record has run, so the last case stands at 1000 + 256 * 0.5 =
        // 1128.
        EXPECT_NEAR(path.mDelay, float(c.from) + 256.0f * c.step, 1e-2f) << c.from << " to " << c.to;
    }
}

// Upward zero crossings of `samples` in [first, last), interpolated: the tone's frequency.
double MeasuredFrequency(const std::vector<float>& samples, size_t first, size_t last)
{
    // Linear interpolation places a crossing between two samples: -0.25 followed by 0.75 crosses
    // 0.25 after the first. The sign test ensures the divisor is not zero. `last` must not exceed
    // the number of samples.
    std::vector<double> crossings;
    for (size_t n = first + 1; n < last; ++n)
        if (samples[n - 1] < 0.0f && samples[n] >= 0.0f)
            crossings.push_back(double(n - 1) + double(samples[n - 1]) / double(samples[n - 1] - samples[n]));
    // One crossing gives no period to measure, so the answer is 0.
    if (crossings.size() < 2)
        return 0.0;
    // n crossings span n - 1 periods; dividing by their distance averages the error over the whole
    // window.
    return double(crossings.size() - 1) / (crossings.back() - crossings.front()) * K_EFFECT_RATE;
}

TEST_F(Pan3DTest, AMovingSourceShiftsTheToneByTheDelayRate)
{
    // The delay grows by 0.025 samples per frame: a receding source, heard at 0.975 of the pitch.
    constexpr int K_INTERVAL = 5120; // 20 blocks
    constexpr double K_RATE = 0.025;
    constexpr double K_TONE = 1000.0;
    PanVoice& voice = BuildPan(2, 0.5f);
    voice.mScript.mFunction = Sine(K_TONE);
    // Record k asks for the delay reached after k intervals, 128 frames more each time: 2000,
    // 2128, 2256. The delay rate says the same as a slope, 0.025 samples per frame.
    const auto record = [&](int k) {
        Pan3D::Path path =
            DirectPath(0.0f, Frames(2000.0 + K_RATE * K_INTERVAL * k), k == 0 ? K_NEW : K_CONTINUE);
        path.mFlags |= Pan3D::PATHFLAG_PRESENT;
        path.mDelayRate = float(K_RATE);
        return Record(path, K_INTERVAL);
    };
    Apply(voice, record(0));
    Apply(voice, record(1));
    for (int k = 2; k < 8; ++k) {
        // 20 blocks use up one interval before the next record is added, so one is always waiting
        // and the movement has no break.
        Mix(20);
        Apply(voice, record(k));
    }
    const std::vector<float>& out = voice.Out(0);
    // Leaves out the first two intervals, where the path starts up. The end, 6 * 5120 = 30720, is
    // exactly the number of frames mixed.
    const double measured = MeasuredFrequency(out, 2 * K_INTERVAL, 6 * K_INTERVAL);
    // f (1 - rate); the first run measured 974.9999 Hz, and the tolerance was frozen then.
    EXPECT_NEAR(measured, K_TONE * (1.0 - K_RATE), 0.05);
}

TEST_F(Pan3DTest, EveryLayoutPlacesTheSourceWhereThePanLawPutsIt)
{
    for (unsigned outputs : {2u, 4u, 6u, 8u}) {
        for (float azimuth : {0.0f, 90.0f}) {
            PanVoice& voice = BuildPan(outputs);
            voice.mScript.mFunction = [](unsigned, long) { return 1.0f; };
            const Pan3D::DSPSettings record = Record(DirectPath(azimuth, 0.0f, K_NEW), 4800);
            Apply(voice, record);
            Apply(voice, record);
            // 2560 frames stay within the first record's 4800, so the sample read at frame 2000 is
            // a settled level.
            Mix(10);
            const std::vector<float> levels = KernelLevels(outputs, azimuth);
            for (unsigned c = 0; c < outputs; ++c) {
                // The low-frequency output is the last channel of the six- and eight-output
                // layouts, and a panned source must leave it silent.
                const bool lfe = (outputs == 6 || outputs == 8) && c == outputs - 1;
                EXPECT_NEAR(voice.Out(c)[2000], lfe ? 0.0f : levels[c], 1e-4f)
                    << outputs << " outputs, azimuth " << azimuth << ", channel " << c;
            }
        }
    }
}

TEST_F(Pan3DTest, RecordsArrivingTooFastDropTheOldestWaitingOne)
{
    PanVoice& voice = BuildPan(2);
    voice.mScript.mFunction = [](unsigned, long) { return 1.0f; };
    // Four records before the first mix: the first is dropped, the others play in order, each
    // gain reached at the end of its interval.
    for (int k = 1; k <= 4; ++k) {
        // The first record, the one that gets dropped, is the only one with the reset flag. The
        // second must therefore start the path although it is marked as a continuation.
        Pan3D::Path path = DirectPath(0.0f, 0.0f, k == 1 ? K_NEW : K_CONTINUE | Pan3D::PATHFLAG_PRESENT);
        path.mGain = float(k);
        Apply(voice, Record(path, 1024));
    }
    // The three remaining records cover 3072 frames and 16 blocks make 4096, so the panner runs
    // out of records, as the last check expects.
    Mix(16);
    const std::vector<float>& out = voice.Out(0);
    EXPECT_NEAR(out[500], 2.0f * 0.70711f, 1e-3f); // the second record fades in over 64 frames
    // Frame 2047 is the last of the second interval, where the gain has just reached 3.
    EXPECT_NEAR(out[1023 + 1024], 3.0f * 0.70711f, 1e-2f);
    EXPECT_NEAR(out[1023 + 2048], 4.0f * 0.70711f, 1e-2f);
    EXPECT_EQ(voice.Pan()->RenderStateNow(), Pan3D::STATE_STARVED);
}

TEST_F(Pan3DTest, StopSilencesAtOnceAndANewPairOfRecordsStartsAgain)
{
    PanVoice& voice = BuildPan(2);
    voice.mScript.mFunction = [](unsigned, long) { return 1.0f; };
    const Pan3D::DSPSettings record = Record(DirectPath(0.0f, 0.0f, K_NEW), 4800);
    Apply(voice, record);
    Mix(2);
    EXPECT_EQ(voice.Out(0)[500], 0.0f) << "silent until two records";
    Apply(voice, record);
    Mix(2);
    EXPECT_NEAR(voice.Out(0)[1000], 0.70711f, 1e-4f);
    mpSystem->Lock();
    // Sent under the lock like the records; the event takes no parameters.
    voice.Pan()->Event1(Pan3D::EVENT_STOP, nullptr);
    mpSystem->Unlock();
    Mix(2);
    // Silence from the first frame after the stop, with no fade.
    for (size_t n = 1024; n < 1536; ++n)
        ASSERT_EQ(voice.Out(0)[n], 0.0f) << n;
    // The stop also discards the earlier records, so a full pair is needed to start again.
    Apply(voice, record);
    Apply(voice, record);
    Mix(2);
    EXPECT_NEAR(voice.Out(0)[1536 + 300], 0.70711f, 1e-4f);
}

TEST_F(Pan3DTest, TheOneBlockIsTakenAtCreationAndNothingWhileMixing)
{
    // Compared as a difference, so blocks of the same name that already exist do not matter.
    const int before = mEngine.mMemory.getNamedCount(
        "Vy::Audio::Core::Pan3D::Delay line, internal buffer and DSPSettingsLocal");
    PanVoice& voice = BuildPan(8, 0.5f, 32);
    EXPECT_EQ(mEngine.mMemory.getNamedCount(
                  "Vy::Audio::Core::Pan3D::Delay line, internal buffer and DSPSettingsLocal"),
              before + 1);
    voice.mScript.mFunction = Sine(440.0);
    Pan3D::DSPSettings record = Record(DirectPath(20.0f, 0.01f, K_NEW), 2048);
    // Fills every indirect slot with its own angle and delay, so the mixes below run with the
    // largest number of paths.
    for (int i = 0; i < Pan3D::K_MAX_PATHS; ++i)
        record.maIndirect[i] = DirectPath(float(i * 11), 0.02f + 0.001f * float(i), K_NEW);
    Apply(voice, record);
    Apply(voice, record);
    // Start-up is over before the allocation counter is read; from there on neither new records
    // nor mixing may change it.
    Mix(4);
    const int allocations = mEngine.mMemory.miAllocations.load();
    for (int k = 0; k < 4; ++k) {
        Apply(voice, record);
        // Eight blocks are 2048 frames, one record's interval, so records are used up as fast as
        // they arrive.
        Mix(8);
    }
    EXPECT_EQ(mEngine.mMemory.miAllocations.load(), allocations);
    const int live = mEngine.mMemory.miLive.load();
    mpSystem->Lock();
    EXPECT_TRUE(voice.mpVoice->Release());
    mpSystem->Unlock();
    // The voice's memory is checked after further mixes, not straight after the release.
    Mix(2);
    EXPECT_LT(mEngine.mMemory.miLive.load(), live);
}

TEST_F(Pan3DTest, FieldsThatAreNotNumbersNeverReachTheOutput)
{
    constexpr float K_NAN = std::numeric_limits<float>::quiet_NaN();
    constexpr float K_INF = std::numeric_limits<float>::infinity();
    const struct {
        // A pointer to a member lets one loop put the bad value into a different field each time,
        // in the direct and the indirect path alike.
        float Pan3D::Path::*field;
        float value;
        const char* name;
    } cases[] = {
        {&Pan3D::Path::mAzimuth, K_NAN, "azimuth"}, {&Pan3D::Path::mDistance, K_NAN, "distance"},
        {&Pan3D::Path::mGain, K_INF, "gain"},       {&Pan3D::Path::mCutOff, K_NAN, "cut-off"},
        {&Pan3D::Path::mDelay, K_NAN, "delay"},     {&Pan3D::Path::mDelayRate, K_NAN, "delay rate"},
        {&Pan3D::Path::mDelay, -K_INF, "delay"},    {&Pan3D::Path::mDelayRate, K_INF, "delay rate"},
    };
    for (const auto& c : cases) {
        PanVoice& voice = BuildPan(4, 0.2f, 1);
        voice.mScript.mFunction = Sine(440.0);
        Pan3D::DSPSettings record = Record(DirectPath(0.0f, 0.01f, K_NEW), 1024);
        record.maIndirect[0] = DirectPath(45.0f, 0.02f, K_NEW);
        Pan3D::DSPSettings bad = record;
        bad.mDirect.*c.field = c.value;
        bad.maIndirect[0].*c.field = c.value;
        // Continue flags apply the bad values to paths already playing, where they could enter
        // running gains, delays and filter state.
        bad.mDirect.mFlags = bad.maIndirect[0].mFlags = K_CONTINUE | Pan3D::PATHFLAG_PRESENT;
        Apply(voice, record);
        Apply(voice, bad);
        // A good record follows the bad one, so a value that had lodged in the filters or the
        // delay would still show up after it.
        Apply(voice, record);
        Mix(4);
        Apply(voice, bad);
        Mix(8);
        for (unsigned ch = 0; ch < 4; ++ch)
            for (float sample : voice.Out(ch))
                ASSERT_TRUE(std::isfinite(sample)) << c.name << " " << c.value << ", channel " << ch;
    }
    Pan3D::DSPSettings interval = Record(DirectPath(0.0f, 0.01f, K_NEW), 1024);
    // Here the record's length itself is not a number, while its paths are sound.
    interval.mUpdateInterval = K_NAN;
    PanVoice& voice = BuildPan(2);
    voice.mScript.mFunction = Sine(440.0);
    Apply(voice, interval);
    Apply(voice, interval);
    Mix(4);
    for (float sample : voice.Out(0))
        ASSERT_TRUE(std::isfinite(sample)) << "update interval";
}

TEST_F(Pan3DTest, AVoiceWithAnOutputCountOutsideTheLayoutsIsRefused)
{
    // Built by hand because BuildPan expects a voice to come back.
    maVoices.emplace_back();
    PanVoice& voice = maVoices.back();
    voice.maSource[0] = Param::Pointer(&voice.mScript);
    // Three outputs match none of the layouts of 2, 4, 6 or 8, and the refusal shows as a null
    // voice.
    EXPECT_EQ(mEngine.CreateVoice(
                  0, {{voice.maSource, mEngine.Type("TSg0"), 1}, {nullptr, mEngine.Type("Pn30"), 3}}),
              nullptr);
}

} // namespace
