#pragma once
// What the mixer's ducking rules ask of the game above the sound each step: the gameplay feature
// that needs quiet, the car select, the aftermath and the HUD's messages and wheel of fortune. The
// HUD, which sits above them all but the car select's screen, implements it; the view gives it to
// the mixer when the program starts (AudioMixer::SetDuckingQuery, through AssetUpCalls).

#include <optional>

namespace ZarvoLib {

// How a feature that needs quiet ducks the mixer: which of the two fades it uses, and the volume
// the world effects (primary) and the music (secondary) keep when fully ducked.
struct FeatureDucking {
    bool mbUseShortDuckFade = false;
    float mfPrimaryDuckLevel = 1.0f;
    float mfSecondaryDuckLevel = 1.0f;
};

class IMixerDuckingQuery {
public:
    // The ducking of the feature that needs quiet now; none when no feature does.
    virtual std::optional<FeatureDucking> TryGetFeatureNeedingDucking() const = 0;
    virtual bool AreFeaturesActive() const = 0;
    virtual bool IsCarSelectDuckingNeeded() const = 0;
    virtual bool IsAftermathDuckingNeeded() const = 0;
    virtual bool IsHudMessagePlaying() const = 0;
    virtual bool IsWheelOfFortunePlaying() const = 0;

protected:
    ~IMixerDuckingQuery() = default;
};

} // namespace ZarvoLib
