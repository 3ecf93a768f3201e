#pragma once
// How many stars the player has won out of all there are: a large number, a smaller "/270" and a
// star picture. Built without arguments it shows the current total. Built with a start value and
// a number of stars to add it stays done until its owner writes state 0; then, after the start
// delay, the number goes up one star per interval, each with a tally sound and a pulse of the
// number, and the counter is done once the end delay after the last star has passed.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibAudio/AudioDictionary.h"

namespace ZarvoLib {

class MixerInstance;

class TotalStarAmount : public CGt2dFrame {
public:
    enum EState : int {
        E_STATE_START_DELAY = 0,
        E_STATE_COUNTING = 1,
        E_STATE_SETTLING = 2,
        E_STATE_DONE = 3,
    };
    // Every level's five awards over the catalogue's 54 levels: a fixed figure.
    static constexpr int KI_MAX_STARS = 270;
    static constexpr int KI_TALLY_SOUND = AudioDictionary::E_REWARDS_STAR_TALLY;
    static constexpr float KF_MAX_TEXT_HEIGHT = 38.0f;
    static constexpr float KF_COUNT_TEXT_HEIGHT = 52.0f;
    static constexpr float KF_PULSE_SCALE = 1.5f;
    static constexpr float KF_COUNT_BOTTOM = 76.0f;
    static constexpr const char16_t* K_STAR_IMAGE = u"UI\\ios_style\\STAR_COLLECTION.png";

    TotalStarAmount() = default;
    ~TotalStarAmount() override;

    // Shows the current total, done, never counting.
    void Construct() override;
    // Shows start, counts stars up from there once started (intervals and delays in seconds).
    void Construct(int start, int starsToAdd, float starInterval, float startDelay, float endDelay);
    // The per-frame step with the game's time step.
    void Update();
    // The number goes up by one with a tally sound and a pulse.
    void IncrementStar();
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    void Destruct();

    // The owner writes E_STATE_START_DELAY to start the count-up.
    int miState = E_STATE_DONE;

    const CGt2dObjectText& getCountText() const { return mCountText; }
    const CGt2dObjectText& getMaxText() const { return mMaxText; }
    const CGt2dObjectImage& getStarImage() const { return mStarImage; }
    MixerInstance* getTallySound() const { return mpTallySound; }
    int getStarsToAdd() const { return miStarsToAdd; }
    // Seconds into the number's current pulse.
    float getPulseTime() const { return mAnimator.GetTime(miPulseTimeline); }

private:
    // The number's resting place: its right end at the maximum text's left edge.
    Vector2 CountRestPosition() const;

    CGt2dObjectText mCountText;
    CGt2dObjectText mMaxText;
    CGt2dObjectImage mStarImage;
    int miStarsToAdd = 0;
    float mfStarInterval = 0.0f;
    float mfStarTimer = -1.0f;
    float mfStartDelay = 0.0f;
    float mfEndDelay = 0.0f;
    MixerInstance* mpTallySound = nullptr;
    Animator mAnimator;
    int miPulseTimeline = -1;
};

} // namespace ZarvoLib
