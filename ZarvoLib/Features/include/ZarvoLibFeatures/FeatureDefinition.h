#pragma once
// One feature's row of the feature table, in the least form the audio mixer reads until the
// features are built: the levels towards which the mixer lowers the world's effects (primary) and
// the music (secondary) while the feature needs ducking, as volume factors 0 to 1, and whether it
// uses the mixer's short duck fade. Rows are made once and live for the whole run.

namespace ZarvoLib {

class FeatureDefinition {
public:
    FeatureDefinition(float primaryDuckLevel, float secondaryDuckLevel, bool useShortDuckFade)
        : mfPrimaryDuckLevel(primaryDuckLevel), mfSecondaryDuckLevel(secondaryDuckLevel),
          mbUseShortDuckFade(useShortDuckFade)
    {
    }

    float mfPrimaryDuckLevel;
    float mfSecondaryDuckLevel;
    bool mbUseShortDuckFade;
};

} // namespace ZarvoLib
