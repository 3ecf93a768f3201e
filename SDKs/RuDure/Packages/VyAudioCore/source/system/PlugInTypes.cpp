// The table of every plug-in type, in the order RegisterAllPlugIns registers them; each type
// publishes its own registration.

#include "analysis/BeatDetect.h"
#include "analysis/VuMeter.h"
#include "convolution/ReverbIR1.h"
#include "core/Pause.h"
#include "VyAudioCore/core/PlugInRegistration.h"
#include "core/UserMusicArbiter.h"
#include "delays/Delay.h"
#include "delays/ModulationEffects.h"
#include "delays/ReverbModel1.h"
#include "dsp/ButterworthFilters.h"
#include "dsp/DistortionClip.h"
#include "dsp/Dynamics.h"
#include "dsp/FirFilters.h"
#include "dsp/FrequencyShiftSsb.h"
#include "dsp/Gain.h"
#include "dsp/GainFader.h"
#include "dsp/IirFilters.h"
#include "VyAudioCore/dsp/Resample.h"
#include "dsp/TimeStretch.h"
#include "dsp/ResampleHQ.h"
#include "VyAudioCore/output/Dac.h"
#include "players/AiffWriter.h"
#include "players/GenericPlayer.h"
#include "players/HwPlayer.h"
#include "players/PacketPlayer.h"
#include "players/SampleCapture.h"
#include "VyAudioCore/players/SamplePlayer.h"
#include "players/SinePlayer.h"
#include "VyAudioCore/players/SndPlayer1.h"
#include "VyAudioCore/routing/Buses.h"
#include "routing/ChannelMappers.h"
#include "routing/HardwareVoice.h"
#include "routing/Pan3D.h"
#include "VyAudioCore/routing/Panners2D.h"

namespace Vy::Audio::Core {

// Hands out the built-in plug-in types as one array of pointers to their registrations, with its
// length written through count. The pointer count is written unconditionally, so it must not be
// null. The caller owns nothing here: both the array and the registrations it points to are static
// and must not be freed.
const PlugInRegistration* const* GetAllPlugInRegistrations(int* count)
{
    // Only addresses are stored, so filling the table reads none of the registrations, and each
    // sRegistration must be a static member reachable from here. To add a type, include its header
    // above and add one line. A type without a line is absent from the result. The position of an
    // entry is its index for the caller, so moving lines changes the order in which a walk meets
    // them. The length is derived from the array itself: the 53 entries take 424 bytes with 8-byte
    // pointers, and 424 / 8 gives 53.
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
        &HwPlayer::sRegistration,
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
    // The table has no null entry at its end, so the count is the only bound for a loop over it.
    // The pointer stays valid until the program ends.
    return sRegistrations;
}

} // namespace Vy::Audio::Core
