/*
 * Calls a limousine that throws money bags while it drives, accompanied by music, a cheering crowd
 * and camera shutters. Trigger places the call and arms the timers; Update then watches the call
 * record, starts the crowd's volume curve at the spawn, and hands over to UpdateMoneyBags and
 * UpdateAudio. The record ties it together: it tells whether the car is due, on the road or gone,
 * and it holds the music. A negative bag timer or sound delay means that part is off.
 */
#include "ZarvoLibFeatures/LimoManager.h"

#include "FeatureMessages.h"
#include "SingleVehicleCall.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibFeatures/MoneyBag.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWorld/Object.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace ZarvoLib {

namespace {

const char16_t* const KS_LIMO_TYPE = VehicleRows::KS_LIMOUSINE;
const char16_t* const KS_LIMO_KIND = u"limo";

// The crowd's volume from the spawn: seconds, then 0..1.
struct CrowdKey {
    float mfTime;
    float mfVolume;
};
constexpr CrowdKey KA_CROWD_VOLUME[] = {{0.0f, 0.0f}, {2.0f, 0.6f}, {4.0f, 0.6f}, {6.0f, 0.0f}};

// Looped sounds do not end by themselves, so each one started here has to be ended through
// DestroyInstance.
void PlayLooped(MixerInstance*& instance, AudioDictionary::EAudio sound)
{
    AudioMixer::CreateInstance(instance, sound);
    instance->setIsLooped(true);
    instance->Play();
}

} // namespace

LimoManager::LimoManager()
{
    // The keys are added once; Reset and the spawn just rewind this timeline.
    mAnimator.CreateTimeline(miCrowdVolumeTimeline);
    for (const CrowdKey& key : KA_CROWD_VOLUME)
        mAnimator.AddKey(miCrowdVolumeTimeline, key.mfTime, key.mfVolume);
    CreateSpecialVehicleInfo();
}

LimoManager::~LimoManager()
{
    StopAndDestroyFeatureAudio();
}

void LimoManager::CreateSpecialVehicleInfo()
{
    RenewCallRecord(mLimoInfo, true);
}

void LimoManager::LoadLevel()
{
    WorldScreenObjects::mTrafficManager.LoadExtraVehicleModels(KS_LIMO_TYPE);
}

void LimoManager::LoadStage()
{
    // The sounds go before the record is renewed, because the music is reached through the record.
    StopAndDestroyFeatureAudio();
    Reset();
    CreateSpecialVehicleInfo();
}

void LimoManager::UnloadStage()
{
    AudioMixer::DestroyInstance(mFeatureAudioInstance);
    // Reset stops the sounds and timers but leaves the record's call in place, so the record is
    // renewed afterwards.
    Reset();
    CreateSpecialVehicleInfo();
}

void LimoManager::Reset()
{
    Feature::Reset();
    mfNextShutterTime = KF_FIRST_SHUTTER_TIME;
    mfShutterTime = 0.0f;
    mfMoneyBagTimer = -1.0f;
    mfAudioStartDelay = -1.0f;
    miMoneyBagsThrown = 0;
    StopAndDestroyFeatureAudio();
    mAnimator.Reset(miCrowdVolumeTimeline);
    // Reset as the stage loads: a call in play writes into the room made here.
    WorldScreenObjects::mTrafficManager.ReserveCallRoom(mLimoInfo);
}

bool LimoManager::getIsActive() const
{
    // Still active after the feature's own time has run out, as long as the call is.
    return mfTimeRemaining >= 0.0f || mLimoInfo.getIsActive();
}

void LimoManager::Trigger()
{
    Feature::Trigger();
    TriggerFeatureMessage(*this, ImageDictionary::E_IMAGE_VEHICLE_LIMO, FeatureDefinition::E_GOOD,
                          StringId::HUDMESSAGE_LIMO_MAINLINE, StringId::HUDMESSAGE_LIMO_BOTTOMLINE,
                          AudioDictionary::E_HUD_MESSAGE_POSITIVE);
    // Every call starts from a fresh record: one left from an earlier call would count as spawned,
    // and would silence the new call during its delay.
    CreateSpecialVehicleInfo();
    // If the call is refused, the bag timer and sound delay are not armed, though the message has
    // already been requested.
    if (!WorldScreenObjects::mTrafficManager.CallSpecialVehicle(KS_LIMO_KIND, KS_LIMO_TYPE, KF_SPAWN_DELAY,
                                                                KF_SPEED_MPH, false, 0.0f, &mLimoInfo))
        return;
    miMoneyBagsThrown = 0;
    mfMoneyBagTimer = KF_MONEY_BAG_TIMER_AT_CALL;
    mfAudioStartDelay = KF_AUDIO_START_DELAY;
}

