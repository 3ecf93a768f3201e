/*
 * Draws the tab of award stars in the HUD and plays the moment one is won: the star pops up while
 * its text slides in beside the tab and fades out again. SpawnStar queues each award, and the
 * entry at the front stays queued while it is on show, so an empty queue means that nothing is
 * being shown. HUDStars::Update advances the animations, drops the front entry when its fade stops
 * and starts the next. Construct has to run first, as it builds the timelines and places the
 * stars.
 */
#include "ZarvoLibHUD/HUDStars.h"

#include "ScoreCounting.h"

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/PlayerProgressQuery.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibPulse/FrameClock.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;

namespace {

static_assert(ImageDictionary::E_IMAGE_HUD_STAR == 150);
static_assert(ImageDictionary::E_IMAGE_HUD_STARSCORE_TAB_BLUE == 283);
static_assert(ImageDictionary::E_IMAGE_HUD_STARSCORE_TAB_RED == 284);
static_assert(ImageDictionary::E_IMAGE_HUD_STARSCORE_TAB_YELL == 285);
static_assert(AudioDictionary::E_REWARDS_STAR_HIGHLIGHT == 64);

const Vector2 K_CENTRE(0.5f, 0.5f);
// The award text: from 300 units left of its rest place, in within 0.3 s, out from 2.5 to 2.8 s.
constexpr float KF_SLIDE_DISTANCE = 300.0f;
constexpr float KF_TEXT_IN = 0.3f;
constexpr float KF_TEXT_FADE = 2.5f;
constexpr float KF_TEXT_END = 2.8f;
// Where the stars stand on the tab.
constexpr float KF_FIRST_STAR_X = 16.0f;
constexpr float KF_STAR_Y = 7.0f;

// The mode is read when the tab is built, so a change of game mode shows only after the next
// Construct.
ImageDictionary::EImage TabImage()
{
    switch (GameModes::getCurrentGameMode()) {
    case GameModes::E_GAME_MODE_ENDLESS:
        return ImageDictionary::E_IMAGE_HUD_STARSCORE_TAB_YELL;
    case GameModes::E_GAME_MODE_CLASSIC:
        return ImageDictionary::E_IMAGE_HUD_STARSCORE_TAB_RED;
    default:
        return ImageDictionary::E_IMAGE_HUD_STARSCORE_TAB_BLUE;
    }
}

// Whether the award counts as won; without a profile player (a HUD loaded outside a player's
// game) none does.
bool StarWon(int index)
{
    const IPlayerProgressQuery& progress = PlayerProgressQuery::Get();
    return progress.CurrentPlayerIsAProfilePlayer() && progress.DoesPlayerHaveStarAward(index);
}

} // namespace

HUDStar::~HUDStar()
{
    AudioMixer::DestroyInstance(mSoundInstance);
}

// Can be run again on the same star: the old sound goes and a new animator replaces the old
// timeline. A star not yet won starts hidden at scale 0, ready for Pop.
void HUDStar::Construct(bool won)
{
    AudioMixer::DestroyInstance(mSoundInstance);
    mAnimator = Animator();
    mTimeline = -1;
    mAnimator.CreateTimeline(mTimeline);
    // The first key is at 0.3 s, so the pop begins with a short wait. The star then grows to 1.2
    // by 0.7 s, where the sound is tagged, and settles at 1.0 by 1.0 s.
    mAnimator.AddKey(mTimeline, 0.3f, 0.0f);
    mAnimator.AddKey(mTimeline, 0.7f, 1.2f, K_PLAY_AUDIO);
    mAnimator.AddKey(mTimeline, 1.0f, 1.0f);

    ScoreCounting::ReplaceImage(mImage, ImageDictionary::E_IMAGE_HUD_STAR);
    mImage.setHandle(K_CENTRE);
    const Vector2 size = mImage.getInnerSize();
    // With the handle at the centre, half the size puts the image's top left corner on the frame's
    // origin: a 40 by 40 star goes to (20, 20). It is worked out before an unwon star is scaled to
    // 0.
    mImage.setPosition(size * 0.5f);
    mIsAwaiting = !won;
    if (!won) {
        mImage.setVisible(false);
        mImage.ScaleWithHandle(0.0f, mImage.getHandle());
    }
    setInnerSize(mImage.getOriginalSize());
    setOriginalSize(mImage.getOriginalSize());
    mAnimator.Reset(mTimeline);
}

