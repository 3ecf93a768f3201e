/*
 * Tracks the tempo, beat time and meter of the audio passing through and puts the audio out
 * delayed by a fixed number of mixer blocks. Each hop of the mono sum becomes one onset value
 * (ODF) from a weighted spectrum, kept in a ring. Every quarter analysis frame of new values
 * restarts a step machine, which spreads the work over later blocks: peak extraction,
 * autocorrelation, period and meter, final period, then beat phase and confidence. Process drives
 * all of this in a fixed order, and the steps depend on the results that earlier ones leave in the
 * members. A silence detector runs beside them and holds the smoothing filters at their reset
 * values while the input is silent or restarting.
 */
#include "analysis/BeatDetect.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/convolution/Fft.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "VyAudioCore/mixer/Voice.h"

namespace Vy::Audio::Core {
namespace {

constexpr const char* K_BUFFERS_NAME = "Beat Detector External Memory Buffers";
constexpr const char* K_BEAT_DETECT_FFT_NAME = "FFT instance";
constexpr float K_SILENCE_THRESHOLD = 3.0518e-5f;
constexpr int K_SILENCE_STEP = 8;
// Halfway between meter 2 and 3, so a filter full of it is published as meter 3 with confidence 0.
constexpr float K_METER_RESET = 2.5f;
// The inverse square of 43, which puts the peak of the Rayleigh weighting at a period of 43 ODF
// values. At 48000 Hz with a hop of 512 that is 0.459 s, or about 131 BPM.
constexpr float K_RAYLEIGH_C = 1.0f / 1849.0f;
// Two binary multiples, then two ternary ones. Meter() relies on this order both for its
// comparison and for its fallbacks.
constexpr int K_METER_MULTIPLES[4] = {2, 4, 3, 6};

const ChannelMap kBeatDetectChannelMaps[] = {{-3, -4}, {-1, -1}};

const EnumMemberDesc kFrameSizeMembers[] = {
    {"BEATDETECTFRAMESIZE_256", "256", nullptr, 0},
    {"BEATDETECTFRAMESIZE_512", "512", nullptr, 1},
};
const EnumDesc kFrameSizeEnum = {"Beat Detect Frame Size", nullptr, 2, kFrameSizeMembers};
const EnumMemberDesc kCausalityMembers[] = {
    {"CAUSALITY_NONCAUSAL", "Non-causal", nullptr, 0},
    {"CAUSALITY_CAUSAL", "Causal", nullptr, 1},
};
const EnumDesc kCausalityEnum = {"Causality", nullptr, 2, kCausalityMembers};

// The first three rows are the constructor parameters, the other seven the attributes. The
// tool-side table lists them in the same order, so a row moved here must move there too. The
// constructor defaults equal the values CreateInstance uses when it gets no parameters.
ParameterDescRunTime sBeatDetectParameters[] = {
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(1.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(0.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_INT, PARAMUNIT_BPM), Param::Double(400.0), 40.0, 1000.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_BPM, true), Param::Double(120.0), 0.0, 1200.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS, true), Param::Double(0.5), 0.0, 10.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_NONE, true), Param::Double(0.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_INT, PARAMUNIT_NONE, true), Param::Double(2.0), 2.0, 3.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_NONE, true), Param::Double(0.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(4.0), 0.75, 10.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.03), 0.0, 10.0, nullptr},
};

const ParameterDescToolSide kBeatDetectParameterToolSide[] = {
    {"CONSTRUCTORPARAM_BEATDETECTFRAMESIZE", "Beat Detect Frame Size",
     "Analysis frame in ODF values; longer frames track slower tempos.", 0.0, 1.0, &kFrameSizeEnum, 1},
    {"CONSTRUCTORPARAM_CAUSALITY", "Causality",
     "Non-causal delays the audio by one analysis frame and predicts beats inside it.", 0.0, 1.0,
     &kCausalityEnum, 1},
    {"CONSTRUCTORPARAM_MAXIMUMBEATSPERMINUTE", "Maximum Beats Per Minute (BPM)", "Fastest tempo tracked.",
     160.0, 320.0, nullptr, 1},
    {"ATTRIBUTE_GETBEATSPERMINUTE", "BPM", "Measured tempo.", 40.0, 480.0, nullptr, 1},
    {"ATTRIBUTE_GETBEATTIME", "Beat Time", "Time until the next beat.", 0.0, 1.5, nullptr, 1},
    {"ATTRIBUTE_GETBEATCONFIDENCE", "Beat Confidence", "Smoothed confidence in tempo and beat time.", 0.0,
     1.0, nullptr, 1},
    {"ATTRIBUTE_GETMETER", "Meter", "2 binary, 3 ternary.", 2.0, 3.0, nullptr, 1},
    {"ATTRIBUTE_GETMETERCONFIDENCE", "Meter Confidence", "Confidence of the meter.", 0.0, 1.0, nullptr, 1},
    {"ATTRIBUTE_SETFILTERSRESPONSETIME", "Filters Response Time",
     "Response time of the confidence and meter smoothing.", 0.005, 10.0, nullptr, 1},
    {"ATTRIBUTE_SETZERORUNDETECTTIME", "Zero Run Detect", "Length of input silence that suspends tracking.",
     0.005, 0.5, nullptr, 1},
};

