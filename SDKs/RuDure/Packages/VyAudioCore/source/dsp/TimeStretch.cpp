/*
 * Changes a sound's length at constant pitch by repeating or removing stretches of about one
 * period, joined by cross-fades. Input collects in two windows of N samples per channel; once both
 * are full, FindCorrPeak finds the lag at which the signal best matches itself, Decide weighs it
 * against the accumulated length error, and ApplyAction writes the result to the channel's output
 * buffer. PreProcess must run before each Process: it sets the mode, ratio and wanted frames and
 * asks for input. A ratio of 1 leads from stretching through returning and draining back to
 * pass-through, so buffered sound is played out first.
 */
#include "dsp/TimeStretch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "QxMalloc/ICoreAllocator.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Mixer.h"

namespace Vy::Audio::Core {
namespace {

constexpr const char* K_TIME_STRETCH_BUFFER_NAME = "Vy::Audio::Core::TimeStretch - Samples Buffers";

const ChannelMap kTimeStretchChannelMaps[] = {{-2, -4}, {-1, -1}};

const EnumMemberDesc kTimeStretchModeMembers[] = {
    {"MULTICHANNELMODE_INDEPENDENT_CHANNELS", "Independent Channels", nullptr, 0},
    {"MULTICHANNELMODE_COMBINED_CHANNELS", "Combine Channels", nullptr, 1},
};
const EnumDesc kTimeStretchModeEnum = {"MultiChannelMode", nullptr, 2, kTimeStretchModeMembers};
// The value is the search step in samples, stored in mStep. A larger step tests fewer lags: with N
// = 432, step 1 tests 216 coarse lags and step 16 only 14.
const EnumMemberDesc kEfficiencyMembers[] = {
    {"EFFICIENCY_1", "Efficiency 1", nullptr, 1},  {"EFFICIENCY_2", "Efficiency 2", nullptr, 2},
    {"EFFICIENCY_3", "Efficiency 3", nullptr, 4},  {"EFFICIENCY_4", "Efficiency 4", nullptr, 8},
    {"EFFICIENCY_5", "Efficiency 5", nullptr, 12}, {"EFFICIENCY_6", "Efficiency 6", nullptr, 16},
    {"EFFICIENCY_7", "Efficiency 7", nullptr, 20}, {"EFFICIENCY_8", "Efficiency 8", nullptr, 24},
    {"EFFICIENCY_9", "Efficiency 9", nullptr, 28}, {"EFFICIENCY_10", "Efficiency 10", nullptr, 32},
};
const EnumDesc kEfficiencyEnum = {"Efficiency", nullptr, 10, kEfficiencyMembers};

ParameterDescRunTime sTimeStretchParameters[] = {
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_MILLISECONDS), Param::Double(9.0), 1.0, 15.0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(0.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(16.0), 1.0, 32.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT), Param::Double(1.0), 0.5, 2.0, nullptr},
};

const ParameterDescToolSide kTimeStretchParameterToolSide[] = {
    {"CONSTRUCTORPARAM_WINDOWSIZE", "Window Size",
     "Window length; must hold one period of the lowest frequency.", 5.0, 10.0, nullptr, 1},
    {"CONSTRUCTORPARAM_MULTICHANNELMODE", "Multi-channel Mode", "Independent or combined channels.", 0.0, 1.0,
     &kTimeStretchModeEnum, 1},
    {"CONSTRUCTORPARAM_EFFICIENCY", "Efficiency", "Coarse step of the correlation search, in samples.", 1.0,
     32.0, &kEfficiencyEnum, 1},
    {"ATTRIBUTE_STRETCHRATIO", "Ratio", "Output length / input length.", 0.625, 1.75, nullptr, 1},
};

const PlugInDescToolSide kTimeStretchToolSide = {"Time Stretch",
                                                 "Changes a sound's length without changing its pitch."};

const PlugInModule kTimeStretchModule = {nullptr, &TimeStretch::PreProcess, &TimeStretch::Process, nullptr};

