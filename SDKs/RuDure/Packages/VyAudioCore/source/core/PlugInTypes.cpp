// The table of every plug-in type, in the order RegisterAllPlugIns registers them. Types built
// here publish their own registration; the others are pending types (see PendingPlugIn.h).

#include "PendingPlugIn.h"
#include "VyAudioCore/core/Pause.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "VyAudioCore/core/UserMusicArbiter.h"
#include "VyAudioCore/dsp/Gain.h"
#include "VyAudioCore/dsp/GainFader.h"
#include "VyAudioCore/dsp/Resample.h"
#include "VyAudioCore/dsp/ResampleHQ.h"
#include "VyAudioCore/output/Dac.h"
#include "VyAudioCore/players/AiffWriter.h"
#include "VyAudioCore/players/GenericPlayer.h"
#include "VyAudioCore/players/PacketPlayer.h"
#include "VyAudioCore/players/SampleCapture.h"
#include "VyAudioCore/players/SamplePlayer.h"
#include "VyAudioCore/players/SinePlayer.h"
#include "VyAudioCore/players/SndPlayer1.h"
#include "VyAudioCore/routing/Buses.h"
#include "VyAudioCore/routing/ChannelMappers.h"
#include "VyAudioCore/routing/Panners2D.h"

namespace Vy::Audio::Core {
namespace {

constexpr ChannelMap K_END = {-1, -1};

// The pending types: name, id, display name, plug-in type, constructor parameters, attributes,
// events, signals, signal kind, flag bytes, whether PreProcess exists, standard set, and the
// channel maps. Parameter counts of events are given where they are known.
#define VY_AUDIO_PENDING_TYPES(X)                                                                            \
    X(BandPassFir64, "BF60", "Bandpass Filter (FIR)", 4, 0, 2, 0, 0, 0, 0, 0, false, false, NONE, {-3, -4})  \
    X(BandPassIir2, "BI20", "Bandpass Filter (IIR)", 4, 0, 2, 0, 0, 0, 0, 0, false, false, NONE, {-3, -4})   \
    X(Compressor1, "Co10", "Compressor", 4, 0, 5, 1, 1, 1, 0, 0, false, false, NONE, {-3, -4})               \
    X(BeatDetect, "Bea0", "Beat Detect", 4, 3, 7, 0, 0, 0, 0, 0, false, false, NONE, {-3, -4})               \
    X(Chorus, "Cho0", "Chorus", 4, 2, 4, 0, 0, 0, 0, 0, false, false, NONE, {-3, -4})                        \
    X(Delay, "Del0", "Delay", 4, 1, 2, 0, 0, 0, 0, 0, false, false, NONE, {-3, -4})                          \
    X(DistortionClip, "DCl0", "Distortion (Clip)", 4, 0, 1, 0, 0, 0, 0, 0, false, false, NONE, {-3, -4})     \
    X(Expander, "Exp0", "Expander", 4, 0, 5, 1, 1, 1, 0, 0, false, false, NONE, {-3, -4})                    \
    X(Flanger, "Fla0", "Flanger", 4, 2, 3, 0, 0, 0, 0, 0, false, false, NONE, {-3, -4})                      \
    X(FrequencyShiftSsb, "FSS0", "Frequency Shifter", 4, 1, 1, 0, 0, 0, 0, 0, false, false, NONE, {1, 1})    \
    X(HighPassButterworth, "HPB0", "Highpass Filter (Butterworth)", 4, 0, 2, 0, 0, 0, 0, 0, false, false,    \
      NONE, {-3, -4})                                                                                        \
    X(HighPassFir64, "HF60", "Highpass Filter (FIR)", 4, 0, 1, 0, 0, 0, 0, 0, false, false, NONE, {-3, -4})  \
    X(HighPassIir2, "HI20", "Highpass Filter (IIR)", 4, 0, 1, 0, 0, 0, 0, 0, false, true, NONE, {-3, -4})    \
    X(HighShelfIir2, "HS20", "Highshelf Filter (IIR)", 4, 0, 2, 0, 0, 0, 0, 0, false, false, NONE, {-3, -4}) \
    X(HwFxReturn, "HFx0", "Hardware Effects Return", 4, 1, 0, 0, 0, 0, 0, 0, false, false, NONE, {0, 1})     \
    X(HwGain, "HGa0", "Hardware Gain", 4, 0, 1, 0, 0, 0, 0, 0, false, false, NONE, {1, 1}, {2, 2}, {4, 4},   \
      {6, 6})                                                                                                \
    X(HwPlayer, "HPl0", "Hardware Player", 4, 1, 18, 5, 0, 0, 0, 1, false, false, NONE, {0, 1}, {0, 2},      \
      {0, 4}, {0, 6})                                                                                        \
    X(Limiter1, "Li10", "Limiter", 4, 0, 3, 1, 1, 1, 0, 0, false, false, NONE, {-3, -4})                     \
    X(LowPassButterworth, "LPB0", "Lowpass Filter (Butterworth)", 4, 0, 2, 0, 0, 0, 0, 0, false, false,      \
      NONE, {-3, -4})                                                                                        \
    X(LowPassFir64, "LF60", "Lowpass Filter (FIR)", 4, 0, 1, 0, 0, 0, 0, 0, false, false, NONE, {-3, -4})    \
    X(LowPassIir2, "LI20", "Lowpass Filter (IIR)", 4, 0, 1, 0, 0, 0, 0, 0, false, true, NONE, {-3, -4})      \
    X(LowShelfIir2, "LS20", "Lowshelf Filter (IIR)", 4, 0, 2, 0, 0, 0, 0, 0, false, false, NONE, {-3, -4})   \
    X(Pan3D, "Pn30", "Panner (3D)", 4, 5, 1, 2, 0, 0, 0, 0, false, false, NONE, {1, 2}, {1, 4}, {1, 6},      \
      {1, 8})                                                                                                \
    X(PeakingIir2, "PI20", "Peaking Filter (IIR)", 4, 0, 3, 0, 0, 0, 0, 0, false, false, NONE, {-3, -4})     \
    X(ReverbIR1, "RIR1", "Reverb (Impulse Response)", 4, 2, 8, 2, 0, 0, 0, 0, false, false, NONE, {-3, -4},  \
      {1, 2}, {1, 4}, {1, 6}, {1, 8})                                                                        \
    X(ReverbModel1, "RM10", "Reverb (Model)", 4, 1, 3, 0, 0, 0, 0, 0, false, false, NONE, {1, -3})           \
    X(TimeStretch, "TSt0", "Time Stretch", 3, 3, 1, 0, 0, 0, 0, 0, true, false, NONE, {-2, -4})              \
    X(Vibrato, "Vib0", "Vibrato", 4, 1, 2, 0, 0, 0, 0, 0, false, false, NONE, {-3, -4})                      \
    X(VuMeter, "VuM0", "VU Meter", 4, 2, 24, 1, 0, 0, 0, 0, false, false, EVENTS(0), {-3, -4})               \
    X(WiiRemoteSpeaker, "Wrs0", "Wii Remote Speaker", 4, 1, 1, 0, 0, 0, 0, 0, false, false, NONE, {1, 0})

#define NONE                                                                                                 \
    {                                                                                                        \
    }
#define EVENTS(...)                                                                                          \
    {                                                                                                        \
        __VA_ARGS__                                                                                          \
    }

template <size_t N>
constexpr int Sum(const int (&values)[N])
{
    int sum = 0;
    for (int value : values)
        sum += value;
    return sum;
}

constexpr const PlugInModule* PendingModule(int plugInType, bool bPreProcess)
{
    if (!bPreProcess)
        return &PendingPlugIn::sPassThroughModule;
    return plugInType == PLUGINTYPE_INPUT_SOURCE ? &PendingPlugIn::sSourceModule
                                                 : &PendingPlugIn::sInputPassThroughModule;
}

#define VY_AUDIO_PENDING_STORAGE(Name, id, display, type, ctor, attr, events, signals, kind, flag0, flag1,   \
                                 bPre, bStd, eventParams, ...)                                               \
    namespace Pending##Name                                                                                  \
    {                                                                                                        \
        constexpr int kEventParams[events + 1] = eventParams;                                                \
        constexpr ChannelMap kMaps[] = {__VA_ARGS__, K_END};                                                 \
        PendingTables<ctor + attr + Sum(kEventParams), events, signals> sTables;                             \
        const PlugInDescToolSide sToolSide = {display, nullptr};                                             \
        PlugInDescRunTime sDesc = {#Name,                                                                    \
                                   &PendingPlugIn::GetSize,                                                  \
                                   &PendingPlugIn::CreateInstance,                                           \
                                   PendingModule(type, bPre),                                                \
                                   kMaps,                                                                    \
                                   sTables.mParams.data(),                                                   \
                                   sTables.mEvents.data(),                                                   \
                                   sTables.mSignals.data(),                                                  \
                                   nullptr,                                                                  \
                                   nullptr,                                                                  \
                                   FourCC(id),                                                               \
                                   type,                                                                     \
                                   ctor,                                                                     \
                                   attr,                                                                     \
                                   events,                                                                   \
                                   signals,                                                                  \
                                   {flag0, flag1},                                                           \
                                   0,                                                                        \
                                   0};                                                                       \
        const PlugInRegistration sRegistration = {                                                           \
            &sDesc, &sToolSide, nullptr, nullptr, nullptr, false, bStd};                                     \
        void Prepare()                                                                                       \
        {                                                                                                    \
            for (int i = 0; i < (events); ++i)                                                               \
                sTables.mEvents[size_t(i)].mNumParams = kEventParams[i];                                     \
            for (int i = 0; i < (signals); ++i)                                                              \
                sTables.mSignals[size_t(i)].mKind = (kind);                                                  \
        }                                                                                                    \
    }

VY_AUDIO_PENDING_TYPES(VY_AUDIO_PENDING_STORAGE)

#undef NONE
#undef EVENTS

// Fills the event and signal records once, before the first registration reads them.
bool PreparePendingTypes()
{
#define VY_AUDIO_PENDING_PREPARE(Name, ...) Pending##Name::Prepare();
    VY_AUDIO_PENDING_TYPES(VY_AUDIO_PENDING_PREPARE)
#undef VY_AUDIO_PENDING_PREPARE
    return true;
}

} // namespace

