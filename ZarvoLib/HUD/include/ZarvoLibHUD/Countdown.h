#pragma once
// The start countdown of a stage, registered with the overlay as "countdown": the word READY pops
// up in the middle of the screen, then GO, each with a voice line when the world screen wants the
// countdown heard, over two seconds of real time from each Reset. It is showable only while its
// animation runs, and stands still while a pop-up is open. The world screen starts play once it
// has reached GO. Main thread only.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class MixerInstance;

class Countdown : public HUDComponent {
public:
    // The names of the word timeline's keys at READY and at GO.
    static constexpr const char* K_READY_ANIMATOR_KEY = "ready";
    static constexpr const char* K_GO_ANIMATOR_KEY = "go";

    Countdown() = default;
    ~Countdown() override;

    // The base's; no voices, no timelines.
    void Construct(CGt2dFrame* parent) override;
    void DestroySounds() override;
    using HUDComponent::Construct;
    // The word timeline plays.
    bool getShowable() const override;
    // The voices, the text and the two timelines (playing); placed by the screen's shape.
    void LoadContent() override;
    // The timelines deleted and the voices freed.
    void UnloadContent() override;
    // Reset, then the text's laid-out lines deleted.
    void UnloadStage() override;
    // Both timelines rewound and played: the countdown starts again. The paused flag is kept.
    void Reset() override;
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The countdown's frame on the real-time step dt (nothing while a pop-up is open); always
    // false.
    bool UpdateAnimation(float dt) override;

    // In the tree, and the word timeline has reached GO.
    bool HasReachedGo() const;

    const CGt2dObjectText& getText() const { return mText; }
    const MixerInstance* getReadyVoice() const { return mpReadyVoice; }
    const MixerInstance* getGoVoice() const { return mpGoVoice; }

protected:
    CGt2dObjectText mText;
    MixerInstance* mpReadyVoice = nullptr;
    MixerInstance* mpGoVoice = nullptr;
    Animator mAnimator;
    int miWordTimeline = -1;
    int miSizeTimeline = -1;
};

} // namespace ZarvoLib
