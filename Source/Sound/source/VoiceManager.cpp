/*
 * Hands out voices by asking each wrapper for its state; no separate list of taken voices is kept.
 */
#include "CSSound/VoiceManager.h"

namespace CSSound {

void VoiceManager::Construct()
{
    for (QmacVoiceWrapper& voice : maVoices)
        voice.Construct();
    mpSystem = nullptr;
}

// A returned voice still counts as idle until Play is called on it, so play before asking for
// another.
QmacVoiceWrapper* VoiceManager::GetFreeVoice()
{
    for (QmacVoiceWrapper& voice : maVoices)
        if (voice.GetCurrentState() == QmacVoiceWrapper::E_STATE_IDLE)
            return &voice;
    // Engine voices are created on demand, only once no existing one is idle.
    for (QmacVoiceWrapper& voice : maVoices)
        if (voice.GetCurrentState() == QmacVoiceWrapper::E_STATE_NO_VOICE)
            return voice.Prepare(mpSystem) ? &voice : nullptr;
    return nullptr;
}

void VoiceManager::Release()
{
    for (QmacVoiceWrapper& voice : maVoices)
        voice.Release();
}

void VoiceManager::Destruct()
{
    for (QmacVoiceWrapper& voice : maVoices)
        voice.Destruct();
    mpSystem = nullptr;
}

} // namespace CSSound
