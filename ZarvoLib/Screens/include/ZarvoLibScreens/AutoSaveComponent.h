#pragma once
// The indicator that the game is saving or loading its save file: a still diamond with an arrow
// turning over it (one turn every 1.2 s, clockwise on screen). The view owns one for the whole run,
// following the save-game manager: shown exactly while it runs an autosave or a load request. Built
// with Construct(false) it follows its own switch instead. Main thread only.

#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"

namespace ZarvoLib {

class AutoSaveComponent : public CGt2dFrame {
public:
    static constexpr const char16_t* K_DIAMOND_IMAGE = u"FERROBY_DIAMOND";
    static constexpr const char16_t* K_ARROW_IMAGE = u"AUTOSAVE_ARROW";
    // Seconds per turn of the arrow.
    static constexpr float KF_TURN_TIME = 1.2f;

    AutoSaveComponent();
    ~AutoSaveComponent() override;

    using CGt2dFrame::Construct;
    virtual void Construct(bool followSaveManager);
    void TurnOff() { mbOn = false; }
    void TurnOn() { mbOn = true; }
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    bool UpdateAnimation(float dt) override;

    const CGt2dObjectImage& getArrow() const { return mArrow; }

private:
    CGt2dObjectImage mDiamond;
    CGt2dObjectImage mArrow;
    bool mbFollowSaveManager = false;
    bool mbOn = false;
};

} // namespace ZarvoLib
