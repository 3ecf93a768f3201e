/*
 * Tests touches against the pause icon, and slides the car-radio icon in and out with the radio
 * voice-over. The pause icon keeps no touch state: its two tests read the shared InputManager
 * state at the time of the call. The radio needs Construct first, since that builds the picture
 * and both slides. After that, each Update compares the voice-over with mbOn, starts a slide when
 * they differ, and places the picture from the slide that is running.
 */
#include "ZarvoLibHUD/HUDPause.h"

#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibHUD/ComponentPositioning.h"
#include "ZarvoLibHUD/HUDPopUps.h"
#include "HUDRadio.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;

namespace {

// The top-right corner's offset kind, and the one of the radio's height.
constexpr auto K_TOP_RIGHT = static_cast<ComponentPositioning::EComponetType>(9);
constexpr auto K_LOW_BAND = static_cast<ComponentPositioning::EComponetType>(2);
// Added to the icon's Y, so the home of 580 becomes 980 at the hidden end of a slide.
constexpr float KF_SLIDE = 400.0f;
constexpr float KF_SLIDE_TIME = 0.5f;

} // namespace

bool HUDPause::HasTouched() const
{
    const TouchInputState& touch = InputManager::mTouchInputState;
    // The count is tested first so that point 0 is asked for only when a touch exists. Further
    // touch points are not looked at.
    return touch.GetNumTouchPoints() > 0 && mImage.IsPointInsideBounds(touch.GetTouchPoint(0));
}

bool HUDPause::IsHolding() const
{
    const TouchInputState& touch = InputManager::mTouchInputState;
    return touch.IsHolding() && mImage.IsPointInsideBounds(touch.GetHoldPoint());
}

bool HUDPause::getShowable() const
{
    return !HUDPopUps::getPopUpActive();
}

void HUDPause::LoadContent()
{
    mImage = CGt2dObjectImage(UIImageDictionary::GetTexture(u"HUDPAUSE"));
    mImage.setHandle(Vector2(0.0f, 1.0f));
    mImage.setPosition(Vector2(0.0f, 0.0f));
}

void HUDPause::OnAddToTree()
{
    AddChild(&mImage, 2);
    HUDComponent::OnAddToTree();
    setPosition(ComponentPositioning::GetHardwareOffset(K_TOP_RIGHT));
    SetApplyGlobalScale(false);
}

void HUDRadio::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    mImage = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_HUD_CAR_RADIO));
    mImage.setHandle(Vector2(0.5f, 0.5f));
    mImage.setPosition(K_HOME);
    mImage.setScaleFloat(0.7f);
    mHomePosition = K_HOME;
    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(miSlideInTimeline);
    mAnimator.AddKey(miSlideInTimeline, 0.0f, KF_SLIDE);
    mAnimator.AddKey(miSlideInTimeline, KF_SLIDE_TIME, 0.0f);
    mAnimator.CreateTimeline(miSlideOutTimeline);
    mAnimator.AddKey(miSlideOutTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miSlideOutTimeline, KF_SLIDE_TIME, KF_SLIDE);
    mbOn = false;
    setPosition(ComponentPositioning::GetHardwareOffset(K_LOW_BAND));
}

bool HUDRadio::getShowable() const
{
    // mbOn drops as soon as the voice-over is seen to end, so the second test keeps the icon shown
    // while it slides away.
    return mbOn || mAnimator.IsPlaying(miSlideOutTimeline);
}

void HUDRadio::OnAddToTree()
{
    AddChild(&mImage, 2);
    HUDComponent::OnAddToTree();
}

void HUDRadio::Update()
{
    HUDComponent::Update();
    mAnimator.Update(FrameClock::GetTimestep());
    const bool playing = AudioMixer::IsRadioVOPlaying();
    // Only a change starts a slide, so a voice-over that goes on does not restart it. The opposite
    // slide is stopped first because the placing below looks at the slide-in first and would
    // ignore a slide-out running beside it.
    if (!mbOn && playing) {
        mAnimator.Stop(miSlideOutTimeline);
        mAnimator.Reset(miSlideInTimeline);
        mAnimator.Play(miSlideInTimeline);
        mbOn = true;
    } else if (mbOn && !playing) {
        mAnimator.Stop(miSlideInTimeline);
        mAnimator.Reset(miSlideOutTimeline);
        mAnimator.Play(miSlideOutTimeline);
        mbOn = false;
    }
    if (mAnimator.IsPlaying(miSlideInTimeline))
        mImage.setPosition(mHomePosition + Vector2(0.0f, mAnimator.GetFloat(miSlideInTimeline)));
    else if (mAnimator.IsPlaying(miSlideOutTimeline))
        mImage.setPosition(mHomePosition + Vector2(0.0f, mAnimator.GetFloat(miSlideOutTimeline)));
    mImage.setScaleFloat(Pulse::PulseTime(1.4f, 0.7f, 0.8f));
}

} // namespace ZarvoLib
