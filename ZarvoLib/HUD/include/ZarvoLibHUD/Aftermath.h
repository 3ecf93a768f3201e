#pragma once
// The aftermath, the closing phase of a classic level, registered with the overlay as "aftermath".
// Once every vehicle of the level has crashed or escaped (the classic meter's bar is filled and no
// segment but its end one waits for a vehicle) it is triggered: the aftermath message, a 3 s
// simulation pause (reason 0) and the aftermath music. From 3 s after the trigger the aftermath
// runs: the component shows the word "AFTERMATH" in pulsing red letters with a fire under each, a
// clock (base, 12 segments, needle, digit, fire) and the multiplier ("x5"), and every score is
// multiplied by the multiplier (5, lowered by the vehicles that escaped during the level). From
// 4.5 s after the trigger a 4 s countdown runs on the simulation clock while nothing crashes,
// falls out or burns; anything that does stops it and resets the clock. When the countdown reaches
// its end the aftermath is over and the world screen ends the level.
//
// Times of the phase are real (game) time; the clock's own animation runs on the simulation
// timestep, so it slows in slow motion and stands while the simulation is paused. Main thread only.

#include <memory>

#include "VySTL/vector.h"
#include "XnaGraphics/Color.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibAudio/AudioDictionary.h"
#include "ZarvoLibAudio/RandomAudio.h"
#include "ZarvoLibHUD/HUDComponent.h"
#include "ZarvoLibHUD/HUDFire.h"

namespace ZarvoLib {

class MixerInstance;

class Aftermath : public HUDComponent {
public:
    static constexpr float KF_COUNTDOWN_GRACE_PERIOD = 4.5f;
    // Seconds after the trigger until the aftermath runs.
    static constexpr float KF_TRIGGER_PAUSE = 3.0f;
    static constexpr int KI_START_MULTIPLIER = 5;
    static constexpr int KI_NUM_SEGMENTS = 12;

    Aftermath() = default;
    // Destroys the sounds; the arrays go with their owners.
    ~Aftermath() override;

    void Construct(CGt2dFrame* parent) override;
    void DestroySounds() override;
    using HUDComponent::Construct;
    // Builds the display: letters with their fires, multiplier characters, clock base, segments,
    // needle, digit, clock fire and the two timelines.
    void LoadContent() override;
    // Detaches, frees the sounds, the shared fire frames, the timelines and the arrays; may run
    // twice or before LoadContent.
    void UnloadContent() override;
    bool getShowable() const override { return mbInAftermath; }
    float getFadedAlpha() const override { return 0.125f; }
    int getDepthFromParent() const override { return 1; }
    void Pause() override { mbIsPaused = true; }
    void Resume() override { mbIsPaused = false; }
    // Back to idle: nothing triggered, multiplier 5, clock full.
    void Reset() override;
    void Update() override;
    // From the clock base's top left to the last letter's bottom right.
    Vector4 getCollisionBox() const override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    void TriggerAftermath();
    // Whether the countdown may run: past the grace period, the player's vehicle is quiet and
    // nothing burns. A countdown that may not run any more stops and the clock resets.
    void UpdateShouldCountdown();
    void UpdateCountdownAnimation();
    void UpdateLettersEffect();
    // All segments lit, timelines rewound, needle at 0, digit "4".
    void ResetClock();
    // One more escape: the multiplier drops to 4 after one, 3 after three, 2 after six.
    void VechicleEscaped();
    int GetMultiplier() const { return miMultiplier; }
    bool IsInAftermath() const { return mbInAftermath || mbInAftermathStandIn; }
    bool IsOver() const { return mbOver; }
    // From the trigger until the countdown is over.
    bool getIsDuckingNeeded() const
    {
        return ((mbInAftermath || mbTriggered) && !mbOver) || mbDuckingNeededStandIn;
    }
    // The title line for the multiplier: 404 at 5, 405 at 4, 406 at 3, 407 otherwise.
    AudioDictionary::Range GetTitleVoiceOverRange() const;

    bool getIsTriggered() const { return mbTriggered; }
    bool getIsCountingDown() const { return mbCountingDown; }
    float getAftermathTime() const { return mfAftermathTime; }
    float getCountdownTime() const { return mfCountdownTime; }
    int getCurrentSegment() const { return miCurrentSegment; }
    int getNumLetters() const { return miNumLetters; }
    int getNumMultiplierCharacters() const { return miNumMultiplierCharacters; }
    const CGt2dObjectText& getLetter(int i) const { return mpLetterTexts[i]; }
    const HUDFire& getLetterFire(int i) const { return mpLetterFires[i]; }
    const CGt2dObjectText& getMultiplierCharacter(int i) const { return mpMultiplierTexts[i]; }
    const CGt2dObjectText& getCountdownDigit() const { return mCountdownDigitText; }
    const CGt2dObjectImage& getNeedle() const { return mNeedle; }
    const CGt2dObjectImage& getClockBase() const { return mClockBase; }
    const vystl::vector<CGt2dObjectImage>& getClockSegments() const { return maClockSegments; }
    const HUDFire& getClockFire() const { return mClockFire; }
    const MixerInstance* getTickSound() const { return mpTickSound; }
    const MixerInstance* getEndSound() const { return mpEndSound; }
    const RandomAudio& getCountdownRandomAudio() const { return mCountdownRandomAudio; }

    // Test switches: the aftermath counts as running, the mixer as needing to duck.
    bool mbDuckingNeededStandIn = false;
    bool mbInAftermathStandIn = false;

private:
    Color mCountdownLetterColour;
    Color mLetterPulseColourA;
    Color mLetterPulseColourB;
    Color mCountdownOutlineColour;
    Color mOutlinePulseColourA;
    Color mOutlinePulseColourB;
    vystl::vector<CGt2dObjectImage> maClockSegments;
    RandomAudio mCountdownRandomAudio;
    std::unique_ptr<HUDFire[]> mpLetterFires;
    CGt2dObjectImage mClockBase;
    std::unique_ptr<CGt2dObjectText[]> mpLetterTexts;
    std::unique_ptr<CGt2dObjectText[]> mpMultiplierTexts;
    CGt2dObjectText mCountdownDigitText;
    CGt2dObjectImage mNeedle;
    int miNumLetters = 0;
    int miNumMultiplierCharacters = 0;
    int miCurrentSegment = 0;
    int miNumEscaped = 0;
    int miMultiplier = KI_START_MULTIPLIER;

    // Tests set the multiplier through it (AftermathTestAccess.h, beside the sources).
    friend class AftermathTestAccess;

    float mfAftermathTime = 0.0f;
    float mfSegmentDuration = 0.0f;
    float mfCountdownTime = 0.0f;
    bool mbCountingDown = false;
    bool mbInAftermath = false;
    bool mbOver = false;
    bool mbTriggered = false;
    bool mbTitleVoiceOverQueued = false;
    bool mbVoiceOverQueued = false;
    bool mbRandomAudioPlayed = false;
    int miCountdownTimeline = -1;
    int miSegmentTimeline = -1;
    MixerInstance* mpEndSound = nullptr;
    MixerInstance* mpTickSound = nullptr;
    Animator mClockAnimator;
    HUDFire mClockFire;
};

} // namespace ZarvoLib
