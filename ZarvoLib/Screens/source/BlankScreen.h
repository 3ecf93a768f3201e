#pragma once
// An empty screen (state E_SCREEN_BLANK_1). A screen that leaves for it is ended at once, on the
// blank screen's first update; while it is the main flow's current screen the pad's A button
// snaps to the settings.

#include "ZarvoLibWidgets/BaseScreen.h"

namespace ZarvoLib {

class BlankScreen : public BaseScreen {
public:
    // As the base, then one step of the out-animation.
    void OnTransitionOut(AnimationDictionary::EAnimation animation) override;
    void Update() override;
};

} // namespace ZarvoLib
