/*
 * Applies a gain that can be scheduled to fade at a set mix time. EventEvent only queues a
 * command; StartFadeHandler later stores it as the pending fade, and the next Process takes it
 * over, waits for its start, then fills one gain per frame and multiplies the channels in place.
 * The state goes from scheduled to running to none, and mCurrentGain holds the gain between fades.
 * There is one pending slot, so a later command overwrites one that Process has not yet taken.
 */
#include "dsp/GainFader.h"

#include <algorithm>
#include <cmath>

#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Mixer.h"

namespace Vy::Audio::Core {
namespace {

const ChannelMap kGainFaderChannelMaps[] = {{-3, -4}, {-1, -1}};

const EnumMemberDesc kFadeTypeMembers[] = {
    {"FADETYPE_LINEARAMPLITUDE", "Linear amplitude", nullptr, 0},
    {"FADETYPE_LINEARPOWER", "Linear power", nullptr, 1},
    {"FADETYPE_SINAMPLITUDE", "Sine amplitude", nullptr, 2},
};
const EnumDesc kFadeTypeEnum = {"FadeType", nullptr, 3, kFadeTypeMembers};

constexpr double K_MAX_TIME = 2251799813685248.0;

ParameterDescRunTime sGainFaderParameters[] = {
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_GAIN, true), Param::Double(1.0), 0.0, 100000.0, nullptr},
    {ParamFlags(PARAMTYPE_DOUBLE, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, K_MAX_TIME, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(1.0), 0.0, 100.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_GAIN), Param::Double(0.0), 0.0, 100000.0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(0.0), 0.0, 2.0, nullptr},
    {ParamFlags(PARAMTYPE_DOUBLE, PARAMUNIT_SECONDS), Param::Double(0.0), 0.0, K_MAX_TIME, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_SECONDS), Param::Double(1.0), 0.0, 100.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_GAIN), Param::Double(0.0), 0.0, 100000.0, nullptr},
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(0.0), 0.0, 2.0, nullptr},
};

const ParameterDescToolSide kGainFaderParameterToolSide[] = {
    {"ATTRIBUTE_GETCURRENTGAIN", "Current Gain", nullptr, 0.0, 4.0, nullptr, 1},
    {"STARTFADEPARAM_STARTTIME", "Start Time", nullptr, 0.0, K_MAX_TIME, nullptr, 1},
    {"STARTFADEPARAM_FADETIME", "Duration", nullptr, 0.0, 20.0, nullptr, 1},
    {"STARTFADEPARAM_ENDGAIN", "End Gain", nullptr, 0.0, 4.0, nullptr, 1},
    {"STARTFADEPARAM_FADETYPE", "Fade Type", nullptr, 0.0, 2.0, &kFadeTypeEnum, 1},
    {"STARTFADE1PARAM_STARTTIMEOFFSET", "Start Time Offset", nullptr, 0.0, K_MAX_TIME, nullptr, 1},
    {"STARTFADE1PARAM_FADETIME", "Duration", nullptr, 0.0, 20.0, nullptr, 1},
    {"STARTFADE1PARAM_ENDGAIN", "End Gain", nullptr, 0.0, 4.0, nullptr, 1},
    {"STARTFADE1PARAM_FADETYPE", "Fade Type", nullptr, 0.0, 2.0, &kFadeTypeEnum, 1},
};

EventDescRunTime sGainFaderEvents[] = {{4, nullptr}, {4, nullptr}};
const EventDescToolSide kGainFaderEventToolSide[] = {
    {"EVENT_STARTFADE", "StartFadeParam", "Start Fade", nullptr, 1},
    {"EVENT_STARTFADE1", "StartFade1Param", "Start Fade", nullptr, 1},
};

const PlugInDescToolSide kGainFaderToolSide = {"Gain Fader", "Schedules gain fades."};

const PlugInModule kGainFaderModule = {nullptr, nullptr, &GainFader::Process, nullptr};

// Entries before the fade's start (negative positions) hold g0; returns the first entry inside.
int FillBefore(float* out, int n, float g0, int position)
{
    // A position of -10 fills 10 entries and returns 10; at -n or lower the whole block is filled,
    // n is returned and the callers' later loops have nothing to do.
    int k = 0;
    for (; k < n && position + k < 0; ++k)
        out[k] = g0;
    return k;
}

} // namespace

PlugInDescRunTime GainFader::sPlugInDescRunTime = MakePlugInDesc(
    "GainFader", &GainFader::GetSize, &GainFader::CreateInstance, &kGainFaderModule, kGainFaderChannelMaps,
    sGainFaderParameters, sGainFaderEvents, nullptr, "GaF0", PLUGINTYPE_STANDARD, 0, 1, 2, 0);

const PlugInRegistration GainFader::sRegistration = {&sPlugInDescRunTime,
                                                     &kGainFaderToolSide,
                                                     kGainFaderParameterToolSide,
                                                     kGainFaderEventToolSide,
                                                     nullptr,
                                                     true,
                                                     false};

