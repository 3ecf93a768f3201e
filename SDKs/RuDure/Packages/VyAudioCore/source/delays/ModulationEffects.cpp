/*
 * Builds chorus, flanger and vibrato on one shared effect class that drives an InterpDelayLine,
 * with mKind choosing which attributes are read and how the taps are laid out. Process compares
 * the attributes with cached copies once per block and moves a small state machine: settings that
 * fit the present history are configured at once, while larger ones wait in STATE_GROW. The timer
 * callback then allocates the bigger history and hands back to Process through STATE_CONFIGURE.
 * Create must have succeeded before Process runs, since it supplies the first history and the
 * cached settings.
 */
#include "delays/ModulationEffects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "PlugInTimer.h"
#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Mixer.h"

namespace Vy::Audio::Core {
namespace {

constexpr double K_MODULATION_EFFECTS_TWO_PI = 6.283185307179586;
// The chorus's gain constant, 0.7071 squared: the taps' powers sum to one half.
constexpr double K_CHORUS_POWER = 0.49999037345060415;
// The largest value SpreadFactor gives for tap indices 0 to 7, reached at index 6. Raising the tap
// limit or the step means raising this too, or the outer taps would reach beyond the history.
constexpr float K_CHORUS_MAX_SPREAD = 1.6f;
constexpr float K_CHORUS_SPREAD_STEP = 0.1f;
// Serves as the flanger's dry gain, tap gain and feedback gain alike.
constexpr float K_FLANGER_GAIN = 0.7f;
// The modulated delay may change by at most this many samples per sample.
constexpr double K_MAX_SLOPE = 0.99;

const ChannelMap kModulationEffectsChannelMaps[] = {{-3, -4}, {-1, -1}};

// Truncated toward zero; a time beyond any history (or not a number) saturates rather than
// wrapping, so it can only ask for a history too large to be had.
uint32_t Samples(float rate, float seconds)
{
    // At 48000 Hz, 0.03 s gives 1440 samples.
    return FloatToUnsignedSaturated(double(rate * seconds));
}

// Constructor parameters come first, then the attributes, in the same row order as the tool-side
// table below. The six rows match the counts 2 and 4 given to MakePlugInDesc, so a new row has to
// be added in all of these places. With the default tap count of 0 a new chorus passes only the
// dry signal.
ParameterDescRunTime sChorusParameters[] = {
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.03), 0.0, 10.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.03), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_INT), Param::Double(0.0), 0.0, 8.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, 10.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_HERTZ), Param::Double(0.0), 0.0, 5.0, nullptr},
};
const ParameterDescToolSide kChorusToolSide[] = {
    {"CONSTRUCTORPARAM_MAXDELAY", "Maximum fixed delay ", "Expected largest median delay.", 0.0, 0.1, nullptr,
     1},
    {"CONSTRUCTORPARAM_MAXMODULATIONDEPTH", "Maximum modulation depth", "Expected largest median depth.", 0.0,
     0.1, nullptr, 1},
    {"ATTRIBUTE_SETNUMBEROFTAPS", "Number of Delay Taps", "Number of modulated taps.", 0.0, 8.0, nullptr, 1},
    {"ATTRIBUTE_SETDELAY", "Fixed Delay", "Median fixed delay.", 0.01, 0.03, nullptr, 1},
    {"ATTRIBUTE_SETMODULATIONDEPTH", "Delay Modulation Depth", "Median modulation depth.", 0.01, 0.03,
     nullptr, 1},
    {"ATTRIBUTE_SETMODULATIONFREQUENCY", "Delay Modulation Frequency", "Median modulation frequency.", 0.0,
     0.5, nullptr, 1},
};

