/*
 * Turns reverb time, space size and brightness into comb and all-pass settings, and runs the mono
 * source through them. Process spots a change by comparing the attributes with the cached values,
 * plays the block, then has ConfigModelProcSide compute new settings into the ma arrays. The next
 * timer callback moves those into the filters and lines through ConfigureModel, and the following
 * Process updates the decay. mState carries this hand-over: CHANGED, COMPUTED, LINES_UPDATED,
 * STEADY, with OFF while the reverb time is 0.
 */
#include "delays/ReverbModel1.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "PlugInTimer.h"
#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Mixer.h"

namespace Vy::Audio::Core {
namespace {

// Sieve of Eratosthenes. The limit 14000 and K_NUM_PRIMES belong together: the result array has
// exactly one place for each prime found, so raising the limit alone would write past its end.
constexpr std::array<float, ReverbModel1::K_NUM_PRIMES> MakePrimes()
{
    std::array<bool, 14000> composite{};
    std::array<float, ReverbModel1::K_NUM_PRIMES> primes{};
    size_t count = 0;
    for (int n = 2; n < 14000; ++n) {
        if (composite[size_t(n)])
            continue;
        primes[count++] = float(n);
        // Smaller multiples of n were already struck out by smaller primes, so the start at n * n
        // loses nothing; the largest square, 13999 * 13999 = 195972001, still fits an int.
        for (int m = n * n; m < 14000; m += n)
            composite[size_t(m)] = true;
    }
    return primes;
}

// The grid of path lengths of the coefficient table, metres apart.
constexpr float K_GRID_STEP = 12.5f;
constexpr float K_MAX_PATH = 100.0f;

const ChannelMap kReverbModel1ChannelMaps[] = {{1, -3}, {-1, -1}};

// The constructor parameter comes first, then the attributes in the order of the Attribute enum;
// the tool-side table below keeps the same order. With the default reverb time of 0 the plug-in
// starts switched off.
ParameterDescRunTime sReverbModel1Parameters[] = {
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_METRES), Param::Double(2.0), 2.0, 80.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, 100.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_METRES), Param::Double(15.0), 2.0, 80.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT), Param::Double(1.0), 0.0, 100.0, nullptr},
};

const ParameterDescToolSide kReverbModel1ParameterToolSide[] = {
    {"CONSTRUCTORPARAM_MAXSPACESIZE", "Maximum Space Size",
     "Largest space size expected; sizes the comb lines.", 2.0, 80.0, nullptr, 1},
    {"ATTRIBUTE_SETREVERBTIME", "Reverb Time", "Reverberation time; 0 switches the reverb off.", 0.366, 5.0,
     nullptr, 1},
    {"ATTRIBUTE_SETSPACESIZE", "Space Size", "Average linear dimension of the space.", 2.0, 80.0, nullptr, 1},
    {"ATTRIBUTE_SETBRIGHTNESS", "Brightness", "Divides the comb low-pass coefficients; 1 is the model's own.",
     0.0, 100.0, nullptr, 1},
};

const PlugInDescToolSide kReverbModel1ToolSide = {"Reverb (Model)", "Comb and all-pass reverberator."};

const PlugInModule kReverbModel1Module = {nullptr, nullptr, &ReverbModel1::Process, nullptr};