// With one end at 0, the square of the gain moves in a straight line. From 0 to 1 over 100 frames,
// frame 24 gets 0.1 * sqrt(25) = 0.5; from 1 to 0 it gets 0.1 * sqrt(75) = 0.866. Their squares
// add up to 1, so two such fades cross at constant power. length must be above 0, as slope divides
// by its root.
int GainVectorLinearPower(float* out, int n, float g0, float g1, int position, int length)
{
    int k = FillBefore(out, n, g0, position);
    const float slope = float(double(g1 - g0) / std::sqrt(double(length)));
    for (; k < n && position + k <= length - 1; ++k) {
        const int i = position + k;
        // Falling fades are the rising curve run backwards in time, measured from the end gain;
        // slope is then negative, so subtracting it gives values above g1.
        out[k] = g1 - g0 >= 0.0f ? float(double(g0) + double(slope) * std::sqrt(double(i + 1)))
                                 : float(double(g1) - double(slope) * std::sqrt(double(length - (i + 1))));
    }
    for (; k < n; ++k)
        out[k] = g1;
    return 1;
}

// Uses a quarter of a sine wave, rising with the angle from 0 to 90 degrees and falling as its
// mirror image. Over 100 frames between 0 and 1, frame 49 gets sin(45 degrees) = 0.707 either way.
int GainVectorSine(float* out, int n, float g0, float g1, int position, int length)
{
    int k = FillBefore(out, n, g0, position);
    const float w = 3.1415927f / float(length + length);
    for (; k < n && position + k <= length - 1; ++k) {
        const int i = position + k;
        out[k] = g1 - g0 >= 0.0f
                     ? float(double(g0) + double(g1 - g0) * std::sin(double(w * float(i + 1))))
                     : float(double(g1) - double(g1 - g0) * std::sin(double(w * float(length - (i + 1)))));
    }
    for (; k < n; ++k)
        out[k] = g1;
    return 1;
}

uint32_t GainFader::GetSize(const PlugInConfig1*)
{
    return sizeof(GainFader);
}

bool GainFader::CreateInstance(PlugIn* instance, const Param*)
{
    GainFader* fader = Initialize<GainFader>(instance);
    fader->InitializeAttributes(fader->mAttributes);
    fader->mCurrentGain = fader->mLowerBound = fader->mUpperBound =
        fader->mAttributes[ATTRIBUTE_GETCURRENTGAIN].GetFloat();
    return true;
}

void GainFader::EventEvent(unsigned index, Param* params)
{
    if (index > EVENT_STARTFADE1 || !params)
        return;
    StartFadeCommand* record = mpSystem->QueueCommand<StartFadeCommand>();
    if (!record)
        return;
    record->mpHandler = &GainFader::StartFadeHandler;
    // The command keeps a bare pointer, so the fader has to outlive it.
    record->mpFader = this;
    // The offset counts from the mix time at this call, not from when the handler runs.
    record->mStartTime = index == EVENT_STARTFADE
                             ? params[STARTFADEPARAM_STARTTIME].mDouble
                             : mpSystem->mMixTime + params[STARTFADE1PARAM_STARTTIMEOFFSET].mDouble;
    // Entries 1 to 3 mean the same in both events, so one set of indices serves both.
    record->mDuration = params[STARTFADEPARAM_FADETIME].GetFloat();
    record->mEndGain = params[STARTFADEPARAM_ENDGAIN].GetFloat();
    record->mFadeType = params[STARTFADEPARAM_FADETYPE].mInt;
    // A fade asked for relative to the mix clock keeps to that clock when it arrives late.
    record->mMode = index == EVENT_STARTFADE1 ? 1 : 0;
}

uint32_t GainFader::StartFadeHandler(const Command* command)
{
    const StartFadeCommand* record = static_cast<const StartFadeCommand*>(command);
    GainFader* fader = record->mpFader;
    // Both zero means set at once, which also cancels a pending and a running fade. Start 0 with a
    // duration takes the other branch and begins in the next block Process handles.
    if (record->mStartTime == 0.0 && record->mDuration == 0.0f) {
        fader->mCurrentGain = fader->mLowerBound = fader->mUpperBound = record->mEndGain;
        fader->mbFadePending = 0;
        fader->mFadeState = FADESTATE_NONE;
    } else {
        fader->mPendingStart = record->mStartTime;
        fader->mPendingDuration = record->mDuration;
        fader->mPendingEndGain = record->mEndGain;
        fader->mPendingType = record->mFadeType;
        fader->mPendingMode = record->mMode;
        fader->mbFadePending = 1;
    }
    return sizeof(StartFadeCommand);
}