// Two constructor rows and three attribute rows. The default delay of 0 leaves the flanger with
// its dry path only until a delay is set.
ParameterDescRunTime sFlangerParameters[] = {
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.03), 0.0, 10.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.03), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, 10.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_HERTZ), Param::Double(0.0), 0.0, 5.0, nullptr},
};
const ParameterDescToolSide kFlangerToolSide[] = {
    {"CONSTRUCTORPARAM_MAXDELAY", "Maximum fixed delay ", "Expected largest fixed delay.", 0.0, 0.1, nullptr,
     1},
    {"CONSTRUCTORPARAM_MAXMODULATIONDEPTH", "Maximum modulation depth", "Expected largest depth.", 0.0, 0.1,
     nullptr, 1},
    {"ATTRIBUTE_SETDELAY", "Fixed Delay", "Fixed delay; 0 switches the delayed paths off.", 0.0, 0.03,
     nullptr, 1},
    {"ATTRIBUTE_SETMODULATIONDEPTH", "Delay Modulation Depth", "Modulation depth.", 0.0, 0.03, nullptr, 1},
    {"ATTRIBUTE_SETMODULATIONFREQUENCY", "Delay Modulation Frequency", "Modulation frequency.", 0.0, 1.0,
     nullptr, 1},
};

// One constructor row and two attribute rows: there is no fixed delay to set, and ReadAttributes
// reports it as 0.
ParameterDescRunTime sVibratoParameters[] = {
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.03), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_HERTZ), Param::Double(0.0), 0.0, 5.0, nullptr},
};
const ParameterDescToolSide kVibratoToolSide[] = {
    {"CONSTRUCTORPARAM_MAXMODULATIONDEPTH", "Maximum modulation depth", "Expected largest depth.", 0.0, 0.1,
     nullptr, 1},
    {"ATTRIBUTE_SETMODULATIONDEPTH", "Delay Modulation Depth", "Modulation depth.", 0.0, 0.03, nullptr, 1},
    {"ATTRIBUTE_SETMODULATIONFREQUENCY", "Delay Modulation Frequency", "Modulation frequency.", 0.0, 0.5,
     nullptr, 1},
};

const PlugInDescToolSide kChorusDesc = {"Chorus", "Modulated taps spread around a median delay, over the dry "
                                                  "signal."};
const PlugInDescToolSide kFlangerDesc = {"Flanger", "One modulated tap with feedback and feedthrough."};
const PlugInDescToolSide kVibratoDesc = {"Vibrato", "One modulated tap and no dry signal."};

// One module serves all three descriptors, so Process has to tell the effects apart by mKind.
const PlugInModule kModulationEffectsModule = {nullptr, nullptr, &ModulationEffect::Process, nullptr};

// Both constructor parameters of every class default to 0.03 s.
constexpr float K_DEFAULT_MAXIMUM = 0.03f;

} // namespace

PlugInDescRunTime Chorus::sPlugInDescRunTime =
    MakePlugInDesc("Chorus", &Chorus::GetSize, &Chorus::CreateInstance, &kModulationEffectsModule,
                   kModulationEffectsChannelMaps, sChorusParameters, nullptr, nullptr, "Cho0",
                   PLUGINTYPE_STANDARD, 2, 4, 0, 0);
const PlugInRegistration Chorus::sRegistration = {
    &sPlugInDescRunTime, &kChorusDesc, kChorusToolSide, nullptr, nullptr, true, false};
PlugInDescRunTime Flanger::sPlugInDescRunTime =
    MakePlugInDesc("Flanger", &Flanger::GetSize, &Flanger::CreateInstance, &kModulationEffectsModule,
                   kModulationEffectsChannelMaps, sFlangerParameters, nullptr, nullptr, "Fla0",
                   PLUGINTYPE_STANDARD, 2, 3, 0, 0);
const PlugInRegistration Flanger::sRegistration = {
    &sPlugInDescRunTime, &kFlangerDesc, kFlangerToolSide, nullptr, nullptr, true, false};
PlugInDescRunTime Vibrato::sPlugInDescRunTime =
    MakePlugInDesc("Vibrato", &Vibrato::GetSize, &Vibrato::CreateInstance, &kModulationEffectsModule,
                   kModulationEffectsChannelMaps, sVibratoParameters, nullptr, nullptr, "Vib0",
                   PLUGINTYPE_STANDARD, 1, 2, 0, 0);
const PlugInRegistration Vibrato::sRegistration = {
    &sPlugInDescRunTime, &kVibratoDesc, kVibratoToolSide, nullptr, nullptr, true, false};

