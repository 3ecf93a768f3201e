/*
 * Runs the stage clock and its read-out. LoadStage sets the time, and UpdateAnimation takes each
 * frame's step from it, writes the number and then lets the bonus, the drumroll and the colours
 * follow the new time before the music is chosen. AddTime doesn't change the clock at once: it
 * collects a pending bonus that is added when the flying text lands. The animator's timelines are
 * built in Construct, which has to come before all else, while the one-shot sounds are made when
 * needed and released at the end of a frame's update.
 */
#include "ZarvoLibHUD/TimerHUD.h"

#include <algorithm>
#include <initializer_list>

#include "Z4Language/LanguageManager.h"
#include "Z4Language/StringUtils.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/Songs.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/DetonatorCountdown.h"
#include "ZarvoLibHUD/FeatureCountdowns.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibPulse/FrameClock.h"
#include "ZarvoLibPulse/GameRandom.h"
#include "ZarvoLibPulse/Pulse.h"
#include "ZarvoLibResources/ImageDictionary.h"
#include "ZarvoLibPulse/ViewLayout.h"
#include "ZarvoLibPulse/ViewText.h"
#include "ZarvoLibWorld/PlayedStages.h"
#include "ZarvoLibWorld/GameModes.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector4;
using Microsoft::Xna::Framework::Graphics::Color;

namespace {

// Marks the landing key: SetAndPlayMoveAnimation adds it, and UpdateTimeAddition adds the bonus to
// the clock when it is crossed.
constexpr char K_ADD_TIME[] = "add_time";
// Where the read-out's pieces stand in the container, and their heights.
constexpr Vector2 K_TIME_POSITION{37.0f, 74.0f};
constexpr Vector2 K_UNIT_POSITION{150.0f, 65.0f};
constexpr Vector2 K_BONUS_POSITION{50.0f, 104.0f};
constexpr Vector2 K_TIMER_POSITION{34.0f, 38.0f};
constexpr float KF_TIME_HEIGHT = 64.0f;
constexpr float KF_UNIT_HEIGHT = 24.0f;
constexpr float KF_BONUS_HEIGHT = 50.0f;
// A bonus starts inside the screen by this much.
constexpr float KF_BONUS_MARGIN = 40.0f;
// The bonus move's keys: the start point and the landing.
constexpr float KF_BONUS_MOVE_START = 0.495f;
// The alpha and scale timelines also end at 1.5 s, so the text has faded out just as its time is
// added; a change here has to be made there too.
constexpr float KF_BONUS_LANDING = 1.5f;
// The last-ten-seconds flash: the pulse's rate and the red colours.
constexpr float KF_FLASH_RATE = 1.42f;
const Color K_FLASH_COLOUR(255, 0, 0, 255);
const Color K_FLASH_OUTLINE(125, 16, 16, 255);
// The music stages' lower bounds, seconds.
constexpr float KF_MUSIC_STAGE_1 = 60.0f;
constexpr float KF_MUSIC_STAGE_2 = 30.0f;
constexpr float KF_MUSIC_STAGE_3 = 10.366f;
// The seconds of the feature countdown that the read-out's 10 starts.
constexpr float KF_FINAL_COUNTDOWN = 10.0f;

void SetOutlinedText(CGt2dObjectText& text, CGt2dFont* font, const vystl::wstring& content, float height)
{
    text.Construct(font, content, true, height, CGt2dObjectText::E_TEXT_EFFECT_OUTLINE);
}

} // namespace

TimerHUD::~TimerHUD()
{
    DestroySounds();
}

// The list holds the members' addresses, so that the members themselves are handed over and not
// copies of the pointers.
void TimerHUD::DestroySounds()
{
    for (MixerInstance** sound :
         {&mpTick, &mpVoice90, &mpVoice60, &mpVoice30, &mpVoice0, &mpDrumrollIntro, &mpDrumrollLoop})
        AudioMixer::DestroyInstance(*sound);
}

