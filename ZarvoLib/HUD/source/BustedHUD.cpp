/*
 * Plays the busted sequence over the player's vehicle: a burst that shrinks to an impact, a flash
 * that grows and fades, two sounds, a label and a countdown. Construct builds three animator
 * timelines and Busted() plays them. UpdateAnimation then takes scales, alpha and sound cues from
 * them and returns true once the player's disable time has passed. mbShowable has to be cleared,
 * as Reset does, before Busted() will play the timelines again.
 */
#include "ZarvoLibHUD/BustedHUD.h"

#include "Z4Language/StringUtils.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibWorld/Player.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

// These label keys of the burst timeline, and UpdateAnimation and UpdateAudio look the keys up by
// them, so both sides have to use the same constant.
constexpr char K_PLAY_JAIL[] = "play_jail";
constexpr char K_IMPACT[] = "impact";
constexpr char K_PLAY_BUSTED[] = "play_busted";
constexpr float KF_IMAGE_SCALE = 0.7f;

CGt2dObjectImage CentredImage(ImageDictionary::EImage image)
{
    CGt2dObjectImage result(ImageDictionary::GetTexture(image));
    result.setHandle(Vector2(0.5f, 0.5f));
    result.setScaleFloat(KF_IMAGE_SCALE);
    return result;
}

void BuildText(CGt2dObjectText& text, StringId::EStringId id, float height)
{
    text.Construct(Fonts::m2dBonusFont, id, height, CGt2dObjectText::E_TEXT_EFFECT_OUTLINE);
    text.setColour(Color(255, 255, 255, 255));
    text.setOutlineColour(Color(0, 0, 0, 255));
    text.setHandle(Vector2(0.5f, 0.5f));
}

} // namespace

BustedHUD::~BustedHUD()
{
    Destruct();
}

void BustedHUD::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    miCount = 0;
    mfSecondClock = 1.0f;
    mfBustedTime = 0.0f;
    mbShowable = false;
    AudioMixer::CreateInstance(mpJailSound, AudioDictionary::E_BUSTED_JAIL_DOOR);
    AudioMixer::CreateInstance(mpVoiceSound, AudioDictionary::E_BUSTED);
    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(miBurstTimeline);
    // The burst goes from three times its size to normal at 0.24 s and keeps that size to 0.8 s.
    // The jail key repeats the value 3, so it adds a cue without altering the scale.
    mAnimator.AddKey(miBurstTimeline, 0.0f, 3.0f);
    mAnimator.AddKey(miBurstTimeline, 0.00008f, 3.0f, K_PLAY_JAIL);
    mAnimator.AddKey(miBurstTimeline, 0.24f, 1.0f, K_IMPACT);
    mAnimator.AddKey(miBurstTimeline, 0.8f, 1.0f, K_PLAY_BUSTED);
    mAnimator.CreateTimeline(miFlashScaleTimeline);
    // Both flash timelines begin at 0.24 s, the time of the impact key, because UpdateAnimation
    // hides the flash until then.
    mAnimator.AddKey(miFlashScaleTimeline, 0.24f, 1.0f);
    mAnimator.AddKey(miFlashScaleTimeline, 0.8f, 3.0f);
    mAnimator.CreateTimeline(miFlashAlphaTimeline);
    mAnimator.AddKey(miFlashAlphaTimeline, 0.24f, 255.0f);
    mAnimator.AddKey(miFlashAlphaTimeline, 0.8f, 0.0f);
}

void BustedHUD::Destruct()
{
    DestroySounds();
    mAnimator.ClearAllTimelines();
}

void BustedHUD::DestroySounds()
{
    AudioMixer::DestroyInstance(mpJailSound);
    AudioMixer::DestroyInstance(mpVoiceSound);
}

void BustedHUD::LoadContent()
{
    mBurst = CentredImage(ImageDictionary::E_IMAGE_BUSTED);
    mFlash = CentredImage(ImageDictionary::E_IMAGE_BUSTED);
    mCuffs = CentredImage(ImageDictionary::E_IMAGE_CUFFS);
    BuildText(mLabel, StringId::HUD_BUSTED, 28.0f);
    BuildText(mCountdownText, StringId::EMPTY_STRING, 74.0f);
}

void BustedHUD::Reset()
{
    HUDComponent::Reset();
    mbShowable = false;
}

void BustedHUD::Pause()
{
    HUDComponent::Pause();
    AudioMixer::PauseSound(mpJailSound);
    AudioMixer::PauseSound(mpVoiceSound);
}

void BustedHUD::Resume()
{
    HUDComponent::Resume();
    AudioMixer::ResumeSound(mpJailSound);
    AudioMixer::ResumeSound(mpVoiceSound);
}