// Even indices lengthen and odd ones shorten, further out each time: 1, 0.9, 1.2, 0.7, 1.4, 0.5,
// 1.6, 0.3 for k = 0 to 7. The factor must stay above 0 because ConfigureTap divides by it.
float Chorus::SpreadFactor(int k)
{
    const double sign = (k & 1) ? -1.0 : 1.0;
    return 1.0f + float(sign * double(k) * double(K_CHORUS_SPREAD_STEP));
}

uint32_t ModulationEffect::ExtentFor(float delay, float depth) const
{
    switch (mKind) {
    case KIND_CHORUS:
        // Sized for the widest tap whatever the tap count is, so changing the number of taps never
        // calls for a larger history.
        return InterpDelayLine::Extent(Samples(mSampleRate, K_CHORUS_MAX_SPREAD * delay),
                                       Samples(mSampleRate, K_CHORUS_MAX_SPREAD * depth));
    case KIND_FLANGER:
        return InterpDelayLine::Extent(Samples(mSampleRate, delay), Samples(mSampleRate, depth));
    default:
        // The delay argument is ignored here. A depth of 1440 samples gives an extent of 2881.
        return InterpDelayLine::Extent(0, Samples(mSampleRate, depth));
    }
}

// Replaces the ring by a zeroed one and starts writing at its beginning. The new block is obtained
// before the old one is freed, so on failure the line, its length and mExtent are untouched and
// the old history stays usable. The sample rate must be set before the extent is computed, and the
// channel count before this call, as it scales the allocation.
bool ModulationEffect::ReplaceHistory(uint32_t extent)
{
    const uint32_t length = InterpDelayLine::HistoryRingLength(extent);
    const size_t bytes = sizeof(float) * size_t(length) * mNumChannels;
    Allocator::ICoreAllocator* allocator = mpSystem->mpAllocator;
    float* history = static_cast<float*>(allocator->Alloc(bytes, K_HISTORY_NAME, 0, 16, 0));
    if (!history)
        return false;
    std::memset(history, 0, bytes);
    if (mLine.mpDelayLine)
        allocator->Free(mLine.mpDelayLine, 0);
    mLine.mpDelayLine = history;
    mLine.mRingLength = length;
    mLine.mBufferBytes = uint32_t(bytes);
    mLine.mWritePosition = 0;
    // Kept for Process, which compares later settings with it to decide whether the history must
    // grow.
    mExtent = extent;
    mRingLength = length;
    SetDecayContribution(float(length));
    return true;
}

// Prepares a new effect and returns false if the history cannot be allocated, or else the result
// of adding the timer. The attributes, rate and channel count are set up first because the
// history's size and the cached settings depend on them.
bool ModulationEffect::Create(ModulationEffect* effect, float maxDelay, float maxDepth, const char* timerName)
{
    effect->InitializeAttributes(effect->mAttributes);
    System* system = effect->mpSystem;
    effect->mSampleRate = system->mSampleRate;
    effect->mNumChannels = effect->mNumOutputChannels;
    effect->mDryGain = effect->mKind == KIND_CHORUS    ? 1.0f
                       : effect->mKind == KIND_FLANGER ? K_FLANGER_GAIN
                                                       : 0.0f;
    if (!effect->ReplaceHistory(effect->ExtentFor(maxDelay, maxDepth)))
        return false;
    InterpDelayLine& line = effect->mLine;
    line.mWindowSpan = InterpDelayLine::K_WINDOW_SPAN;
    line.mSampleRate = effect->mSampleRate;
    line.mNumChannels = effect->mNumChannels;
    line.mDryGain = effect->mDryGain;
    line.mNumTaps = effect->mKind == KIND_CHORUS ? 0 : 1;
    // Set before the read because ReadAttributes writes the tap count for the chorus only.
    effect->mTapCount = 1;
    // The caches themselves are the destinations, so the comparison inside has nothing to detect
    // and its result is dropped.
    effect->ReadAttributes(&effect->mCachedDelay, &effect->mCachedDepth, &effect->mCachedFrequency,
                           &effect->mTapCount);
    // Makes the first Process call lay out the taps before the line runs.
    effect->mState = STATE_CONFIGURE;
    return AddPlugInTimer(effect, &effect->mTimer, &ModulationEffect::TimerCallback, timerName,
                          &effect->mbTimerAdded);
}

