/*
 * Wraps one engine voice built as a fixed chain of five plug-ins that ends in the mastering
 * submix. Prepare builds the chain once; after that Play queues sounds on the player at its head,
 * and the setters write attributes of the plug-ins behind it. The handle of the latest request is
 * kept, and from it the wrapper tells whether it is busy or can be handed out again. Without an
 * engine voice the calls do nothing and return neutral values, so callers need no check of their
 * own.
 */
#include "CSSound/QmacVoiceWrapper.h"

#include "VyAudioCore/core/Param.h"
#include "VyAudioCore/core/PlugIn.h"
#include "VyAudioCore/core/PlugInRegistry.h"
#include "VyAudioCore/core/System.h"
#include "VyAudioCore/dsp/Resample.h"
#include "VyAudioCore/mixer/Voice.h"
#include "VyAudioCore/players/SndPlayer1.h"
#include "VyAudioCore/routing/Buses.h"
#include "VyAudioCore/routing/Panners2D.h"

namespace CSSound {

namespace {

using Vy::Audio::Core::FourCC;
using Vy::Audio::Core::Pan2D1;
using Vy::Audio::Core::Param;
using Vy::Audio::Core::PlugInConfig1;
using Vy::Audio::Core::Resample;
using Vy::Audio::Core::Send;
using Vy::Audio::Core::SndPlayer1;
using Vy::Audio::Core::System;
using Vy::Audio::Core::Voice;

// The chain, in order.
enum EPlugIn : unsigned { E_PLAYER = 0, E_RECHANNEL, E_RESAMPLE, E_PANNER, E_SEND, E_NUM_PLUGINS };
// Same order as EPlugIn: the index that places a plug-in in the chain also fetches it back from
// the voice.
constexpr const char* K_PLUGIN_IDS[E_NUM_PLUGINS] = {"SnP1", "Rch0", "Rsp0", "Pn21", "Sen0"};
constexpr uint8_t K_CHANNELS = 2;
// The player's request queue: the request playing and the one queued behind it.
constexpr int32_t K_PLAYER_REQUESTS = 2;
constexpr unsigned K_MAX_PARAMS = 16;
// Must equal the id CSSoundManager creates its stream pool with, since streamed plays name their
// pool by it.
constexpr uint32_t K_STREAM_POOL_ID = FourCC("Musi");

} // namespace

void QmacVoiceWrapper::Construct()
{
    mpVoice = nullptr;
    mfLastRequest = 0.0f;
    mfGainScale = 0.0f;
}

Vy::Audio::Core::PlugIn* QmacVoiceWrapper::PlugIn(unsigned index) const
{
    return mpVoice ? mpVoice->GetPlugIn(index) : nullptr;
}

// Returns true at once when the voice exists. A failure leaves mpVoice null, so the wrapper still
// counts as having no voice and a later call can try again.
bool QmacVoiceWrapper::Prepare(System* system)
{
    if (mpVoice)
        return true;
    if (!system)
        return false;
    if (!system->mpPlugInRegistry)
        system->CreatePlugInRegistry();
    // The chain's end is connected to the mastering submix below, so StartDac must have set one
    // first.
    if (!system->mpPlugInRegistry || !system->GetMasteringSubMix())
        return false;
    PlugInConfig1 configs[E_NUM_PLUGINS];
    for (unsigned i = 0; i < E_NUM_PLUGINS; ++i) {
        configs[i].mpParams = nullptr;
        configs[i].mpDesc = system->mpPlugInRegistry->GetPlugInHandle(FourCC(K_PLUGIN_IDS[i]));
        configs[i].mNumChannels = K_CHANNELS;
        if (!configs[i].mpDesc)
            return false;
    }
    Param playerParams[K_MAX_PARAMS];
    // Checked before the defaults are filled in, because playerParams has room for only 16
    // entries.
    if (configs[E_PLAYER].mpDesc->mNumConstructorParams > K_MAX_PARAMS)
        return false;
    Vy::Audio::Core::InitConstructorParams(system, configs[E_PLAYER].mpDesc, playerParams);
    // Two requests let a looped slot queue its next pass while the current one plays.
    playerParams[SndPlayer1::CONSTRUCTORPARAM_MAXREQUESTS] = Param::Int(K_PLAYER_REQUESTS);
    configs[E_PLAYER].mpParams = playerParams;

    mpVoice = Voice::CreateInstance(system, 0, E_NUM_PLUGINS, configs);
    if (!mpVoice)
        return false;
    mpVoice->GetPlugIn(E_SEND)->GetSignal(0)->Connect(system->GetMasteringSubMix()->GetSignal(0));
    mfLastRequest = 0.0f;
    mfGainScale = 0.0f;
    return true;
}

void QmacVoiceWrapper::Release()
{
    // A release the full command buffer refuses leaves the voice to the system's release, which
    // releases every voice there is.
    if (mpVoice)
        mpVoice->Release();
    Construct();
}

// Returns the request's handle, or 0 when there is no voice or no resource; in that case the last
// request and gain scale stay as they were.
float QmacVoiceWrapper::Play(const Content& content)
{
    Vy::Audio::Core::PlugIn* player = PlugIn(E_PLAYER);
    if (!player || !content.HasResource())
        return 0.0f;
    // Only stored here: the slot multiplies its volume by this scale before it calls SetGain.
    mfGainScale = content.muChannels == 1 ? KF_MONO_GAIN_SCALE : 1.0f;
    Param params[K_MAX_PARAMS];
    Vy::Audio::Core::InitEventParams(player->mpSystem, player->mpDesc, SndPlayer1::EVENT_PLAY1, params);
    if (content.IsInMemory()) {
        params[SndPlayer1::PLAY1PARAM_RAMDATA] = Param::Pointer(const_cast<void*>(content.mpResource));
        params[SndPlayer1::PLAY1PARAM_RAMDATASIZE] = Param::Unsigned(content.muBytes);
    } else {
        params[SndPlayer1::PLAY1PARAM_STREAMFILEPATH] =
            Param::String(static_cast<const char*>(content.mpResource));
        params[SndPlayer1::PLAY1PARAM_STREAMPOOLGUID] = Param::Unsigned(K_STREAM_POOL_ID);
    }
    player->Event1(SndPlayer1::EVENT_PLAY1, params);
    // The player writes the handle back into the parameter array during the event, so it is read
    // only afterwards.
    mfLastRequest = params[SndPlayer1::PLAY1PARAM_REQUESTHANDLE].GetFloat();
    return mfLastRequest;
}

// The event names no request, so it is aimed at the player as a whole. A slot therefore first
// checks that its own later request still plays, as the voice may already serve another slot.
void QmacVoiceWrapper::Stop()
{
    if (Vy::Audio::Core::PlugIn* player = PlugIn(E_PLAYER))
        player->Event1(SndPlayer1::EVENT_STOP, nullptr);
}

bool QmacVoiceWrapper::IsRequestDone(float request)
{
    Vy::Audio::Core::PlugIn* player = PlugIn(E_PLAYER);
    // With no voice nothing can be pending, so a caller waiting on the request moves on.
    if (!player)
        return true;
    Param params[K_MAX_PARAMS];
    Vy::Audio::Core::InitEventParams(player->mpSystem, player->mpDesc, SndPlayer1::EVENT_ISREQUESTDONE,
                                     params);
    params[SndPlayer1::ISREQUESTDONEPARAM_REQUESTHANDLE] = Param::Float(request);
    player->Event1(SndPlayer1::EVENT_ISREQUESTDONE, params);
    return params[SndPlayer1::ISREQUESTDONEPARAM_ISREQUESTDONE].GetFloat() != 0.0f;
}

QmacVoiceWrapper::EState QmacVoiceWrapper::GetCurrentState()
{
    if (!mpVoice)
        return E_STATE_NO_VOICE;
    // Handle 0 means nothing was played yet. Asking about the last request is enough: when a loop
    // queues a second request behind the first, the voice stays busy until the second is done.
    return mfLastRequest <= 0.0f || IsRequestDone(mfLastRequest) ? E_STATE_IDLE : E_STATE_BUSY;
}

void QmacVoiceWrapper::SetGain(float gain)
{
    if (Vy::Audio::Core::PlugIn* send = PlugIn(E_SEND))
        send->SetAttributeFloat(Send::ATTRIBUTE_SETGAIN, gain);
}

void QmacVoiceWrapper::SetPitch(float pitch)
{
    if (Vy::Audio::Core::PlugIn* resampler = PlugIn(E_RESAMPLE))
        resampler->SetAttributeFloat(Resample::ATTRIBUTE_SETPITCH, pitch);
}

// Reads back the attribute SetPitch writes, which lets the slot skip a command when the pitch is
// unchanged.
float QmacVoiceWrapper::GetPitch() const
{
    const Vy::Audio::Core::PlugIn* resampler = PlugIn(E_RESAMPLE);
    return resampler ? resampler->GetAttributeFloat(Resample::ATTRIBUTE_SETPITCH) : 0.0f;
}

void QmacVoiceWrapper::SetPanAngle(float degrees)
{
    if (Vy::Audio::Core::PlugIn* panner = PlugIn(E_PANNER))
        panner->SetAttributeFloat(Pan2D1::ATTRIBUTE_SETPANANGLE, degrees);
}

float QmacVoiceWrapper::GetPanAngle() const
{
    const Vy::Audio::Core::PlugIn* panner = PlugIn(E_PANNER);
    return panner ? panner->GetAttributeFloat(Pan2D1::ATTRIBUTE_SETPANANGLE) : 0.0f;
}

void QmacVoiceWrapper::SetPanDistance(float distance)
{
    if (Vy::Audio::Core::PlugIn* panner = PlugIn(E_PANNER))
        panner->SetAttributeFloat(Pan2D1::ATTRIBUTE_SETPANDISTANCE, distance);
}

} // namespace CSSound
