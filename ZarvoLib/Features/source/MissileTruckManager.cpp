/*
 * Sends a missile truck into the traffic and, if that truck explodes, launches a missile from it
 * towards the traffic on screen. Trigger renews mTruckInfo and hands it to the traffic manager,
 * Update spawns the truck when it is due and steps the missile, and OnVehicleExploded matches the
 * exploded vehicle against mTruckInfo. LoadStage and UnloadStage both go through Reset, so neither
 * the missile nor the call's audio is carried from one stage to the next.
 */
#include "ZarvoLibFeatures/MissileTruckManager.h"

#include "FeatureMessages.h"
#include "SingleVehicleCall.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace ZarvoLib {

namespace {

const char16_t* const KS_MISSILE_TRUCK_TYPE = VehicleRows::KS_TRUCK_MISSILE;
const char16_t* const KS_MISSILE_TRUCK_KIND = u"missile";

} // namespace

MissileTruckManager::MissileTruckManager()
{
    CreateSpecialVehicleInfo();
}

MissileTruckManager::~MissileTruckManager()
{
    UnloadMissile();
    AudioMixer::DestroyInstance(mFeatureAudioInstance);
}

void MissileTruckManager::CreateSpecialVehicleInfo()
{
    RenewCallRecord(mTruckInfo, true);
}

void MissileTruckManager::UnloadMissile()
{
    // The id is cleared even when no missile was loaded, so mMissileId is empty after each call.
    if (mMissile.getIsLoaded())
        mMissile.Unload();
    mMissileId = ObjectId();
}

void MissileTruckManager::LoadLevel()
{
    WorldScreenObjects::mTrafficManager.LoadExtraVehicleModels(KS_MISSILE_TRUCK_TYPE);
}

void MissileTruckManager::LoadStage()
{
    StopAndDestroyFeatureAudio();
    Reset();
    CreateSpecialVehicleInfo();
}

void MissileTruckManager::UnloadStage()
{
    AudioMixer::DestroyInstance(mFeatureAudioInstance);
    Reset();
    UnloadMissile();
}

void MissileTruckManager::Reset()
{
    Feature::Reset();
    mTruckInfo.StopAndDestroyAudio();
    UnloadMissile();
    // Reset as the stage loads: a call in play writes into the room made here.
    WorldScreenObjects::mTrafficManager.ReserveCallRoom(mTruckInfo);
}

bool MissileTruckManager::getIsActive() const
{
    // Exactly zero seconds left still counts as active; a negative time does not. A loaded missile
    // keeps the feature active after its truck has gone, and Update passes that answer on to the
    // music fade.
    return mfTimeRemaining >= 0.0f || mTruckInfo.getIsValid() || mTruckInfo.getIsActive() ||
           mMissile.getIsLoaded();
}

void MissileTruckManager::Trigger()
{
    Feature::Trigger();
    // Every call starts from a fresh record: one left from an earlier call would count as spawned.
    CreateSpecialVehicleInfo();
    // The call keeps writing to the record passed here, so the record has to be renewed before
    // this line, not after it.
    WorldScreenObjects::mTrafficManager.CallSpecialVehicle(
        KS_MISSILE_TRUCK_KIND, KS_MISSILE_TRUCK_TYPE, KF_SPAWN_DELAY, KF_SPEED_MPH, true, 0.0f, &mTruckInfo);
    TriggerFeatureMessage(*this, ImageDictionary::E_IMAGE_VEHICLE_MISSILETRUCK, FeatureDefinition::E_GOOD,
                          StringId::HUDMESSAGE_MISSILETRUCK_MAINLINE,
                          StringId::HUDMESSAGE_MISSILETRUCK_BOTTOMLINE,
                          AudioDictionary::E_HUD_MESSAGE_POSITIVE);
    mMusicFade = Audio::Fade();
    StartSilentCallMusic(mTruckInfo, AudioDictionary::E_MISSILE_TRUCK_MUSIC);
}

void MissileTruckManager::Update(StepTime step)
{
    Feature::Update(step);
    mTruckInfo.Update(step);
    SpawnWhenDue(mTruckInfo, true);
    if (mMissile.getIsLoaded()) {
        mMissile.Update(step);
        // A missile that never flew goes with its truck.
        if (mMissile.getIsFinished() || (!mMissile.getIsFlying() && !mTruckInfo.getIsValid()))
            UnloadMissile();
    }
    // Comes after the missile's step, so a missile unloaded in this frame no longer counts as
    // active for the fade.
    mMusicFade.Update(getIsActive());
    mTruckInfo.UpdateAudioInstance(&mMusicFade);
}

void MissileTruckManager::OnVehicleExploded(const VehicleType* /*type*/, const ObjectId* id)
{
    // Only the serials are compared; a fresh record names no vehicle.
    if (id == nullptr || !mTruckInfo.mId.IsValid() || id->miSerial != mTruckInfo.mId.miSerial)
        return;
    // If no missile can be made, the health bubble stays and no voice line is queued.
    if (!mMissile.Construct(&mTruckInfo.mId))
        return;
    mMissileId = *mMissile.getId();
    // The target is picked once, from where the traffic is at the moment of the explosion.
    mMissile.FlyTowardsTarget(WorldScreenObjects::mTrafficManager.GetAverageOnScreenTrafficPosition());
    HideHealthBubble(mTruckInfo);
    VoiceOverQueue::AddToQueue(
        new VoiceOverRequest(AudioDictionary::Range(AudioDictionary::E_VO_MISSILE_LOCK)));
}

void MissileTruckManager::RemovePhysics()
{
    mMissile.RemovePhysics();
}

void MissileTruckManager::StopAndDestroyFeatureAudio()
{
    AudioMixer::DestroyInstance(mFeatureAudioInstance);
    AudioMixer::DestroyInstance(mTruckInfo.mpCallAudio);
}

void MissileTruckManager::DrawObjectsInWorld(Camera& camera)
{
    if (mMissile.getIsLoaded())
        mMissile.Draw(camera);
}

} // namespace ZarvoLib