const PlugInDescToolSide kBeatDetectToolSide = {"Beat Detect", "Tempo, beat time and meter of music."};

const PlugInModule kBeatDetectModule = {nullptr, nullptr, &BeatDetect::Process, nullptr};

// Rounds a count of floats up to a multiple of four, 16 bytes, so that parts laid end to end in
// one aligned block stay aligned: 1026 becomes 1028.
size_t BeatDetectAlign16(size_t floats)
{
    return (floats + 3) & ~size_t(3);
}

float Mean(const float* values, int count)
{
    float sum = 0.0f;
    for (int i = 0; i < count; ++i)
        sum += values[i];
    return sum / float(count);
}

void* AllocateFft(Allocator::ICoreAllocator* allocator, int complexSize)
{
    void* fft = allocator->Alloc(FftInstanceBytes(complexSize), K_BEAT_DETECT_FFT_NAME, 0,
                                 K_FFT_INSTANCE_ALIGNMENT, 0);
    if (fft) {
        // The table fill is passed no size, so the header that records it is written first.
        FftWriteHeader(fft, complexSize);
        FftFillTables(fft);
    }
    return fft;
}

} // namespace

PlugInDescRunTime BeatDetect::sPlugInDescRunTime =
    MakePlugInDesc("BeatDetect", &BeatDetect::GetSize, &BeatDetect::CreateInstance, &kBeatDetectModule,
                   kBeatDetectChannelMaps, sBeatDetectParameters, nullptr, nullptr, "Bea0",
                   PLUGINTYPE_STANDARD, 3, K_NUM_ATTRIBUTES, 0, 0);
const PlugInRegistration BeatDetect::sRegistration = {
    &sPlugInDescRunTime, &kBeatDetectToolSide, kBeatDetectParameterToolSide, nullptr, nullptr, true, false};

uint32_t BeatDetect::GetSize(const PlugInConfig1*)
{
    return sizeof(BeatDetect);
}

// Halves the hop as the rate halves, which keeps the time between ODF values similar: 10.7 ms at
// 48000 Hz, 8 ms at 32000 and at 16000 Hz.
int32_t BeatDetect::HopFor(float rate)
{
    if (rate >= 40000.0f)
        return 512;
    if (rate >= 20000.0f)
        return 256;
    if (rate >= 10000.0f)
        return 128;
    return 64;
}

// Converts a response time to a number of analyses, one analysis being analysisHop ODF values.
// With 4 s, a hop of 512 at 48000 Hz and an analysis hop of 128, one analysis lasts 1.365 s and
// the length is 4.65, cut to 4.
int32_t BeatDetect::FilterLength(float responseTime, float odfPeriod, int32_t analysisHop)
{
    const float length = responseTime / (odfPeriod * float(analysisHop) * 0.63f);
    // The negated comparison also catches NaN. The result must be at least 1, as it is used as a
    // divisor and as a modulus.
    if (!(length >= 1.0f))
        return 1;
    return length >= float(K_FILTER_CAPACITY) ? K_FILTER_CAPACITY : int32_t(length);
}

