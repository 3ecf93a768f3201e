// The table of every plug-in type, in the order RegisterAllPlugIns registers them; each type
// publishes its own registration.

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
#include "VyAudioCore/players/HwPlayer.h"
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

const PlugInRegistration* const* GetAllPlugInRegistrations(int* count)
{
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
    return sRegistrations;
}

} // namespace Vy::Audio::Core
