/*
 * Runs the delay effect as a small state machine around a DelayLine. CreateInstance sizes the ring
 * and adds a timer; the timer callback follows the sample rate and enlarges the ring, while
 * Process only reads the resulting capacity and history to decide whether a wanted delay can be
 * played. For each block Process picks pass-through, a fresh start, or the running line with new
 * or unchanged settings, then lends the line mixer scratch and swaps the output in. The two sides
 * meet in the state, the maximum delay and the line itself.
 */
#include "delays/Delay.h"

#include <cmath>

#include "PlugInTimer.h"

#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Mixer.h"

namespace Vy::Audio::Core {
namespace {

const ChannelMap kDelayChannelMaps[] = {{-3, -4}, {-1, -1}};

// The constructor parameter comes first, then the attributes in the order of their enum; the
// tool-side table below keeps the same order.
ParameterDescRunTime sDelayParameters[] = {
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, 20.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, 20.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_GAIN), Param::Double(0.0), -0.99, 0.99, nullptr},
};

const ParameterDescToolSide kDelayParameterToolSide[] = {
    {"CONSTRUCTORPARAM_MAXDELAY", "Max delay time",
     "Expected largest delay time; sizes the buffer at creation.", 0.0, 5.0, nullptr, 1},
    {"ATTRIBUTE_SETDELAYTIME", "Delay Time", "Delay of the feed-forward path; 0 switches the effect off.",
     0.0, 5.0, nullptr, 1},
    {"ATTRIBUTE_SETFEEDBACK", "Feedback", "Feedback coefficient.", -0.99, 0.99, nullptr, 1},
};

const PlugInDescToolSide kDelayToolSide = {"Delay", "Delays the signal, with optional feedback."};

const PlugInModule kDelayModule = {nullptr, nullptr, &Delay::Process, nullptr};

float ClampFeedback(float feedback)
{
    // A magnitude below 1 makes the echoes die away and keeps the logarithm in ReportFigures from
    // being zero. A feedback of -1.5 becomes -0.99, so the sign survives.
    if (std::fabs(feedback) > Delay::K_MAX_FEEDBACK)
        return std::copysign(Delay::K_MAX_FEEDBACK, feedback);
    return feedback;
}

} // namespace

PlugInDescRunTime Delay::sPlugInDescRunTime =
    MakePlugInDesc("Delay", &Delay::GetSize, &Delay::CreateInstance, &kDelayModule, kDelayChannelMaps,
                   sDelayParameters, nullptr, nullptr, "Del0", PLUGINTYPE_STANDARD, 1, 2, 0, 0);
const PlugInRegistration Delay::sRegistration = {
    &sPlugInDescRunTime, &kDelayToolSide, kDelayParameterToolSide, nullptr, nullptr, true, false};

int32_t Delay::SecondsToSamples(float seconds)
{
    // The argument is already seconds times sample rate: 0.01 s at 48000 Hz arrives as 480.
    const float rounded = seconds < 0.0f ? seconds - 0.5f : seconds + 0.5f;
    // Saturates (and gives 0 for a value that is not a number) instead of overflowing.
    return FloatToIntSaturated(double(rounded));
}

uint32_t Delay::GetSize(const PlugInConfig1*)
{
    return sizeof(Delay);
}

bool Delay::CreateInstance(PlugIn* instance, const Param* constructorParams)
{
    Delay* delay = Initialize<Delay>(instance);
    delay->InitializeAttributes(delay->mAttributes);
    System* system = delay->mpSystem;
    delay->mSampleRate = system->mSampleRate;
    delay->mState = STATE_IDLE;
    delay->mMaxDelay = constructorParams ? constructorParams[CONSTRUCTORPARAM_MAXDELAY].GetFloat() : 0.0f;
    // Channel count and tap span must be set before Resize, which computes the size of the ring
    // from them.
    delay->mLine.mChannels = delay->mNumInputChannels;
    delay->mLine.mTapSpan = delay->mFilter.mTapSpan;
    const int32_t samples = SecondsToSamples(delay->mSampleRate * delay->mMaxDelay);
    if (!delay->mLine.Resize(std::max(samples, 256), system->mpAllocator))
        return false;
    return AddPlugInTimer(delay, &delay->mTimer, &Delay::TimerCallback, "Delay", &delay->mbTimerAdded);
}

void Delay::TimerCallback(void* userData, float)
{
    Delay* delay = static_cast<Delay*>(static_cast<PlugIn*>(userData));
    const float wanted = delay->mAttributes[ATTRIBUTE_SETDELAYTIME].GetFloat();
    // The maximum only rises, so a shorter delay time later does not give up ring space already
    // obtained.
    if (delay->mMaxDelay < wanted)
        delay->mMaxDelay = wanted;
    const float rate = delay->mpSystem->mSampleRate;
    if (rate != delay->mSampleRate) {
        // The buffered audio was written at the old rate, so going idle makes the next block
        // restart the line instead of reading it at the new one.
        delay->mState = STATE_IDLE;
        delay->mSampleRate = rate;
    }
    const int32_t samples = SecondsToSamples(delay->mMaxDelay * delay->mSampleRate);
    // A failed growth keeps the old ring; the next tick tries again.
    if (delay->mLine.mCapacity < samples)
        delay->mLine.Resize(samples, delay->mpSystem->mpAllocator);
}