void BeatDetect::InitializeParameters(System* system)
{
    mRate = system->mSampleRate > 0.0f ? system->mSampleRate : 48000.0f;
    mHop = HopFor(mRate);
    mChunk = std::min(mHop, int32_t(K_MIX_FRAMES));
    mOdfPeriod = float(mHop) / mRate;
    mFramePeriod = float(K_MIX_FRAMES) / mRate;
    mAnalysisHop = mFrame / 4;
    // Until here the shortest period holds the maximum BPM from the constructor parameters.
    const int32_t maxBpm = std::clamp(mShortestPeriod, 40, 1000);
    // From here on the member counts ODF values instead of BPM: 400 BPM at 48000 Hz gives 60 /
    // (400 * 0.010667) = 14.06, so 14. At least 1 is kept because periods are divided by.
    mShortestPeriod = std::max(1, int32_t(60.0f / (float(maxBpm) * mOdfPeriod)));
    // The number of mixer blocks that one whole analysis frame spans. It serves both as the extra
    // delay of the non-causal mode and as the waiting time after silence.
    mRestartFrames = mFrame * mHop / K_MIX_FRAMES;
    mDelayFrames = (mHop <= 256 ? 4 : 9) + (mbCausal ? 0 : mRestartFrames);
    mTempo = mAttributes[ATTRIBUTE_GETBEATSPERMINUTE].GetFloat();
    mBeatPeriod = 60.0f / mTempo;
    mTimeToNextBeat = mAttributes[ATTRIBUTE_GETBEATTIME].GetFloat();
    mSmoothedConfidence = mAttributes[ATTRIBUTE_GETBEATCONFIDENCE].GetFloat();
    mSmoothedMeter = K_METER_RESET;
    mStep = K_IDLE_STEP;
    mTrackingState = TRACKING_GENERAL;
    mZeroRunState = ZERORUN_RUNNING;
    mNextBeat = -1;
}

bool BeatDetect::AllocateBuffers()
{
    // Two hops of samples plus one extra complex bin, because the real transform works in place
    // and yields mHop + 1 bins.
    const size_t frame = BeatDetectAlign16(2 * size_t(mHop) + 2);
    const size_t total = 2 * frame + BeatDetectAlign16(2 * size_t(mHop)) +
                         BeatDetectAlign16(2 * size_t(mFrame) + 2) + BeatDetectAlign16(size_t(mFrame) + 16) +
                         BeatDetectAlign16(size_t(mFrame) + 8) +
                         size_t(mDelayFrames) * K_MIX_FRAMES * std::max<size_t>(1, mNumOutputChannels);
    mpExternal =
        static_cast<float*>(mpSystem->mpAllocator->Alloc(sizeof(float) * total, K_BUFFERS_NAME, 0, 16, 0));
    if (!mpExternal)
        return false;
    // The zeros matter: the delay ring plays silence until it has been filled once, and the first
    // analyses see empty history instead of garbage.
    std::memset(mpExternal, 0, sizeof(float) * total);
    float* at = mpExternal;
    // Each step moves on by the size of the buffer just placed, so the order and sizes here must
    // match the sum above.
    mapFftFrames[0] = at;
    mapFftFrames[1] = at += frame;
    mpHann = at += frame;
    mpAutocorrelation = at += BeatDetectAlign16(2 * size_t(mHop));
    mpPreProcess = at += BeatDetectAlign16(2 * size_t(mFrame) + 2);
    mpOdfRing = at += BeatDetectAlign16(size_t(mFrame) + 16);
    mpDelayRing = at + BeatDetectAlign16(size_t(mFrame) + 8);
    return true;
}

bool BeatDetect::InitFFTs()
{
    // The sizes are in complex values: mHop serves a real transform of 2 * mHop samples, mFrame
    // one of 2 * mFrame. If either allocation fails, CreateInstance frees whatever was obtained.
    mpOdfFft = AllocateFft(mpSystem->mpAllocator, mHop);
    mpAutocorrelationFft = AllocateFft(mpSystem->mpAllocator, mFrame);
    return mpOdfFft && mpAutocorrelationFft;
}

void BeatDetect::FreeBuffers()
{
    Allocator::ICoreAllocator* allocator = mpSystem->mpAllocator;
    // Copes with a partly built instance, and clears each pointer so that a second call frees
    // nothing twice.
    for (void** buffer : {reinterpret_cast<void**>(&mpExternal), &mpOdfFft, &mpAutocorrelationFft}) {
        if (*buffer)
            allocator->Free(*buffer, 0);
        *buffer = nullptr;
    }
}