void LimoManager::Update(StepTime step)
{
    AudioMixer::UpdatePlayOnceThenDestroy(mShutterInstance);
    mAnimator.Update(step.mfSimTimestep);
    mLimoInfo.Update(step);
    // Shutters and crowd volume are timed from the spawn, not from the call, so both start over
    // here.
    if (SpawnWhenDue(mLimoInfo, false)) {
        mfShutterTime = 0.0f;
        mfNextShutterTime = KF_FIRST_SHUTTER_TIME;
        mAnimator.Reset(miCrowdVolumeTimeline);
        mAnimator.Play(miCrowdVolumeTimeline);
    }
    // Also true before the spawn, so the bag timer already runs during the call's delay.
    if (!mLimoInfo.getHasSpawned() || mLimoInfo.getIsPhysical()) {
        // A crash ends the bags and the cheering; the music goes on until the car is no longer
        // physical.
        if (mLimoInfo.getIsCrashing()) {
            mfMoneyBagTimer = -1.0f;
            AudioMixer::DestroyInstance(mCrowdInstance);
        }
        UpdateMoneyBags(step);
        UpdateAudio(step);
    } else {
        // On the road no more: no more bags, and its sounds go.
        mfMoneyBagTimer = -1.0f;
        AudioMixer::DestroyInstance(mLimoInfo.mpCallAudio);
        AudioMixer::DestroyInstance(mCrowdInstance);
    }
    // Game time: the music starts while the message holds the simulation.
    if (mfAudioStartDelay > 0.0f) {
        // Zero or below is idle, so crossing zero starts both loops once per call.
        mfAudioStartDelay -= step.mfGameTimestep;
        if (mfAudioStartDelay <= 0.0f) {
            PlayLooped(mCrowdInstance, AudioDictionary::E_LIMO_CROUD_CHEER);
            PlayLooped(mLimoInfo.mpCallAudio, AudioDictionary::E_LIMO_MUSIC);
        }
    }
    Feature::Update(step);
}

void LimoManager::UpdateMoneyBags(StepTime step)
{
    if (mfMoneyBagTimer < 0.0f)
        return;
    // The timer runs on while the limousine is outside the play area, so its first bag comes as
    // soon as it is in.
    mfMoneyBagTimer += step.mfSimTimestep;
    // Besides the interval, the count thrown must be below the maximum. Trigger and Reset set that
    // count back to zero.
    if (mfMoneyBagTimer <= KF_MONEY_BAG_INTERVAL || miMoneyBagsThrown >= KI_MAX_MONEY_BAGS)
        return;
    // Looked up by id each time, since the car may be gone. The timer keeps its value on this
    // return, so the test is repeated in the next update.
    Object* limo = Object::Find(&mLimoInfo.mId);
    if (limo == nullptr || !limo->getIsPhysical() ||
        !WorldScreenObjects::IsPointInPlayArea(limo->getPosition(), KF_PLAY_AREA_MARGIN, KF_PLAY_AREA_MARGIN))
        return;
    ++miMoneyBagsThrown;
    MoneyBagManager::mWorldMoneyBags.CreateNewMoneyBag(EMoneyBagType::E_MONEY_BAG_LIMO, &mLimoInfo.mId);
    // Set to zero, not reduced by one interval: after a long wait outside the play area one bag
    // comes, not a burst of them.
    mfMoneyBagTimer = 0.0f;
}

void LimoManager::UpdateAudio(StepTime step)
{
    // The volume is written only while the curve plays and the crowd sound exists, as the crowd
    // starts by its own delay and can be gone after a crash.
    if (mAnimator.IsPlaying(miCrowdVolumeTimeline) && mCrowdInstance != nullptr)
        mCrowdInstance->setVolume(mAnimator.GetFloat(miCrowdVolumeTimeline));
    if (!mLimoInfo.getIsActive())
        return;
    mfShutterTime += step.mfSimTimestep;
    if (mfShutterTime <= mfNextShutterTime)
        return;
    AudioMixer::CreateInstance(mShutterInstance, AudioDictionary::E_LIMO_CAMERA);
    mShutterInstance->Play();
    // Between 1 and 3 s to the next.
    mfNextShutterTime = 1.0f + 2.0f * static_cast<float>(mRandom.NextDouble());
    mfShutterTime = 0.0f;
}

// Also run by Reset and the destructor, so it has to cope with sounds that were not started.
void LimoManager::StopAndDestroyFeatureAudio()
{
    mLimoInfo.StopAndDestroyAudio();
    AudioMixer::DestroyInstance(mFeatureAudioInstance);
    AudioMixer::DestroyInstance(mCrowdInstance);
    AudioMixer::DestroyInstance(mShutterInstance);
}

} // namespace ZarvoLib
