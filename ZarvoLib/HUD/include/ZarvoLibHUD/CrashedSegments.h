#pragma once
// The bar of both mode meters: a row of segments, one for each unit the meter counts (a crash toward
// the arcade meter's threshold, a traffic vehicle of the classic level), then the end segment. Over
// all its segments the bar runs two effects its owner drives: the in/out animation, which shows or
// hides the segments one by one, and the scrolling glow over the filled segments.
//
// The bar owns its segments. The owner keeps the bar as a member, adds it to the tree, fills it,
// starts its animations by setting the animation fields, and updates every segment each frame.
// Segments a fill lets go are kept aside and made anew in their own storage by the next fill, and
// the owner makes the segments of a stage's bar ahead at stage load (ReserveSegments), so that
// filling the bar during play makes no heap call. Main thread only.

#include "VySTL/vector.h"
#include "Z4Gt2d/CGt2dFrame.h"
#include "ZarvoLibResources/ImageDictionary.h"

namespace ZarvoLib {

class CrashedSegment;

class CrashedSegments : public CGt2dFrame {
public:
    // Seconds between two steps of the scrolling glow; the glow lights every fourth segment.
    static constexpr float KF_GLOW_STEP = 0.15f;
    static constexpr int KI_GLOW_PHASES = 4;

    CrashedSegments() = default;
    // Deletes every segment, those kept aside too.
    ~CrashedSegments() override;
    CrashedSegments(const CrashedSegments&) = delete;
    CrashedSegments& operator=(const CrashedSegments&) = delete;

    // Adds every segment at layer 0, in order; detaches them all.
    void OnAddToTree() override;
    void OnRemoveFromTree() override;

    // Makes the bar anew: count ordinary segments left to right, then the end segment, each shown
    // or hidden by visible; the bar's size is theirs. In the classic mode the segments where the
    // first, third and sixth escapes land (the last, third from last and sixth from last) are
    // tinted. The owner detaches the bar before and adds it back after.
    void FillSegments(bool visible, int count);
    // Makes segments ahead, kept aside, so that the bar holds count ordinary segments and the end
    // segment without making any; the lists hold room for them too.
    void ReserveSegments(int count);
    // Deletes every segment (detached first), those kept aside too, and empties the lists.
    void DeleteSegments();
    // Shows segment i exactly when the animation's progress passes (i + 1) / n: falling while the
    // out animation runs, rising while the in animation runs; with neither, every segment hides.
    void UpdateInAndOutAnimation();
    // Starts the in or out animation over the given seconds.
    void StartInOutAnimation(float duration, bool out);
    // No in/out animation, the glow at its start.
    void ClearAnimation();
    // One step of the scrolling glow over the first count segments.
    void UpdateCrashometerScrollingGlow(int count);
    // Update of every segment, in order.
    void UpdateSegments();

    // A crash fills the lowest empty ordinary segment; an escape marks the highest. False (and
    // nothing changes) when no ordinary segment is empty.
    bool FillFirstEmpty();
    bool EscapeLastEmpty();
    // Every segment, the end segment included, shows full.
    void ShowAllFull();

    // The X of the middle of the end segment, in the bar's parent's coordinates.
    float getEndX() const;

    vystl::vector<CrashedSegment*> maSegments;
    // Segments made before and out of the bar, detached, for the next fill.
    vystl::vector<CrashedSegment*> maSpareSegments;
    int miGlowPhase = 0;
    float mfGlowTimer = 0.0f;
    float mfAnimDuration = 0.0f;
    // Seconds left in the in/out animation; negative when none runs.
    float mfAnimClock = -1.0f;
    bool mbAnimatingOut = false;
    bool mbAnimatingIn = false;

private:
    // A segment with the face: one kept aside, made anew in its storage, or else a new one.
    CrashedSegment* MakeSegment(ImageDictionary::EImage face);
};

} // namespace ZarvoLib