bool BeatDetect::CreateInstance(PlugIn* instance, const Param* constructorParams)
{
    BeatDetect* detector = Initialize<BeatDetect>(instance);
    // Must come before InitializeParameters, which takes the starting tempo, beat time and
    // confidence from the attributes.
    detector->InitializeAttributes(detector->mAttributes);
    detector->mFrame = 512;
    detector->mbCausal = false;
    detector->mShortestPeriod = 400;
    if (constructorParams) {
        detector->mFrame = constructorParams[CONSTRUCTORPARAM_BEATDETECTFRAMESIZE].mInt == 0 ? 256 : 512;
        detector->mbCausal = constructorParams[CONSTRUCTORPARAM_CAUSALITY].mInt == CAUSALITY_CAUSAL;
        detector->mShortestPeriod = constructorParams[CONSTRUCTORPARAM_MAXIMUMBEATSPERMINUTE].mInt;
    }
    detector->InitializeParameters(detector->mpSystem);
    if (!detector->AllocateBuffers() || !detector->InitFFTs()) {
        detector->FreeBuffers();
        return false;
    }
    const int32_t n2 = 2 * detector->mHop;
    for (int32_t n = 0; n < n2; ++n)
        detector->mpHann[n] = 0.5f - 0.5f * std::cos(2.0f * float(M_PI) * float(n) / float(n2));
    // Periods shorter than the fastest allowed tempo get weight 0 and so can't win the comb.
    for (int32_t t = 0; t < detector->mAnalysisHop; ++t)
        detector->maRayleigh[t] =
            t < detector->mShortestPeriod
                ? 0.0f
                : float(t) * K_RAYLEIGH_C * std::exp(-float(t * t) * K_RAYLEIGH_C / 2.0f);
    // Lag k of the autocorrelation sums only mFrame - k products. Dividing by that count stops
    // long lags from scoring lower just because they overlap less.
    for (int32_t k = 0; k < detector->mFrame; ++k)
        detector->maNormalisation[k] = 1.0f / float(detector->mFrame - k);
    const float delay = float(detector->mDelayFrames * K_MIX_FRAMES);
    detector->mLatencyFrames = delay;
    detector->SetDecayContribution(delay);
    return true;
}

void BeatDetect::ReleaseEvent()
{
    FreeBuffers();
}

void BeatDetect::ApplyAttributeChanges()
{
    const float responseTime = mAttributes[ATTRIBUTE_SETFILTERSRESPONSETIME].GetFloat();
    if (responseTime != mLastResponseTime) {
        mLastResponseTime = responseTime;
        mFilterLength = FilterLength(responseTime, mOdfPeriod, mAnalysisHop);
        // The length may have shrunk, so the history and the write index start over; an old index
        // could lie beyond the new length.
        std::fill(std::begin(maConfidenceFilter), std::end(maConfidenceFilter), 0.0f);
        mConfidenceIndex = 0;
        std::fill(std::begin(maMeterFilter), std::end(maMeterFilter), K_METER_RESET);
        mMeterIndex = 0;
    }
    const float zeroRunTime = mAttributes[ATTRIBUTE_SETZERORUNDETECTTIME].GetFloat();
    if (zeroRunTime != mLastZeroRunTime) {
        mLastZeroRunTime = zeroRunTime;
        // Held in samples: 0.5 s at 48000 Hz is 24000. A new length also drops any silence or
        // restart in progress.
        mZeroRunLength = int32_t(std::clamp(zeroRunTime, 0.0f, 10.0f) * mRate);
        mSilentSamples = 0;
        mRestartCountdown = 0;
        mZeroRunState = ZERORUN_RUNNING;
    }
}

// Each chunk of the mono sum goes into the current frame's second half and the other frame's first
// half, so every frame holds the previous hop followed by the current one.
void BeatDetect::SaveMonoToFFTBuffers(const SampleBuffer* in)
{
    // A hop longer than a mixer block is gathered over several calls. A shorter one makes the loop
    // below finish several hops in a single call.
    const int32_t subBlocks = mHop > K_MIX_FRAMES ? mHop / K_MIX_FRAMES : 1;
    for (int32_t start = 0; start < K_MIX_FRAMES; start += mChunk) {
        float* current = mapFftFrames[mCurrentFrame];
        float* other = mapFftFrames[1 - mCurrentFrame];
        const int32_t at = mSubBlock * mChunk;
        for (int32_t i = 0; i < mChunk; ++i) {
            float mono = 0.0f;
            for (unsigned c = 0; c < mNumInputChannels; ++c)
                mono += in->Channel(c)[start + i];
            current[mHop + at + i] = mono;
            other[at + i] = mono;
            if (i % K_SILENCE_STEP == 0)
                mSilenceMeasure += std::fabs(mono);
        }
        mHopFill += mChunk;
        mSubBlock = (mSubBlock + 1) % subBlocks;
        if (mHopFill < mHop)
            continue;
        const int32_t n2 = 2 * mHop;
        // The window overwrites the frame in place. This loses nothing, since the samples of this
        // hop are already in the other frame, and both halves of this one are refilled before its
        // next transform.
        for (int32_t n = 0; n < n2; ++n)
            current[n] *= mpHann[n];
        current[n2] = current[n2 + 1] = 0.0f;
        FFT_ForwardReal(mpOdfFft, current);
        float odf = 0.0f;
        // Bin j counts j + 1 times, so the broad high-frequency energy of an attack raises the
        // value more than a steady bass note does.
        for (int32_t j = 0; j <= mHop; ++j)
            odf += float(j + 1) * (current[2 * j] * current[2 * j] + current[2 * j + 1] * current[2 * j + 1]);
        mpOdfRing[mOdfWrite] = odf / float(mHop + 1);
        mOdfWrite = (mOdfWrite + 1) % (mFrame + 8);
        mCurrentFrame = 1 - mCurrentFrame;
        mHopFill = 0;
        if (++mNewOdf >= mAnalysisHop)
            CopyOdfSourceToOdfPreProcBuffer();
    }
}

