#pragma once
// The classic meter's escape icon: it pops up where a vehicle escaped (growing to 1.05 and settling
// to 0.7 in 0.4 s), then flies in 0.5 s to the meter's end image while it fades; about 0.9 s of
// simulation time in all, standing still while the simulation is paused.
//
// Made with new by the classic meter and deleted by it, out of the 2D tree. Positions are in the
// meter's coordinates. Main thread only.

#include "XnaFramework/Vector2.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"

namespace ZarvoLib {

class ClassicEscapedSegment : public CGt2dFrame {
public:
    ClassicEscapedSegment(Vector2 from, Vector2 to);
    ~ClassicEscapedSegment() override = default;
    ClassicEscapedSegment(const ClassicEscapedSegment&) = delete;
    ClassicEscapedSegment& operator=(const ClassicEscapedSegment&) = delete;

    // The icon at layer 1.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // One step over the simulation timestep.
    void Update();
    // The flight to the end image is over.
    bool IsFinished() const { return mAnimator.IsFinished(miMoveTimeline); }

    CGt2dObjectImage mImage;
    Animator mAnimator;
    int miAlphaTimeline = -1;
    int miScaleTimeline = -1;
    int miMoveTimeline = -1;
};

} // namespace ZarvoLib