// Rounds up to whole groups of four floats (5 gives 8), so every part of the shared block starts
// on a 16-byte boundary like the block itself.
size_t Floats16(int32_t count)
{
    return (size_t(count) + 3) & ~size_t(3);
}

} // namespace

PlugInDescRunTime TimeStretch::sPlugInDescRunTime =
    MakePlugInDesc("TimeStretch", &TimeStretch::GetSize, &TimeStretch::CreateInstance, &kTimeStretchModule,
                   kTimeStretchChannelMaps, sTimeStretchParameters, nullptr, nullptr, "TSt0",
                   PLUGINTYPE_INPUT_PROCESS, 3, 1, 0, 0);
const PlugInRegistration TimeStretch::sRegistration = {
    &sPlugInDescRunTime, &kTimeStretchToolSide, kTimeStretchParameterToolSide, nullptr, nullptr, true, false};

uint32_t TimeStretch::GetSize(const PlugInConfig1*)
{
    return sizeof(TimeStretch);
}

// Rounds to a multiple of 8, with a remainder of 4 going down: 9 ms at 44100 Hz is 396 samples and
// becomes 392, while 397 would become 400.
int32_t TimeStretch::WindowLength(float windowMs, float rate)
{
    const int32_t n0 = int32_t(windowMs * rate / 1000.0f);
    const int32_t remainder = n0 % 8;
    return remainder <= 4 ? n0 - remainder : n0 + 8 - remainder;
}

bool TimeStretch::CreateInstance(PlugIn* instance, const Param* constructorParams)
{
    if (instance->mNumOutputChannels > K_MAX_CHANNELS)
        return false;
    TimeStretch* stretch = Initialize<TimeStretch>(instance);
    stretch->InitializeAttributes(stretch->mAttributes);
    if (constructorParams) {
        stretch->mWindowMs =
            std::clamp(constructorParams[CONSTRUCTORPARAM_WINDOWSIZE].GetFloat(), 1.0f, 15.0f);
        stretch->mMultiChannelMode = constructorParams[CONSTRUCTORPARAM_MULTICHANNELMODE].mInt != 0
                                         ? MULTICHANNELMODE_COMBINED_CHANNELS
                                         : MULTICHANNELMODE_INDEPENDENT_CHANNELS;
        // The step divides in FindCorrPeak, so it must be at least 1.
        stretch->mStep = std::clamp(constructorParams[CONSTRUCTORPARAM_EFFICIENCY].mInt, 1, 32);
    }
    stretch->mChannels = stretch->mNumOutputChannels;
    // At least 8 samples, so N / 2 and with it every lag found is above zero; Decide can then use
    // 0 to mean no change.
    const int32_t n = std::max(8, WindowLength(stretch->mWindowMs, stretch->mpSystem->mSampleRate));
    stretch->mWindow = n;
    // Room for what one decision appends (up to 2N) on top of up to a block still unread and the
    // channels' difference in independent mode.
    stretch->mOutputCapacity = 5 * n + K_MIX_FRAMES;
    const bool combined = stretch->mMultiChannelMode == MULTICHANNELMODE_COMBINED_CHANNELS;
    // One block holds everything: for each channel two windows and its output buffer, then, in
    // combined mode, the two windows of the channel sum. The pointers set up below must follow
    // this same layout.
    const size_t perChannel = 2 * Floats16(n) + Floats16(stretch->mOutputCapacity);
    const size_t total = perChannel * size_t(stretch->mChannels) + (combined ? 2 * Floats16(n) : 0);
    stretch->mpSamples = static_cast<float*>(stretch->mpSystem->mpAllocator->Alloc(
        sizeof(float) * std::max<size_t>(total, 4), K_TIME_STRETCH_BUFFER_NAME, 0, 16, 0));
    if (!stretch->mpSamples)
        return false;
    std::memset(stretch->mpSamples, 0, sizeof(float) * total);
    float* at = stretch->mpSamples;
    for (int32_t c = 0; c < stretch->mChannels; ++c) {
        TSChanData& channel = stretch->maChannels[c];
        channel.mpWindow[0] = at;
        channel.mpWindow[1] = at + Floats16(n);
        channel.mpOutput = at + 2 * Floats16(n);
        at += perChannel;
    }
    if (combined) {
        stretch->mapSumWindow[0] = at;
        stretch->mapSumWindow[1] = at + Floats16(n);
    }
    stretch->ResetStretcher();
    stretch->mMode = MODE_PASS_THROUGH;
    return true;
}