void HUDStar::OnAddToTree()
{
    AddChild(&mImage, 0);
}

void HUDStar::OnRemoveFromTree()
{
    mImage.RemoveFromTree();
}

void HUDStar::Update()
{
    mAnimator.Update(FrameClock::GetGameTimestep());
    // The scale follows the pop from its start to its last key inclusive, so the star settles
    // exactly at 1.0 in the frame the pop ends.
    if (mAnimator.Exists(mTimeline) && mAnimator.GetTime(mTimeline) > 0.0f)
        mImage.ScaleWithHandle(mAnimator.GetFloat(mTimeline), mImage.getHandle());
    // The instance is created when the key is reached rather than in Construct, so stars that
    // never pop hold no sound.
    if (mAnimator.HasJustReachedKey(mTimeline, K_PLAY_AUDIO)) {
        AudioMixer::CreateInstance(mSoundInstance, AudioDictionary::E_REWARDS_STAR_HIGHLIGHT);
        if (mSoundInstance != nullptr)
            mSoundInstance->Play();
    }
}

// Rewinds before playing, so a star that has popped before starts again from the first key.
void HUDStar::Pop()
{
    mAnimator.Reset(mTimeline);
    mAnimator.Play(mTimeline);
    mImage.setVisible(true);
}

void HUDStar::Await()
{
    mIsAwaiting = true;
    mImage.setVisible(false);
    mImage.ScaleWithHandle(0.0f, mImage.getHandle());
}

void HUDStar::Unload()
{
    mAnimator.ClearAllTimelines();
    AudioMixer::DestroyInstance(mSoundInstance);
}

