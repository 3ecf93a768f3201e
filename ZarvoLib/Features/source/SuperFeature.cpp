/*
 * Gives the finales their shared clock, voice lines and playing flags. Once mbStarted is set from
 * outside, Update advances the clock and queues the title and comment lines once each; Trigger
 * then clears that state and marks the finale as playing. mbHasTriggered outlasts mbIsPlaying, so
 * a finished finale can be told from one that has not begun.
 */
#include "ZarvoLibFeatures/SuperFeature.h"

#include <cfloat>
#include <cstdio>

#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibRendering/ZoomManager.h"

namespace ZarvoLib {

namespace {

constexpr int KI_TITLE_PRIORITY = 3;
constexpr int KI_COMMENT_PRIORITY = 2;

} // namespace

float SuperFeature::GetTimeFromEnd() const
{
    return FLT_MAX;
}

float SuperFeature::GetDesiredCameraElevation() const
{
    return ZoomManager::KF_ZOOMED_OUT_ELEVATION;
}

float SuperFeature::GetDesiredCameraDistance() const
{
    return ZoomManager::KF_SUPER_FEATURE_DISTANCE;
}

void SuperFeature::Clear()
{
    mbIsPlaying = false;
    mfTimeSinceStart = 0.0f;
    mbStarted = mbPlayedTitleVO = mbPlayedCommentVO = mbHasTriggered = false;
    mfFeatureScoreTime = -1.0f;
}

void SuperFeature::Trigger()
{
    // Clear also drops mbStarted, so the clock stands at zero from here unless the flag is set
    // again.
    Clear();
    mbHasTriggered = true;
    mbIsPlaying = true;
}

void SuperFeature::Update(StepTime step)
{
    const float dt = step.mfGameTimestep;
    if (mbStarted)
        mfTimeSinceStart += dt;
    if (mfTimeSinceStart > KF_TITLE_VO_DELAY && !mbPlayedTitleVO) {
        VoiceOverQueue::AddToQueue(new VoiceOverRequest(mTitleVO, KI_TITLE_PRIORITY));
        mbPlayedTitleVO = true;
    }
    if (mfTimeSinceStart > KF_COMMENT_VO_DELAY && !mbPlayedCommentVO) {
        VoiceOverQueue::AddToQueue(new VoiceOverRequest(mCommentVO, KI_COMMENT_PRIORITY));
        mbPlayedCommentVO = true;
    }
    // A negative time means no countdown: from 0.01, a step of 0.02 leaves -0.01 and counting
    // stops.
    if (mfFeatureScoreTime >= 0.0f)
        mfFeatureScoreTime -= dt;
}

void UnbuiltSuperFeature::Trigger()
{
    SuperFeature::Trigger();
    std::fprintf(stderr, "Super features: the finale of type %d is not built yet, so it ends at once\n",
                 static_cast<int>(meType));
}

void UnbuiltSuperFeature::Update(StepTime step)
{
    SuperFeature::Update(step);
    // No timeline plays.
    mbIsPlaying = false;
}

} // namespace ZarvoLib
