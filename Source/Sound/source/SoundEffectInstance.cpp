#include "CSSound/SoundEffectInstance.h"

#include <algorithm>

#include "CSSound/QmacVoiceWrapper.h"
#include "CSSound/VoiceManager.h"

namespace CSSound {

void SoundEffectInstance::Construct()
{
    meState = E_STATE_STOPPED;
    miPanOption = 0;
    mbStopRequested = false;
    mfVolume = 1.0f;
    mfPitch = 1.0f;
    mfPan = 0.0f;
    mbLooped = false;
    mContent.Clear();
    mpVoice = nullptr;
    mfCurrentRequest = 0.0f;
    mfQueuedRequest = 0.0f;
    mbAttached = false;
}

void SoundEffectInstance::AttachContent(const Content& content)
{
    mContent = content;
    mbAttached = true;
}

void SoundEffectInstance::DetachContent()
{
    // The voice stays with the slot until the next update stops it.
    QmacVoiceWrapper* voice = mpVoice;
    const float current = mfCurrentRequest;
    const float queued = mfQueuedRequest;
    Construct();
    mpVoice = voice;
    mfCurrentRequest = current;
    mfQueuedRequest = queued;
    mbStopRequested = true;
}

void SoundEffectInstance::LetVoiceGo()
{
    mpVoice = nullptr;
    mfCurrentRequest = 0.0f;
    mfQueuedRequest = 0.0f;
}

void SoundEffectInstance::DropVoice()
{
    if (!mpVoice)
        return;
    LetVoiceGo();
    meState = E_STATE_STOPPED;
}

void SoundEffectInstance::StopOurRequests()
{
    if (mpVoice && !mpVoice->IsRequestDone(std::max(mfCurrentRequest, mfQueuedRequest)))
        mpVoice->Stop();
    LetVoiceGo();
}

void SoundEffectInstance::Update(VoiceManager* voices)
{
    // A stop sent before this update's play restarts the sound.
    if (mbStopRequested && meState != E_STATE_STOPPED && mpVoice)
        StopOurRequests();
    mbStopRequested = false;

    if (meState == E_STATE_STOPPED) {
        if (mpVoice)
            StopOurRequests();
        return;
    }

    if (mpVoice) {
        if (mbLooped && mfQueuedRequest <= 0.0f)
            mfQueuedRequest = mpVoice->Play(mContent);
        if (mpVoice->IsRequestDone(mfCurrentRequest)) {
            if (mbLooped) {
                mfCurrentRequest = mfQueuedRequest;
                mfQueuedRequest = mpVoice->Play(mContent);
            } else {
                meState = E_STATE_STOPPED;
                LetVoiceGo();
            }
        }
    } else if (!mContent.HasResource()) {
        meState = E_STATE_STOPPED;
    } else {
        mpVoice = voices->GetFreeVoice();
        if (!mpVoice) {
            // The sound is dropped, not delayed.
            meState = E_STATE_STOPPED;
        } else {
            mfCurrentRequest = mpVoice->Play(mContent);
            if (mbLooped)
                mfQueuedRequest = mpVoice->Play(mContent);
        }
    }
    if (mpVoice)
        UpdatePluginAttributes();
}

void SoundEffectInstance::UpdatePluginAttributes()
{
    if (!mpVoice)
        return;
    // Pitch 0 freezes the voice while paused; pitch and angle are sent only when they change,
    // since every write is a command in the engine's buffer. A frozen resampler goes on giving its
    // last sample, so a paused voice is also given gain 0: its output ramps down to silence over
    // the send's gain ramp instead of holding that sample as an offset, and ramps up again on
    // resuming.
    const bool paused = meState == E_STATE_PAUSED;
    mpVoice->SetGain(paused ? 0.0f : mfVolume * mpVoice->GetGainScale());
    const float pitch = paused ? 0.0f : mfPitch;
    if (pitch != mpVoice->GetPitch())
        mpVoice->SetPitch(pitch);
    const float angle = std::clamp(mfPan, -1.0f, 1.0f) * KF_PAN_DEGREES;
    if (angle != mpVoice->GetPanAngle())
        mpVoice->SetPanAngle(angle);
    mpVoice->SetPanDistance(1.0f);
}

} // namespace CSSound
