#pragma once
// The sound manager's 160 engine voices. A free voice is the first idle one, else the first
// wrapper still without an engine voice (which gets one now), else none. Engine lock held.

#include "CSSound/QmacVoiceWrapper.h"

namespace CSSound {

class VoiceManager {
public:
    static constexpr int K_NUM_VOICES = 160;

    void Construct();
    // Keeps the system the voices are created on.
    void Prepare(Vy::Audio::Core::System* system) { mpSystem = system; }
    // Null when every voice is busy (or a new engine voice cannot be made).
    QmacVoiceWrapper* GetFreeVoice();
    // Releases every engine voice.
    void Release();
    void Destruct();

    QmacVoiceWrapper& GetVoice(int index) { return maVoices[index]; }

private:
    QmacVoiceWrapper maVoices[K_NUM_VOICES];
    Vy::Audio::Core::System* mpSystem = nullptr;
};

} // namespace CSSound
