#pragma once
// One gameplay feature's row of the feature table: its key, kind, icons, active time, score
// record, sounds, voice-over lines, end countdown and the levels towards which the audio mixer
// ducks the world's sounds while the feature needs it. Rows are built once by the feature manager
// and never change or go away while the program runs.

#include "VySTL/string.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibWorld/BonusScoreType.h"

namespace ZarvoLib {

class FeatureDefinition {
public:
    // The kind of feature: the wheel of fortune paints its segment green, red or gold by it.
    enum EType : int {
        E_GOOD = 0,
        E_BAD = 1,
        E_GOLD = 2,
    };

    FeatureDefinition(vystl::wstring name, EType type, ImageDictionary::EImage image, float wheelIconScale,
                      float duration, EBonusScoreType bonusScoreType, AudioDictionary::EAudio loopAudio,
                      bool showFeatureScore, float scoreIconScale, AudioDictionary::Range titleVoiceOver,
                      AudioDictionary::Range secondVoiceOver, float secondVoiceOverDelay, bool endCountdown,
                      AudioDictionary::EAudio endAudio, float primaryDuckLevel, float secondaryDuckLevel,
                      bool useShortDuckFade)
        : mName(static_cast<vystl::wstring&&>(name)), meType(type), meImage(image),
          mfWheelIconScale(wheelIconScale), mfDuration(duration), meBonusScoreType(bonusScoreType),
          meLoopAudio(loopAudio), mbShowFeatureScore(showFeatureScore), mfScoreIconScale(scoreIconScale),
          mTitleVoiceOver(titleVoiceOver), mSecondVoiceOver(secondVoiceOver),
          mfSecondVoiceOverDelay(secondVoiceOverDelay), mbEndCountdown(endCountdown), meEndAudio(endAudio),
          mfPrimaryDuckLevel(primaryDuckLevel), mfSecondaryDuckLevel(secondaryDuckLevel),
          mbUseShortDuckFade(useShortDuckFade)
    {
    }
    FeatureDefinition(const FeatureDefinition&) = delete;
    FeatureDefinition& operator=(const FeatureDefinition&) = delete;

    // The feature's key ("bad_cops", "rain", ...).
    vystl::wstring mName;
    EType meType;
    // The icon of the feature's HUD messages, score panel and wheel segment.
    ImageDictionary::EImage meImage;
    // The icon's scale on the wheel segment.
    float mfWheelIconScale;
    // Seconds of simulated time a trigger keeps the feature active; also the length of its
    // camera zoom and music duck.
    float mfDuration;
    // The feature's score record; 0 when it does not score by itself.
    EBonusScoreType meBonusScoreType;
    // The looping sound started 0.5 s after the trigger; 748 for none.
    AudioDictionary::EAudio meLoopAudio;
    // The feature stacks a score panel (timed mode) and counts as a scoring feature.
    bool mbShowFeatureScore;
    float mfScoreIconScale;
    // The title line (priority 3) and the second line (priority 2) of the voice-over.
    AudioDictionary::Range mTitleVoiceOver;
    AudioDictionary::Range mSecondVoiceOver;
    // Seconds of game time after the HUD message before the second line is queued.
    float mfSecondVoiceOverDelay;
    // The last three seconds are counted down aloud, then the end sound plays.
    bool mbEndCountdown;
    AudioDictionary::EAudio meEndAudio;
    // The levels (volume factors 0 to 1) towards which the mixer lowers the world's effects
    // (primary) and the music (secondary) while the feature needs ducking, and whether it uses the
    // mixer's short duck fade.
    float mfPrimaryDuckLevel;
    float mfSecondaryDuckLevel;
    bool mbUseShortDuckFade;
};

} // namespace ZarvoLib
