/*
 * Hands each given source to its static setter and returns what the setters gave back as one set,
 * so binding that set again puts the earlier sources back.
 */
#include "ZarvoLibAudio/AssetUpCalls.h"

namespace ZarvoLib {

AssetUpCalls AssetUpCalls::Bind(const AssetUpCalls& calls)
{
    AssetUpCalls replaced;
    replaced.mpDuckingQuery = AudioMixer::SetDuckingQuery(calls.mpDuckingQuery);
    replaced.mpLightingFeatureQuery = LightingMixer::SetFeatureQuery(calls.mpLightingFeatureQuery);
    replaced.mpObjectSource = SoundPositions::SetObjectSource(calls.mpObjectSource);
    replaced.mpContentSource = Fonts::SetContentSource(calls.mpContentSource);
    return replaced;
}

} // namespace ZarvoLib
