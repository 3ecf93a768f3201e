/*
 * Moves one image along its animator's timelines and passes the resulting pose to follower frames.
 * Update drives the rest in a fixed order: UpdateAnimator advances the clock and phase, finished
 * timelines loop or stop the layer, visibility is decided from the new clock, and ApplyTransforms
 * samples the pose before UpdateFollowerFrames copies it. The timing decisions read a single
 * timeline's clock, while finishing depends on all of them.
 */
#include "ZarvoLibAnimation/AnimationLayer.h"

#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

namespace {

constexpr float KF_NONE = -1.0f;

} // namespace

vystl::wstring AnimationLayer::FindImagePath(const vystl::wstring& name, const vystl::wstring& source)
{
    if (!source.empty())
        return source;
    // "{KEY}" becomes "KEY}" and then "KEY". The first character is dropped wherever the brace
    // stands, so "A{KEY}" would look up "{KEY".
    if (name.find(u'{') != vystl::wstring::npos) {
        vystl::wstring key = name.substr(1);
        const size_t close = key.find(u'}');
        if (close != vystl::wstring::npos)
            key.erase(close);
        const auto found = UIImageDictionary::maImagePaths.find(key);
        return found == UIImageDictionary::maImagePaths.end() ? vystl::wstring() : found->second;
    }
    return name;
}

AnimationLayer::AnimationLayer(const vystl::wstring& name, const vystl::wstring& source, float startTime,
                               float endTime, float idleIn, float idleOut, InitialAnimatorData* data)
    : mpAnimator(data->mpAnimator), mName(name), mSource(source), mIdleIn(idleIn), mIdleOut(idleOut),
      mStartTime(startTime), mEndTime(endTime), mPositionTimeline(data->mPositionTimeline),
      mRotationTimeline(data->mRotationTimeline), mTintTimeline(data->mTintTimeline),
      mScaleTimeline(data->mScaleTimeline), mAlphaTimeline(data->mAlphaTimeline),
      mHandleTimeline(data->mHandleTimeline)
{
    // The record's destructor deletes whatever animator it still holds, so leaving the pointer set
    // would free this layer's animator.
    data->mpAnimator = nullptr;
    if (mpAnimator == nullptr)
        mpAnimator = new Animator();
    mpAnimator->ResetAll();
    const vystl::wstring path = FindImagePath(mName, mSource);
    mpImage = new CGt2dObjectImage(path.empty() ? nullptr : TextureSheetManager::GetTexture(path));
    setInnerSize(mpImage->getInnerSize());
    setOriginalSize(mpImage->getInnerSize());
    ApplyTransforms();
}

AnimationLayer::~AnimationLayer()
{
    delete mpAnimator;
    delete mpImage;
}

void AnimationLayer::OnAddToTree()
{
    AddChild(mpImage, 0);
}

void AnimationLayer::OnRemoveFromTree()
{
    mpImage->RemoveFromTree();
}

int AnimationLayer::ClockTimeline() const
{
    // A layer with only alpha and tint keys runs on the alpha timeline's clock.
    for (int timeline : {mPositionTimeline, mRotationTimeline, mScaleTimeline, mAlphaTimeline,
                         mHandleTimeline, mTintTimeline})
        if (mpAnimator->Exists(timeline))
            return timeline;
    return -1;
}

float AnimationLayer::GetClock() const
{
    return mpAnimator->GetTime(ClockTimeline());
}