void TimerHUD::Construct(CGt2dFrame* parent)
{
    HUDComponent::Construct(parent);
    // The sounds start out null; any still held from an earlier use are freed, not leaked.
    DestroySounds();
    mTextColour = Color(254, 238, 57, 255);
    mOutlineColour = Color(250, 141, 0, 255);
    mTargetOffset = Vector2(50.0f, 50.0f);
    mfTimeRemaining = KF_ALL_THE_TIME;
    miMusicStage = KI_NO_MUSIC_STAGE;
    miDrumrollState = 0;
    mfPendingBonus = 0.0f;
    mAnimator.ClearAllTimelines();
    mAnimator.CreateTimeline(miBonusAlphaTimeline);
    mAnimator.AddKey(miBonusAlphaTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miBonusAlphaTimeline, 0.99f, 1.0f);
    mAnimator.AddKey(miBonusAlphaTimeline, 1.5f, 0.0f);
    mAnimator.CreateTimeline(miBonusScaleTimeline);
    mAnimator.AddKey(miBonusScaleTimeline, 0.0f, 0.0f);
    mAnimator.AddKey(miBonusScaleTimeline, 0.375f, 1.3f);
    mAnimator.AddKey(miBonusScaleTimeline, 0.495f, 1.0f);
    // Adds no movement, but keeps the timeline playing until the landing: UpdateTimeAddition shows
    // and moves the bonus only as long as this timeline plays.
    mAnimator.AddKey(miBonusScaleTimeline, 1.5f, 1.0f);
    // Ends at a scale of 1, so the read-out is back to its normal size after the bounce.
    mAnimator.CreateTimeline(miBounceTimeline);
    mAnimator.AddKey(miBounceTimeline, 0.0f, 1.0f);
    mAnimator.AddKey(miBounceTimeline, 0.2f, 1.2f);
    mAnimator.AddKey(miBounceTimeline, 0.4f, 1.0f);
    mAnimator.CreateTimeline(miDrumrollVolumeTimeline);
    mAnimator.AddKey(miDrumrollVolumeTimeline, 0.0f, 0.5f);
    mAnimator.AddKey(miDrumrollVolumeTimeline, 0.5f, 1.0f);
    // Left without keys, because the start and the landing point are known only when a bonus is
    // given.
    mAnimator.CreateTimeline(miBonusMoveTimeline);
}

void TimerHUD::Destruct()
{
    mAnimator.ClearAllTimelines();
    mTimeText.Destruct();
    mUnitText.Destruct();
    mBonusText.Destruct();
}

// Uses the colours set in Construct, so it has to run after it.
void TimerHUD::LoadContent()
{
    mTimerImage = CGt2dObjectImage(ImageDictionary::GetTexture(ImageDictionary::E_IMAGE_HUD_BAR_TIMER_YELL));
    mTimerImage.setHandle(Vector2(0.0f, 0.0f));

    SetOutlinedText(mTimeText, Fonts::m2dDigitalFont, LanguageManager::FormatNumber(0), KF_TIME_HEIGHT);
    mTimeText.setPosition(K_TIME_POSITION);
    // The number hangs by its bottom left corner and the unit by its bottom right, so a wider
    // number grows to the right and a longer unit word to the left.
    mTimeText.setHandle(Vector2(0.0f, 1.0f));
    mTimeText.setColour(mTextColour);
    mTimeText.setOutlineOffset(Vector2(1.0f, 1.0f));
    mTimeText.setOutlineColour(mOutlineColour);

    mUnitText.Construct(Fonts::m2dDigitalFont, StringId::HUD_SEC, KF_UNIT_HEIGHT,
                        CGt2dObjectText::E_TEXT_EFFECT_OUTLINE);
    mUnitText.setPosition(K_UNIT_POSITION);
    mUnitText.setHandle(Vector2(1.0f, 1.0f));
    mUnitText.setColour(mTextColour);
    mUnitText.setOutlineOffset(Vector2(1.0f, 1.0f));
    mUnitText.setOutlineColour(mOutlineColour);

    SetOutlinedText(mBonusText, Fonts::m2dMenuFont, LanguageManager::FormatNumber(0), KF_BONUS_HEIGHT);
    mBonusText.setColour(Color(173, 216, 230, 255));
    mBonusText.setPosition(K_BONUS_POSITION);
    mBonusText.setVisible(false);
    mBonusText.setHandle(Vector2(0.5f, 0.5f));

    mContainer.Construct();
    mContainer.setPosition(Vector2(0.0f, 0.0f));
    // The container takes the picture's size, so that the bounce, which scales about the handle
    // (0.5, 0.5), has a middle to work from.
    mContainer.setOriginalSize(mTimerImage.getOriginalSize());
    mContainer.setInnerSize(mTimerImage.getOriginalSize());

    setPosition(K_TIMER_POSITION);
}

void TimerHUD::UnloadContent()
{
    // Has to go back to 0 along with the sounds: in state 1 a null intro means that it has played
    // out, and the loop would start at once.
    miDrumrollState = 0;
    DestroySounds();
}

