#pragma once
// The screen of the level's overlay flow in its intro-camera state: on entry it puts the world
// camera back at its starting angles, looking at the junction's standard point at once, and starts
// the camera's "intro" move. It draws nothing and never ends its state by itself; the player cannot
// steer while the flow is in it. The world screen owns the one instance for the process.

#include "ZarvoLibWidgets/BaseScreen.h"

namespace ZarvoLib {

class IntroCameraScreen : public BaseScreen {
public:
    // The camera animation played on entry.
    static constexpr const char16_t* K_ANIMATION = u"intro";

    void UnloadContent() override { }
    void OnEnter() override;
    void OnLeave() override { }
    void Update() override { }
};

} // namespace ZarvoLib