// Frees the single block that all window, output and sum pointers refer to; none of them may be
// used afterwards.
void TimeStretch::ReleaseEvent()
{
    if (mpSamples)
        mpSystem->mpAllocator->Free(mpSamples, 0);
    mpSamples = nullptr;
    SetDecayContribution(0.0f);
}

// Only counters and drift are cleared. Old samples stay in memory, but with the fill counts at
// zero they are overwritten before being read.
void TimeStretch::ResetStretcher()
{
    mInputFill = 0;
    mToggle = 0;
    for (TSChanData& channel : maChannels) {
        channel.mDrift = 0.0f;
        channel.mOutputFill = 0;
        channel.mReadPosition = 0;
    }
}

// In independent mode each channel makes its own decisions, so their output lengths differ. Only
// the smallest amount can be delivered from all channels alike.
int32_t TimeStretch::SmallestOutputFill() const
{
    int32_t smallest = mChannels > 0 ? maChannels[0].mOutputFill : 0;
    for (int32_t c = 1; c < mChannels; ++c)
        smallest = std::min(smallest, maChannels[c].mOutputFill);
    return smallest;
}

// Applies a ratio change and returns how many input frames to ask for. Going from one stretching
// ratio to another keeps windows, unread output and drift, so the sound continues; only leaving
// ratio 1 starts afresh.
int TimeStretch::PreProcess(PlugIn* plugIn, Mixer*, bool, int frames)
{
    TimeStretch* stretch = static_cast<TimeStretch*>(plugIn);
    const float ratio = stretch->mAttributes[ATTRIBUTE_STRETCHRATIO].GetFloat();
    if (ratio != stretch->mLastRatio) {
        if (ratio == 1.0f) {
            if (stretch->mMode == MODE_STRETCHING)
                stretch->mMode = MODE_RETURNING;
        } else if (stretch->mAppliedRatio == 1.0f) {
            stretch->ResetStretcher();
            stretch->mMode = MODE_STRETCHING;
        }
        // A lag is shorter than N, so a decision makes fewer than 2N samples from N, or more than
        // N from 2N. Ratios beyond 2 or 0.5 could therefore never be reached and the drift would
        // grow without end.
        float applied = std::isfinite(ratio) ? std::clamp(ratio, 0.5f, 2.0f) : 1.0f;
        if (stretch->mChannels >= 2 && stretch->mMultiChannelMode == MULTICHANNELMODE_INDEPENDENT_CHANNELS)
            applied = std::clamp(applied, 0.75f, 1.5f);
        stretch->mAppliedRatio = ratio == 1.0f ? 1.0f : applied;
        stretch->mLastRatio = ratio;
    }
    stretch->mWanted = frames;
    if (stretch->mMode == MODE_PASS_THROUGH)
        return stretch->mAskedInput = frames;
    stretch->mSmallestOutputFill = stretch->SmallestOutputFill();
    // While stretching, the request fills both windows whatever the mixer wants, because a
    // decision needs 2N samples. After N were consumed this asks for N, and with both windows
    // still full for 0.
    const int32_t room = 2 * stretch->mWindow - stretch->mInputFill;
    if (stretch->mMode == MODE_STRETCHING)
        return stretch->mAskedInput = room;
    // Never more than the windows hold.
    return stretch->mAskedInput =
               std::min(room, std::max(0, frames - (stretch->mInputFill + stretch->mSmallestOutputFill)));
}

