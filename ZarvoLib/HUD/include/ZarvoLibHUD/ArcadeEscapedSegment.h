#pragma once
// One slot of the arcade escapes gauge: the slot picture in place, the mark that moves (a red
// escape mark flying in from where a vehicle left the junction, a green ambulance mark flying onto
// a red slot, a green mark giving an escape back, or an ambulance mark flying out to the super
// feature's power bar) and an echo of the mark that grows and fades where it lands.
//
// Made with new by the gauge's SetEscapes and freed by the gauge (out of the 2D tree) through the
// virtual destructor. The gauge sets the flags, pictures and scales below and plays the give-back
// timelines directly; the slot's own Update runs the flows that the flags name. Main thread only.

#include "XnaFramework/Vector2.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"

namespace ZarvoLib {

class MixerInstance;

class ArcadeEscapedSegment : public CGt2dFrame {
public:
    // The scale of a picture at rest.
    static constexpr float KF_REST_SCALE = 0.7f;

    // position: in the gauge's layout, pixels, where the three pictures stand (the slot's own
    // frame stays at (0, 0)); handle: the pictures' handle. The mark and the echo hidden, the slot
    // shown, all at scale 0.7; every flag off; the timelines and the two sounds.
    ArcadeEscapedSegment(Vector2 position, Vector2 handle);
    // Frees both sounds.
    ~ArcadeEscapedSegment() override;
    ArcadeEscapedSegment(const ArcadeEscapedSegment&) = delete;
    ArcadeEscapedSegment& operator=(const ArcadeEscapedSegment&) = delete;

    // The slot at layer 1, the mark at 2, the echo at 3; out again.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    // The slot's frame on the game (real-time) timestep: the flows that the flags name, the
    // warning pulse, and the lit state of an escaped slot at rest.
    void Update();
    // Arriving and ambulance off; the pictures back at rest (slot shown and unlit, mark and echo
    // hidden); the flows' timelines stopped and rewound. The move, the super-feature flight and
    // the mark's position are kept.
    void ResetElements();
    // Reset, then the mark's move from the point to the slot set up and its appearance played.
    void StartMove(Vector2 from);
    // The mark of this slot flies to the target after the delay (seconds): a pop with the bell,
    // then the move with the whoosh, fading out at the end.
    void StartSuperFeatureAnimation(float delay, Vector2 target);
    // The give-back: the slot stays lit for 1 s, then a green mark replaces the red one and the
    // slot empties at 1.5 s (the gauge sets mbGivingBack).
    void PlayGiveBack();

    void UpdateRedAnimateIn();
    void UpdateGreenReplaceRed();
    void UpdateArcadeFeatureGreenReplaceRed();
    void UpdateSuperFeatureAnimation();

    CGt2dObjectImage mIconImage;
    CGt2dObjectImage mSlotImage;
    CGt2dObjectImage mEchoImage;
    bool mbEscaped = false;
    Animator mAnimator;
    bool mbArriving = false;
    bool mbAmbulance = false;
    bool mbGivingBack = false;
    bool mbWarning = false;
    // A flight to the power bar runs; the mark is hidden in the update that ends it.
    bool mbFlying = false;
    Vector2 mHome;
    MixerInstance* mpBellSound = nullptr;
    MixerInstance* mpWhooshSound = nullptr;
    int miAppearAlphaTimeline = -1;
    int miAmbulanceAlphaTimeline = -1;
    int miScaleTimeline = -1;
    int miRotationTimeline = -1;
    int miEchoAlphaTimeline = -1;
    int miEchoScaleTimeline = -1;
    int miMoveTimeline = -1;
    int miSuperScaleTimeline = -1;
    int miSuperMoveTimeline = -1;
    int miSuperAlphaTimeline = -1;
    int miGiveBackAlphaTimeline = -1;
    int miGiveBackScaleTimeline = -1;
    int miGiveBackEchoScaleTimeline = -1;
    int miGiveBackEchoAlphaTimeline = -1;
};

} // namespace ZarvoLib
