/*
 * Shifts the spectrum of channel 0 by a fixed number of hertz, one mixer block at a time. GetSize
 * and CreateInstance lay out one piece of memory, the object first and, with the filter on, a FIR
 * record with per-channel history behind it. Process redesigns the FIR if the shift has changed,
 * filters, splits channel 0 into two all-pass paths, mixes them with a running oscillator and
 * swaps the result in. The FIR history, section states and oscillator phase carry over between
 * blocks.
 */
#include "dsp/FrequencyShiftSsb.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "dsp/BiquadDesigns.h"
#include "VyAudioCore/mixer/Mixer.h"
#include "VyAudioCore/mixer/Voice.h"

namespace Vy::Audio::Core {
namespace {

const ChannelMap kFrequencyShiftSsbChannelMaps[] = {{1, 1}, {-1, -1}};

// Frames the all-pass chains (and the FIR) need to ring out.
constexpr float K_DECAY_WITH_FILTER = 754.0f;
// 64 frames less than with the filter, which is the span of its 65 taps.
constexpr float K_DECAY_WITHOUT_FILTER = 690.0f;
constexpr float K_FILTER_LATENCY = 32.0f;

ParameterDescRunTime sFrequencyShiftSsbParameters[] = {
    {ParamFlags(PARAMTYPE_ENUM), Param::Double(1.0), 0.0, 1.0, nullptr},
    {ParamFlags(PARAMTYPE_FLOAT, PARAMUNIT_HERTZ), Param::Double(0.0), -96000.0, 96000.0, nullptr},
};

const EnumMemberDesc kFrequencyShiftSsbFilterMembers[] = {
    {"FREQUENCYSHIFTSSBFILTER_NONE", "No Filter", "Shift without band limiting.", 0},
    {"FREQUENCYSHIFTSSBFILTER_FIR64", "FIR 64 Filter", "Remove what the shift would fold over first.", 1},
};

const ParameterDescToolSide kFrequencyShiftSsbParameterToolSide[] = {
    {"CONSTRUCTORPARAM_FREQUENCYSHIFTSSBFILTER", "Frequency Shift Filter",
     "Band-limiting filter before the shift.", 0.0, 1.0, &FrequencyShiftSsb::sFrequencyShiftSsbFilterEnumDesc,
     1},
    {"ATTRIBUTE_SETFREQUENCY", "Frequency", "Shift in hertz; positive moves the spectrum up.", -24000.0,
     24000.0, nullptr, 1},
};

const PlugInDescToolSide kFrequencyShiftSsbToolSide = {"Frequency Shifter",
                                                       "Moves every frequency by the same number of hertz."};

const PlugInModule kFrequencyShiftSsbModule = {nullptr, nullptr, &FrequencyShiftSsb::Process, nullptr};

// Rounds up to a multiple of 8, so that the FIR record starts aligned behind the object: 13
// becomes 16, and 16 stays 16.
constexpr uint32_t FrequencyShiftSsbAlignUp8(size_t bytes)
{
    return uint32_t((bytes + 7) & ~size_t(7));
}

// No parameters at all counts as the default, filter on. GetSize and CreateInstance must get the
// same answer here, or CreateInstance could clear history past the end of the memory asked for.
bool FilterChosen(const Param* constructorParams)
{
    return !constructorParams ||
           constructorParams[FrequencyShiftSsb::CONSTRUCTORPARAM_FREQUENCYSHIFTSSBFILTER].mInt ==
               FrequencyShiftSsb::FREQUENCYSHIFTSSBFILTER_FIR64;
}

// The numerator is the denominator with its coefficients reversed, which gives gain 1 at every
// frequency and changes only the phase; at 0 Hz both sums are 1 + a1 + a2.
constexpr Iir2::FilterCoefficients AllPass(float a1, float a2)
{
    return {a1, a2, a2, a1, 1.0f};
}

} // namespace

// The four sections work as a set: the 90 degrees lie between the two paths, not within one, so
// changing one section alone spoils the cancelling of the unwanted sideband.
const Iir2::FilterCoefficients FrequencyShiftSsb::sPath1PhaseShiftCoefficients0 =
    AllPass(-1.9228750f, 0.92365128f);
const Iir2::FilterCoefficients FrequencyShiftSsb::sPath1PhaseShiftCoefficients1 =
    AllPass(-0.40179494f, -0.21314885f);
const Iir2::FilterCoefficients FrequencyShiftSsb::sPath2PhaseShiftCoefficients0 =
    AllPass(-1.9677674f, 0.96786267f);
const Iir2::FilterCoefficients FrequencyShiftSsb::sPath2PhaseShiftCoefficients1 =
    AllPass(-1.2627572f, 0.34741214f);

const EnumDesc FrequencyShiftSsb::sFrequencyShiftSsbFilterEnumDesc = {"Frequency Shift Filter", nullptr, 2,
                                                                      kFrequencyShiftSsbFilterMembers};

PlugInDescRunTime FrequencyShiftSsb::sPlugInDescRunTime =
    MakePlugInDesc("FrequencyShiftSsb", &FrequencyShiftSsb::GetSize, &FrequencyShiftSsb::CreateInstance,
                   &kFrequencyShiftSsbModule, kFrequencyShiftSsbChannelMaps, sFrequencyShiftSsbParameters,
                   nullptr, nullptr, "FSS0", PLUGINTYPE_STANDARD, 1, 1, 0, 0);

const PlugInRegistration FrequencyShiftSsb::sRegistration = {&sPlugInDescRunTime,
                                                             &kFrequencyShiftSsbToolSide,
                                                             kFrequencyShiftSsbParameterToolSide,
                                                             nullptr,
                                                             nullptr,
                                                             true,
                                                             false};

uint32_t FrequencyShiftSsb::GetSize(const PlugInConfig1* config)
{
    const uint32_t base = FrequencyShiftSsbAlignUp8(sizeof(FrequencyShiftSsb));
    if (!FilterChosen(config->mpParams))
        return base;
    return base + FrequencyShiftSsbAlignUp8(sizeof(Fir64)) +
           Fir64::K_HISTORY * sizeof(float) * config->mNumChannels;
}

bool FrequencyShiftSsb::CreateInstance(PlugIn* instance, const Param* constructorParams)
{
    FrequencyShiftSsb* shifter = Initialize<FrequencyShiftSsb>(instance);
    shifter->InitializeAttributes(shifter->mAttributes);
    if (FilterChosen(constructorParams)) {
        shifter->mFilter = FREQUENCYSHIFTSSBFILTER_FIR64;
        // FirRecord adds this offset to the object's address, so it must equal the base that
        // GetSize used and fit in 16 bits.
        shifter->mFirOffset = uint16_t(FrequencyShiftSsbAlignUp8(sizeof(FrequencyShiftSsb)));
        Fir64* record = shifter->FirRecord();
        record->InitHeader(shifter->mNumOutputChannels);
        // One call clears the history of all channels, which lies in one run from channel 0 on;
        // the first block then filters against silence.
        std::memset(record->History(0), 0, Fir64::K_HISTORY * sizeof(float) * shifter->mNumOutputChannels);
        shifter->mLatencyFrames = K_FILTER_LATENCY;
        shifter->SetDecayContribution(K_DECAY_WITH_FILTER);
    } else {
        shifter->mFilter = FREQUENCYSHIFTSSBFILTER_NONE;
        shifter->mLatencyFrames = 0.0f;
        shifter->SetDecayContribution(K_DECAY_WITHOUT_FILTER);
    }
    return true;
}

int FrequencyShiftSsb::Process(PlugIn* plugIn, Mixer* mixer, bool)
{
    FrequencyShiftSsb* shifter = static_cast<FrequencyShiftSsb*>(plugIn);
    const float shift = shifter->mAttributes[ATTRIBUTE_SETFREQUENCY].GetFloat();
    const float step = AngularFrequency(shift, mixer->mpParams->mSampleRate);
    if (shifter->mFilter == FREQUENCYSHIFTSSBFILTER_FIR64) {
        // Design only when the shift changes. The initial -100000 lies outside the parameter's
        // range of -96000 to 96000, so the first block designs as well.
        if (shift != shifter->mDesignFrequency) {
            // Keep only what stays between 0 Hz and the Nyquist rate after the shift; a shift by
            // more than the Nyquist rate leaves an empty band (all taps 0).
            const float low = std::max(0.0f, -step);
            // With a step of 0.785 the band is 0 to 2.356; with -0.785 it is 0.785 to pi; with
            // 3.927 the upper edge would be negative and is raised to 0.
            const float high = std::max(low, std::min(K_PI, K_PI - step));
            DesignBandPassFir64(low, high, shifter->mCoefficients);
            shifter->mDesignFrequency = shift;
        }
        shifter->FirRecord()->Filter(mixer, shifter->mCoefficients);
    }
    uint8_t* scratchTop = mixer->mpScratchTop;
    float* inPhase = static_cast<float*>(mixer->TakeScratch(2 * K_MIX_FRAMES * sizeof(float)));
    float* quadrature = inPhase + K_MIX_FRAMES;
    const float* x = mixer->mpCurrentBuffer->Channel(0);
    Iir2* sections = shifter->mSections;
    sections[0].Filter(inPhase, x, &sPath1PhaseShiftCoefficients0, K_MIX_FRAMES);
    sections[1].Filter(inPhase, inPhase, &sPath1PhaseShiftCoefficients1, K_MIX_FRAMES);
    sections[2].Filter(quadrature, x, &sPath2PhaseShiftCoefficients0, K_MIX_FRAMES);
    sections[3].Filter(quadrature, quadrature, &sPath2PhaseShiftCoefficients1, K_MIX_FRAMES);
    float* out = mixer->mpSpareBuffer->Channel(0);
    float phase = shifter->mPhase;
    for (int k = 0; k < K_MIX_FRAMES; ++k) {
        // If inPhase is cos a and quadrature is sin a, this is cos(a + phase): the sum alone,
        // without the difference term a plain multiplication would add. A negative step runs the
        // phase backwards and so moves the spectrum down.
        out[k] = inPhase[k] * std::cos(phase) - quadrature[k] * std::sin(phase);
        phase += step;
    }
    // Drop whole turns so that the float keeps its precision however long the voice plays; 7.0
    // becomes about 0.717 and -7.0 about -0.717.
    shifter->mPhase = phase - K_TWO_PI * std::trunc(phase / K_TWO_PI);
    mixer->GiveBackScratch(scratchTop);
    // The other channels pass unshifted, so that what they hold after the exchange is defined.
    for (unsigned c = 1; c < shifter->mNumOutputChannels; ++c)
        std::memcpy(mixer->mpSpareBuffer->Channel(c), mixer->mpCurrentBuffer->Channel(c),
                    sizeof(float) * K_MIX_FRAMES);
    mixer->SwapBuffers();
    return 1;
}

} // namespace Vy::Audio::Core
