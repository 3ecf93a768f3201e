#pragma once
// The super feature's power bar: an empty bar with the full bar drawn over it up to the fill, the
// super feature's icon and name, and a star with the percentage at the bar's right end. At the
// start time the escape slots still unused fly into the bar; half a second later the bar fills
// (with its sound) to the power the player kept, the percentage counting up. When it is full the
// percentage pops and is announced (a sound and a voice-over line), the lighting takes the
// matching variant of the super feature's look, and the power is stored, told to the star awards
// and scored: up to 10,000,000 points for the super feature's bonus type. The power-bar message
// owns it and drives it frame by frame. Main thread only.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"

namespace ZarvoLib {

class MixerInstance;

class SuperFeaturePowerBar : public CGt2dFrame {
public:
    // The points a full bar scores.
    static constexpr int KI_FULL_POWER_SCORE = 10000000;

    // Builds the pictures and texts (their textures and fonts must be loaded) and lays them out.
    SuperFeaturePowerBar();
    // Destroys both sounds.
    ~SuperFeaturePowerBar() override;
    SuperFeaturePowerBar(const SuperFeaturePowerBar&) = delete;
    SuperFeaturePowerBar& operator=(const SuperFeaturePowerBar&) = delete;

    // The fill: the slots fly in at start, the bar fills from start + 0.5 s to start + fill
    // seconds (bar time), up to the percentage.
    void SetFillTimes(float start, float fill, int percentage);
    // One frame: the bar time advances by the game timestep, the fill is shown, and the end of
    // the fill is acted on once.
    void Update();
    void UpdateBarFilling();
    // The end of the fill: pulse, announcement, lighting and best percentage.
    void StopFilling();
    // Destroys both sounds (the message's unloading).
    void DestroySounds();

    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    CGt2dObjectImage& getIcon() { return mIcon; }
    CGt2dObjectText& getTitleText() { return mTitleText; }
    const CGt2dObjectText& getPercentageText() const { return mPercentageText; }
    const CGt2dObjectImage& getStar() const { return mStar; }
    const CGt2dObjectImage& getFullBar() const { return mFullBar; }
    const MixerInstance* getFillSound() const { return mpFillSound; }
    const MixerInstance* getResultSound() const { return mpResultSound; }
    float getCurrentFraction() const { return mfCurrentFraction; }
    int getTargetPercentage() const { return miTargetPercentage; }
    Animator& getAnimator() { return mAnimator; }
    int getFillTimeline() const { return miFillTimeline; }

private:
    CGt2dObjectImage mEmptyBar;
    CGt2dObjectImage mFullBar;
    CGt2dObjectImage mStar;
    CGt2dObjectImage mIcon;
    CGt2dObjectText mPercentageText;
    CGt2dObjectText mTitleText;
    MixerInstance* mpFillSound = nullptr;
    MixerInstance* mpResultSound = nullptr;
    int miTargetPercentage = 0;
    float mfCurrentFraction = 0.0f;
    float mfTargetFraction = 0.0f;
    Animator mAnimator;
    int miPulseTimeline = -1;
    int miFillTimeline = -1;
};

} // namespace ZarvoLib