// All-pass settings by group count: coefficient and delay in seconds of each all-pass.
struct AllPassSetting {
    float mG;
    float mSeconds;
};
// Row mGroups - 1 applies and only its first mGroups entries are read; the zeros are padding.
constexpr AllPassSetting kAllPassSettings[3][3] = {
    {{0.7f, 0.006f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
    {{0.63f, 0.00666667f}, {0.777778f, 0.0054f}, {0.0f, 0.0f}},
    {{0.63f, 0.00666667f}, {0.7f, 0.006f}, {0.777778f, 0.0054f}},
};

int32_t RoundHalfAway(float value)
{
    return int32_t(value < 0.0f ? value - 0.5f : value + 0.5f);
}

} // namespace

const std::array<float, ReverbModel1::K_NUM_PRIMES> ReverbModel1::mPrimesTo14000 = MakePrimes();

// Each block of 18 holds nine lengths, then nine coefficients. CalculateG1Values reads only the
// coefficients, at offsets 9, 27 and 45, and takes the lengths from K_GRID_STEP, so a change of
// grid has to be made in both places.
const float ReverbModel1::mG1Values[3 * 18 + 2] = {
    0,     12.5f, 25,    37.5f, 50,    62.5f, 75,    87.5f, 100,   0,     0.03f, 0.07f, 0.11f, 0.14f,
    0.16f, 0.18f, 0.22f, 0.24f, 0,     12.5f, 25,    37.5f, 50,    62.5f, 75,    87.5f, 100,   0,
    0.12f, 0.23f, 0.3f,  0.35f, 0.4f,  0.43f, 0.46f, 0.5f,  0,     12.5f, 25,    37.5f, 50,    62.5f,
    75,    87.5f, 100,   0,     0.31f, 0.45f, 0.53f, 0.57f, 0.61f, 0.64f, 0.67f, 0.7f,  0,     0};

PlugInDescRunTime ReverbModel1::sPlugInDescRunTime =
    MakePlugInDesc("ReverbModel1", &ReverbModel1::GetSize, &ReverbModel1::CreateInstance,
                   &kReverbModel1Module, kReverbModel1ChannelMaps, sReverbModel1Parameters, nullptr, nullptr,
                   "RM10", PLUGINTYPE_STANDARD, 1, 3, 0, 0);
const PlugInRegistration ReverbModel1::sRegistration = {&sPlugInDescRunTime,
                                                        &kReverbModel1ToolSide,
                                                        kReverbModel1ParameterToolSide,
                                                        nullptr,
                                                        nullptr,
                                                        true,
                                                        false};

uint32_t ReverbModel1::GetSize(const PlugInConfig1*)
{
    return sizeof(ReverbModel1);
}

// Spreads six lengths evenly from size / 1.25 up to 1.5 times that: a size of 15 gives 12, 13.2,
// 14.4, 15.6, 16.8 and 18 metres. The ascending order matters to CombDelays and CalculateG1Values.
float ReverbModel1::PathLengths(float spaceSize, float* lengths)
{
    float size = std::clamp(spaceSize, 2.0f, 83.3f);
    float first = size / 1.25f;
    if (1.5f * first > K_MAX_PATH) {
        first = 66.6667f;
        size = 83.3333f;
    }
    const float step = (std::min(K_MAX_PATH, 1.5f * first) - first) / 5.0f;
    for (int k = 0; k < K_COMBS; ++k)
        lengths[k] = first + float(k) * step;
    return size;
}

// Gives each comb the first unused prime above its path's travel time in samples: 12 m at 48000 Hz
// is about 1670.5 samples and becomes 1693. The search never goes back, so the lengths must
// ascend.
void ReverbModel1::CombDelays(const float* lengths, float rate, int32_t* delays) const
{
    // The longest path, just under 100 m, takes about 13916 samples at 48000 Hz, which the prime
    // table still covers; at a higher rate the search would run off its top.
    const float chosenRate = std::min(rate, K_COMB_RATE_LIMIT);
    int next = 0;
    for (int k = 0; k < K_COMBS; ++k) {
        const float target = lengths[k] / K_SPEED_OF_SOUND * chosenRate;
        while (next < K_NUM_PRIMES - 1 && !(mpPrimes[next] > target))
            ++next;
        delays[k] = int32_t(mpPrimes[next]);
        // Stepping past the chosen prime keeps the delays distinct even when two targets fall
        // between the same two primes, as can happen with a small space at a low rate.
        ++next;
    }
    // Above the limit the primes are stretched by the rate ratio and truncated, so they need not
    // be prime any more: at 96000 Hz 1693 becomes 3386.
    if (rate > K_COMB_RATE_LIMIT)
        for (int k = 0; k < K_COMBS; ++k)
            delays[k] = int32_t(float(delays[k]) * (rate / K_COMB_RATE_LIMIT));
}

// Computes settings only; the filters and lines take them in CreateInstance or ConfigureModel.
// They depend on the rate and the group count, not on the space size: two groups at 48000 Hz get
// delays of 320 and 259 samples.
void ReverbModel1::CalculateAllpass()
{
    const int row = mGroups - 1;
    for (int k = 0; k < mGroups; ++k) {
        maAllPassG[k] = kAllPassSettings[row][k].mG;
        maAllPassDelays[k] = RoundHalfAway(mSampleRate * kAllPassSettings[row][k].mSeconds);
    }
}

// Interpolates the table first between two reference rates, then between two path lengths. At
// 48000 Hz w is 0.08, so the 12.5 m entry is 0.08 * 0.12 + 0.92 * 0.31 = 0.295; a 12 m path has a
// = 0.04 against the 0 m entry of 0 and gets about 0.283. Rates outside 10000 to 50000 Hz use the
// nearest end.
int ReverbModel1::CalculateG1Values(float* g1, float rate, const float* lengths)
{
    const float x = std::clamp(rate, 10000.0f, 50000.0f);
    const float* rowA;
    const float* rowB;
    float w;
    if (x <= 25000.0f) {
        rowA = mG1Values + 9;
        rowB = mG1Values + 18 + 9;
        w = (25000.0f - x) / 15000.0f;
    } else {
        rowA = mG1Values + 18 + 9;
        rowB = mG1Values + 36 + 9;
        w = (50000.0f - x) / 25000.0f;
    }
    float y[9];
    for (int j = 0; j < 9; ++j)
        y[j] = w * rowA[j] + (1.0f - w) * rowB[j];
    for (int k = 0; k < K_COMBS; ++k) {
        int j = 0;
        // Stopping at 7 keeps y[j + 1] inside the nine entries. A length exactly on a grid point
        // stays in the lower cell with a = 0 and so takes that point's value.
        while (j < 7 && K_GRID_STEP * float(j + 1) < lengths[k])
            ++j;
        const float a = (K_GRID_STEP * float(j + 1) - lengths[k]) / K_GRID_STEP;
        g1[k] = a * y[j] + (1.0f - a) * y[j + 1];
    }
    // The largest coefficient stays below 1 whatever the brightness.
    const float divisor = std::max(mAttributes[ATTRIBUTE_SETBRIGHTNESS].GetFloat(), g1[K_COMBS - 1] + 0.001f);
    // The table rises with path length, so the last comb's coefficient is the largest and bounds
    // the others. With brightness 0 and a last value of 0.6 the divisor is 0.601, leaving about
    // 0.998.
    for (int k = 0; k < K_COMBS; ++k)
        g1[k] /= divisor;
    // Relies on mCachedBrightness still holding the previous value, so the caller must update it
    // only afterwards. A line is restarted here only if its stride reaches the delay plus 4,
    // rounded up to a multiple of 32 (1693 needs 1728); the others are left to ConfigureModel.
    if (mAttributes[ATTRIBUTE_SETBRIGHTNESS].GetFloat() != mCachedBrightness) {
        for (int k = 0; k < K_COMBS; ++k) {
            maCombFilters[k].mW1 = 0.0f;
            if (maCombLines[k].mStride >= ((maCombDelays[k] + 35) & ~31))
                RestartComb(k, maCombDelays[k] + 1);
        }
    }
    return 1;
}

// Leaves the comb's low-pass memory mW1 alone; both callers clear it themselves.
void ReverbModel1::RestartComb(int k, int32_t delay)
{
    maCombLines[k].Restart(delay);
}

// Computes the pending settings at the end of Process and does nothing in any state but CHANGED.
// The filter coefficients stay as they are until the timer runs ConfigureModel.
void ReverbModel1::ConfigModelProcSide(Mixer*)
{
    if (mState != STATE_CHANGED)
        return;
    const float spaceSize = mAttributes[ATTRIBUTE_SETSPACESIZE].GetFloat();
    const float brightness = mAttributes[ATTRIBUTE_SETBRIGHTNESS].GetFloat();
    bool lengthsChanged = false;
    if (spaceSize != mCachedSpaceSize) {
        mAttributes[ATTRIBUTE_SETSPACESIZE].SetFloat(PathLengths(spaceSize, maPathLengths));
        CombDelays(maPathLengths, mSampleRate, maCombDelays);
        CalculateG1Values(maG1, mSampleRate, maPathLengths);
        lengthsChanged = true;
    } else if (mSampleRate != mCachedSampleRate) {
        CombDelays(maPathLengths, mSampleRate, maCombDelays);
        CalculateG1Values(maG1, mSampleRate, maPathLengths);
        // The all-pass delays are fixed in seconds, so a new rate changes their sample counts;
        // clearing the flag has them recomputed below and their lines resized by the timer.
        mbAllPassConfigured = false;
    } else if (brightness != mCachedBrightness) {
        CalculateG1Values(maG1, mSampleRate, maPathLengths);
    }
    const float reverbTime = mAttributes[ATTRIBUTE_SETREVERBTIME].GetFloat();
    // Times up to the minimum give a loop gain of 0, and longer ones approach 1 without reaching
    // it: 1 s gives 1 - 0.366 = 0.634. A comb with a low-pass coefficient of 0.283 then gets 0.717
    // * 0.634, about 0.455.
    const float g2 = 1.0f - K_MIN_REVERB_TIME / std::max(reverbTime, K_MIN_REVERB_TIME);
    for (int k = 0; k < K_COMBS; ++k)
        maQ[k] = (1.0f - maG1[k]) * g2;
    if (!mbAllPassConfigured) {
        CalculateAllpass();
    } else if (lengthsChanged) {
        for (int k = 0; k < mGroups; ++k)
            maAllPassLines[k].Restart(maAllPassDelays[k]);
    }
    mState = STATE_COMPUTED;
    mCachedReverbTime = reverbTime;
    // Read back from the attribute because PathLengths may have clamped it; caching the requested
    // size instead would make the next Process see yet another change.
    mCachedSpaceSize = mAttributes[ATTRIBUTE_SETSPACESIZE].GetFloat();
    mCachedBrightness = brightness;
    mCachedSampleRate = mSampleRate;
}

// Runs in the timer because it may allocate. It returns 0 at the first line that cannot grow,
// which leaves the combs after that one with their old coefficients and delays.
int ReverbModel1::ConfigureModel()
{
    Allocator::ICoreAllocator* allocator = mpSystem->mpAllocator;
    for (int k = 0; k < K_COMBS; ++k) {
        CombFilter& comb = maCombFilters[k];
        comb.mB = -maG1[k];
        comb.mC = -maQ[k];
        comb.mD = -maG1[k];
        comb.mE = 1.0f / 6.0f;
        DelayLine& line = maCombLines[k];
        // One sample more than the chosen delay, with two more of capacity: 1693 gives a delay of
        // 1694 and a capacity of 1696. CreateInstance reserves the same delays[k] + 3, so sizes up
        // to the constructor's maximum fit at an unchanged rate.
        const int32_t delay = maCombDelays[k] + 1;
        // A line that already has the right delay and room is not restarted, so a change of reverb
        // time alone leaves the sounding tail in place.
        if (line.mDelay != delay || line.mCapacity < delay + 2) {
            if (!line.Resize(delay + 2, allocator))
                return 0;
            line.Restart(delay);
        }
    }
    if (!mbAllPassConfigured) {
        for (int k = 0; k < mGroups; ++k) {
            maAllPassFilters[k].mG = maAllPassG[k];
            maAllPassFilters[k].mGain = mAllPassGain;
            if (!maAllPassLines[k].Resize(maAllPassDelays[k] + 2, allocator))
                return 0;
            maAllPassLines[k].Restart(maAllPassDelays[k]);
        }
        // Set only once every all-pass line has been resized; after a failure the flag stays false
        // and the next configuration tries them again.
        mbAllPassConfigured = true;
    }
    return 1;
}

// Estimates how long the output rings after the input stops, once the timer has put new settings
// in place. Each tail is the delay plus the passes needed for the gain to fall to 1e-10: a delay
// of 288 with 0.7 takes about 64.6 passes, some 18880 samples in all.
void ReverbModel1::UpdateLatencyAndDecay()
{
    const float longest = float(maCombDelays[K_COMBS - 1]);
    // Pairs the longest delay with the first comb's gain, the largest since the low-pass
    // coefficients rise with length, so no comb outlasts the estimate. A gain of 0 makes the
    // logarithm minus infinity and the quotient 0, leaving just the delay.
    const float combTail = longest + (-10.0f * longest) / std::log10(maQ[0]);
    float allPassDelay = 0.0f;
    float allPassG = 0.0f;
    for (int k = 0; k < mGroups; ++k) {
        allPassDelay = std::max(allPassDelay, float(maAllPassDelays[k]));
        allPassG = std::max(allPassG, maAllPassG[k]);
    }
    const float allPassTail = allPassDelay + (-10.0f * allPassDelay) / std::log10(allPassG);
    const float reverbTime = mAttributes[ATTRIBUTE_SETREVERBTIME].GetFloat();
    SetDecayContribution(std::max(combTail + allPassTail, 2.0f * reverbTime * mSampleRate));
}

bool ReverbModel1::CreateInstance(PlugIn* instance, const Param* constructorParams)
{
    const unsigned outputs = instance->mNumOutputChannels;
    if (outputs != 1 && outputs != 2 && outputs != 4 && outputs != 6 && outputs != 8)
        return false;
    ReverbModel1* reverb = Initialize<ReverbModel1>(instance);
    reverb->InitializeAttributes(reverb->mAttributes);
    System* system = reverb->mpSystem;
    Allocator::ICoreAllocator* allocator = system->mpAllocator;
    reverb->mState = STATE_OFF;
    reverb->mSampleRate = system->mSampleRate;
    // The number of all-pass filters in use, which also picks the row of kAllPassSettings and the
    // channel spread in RunAllPasses.
    reverb->mGroups = outputs == 1 ? 1 : (outputs == 2 || outputs == 4) ? 2 : 3;

    // Without constructor parameters the capacities stay 0 and the comb lines wait for the first
    // configuration to be sized.
    int32_t capacities[K_COMBS] = {};
    if (constructorParams) {
        float lengths[K_COMBS];
        int32_t delays[K_COMBS];
        PathLengths(constructorParams[CONSTRUCTORPARAM_MAXSPACESIZE].GetFloat(), lengths);
        reverb->CombDelays(lengths, reverb->mSampleRate, delays);
        for (int k = 0; k < K_COMBS; ++k)
            capacities[k] = delays[k] + 3;
    }
    for (int k = 0; k < K_COMBS; ++k) {
        DelayLine& line = reverb->maCombLines[k];
        line.mChannels = 1;
        line.mTapSpan = reverb->maCombFilters[k].mTapSpan;
        // A line that cannot be had now is allocated by the first growth; until then it is silent.
        line.Resize(capacities[k], allocator);
        // The shortest delay a comb can read: the line is never processed with a delay it cannot
        // hold, even when its first growth fails.
        line.Restart(line.mTapSpan);
    }

    // The gain falls with the number of channels that carry reverb; 6 and 8 outputs leave out the
    // silent low-frequency one. Stereo gets 1, six outputs 2 / 5 = 0.4.
    reverb->mAllPassGain = 2.0f / float(outputs <= 4 ? outputs : outputs - 1);
    reverb->CalculateAllpass();
    for (int k = 0; k < reverb->mGroups; ++k) {
        AllPassFilter& filter = reverb->maAllPassFilters[k];
        filter.mG = reverb->maAllPassG[k];
        filter.mGain = reverb->mAllPassGain;
        DelayLine& line = reverb->maAllPassLines[k];
        line.mChannels = 1;
        line.mTapSpan = filter.mTapSpan;
        line.Resize(reverb->maAllPassDelays[k] + 2, allocator);
        line.Restart(reverb->maAllPassDelays[k]);
    }
    reverb->mbAllPassConfigured = true;

    return AddPlugInTimer(reverb, &reverb->mTimer, &ReverbModel1::TimerCallback, "ReverbModel1",
                          &reverb->mbTimerAdded);
}

void ReverbModel1::TimerCallback(void* userData, float)
{
    // The timer was registered with a PlugIn pointer, so the void pointer must go back to that
    // type before the downcast.
    ReverbModel1* reverb = static_cast<ReverbModel1*>(static_cast<PlugIn*>(userData));
    // Process compares this rate with the cached one, which is how a change of system rate starts
    // a new configuration.
    reverb->mSampleRate = reverb->mpSystem->mSampleRate;
    if (reverb->mAttributes[ATTRIBUTE_SETREVERBTIME].GetFloat() > 0.0f) {
        if (reverb->mState == STATE_COMPUTED) {
            reverb->ConfigureModel();
            reverb->mState = STATE_LINES_UPDATED;
        }
        return;
    }
    // Process returns before any configuration while the reverb is off, so the cached time keeps
    // its last positive value and the lines are cleared on every callback until the switch back
    // on. It is 0 only before the first configuration, when nothing has been played.
    if (reverb->mCachedReverbTime > 0.0f) {
        // Switched off: the next switch on starts from silence. Each line keeps the delay it
        // holds; a pending change of length is made by the next configuration.
        for (int k = 0; k < K_COMBS; ++k) {
            reverb->RestartComb(k, reverb->maCombLines[k].mDelay);
            reverb->maCombFilters[k].mW1 = 0.0f;
        }
        for (int k = 0; k < reverb->mGroups; ++k)
            reverb->maAllPassLines[k].Restart(reverb->maAllPassLines[k].mDelay);
    }
}

void ReverbModel1::SilenceOutputs(Mixer* mixer) const
{
    for (unsigned c = 0; c < mNumOutputChannels; ++c)
        std::memset(mixer->mpCurrentBuffer->Channel(c), 0, sizeof(float) * K_MIX_FRAMES);
}

// Each filter writes its result to output channel 0, which the next one overwrites, so the copies
// must follow their own run at once. Filter 0 runs last and its result stays in channel 0. With
// six outputs, filter 2 feeds channels 2 and 4, filter 1 feeds channel 1, and filter 0 feeds 0 and
// 3.
void ReverbModel1::RunAllPasses(Mixer* mixer)
{
    SampleBuffer* in = mixer->mpCurrentBuffer;
    SampleBuffer* out = mixer->mpSpareBuffer;
    const auto run = [&](int k) {
        maAllPassLines[k].ApplyFilter(K_MIX_FRAMES, in, out, IFilter::FILTEROUTPUT_WRITE);
    };
    const auto copy = [&](std::initializer_list<unsigned> channels) {
        for (unsigned c : channels)
            std::memcpy(out->Channel(c), out->Channel(0), sizeof(float) * K_MIX_FRAMES);
    };
    switch (mNumOutputChannels) {
    case 1:
        run(0);
        break;
    case 2:
        run(1);
        copy({1});
        run(0);
        break;
    case 4:
        run(1);
        copy({1, 3});
        run(0);
        copy({2});
        break;
    default: {
        const bool eight = mNumOutputChannels == 8;
        run(2);
        if (eight)
            copy({2, 4, 6});
        else
            copy({2, 4});
        run(1);
        copy({1});
        run(0);
        if (eight)
            copy({3, 5});
        else
            copy({3});
        // The low-frequency channel carries no reverb.
        std::memset(out->Channel(eight ? 7 : 5), 0, sizeof(float) * K_MIX_FRAMES);
        break;
    }
    }
}

int ReverbModel1::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    ReverbModel1* reverb = static_cast<ReverbModel1*>(plugIn);
    if (reverb->mState == STATE_LINES_UPDATED) {
        reverb->UpdateLatencyAndDecay();
        reverb->mState = STATE_STEADY;
    }
    const float reverbTime = reverb->mAttributes[ATTRIBUTE_SETREVERBTIME].GetFloat();
    // Written as a negation so that a NaN time is silenced too.
    if (!(reverbTime > 0.0f)) {
        reverb->SilenceOutputs(mixer);
        reverb->mState = STATE_OFF;
        return 1;
    }
    if (reverbTime != reverb->mCachedReverbTime ||
        reverb->mAttributes[ATTRIBUTE_SETSPACESIZE].GetFloat() != reverb->mCachedSpaceSize ||
        reverb->mAttributes[ATTRIBUTE_SETBRIGHTNESS].GetFloat() != reverb->mCachedBrightness ||
        reverb->mSampleRate != reverb->mCachedSampleRate) {
        // Coming from off there are no old settings to keep playing, so this block is silent while
        // the new ones are computed; sound starts once the timer has applied them.
        if (reverb->mState == STATE_OFF) {
            reverb->SilenceOutputs(mixer);
            reverb->mState = STATE_CHANGED;
            reverb->ConfigModelProcSide(mixer);
            return 1;
        }
        // The old settings keep playing until the new ones are in place.
        reverb->mState = STATE_CHANGED;
    }

    // The top is noted before the scratch is taken, so that giving it back restores the mixer's
    // earlier state. The lines run one after another and can share one area, but the pointers must
    // be set anew on each call because the memory is only borrowed for this one.
    uint8_t* const scratchTop = mixer->mpScratchTop;
    float* scratch = static_cast<float*>(mixer->TakeScratch(sizeof(float) * K_SCRATCH_FLOATS));
    for (int k = 0; k < K_COMBS; ++k) {
        reverb->maCombFilters[k].mpApply = &CombFilter::CombFilterApplyFunc;
        reverb->maCombFilters[k].mpReset = &CombFilter::CombFilterResetFunc;
        reverb->maCombLines[k].mpFilter = &reverb->maCombFilters[k];
        reverb->maCombLines[k].mpScratch = scratch;
    }
    for (int k = 0; k < K_ALLPASSES; ++k) {
        reverb->maAllPassFilters[k].mpApply = &AllPassFilter::AllPassFilterApplyFunc;
        reverb->maAllPassFilters[k].mpReset = &AllPassFilter::AllPassFilterResetFunc;
        reverb->maAllPassLines[k].mpFilter = &reverb->maAllPassFilters[k];
        reverb->maAllPassLines[k].mpScratch = scratch;
    }
    // The first comb overwrites the spare buffer and the others add to it; adding from the start
    // would mix in whatever the buffer still held.
    for (int k = 0; k < K_COMBS; ++k)
        reverb->maCombLines[k].ApplyFilter(K_MIX_FRAMES, mixer->mpCurrentBuffer, mixer->mpSpareBuffer,
                                           k == 0 ? IFilter::FILTEROUTPUT_WRITE : IFilter::FILTEROUTPUT_ADD);
    // Makes the comb sum the input of the all-passes; the second swap puts their result in the
    // current buffer, where SilenceOutputs also writes.
    mixer->SwapBuffers();
    reverb->RunAllPasses(mixer);
    mixer->SwapBuffers();
    mixer->GiveBackScratch(scratchTop);
    // Comes after the filtering, so any line restarted by the new settings is touched only when
    // this block is finished.
    reverb->ConfigModelProcSide(mixer);
    return 1;
}

void ReverbModel1::FreeLines()
{
    Allocator::ICoreAllocator* allocator = mpSystem->mpAllocator;
    for (DelayLine& line : maCombLines)
        line.Free(allocator);
    for (DelayLine& line : maAllPassLines)
        line.Free(allocator);
}

void ReverbModel1::ReleaseEvent()
{
    FreeLines();
    RemovePlugInTimer(this, &mTimer, &mbTimerAdded);
}

uint32_t ReverbModel1::GetSystemCpuTicksEvent() const
{
    return PlugInTimerTicks(mTimer);
}

ReverbModel1::~ReverbModel1()
{
    // The allocator is reached through mpSystem, so without a system there is nothing to free the
    // lines with. After a ReleaseEvent this is their second pass through FreeLines.
    if (mpSystem)
        FreeLines();
}

} // namespace Vy::Audio::Core
