/*
 * Runs a ground quake and two weather features on top of the common feature timing. The quake has
 * its own countdown to the breaking ground, and one-shot flags make each of its effects happen
 * once per trigger. The weather features share a base class that shows the message, starts the
 * sound and notices the end of the feature. Both kinds call the base update inside their own, and
 * its place there decides which state the tests see.
 */
#include "ZarvoLibFeatures/WeatherFeatures.h"

#include "FeatureMessages.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibWorld/PlayedStages.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibRendering/WorldScreenScenery.h"

namespace ZarvoLib {

namespace {

constexpr float KF_SHAKE_TIME = 1.0f;
constexpr float KF_SHAKE_MAGNITUDE = 1.0f;

void PlayWeatherSound(MixerInstance*& instance, AudioDictionary::EAudio id)
{
    AudioMixer::CreateInstance(instance, id);
    if (instance != nullptr)
        instance->Play();
}

} // namespace

QuakeManager::QuakeManager()
{
    // A negative value means that no countdown is running, and Update then skips it.
    mfQuakePendingTimeout = -1.0f;
}

QuakeManager::~QuakeManager()
{
    AudioMixer::DestroyInstance(mpQuakeAudio);
}

void QuakeManager::Reset()
{
    Feature::Reset();
    mfQuakePendingTimeout = -1.0f;
    mbGroundEffectEnded = mbCameraShakeStarted = mbChunksStarted = false;
}

void QuakeManager::Trigger()
{
    Feature::Trigger();
    TriggerFeatureMessage(*this, Image(18), FeatureDefinition::E_GOOD, StringId::HUDMESSAGE_SINKHOLE_MAINLINE,
                          StringId::HUDMESSAGE_SINKHOLE_BOTTOMLINE, AudioDictionary::E_HUD_MESSAGE_POSITIVE);
    mfQuakePendingTimeout = KF_QUAKE_PENDING_TIME;
    // All three effects are armed again, so a second trigger repeats the whole sequence.
    mbGroundEffectEnded = mbCameraShakeStarted = mbChunksStarted = false;
}

void QuakeManager::Update(StepTime step)
{
    // The countdown runs whether or not the feature is active, so the sound and the chunks can
    // come before the shaking. It stops by itself once it has dropped below 0.
    if (mfQuakePendingTimeout >= 0.0f) {
        mfQuakePendingTimeout -= step.mfSimTimestep;
        if (mfQuakePendingTimeout < KF_CHUNKS_START && !mbChunksStarted) {
            mbChunksStarted = true;
            PlayWeatherSound(mpQuakeAudio, AudioDictionary::E_SINK_HOLE_OPENING);
            WorldScreenScenery::mGround.PlayQuakeChunks();
        }
    }
    if (getIsActive()) {
        if (!mbCameraShakeStarted) {
            mbCameraShakeStarted = true;
            // Without a current stage the camera keeps its target and just shakes.
            if (const StageData* stage = PlayedStages::getCurrentStage())
                WorldScreenCamera::mCamera.TranslateDesiredCameraToLookAt(stage->getCentrePoint());
            WorldScreenCamera::mCamera.StartShaking(KF_SHAKE_TIME, KF_SHAKE_MAGNITUDE);
        }
        // This test uses the feature's remaining time, not the countdown above, and fires once
        // near the end of the active phase.
        if (mfTimeRemaining < KF_GROUND_EFFECT_END && !mbGroundEffectEnded) {
            mbGroundEffectEnded = true;
            WorldScreenScenery::mGround.OnEffectEnd();
        }
    }
    Feature::Update(step);
}

WeatherFeature::~WeatherFeature()
{
    AudioMixer::DestroyInstance(mpWeatherAudio);
}

void WeatherFeature::Trigger()
{
    Feature::Trigger();
    TriggerFeatureMessage(
        *this, Image(miIcon), FeatureDefinition::E_GOOD, static_cast<StringId::EStringId>(miMainLine),
        static_cast<StringId::EStringId>(miBottomLine), AudioDictionary::E_HUD_MESSAGE_POSITIVE);
}

void WeatherFeature::Update(StepTime step)
{
    // The base update of the previous frame started the looping sound.
    if (getIsActive() && mbFeatureAudioStartedThisFrame)
        PlayWeatherSound(mpWeatherAudio, meWeatherAudio);
    // The base update can end the feature, so the state is noted before it. Comparing the two
    // calls OnEnded in that one frame and not again while the feature stays inactive.
    const bool wasActive = getIsActive();
    Feature::Update(step);
    if (wasActive && !getIsActive())
        OnEnded();
}

RainManager::RainManager()
    : WeatherFeature(AudioDictionary::E_RAIN_STORM, 17, StringId::HUDMESSAGE_THUNDERSTORM_MAINLINE,
                     StringId::HUDMESSAGE_THUNDERSTORM_BOTTOMLINE)
{
}

SnowManager::SnowManager()
    : WeatherFeature(AudioDictionary::E_FREEZE_OVER, 16, StringId::HUDMESSAGE_BLIZZARD_MAINLINE,
                     StringId::HUDMESSAGE_BLIZZARD_BOTTOMLINE)
{
}

// Fades the skid marks already on the ground and stops both moving and parked vehicles from
// leaving snow skids, as otherwise new ones could follow after the snow has ended.
void SnowManager::OnEnded()
{
    WorldScreenScenery::mGround.getSkidManager().QuickFadeAllSkids();
    WorldScreenObjects::mTrafficManager.StopAllVehicleSnowSkids();
    WorldScreenObjects::mParkedVehicleManager.StopAllVehicleSnowSkids();
}

} // namespace ZarvoLib
