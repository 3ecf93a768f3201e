/*
 * Meters the RMS, peak and largest peak of each channel in the mixer's current buffer, which it
 * only reads. Two histories sit behind the object in the same memory, with one slot per measured
 * mix frame and channel. Process counts frames; on a measured one it updates the running values
 * from the slot that leaves the window, overwrites that slot and copies the results to the
 * attributes. A reset travels through the system's command queue rather than touching this state
 * directly. GetSize and CreateInstance must arrive at the same capacity, because the histories'
 * addresses and bounds are derived from it.
 */
#include "analysis/VuMeter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "VyAudioCore/core/System.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "VyAudioCore/mixer/Voice.h"

namespace Vy::Audio::Core {
namespace {

constexpr float K_DEFAULT_WINDOW_MS = 30.0f;

const ChannelMap kVuMeterChannelMaps[] = {{-3, -4}, {-1, -1}};

// The id is only turned into a string, so a misspelt one still compiles. Rows follow the order of
// the Attribute enum, after the two constructor parameters.
#define VY_VU_ATTRIBUTE(id, display)                                                                         \
    {                                                                                                        \
#id, display, nullptr, 0.0, 4.0, nullptr, 1                                                          \
    }
const ParameterDescToolSide kVuMeterParameterToolSide[] = {
    {"CONSTRUCTORPARAM_EFFICIENCY", "Efficiency", "Measures one mix frame in every this many.", 1.0, 100.0,
     nullptr, 1},
    {"CONSTRUCTORPARAM_WINDOWSIZE", "Window Size", "Length of the RMS and peak window.", 1.0, 300.0, nullptr,
     1},
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETRMS_FRONTLEFT, "RMS - Front Left"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETRMS_CENTER, "RMS - Center"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETRMS_FRONTRIGHT, "RMS - Front Right"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETRMS_REARLEFT, "RMS - Rear Left"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETRMS_REARRIGHT, "RMS - Rear Right"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETRMS_LFE, "RMS - LFE"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETPEAK_FRONTLEFT, "Peak - Front Left"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETPEAK_CENTER, "Peak - Center"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETPEAK_FRONTRIGHT, "Peak - Front Right"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETPEAK_REARLEFT, "Peak - Rear Left"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETPEAK_REARRIGHT, "Peak - Rear Right"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETPEAK_LFE, "Peak - LFE"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETLARGESTPEAK_FRONTLEFT, "Largest Peak - Front Left"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETLARGESTPEAK_CENTER, "Largest Peak - Center"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETLARGESTPEAK_FRONTRIGHT, "Largest Peak - Front Right"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETLARGESTPEAK_REARLEFT, "Largest Peak - Rear Left"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETLARGESTPEAK_REARRIGHT, "Largest Peak - Rear Right"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETLARGESTPEAK_LFE, "Largest Peak - LFE"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETRMS_FARREARLEFT, "RMS - Far Rear Left"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETRMS_FARREARRIGHT, "RMS - Far Rear Right"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETPEAK_FARREARLEFT, "Peak - Far Rear Left"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETPEAK_FARREARRIGHT, "Peak - Far Rear Right"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETLARGESTPEAK_FARREARLEFT, "Largest Peak - Far Rear Left"),
    VY_VU_ATTRIBUTE(ATTRIBUTE_GETLARGESTPEAK_FARREARRIGHT, "Largest Peak - Far Rear Right"),
};
#undef VY_VU_ATTRIBUTE

// The two constructor parameters come first and the 24 attributes follow, the same split of 2 and
// K_NUM_ATTRIBUTES that MakePlugInDesc is given. A new attribute needs its row here as well as in
// the enum and the tool-side table.
ParameterDescRunTime sVuMeterParameters[2 + VuMeter::K_NUM_ATTRIBUTES] = {
    {ParamFlags(PARAMTYPE_FLOAT), Param::Double(1.0), 1.0, 100.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_MILLISECONDS), Param::Double(30.0), 1.0, 1000.0, nullptr},
#define VY_VU_READ_ONLY                                                                                      \
    {                                                                                                        \
        ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_NONE, true), Param::Double(0.0), 0.0, 100000.0, nullptr        \
    }
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
    VY_VU_READ_ONLY,
#undef VY_VU_READ_ONLY
};

EventDescRunTime sVuMeterEvents[] = {{0, nullptr}};
const EventDescToolSide kVuMeterEventToolSide[] = {{"EVENT_RESET", nullptr, "Reset", nullptr, 1}};

const PlugInDescToolSide kVuMeterToolSide = {"VU Meter", "Running RMS, peak and largest peak per channel."};

