#pragma once
// A building's health bar over the junction: placed over the prop, kept inside the screen's safe
// area, and seen for 0.75 s after each change of the prop's health (faded in over 0.15 s, held,
// faded out from 0.525 s). The bar keeps the prop's id by value and finds the prop each update; a
// bar whose prop is gone keeps its place and fill while its flash runs out. Owned by the building
// health bar manager, which attaches and detaches it.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "ZarvoLibHUD/HealthBar.h"
#include "ZarvoLibPulse/ObjectId.h"

namespace ZarvoLib {

class BuildingHealthBar : public CGt2dFrame {
public:
    // The safe area's share of the screen at each edge.
    static constexpr float KF_SAFE_AREA_FRACTION = 0.15f;

    explicit BuildingHealthBar(const ObjectId& id);
    ~BuildingHealthBar() override = default;

    // Adds the bar at layer 0 and takes its inner size; removes it.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // One frame: the flash advances; while the prop exists the bar follows it, flashes again when
    // its health changed, grows and fills; its alpha is the flash's while that plays.
    void Update();
    // Holds the bar's position (its left and bottom edge) inside the safe area.
    void ClampPositionToSafe();
    // Back to unseen (the bar's images hidden, its grow timeline rewound).
    void ResetBar();

    const ObjectId& getId() const { return mId; }
    HealthBar& getBar() { return mBar; }
    float getFlashValue();

protected:
    ObjectId mId;
    HealthBar mBar;
    Animator mAnimator;
    int miFlashTimeline = -1;
    int miLastHealth = 0;
};

} // namespace ZarvoLib
