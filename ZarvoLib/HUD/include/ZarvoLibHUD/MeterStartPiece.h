#pragma once
// The left end of both mode meters: a backing with a count on it (the crashes or vehicles still to
// go), and above it a tab with a label that slides down out of sight under a clip 5 s after the
// piece joins the tree (or after its owner restarts the slide). Red in the classic mode, blue
// otherwise.
//
// Held by value by its meter, which constructs it, adds it to the tree and advances the tab slide
// every frame. Main thread only.

#include "XnaFramework/Vector2.h"
#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "Z4Gt2d/CGt2dObjectText.h"

namespace ZarvoLib {

class MeterStartPiece : public CGt2dFrame {
public:
    MeterStartPiece() = default;
    ~MeterStartPiece() override = default;
    MeterStartPiece(const MeterStartPiece&) = delete;
    MeterStartPiece& operator=(const MeterStartPiece&) = delete;

    // Builds the backing, count, tab, label and clip for the current game mode; the tab slide
    // stands at its start.
    void Construct() override;
    // The clip frame, tab and label at layer 38, the backing at 1, the count at 2; the tab slide
    // restarts.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;
    // Frees the two texts' layouts.
    void Destruct();
    // The count, at least two digits, no separators: 7 shows "07".
    void SetAmountLeft(int amount);
    // The tab slide over the game timestep: the tab and label stand moved down by the slide.
    void UpdateTabSlide();
    // The tab slide from its start (the tab leaves 5 s later).
    void RestartTabSlide();

    CGt2dObjectImage mBacking;
    CGt2dObjectImage mTab;
    CGt2dObjectText mCountText;
    CGt2dObjectText mLabelText;
    CGt2dFrame mClipFrame;
    Animator mAnimator;
    int miTabTimeline = -1;
    Vector2 mTabPosition;
    Vector2 mLabelPosition;
};

} // namespace ZarvoLib
