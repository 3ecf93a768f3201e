#pragma once
// The afterflick prompt: four small arrows (image 159 "Arrows/arrow_small") round the player's
// vehicle, registered with the overlay as "afterflick_prompt". The HUD-set pass never shows it in
// this system; it is built, loaded, reset and paused with the other components, and only while it
// is shown does it place its arrows round the vehicle, growing them in when it is shown and
// shrinking them away when the player's afterflick ends.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class AfterflickPrompt : public HUDComponent {
public:
    static constexpr int KI_NUM_ARROWS = 4;
    // The arrows' full scale, and how long they take to grow in and to shrink away.
    static constexpr float KF_PROMPT_SCALE = 0.66f;
    static constexpr float KF_GROW_TIME = 0.2f;
    static constexpr float KF_SHRINK_TIME = 0.1f;
    // How far from the vehicle's centre the arrows stand, in layout pixels.
    static constexpr float KF_ARROW_DISTANCE = 60.0f;

    // Never on screen: the HUD-set pass never shows the prompt.
    bool getShowable() const override { return false; }
    // The base, both phase clocks at 0 and the grow and shrink timelines.
    void Construct(CGt2dFrame* parent) override;
    using HUDComponent::Construct;
    // Clears the timelines.
    void Destruct() override;
    // Builds the four arrows, turned 270, 180, 90 and 0 degrees.
    void LoadContent() override;
    // Stops both phases.
    void UnloadContent() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Unpauses, stops both phases and rewinds both timelines.
    void Reset() override;
    // Hide or show the arrows as well as setting or clearing the paused flag.
    void Pause() override;
    void Resume() override;
    // The base, then the arrows start growing in.
    void Show() override;
    // The base fade; while shown, the arrows follow the vehicle, grow in and shrink away once the
    // player's afterflick has ended.
    void Update() override;

    float getGrowTime() const { return mfGrowTime; }
    float getShrinkTime() const { return mfShrinkTime; }
    const CGt2dObjectImage& getArrow(int index) const { return maArrows[index]; }

protected:
    CGt2dObjectImage maArrows[KI_NUM_ARROWS];
    // Phase clocks; negative while the phase does not run.
    float mfGrowTime = -1.0f;
    float mfShrinkTime = -1.0f;
    Animator mAnimator;
    int miGrowTimeline = -1;
    int miShrinkTimeline = -1;
    // The arrows' scale now, and whether the player's afterflick ran in the last update.
    float mfScale = 0.0f;
    bool mbAfterflickWasActive = false;
};

} // namespace ZarvoLib
