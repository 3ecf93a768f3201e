#pragma once
// The aftermath message: the banner of a classic level's closing phase. It is the base message
// with the aftermath's multiplier over its backing ("x" and the number in plain digits), its icon
// hidden, a fire burning under the backing, and its own animation: the band opens and closes and
// the content pops in and out with the base's keys, but the lines neither slide nor fade and the
// backing keeps its scale. Finished at 3.0 s. Main thread only.

#include "ZarvoLibHUD/HUDFire.h"
#include "ZarvoLibHUD/HUDMessage.h"

namespace ZarvoLib {

class HUDMessageAftermath : public HUDMessage {
public:
    explicit HUDMessageAftermath(CGt2dFrame* parent);
    ~HUDMessageAftermath() override = default;

    // The base's content, then the fire under the backing (inactive, hidden).
    void LoadContent() override;
    // The base's banner, then the multiplier texts; the icon hidden.
    void ShowMessage(HUDMessageData* request) override;
    // The base's parts, then the fire's image in the content frame.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Advances on the game timestep: whoosh, fire, band and content scale; finished when the band
    // has closed.
    bool UpdateAnimation(float elapsedSeconds) override;

    const CGt2dObjectText& getMultiplierCaption() const { return mExtraText1; }
    const CGt2dObjectText& getMultiplierText() const { return mExtraText2; }
    const HUDFire& getFire() const { return mMessageFire; }

private:
    HUDFire mMessageFire;
};

} // namespace ZarvoLib