void BeatDetect::CopyOdfSourceToOdfPreProcBuffer()
{
    const int32_t ring = mFrame + 8;
    // After the wrap mOdfWrite points at the oldest value, so starting there puts the history in
    // time order.
    for (int32_t i = 0; i < ring; ++i)
        mpPreProcess[i] = mpOdfRing[(mOdfWrite + i) % ring];
    for (int32_t i = 0; i < 8; ++i)
        mpPreProcess[ring + i] = mpOdfRing[ring - 1 - i];
    mNewOdf = 0;
    // Step 0 marked as done makes Process move on to step 1 in a later block. An analysis still
    // under way is abandoned, since its input has just been replaced.
    mStep = 0;
    mbStepDone = true;
}

// b[k] = max(0, b[k + 8] - mean of b[k .. k + 16]), in place with a running sum.
void BeatDetect::BeatAnalysisPreProcess()
{
    float* b = mpPreProcess;
    float sum = 0.0f;
    for (int32_t i = 0; i < 17; ++i)
        sum += b[i];
    for (int32_t k = 0; k < mFrame; ++k) {
        const float value = std::max(0.0f, b[k + 8] - sum / 17.0f);
        // The sum must drop b[k] before the result overwrites it. Later windows start above k, so
        // they still read the original values. Level input yields 0, and a lone spike of 17 among
        // zeros yields 16.
        sum += b[k + 17] - b[k];
        b[k] = value;
    }
}

void BeatDetect::DoAutoCorrelationFreqDomain()
{
    float* a = mpAutocorrelation;
    std::memcpy(a, mpPreProcess, sizeof(float) * size_t(mFrame));
    // Padding to twice the length keeps the correlation from wrapping round, so late onsets aren't
    // matched with early ones.
    std::memset(a + mFrame, 0, sizeof(float) * size_t(mFrame + 2));
    FFT_ForwardReal(mpAutocorrelationFft, a);
    for (int32_t j = 0; j <= mFrame; ++j) {
        // The inverse transform of the power spectrum is the autocorrelation, which is far cheaper
        // than summing the products for each lag.
        a[2 * j] = a[2 * j] * a[2 * j] + a[2 * j + 1] * a[2 * j + 1];
        a[2 * j + 1] = 0.0f;
    }
    FFT_InverseReal(mpAutocorrelationFft, a);
    for (int32_t k = 0; k < mFrame; ++k)
        a[k] *= maNormalisation[k];
}

// The comb score of period t: its first `elements` multiples m, each the mean of a over
// m t - m + 1 to m t + m - 1, weighted.
float BeatDetect::PeriodScore(int32_t t, const float* weights, int elements) const
{
    const float* a = mpAutocorrelation;
    float score = 0.0f;
    for (int m = 1; m <= elements; ++m) {
        float sum = 0.0f;
        // The window widens with m because an error in t grows m times: for t = 40 and m = 4 it
        // covers lags 157 to 163. For t = 127, the longest period searched in a 512 frame, it ends
        // at lag 511, the last one.
        for (int32_t i = m * t - m + 1; i <= m * t + m - 1; ++i)
            sum += a[std::clamp(i, 0, mFrame - 1)];
        score += sum / float(2 * m - 1);
    }
    return weights[t] * score;
}

int32_t BeatDetect::ApplyBeatPeriodComb(const float* weights, int elements) const
{
    // Remains the answer when no score is above zero, as in silence, so callers never get a period
    // of 0. On a tie the shorter period wins.
    int32_t best = mShortestPeriod;
    float bestScore = 0.0f;
    const int32_t last = std::min(std::max(mShortestPeriod + 1, mAnalysisHop), mAnalysisHop);
    for (int32_t t = mShortestPeriod; t < last; ++t) {
        const float score = PeriodScore(t, weights, elements);
        if (score > bestScore) {
            bestScore = score;
            best = t;
        }
    }
    return best;
}