const PlugInModule kVuMeterModule = {nullptr, nullptr, &VuMeter::Process, nullptr};

// The (RMS, peak, largest peak) attributes each channel feeds, by channel count; -1: none.
struct Position {
    int mRms, mPeak, mLargest;
};
// The three attributes of a speaker position, from the position's name.
#define VY_VU_POSITION(NAME)                                                                                 \
    Position                                                                                                 \
    {                                                                                                        \
        VuMeter::ATTRIBUTE_GETRMS_##NAME, VuMeter::ATTRIBUTE_GETPEAK_##NAME,                                 \
            VuMeter::ATTRIBUTE_GETLARGESTPEAK_##NAME                                                         \
    }
constexpr Position P_FL = VY_VU_POSITION(FRONTLEFT);
constexpr Position P_C = VY_VU_POSITION(CENTER);
constexpr Position P_FR = VY_VU_POSITION(FRONTRIGHT);
constexpr Position P_RL = VY_VU_POSITION(REARLEFT);
constexpr Position P_RR = VY_VU_POSITION(REARRIGHT);
constexpr Position P_LFE = VY_VU_POSITION(LFE);
constexpr Position P_FRL = VY_VU_POSITION(FARREARLEFT);
constexpr Position P_FRR = VY_VU_POSITION(FARREARRIGHT);
#undef VY_VU_POSITION

struct Layout {
    int mCount;
    Position maPositions[8];
};
// The order of positions is the channel order of the mix buffer. Seven channels share the table
// for eight: UpdateAttributes stops at the channel count, so the LFE attributes then stay at 0. A
// null result means the measurements have no speaker names to be published under.
const Layout* LayoutFor(int channels)
{
    static const Layout kMono = {1, {P_C}};
    static const Layout kStereo = {2, {P_FL, P_FR}};
    static const Layout kQuad = {4, {P_FL, P_FR, P_RL, P_RR}};
    static const Layout kFive1 = {6, {P_FL, P_C, P_FR, P_RL, P_RR, P_LFE}};
    static const Layout kSeven1 = {8, {P_FL, P_C, P_FR, P_RL, P_RR, P_FRL, P_FRR, P_LFE}};
    switch (channels) {
    case 1:
        return &kMono;
    case 2:
        return &kStereo;
    case 4:
        return &kQuad;
    case 6:
        return &kFive1;
    case 7:
    case 8:
        return &kSeven1;
    default:
        return nullptr;
    }
}

// GetSize and CreateInstance both read the window through here, so the default and the clamp
// cannot differ between the memory reserved and the memory used.
float WindowMsOf(const Param* params)
{
    return params ? std::clamp(params[VuMeter::CONSTRUCTORPARAM_WINDOWSIZE].GetFloat(), 1.0f, 1000.0f)
                  : K_DEFAULT_WINDOW_MS;
}

// 0.1875 is 48000 / 256000, so this is WindowFrames at 48000 Hz. The default 30 ms gives 5.625 +
// 0.5, truncated to 6 slots; 1 ms gives 0 before the lower limit makes it 1.
int32_t CapacityOf(float windowMs)
{
    return std::max<int32_t>(1, int32_t(windowMs * 0.1875f + 0.5f));
}

uint32_t RoundUp8(size_t bytes)
{
    return uint32_t((bytes + 7) & ~size_t(7));
}

} // namespace

PlugInDescRunTime VuMeter::sPlugInDescRunTime = MakePlugInDesc(
    "VuMeter", &VuMeter::GetSize, &VuMeter::CreateInstance, &kVuMeterModule, kVuMeterChannelMaps,
    sVuMeterParameters, sVuMeterEvents, nullptr, "VuM0", PLUGINTYPE_STANDARD, 2, K_NUM_ATTRIBUTES, 1, 0);
const PlugInRegistration VuMeter::sRegistration = {&sPlugInDescRunTime,
                                                   &kVuMeterToolSide,
                                                   kVuMeterParameterToolSide,
                                                   kVuMeterEventToolSide,
                                                   nullptr,
                                                   true,
                                                   false};

// The object, rounded up to 8 bytes, then a peak and a term history of 4-byte floats. Two channels
// at 30 ms add 2 x 2 x 6 x 4 = 96 bytes. Without a configuration, one channel and the default
// window are assumed.
uint32_t VuMeter::GetSize(const PlugInConfig1* config)
{
    const int channels = std::min<int>(config ? config->mNumChannels : 1, K_MAX_CHANNELS);
    const float windowMs = WindowMsOf(config ? config->mpParams : nullptr);
    return RoundUp8(sizeof(VuMeter)) + 2u * uint32_t(channels) * uint32_t(CapacityOf(windowMs)) * 4u;
}

