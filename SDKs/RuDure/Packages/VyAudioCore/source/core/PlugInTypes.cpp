// The table of every plug-in type, in the order RegisterAllPlugIns registers them. Types built
// here publish their own registration; the others are pending types (see PendingPlugIn.h).

#include "PendingPlugIn.h"
#include "VyAudioCore/analysis/BeatDetect.h"
#include "VyAudioCore/analysis/VuMeter.h"
#include "VyAudioCore/convolution/ReverbIR1.h"
#include "VyAudioCore/core/Pause.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "VyAudioCore/core/UserMusicArbiter.h"
#include "VyAudioCore/delays/Delay.h"
#include "VyAudioCore/delays/ModulationEffects.h"
#include "VyAudioCore/delays/ReverbModel1.h"
#include "VyAudioCore/dsp/ButterworthFilters.h"
#include "VyAudioCore/dsp/DistortionClip.h"
#include "VyAudioCore/dsp/Dynamics.h"
#include "VyAudioCore/dsp/FirFilters.h"
#include "VyAudioCore/dsp/FrequencyShiftSsb.h"
#include "VyAudioCore/dsp/Gain.h"
#include "VyAudioCore/dsp/GainFader.h"
#include "VyAudioCore/dsp/IirFilters.h"
#include "VyAudioCore/dsp/Resample.h"
#include "VyAudioCore/dsp/TimeStretch.h"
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
#include "VyAudioCore/routing/HardwareVoice.h"
#include "VyAudioCore/routing/Pan3D.h"
#include "VyAudioCore/routing/Panners2D.h"

namespace Vy::Audio::Core {
namespace {

// Ends a channel map list. The storage macro appends it after the maps of a pending type, so the
// entries in the type list don't carry it themselves.
constexpr ChannelMap K_END = {-1, -1};

// The pending types: name, id, display name, plug-in type, constructor parameters, attributes,
// events, signals, signal kind, flag bytes, whether PreProcess exists, standard set, and the
// channel maps. Parameter counts of events are given where they are known.
#define VY_AUDIO_PENDING_TYPES(X)                                                                            \
    X(HwPlayer, "HPl0", "Hardware Player", 4, 1, 18, 5, 0, 0, 0, 1, false, false, NONE, {0, 1}, {0, 2},      \
      {0, 4}, {0, 6})

// Stands for an empty initializer, which leaves every element of kEventParams at 0. The type list
// above names NONE before it is defined; that works because the name is only replaced where the
// list is expanded, so the definition has to be in force at that point.
#define NONE                                                                                                 \
    {                                                                                                        \
    }
// Lets several counts travel as one macro argument: the parentheses protect the commas, which bare
// braces would not. The channel maps have no such wrapper, so their commas do split them, and they
// must stay last, where __VA_ARGS__ joins the pieces again.
#define EVENTS(...)                                                                                          \
    {                                                                                                        \
        __VA_ARGS__                                                                                          \
    }

// Usable at compile time because its result is part of a template argument, the length of a type's
// parameter table. HwPlayer has 1 constructor parameter, 18 attributes and event counts that sum
// to 0, so its table holds 19 records.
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
    // The plug-in type matters only when PreProcess exists. HwPlayer passes false and so gets the
    // pass-through module whatever its type is.
    if (!bPreProcess)
        return &PendingPlugIn::sPassThroughModule;
    return plugInType == PLUGINTYPE_INPUT_SOURCE ? &PendingPlugIn::sSourceModule
                                                 : &PendingPlugIn::sInputPassThroughModule;
}

// Defines the static data of one pending type inside a namespace of its own, so that names such as
// sDesc and sTables can repeat from type to type. The order matters: the tables come before the
// descriptor that points into them, and the descriptor before the registration. kEventParams has
// one element more than there are events, because an array of length 0 is not allowed. Prepare
// copies the same counts into the event records, which keeps NumEventParams in step with the
// length of the parameter table; a larger count there would send OptimizeDefaultValues past its
// end.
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

// Creates the storage for the whole list. Both helper macros must still be defined here, and they
// are dropped right after so that such short names don't reach the code below.
VY_AUDIO_PENDING_TYPES(VY_AUDIO_PENDING_STORAGE)

#undef NONE
#undef EVENTS

// Fills the event and signal records once, before the first registration reads them.
bool PreparePendingTypes()
{
// Uses the name and discards the other arguments. This is why the list can be expanded again
// although NONE is no longer defined: the token vanishes with the rest.
#define VY_AUDIO_PENDING_PREPARE(Name, ...) Pending##Name::Prepare();
    VY_AUDIO_PENDING_TYPES(VY_AUDIO_PENDING_PREPARE)
#undef VY_AUDIO_PENDING_PREPARE
    return true;
}

} // namespace