// Energy of the N samples starting at lag, with a and b read as one signal of 2N. A valid state is
// moved from its previous lag by adding the samples that enter and subtracting those that leave:
// with N = 8, going from lag 4 to 6 adds b[4] and b[5] and drops a[4] and a[5]. The state must
// come from the same two windows.
float TimeStretch::CalcAutocorr(const float* a, const float* b, int32_t lag, AutoCorrData* state) const
{
    const int32_t n = mWindow;
    if (!state->mbValid) {
        float energy = 0.0f;
        for (int32_t i = lag; i < n; ++i)
            energy += a[i] * a[i];
        for (int32_t i = 0; i < lag; ++i)
            energy += b[i] * b[i];
        state->mEnergy = energy;
    } else if (lag > state->mLag) {
        for (int32_t i = state->mLag; i < lag; ++i)
            state->mEnergy += b[i] * b[i] - a[i] * a[i];
    } else {
        for (int32_t i = lag; i < state->mLag; ++i)
            state->mEnergy += a[i] * a[i] - b[i] * b[i];
    }
    state->mLag = lag;
    return state->mEnergy;
}

// Compares the first N samples with the N samples starting at lag, divided by the energy of the
// latter. An exact repeat at that lag gives 1, and silence gives 0 instead of a division by zero.
float TimeStretch::Correlation(const float* a, const float* b, int32_t lag, AutoCorrData* state) const
{
    const float energy = CalcAutocorr(a, b, lag, state);
    state->mbValid = true;
    const int32_t n = mWindow;
    float sum = 0.0f;
    for (int32_t j = 0; j + lag < n; ++j)
        sum += a[j] * a[j + lag];
    for (int32_t j = n - lag; j < n; ++j)
        sum += a[j] * b[j + lag - n];
    return energy > 0.0f ? sum / energy : 0.0f;
}

// Searches lags from N / 2 up to N - 1 in coarse steps, then refines around the best one. With N =
// 432 and step 16 it tests 216, 232 and so on to 424, 14 lags in all. Comparisons are strict, so
// ties keep the shorter lag and silence yields N / 2.
int32_t TimeStretch::FindCorrPeak(const float* a, const float* b) const
{
    const int32_t half = mWindow / 2;
    const int32_t step = mStep;
    const int32_t count = (half + step - 1) / step;
    AutoCorrData state;
    int32_t best = half;
    float bestValue = -1.0f;
    for (int32_t s = 0; s < count; ++s) {
        const int32_t lag = half + step * s;
        const float value = Correlation(a, b, lag, &state);
        if (value > bestValue) {
            bestValue = value;
            best = lag;
        }
    }
    // Walks sample by sample from the best coarse lag while the value keeps rising and returns -1
    // if the first step does not improve it. The state is invalidated first, so the energy is
    // summed anew at the new starting lag and rounding errors of the coarse pass are dropped.
    auto fine = [&](int32_t direction, int32_t limit) {
        state.mbValid = false;
        Correlation(a, b, best, &state);
        int32_t found = -1;
        float value = bestValue;
        for (int32_t i = 1; i <= limit; ++i) {
            const int32_t lag = best + direction * i;
            const float r = Correlation(a, b, lag, &state);
            if (!(r > value))
                break;
            value = r;
            found = lag;
        }
        return found;
    };
    const int32_t lastCoarse = half + step * (count - 1);
    // The walk stops before the next coarse lag, which was already measured. From the last one it
    // stops at the window's end: 424 + 7 = 431 for N = 432 and step 16.
    const int32_t up =
        fine(+1, std::min(best == lastCoarse ? half % step - 1 : step - 1, mWindow - 1 - best));
    if (up >= 0)
        return up;
    // Reached only when going up gave nothing. From N / 2 the limit is 0, so the lag never falls
    // below half a window.
    const int32_t down = fine(-1, best == half ? 0 : step - 1);
    return down >= 0 ? down : best;
}