// Rounds to the nearest count: 300 ms at 44100 Hz is 51.68 and gives 52. The result counts
// measured frames, so with an interval of 2 a window of 6 slots spans 12 mix frames.
int32_t VuMeter::WindowFrames(float windowMs, float rate)
{
    return std::max<int32_t>(1, int32_t(windowMs * rate / 256000.0f + 0.5f));
}

// The offset must be rounded exactly as in GetSize, or the histories would run past the reserved
// memory.
float* VuMeter::Peaks() const
{
    return reinterpret_cast<float*>(const_cast<uint8_t*>(reinterpret_cast<const uint8_t*>(this)) +
                                    RoundUp8(sizeof(VuMeter)));
}

// Channels are spaced by mCapacity and not by mWindow, so this address stays the same when a new
// mix rate changes the window.
float* VuMeter::Terms() const
{
    return Peaks() + size_t(mChannels) * size_t(mCapacity);
}

// One memset covers both histories because the terms directly follow the peaks. mChannels and
// mCapacity must be set before the call.
void VuMeter::ClearHistories()
{
    std::memset(Peaks(), 0, 2 * sizeof(float) * size_t(mChannels) * size_t(mCapacity));
}

bool VuMeter::CreateInstance(PlugIn* instance, const Param* constructorParams)
{
    VuMeter* meter = Initialize<VuMeter>(instance);
    meter->InitializeAttributes(meter->mAttributes);
    meter->mFrameCounter = 1;
    float efficiency = 1.0f;
    if (constructorParams)
        efficiency = std::max(1.0f, constructorParams[CONSTRUCTORPARAM_EFFICIENCY].GetFloat());
    meter->mWindowMs = WindowMsOf(constructorParams);
    // Rounds to the nearest whole interval: 2.4 measures every 2nd frame, 2.5 every 3rd. K_NEVER
    // lies beyond the range of the 16-bit frame counter, so Process can never reach it.
    meter->mInterval = efficiency >= 100.0f ? K_NEVER : int32_t(efficiency + 0.5f);
    meter->mChannels = std::min<int>(meter->mNumOutputChannels, K_MAX_CHANNELS);
    meter->mCapacity = CapacityOf(meter->mWindowMs);
    meter->mSampleRate = meter->mpSystem->mSampleRate;
    // The histories have mCapacity slots per channel, so the window has to be limited to that
    // before any slot is written.
    meter->mWindow = std::min(WindowFrames(meter->mWindowMs, meter->mSampleRate), meter->mCapacity);
    meter->mHistoryIndex = 0;
    for (Param& attribute : meter->mAttributes)
        attribute.SetFloat(0.0f);
    meter->ClearHistories();
    // The time the window needs to empty, in samples: slots x mix frames per slot x samples per
    // mix frame. A meter that never measures has no window to run out.
    if (meter->mInterval != K_NEVER)
        meter->SetDecayContribution(float(meter->mWindow) * float(meter->mInterval) * float(K_MIX_FRAMES));
    return true;
}

// Only queues the reset; ResetHandler does the clearing when the command is executed. When no
// record is available the request is dropped and the measurements carry on. The event index is not
// looked at, as there is only one event.
void VuMeter::EventEvent(unsigned, Param*)
{
    auto* record = mpSystem->QueueCommand<ObjectCommand>();
    if (!record)
        return;
    record->mpHandler = &VuMeter::ResetHandler;
    record->mpObject = this;
}

uint32_t VuMeter::ResetHandler(const Command* command)
{
    auto* meter = static_cast<VuMeter*>(static_cast<const ObjectCommand*>(command)->mpObject);
    for (Param& attribute : meter->mAttributes)
        attribute.SetFloat(0.0f);
    // mHistoryIndex may stay in mid-window. The cleared slots hold zero, so when the index wraps,
    // the block sum of the terms since the reset still equals the sum of the whole window. This is
    // also the only place after creation where the largest peak goes back to 0.
    std::memset(meter->maChannels, 0, sizeof(meter->maChannels));
    meter->ClearHistories();
    return sizeof(ObjectCommand);
}