void AnimationLayer::UpdateAnimator()
{
    const float t0 = GetClock();
    // The test uses the clock from before this step, so idling begins on the update after the one
    // that passed the idle-in time.
    if (mState == E_LAYER_PLAYING_IN && mIdleIn != KF_NONE && t0 > mIdleIn)
        mState = E_LAYER_IDLING;
    mbWrappedIdle = false;
    const float dt = FrameClock::GetGameTimestep() * mSpeed;
    // With idle times 1.0 and 2.0, a clock at 1.95 and a step of 0.1 give 1.0 + (0.1 - 0.05) =
    // 1.05.
    if (mState == E_LAYER_IDLING && mIdleOut != KF_NONE && t0 + dt > mIdleOut) {
        // The overshoot past the idle-out time carries over from the idle-in time.
        mpAnimator->SetCurrentTimeForAll(mIdleIn + (dt - (mIdleOut - t0)));
        mbWrappedIdle = true;
    } else {
        mpAnimator->Update(dt);
    }
    // Only the step that crosses the stop time stops the layer, so one played again from beyond it
    // runs on. The clock is not pulled back: from 2.95, a step of 0.1 past a stop time of 3 leaves
    // it at 3.05.
    if (mTimeToStopAt > 0.0f && t0 <= mTimeToStopAt && GetClock() > mTimeToStopAt)
        mState = E_LAYER_STOPPED;
}

void AnimationLayer::Update()
{
    // Taken before the clock moves, so that mbVisibleAtEnd is recorded only on the update that
    // finishes the layer. At that point mbVisible still holds the value from before this update's
    // visibility decision.
    const bool wasFinished = mpAnimator->AreAllFinished();
    if (mState != E_LAYER_STOPPED) {
        UpdateAnimator();
        // The phase is tested again because UpdateAnimator may have stopped the layer at its stop
        // time, and then it must not loop.
        if (mState == E_LAYER_PLAYING && mbLoop && mpAnimator->AreAllFinished()) {
            mbVisibleAtEnd = false;
            mpAnimator->ResetAll();
            mpAnimator->PlayAll();
        }
    }
    if (mpAnimator->AreAllFinished()) {
        mState = E_LAYER_STOPPED;
        if (!wasFinished)
            mbVisibleAtEnd = mbVisible;
    }
    // Both ends of the interval count as visible. Past the end, the layer stays hidden while its
    // clock timeline still runs, and shows again once that has finished if mbVisibleAtEnd is set.
    const float t = GetClock();
    if (t < mStartTime)
        setVisible(false);
    else if (t <= mEndTime)
        setVisible(true);
    else
        setVisible(mpAnimator->IsFinished(ClockTimeline()) && mbVisibleAtEnd);
    ApplyTransforms();
    UpdateFollowerFrames();
}

void AnimationLayer::ApplyTransforms()
{
    Animator& a = *mpAnimator;
    setPosition(a.Exists(mPositionTimeline) ? a.GetVector2(mPositionTimeline) : Vector2(0.0f, 0.0f));
    setHandle(a.Exists(mHandleTimeline) ? a.GetVector2(mHandleTimeline) : Vector2(0.0f, 0.0f));
    setRotation(a.Exists(mRotationTimeline) ? a.GetFloat(mRotationTimeline) : 0.0f);
    setColour(Color(1.0f, 1.0f, 1.0f, a.Exists(mAlphaTimeline) ? a.GetFloat(mAlphaTimeline) : 1.0f));
    setScale(a.Exists(mScaleTimeline) ? a.GetVector2(mScaleTimeline) : Vector2(1.0f, 1.0f));
    // Must follow the setColour above, which restores white each time so that the tint does not
    // build up. A tint of 0.25 leaves 0.75 of each colour channel, and alpha is unchanged.
    if (a.Exists(mTintTimeline)) {
        const Vector4 colour = getColour().ToVector4();
        const float keep = 1.0f - a.GetFloat(mTintTimeline);
        setColour(Color(colour.X * keep, colour.Y * keep, colour.Z * keep, colour.W));
    }
}

void AnimationLayer::UpdateFollowerFrames()
{
    // Every update writes through these pointers, so a frame must leave the list before it is
    // deleted.
    for (CGt2dFrame* follower : maFollowerFrames) {
        follower->setHandle(getHandle());
        follower->setPosition(getPosition());
        follower->setRotation(getRotation());
        follower->setAlpha(getAlpha());
        follower->setScale(getScale() * mFollowerScale);
    }
}

} // namespace ZarvoLib