// Gives the table and writes its length to count, which must not be null. Both registration passes
// of PlugInRegistry walk this same table and differ in which entries they take.
const PlugInRegistration* const* GetAllPlugInRegistrations(int* count)
{
    // A local static is initialized once, on the first call, so the event and signal records are
    // filled before a caller can reach a descriptor through the table. Registration depends on
    // this, since it reads mNumParams of the events to know how many defaults to convert.
    static const bool sbPrepared = PreparePendingTypes();
    (void)sbPrepared;
    // A type is registered only if it is listed here; an entry in the pending list creates the
    // storage but does not register it. The order counts when two entries share an id, because the
    // earlier one is kept.
    static const PlugInRegistration* const sRegistrations[] = {
        &AiffWriter::sRegistration,
        &BandPassFir64::sRegistration,
        &BandPassIir2::sRegistration,
        &Compressor1::sRegistration,
        &BeatDetect::sRegistration,
        &Chorus::sRegistration,
        &Dac::sRegistration,
        &Delay::sRegistration,
        &DistortionClip::sRegistration,
        &Expander::sRegistration,
        &Flanger::sRegistration,
        &FrequencyShiftSsb::sRegistration,
        &Gain::sRegistration,
        &GainFader::sRegistration,
        &GenericPlayer::sRegistration,
        &HighPassButterworth::sRegistration,
        &HighPassFir64::sRegistration,
        &HighPassIir2::sRegistration,
        &HighShelfIir2::sRegistration,
        &HwFxReturn::sRegistration,
        &HwGain::sRegistration,
        &HwPan2D::sRegistration,
        &PendingHwPlayer::sRegistration,
        &Limiter1::sRegistration,
        &LowPassButterworth::sRegistration,
        &LowPassFir64::sRegistration,
        &LowPassIir2::sRegistration,
        &LowShelfIir2::sRegistration,
        &MapChannels::sRegistration,
        &MatrixPanner::sRegistration,
        &MultiChannelGain::sRegistration,
        &PacketPlayer::sRegistration,
        &Pan2D1::sRegistration,
        &Pan3D::sRegistration,
        &Pause::sRegistration,
        &PeakingIir2::sRegistration,
        &Rechannel::sRegistration,
        &Resample::sRegistration,
        &ResampleHQ::sRegistration,
        &ReverbIR1::sRegistration,
        &ReverbModel1::sRegistration,
        &Route::sRegistration,
        &SampleCapture::sRegistration,
        &SamplePlayer::sRegistration,
        &Send::sRegistration,
        &SinePlayer::sRegistration,
        &SndPlayer1::sRegistration,
        &SubMix::sRegistration,
        &TimeStretch::sRegistration,
        &UserMusicArbiter::sRegistration,
        &Vibrato::sRegistration,
        &VuMeter::sRegistration,
        &WiiRemoteSpeaker::sRegistration,
    };
    *count = int(sizeof(sRegistrations) / sizeof(sRegistrations[0]));
    // The table is static, so the pointer stays valid after the call and the caller must not free
    // it.
    return sRegistrations;
}

} // namespace Vy::Audio::Core
