/*
 * Shows and speaks the two words of the start countdown. Two timelines drive it together: the word
 * timeline selects the text and starts the voices at its named keys, and the size timeline makes
 * each word grow. LoadContent builds and starts both, UpdateAnimation advances them, and Reset
 * starts them over for another run.
 */
#include "ZarvoLibHUD/Countdown.h"

#include "XnaHardware/HardwareInterface.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/ComponentPositioning.h"
#include "ZarvoLibHUD/HUDPopUps.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

// The text's full height; the size timeline gives it in hundreds.
constexpr float KF_TEXT_HEIGHT = 100.0f;
// The screen-edge offset kind of the countdown (the low band: 230 on a 4:3 screen, else 115).
constexpr auto K_COUNTDOWN_LOW_BAND = static_cast<ComponentPositioning::EComponetType>(2);

} // namespace

Countdown::~Countdown()
{
    DestroySounds();
}

void Countdown::DestroySounds()
{
    AudioMixer::DestroyInstance(mpReadyVoice);
    AudioMixer::DestroyInstance(mpGoVoice);
}

void Countdown::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    AudioMixer::DestroyInstance(mpReadyVoice);
    AudioMixer::DestroyInstance(mpGoVoice);
    mAnimator.ClearAllTimelines();
    miWordTimeline = -1;
    miSizeTimeline = -1;
}

bool Countdown::getShowable() const
{
    // Without its timelines (before LoadContent, after UnloadContent) the countdown has nothing
    // to show.
    return mAnimator.Exists(miWordTimeline) && mAnimator.IsPlaying(miWordTimeline);
}

void Countdown::LoadContent()
{
    AudioMixer::CreateInstance(mpReadyVoice, AudioDictionary::E_VO_MOTION_READY);
    AudioMixer::CreateInstance(mpGoVoice, AudioDictionary::E_VO_MOTION_GO);

    mText.Construct(Fonts::m2dTorvaneFont, LanguageManager::FormatNumber(3), true, KF_TEXT_HEIGHT,
                    CGt2dObjectText::E_TEXT_EFFECT_OUTLINE_AND_DROP_SHADOW);
    mText.setStringID(StringId::COUNTDOWN_READY);
    mText.setHandle(Vector2(0.5f, 0.5f));
    mText.setPosition(Vector2(640.0f, 360.0f));
    mText.setColour(Color(166, 15, 15, 255));
    mText.setOutlineColour(Color(255, 255, 255, 255));
    mText.setOutlineOffset(Vector2(2.0f, 2.0f));
    mText.setDropShadowColour(Color(0, 0, 0, 204));
    mText.setDropShadowOffset(Vector2(3.0f, 6.0f));

    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(miWordTimeline);
    mAnimator.AddKey(miWordTimeline, 0.0f, 4.0f);
    mAnimator.AddKey(miWordTimeline, 0.01f, 2.0f, K_READY_ANIMATOR_KEY);
    mAnimator.AddKey(miWordTimeline, 1.0f, 1.0f, K_GO_ANIMATOR_KEY);
    mAnimator.AddKey(miWordTimeline, 2.0f, 0.0f);
    mAnimator.CreateTimeline(miSizeTimeline);
    mAnimator.AddKey(miSizeTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miSizeTimeline, 0.7f, 1.0f);
    mAnimator.AddKey(miSizeTimeline, 1.0f, 1.0f);
    // Two keys at the same time make the value jump: the first word ends at full size and the
    // second starts from nothing at 1.0 s. The pair at 2.0 s makes the second word vanish.
    mAnimator.AddKey(miSizeTimeline, 1.0f, 0.0f);
    mAnimator.AddKey(miSizeTimeline, 1.7f, 1.0f);
    mAnimator.AddKey(miSizeTimeline, 2.0f, 1.0f);
    mAnimator.AddKey(miSizeTimeline, 2.0f, 0.0f);
    mAnimator.Play(miWordTimeline);
    mAnimator.Play(miSizeTimeline);
    // Sets the starting height now, so the text does not show at its full construction height
    // before the first update.
    mText.setTextHeight(mAnimator.GetFloat(miSizeTimeline) * KF_TEXT_HEIGHT);

    setPosition(ComponentPositioning::GetHardwareOffset(K_COUNTDOWN_LOW_BAND));
}

void Countdown::UnloadContent()
{
    mAnimator.ClearAllTimelines();
    // The indices are invalid once the timelines are cleared; getShowable checks that the timeline
    // exists before asking whether it plays.
    miWordTimeline = -1;
    miSizeTimeline = -1;
    AudioMixer::DestroyInstance(mpReadyVoice);
    AudioMixer::DestroyInstance(mpGoVoice);
}

void Countdown::UnloadStage()
{
    Reset();
    mText.Destruct();
}

void Countdown::Reset()
{
    for (int timeline : {miWordTimeline, miSizeTimeline}) {
        mAnimator.Reset(timeline);
        // Has to play again straight after the rewind, since getShowable depends on the word
        // timeline playing.
        mAnimator.Play(timeline);
    }
}

void Countdown::OnAddToTree()
{
    AddChild(&mText, 0);
    HUDComponent::OnAddToTree();
}

void Countdown::OnRemoveFromTree()
{
    mText.RemoveFromTree();
}

bool Countdown::UpdateAnimation(float dt)
{
    // While a pop-up is active the timelines stand still, so no word changes and no voice starts;
    // the countdown goes on from the same point.
    if (HUDPopUps::getPopUpActive())
        return false;
    mAnimator.Update(dt);
    // The value is cut to a whole number: 1.4 gives 1 and the ready text, 0.6 gives 0 and the go
    // text. At exactly 1.0 the ready text still stands.
    mText.setStringID(static_cast<int>(mAnimator.GetFloat(miWordTimeline)) >= 1 ? StringId::COUNTDOWN_READY
                                                                                : StringId::COUNTDOWN_GO);
    if (mAnimator.HasJustReachedKey(miWordTimeline, K_READY_ANIMATOR_KEY)) {
        // The instance from LoadContent or an earlier run goes first, so the member holds one at a
        // time. With the audio flag off, the countdown runs on without a voice.
        AudioMixer::DestroyInstance(mpReadyVoice);
        if (WorldScreenObjects::mbPlayCountdownAudio) {
            AudioMixer::CreateInstance(mpReadyVoice, AudioDictionary::E_VO_MOTION_READY);
            mpReadyVoice->Play();
        }
    } else if (mAnimator.HasJustReachedKey(miWordTimeline, K_GO_ANIMATOR_KEY)) {
        AudioMixer::DestroyInstance(mpGoVoice);
        if (WorldScreenObjects::mbPlayCountdownAudio) {
            AudioMixer::CreateInstance(mpGoVoice, AudioDictionary::E_VO_MOTION_GO);
            mpGoVoice->Play();
        }
    }
    mText.setTextHeight(mAnimator.GetFloat(miSizeTimeline) * KF_TEXT_HEIGHT);
    return false;
}

// A countdown outside any parent frame reports false, even if its timeline has passed the key.
bool Countdown::HasReachedGo() const
{
    return getParentFrame() != nullptr && mAnimator.HasReachedKey(miWordTimeline, K_GO_ANIMATOR_KEY);
}

} // namespace ZarvoLib