void BeatDetect::GeneralPeriod()
{
    // Keeps the last three results, newest first, for the consistency test in FinalPeriod.
    maGeneralPeriods[2] = maGeneralPeriods[1];
    maGeneralPeriods[1] = maGeneralPeriods[0];
    maGeneralPeriods[0] = ApplyBeatPeriodComb(maRayleigh, 4);
}

void BeatDetect::Meter()
{
    const float* a = mpAutocorrelation;
    const int32_t p = maGeneralPeriods[0];
    float v[4] = {};
    for (int i = 0; i < 4; ++i) {
        const int m = K_METER_MULTIPLES[i];
        if (m * p + m - 1 < mFrame) {
            float sum = 0.0f;
            for (int32_t k = m * p - m + 1; k <= m * p + m - 1; ++k)
                sum += a[k];
            v[i] = sum / float(2 * m - 1);
        } else {
            // A multiple whose window leaves the frame borrows the value of the smaller multiple
            // in its pair, which keeps both sums at two terms. With p = 100 in a 512 frame, 6 p is
            // out of reach and counts as 3 p.
            v[i] = i == 1 ? v[0] : i == 3 ? v[2] : 0.0f;
        }
    }
    mInstantMeter = v[2] + v[3] > v[0] + v[1] ? 3 : 2;
    if (mZeroRunState == ZERORUN_RUNNING) {
        maMeterFilter[mMeterIndex] = float(mInstantMeter);
        mMeterIndex = (mMeterIndex + 1) % mFilterLength;
    } else {
        std::fill(std::begin(maMeterFilter), std::end(maMeterFilter), K_METER_RESET);
        mMeterIndex = 0;
    }
    mSmoothedMeter = Mean(maMeterFilter, mFilterLength);
}

void BeatDetect::BuildContextWeights()
{
    for (int32_t t = 0; t < mAnalysisHop; ++t) {
        // A bell around the context period: 4 values off weighs 0.61, 8 off 0.14. The tiny
        // constant keeps distant periods above zero, so they can still win when nothing near
        // scores.
        const float d = float(t - mContextPeriod);
        maContext[t] = t < mShortestPeriod ? 0.0f : std::exp(-d * d / 32.0f) + 1.0e-18f;
    }
}

void BeatDetect::FinalPeriod()
{
    const int32_t pg = maGeneralPeriods[0];
    // The newest period may differ from the two before it by at most 3 in total: 47 after 46 and
    // 47 gives 1 and passes.
    const bool consistent = std::abs(2 * pg - maGeneralPeriods[1] - maGeneralPeriods[2]) <= 3;
    if (mTrackingState == TRACKING_GENERAL) {
        if (consistent && !mbSuspended) {
            // Once locked, the search favours periods near this one. The context branch below runs
            // in the same call, so the new weights take effect at once.
            mContextPeriod = pg;
            BuildContextWeights();
            mTrackingState = TRACKING_CONTEXT;
        } else {
            mFinalPeriod = pg;
        }
    } else if (mTrackingState == TRACKING_NEW_CONTEXT) {
        BuildContextWeights();
        mTrackingState = TRACKING_CONTEXT;
    }
    if (mTrackingState == TRACKING_CONTEXT) {
        const int32_t pc = ApplyBeatPeriodComb(maContext, mInstantMeter == 2 ? 4 : 3);
        // The general search has settled on a tempo well away from the context. Its period is used
        // right away, and the weights are rebuilt around it at the next analysis.
        if (std::abs(pc - pg) >= 9 && consistent) {
            mTrackingState = TRACKING_NEW_CONTEXT;
            mContextPeriod = pg;
            mFinalPeriod = pg;
        } else {
            mFinalPeriod = pc;
            // The phase window depends only on the period and the causality, so it is rebuilt only
            // when the period changes. It peaks at one period and is half as wide in causal mode.
            if (pc != mPhaseWindowPeriod) {
                mPhaseWindowPeriod = pc;
                const float s = float(pc) / (mbCausal ? 8.0f : 4.0f);
                for (int32_t k = 0; k < 2 * mAnalysisHop; ++k) {
                    const float d = float(k - pc);
                    maPhaseWindow[k] = std::exp(-d * d / (2.0f * s * s)) + 1.0e-18f;
                }
            }
        }
    }
    // A period of 47 at 48000 Hz with a hop of 512 is 0.501 s, or 119.7 BPM.
    mBeatPeriod = float(mFinalPeriod) * mOdfPeriod;
    mTempo = 60.0f / mBeatPeriod;
}