// Fetches the current settings and tells whether any differs from the cached ones. For the flanger
// and vibrato the tap count is left as the caller set it, so callers must fill it in beforehand.
bool ModulationEffect::ReadAttributes(float* delay, float* depth, float* frequency, int32_t* taps) const
{
    switch (mKind) {
    case KIND_CHORUS:
        *taps = mAttributes[Chorus::ATTRIBUTE_SETNUMBEROFTAPS].mInt;
        *delay = mAttributes[Chorus::ATTRIBUTE_SETDELAY].GetFloat();
        *depth = mAttributes[Chorus::ATTRIBUTE_SETMODULATIONDEPTH].GetFloat();
        *frequency = mAttributes[Chorus::ATTRIBUTE_SETMODULATIONFREQUENCY].GetFloat();
        break;
    case KIND_FLANGER:
        *delay = mAttributes[Flanger::ATTRIBUTE_SETDELAY].GetFloat();
        *depth = mAttributes[Flanger::ATTRIBUTE_SETMODULATIONDEPTH].GetFloat();
        *frequency = mAttributes[Flanger::ATTRIBUTE_SETMODULATIONFREQUENCY].GetFloat();
        break;
    default:
        *delay = 0.0f;
        *depth = mAttributes[Vibrato::ATTRIBUTE_SETMODULATIONDEPTH].GetFloat();
        *frequency = mAttributes[Vibrato::ATTRIBUTE_SETMODULATIONFREQUENCY].GetFloat();
        break;
    }
    return *delay != mCachedDelay || *depth != mCachedDepth || *frequency != mCachedFrequency ||
           *taps != mTapCount;
}

// Lays out one tap, scaling its delay and depth by the factor and dividing its frequency by it. A
// wider tap therefore swings more slowly, and apart from truncation all taps of a chorus have the
// same steepest slope.
void ModulationEffect::ConfigureTap(InterpDelayLine::Tap& tap, float factor, float gain, float feedback) const
{
    tap.mGain = gain;
    tap.mFeedbackGain = feedback;
    tap.mFixedDelay = Samples(mSampleRate, factor * mCachedDelay);
    tap.mDepth = Samples(mSampleRate, factor * mCachedDepth);
    const float frequency = mCachedFrequency / factor;
    tap.mPhaseIncrement = float(K_MODULATION_EFFECTS_TWO_PI * double(frequency) / double(mSampleRate));
    // The steepest change of depth x sin(phase) is increment x depth. At 48000 Hz and 5 Hz the
    // increment is about 0.000654, so a depth of 2400 samples would give 1.57 and is cut to 1512.
    // Staying below 1 keeps the read point moving forward and inside the line's window. The
    // division is never by 0, because the test can only pass with a positive increment.
    if (double(tap.mPhaseIncrement) * double(tap.mDepth) > K_MAX_SLOPE)
        tap.mDepth = uint32_t(K_MAX_SLOPE / double(tap.mPhaseIncrement));
    tap.mStartPhase = 0.0f;
    tap.mPhase = 0.0f;
}