int VuMeter::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    VuMeter* meter = static_cast<VuMeter*>(plugIn);
    // The counter starts at 1, so with an interval of 3 two frames pass unmeasured and the third
    // is measured, after which it returns to 1. Unmeasured frames leave the attributes at their
    // last values.
    if (meter->mFrameCounter < meter->mInterval) {
        ++meter->mFrameCounter;
        return 1;
    }
    const float rate = mixer->mpParams->mSampleRate;
    if (rate != meter->mSampleRate) {
        meter->mSampleRate = rate;
        // Never past the histories, which hold the window at 48000 Hz.
        meter->mWindow = std::min(WindowFrames(meter->mWindowMs, rate), meter->mCapacity);
        meter->ClearHistories();
        meter->mHistoryIndex = 0;
    }
    meter->mFrameCounter = 1;
    meter->UpdateRunningPeakandRMS(mixer->mpCurrentBuffer);
    meter->UpdateAttributes();
    return 1;
}

// Every channel writes the same slot, so the index moves on only after the channel loop.
void VuMeter::UpdateRunningPeakandRMS(const SampleBuffer* buffer)
{
    const int32_t w = mWindow;
    const size_t slot = mHistoryIndex;
    for (int c = 0; c < mChannels; ++c) {
        const float* x = buffer->Channel(unsigned(c));
        // Four separate lanes, joined pairwise below, leave the inner loop free of dependencies
        // between neighbouring samples. K_MIX_FRAMES has to be a multiple of 4 for this.
        float peaks[4] = {}, sums[4] = {};
        for (int i = 0; i < K_MIX_FRAMES; i += 4)
            for (int j = 0; j < 4; ++j) {
                peaks[j] = std::max(peaks[j], std::fabs(x[i + j]));
                sums[j] += x[i + j] * x[i + j];
            }
        const float peak = std::max(std::max(peaks[0], peaks[1]), std::max(peaks[2], peaks[3]));
        const float meanSquare = ((sums[0] + sums[1]) + (sums[2] + sums[3])) / float(K_MIX_FRAMES);
        float* channelPeaks = Peaks() + size_t(c) * size_t(mCapacity);
        float* channelTerms = Terms() + size_t(c) * size_t(mCapacity);
        ChannelValues& values = maChannels[c];
        // Each term is already divided by the window length, so the sum of w terms is the mean
        // square. With w = 6 and a steady mean square of 0.36, each term is 0.06; the RMS reads
        // about 0.245 after one frame and 0.6 once six are in.
        const float term = meanSquare / float(w);
        // The slot still holds the term from w measured frames ago, which is taken out as the new
        // one goes in. Rounding could leave the difference just below zero, and the square root in
        // UpdateAttributes needs it non-negative.
        values.mWindowMeanSquare = std::max(0.0f, values.mWindowMeanSquare + term - channelTerms[slot]);
        values.mBlockSum += term;
        // An equal or louder peak becomes the maximum without a scan. The running peak rises only
        // here, so this is the only branch that has to update the largest peak.
        if (peak >= values.mRunningPeak) {
            values.mRunningPeak = peak;
            values.mLargestPeak = std::max(values.mLargestPeak, peak);
        } else if (channelPeaks[slot] >= values.mRunningPeak) {
            // The maximum leaves the window: rescan it with the new peak in place.
            channelPeaks[slot] = peak;
            // With w = 3, peaks of 0.9, 0.5 and 0.4 and the 0.9 leaving for a new 0.2, the scan
            // sees 0.2, 0.5 and 0.4 and the running peak falls to 0.5. When the leaving peak is
            // below the maximum, no scan is needed.
            values.mRunningPeak = *std::max_element(channelPeaks, channelPeaks + w);
        }
        // Stored last, since the subtraction and the test above need the old contents of the slot.
        channelPeaks[slot] = peak;
        channelTerms[slot] = term;
    }
    if (mHistoryIndex == w - 1)
        for (int c = 0; c < mChannels; ++c) {
            // Once per window the running sum restarts from the window's own terms, so rounding
            // never accumulates.
            maChannels[c].mWindowMeanSquare = maChannels[c].mBlockSum;
            maChannels[c].mBlockSum = 0.0f;
        }
    // Wraps at the window and not at the capacity; slots from w upwards stay unused.
    mHistoryIndex = uint16_t((mHistoryIndex + 1) % w);
}

// The square root is taken only here, so the running state stays a plain sum that terms can be
// added to and removed from.
void VuMeter::UpdateAttributes()
{
    const Layout* layout = LayoutFor(mChannels);
    if (!layout)
        return;
    for (int c = 0; c < std::min(layout->mCount, mChannels); ++c) {
        const Position& position = layout->maPositions[c];
        mAttributes[position.mRms].SetFloat(std::sqrt(maChannels[c].mWindowMeanSquare));
        mAttributes[position.mPeak].SetFloat(maChannels[c].mRunningPeak);
        mAttributes[position.mLargest].SetFloat(maChannels[c].mLargestPeak);
    }
}

} // namespace Vy::Audio::Core
