#pragma once
// The no-entry sign flashed where the player's vehicle hit a barrier, registered with the overlay
// as "barrier_hit": it pops in after 0.2 s, rises 40 pixels and fades, and leaves the tree 1 s
// after Play; each impact restarts it at the new point. Main thread only.

#include "XnaFramework/Vector2.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibHUD/HUDComponent.h"

namespace ZarvoLib {

class HUDBarrierHit : public HUDComponent {
public:
    HUDBarrierHit() = default;

    void LoadContent() override;
    void UnloadContent() override { mAnimator.ClearAllTimelines(); }
    void OnAddToTree() override;
    void OnRemoveFromTree() override { mImage.RemoveFromTree(); }
    // While not paused: the sign rises, fades and scales; true (leave the tree) once it has risen.
    bool UpdateAnimation(float elapsedSeconds) override;

    // Restarts the sign at the player's vehicle.
    void Play();

    const CGt2dObjectImage& getImage() const { return mImage; }
    Microsoft::Xna::Framework::Vector2 getHitPoint() const { return mHitPoint; }

protected:
    CGt2dObjectImage mImage;
    Microsoft::Xna::Framework::Vector2 mHitPoint{0.0f, 0.0f};
    Animator mAnimator;
    int miScaleTimeline = -1;
    int miAlphaTimeline = -1;
    int miRiseTimeline = -1;
};

} // namespace ZarvoLib
