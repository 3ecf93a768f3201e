/*
 * Sends bad cop cars in from the spawn points at staggered times, with a siren for each and one
 * piece of music between them. Trigger fills maBadCopsInfo with a countdown for each usable point.
 * Update runs the countdowns down, spawns a car at the end of its own, and drops cars found
 * crashing. The feature is active while its timer runs or the list holds a car, and Update
 * compares this with mbWasActive to catch the change.
 */
#include "ZarvoLibFeatures/BadCopCarManager.h"

#include "FeatureMessages.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace ZarvoLib {

namespace {

const char16_t* const KS_BAD_COP_TYPE = VehicleRows::KS_CAR_POLICE;

} // namespace

BadCopCarManager::BadCopCarManager()
{
    AudioMixer::CreateInstance(mMusicInstance, AudioDictionary::E_CALL_THE_COPS_MUSIC);
    mbWasActive = getIsActive();
}

BadCopCarManager::~BadCopCarManager()
{
    AudioMixer::DestroyInstance(mMusicInstance);
    // The list holds bare audio pointers, so the sirens are destroyed before clearing it would
    // lose them.
    for (CallTheCopsInfo& car : maBadCopsInfo)
        AudioMixer::DestroyInstance(car.mSirenInstance);
    maBadCopsInfo.clear();
}

void BadCopCarManager::LoadLevel()
{
    WorldScreenObjects::mTrafficManager.LoadExtraVehicleModels(KS_BAD_COP_TYPE);
}

void BadCopCarManager::Reset()
{
    Feature::Reset();
    for (CallTheCopsInfo& car : maBadCopsInfo)
        AudioMixer::DestroyInstance(car.mSirenInstance);
    maBadCopsInfo.clear();
}

bool BadCopCarManager::getIsActive() const
{
    return mfTimeRemaining >= 0.0f || !maBadCopsInfo.empty();
}

void BadCopCarManager::Trigger()
{
    Feature::Trigger();
    TrafficManager& traffic = WorldScreenObjects::mTrafficManager;
    for (int point = 0; point < KI_SPAWN_POINTS; ++point) {
        CallTheCopsInfo car;
        // A point that offers no place is skipped, so the list can be shorter than the number of
        // points; miSpawnPointIndex keeps the point's own number.
        if (!traffic.GetSpawnBadCopCarPoint(point, KF_SPAWN_TIME, car.mPosition, car.mfRotation, car.miLane))
            continue;
        car.miSpawnPointIndex = point;
        // With n points, point n - 1 waits KF_SPAWN_TIME and point 0 waits n - 1 steps longer.
        car.mfTimeToSpawn = KF_SPAWN_TIME + KF_SPAWN_STEP * static_cast<float>(KI_SPAWN_POINTS - 1 - point);
        car.mArrowId = traffic.AnnounceBadCopCar(car.mfTimeToSpawn, car.miLane);
        maBadCopsInfo.push_back(car);
    }
    TriggerFeatureMessage(*this, ImageDictionary::E_IMAGE_FEATURE_BADCOP, FeatureDefinition::E_BAD,
                          StringId::HUDMESSAGE_BADCOPS_MAINLINE, StringId::HUDMESSAGE_BADCOPS_BOTTOMLINE,
                          AudioDictionary::E_HUD_MESSAGE_NEGATIVE);
}

void BadCopCarManager::Update(StepTime step)
{
    TrafficManager& traffic = WorldScreenObjects::mTrafficManager;
    // The index moves on only when the car stays: after an erase the next car already sits at i.
    for (size_t i = 0; i < maBadCopsInfo.size();) {
        CallTheCopsInfo& car = maBadCopsInfo[i];
        if (car.mfTimeToSpawn >= 0.0f) {
            const float before = car.mfTimeToSpawn;
            car.mfTimeToSpawn -= step.mfSimTimestep;
            // True just once, on the step that crosses the lead: with a lead of 1.0, going from
            // 1.01 to 0.99 passes and the next step does not.
            if (before >= KF_SIREN_LEAD && car.mfTimeToSpawn < KF_SIREN_LEAD) {
                AudioMixer::CreateInstance(car.mSirenInstance, AudioDictionary::E_COPS_SIREN);
                car.mSirenInstance->Play();
                // The music is shared, so a later car's siren does not restart it while it plays.
                if (mMusicInstance->getState() != MixerInstance::E_STATE_PLAYING)
                    mMusicInstance->Play();
            }
            if (car.mfTimeToSpawn < 0.0f) {
                traffic.SpawnBadCopCar(car.mPosition, car.mfRotation, car.mId, car.mArrowId);
                WorldScreenCamera::mCamera.StartSpecialVehicleZoom(&car.mId);
            }
        }
        // A car leaves the list once it is found crashing (not when it merely leaves the road).
        if (car.mfTimeToSpawn < 0.0f && traffic.IsCrashing(&car.mId)) {
            AudioMixer::DestroyInstance(car.mSirenInstance);
            maBadCopsInfo.erase(maBadCopsInfo.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    // Read before Feature::Update counts the timer down, so a timer that runs out in this step is
    // noticed on the next update.
    const bool active = getIsActive();
    if (active != mbWasActive) {
        if (mbWasActive && !mbPlayerBusted)
            VoiceOverQueue::AddToQueue(
                new VoiceOverRequest(AudioDictionary::Range(AudioDictionary::E_VO_BAD_COPS_ESCAPED)));
        mbPlayerBusted = false;
    }
    mbWasActive = active;
    Feature::Update(step);
}

} // namespace ZarvoLib
