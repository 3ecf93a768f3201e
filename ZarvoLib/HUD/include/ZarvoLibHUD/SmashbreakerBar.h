#pragma once
// The smashbreaker bar: the gauge of the player's smashbreaker charge in the bottom-left corner,
// registered with the overlay as "smashbreaker_bar". It reads the charge every frame and flashes
// every change it is told of; while the player is busted it shows the busted artwork and word.
// The artwork lives from LoadContent to UnloadContent. Main thread only.

#include "Z4Gt2d/CGt2dObjectText.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class SmashbreakerSegment;

class SmashbreakerBar : public HUDComponent {
public:
    SmashbreakerBar() = default;
    ~SmashbreakerBar() override;

    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    void Construct(CGt2dFrame* parent) override;
    using HUDComponent::Construct;
    // While the player has a smashbreaker available or is busted, and the player's vehicle is
    // crashing and not falling out.
    bool getShowable() const override;
    void LoadContent() override;
    void UnloadContent() override;
    int getDepthFromParent() const override { return 10; }
    void Reset() override;
    void Update() override;
    Vector4 getCollisionBox() const override;

    void Busted();
    void Released();
    // The charge before and after a change, percent. Nothing while no artwork is loaded.
    void AddHighlight(float from, float to);

    SmashbreakerSegment* getSegment() const { return mpSegment; }
    const CGt2dObjectText& getBustedText() const { return mBustedText; }
    bool getIsBusted() const { return mbBusted; }

    static inline int mUpdateMonitor = -1;

protected:
    SmashbreakerSegment* mpSegment = nullptr;
    CGt2dObjectText mBustedText;
    bool mbBusted = false;
};

} // namespace ZarvoLib