void ModulationEffect::ConfigDelayLine()
{
    uint32_t taps = 1;
    switch (mKind) {
    case KIND_CHORUS: {
        // The attribute is stored raw: a count outside 0 to 8 is held to the tap records there are.
        taps = uint32_t(std::clamp(mTapCount, 0, int32_t(InterpDelayLine::K_MAX_TAPS)));
        // Two taps get about 0.5 each, eight about 0.25. The test for 0 avoids a division by zero
        // and leaves the dry signal alone.
        const float gain = taps ? float(std::sqrt(K_CHORUS_POWER / double(taps))) : 0.0f;
        for (uint32_t k = 0; k < taps; ++k)
            ConfigureTap(maConfiguredTaps[k], Chorus::SpreadFactor(int(k)), gain, 0.0f);
        break;
    }
    case KIND_FLANGER: {
        // A delay of 0 silences the tap and, since the line skips feedback gains that are not
        // above 0, the feedback as well.
        const float gain = mCachedDelay > 0.0f ? K_FLANGER_GAIN : 0.0f;
        ConfigureTap(maConfiguredTaps[0], 1.0f, gain, gain);
        break;
    }
    default:
        ConfigureTap(maConfiguredTaps[0], 1.0f, 1.0f, 0.0f);
        break;
    }
    // Entries past the count keep old values, which is harmless because the line reads only
    // mNumTaps of them.
    std::copy(maConfiguredTaps, maConfiguredTaps + taps, mLine.maTaps);
    mLine.mDryGain = mDryGain;
    mLine.mOutputGain = 1.0f;
    mLine.mNumTaps = taps;
    mLine.mWritePosition = 0;
}

// Settings are adopted only in STATE_CONFIGURED. A change made while a configuration or a larger
// history is pending stays different from the cache and is picked up by a later block.
int ModulationEffect::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    ModulationEffect* effect = static_cast<ModulationEffect*>(plugIn);
    float delay = 0.0f;
    float depth = 0.0f;
    float frequency = 0.0f;
    // Preset so that an effect without a tap attribute sees no change in the count.
    int32_t taps = effect->mTapCount;
    const bool changed = effect->ReadAttributes(&delay, &depth, &frequency, &taps);
    if (effect->mState == STATE_CONFIGURED && changed) {
        // Only delay and depth affect the history's size. A smaller need keeps the present ring; a
        // change of frequency or tap count goes straight to a new configuration.
        if (delay != effect->mCachedDelay || depth != effect->mCachedDepth)
            effect->mState =
                effect->ExtentFor(delay, depth) <= effect->mExtent ? STATE_CONFIGURE : STATE_GROW;
        else
            effect->mState = STATE_CONFIGURE;
        effect->mCachedDelay = delay;
        effect->mCachedDepth = depth;
        effect->mCachedFrequency = frequency;
        effect->mTapCount = taps;
    }
    // Runs in the same call as the change, so the new taps already sound in this block. STATE_GROW
    // skips it, leaving the line's taps as they were.
    if (effect->mState == STATE_CONFIGURE) {
        effect->ConfigDelayLine();
        effect->mState = STATE_CONFIGURED;
    }
    effect->mLine.Process(mixer, effect->mpSystem);
    return 1;
}

// Does the allocation that Process only requests by setting STATE_GROW. The state moves on only
// after the new ring is in place, so the next block configures the taps before using it.
void ModulationEffect::TimerCallback(void* userData, float)
{
    ModulationEffect* effect = static_cast<ModulationEffect*>(static_cast<PlugIn*>(userData));
    if (effect->mState != STATE_GROW)
        return;
    // Until a history for the new settings exists, the old one keeps playing the old taps; a
    // refused allocation is asked for again at the next tick.
    if (effect->ReplaceHistory(effect->ExtentFor(effect->mCachedDelay, effect->mCachedDepth)))
        effect->mState = STATE_CONFIGURE;
}

void ModulationEffect::ReleaseEvent()
{
    if (mLine.mpDelayLine)
        mpSystem->mpAllocator->Free(mLine.mpDelayLine, 0);
    // Cleared so that a repeated release does not free the history twice.
    mLine.mpDelayLine = nullptr;
    RemovePlugInTimer(this, &mTimer, &mbTimerAdded);
}

uint32_t ModulationEffect::GetSystemCpuTicksEvent() const
{
    // Counts the timer's ticks alone, not the time spent in Process.
    return PlugInTimerTicks(mTimer);
}

float ModulationEffect::ConstructorSeconds(const Param* params, int index)
{
    // Tested before params, so a negative index gives 0 even when params is null; any other index
    // with null params gives the default.
    if (index < 0)
        return 0.0f;
    return params ? params[index].GetFloat() : K_DEFAULT_MAXIMUM;
}

} // namespace Vy::Audio::Core
