#pragma once
// A pointer over a special vehicle, so that the player notices it: the "you" arrow turned to point
// down, bobbing above and right of the vehicle on screen. It shows for 2.25 s of real time, or
// until its vehicle crashes or goes, then shrinks away in 0.3 s and is finished. Made with new and
// owned by the pointers' component, which takes it out of the 2D tree before deleting it. Main
// thread only.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibPulse/ObjectId.h"

namespace ZarvoLib {

class SpecialVehiclePointer : public CGt2dFrame {
public:
    enum EState : int { E_STATE_SHOWING = 0, E_STATE_SHRINKING = 1, E_STATE_FINISHED = 2 };
    // Seconds at full size, and of the shrink.
    static constexpr float KF_SHOW_TIME = 2.25f;
    static constexpr float KF_SHRINK_TIME = 0.3f;

    // A pointer over the vehicle of the id (copied).
    explicit SpecialVehiclePointer(const ObjectId& id);
    ~SpecialVehiclePointer() override = default;
    SpecialVehiclePointer(const SpecialVehiclePointer&) = delete;
    SpecialVehiclePointer& operator=(const SpecialVehiclePointer&) = delete;

    // The image at layer 10; out again.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    // The frame's step on the game (real-time) timestep: follow the vehicle, count the show time
    // down, then shrink.
    void Update();
    // Over the vehicle when it exists: its screen position plus 20 to the right and bobbing 70 to
    // 85 above. Unchanged when the vehicle is gone.
    void SetPosition();

    EState getState() const { return meState; }
    float getTimer() const { return mfTimer; }
    const ObjectId& getId() const { return mId; }
    const CGt2dObjectImage& getImage() const { return mImage; }

protected:
    // The shrink starts.
    void StartShrinking();

    EState meState = E_STATE_SHOWING;
    float mfTimer = KF_SHOW_TIME;
    ObjectId mId;
    CGt2dObjectImage mImage;
    Animator mAnimator;
    int miShrinkTimeline = -1;
};

} // namespace ZarvoLib