void TimerHUD::LoadStage()
{
    HUDComponent::LoadStage();
    // Without a stage there is no limit to count down from: the time left stays as it is.
    if (const StageData* stage = PlayedStages::getCurrentStage())
        mfTimeRemaining = static_cast<float>(stage->GetStageTime());
}

// Only the drumroll is held here; the tick and the spoken countdown lines are not touched.
void TimerHUD::Pause()
{
    HUDComponent::Pause();
    AudioMixer::PauseSound(mpDrumrollLoop);
    AudioMixer::PauseSound(mpDrumrollIntro);
}

void TimerHUD::Resume()
{
    HUDComponent::Resume();
    AudioMixer::ResumeSound(mpDrumrollLoop);
    AudioMixer::ResumeSound(mpDrumrollIntro);
}

// Drops a bonus still in flight, so it can't land in the next run, and forgets the music stage, so
// that the next UpdateMusic picks its song afresh even if the stage is the same. The drumroll's
// volume timeline is missing from the list because UpdateDrumroll rewinds it itself.
void TimerHUD::Reset()
{
    HUDComponent::Reset();
    for (int timeline : {miBonusMoveTimeline, miBonusAlphaTimeline, miBonusScaleTimeline, miBounceTimeline})
        mAnimator.Reset(timeline);
    mBonusText.setVisible(false);
    mfPendingBonus = 0.0f;
    miMusicStage = KI_NO_MUSIC_STAGE;
    miDrumrollState = 0;
}

Vector4 TimerHUD::getCollisionBox() const
{
    return getBoundingBoxOfChildren();
}

void TimerHUD::OnAddToTree()
{
    // Everything hangs below the container, so one scale on it bounces the whole read-out. The
    // layers put the picture at the back, the two texts above it and the bonus in front.
    AddChild(&mContainer, 0);
    mContainer.AddChild(&mTimerImage, 0);
    mContainer.AddChild(&mTimeText, 1);
    mContainer.AddChild(&mUnitText, 1);
    mContainer.AddChild(&mBonusText, 2);
    HUDComponent::OnAddToTree();
    setPosition(K_TIMER_POSITION);
    SetApplyGlobalScale(false);
}

void TimerHUD::OnRemoveFromTree()
{
    for (CGt2dFrame* child :
         std::initializer_list<CGt2dFrame*>{&mTimerImage, &mTimeText, &mUnitText, &mBonusText, &mContainer})
        child->RemoveFromTree();
}

// The clock follows the FrameClock's timestep and not the argument. Bonus, drumroll and colours
// are updated only while time is left when the frame begins, so a bonus that hasn't landed by then
// is no longer added.
bool TimerHUD::UpdateAnimation(float /*elapsedSeconds*/)
{
    mTimeText.setTextHeight(KF_TIME_HEIGHT);
    mTimeText.setPosition(K_TIME_POSITION);
    mUnitText.setTextHeight(KF_UNIT_HEIGHT);
    mUnitText.setPosition(K_UNIT_POSITION);
    const float step = FrameClock::GetTimestep();
    mAnimator.Update(step);

    if (mfTimeRemaining > 0.0f) {
        // Taken before the step, in the same rounding as the new number. From 10.01 with a step of
        // 0.02 the shown number goes from 11 to 10, and second 10 is announced; from 0.01 it goes
        // from 1 to 0.
        const int previousShown = static_cast<int>(mfTimeRemaining + 1.0f);
        mfTimeRemaining -= step;
        // Whole seconds plus one while time is left; a clock that lands exactly on 0 is up, so it
        // shows 0 as one that went below 0 does.
        const int shown = mfTimeRemaining > 0.0f ? static_cast<int>(mfTimeRemaining + 1.0f) : 0;
        mTimeText.setText(System::StringUtils::PadLeft(System::StringUtils::wToString(shown), 3, u'0'));
        UpdateTimeAddition();
        UpdateDrumroll();
        UpdateColourPulse();
        if (mAnimator.IsPlaying(miBounceTimeline)) {
            // Place and scale go back to normal first, so that each frame's bounce is worked out
            // from the unscaled container and not from the frame before.
            mContainer.setPosition(Vector2(0.0f, 0.0f));
            mContainer.setScaleFloat(1.0f);
            mContainer.ScaleWithHandle(mAnimator.GetFloat(miBounceTimeline), Vector2(0.5f, 0.5f));
        }
        // Only a falling number counts, so time gained from a bonus makes no sound. While
        // voice-overs are queuing, the second passes without tick, voice line or final countdown.
        if (previousShown > shown && !VoiceOverQueue::getIsQueuing())
            OnSecondShown(shown);
    } else {
        // The loop has no end of its own, so it is stopped here when the time is up; that is also
        // why the list of play-once sounds below leaves it out.
        AudioMixer::DestroyInstance(mpDrumrollLoop);
    }

    UpdateMusic();

    // Releases each sound that has played out. UpdateDrumroll relies on this: it waits for the
    // intro's pointer to become null.
    for (MixerInstance** sound : {&mpTick, &mpVoice90, &mpVoice60, &mpVoice30, &mpVoice0, &mpDrumrollIntro})
        AudioMixer::UpdatePlayOnceThenDestroy(*sound);
    return false;
}