int GainFader::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    GainFader* fader = static_cast<GainFader*>(plugIn);
    const float rate = mixer->mpParams->mSampleRate;
    // Taking over a fade ends the old one here, even if the new start is far off: the gain reached
    // so far is held until then and is where the new fade begins, so nothing jumps.
    if (fader->mbFadePending) {
        fader->mStartGain = fader->mCurrentGain;
        fader->mStart = fader->mPendingStart;
        fader->mDuration = fader->mPendingDuration;
        fader->mEndGain = fader->mPendingEndGain;
        fader->mFadeType = uint8_t(fader->mPendingType);
        fader->mMode = uint8_t(fader->mPendingMode);
        // At least one frame, since the curves divide by the length; 0.5 s at 48000 Hz gives
        // 24000, and 0 s gives 1, a step to the end gain.
        fader->mLength = std::max(1, FloatToIntSaturated(double(fader->mDuration) * double(rate)));
        // Float rounding on the curves can pass an end slightly; these bounds keep the reported
        // gain between the two ends.
        fader->mLowerBound = std::min(fader->mStartGain, fader->mEndGain);
        fader->mUpperBound = std::max(fader->mStartGain, fader->mEndGain);
        fader->mFadeState = FADESTATE_SCHEDULED;
        fader->mbFadePending = 0;
    }
    if (fader->mFadeState == FADESTATE_SCHEDULED) {
        const int offset =
            fader->mStart == 0.0 ? 0 : FloatToIntSaturated((fader->mStart - mixer->mTime) * double(rate));
        // With 480 frames to go the fade waits; with 224 it runs now from position -224, so frames
        // 0 to 223 hold the start gain and frame 224 is the first to move.
        if (offset <= K_MIX_FRAMES - 1) {
            // A late fade: the first handling drops one that is already over and plays one that
            // has begun from its start; the second keeps to the clock, setting the end gain of
            // one that is over and joining one under way where it has got to.
            const bool onTheClock = fader->mMode != 0;
            fader->mPosition = -offset;
            // For a length of 100, position 99 still has the last frame to play and 100 has none.
            if (fader->mLength - 1 < fader->mPosition) {
                if (onTheClock)
                    fader->mCurrentGain = fader->mEndGain;
                fader->mFadeState = FADESTATE_NONE;
            } else {
                if (offset < 0 && !onTheClock)
                    fader->mPosition = 0;
                fader->mFadeState = FADESTATE_RUNNING;
            }
        }
    }

    const unsigned channels = fader->mNumInputChannels;
    // Also taken while a fade is still waiting for its start; a gain of exactly 1 leaves the
    // samples as they are.
    if (fader->mFadeState != FADESTATE_RUNNING) {
        if (fader->mCurrentGain != 1.0f)
            for (unsigned c = 0; c < channels; ++c) {
                float* samples = mixer->mpCurrentBuffer->Channel(c);
                for (int i = 0; i < K_MIX_FRAMES; ++i)
                    samples[i] *= fader->mCurrentGain;
            }
    } else {
        // The spare buffer only holds the gains; the samples are scaled in place, so the buffers
        // must not be swapped afterwards.
        float* gains = mixer->mpSpareBuffer->Channel(0);
        const float g0 = fader->mStartGain;
        const float g1 = fader->mEndGain;
        const int position = fader->mPosition;
        const int length = fader->mLength;
        switch (fader->mFadeType) {
        case FADETYPE_LINEARAMPLITUDE: {
            int k = FillBefore(gains, K_MIX_FRAMES, g0, position);
            // Counting from position + k + 1 makes the last frame land on g1: 0 to 1 over 4 frames
            // gives 0.25, 0.5, 0.75, 1.
            for (; k < K_MIX_FRAMES && position + k <= length - 1; ++k)
                gains[k] = g0 + float(position + k + 1) * (g1 - g0) / float(length);
            for (; k < K_MIX_FRAMES; ++k)
                gains[k] = g1;
            break;
        }
        case FADETYPE_LINEARPOWER:
            GainVectorLinearPower(gains, K_MIX_FRAMES, g0, g1, position, length);
            break;
        // Sine also takes every type value other than 0 and 1.
        default:
            GainVectorSine(gains, K_MIX_FRAMES, g0, g1, position, length);
            break;
        }
        fader->mPosition += K_MIX_FRAMES;
        // Past the end the tail of gains holds g1, which becomes mCurrentGain below, so later
        // blocks keep the end gain without the curve.
        if (fader->mPosition >= length)
            fader->mFadeState = FADESTATE_NONE;
        for (unsigned c = 0; c < channels; ++c) {
            float* samples = mixer->mpCurrentBuffer->Channel(c);
            for (int i = 0; i < K_MIX_FRAMES; ++i)
                samples[i] *= gains[i];
        }
        fader->mCurrentGain = gains[K_MIX_FRAMES - 1];
    }
    const float reported = std::clamp(fader->mCurrentGain, fader->mLowerBound, fader->mUpperBound);
    fader->mAttributes[ATTRIBUTE_GETCURRENTGAIN].SetFloat(reported);
    return 1;
}

} // namespace Vy::Audio::Core
