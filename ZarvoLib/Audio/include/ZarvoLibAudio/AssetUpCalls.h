#pragma once
// The up-calls of the assets and sound layer (Lighting, Resources, Animation, Fonts, Audio, Music)
// that programs without the level answer too: what the mixer, the lighting, the sounds and the
// fonts ask of the areas above, each through a handler of its own, listed here and given together
// through AssetUpCalls::Bind by the view's binding (View::AssetAnswers, in ViewAssetAnswers.cpp)
// when the program starts, so every program that links the view (the game, the benchmarks that
// link no level) holds every answer:
// - IMixerDuckingQuery (AudioMixer::SetDuckingQuery): the HUD's overlay and the features;
// - ILightingFeatureQuery (LightingMixer::SetFeatureQuery): the features' managers;
// - SoundPositions::ObjectSource: where the world's objects are;
// - Fonts::ContentSource: the view's content manager.
// The layer's up-calls that only the game above answers are AudioUpCalls'.

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/IMixerDuckingQuery.h"
#include "ZarvoLibAudio/SoundPositions.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibLighting/ILightingFeatureQuery.h"
#include "ZarvoLibLighting/LightingMixer.h"

namespace ZarvoLib {

// The handlers; a null one gives none, so that up-call answers as its own header says.
struct AssetUpCalls {
    const IMixerDuckingQuery* mpDuckingQuery = nullptr;
    const ILightingFeatureQuery* mpLightingFeatureQuery = nullptr;
    SoundPositions::ObjectSource mpObjectSource = nullptr;
    Fonts::ContentSource mpContentSource = nullptr;

    // Gives every handler of calls, each answering from now on, and returns the ones they
    // replace. Main thread only.
    static AssetUpCalls Bind(const AssetUpCalls& calls);
};

} // namespace ZarvoLib