// Called at most once a frame, with the number now shown. Seconds 90, 60, 30 and 0 have a spoken
// line in place of the tick, and 10 starts the large countdown without a sound from here.
void TimerHUD::OnSecondShown(int shown)
{
    switch (shown) {
    case 90:
        AudioMixer::CreateLocalisedInstance(
            mpVoice90, static_cast<AudioDictionary::EAudio>(
                           GameRandom::Get().Next(AudioDictionary::E_VO_ZIDI_ZUDI_COUNTDOWN_90_1,
                                                  AudioDictionary::E_VO_ZIDI_ZUDI_COUNTDOWN_90_2)));
        mpVoice90->Play();
        break;
    case 60:
        AudioMixer::CreateLocalisedInstance(mpVoice60, AudioDictionary::E_VO_ZIDI_ZUDI_COUNTDOWN_60);
        mpVoice60->Play();
        break;
    case 30:
        AudioMixer::CreateLocalisedInstance(
            mpVoice30, static_cast<AudioDictionary::EAudio>(
                           GameRandom::Get().Next(AudioDictionary::E_VO_ZIDI_ZUDI_COUNTDOWN_30_1,
                                                  AudioDictionary::E_VO_ZIDI_ZUDI_COUNTDOWN_30_2)));
        mpVoice30->Play();
        break;
    case 10:
        HUDOverlay::mCountdownQueue.AddCountdown(KF_FINAL_COUNTDOWN, true,
                                                 DetonatorCountdown::E_COUNTDOWN_TIMER);
        break;
    case 0:
        AudioMixer::CreateLocalisedInstance(
            mpVoice0, static_cast<AudioDictionary::EAudio>(
                          GameRandom::Get().Next(AudioDictionary::E_VO_ZIDI_ZUDI_COUNTDOWN_0_1,
                                                 AudioDictionary::E_VO_ZIDI_ZUDI_COUNTDOWN_0_2 + 1)));
        mpVoice0->Play();
        break;
    default:
        AudioMixer::CreateInstance(mpTick, AudioDictionary::E_COUNTDOWN_TICK);
        mpTick->Play();
        break;
    }
}

// Both animations are rewound, so a second bonus restarts the show. With 5 s still in flight, a
// new 10 s makes the text read as 15, and all 15 are added at the new landing.
void TimerHUD::AddTime(float seconds, Vector2 from)
{
    for (int timeline : {miBonusAlphaTimeline, miBonusScaleTimeline}) {
        mAnimator.Reset(timeline);
        mAnimator.Play(timeline);
    }
    SetAndPlayMoveAnimation(from);
    // A bonus still flying is not lost: the new one carries both amounts.
    mfPendingBonus += seconds;
    mBonusText.setVisible(true);
    mBonusText.setText(u"+" + ViewText::FormatTime(mfPendingBonus));
}

// The start point is held at least 40 units inside the screen, so a bonus given at x = 10 starts
// at 40. The target is measured from the time text at this moment and isn't followed afterwards.
void TimerHUD::SetAndPlayMoveAnimation(Vector2 from)
{
    const Vector2 start(std::clamp(from.X, KF_BONUS_MARGIN,
                                   static_cast<float>(ViewLayout::KI_CONSOLE_WIDTH) - KF_BONUS_MARGIN),
                        std::clamp(from.Y, KF_BONUS_MARGIN,
                                   static_cast<float>(ViewLayout::KI_CONSOLE_HEIGHT) - KF_BONUS_MARGIN));
    mAnimator.ClearKeyframesSafe(miBonusMoveTimeline);
    // At 0.495 s the scale timeline has settled at 1, so the text pops up on the spot first and
    // flies off only then.
    mAnimator.AddKey(miBonusMoveTimeline, KF_BONUS_MOVE_START, start);
    mAnimator.AddKey(miBonusMoveTimeline, KF_BONUS_LANDING,
                     mTimeText.getWorldBoundingBoxPosition() + mTargetOffset, K_ADD_TIME);
    mAnimator.Play(miBonusMoveTimeline);
}

