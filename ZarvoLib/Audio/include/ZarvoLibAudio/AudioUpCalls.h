#pragma once
// The up-calls of the assets and sound layer (Lighting, Resources, Animation, Fonts, Audio, Music)
// that only the game above answers: what the sounds and the lighting ask of it, each through a
// handler of its own, listed here and given together through AudioUpCalls::Bind by the game's
// binding (GameUpCalls, in Level) when the program starts:
// - IVoiceOverSubtitles (VoiceOverQueue::SetSubtitles): the screens' voice-over subtitles;
// - SoundPositions::ListenerSource: the world screen's player vehicle;
// - LightingMixer::LocationQuery: the progression's location being played.
// The layer's up-calls that programs without the level answer too (the mixer's ducking query, the
// lighting's feature query, where the sounds' objects are, the fonts' content source) are
// AssetUpCalls', which the view binds.

#include "ZarvoLibAudio/IVoiceOverSubtitles.h"
#include "ZarvoLibAudio/SoundPositions.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibLighting/LightingMixer.h"

namespace ZarvoLib {

// The handlers; a null one gives none, so that up-call answers as its own header says.
struct AudioUpCalls {
    IVoiceOverSubtitles* mpSubtitles = nullptr;
    SoundPositions::ListenerSource mpListener = nullptr;
    LightingMixer::LocationQuery mpLocation = nullptr;

    // Gives every handler of calls, each answering from now on, and returns the ones they
    // replace. Main thread only.
    static AudioUpCalls Bind(const AudioUpCalls& calls);
};

} // namespace ZarvoLib
