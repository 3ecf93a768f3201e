#pragma once
// What an animation set hands a new instance for one layer: a fresh animator holding the layer's
// timelines, their handles (-1 for a track without keys) and the layer's record.

#include "Z4Animator/Animator.h"
#include "ZarvoLibAnimation/AnimationLayerDefinition.h"

namespace ZarvoLib {

struct InitialAnimatorData {
    InitialAnimatorData() = default;
    // Deletes the animator unless a layer has taken it over.
    ~InitialAnimatorData() { delete mpAnimator; }
    InitialAnimatorData(const InitialAnimatorData&) = delete;
    InitialAnimatorData& operator=(const InitialAnimatorData&) = delete;

    Animator* mpAnimator = nullptr;
    int mPositionTimeline = -1;
    int mRotationTimeline = -1;
    int mScaleTimeline = -1;
    int mAlphaTimeline = -1;
    int mHandleTimeline = -1;
    int mTintTimeline = -1;
    // Still owned by the set.
    const AnimationLayerDefinition* mpDefinition = nullptr;
};

} // namespace ZarvoLib
