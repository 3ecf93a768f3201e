#pragma once
// The super-feature power message: the banner announcing the stage's super feature for 3.5 s,
// which then shrinks away while the power bar pops in at the screen's middle, fills, holds and
// shrinks again; the message lasts 6 s more than the fill (6.5 s to 9 s). With all five escapes
// used the drop sound marks the bar's arrival.

#include "ZarvoLibHUD/HUDMessage.h"
#include "SuperFeaturePowerBar.h"

namespace ZarvoLib {

class HUDMessageSuperFeaturePower : public HUDMessage {
public:
    explicit HUDMessageSuperFeaturePower(CGt2dFrame* parent);
    // Destroys the drop sound; the bar goes with the message.
    ~HUDMessageSuperFeaturePower() override;

    // The bar at layer 3 (beside the banner's content), then the banner's parts.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // The banner's animation, the bar's frame, the bar's scale, the drop sound and the banner's
    // shrinking; true once the message has ended.
    bool UpdateAnimation(float elapsedSeconds) override;
    // The banner's content, then the drop sound.
    void LoadContent() override;
    // As the banner's, and every sound of the bar and the drop sound.
    void UnloadContent() override;
    // Times the message by the power, shows the banner, and sets the bar up: its place, its fill,
    // the request's icon and the stage's super feature's name.
    void ShowMessage(HUDMessageData* request) override;

    SuperFeaturePowerBar& getPowerBar() { return mPowerBar; }
    const MixerInstance* getDropSound() const { return mpDropSound; }
    int getBarScaleTimeline() const { return miBarScaleTimeline; }
    int getBannerOutTimeline() const { return miBannerOutTimeline; }

private:
    SuperFeaturePowerBar mPowerBar;
    MixerInstance* mpDropSound = nullptr;
    int miBannerOutTimeline = -1;
    int miBarScaleTimeline = -1;
};

} // namespace ZarvoLib
