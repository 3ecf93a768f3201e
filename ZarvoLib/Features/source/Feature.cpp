/*
 * Holds the shared life cycle of the features: timers, HUD message, voice lines, looping sound and
 * end countdown. Trigger starts the timers, Update runs them down and queues sounds as their
 * delays pass, and Reset puts them back to -1, which means idle. The feature's own timer runs on
 * simulated time, while the message runs on game time because it pauses the simulation.
 * TriggerHUDMessage takes that pause and UpdateHUDMessage releases it under the same key.
 * UpdateFeatureEndAudio is a separate state machine, to be called after Update.
 */
#include "ZarvoLibFeatures/Feature.h"

#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFeatures/FeatureDefinition.h"
#include "ZarvoLibWorld/HUDMessageData.h"
#include "ZarvoLibMusic/MusicManager.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/WorldEvents.h"
#include "ZarvoLibWorld/HUDRequests.h"
#include "ZarvoLibWorld/IHUDRequests.h"

namespace ZarvoLib {

namespace {

constexpr AudioDictionary::EAudio KE_NO_SOUND = AudioDictionary::E_AUDIO_COUNT;
// The looping sound starts this long (simulated seconds) after the trigger.
constexpr float KF_LOOP_AUDIO_DELAY = 0.5f;
// The title line is queued once the HUD message has shown this long (game seconds).
constexpr float KF_TITLE_VOICE_OVER_DELAY = 0.05f;
constexpr int KI_TITLE_VOICE_OVER_PRIORITY = 3;
constexpr int KI_SECOND_VOICE_OVER_PRIORITY = 2;

// Each state names what is waited for: idle waits for an active feature, armed for the last three
// seconds, two and one for those counts, and end for the timer to run out.
enum EEndAudioState : int {
    E_END_AUDIO_IDLE = 0,
    E_END_AUDIO_ARMED = 1,
    E_END_AUDIO_TWO = 2,
    E_END_AUDIO_ONE = 3,
    E_END_AUDIO_END = 4,
};

} // namespace

const float Feature::KF_HUD_MESSAGE_LENGTH = IHUDRequests::KF_MESSAGE_DURATION;

Feature::~Feature()
{
    AudioMixer::DestroyInstance(mFeatureAudioInstance);
}

float Feature::Duration() const
{
    // Without a definition the duration is 0, so Trigger leaves the timer at its last active
    // value.
    return mpDefinition != nullptr ? mpDefinition->mfDuration : 0.0f;
}

void Feature::LoadStage()
{
    StopAndDestroyFeatureAudio();
    Reset();
}

void Feature::UnloadStage()
{
    AudioMixer::DestroyInstance(mFeatureAudioInstance);
    Reset();
}

void Feature::OnStageTryAgain()
{
    UnloadStage();
    LoadStage();
}

void Feature::RestartLevel()
{
    UnloadStage();
    LoadStage();
}

void Feature::Reset()
{
    mbFeatureAudioStarted = mbTitleVoiceOverQueued = mbSecondVoiceOverQueued =
        mbFeatureAudioStartedThisFrame = false;
    mfTimeRemaining = mfGameTimeActive = mfSimTimeActive = mfHUDMessageTimeRemaining = mfTimeSinceHUDMessage =
        -1.0f;
    // A cancelled or reset feature says nothing more of its end: its countdown goes quiet.
    meEndAudioState = E_END_AUDIO_IDLE;
    if (mpDefinition != nullptr)
        WorldEvents::Tell(&IWorldEventsListener::OnFeatureScoreReset,
                          static_cast<int>(mpDefinition->meBonusScoreType));
}

void Feature::Update(StepTime step)
{
    mbFeatureAudioStartedThisFrame = false;
    const float gameStep = step.mfGameTimestep;
    const float simStep = step.mfSimTimestep;
    // Counts even while the feature is inactive; at -1 no message has been shown, and the voice
    // lines below stay silent.
    if (mfTimeSinceHUDMessage >= 0.0f)
        mfTimeSinceHUDMessage += gameStep;
    if (getIsActive()) {
        // A feature kept active by something else, such as a vehicle, goes on counting below zero.
        mfTimeRemaining -= simStep;
        if (mfTimeRemaining <= 0.0f)
            WorldEvents::Tell(&IWorldEventsListener::OnFogEnd);
        mfGameTimeActive += gameStep;
        mfSimTimeActive += simStep;
        if (mpDefinition != nullptr) {
            const FeatureDefinition& definition = *mpDefinition;
            // A duration of 15 starts the loop once less than 14.5 is left. The flag keeps it to
            // one start per trigger.
            if (definition.meLoopAudio != KE_NO_SOUND &&
                mfTimeRemaining < definition.mfDuration - KF_LOOP_AUDIO_DELAY && !mbFeatureAudioStarted) {
                AudioMixer::CreateAndPlay(mFeatureAudioInstance, definition.meLoopAudio);
                MusicManager::DuckMusic(definition.mfDuration);
                mbFeatureAudioStarted = mbFeatureAudioStartedThisFrame = true;
            }
            if (definition.mTitleVoiceOver.getLast() != KE_NO_SOUND &&
                mfTimeSinceHUDMessage > KF_TITLE_VOICE_OVER_DELAY && !mbTitleVoiceOverQueued) {
                VoiceOverQueue::AddToQueue(
                    new VoiceOverRequest(definition.mTitleVoiceOver, KI_TITLE_VOICE_OVER_PRIORITY));
                mbTitleVoiceOverQueued = true;
            }
            if (definition.mSecondVoiceOver.IsValid() &&
                mfTimeSinceHUDMessage > definition.mfSecondVoiceOverDelay && !mbSecondVoiceOverQueued) {
                VoiceOverQueue::AddToQueue(
                    new VoiceOverRequest(definition.mSecondVoiceOver, KI_SECOND_VOICE_OVER_PRIORITY));
                mbSecondVoiceOverQueued = true;
            }
        }
    }
    UpdateHUDMessage(step);
}

void Feature::UpdateHUDMessage(StepTime step)
{
    // A message that has run out returns here, so the HUD set and the simulation are restored
    // once, on the step that crosses zero.
    if (PlayEvents::Get().IsZudavOverDetected() || mfHUDMessageTimeRemaining <= 0.0f)
        return;
    mfHUDMessageTimeRemaining -= step.mfGameTimestep;
    if (mfHUDMessageTimeRemaining <= 0.0f) {
        HUDRequests::Get().ShowHUDSet(IHUDRequests::K_CURRENT_MODE);
        SimSpeedManager::ResumeSimulation(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE);
    }
}

void Feature::Trigger()
{
    AudioMixer::DestroyInstance(mFeatureAudioInstance);
    mfTimeRemaining = Duration();
    mfGameTimeActive = mfSimTimeActive = 0.0f;
    mbFeatureAudioStarted = mbTitleVoiceOverQueued = mbSecondVoiceOverQueued = false;
    mfHUDMessageTimeRemaining = KF_HUD_MESSAGE_LENGTH;
    // A message shown before this point would lose its voice lines, so callers trigger first and
    // show the message afterwards.
    mfTimeSinceHUDMessage = -1.0f;
    if (mpDefinition != nullptr && mpDefinition->meBonusScoreType != E_BONUS_NONE) {
        WorldEvents::Tell(&IWorldEventsListener::OnScoringFeatureTriggered);
        // The score entry needs all three: a bonus type, the definition's flag and endless mode.
        if (mpDefinition->mbShowFeatureScore &&
            GameModes::getCurrentGameMode() == GameModes::E_GAME_MODE_ENDLESS)
            HUDRequests::Get().AddFeature(mpDefinition->meBonusScoreType, mpDefinition->meImage,
                                          mpDefinition->mfScoreIconScale, false);
    }
    if (getShouldBaseFeatureHandleZoom())
        WorldScreenCamera::mCamera.StartBaseFeatureZoom(Duration());
}

// Takes over the request: it is deleted when the last-vehicle zoom has been triggered and
// otherwise handed to the HUD. The caller must not use the pointer afterwards.
void Feature::TriggerHUDMessage(HUDMessageData* request)
{
    if (WorldScreenCamera::mLastVehicleZoom.getIsTriggered()) {
        delete request;
        return;
    }
    mfHUDMessageTimeRemaining = KF_HUD_MESSAGE_LENGTH;
    mfTimeSinceHUDMessage = 0.0f;
    HUDRequests::Get().RequestHUDMessage(request);
    SimSpeedManager::PauseSimulation(SimSpeedManager::E_SIM_SPEED_FEATURE_MESSAGE);
    HUDRequests::Get().ShowHUDSet(u"feature_hud_message");
    HUDRequests::Get().ShowEscapedMeter();
}

void Feature::StopAndDestroyFeatureAudio()
{
    AudioMixer::DestroyInstance(mFeatureAudioInstance);
}

void Feature::Cancel()
{
    // Withdraws the HUD score under the same type that Trigger added it with.
    if (mpDefinition != nullptr && mpDefinition->meBonusScoreType != E_BONUS_NONE &&
        mpDefinition->mbShowFeatureScore)
        HUDRequests::Get().CancelFeatureScore(mpDefinition->meBonusScoreType);
    StopAndDestroyFeatureAudio();
    Reset();
}

void Feature::UpdateFeatureEndAudio(MixerInstance*& warning, MixerInstance*& gong)
{
    // Moves by at most one state per call. A step from 3.5 to 0.5 seconds left still plays three,
    // two and one, on successive calls.
    const bool countdown = mpDefinition != nullptr && mpDefinition->mbEndCountdown;
    switch (meEndAudioState) {
    case E_END_AUDIO_IDLE:
        if (getIsActive())
            meEndAudioState = E_END_AUDIO_ARMED;
        break;
    case E_END_AUDIO_ARMED:
        if (mfTimeRemaining < 3.0f) {
            if (countdown) {
                AudioMixer::CreateAndPlay(warning, AudioDictionary::E_COUNTDOWN_THREE);
                meEndAudioState = E_END_AUDIO_TWO;
            } else {
                // Without a countdown the machine waits for the end in silence, then returns to
                // idle.
                meEndAudioState = E_END_AUDIO_END;
            }
        }
        break;
    case E_END_AUDIO_TWO:
        if (mfTimeRemaining < 2.0f) {
            AudioMixer::CreateAndPlay(warning, AudioDictionary::E_COUNTDOWN_TWO);
            meEndAudioState = E_END_AUDIO_ONE;
        }
        break;
    case E_END_AUDIO_ONE:
        if (mfTimeRemaining < 1.0f) {
            AudioMixer::CreateAndPlay(warning, AudioDictionary::E_COUNTDOWN_ONE);
            meEndAudioState = E_END_AUDIO_END;
        }
        break;
    default:
        // Does not ask whether the feature is still active, since the timer may have ended it in
        // this same step.
        if (mfTimeRemaining <= 0.0f) {
            if (countdown)
                AudioMixer::CreateAndPlay(gong, mpDefinition->meEndAudio);
            meEndAudioState = E_END_AUDIO_IDLE;
        }
        break;
    }
}

} // namespace ZarvoLib