void Delay::UpdateFeedbackAndDelay(float feedback, int32_t delay)
{
    mFilter.mPreviousFeedback = mFilter.mFeedback;
    mFilter.mFeedback = ClampFeedback(feedback);
    if (delay != mLine.mDelay) {
        // The old delay has to be saved before it is overwritten, as the cross-fade reads both
        // taps. An unchanged delay starts no fade.
        mLine.mOldDelay = mLine.mDelay;
        mLine.mDelay = delay;
        mLine.mbCrossFade = true;
    }
}

void Delay::ReportFigures()
{
    const float frames = float(mLine.mDelay);
    mLatencyFrames = frames;
    // With 4800 frames and a feedback of 0.5, -log10 gives 0.301, so 16.6 trips take about 79726
    // frames and the figure is about 84526 with the first delay. At zero feedback there is just
    // one delayed copy, and its delay is the whole figure.
    const float gain = std::fabs(mFilter.mFeedback);
    // Each round trip lowers the echo by -20 log10 |f| dB: 100 dB take 5 / -log10 |f| trips.
    SetDecayContribution(gain == 0.0f ? frames : frames + 5.0f * frames / -std::log10(gain));
}

int Delay::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    Delay* delay = static_cast<Delay*>(plugIn);
    DelayLine& line = delay->mLine;
    delay->mFilter.mpApply = &DelayFilter::DelayFilterApplyFunc;
    delay->mFilter.mpReset = &DelayFilter::DelayFilterResetFunc;
    line.mpFilter = &delay->mFilter;
    const float feedback = delay->mAttributes[ATTRIBUTE_SETFEEDBACK].GetFloat();
    const int32_t wanted = SecondsToSamples(delay->mAttributes[ATTRIBUTE_SETDELAYTIME].GetFloat() *
                                            mixer->mpParams->mSampleRate);
    // After a growth the history lags behind the capacity, so a running line may only move to a
    // delay that both cover.
    const int32_t available = std::min(line.mCapacity, line.mHistory);

    bool passThrough = false;
    switch (delay->mState) {
    case STATE_IDLE:
        // A start reads up to `wanted` samples back, so it waits until the ring can hold them.
        if (wanted < 1 || wanted > line.mCapacity) {
            passThrough = true;
            break;
        }
        // A start is checked against the capacity alone, because Restart makes everything
        // unwritten read as zeros.
        delay->mFilter.mpReset(&delay->mFilter);
        delay->mFilter.mPreviousFeedback = delay->mFilter.mFeedback;
        delay->mFilter.mFeedback = ClampFeedback(feedback);
        line.Restart(wanted);
        delay->mState = STATE_RUNNING;
        break;
    case STATE_RUNNING:
        if (wanted <= 0) {
            delay->mState = STATE_IDLE;
            passThrough = true;
        } else if (wanted > available) {
            // The line keeps playing with its old delay and feedback while it waits; the default
            // case below applies both new values once enough history exists.
            delay->mState = STATE_WAITING_FOR_HISTORY;
        } else {
            delay->UpdateFeedbackAndDelay(feedback, wanted);
        }
        break;
    default:
        if (wanted <= 0) {
            delay->mState = STATE_IDLE;
            passThrough = true;
        } else if (wanted <= available) {
            delay->UpdateFeedbackAndDelay(feedback, wanted);
            delay->mState = STATE_RUNNING;
        }
        break;
    }

    if (passThrough) {
        // The input stays in the current buffer as the output, since no swap takes place, and the
        // figures of an inactive effect are zero.
        delay->mLatencyFrames = 0.0f;
        delay->SetDecayContribution(0.0f);
        return 1;
    }
    uint8_t* const scratchTop = mixer->mpScratchTop;
    line.mpScratch = static_cast<float*>(mixer->TakeScratch(sizeof(float) * K_SCRATCH_FLOATS));
    line.ApplyFilter(K_MIX_FRAMES, mixer->mpCurrentBuffer, mixer->mpSpareBuffer, IFilter::FILTEROUTPUT_WRITE);
    mixer->SwapBuffers();
    // While waiting, the figures last reported still describe the delay being played.
    if (delay->mState == STATE_RUNNING)
        delay->ReportFigures();
    mixer->GiveBackScratch(scratchTop);
    return 1;
}

void Delay::ReleaseEvent()
{
    mLine.Free(mpSystem->mpAllocator);
    RemovePlugInTimer(this, &mTimer, &mbTimerAdded);
}

uint32_t Delay::GetSystemCpuTicksEvent() const
{
    return PlugInTimerTicks(mTimer);
}

Delay::~Delay()
{
    // After ReleaseEvent the buffer pointer is null, so the ring is not freed a second time.
    if (mLine.mpBuffer && mpSystem)
        mLine.Free(mpSystem->mpAllocator);
}

} // namespace Vy::Audio::Core
