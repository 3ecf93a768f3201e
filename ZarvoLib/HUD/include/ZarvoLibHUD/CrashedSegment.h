#pragma once
// One segment of a mode meter's bar: a face that is empty, filled (a crash) or red (an escape), a
// glow over it and a dark underlay under it. A filled segment's glow grows and fades once (the
// highlight); an escaped segment turns red 1 s of simulation time after the escape and highlights
// in red; the bar's scrolling glow pulses filled segments through the fill timeline. The end
// segment (made from the end face) has its own pictures.
//
// Made with new by its bar and deleted by it, out of the 2D tree. Main thread only.

#include "Z4Animator/Animator.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "Z4Gt2d/CGt2dObjectImage.h"
#include "ZarvoLibResources/ImageDictionary.h"

namespace ZarvoLib {

class CGtTexture;

class CrashedSegment : public CGt2dFrame {
public:
    enum EState : int { E_STATE_FILLED = 0, E_STATE_EMPTY = 1, E_STATE_ESCAPED = 2 };

    // The face the segment starts with; the end face makes the end segment.
    explicit CrashedSegment(ImageDictionary::EImage face);
    ~CrashedSegment() override = default;
    CrashedSegment(const CrashedSegment&) = delete;
    CrashedSegment& operator=(const CrashedSegment&) = delete;

    // The underlay, then the face at layer 0; the glow at layer 1.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    // Each frame: the timelines over the game timestep, the highlight or the fill pulse, and the
    // escape's red delay over the simulation timestep.
    void Update();

    // A crash: the highlight starts and the face shows the fill picture.
    void Fill();
    // An escape: red after 1 s of simulation time.
    void Escape();
    // The bar full at a threshold: the pulse stopped, the glow off, the face filled.
    void ShowFull();
    // The scrolling glow lights the segment (a pulse starts unless it is lit already), or darkens it.
    void Glow();
    void Darken();

    bool IsEmpty() const { return miState == E_STATE_EMPTY; }
    bool IsEndSegment() const { return mbEndSegment; }

    CGt2dObjectImage mBacking;
    CGt2dObjectImage mGlow;
    CGt2dObjectImage mUnderlay;
    CGtTexture* mpFillTexture = nullptr;
    CGtTexture* mpDarkTexture = nullptr;
    bool mbHighlighting = false;
    bool mbGlowing = false;
    Animator mAnimator;
    int miState = E_STATE_EMPTY;
    int miHighlightScaleTimeline = -1;
    int miHighlightAlphaTimeline = -1;
    int miFillTimeline = -1;
    // Seconds until an escaped segment turns red; not positive while none waits.
    float mfRedDelay = -1.0f;

private:
    bool mbEndSegment = false;
};

} // namespace ZarvoLib
