// This frame's volume of each mixer category: its mix-file percentage and the player's setting for
// every category with a playing sound, the five ducking rules, then the threshold.
#include <algorithm>
#include <initializer_list>

#include "XnaSound/SoundEffectInstance.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

namespace {

using A = AudioDictionary;

// The groups of categories the rules lower, as runs of category numbers.
struct Run {
    A::EMixerType first;
    A::EMixerType last;
};
// 16 to 23 and the ambience: impacts, explosions, skids, engines and horns.
constexpr Run K_WORLD_EFFECTS[] = {{A::E_MIXER_IMPACT, A::E_MIXER_SPARE_23},
                                   {A::E_MIXER_AMBIENCE, A::E_MIXER_AMBIENCE}};
constexpr Run K_MUSIC[] = {{A::E_MIXER_PLAYLIST_MUSIC, A::E_MIXER_PLAYLIST_MUSIC},
                           {A::E_MIXER_DYNAMIC_MUSIC, A::E_MIXER_DYNAMIC_MUSIC}};
// The special vehicles' jingles, 8 to 23 and the ambience: all but the HUD stingers, the features'
// own sounds and the speech.
constexpr Run K_RADIO_DUCKED[] = {{A::E_MIXER_SPECIAL_VEHICLE_JINGLE, A::E_MIXER_SPECIAL_VEHICLE_JINGLE},
                                  {A::E_MIXER_CHAIN_EXPLOSION, A::E_MIXER_SPARE_23},
                                  {A::E_MIXER_AMBIENCE, A::E_MIXER_AMBIENCE}};
// 1 to 5 and 16 to 25: the level music (26), the speech and the game's own fanfares stay.
constexpr Run K_HUD_DUCKED[] = {{A::E_MIXER_SPARE_1, A::E_MIXER_FEATURE_LOOP},
                                {A::E_MIXER_IMPACT, A::E_MIXER_AMBIENCE}};

template <size_t N>
void Scale(const Run (&group)[N], float factor)
{
    for (const Run& run : group)
        for (int category = run.first; category <= run.last; ++category)
            AudioMixer::mafTempCategoryVolume[category] *= factor;
}

// A half-second ramp of the HUD message rule.
constexpr float KF_HUD_MESSAGE_FADE = 0.5f;

} // namespace

void AudioMixer::UpdateCategoryVolumes()
{
    std::fill(std::begin(mafTempCategoryVolume), std::end(mafTempCategoryVolume), 0.0f);
    std::fill(std::begin(maiNumberOfSounds), std::end(maiNumberOfSounds), 0);
    for (auto* node = maInstances.getHead(); node; node = node->mpNext) {
        const MixerInstance* instance = node->mItem;
        const int c = instance->mMixerType;
        if (c < 0 || c >= KI_NUM_CATEGORIES || instance->getState() != MixerInstance::E_STATE_PLAYING)
            continue;
        float volume = mafCategoryVolumePercentage[c] / 100.0f;
        if (c == A::E_MIXER_VOICE_OVER || c == A::E_MIXER_RADIO_VOICE_OVER)
            volume *= mfVoVolume;
        else if (c != A::E_MIXER_PLAYLIST_MUSIC && c != A::E_MIXER_DYNAMIC_MUSIC)
            volume *= mfEffectsVolume;
        mafTempCategoryVolume[c] = volume;
        ++maiNumberOfSounds[c];
    }

    UpdateSpecialRuleFeatures();
    UpdateSpecialRuleCarSelect();
    UpdateSpecialRuleAftermath();
    UpdateSpecialRuleRadioVo();
    UpdateSpecialRuleHUDMessage();

    // Once the lower categories reach the threshold, every later one is cut.
    const float limit = mfThreshold / 100.0f;
    float sum = 0.0f;
    for (float& volume : mafTempCategoryVolume) {
        if (sum < limit)
            sum += volume;
        else
            volume = 0.0f;
    }
}