// Builds the tab for the current game mode and marks the awards already won. Text room is reserved
// here, so that showing an award later need not allocate for texts that fit it.
void HUDStars::Construct()
{
    ScoreCounting::ReplaceImage(mTab, TabImage());
    mAwardText.Construct(Fonts::m2dHelveticaStdCnBd, StringId::EMPTY_STRING, 26.0f,
                         CGt2dObjectText::E_TEXT_EFFECT_DROP_SHADOW);
    // The handle is the middle of the right edge, so with the anchor at -5 the text ends 5 units
    // left of the tab and longer texts grow leftwards.
    mAwardText.setHandle(Vector2(1.0f, 0.5f));
    mAwardText.ReserveText(KU_QUEUED_TEXT_ROOM);
    for (vystl::wstring& text : maQueuedTexts)
        text.reserve(KU_QUEUED_TEXT_ROOM);
    for (int i = 0; i < KI_NUM_STARS; ++i)
        maStars[i].Construct(StarWon(i));
    // One unit between the first two stars only.
    const float width = maStars[0].getInnerSize().X;
    for (int i = 0; i < KI_NUM_STARS; ++i) {
        // With stars 20 wide the first three stand at 16, 37 and 57.
        const float x = KF_FIRST_STAR_X + static_cast<float>(i) * width + (i > 0 ? 1.0f : 0.0f);
        maStars[i].setPosition(Vector2(x, KF_STAR_Y));
    }
    mAnimator = Animator();
    mSlideTimeline = -1;
    mFadeTimeline = -1;
    mAnimator.CreateTimeline(mSlideTimeline);
    mAnimator.AddKey(mSlideTimeline, 0.0f, KF_SLIDE_DISTANCE);
    mAnimator.AddKey(mSlideTimeline, KF_TEXT_IN, 0.0f);
    // Holds the rest place until the fade ends, so both timelines have the same length.
    mAnimator.AddKey(mSlideTimeline, KF_TEXT_END, 0.0f);
    mAnimator.CreateTimeline(mFadeTimeline);
    mAnimator.AddKey(mFadeTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(mFadeTimeline, KF_TEXT_IN, 1.0f);
    mAnimator.AddKey(mFadeTimeline, KF_TEXT_FADE, 1.0f);
    mAnimator.AddKey(mFadeTimeline, KF_TEXT_END, 0.0f);
    mTextAnchor = Vector2(-5.0f, mTab.getInnerSize().Y * 0.5f);
    mAwardText.setPosition(mTextAnchor);
    setInnerSize(mTab.getInnerSize());
    setOriginalSize(mTab.getInnerSize());
}

void HUDStars::OnAddToTree()
{
    AddChild(&mTab, 0);
    AddChild(&mAwardText, 0);
    for (HUDStar& star : maStars)
        AddChild(&star, 1);
    setInnerSize(mTab.getInnerSize());
    setOriginalSize(mTab.getInnerSize());
}

void HUDStars::OnRemoveFromTree()
{
    mTab.RemoveFromTree();
    mAwardText.RemoveFromTree();
    for (HUDStar& star : maStars)
        star.RemoveFromTree();
}

// Starts fade, slide and star pop together so that they stay in step. The index is used unchecked,
// so it must have passed the range test in SpawnStar.
void HUDStars::StartShowing(const QueuedStar& star)
{
    mAnimator.Reset(mFadeTimeline);
    mAnimator.Reset(mSlideTimeline);
    mAnimator.Play(mFadeTimeline);
    mAnimator.Play(mSlideTimeline);
    maStars[star.miIndex].Pop();
    mAwardText.setText(*star.mpText);
}

void HUDStars::SpawnStar(const vystl::wstring& text, int index)
{
    // A level has five awards: an index outside them names no star.
    if (index < 0 || index >= KI_NUM_STARS)
        return;
    // A full queue drops the new award's display without notice to the caller.
    if (mStarQueue.getCount() >= mStarQueue.getCapacity())
        return;
    // The texts live in a ring of buffers and the queued star only points into it. A buffer is
    // reused after KI_QUEUE_CAPACITY further awards, so the queue must not hold more entries than
    // that, or a waiting star's text would be overwritten.
    vystl::wstring& kept = maQueuedTexts[miNextQueuedText];
    miNextQueuedText = (miNextQueuedText + 1) % KI_QUEUE_CAPACITY;
    kept.assign(text);
    auto* star = new QueuedStar(index, &kept);
    // Tested before the push: only an award that finds the queue empty starts at once, and later
    // ones wait for Update.
    if (mStarQueue.IsEmpty())
        StartShowing(*star);
    mStarQueue.Push(star);
}

void HUDStars::Update()
{
    mAnimator.Update(FrameClock::GetGameTimestep());
    // The stars are updated even when the queue is empty, so their animation does not depend on an
    // award text being shown.
    for (HUDStar& star : maStars)
        star.Update();
    if (mStarQueue.IsEmpty())
        return;
    mAwardText.setAlpha(mAnimator.GetFloat(mFadeTimeline));
    // The slide value is subtracted, so 300 starts the text 300 units left of its anchor and 0
    // brings it to rest there.
    mAwardText.setPosition(Vector2(mTextAnchor.X - mAnimator.GetFloat(mSlideTimeline), mTextAnchor.Y));
    if (mAnimator.IsPlaying(mFadeTimeline))
        return;
    // The queue held the finished award until now; Pop hands it over and it is deleted here. Each
    // award therefore gets its full 2.8 s before the next one starts.
    delete mStarQueue.Pop();
    if (const QueuedStar* next = mStarQueue.Peek())
        StartShowing(*next);
}

// Clears the waiting awards and asks for the won awards again, so only stars not won are hidden.
// With the queue empty, Update no longer moves or fades the text.
void HUDStars::Reset()
{
    mStarQueue.Clear();
    mAwardText.setStringID(StringId::EMPTY_STRING);
    mAnimator.Reset(mFadeTimeline);
    mAnimator.Reset(mSlideTimeline);
    for (int i = 0; i < KI_NUM_STARS; ++i) {
        if (!StarWon(i))
            maStars[i].Await();
        maStars[i].getAnimator().Reset(maStars[i].getTimeline());
    }
}

// Clears the timelines as well, so Construct has to run again before another award can be shown.
void HUDStars::UnloadContent()
{
    for (HUDStar& star : maStars)
        star.Unload();
    mAnimator.ClearAllTimelines();
    // The font goes with the content: a reset before the next load measures nothing.
    mAwardText.Destruct();
    mAwardText.setFont(nullptr);
}

} // namespace ZarvoLib