const PlugInRegistration* const* GetAllPlugInRegistrations(int* count)
{
    static const bool sbPrepared = PreparePendingTypes();
    (void)sbPrepared;
    static const PlugInRegistration* const sRegistrations[] = {
        &AiffWriter::sRegistration,
        &PendingBandPassFir64::sRegistration,
        &PendingBandPassIir2::sRegistration,
        &PendingCompressor1::sRegistration,
        &PendingBeatDetect::sRegistration,
        &PendingChorus::sRegistration,
        &Dac::sRegistration,
        &PendingDelay::sRegistration,
        &PendingDistortionClip::sRegistration,
        &PendingExpander::sRegistration,
        &PendingFlanger::sRegistration,
        &PendingFrequencyShiftSsb::sRegistration,
        &Gain::sRegistration,
        &GainFader::sRegistration,
        &GenericPlayer::sRegistration,
        &PendingHighPassButterworth::sRegistration,
        &PendingHighPassFir64::sRegistration,
        &PendingHighPassIir2::sRegistration,
        &PendingHighShelfIir2::sRegistration,
        &PendingHwFxReturn::sRegistration,
        &PendingHwGain::sRegistration,
        &HwPan2D::sRegistration,
        &PendingHwPlayer::sRegistration,
        &PendingLimiter1::sRegistration,
        &PendingLowPassButterworth::sRegistration,
        &PendingLowPassFir64::sRegistration,
        &PendingLowPassIir2::sRegistration,
        &PendingLowShelfIir2::sRegistration,
        &MapChannels::sRegistration,
        &MatrixPanner::sRegistration,
        &MultiChannelGain::sRegistration,
        &PacketPlayer::sRegistration,
        &Pan2D1::sRegistration,
        &PendingPan3D::sRegistration,
        &Pause::sRegistration,
        &PendingPeakingIir2::sRegistration,
        &Rechannel::sRegistration,
        &Resample::sRegistration,
        &ResampleHQ::sRegistration,
        &PendingReverbIR1::sRegistration,
        &PendingReverbModel1::sRegistration,
        &Route::sRegistration,
        &SampleCapture::sRegistration,
        &SamplePlayer::sRegistration,
        &Send::sRegistration,
        &SinePlayer::sRegistration,
        &SndPlayer1::sRegistration,
        &SubMix::sRegistration,
        &PendingTimeStretch::sRegistration,
        &UserMusicArbiter::sRegistration,
        &PendingVibrato::sRegistration,
        &PendingVuMeter::sRegistration,
        &PendingWiiRemoteSpeaker::sRegistration,
    };
    *count = int(sizeof(sRegistrations) / sizeof(sRegistrations[0]));
    return sRegistrations;
}

} // namespace Vy::Audio::Core