// Drift is the output made so far minus the output the ratio calls for. The lag is used when it
// brings the drift no further from zero; the result is positive to insert, negative to remove and
// 0 to copy. With N = 432, ratio 1.5 and lag 300, the drift goes from 0 to -216 and inserting
// makes it 84; the next round starts at -132, where inserting would give 168, so it copies.
int32_t TimeStretch::Decide(TSChanData& channel, int32_t lag) const
{
    const float p = mAppliedRatio;
    const float n = float(mWindow);
    if (p >= 1.0f) {
        const float d = channel.mDrift + n * (1.0f - p);
        if (std::fabs(d + float(lag)) <= std::fabs(d)) {
            channel.mDrift = d + float(lag);
            return lag;
        }
        channel.mDrift = d;
        return 0;
    }
    // Shortening consumes both windows at once, hence 2N. With N = 432, ratio 0.75 and lag 300, d
    // is 216 and removing leaves -84: 564 samples where 648 were due.
    const float d = channel.mDrift + 2.0f * n * (1.0f - p);
    if (std::fabs(d - float(lag)) <= std::fabs(d)) {
        channel.mDrift = d - float(lag);
        return -lag;
    }
    channel.mDrift = d;
    return 0;
}

// Append and ApplyAction write at mpOutput + mOutputFill, which is the end of the unread samples
// only when the read position is 0. This must therefore run before either adds to a partly read
// buffer.
void TimeStretch::MoveUnreadToStart(TSChanData& channel) const
{
    if (channel.mReadPosition > 0 && channel.mOutputFill > 0)
        std::memmove(channel.mpOutput, channel.mpOutput + channel.mReadPosition,
                     sizeof(float) * size_t(channel.mOutputFill));
    channel.mReadPosition = 0;
}

// Appends after the unread output; never past the buffer.
void TimeStretch::Append(TSChanData& channel, const float* samples, int32_t count) const
{
    count = std::min(count, mOutputCapacity - channel.mOutputFill);
    std::memcpy(channel.mpOutput + channel.mOutputFill, samples, sizeof(float) * size_t(std::max(0, count)));
    channel.mOutputFill += std::max(0, count);
}

// The caller must not ask for more than mOutputFill, as nothing here limits the count.
void TimeStretch::Deliver(TSChanData& channel, float* to, int32_t count) const
{
    std::memcpy(to, channel.mpOutput + channel.mReadPosition, sizeof(float) * size_t(count));
    channel.mReadPosition += count;
    channel.mOutputFill -= count;
    if (channel.mOutputFill == 0)
        channel.mReadPosition = 0;
}

// Writes one decision's output after the unread samples. Neither window is changed, so both can be
// read throughout the cross-fade.
void TimeStretch::ApplyAction(const float* a, const float* b, TSChanData* channel, int32_t action) const
{
    MoveUnreadToStart(*channel);
    const int32_t n = mWindow;
    auto x = [&](int32_t i) { return i < n ? a[i] : b[i - n]; };
    float* out = channel->mpOutput;
    auto put = [&](float value) {
        if (channel->mOutputFill < mOutputCapacity)
            out[channel->mOutputFill++] = value;
    };
    const float step = 1.0f / float(n);
    if (mAppliedRatio >= 1.0f) {
        if (action == 0) {
            Append(*channel, a, n);
            return;
        }
        // Inserting plays the first lag samples, then fades from the signal at lag back to the
        // start of a. The fade begins where the copy stopped and ends at the end of a, so the next
        // window follows on. Lag 300 with N = 432 gives 732 samples.
        Append(*channel, a, action);
        float g = 1.0f;
        for (int32_t t = 0; t < n; ++t, g -= step)
            put(g * x(action + t) + (1.0f - g) * a[t]);
        return;
    }
    if (action == 0) {
        Append(*channel, a, n);
        Append(*channel, b, n);
        return;
    }
    const int32_t lag = -action;
    float g = 0.0f;
    // Removing fades from the start of a to the signal lag samples later, then goes on with b from
    // lag, exactly where the fade ends. Lag 300 with N = 432 turns 864 samples into 564.
    for (int32_t t = 0; t < n; ++t, g += step)
        put(g * x(t + lag) + (1.0f - g) * a[t]);
    Append(*channel, b + lag, n - lag);
}

