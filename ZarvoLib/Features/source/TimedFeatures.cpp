/*
 * Runs features that either act at once or arm a delay for later frames. A trigger shows its HUD
 * message and sets flags or delays, and the matching Update works them off frame by frame, so a
 * trigger by itself does not finish the job. A delay of -1 means that nothing is waiting. Sounds
 * are mixer instances held by the feature objects and given back in their destructors, and the
 * multiplier jingle and the traffic sounds advance only in endless mode.
 */
#include "ZarvoLibFeatures/TimedFeatures.h"

#include <cmath>

#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFeatures/FeatureManager.h"
#include "FeatureMessages.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibVehicles/BasePlayerVehicle.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/HUDRequests.h"

namespace ZarvoLib {

namespace {

// Takes the handle by reference so that the mixer can fill it in for the caller to destroy later.
// If the handle is null afterwards, the sound is skipped. Looping is set before playback starts.
void Play(MixerInstance*& instance, AudioDictionary::EAudio id, bool looped = false)
{
    AudioMixer::CreateInstance(instance, id);
    if (instance == nullptr)
        return;
    if (looped)
        instance->setIsLooped(true);
    instance->Play();
}

} // namespace

bool IsTimedModeFeatureUpdate()
{
    return GameModes::getCurrentGameMode() == GameModes::E_GAME_MODE_ENDLESS;
}

void AddTimeManager::Trigger()
{
    Feature::Trigger();
    TriggerFeatureMessage(*this, DefinitionIcon(*this), FeatureDefinition::E_GOOD,
                          StringId::HUDMESSAGE_TIMEBONUS_MAINLINE, StringId::HUDMESSAGE_TIMEBONUS_BOTTOMLINE,
                          AudioDictionary::E_HUD_MESSAGE_POSITIVE);
    HUDRequests::Get().AddTimeOn(KF_TIME_BONUS);
}

void DriveInAgain::Reset()
{
    Feature::Reset();
    // A negative delay with the pending flag down is the idle state, in which neither branch of
    // Update runs.
    mfDriveInDelay = -1.0f;
    mbDriveInPending = false;
}

void DriveInAgain::Trigger()
{
    Feature::Trigger();
    TriggerFeatureMessage(*this, ImageDictionary::E_IMAGE_FEATURE_DRIVEINAGAIN, FeatureDefinition::E_BAD,
                          StringId::HUDMESSAGE_DRIVEINAGAIN_MAINLINE,
                          StringId::HUDMESSAGE_DRIVEINAGAIN_BOTTOMLINE,
                          AudioDictionary::E_HUD_MESSAGE_NEGATIVE);
    // Update needs both values: a negative delay also stands for idle, so the flag tells a delay
    // that has run out from one that was never started.
    mbDriveInPending = true;
    mfDriveInDelay = KF_DRIVE_IN_DELAY;
    if (WorldScreenObjects::mPlayer.getHasAVehicle())
        WorldScreenObjects::mPlayer.getCurrentPlayerVehicle()->Destroy();
}

void DriveInAgain::Update(StepTime step)
{
    Feature::Update(step);
    // The hand-over comes in the first frame after the delay has gone below 0.
    if (mfDriveInDelay < 0.0f && mbDriveInPending) {
        PlayEvents::Get().TriggerDriveInAgain(false);
        mbDriveInPending = false;
    }
    // Counting down after the test above puts the hand-over one frame later. With 0.01 left and a
    // step of 0.016 the delay becomes -0.006, and the next call fires. A delay of exactly 0 still
    // counts as running.
    if (mfDriveInDelay >= 0.0f)
        mfDriveInDelay -= step.mfSimTimestep;
}

SuperMultiplierManager::~SuperMultiplierManager()
{
    AudioMixer::DestroyInstance(mMultiplierAudioInstance);
}

void SuperMultiplierManager::Reset()
{
    Feature::Reset();
    mfMultiplierAudioDelay = -1.0f;
}

void SuperMultiplierManager::Cancel()
{
    Feature::Cancel();
    // Without this, a jingle still waiting would play after the feature had been cancelled.
    mfMultiplierAudioDelay = -1.0f;
}

void SuperMultiplierManager::Trigger()
{
    Feature::Trigger();
    HUDRequests::Get().AddCountdown(KF_COUNTDOWN_TIME, false, CountdownType::E_COUNTDOWN_SUPER_MULTIPLIER);
    // The message is built first and shown only at the end of the method, because its two number
    // parameters must be added in between. It carries no sound of its own, as the jingle follows
    // separately.
    HUDMessageData* message = FeatureMessage(
        DefinitionIcon(*this), FeatureDefinition::E_GOOD, StringId::HUDMESSAGE_SUPERMULTIPLIER_MAINLINE,
        StringId::HUDMESSAGE_SUPERMULTIPLIER_BOTTOMLINE, KE_NO_MESSAGE_SOUND);
    // Without a definition the text shows a duration of 0. The rounding below goes to the nearest
    // whole number, halves away from zero, so 14.5 is shown as 15.
    const float duration = mpDefinition != nullptr ? mpDefinition->mfDuration : 0.0f;
    message->maTextParameters.push_back(
        LanguageManager::FormatNumber(FeatureManager::getGetSuperMultiplier()));
    message->maTextParameters.push_back(
        LanguageManager::FormatNumber(static_cast<int>(std::lround(duration))));
    mfMultiplierAudioDelay = KF_JINGLE_DELAY;
    // A new instance of the jingle for every trigger: an instance kept from one level to the next
    // would outlive the sounds the mixer frees between them.
    AudioMixer::CreateInstance(mMultiplierAudioInstance, AudioDictionary::E_SUPER_MULTIPLIER);
    TriggerHUDMessage(message);
}

void SuperMultiplierManager::Update(StepTime step)
{
    // Outside endless mode the delay stands still. The step that brings it to 0 or below plays the
    // jingle, and the test for a positive delay then keeps later frames from playing it again.
    if (IsTimedModeFeatureUpdate() && mfMultiplierAudioDelay > 0.0f) {
        mfMultiplierAudioDelay -= step.mfGameTimestep;
        if (mfMultiplierAudioDelay <= 0.0f && mMultiplierAudioInstance != nullptr)
            mMultiplierAudioInstance->Play();
    }
    Feature::Update(step);
}

TrafficSpeedManager::~TrafficSpeedManager()
{
    AudioMixer::DestroyInstance(mSpeedChangeAudioInstance);
    AudioMixer::DestroyInstance(mSpeedStateAudioInstance);
}

void TrafficSpeedManager::Trigger()
{
    Feature::Trigger();
    TriggerFeatureMessage(
        *this, DefinitionIcon(*this), mSettings.mbGood ? FeatureDefinition::E_GOOD : FeatureDefinition::E_BAD,
        static_cast<StringId::EStringId>(mSettings.miMainLine),
        static_cast<StringId::EStringId>(mSettings.miBottomLine),
        mSettings.mbGood ? AudioDictionary::E_HUD_MESSAGE_POSITIVE : AudioDictionary::E_HUD_MESSAGE_NEGATIVE);
    // Lets Update start both sounds again for this trigger.
    mbSpeedAudioStarted = false;
}

void TrafficSpeedManager::Update(StepTime step)
{
    if (IsTimedModeFeatureUpdate()) {
        if (getIsActive()) {
            // The sounds wait until the feature's message has gone from the screen, and the flag
            // limits them to one start per trigger.
            if (!getShowingFeatureMessage() && !mbSpeedAudioStarted) {
                Play(mSpeedChangeAudioInstance, mSettings.meChangeAudio);
                Play(mSpeedStateAudioInstance, mSettings.meStateAudio, mSettings.mbStateLoops);
                mbSpeedAudioStarted = true;
            }
        } else if (mSpeedStateAudioInstance != nullptr) {
            // Ends the state sound, which may be looping, once the feature is no longer active.
            // The change sound is left alone here.
            AudioMixer::DestroyInstance(mSpeedStateAudioInstance);
        }
    }
    Feature::Update(step);
}

void TrafficSpeedManager::StopAndDestroyFeatureAudio()
{
    Feature::StopAndDestroyFeatureAudio();
    AudioMixer::DestroyInstance(mSpeedChangeAudioInstance);
    AudioMixer::DestroyInstance(mSpeedStateAudioInstance);
}

// Speeding up counts as a good feature and its state sound loops. Slowing down below is the
// opposite in both respects.
SpeedUpManager::SpeedUpManager()
    : TrafficSpeedManager({true, StringId::HUDMESSAGE_TRAFSPEEDUP_MAINLINE,
                           StringId::HUDMESSAGE_TRAFSPEEDUP_BOTTOMLINE, AudioDictionary::E_SPEED_UP,
                           AudioDictionary::E_SPEED_UP_STATE, true})
{
}

SlowDownManager::SlowDownManager()
    : TrafficSpeedManager({false, StringId::HUDMESSAGE_TRAFSLOWDOWN_MAINLINE,
                           StringId::HUDMESSAGE_TRAFSLOWDOWN_BOTTOMLINE, AudioDictionary::E_SLOW_DOWN,
                           AudioDictionary::E_SLOW_DOWN_STATE, false})
{
}

} // namespace ZarvoLib
