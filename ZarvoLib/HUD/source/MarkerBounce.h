#pragma once
// The bounce of the HUD's markers (the "YOU" marker, the "EXCLAIM" shout): a timeline from 0 up to
// 1 and back to 0 in 0.34 s, linear.

#include "Z4Animator/Animator.h"

namespace ZarvoLib::MarkerBounce {

// Clears the animator's timelines and builds the bounce in timeline, playing from its start.
inline void Build(Animator& animator, int& timeline)
{
    animator.ClearAllTimelines();
    animator.CreateTimeline(timeline);
    animator.AddKey(timeline, 0.0f, 0.0f);
    animator.AddKey(timeline, 0.17f, 1.0f);
    animator.AddKey(timeline, 0.34f, 0.0f);
    animator.SetType(timeline, Timeline::E_LINEAR);
    animator.Play(timeline);
}

} // namespace ZarvoLib::MarkerBounce