int TimeStretch::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    TimeStretch* stretch = static_cast<TimeStretch*>(plugIn);
    if (stretch->mMode == MODE_PASS_THROUGH)
        return 1;
    const int32_t n = stretch->mWindow;
    const int32_t channels = std::min<int32_t>(stretch->mChannels, mixer->mChannels);
    const int32_t wanted = stretch->mWanted;
    const int32_t smallest = stretch->SmallestOutputFill();
    // The input beyond the windows' room (none when the plug-in before gave what was asked).
    const int32_t taken = std::clamp(mixer->mFrames, 0, 2 * n - stretch->mInputFill);
    // A decision waits until the unread output no longer covers the request, which also keeps the
    // output buffer from filling up. Stretching needs two full windows as well; draining does not.
    const bool ready = stretch->mMode == MODE_STRETCHING
                           ? (stretch->mInputFill + taken >= 2 * n && smallest < wanted)
                           : smallest < wanted;
    const bool combined = stretch->mMultiChannelMode == MULTICHANNELMODE_COMBINED_CHANNELS;

    // New input into the windows: the current one fills first.
    const int32_t fill = stretch->mInputFill;
    // With N = 432, 300 samples held and 564 arriving, 132 complete the current window and 432 go
    // to the start of the next.
    const int32_t toCurrent = std::min(taken, std::max(0, n - fill));
    const int32_t nextAt = std::max(0, fill - n);
    for (int32_t c = 0; c < channels; ++c) {
        const float* in = mixer->mpCurrentBuffer->Channel(unsigned(c));
        TSChanData& channel = stretch->maChannels[c];
        std::memcpy(channel.mpWindow[stretch->mToggle] + fill, in, sizeof(float) * size_t(toCurrent));
        std::memcpy(channel.mpWindow[1 - stretch->mToggle] + nextAt, in + toCurrent,
                    sizeof(float) * size_t(taken - toCurrent));
        // The sum follows the same split between windows. Channel 0 overwrites and the others add,
        // so the sum windows need no clearing.
        if (combined)
            for (int32_t i = 0; i < taken; ++i) {
                float* sum = i < toCurrent
                                 ? stretch->mapSumWindow[stretch->mToggle] + fill + i
                                 : stretch->mapSumWindow[1 - stretch->mToggle] + nextAt + i - toCurrent;
                *sum = c == 0 ? in[i] : *sum + in[i];
            }
    }
    stretch->mInputFill += taken;

    SampleBuffer* out = mixer->mpSpareBuffer;
    int32_t delivered = 0;
    int32_t consumed = 0;
    const int32_t current = stretch->mToggle;
    if (stretch->mMode == MODE_STRETCHING && ready) {
        int32_t sharedAction = 0;
        // One decision from the summed signal, tracked in channel 0's drift, serves all channels.
        // They change length together and keep their timing relative to each other.
        if (combined)
            sharedAction = stretch->Decide(
                stretch->maChannels[0],
                stretch->FindCorrPeak(stretch->mapSumWindow[current], stretch->mapSumWindow[1 - current]));
        for (int32_t c = 0; c < channels; ++c) {
            TSChanData& channel = stretch->maChannels[c];
            const float* a = channel.mpWindow[current];
            const float* b = channel.mpWindow[1 - current];
            const int32_t action =
                combined ? sharedAction : stretch->Decide(channel, stretch->FindCorrPeak(a, b));
            channel.mLastLag = std::abs(action);
            // Old output goes out before the new is added. This empties the shortest channel and
            // makes room for up to 2N samples in every buffer.
            stretch->Deliver(channel, out->Channel(unsigned(c)), smallest);
            stretch->ApplyAction(a, b, &channel, action);
        }
        delivered = smallest;
        // Lengthening uses up only the current window and keeps the next one for the following
        // decision; shortening has merged both.
        consumed = stretch->mAppliedRatio >= 1.0f ? n : 2 * n;
    } else if (stretch->mMode == MODE_RETURNING || (stretch->mMode == MODE_DRAINING && ready)) {
        const int32_t buffered = stretch->mInputFill;
        for (int32_t c = 0; c < channels; ++c) {
            TSChanData& channel = stretch->maChannels[c];
            const float* a = channel.mpWindow[current];
            const float* b = channel.mpWindow[1 - current];
            const int32_t fromCurrent = std::min(buffered, n);
            if (stretch->mMode == MODE_DRAINING) {
                stretch->Deliver(channel, out->Channel(unsigned(c)), smallest);
                stretch->MoveUnreadToStart(channel);
                stretch->Append(channel, a, fromCurrent);
            } else {
                // Nothing is delivered yet in this pass, as the channels must first be brought to
                // one length. With 90 unread in the shortest channel, one holding 100 fades its
                // extra 10 samples; one holding 130 fades 16 and drops the other 24.
                stretch->MoveUnreadToStart(channel);
                // A channel ahead of the others fades its surplus into the input over at most 16
                // samples, so all channels continue from the same point.
                const int32_t fade = std::min({K_CROSS_FADE, channel.mOutputFill - smallest, fromCurrent});
                float old = 1.0f;
                // The division by fade happens only inside the loop, so a channel without surplus
                // never divides by zero.
                for (int32_t i = 0; i < fade; ++i, old -= 1.0f / float(fade)) {
                    float& sample = channel.mpOutput[smallest + i];
                    sample = sample * old + a[i] * (1.0f - old);
                }
                channel.mOutputFill = smallest + fade;
                stretch->Append(channel, a + fade, fromCurrent - fade);
            }
            stretch->Append(channel, b, buffered - fromCurrent);
        }
        if (stretch->mMode == MODE_DRAINING)
            delivered = smallest;
        consumed = buffered;
        if (stretch->mMode == MODE_RETURNING)
            stretch->mMode = MODE_DRAINING;
    }

    int32_t available = channels > 0 ? stretch->maChannels[0].mOutputFill : 0;
    for (int32_t c = 1; c < channels; ++c)
        available = std::min(available, stretch->maChannels[c].mOutputFill);
    // Tops the request up from the output just made. If 256 are wanted and 100 went out above, up
    // to 156 follow directly behind them.
    const int32_t more = std::max(0, std::min(wanted - delivered, available));
    for (int32_t c = 0; c < channels; ++c)
        stretch->Deliver(stretch->maChannels[c], out->Channel(unsigned(c)) + delivered, more);

    stretch->mInputFill -= consumed;
    // After N samples the other window holds the older input, so it becomes the current one
    // without copying. After 2N both are empty and either may fill first.
    if (consumed == n)
        stretch->mToggle ^= 1;
    if (stretch->mInputFill <= 0)
        stretch->mInputFill = 0;
    // Channel 0 can stand for all here, because returning gave every channel the same length and
    // draining treats them alike. If 256 are wanted and 100 are unread, PreProcess asks for 156,
    // both parts go out in one pass and the next one passes through.
    if (stretch->mMode == MODE_DRAINING && stretch->mInputFill < 1 && stretch->maChannels[0].mOutputFill < 1)
        stretch->mMode = MODE_PASS_THROUGH;
    mixer->SwapBuffers();
    mixer->mFrames = delivered + more;
    mixer->mChannels = uint8_t(channels);
    // Input still in the windows can at most double in length, since the applied ratio does not
    // exceed 2.
    stretch->SetDecayContribution(2.0f * float(stretch->mInputFill));
    return 1;
}

} // namespace Vy::Audio::Core