void TimerHUD::UpdateTimeAddition()
{
    // The landing key is the move's last, so the timeline counts as played out in the very update
    // that reaches it: the landing is the crossing of the key alone.
    if (mAnimator.HasJustReachedKey(miBonusMoveTimeline, K_ADD_TIME)) {
        mfTimeRemaining += mfPendingBonus;
        // Emptied once added, so that the next AddTime starts from 0 and the same seconds can't be
        // counted twice.
        mfPendingBonus = 0.0f;
        mAnimator.Reset(miBounceTimeline);
        mAnimator.Play(miBounceTimeline);
    }
    // The scale timeline stands for the whole show: while it plays, the text takes place, alpha
    // and scale from three timelines, and once it is over the text is hidden.
    if (mAnimator.IsPlaying(miBonusScaleTimeline)) {
        mBonusText.setPosition(mAnimator.GetVector2(miBonusMoveTimeline));
        mBonusText.setAlpha(mAnimator.GetFloat(miBonusAlphaTimeline));
        mBonusText.setScaleFloat(mAnimator.GetFloat(miBonusScaleTimeline));
    } else {
        mBonusText.setVisible(false);
    }
}

// State 0 is silence, 1 the intro and 2 the loop. The intro's pointer is cleared at the end of
// UpdateAnimation, after this method has run, so the loop starts in the next frame at the
// earliest.
void TimerHUD::UpdateDrumroll()
{
    if (mfTimeRemaining >= KF_LAST_SECONDS)
        return;
    if (miDrumrollState == 0) {
        AudioMixer::CreateInstance(mpDrumrollIntro, AudioDictionary::E_DRUMROLL_START);
        mpDrumrollIntro->Play();
        mAnimator.Reset(miDrumrollVolumeTimeline);
        miDrumrollState = 1;
    } else if (miDrumrollState == 1 && mpDrumrollIntro == nullptr) {
        AudioMixer::CreateInstance(mpDrumrollLoop, AudioDictionary::E_DRUMROLL_LOOP);
        mpDrumrollLoop->setIsLooped(true);
        mpDrumrollLoop->Play();
        mAnimator.Play(miDrumrollVolumeTimeline);
        // Read from the rewound ramp, whose first key gives half volume.
        mpDrumrollLoop->setVolume(mAnimator.GetFloat(miDrumrollVolumeTimeline));
        miDrumrollState = 2;
    }
}

// The colours are written every frame and not only on a change, so the normal ones return by
// themselves when a bonus lifts the time out of the last seconds. The unit copies the number's
// colours and therefore has to come after it.
void TimerHUD::UpdateColourPulse()
{
    const bool red = mfTimeRemaining < KF_LAST_SECONDS && Pulse::GetPulseAmount(KF_FLASH_RATE, 0.0f) > 0.5f;
    mTimeText.setColour(red ? K_FLASH_COLOUR : mTextColour);
    mTimeText.setOutlineColour(red ? K_FLASH_OUTLINE : mOutlineColour);
    mUnitText.setColour(mTimeText.getColour());
    mUnitText.setOutlineColour(mTimeText.getOutlineColour());
}

// Runs in endless mode only. At 45 s left the stage is 1, at 20 s it is 2 and at 10 s it is 3. A
// bonus can lead back: 8 s plus 10 s gives 18 s and stage 2 again.
void TimerHUD::UpdateMusic()
{
    if (GameModes::getCurrentGameMode() != GameModes::E_GAME_MODE_ENDLESS)
        return;
    const int stage = mfTimeRemaining >= KF_MUSIC_STAGE_1   ? 0
                      : mfTimeRemaining >= KF_MUSIC_STAGE_2 ? 1
                      : mfTimeRemaining >= KF_MUSIC_STAGE_3 ? 2
                                                            : 3;
    // Without this the cross-fade would start anew each frame; it is begun only when the stage
    // changes.
    if (stage == miMusicStage)
        return;
    miMusicStage = stage;
    // The stages before the last pair a song with its loop, while the last one is played as a
    // one-shot.
    if (stage < Songs::KI_NUM_ZIDI_ZUDI_STAGES - 1)
        MusicManager::mDynamicMusicPlayer.CrossFade(&Songs::maZidiZudi[stage],
                                                    &Songs::maZidiZudiLoops[stage]);
    else
        MusicManager::mDynamicMusicPlayer.CrossFadeToOneShot(&Songs::maZidiZudi[stage]);
}

} // namespace ZarvoLib