// Tries each phase of a pulse train over the ODF frame and returns an offset from 0 to period - 1.
// Non-causal, it is the index of the first beat; causal, it is how far the last beat lies before
// the frame's end. With period 40 and a best phi of 30 it is 10: beats at 10, 50, 90, or a last
// beat at 502 of 512.
int32_t BeatDetect::DetermineAlpha(int32_t period, int trackingState) const
{
    const float* b = mpPreProcess;
    const int32_t k = mFrame / period;
    const bool weighted = trackingState == TRACKING_CONTEXT && mNextBeat > 0;
    const int32_t offset = mAnalysisHop - mNextBeat;
    int32_t best = 1;
    float bestScore = 0.0f;
    for (int32_t phi = 1; phi <= period; ++phi) {
        float score = 0.0f;
        for (int32_t i = 1; i <= k; ++i) {
            const int32_t at = mbCausal ? mFrame - i * period + phi : i * period - phi;
            score += b[at] * float(mFrame - at) / float(mFrame);
        }
        if (weighted) {
            // The distance from the last beat predicted by the previous analysis to this
            // candidate; the window peaks when it is one period. Non-causal with an analysis hop
            // of 128, a last beat at 110 and period 40, a first beat at 22 gives 18 + 22 = 40.
            const int32_t w = mbCausal ? offset + phi : offset + period - phi;
            score *= maPhaseWindow[std::clamp(w, 0, 2 * mAnalysisHop - 1)];
        }
        if (score > bestScore) {
            bestScore = score;
            best = phi;
        }
    }
    return period - best;
}

void BeatDetect::PhaseAndConfidence()
{
    const int32_t p = mFinalPeriod;
    mAlpha = DetermineAlpha(p, mTrackingState);
    const float x = float(mbCausal ? mAnalysisHop - p + mAlpha : mAnalysisHop - mAlpha) / float(p);
    int32_t n = int32_t(std::floor(x));
    // A beat exactly on the analysis hop belongs to the next analysis, so mNextBeat stays below
    // it. Non-causal with hop 128, period 40 and offset 8, x is 3, n becomes 2 and the beat is 88,
    // not 128.
    if (float(n) == x)
        --n;
    if (mbCausal) {
        mNextBeat = (n + 1) * p - mAlpha;
        mTimeToNextBeat = (float(mHop) * float(p - mAlpha) + 2.0f) / mRate;
    } else {
        mNextBeat = n * p + mAlpha;
        mTimeToNextBeat = (float(mHop) * float(mAlpha) + 2.0f) / mRate;
    }
    // Passing the general state leaves out the phase window, which gives an estimate independent
    // of earlier predictions to check mAlpha against.
    mGeneralAlpha = DetermineAlpha(maGeneralPeriods[0], TRACKING_GENERAL);
    float confidence = 0.0f;
    if (mZeroRunState == ZERORUN_RUNNING) {
        if (mTrackingState == TRACKING_NEW_CONTEXT)
            confidence = 0.5f;
        else if (mTrackingState == TRACKING_CONTEXT && std::abs(p - maGeneralPeriods[0]) <= 8)
            confidence = float(std::abs(mAlpha - mGeneralAlpha)) < float(p) / 4.0f ? 1.0f : 0.5f;
    }
    mInstantConfidence = confidence;
    if (mZeroRunState == ZERORUN_RUNNING) {
        maConfidenceFilter[mConfidenceIndex] = confidence;
        mConfidenceIndex = (mConfidenceIndex + 1) % mFilterLength;
    } else {
        std::fill(std::begin(maConfidenceFilter), std::end(maConfidenceFilter), 0.0f);
        mConfidenceIndex = 0;
    }
    mSmoothedConfidence = Mean(maConfidenceFilter, mFilterLength);
}

// Does at most one step per block to spread the cost. The steps that set mStep themselves leave it
// one below the next step, since Process increments it.
void BeatDetect::RunStep()
{
    if (mbStepDone)
        return;
    switch (mStep) {
    case 1:
        BeatAnalysisPreProcess();
        break;
    case 2:
        DoAutoCorrelationFreqDomain();
        break;
    case 3: // with the meter and its filter; the next step is 6
        GeneralPeriod();
        Meter();
        mStep = 5;
        break;
    case 6:
        FinalPeriod();
        break;
    case 7: // with the confidence and its filter; then idle
        PhaseAndConfidence();
        mStep = 9;
        break;
    default:
        // mbStepDone stays false here, which holds the machine idle until the next copy of the ODF
        // ring sets it.
        return; // idle
    }
    mbStepDone = true;
}

