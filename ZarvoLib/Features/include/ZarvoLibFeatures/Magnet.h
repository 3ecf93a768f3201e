#pragma once
// The magnet feature: for its time the player's vehicle pulls the traffic towards it (the vehicles
// apply the pull while getIsMagnetTurnedOn answers true). Each smashbreaker switches the magnet
// off for 1 s of simulated time. While it is on, a glow under the player's vehicle pulses and the
// hum plays again every 0.8 s.

#include "Z4Animator/Animator.h"
#include "ZarvoLibFeatures/Feature.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class CGtTexture;
class MixerInstance;

class Magnet : public Feature {
public:
    // Simulated seconds the magnet is off after a smashbreaker.
    static constexpr float KF_SMASHBREAKER_OFF_TIME = 1.0f;
    // One pulse of the glow, simulated seconds.
    static constexpr float KF_PULSE_TIME = 0.8f;

    Magnet() = default;
    ~Magnet() override;

    void LoadLevel() override;
    void UnloadLevel() override;
    void Reset() override;
    void Update(StepTime step) override;
    void Trigger() override;

    // The magnet pulls: the feature runs and no smashbreaker switched it off.
    bool getIsMagnetTurnedOn() const { return !(mfSmashbreakerOffTime > 0.0f) && mfTimeRemaining >= 0.0f; }
    // The player fired a smashbreaker.
    void OnSmashbreaker() { mfSmashbreakerOffTime = KF_SMASHBREAKER_OFF_TIME; }

    // Image "Effects/glow" while a level is loaded; not owned.
    CGtTexture* mpGlowTexture = nullptr;
    Animator mAnimator;
    MixerInstance* mMagnetAudioInstance = nullptr;
    // Simulated seconds left of the switch-off; -1 when none.
    float mfSmashbreakerOffTime = -1.0f;
    int miPulseScaleTimeline = -1;
    int miPulseAlphaTimeline = -1;

private:
    void RestartPulse();
    void DrawGlow();
};

} // namespace ZarvoLib
