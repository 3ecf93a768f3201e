/*
 * Calls a bulldozer and gives it music, a crash sting and a cheer when it explodes. Trigger renews
 * mBulldozerInfo and places the call, and Update then steps that record: its music, its spawn and
 * its crash, in that order. The feature stays active while its timer runs or the record is valid
 * or active. LoadStage and Reset both silence the sounds, so a stage starts without leftovers.
 */
#include "ZarvoLibFeatures/BulldozerManager.h"

#include "FeatureMessages.h"
#include "SingleVehicleCall.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace ZarvoLib {

namespace {

const char16_t* const KS_BULLDOZER_TYPE = VehicleRows::KS_BULLDOZER;
const char16_t* const KS_BULLDOZER_KIND = u"bulldozer";

void PlayBulldozerSound(MixerInstance*& instance, AudioDictionary::EAudio sound)
{
    AudioMixer::CreateInstance(instance, sound);
    instance->Play();
}

} // namespace

BulldozerManager::BulldozerManager()
{
    RenewCallRecord(mBulldozerInfo, false);
}

BulldozerManager::~BulldozerManager()
{
    mBulldozerInfo.StopAndDestroyAudio();
    AudioMixer::DestroyInstance(mZudavStingInstance);
    AudioMixer::DestroyInstance(mCheerInstance);
}

void BulldozerManager::LoadLevel()
{
    WorldScreenObjects::mTrafficManager.LoadExtraVehicleModels(KS_BULLDOZER_TYPE);
}

void BulldozerManager::LoadStage()
{
    StopAndDestroyFeatureAudio();
    Reset();
    // Renewed again after Reset, so the stage begins with a fresh record and not the last call's.
    RenewCallRecord(mBulldozerInfo, false);
}

void BulldozerManager::Reset()
{
    Feature::Reset();
    StopAndDestroyFeatureAudio();
    mBulldozerInfo.mfDelay = -1.0f;
    // Reset as the stage loads: a call in play writes into the room made here.
    WorldScreenObjects::mTrafficManager.ReserveCallRoom(mBulldozerInfo);
}

bool BulldozerManager::getIsActive() const
{
    return mfTimeRemaining >= 0.0f || mBulldozerInfo.getIsValid() || mBulldozerInfo.getIsActive();
}

void BulldozerManager::Trigger()
{
    Feature::Trigger();
    // The record is renewed before the call that is given it; renewing later would wipe what the
    // call wrote.
    RenewCallRecord(mBulldozerInfo, false);
    if (WorldScreenObjects::mTrafficManager.CallSpecialVehicle(KS_BULLDOZER_KIND, KS_BULLDOZER_TYPE,
                                                               KF_SPAWN_DELAY, KF_SPEED_MPH, true, 0.0f,
                                                               &mBulldozerInfo)) {
        // Re-arms the sting and the music only when the call was taken. The message below goes up
        // either way.
        mbZudavStingPlayed = false;
        mBulldozerInfo.mfAudioDelay = KF_MUSIC_DELAY;
    }
    TriggerFeatureMessage(*this, ImageDictionary::E_IMAGE_VEHICLE_BULLDOZER, FeatureDefinition::E_BAD,
                          StringId::HUDMESSAGE_BULLDOZER_MAINLINE, StringId::HUDMESSAGE_BULLDOZER_BOTTOMLINE,
                          AudioDictionary::E_HUD_MESSAGE_NEGATIVE);
}

void BulldozerManager::Update(StepTime step)
{
    AudioMixer::UpdatePlayOnceThenDestroy(mZudavStingInstance);
    AudioMixer::UpdatePlayOnceThenDestroy(mCheerInstance);
    mBulldozerInfo.Update(step);
    if (mBulldozerInfo.getIsReadyToPlayAudio())
        PlayBulldozerSound(mBulldozerInfo.mpCallAudio, AudioDictionary::E_BULLDOZER_MUSIC);
    // Comes after the record's own update, so the spawn test sees this step's values.
    SpawnWhenDue(mBulldozerInfo, true);
    if (mBulldozerInfo.getIsCrashing()) {
        HideHealthBubble(mBulldozerInfo);
        // The crash state lasts over several updates, so the flag keeps the sting to one play per
        // call.
        if (!mbZudavStingPlayed) {
            PlayBulldozerSound(mZudavStingInstance, AudioDictionary::E_RECORD_SCRATCH_1);
            mbZudavStingPlayed = true;
        }
    }
    // A bulldozer that crashed before its music was due: the music made this update goes again at
    // once, unheard.
    if (!mBulldozerInfo.getIsActive())
        AudioMixer::DestroyInstance(mBulldozerInfo.mpCallAudio);
    Feature::Update(step);
}

void BulldozerManager::OnVehicleExploded(const VehicleType* type)
{
    // The null test also covers a failed look-up: without it, a null type would equal a null
    // result and set off the cheer. The match is by type, not by this call's vehicle.
    if (type == nullptr || type != VehicleTypes::FindExactVehicle(KS_BULLDOZER_TYPE))
        return;
    PlayBulldozerSound(mCheerInstance, AudioDictionary::E_CHEERING);
}

void BulldozerManager::StopAndDestroyFeatureAudio()
{
    mBulldozerInfo.StopAndDestroyAudio();
    // The base class's looping sound is destroyed here directly, since this override does not call
    // the base method.
    AudioMixer::DestroyInstance(mFeatureAudioInstance);
    AudioMixer::DestroyInstance(mZudavStingInstance);
    AudioMixer::DestroyInstance(mCheerInstance);
}

} // namespace ZarvoLib