void BustedHUD::OnAddToTree()
{
    // OnRemoveFromTree names the same five children, so a child added here belongs in its list
    // too.
    AddChild(&mFlash, 0);
    AddChild(&mBurst, 1);
    AddChild(&mCuffs, 2);
    AddChild(&mLabel, 3);
    AddChild(&mCountdownText, 3);
    HUDComponent::OnAddToTree();
}

void BustedHUD::OnRemoveFromTree()
{
    for (CGt2dFrame* child :
         std::initializer_list<CGt2dFrame*>{&mFlash, &mBurst, &mCuffs, &mLabel, &mCountdownText})
        child->RemoveFromTree();
}

void BustedHUD::Busted()
{
    // A repeated call while mbShowable is set lets the animation run on and restarts only the
    // countdown and the busted time.
    if (!mbShowable) {
        mbShowable = true;
        for (int timeline : {miBurstTimeline, miFlashScaleTimeline, miFlashAlphaTimeline}) {
            mAnimator.Reset(timeline);
            mAnimator.Play(timeline);
        }
    }
    mfBustedTime = 0.0f;
    // The second clock starts again with the count, so that each number shows a whole second.
    mfSecondClock = 1.0f;
    miCount = static_cast<int>(Player::KF_TIME_LENGTH_TO_DISABLE_PLAYER);
    // UpdateAnimation hides the text when the count reaches zero, so a new count has to show it
    // again.
    mCountdownText.setVisible(true);
}

bool BustedHUD::UpdateAnimation(float elapsedSeconds)
{
    // The sequence is timed by FrameClock; elapsedSeconds is only handed on to the base class.
    const float step = FrameClock::GetTimestep();
    mAnimator.Update(step);
    mfBustedTime += step;

    Player& player = WorldScreenObjects::mPlayer;
    // Without a vehicle the sequence stays at the burst's last position.
    Vector2 screen = mBurst.getPosition();
    if (player.getHasAVehicle())
        screen =
            WorldScreenCamera::WorldToScreenPosition(player.getCurrentPlayerVehicle()->getPosition(), true);
    mBurst.setPosition(screen);
    mFlash.setPosition(screen);
    mCountdownText.setPosition(screen);
    mLabel.setPosition(screen + Vector2(0.0f, -40.0f));
    // The cuffs are placed from the label's corner, so the label has to be moved first or they
    // would use its previous position.
    mCuffs.setPosition(mLabel.getTopLeft() + Vector2(3.0f, 12.0f));

    mBurst.setScaleFloat(mAnimator.GetFloat(miBurstTimeline) * KF_IMAGE_SCALE);
    mFlash.setScaleFloat(mAnimator.GetFloat(miFlashScaleTimeline) * KF_IMAGE_SCALE);
    const float alpha = mAnimator.GetFloat(miFlashAlphaTimeline);
    // Converting a negative float to unsigned char is undefined, so alpha is held at 0 or more;
    // the timeline's keys go no higher than 255.
    mFlash.setColour(Color(255, 255, 255, static_cast<unsigned char>(alpha < 0.0f ? 0.0f : alpha)));
    const bool impact = mAnimator.HasReachedKey(miBurstTimeline, K_IMPACT);
    mFlash.setVisible(impact);
    // From the impact on, the pulse replaces the timeline's scale set above, which has come down
    // to 1.0 * 0.7 = 0.7 by then.
    if (impact)
        mBurst.setScaleFloat(Pulse::PulseTime(1.42f, 0.7f, 0.84f));

    mfSecondClock -= step;
    if (mfSecondClock <= 0.0f) {
        // The clock restarts at a full second, so the count drops at most once a frame.
        mfSecondClock = 1.0f;
        --miCount;
    }
    // Counts below zero stay hidden as well, since only Busted() makes the text visible again.
    if (miCount == 0)
        mCountdownText.setVisible(false);
    mCountdownText.setText(System::StringUtils::wToString(miCount));

    UpdateAudio();
    CGt2dFrame::UpdateAnimation(elapsedSeconds);
    return mfBustedTime > Player::KF_TIME_LENGTH_TO_DISABLE_PLAYER;
}

void BustedHUD::UpdateAudio()
{
    // UpdateAnimation calls this after advancing the animator, so the cues belong to the current
    // frame. At most one sound starts per call, and a sound without an instance is skipped.
    if (mAnimator.HasJustReachedKey(miBurstTimeline, K_PLAY_JAIL)) {
        if (mpJailSound != nullptr)
            mpJailSound->Play();
    } else if (mAnimator.HasJustReachedKey(miBurstTimeline, K_PLAY_BUSTED)) {
        if (mpVoiceSound != nullptr)
            mpVoiceSound->Play();
    }
}

} // namespace ZarvoLib