void AudioMixer::UpdateSpecialRuleFeatures()
{
    const std::optional<FeatureDucking> ducking =
        mpDuckingQuery != nullptr ? mpDuckingQuery->TryGetFeatureNeedingDucking() : std::nullopt;
    mFeatureFade.Step(!ducking, FrameClock::GetTimestep());
    mFeatureFadeShort.Step(!ducking, FrameClock::GetGameTimestep());
    // The last feature's ducking goes on governing the fade back after it stops needing it.
    if (ducking)
        mRecentlyNeedingDuckingFeature = ducking;
    if (!mRecentlyNeedingDuckingFeature)
        return;
    const FeatureDucking* governing = &*mRecentlyNeedingDuckingFeature;
    const float v = governing->mbUseShortDuckFade ? mFeatureFadeShort.getVolume() : mFeatureFade.getVolume();
    if (v >= 1.0f)
        return;
    Scale(K_WORLD_EFFECTS, v + (1.0f - v) * governing->mfPrimaryDuckLevel);
    Scale(K_MUSIC, v + (1.0f - v) * governing->mfSecondaryDuckLevel);
}

void AudioMixer::UpdateSpecialRuleCarSelect()
{
    const bool needed = mpDuckingQuery != nullptr && mpDuckingQuery->IsCarSelectDuckingNeeded();
    mCarSelectFade.Step(!needed, FrameClock::GetGameTimestep());
    const float v = mCarSelectFade.getVolume();
    if (v < 1.0f)
        Scale(K_MUSIC, v);
}

void AudioMixer::UpdateSpecialRuleAftermath()
{
    const bool needed = mpDuckingQuery != nullptr && mpDuckingQuery->IsAftermathDuckingNeeded();
    mAftermathFade.Step(!needed, FrameClock::GetTimestep());
    const float v = mAftermathFade.getVolume();
    if (v < 1.0f)
        Scale(K_WORLD_EFFECTS, 0.85f + (1.0f - 0.85f) * v);
}

void AudioMixer::UpdateSpecialRuleRadioVo()
{
    const bool ducking = mafTempCategoryVolume[A::E_MIXER_RADIO_VOICE_OVER] > 0.0f;
    mRadioVoFade.Step(!ducking, FrameClock::GetTimestep());
    const float v = mRadioVoFade.getVolume();
    if (v < 1.0f) {
        Scale(K_RADIO_DUCKED, 0.5f + 0.5f * v);
        Scale(K_MUSIC, v);
    }
}

void AudioMixer::UpdateSpecialRuleHUDMessage()
{
    const IMixerDuckingQuery* query = mpDuckingQuery;
    const bool playing =
        query != nullptr &&
        (query->IsHudMessagePlaying() || (query->IsWheelOfFortunePlaying() && !query->AreFeaturesActive()));
    if (playing && !mbPreviouslyPlayingHUDMessage) {
        mfHUDMessageTimeout = KF_HUD_MESSAGE_FADE;
        mbFadingHUDIn = true;
        mbFadingHUDOut = false;
    }
    if (!playing && mbPreviouslyPlayingHUDMessage) {
        mfHUDMessageTimeout = KF_HUD_MESSAGE_FADE;
        mbFadingHUDIn = false;
        mbFadingHUDOut = true;
    }
    if (!(mfHUDMessageTimeout < 0.0f)) {
        mfHUDMessageTimeout -= FrameClock::GetGameTimestep();
        const float ramp = std::clamp(mfHUDMessageTimeout * 2.0f, 0.0f, 1.0f);
        if (mbFadingHUDIn)
            mfHUDMessageFadeValue = ramp;
        else if (mbFadingHUDOut)
            mfHUDMessageFadeValue = 1.0f - ramp;
        if (mfHUDMessageTimeout < 0.0f)
            mbFadingHUDIn = mbFadingHUDOut = false;
    }
    if (mbFadingHUDOut || playing)
        Scale(K_HUD_DUCKED, mfHUDMessageFadeValue);
    mbPreviouslyPlayingHUDMessage = playing;
}

} // namespace ZarvoLib