void BeatDetect::DetectZeroRun()
{
    if (mSilenceMeasure >= K_SILENCE_THRESHOLD) {
        // A run of silence is consecutive: signal while running starts the count again, so
        // scattered quiet frames never add up to a run.
        if (mZeroRunState == ZERORUN_RUNNING)
            mSilentSamples = 0;
        if (mZeroRunState == ZERORUN_SILENT) {
            mZeroRunState = ZERORUN_RESTARTING;
            mSilentSamples = 0;
            // Tracking stays suspended for one whole analysis frame after silence, until the
            // silent ODF values have left the history. The countdown already takes its first step
            // in this block.
            mRestartCountdown = mRestartFrames;
        }
        if (mZeroRunState == ZERORUN_RESTARTING && --mRestartCountdown <= 0) {
            mZeroRunState = ZERORUN_RUNNING;
            mSilentSamples = 0;
        }
    } else {
        mSilentSamples += K_MIX_FRAMES;
        if (mSilentSamples >= mZeroRunLength)
            mZeroRunState = ZERORUN_SILENT;
        else if (mZeroRunState == ZERORUN_RESTARTING && --mRestartCountdown <= 0) {
            mZeroRunState = ZERORUN_RUNNING;
            mSilentSamples = 0;
        }
    }
    mbSuspended = mZeroRunState != ZERORUN_RUNNING;
}

void BeatDetect::PublishAttributes()
{
    mAttributes[ATTRIBUTE_GETBEATTIME].SetFloat(mTimeToNextBeat);
    mAttributes[ATTRIBUTE_GETBEATSPERMINUTE].SetFloat(mTempo);
    mAttributes[ATTRIBUTE_GETBEATCONFIDENCE].SetFloat(mSmoothedConfidence);
    const float meter = std::floor(mSmoothedMeter + 0.5f);
    mAttributes[ATTRIBUTE_GETMETER].SetFloat(meter);
    // The distance to the nearest meter, scaled to 0 to 1: a smoothed 2.25 gives meter 2 with
    // confidence 0.5.
    mAttributes[ATTRIBUTE_GETMETERCONFIDENCE].SetFloat(1.0f - 2.0f * std::fabs(mSmoothedMeter - meter));
}

void BeatDetect::DelayAudio(Mixer* mixer)
{
    const SampleBuffer* in = mixer->mpCurrentBuffer;
    SampleBuffer* out = mixer->mpSpareBuffer;
    const unsigned channels = std::min(mNumInputChannels, mNumOutputChannels);
    for (unsigned c = 0; c < mNumOutputChannels; ++c) {
        float* dst = out->Channel(c);
        if (c >= channels) {
            std::memset(dst, 0, sizeof(float) * K_MIX_FRAMES);
            continue;
        }
        float* slot =
            mpDelayRing + (size_t(c) * size_t(mDelayFrames) + size_t(mDelayIndex)) * size_t(K_MIX_FRAMES);
        // The old block is read before the new one takes its slot, which makes the delay exactly
        // mDelayFrames blocks.
        std::memcpy(dst, slot, sizeof(float) * K_MIX_FRAMES);
        std::memcpy(slot, in->Channel(c), sizeof(float) * K_MIX_FRAMES);
    }
    // Moves once per block, after all channels, so that they share one position and stay aligned.
    mDelayIndex = (mDelayIndex + 1) % mDelayFrames;
    mixer->SwapBuffers();
}

int BeatDetect::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    BeatDetect* detector = static_cast<BeatDetect*>(plugIn);
    detector->ApplyAttributeChanges();
    // Between analyses the beat time runs on by itself: it counts down by one block and wraps by
    // the current beat period.
    detector->mTimeToNextBeat -= detector->mFramePeriod;
    if (detector->mTimeToNextBeat <= 0.0f)
        detector->mTimeToNextBeat += detector->mBeatPeriod;
    // Steps wait in blocks that begin with a hop half gathered, so the analysis work avoids those
    // blocks when a hop spans two of them.
    if (detector->mbStepDone && 2 * detector->mHopFill != detector->mHop) {
        detector->mStep = std::min(detector->mStep + 1, int32_t(K_IDLE_STEP));
        detector->mbStepDone = false;
    }
    // Cleared first because SaveMonoToFFTBuffers adds to it and DetectZeroRun judges the sum for
    // this block alone. RunStep follows both, so its filters see the current silence state.
    detector->mSilenceMeasure = 0.0f;
    detector->SaveMonoToFFTBuffers(mixer->mpCurrentBuffer);
    detector->DetectZeroRun();
    detector->RunStep();
    detector->PublishAttributes();
    detector->DelayAudio(mixer);
    return 1;
}

} // namespace Vy::Audio::Core
