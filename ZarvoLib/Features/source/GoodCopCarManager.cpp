/*
 * Sends a police car down each lane of one road that accepts the call, with the sirens starting
 * one after another. Trigger makes one record per car, and Update carries each record through
 * siren, spawn and removal. The list of records is the shared state: it owns them, and Reset
 * empties it.
 */
#include "ZarvoLibFeatures/GoodCopCarManager.h"

#include "FeatureMessages.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibRendering/ZoomManager.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWorld/Road.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace ZarvoLib {

namespace {

const char16_t* const KS_GOOD_COP_TYPE = VehicleRows::KS_CAR_POLICE;
const char16_t* const KS_GOOD_COP_KIND = u"good_cops";

} // namespace

GoodCopCarManager::~GoodCopCarManager()
{
    // The records hand their sirens back as they go.
    maGoodCopsInfo.clear();
}

void GoodCopCarManager::LoadLevel()
{
    WorldScreenObjects::mTrafficManager.LoadExtraVehicleModels(KS_GOOD_COP_TYPE);
}

void GoodCopCarManager::Reset()
{
    Feature::Reset();
    mbHasZoomed = false;
    maGoodCopsInfo.clear();
}

void GoodCopCarManager::Trigger()
{
    Feature::Trigger();
    TrafficManager& traffic = WorldScreenObjects::mTrafficManager;
    mbHasZoomed = false;
    // Without a suitable road no car is called, yet the message below is still shown.
    if (const Road* road = traffic.GetClearestRoad(KI_MIN_LANES)) {
        const int roadIndex = traffic.GetRoadIndex(road);
        float sirenTime = KF_FIRST_SIREN_TIME;
        for (const vystl::vector<int>* lanes : {&road->maStartLanes, &road->maEndLanes}) {
            for (int lane : *lanes) {
                // Each record has its own heap allocation, so its address stays the same when the
                // list grows or erases.
                auto record = std::make_unique<SpecialVehicleInfo>();
                // A refused lane drops its record and leaves the siren time alone, so no gap
                // opens: if the second of three lanes refuses, the others start at the first time
                // and one step later.
                if (!traffic.CallSpecialVehicle(KS_GOOD_COP_TYPE, lane, roadIndex, KF_SPEED_MPH,
                                                KF_SPAWN_DELAY, true, false, KS_GOOD_COP_KIND, record.get()))
                    continue;
                AudioMixer::CreateInstance(record->mpCallAudio, AudioDictionary::E_COPS_SIREN);
                record->mfAudioDelay = sirenTime;
                sirenTime += KF_SIREN_STEP;
                maGoodCopsInfo.push_back(std::move(record));
            }
        }
    }
    TriggerFeatureMessage(*this, ImageDictionary::E_IMAGE_FEATURE_GOODCOP, FeatureDefinition::E_GOOD,
                          StringId::HUDMESSAGE_GOODCOPS_MAINLINE, StringId::HUDMESSAGE_GOODCOPS_BOTTOMLINE,
                          AudioDictionary::E_HUD_MESSAGE_POSITIVE);
}

void GoodCopCarManager::Update(StepTime step)
{
    TrafficManager& traffic = WorldScreenObjects::mTrafficManager;
    int examined = 0;
    for (size_t i = 0; i < maGoodCopsInfo.size();) {
        SpecialVehicleInfo& record = *maGoodCopsInfo[i];
        // Counts records looked at in this update, which differs from the index after an erase:
        // when the first record goes, the next one sits at index 0 but still counts as the second.
        ++examined;
        record.Update(step);
        if (record.getIsReadyToPlayAudio() && record.mpCallAudio != nullptr)
            record.mpCallAudio->Play();
        if (record.getIsReadyToSpawn())
            record.Spawn();
        // The zoom goes to the second car of the list.
        if (examined == 2 && !mbHasZoomed) {
            // Tried again in later updates until that car is a valid vehicle, then not again until
            // Trigger or Reset.
            if (traffic.IsValid(&record.mId)) {
                Camera& camera = WorldScreenCamera::mCamera;
                camera.StartGoodCopsZoom(camera.GetClampedPosition(traffic.CarPosition(&record.mId),
                                                                   ZoomManager::KF_STANDARD_DISTANCE));
                mbHasZoomed = true;
            }
        }
        // A record that has not spawned yet may be invalid too, so both conditions are needed;
        // testing validity alone would drop cars still waiting. The erase destroys the record and
        // moves the next one into this index, hence no increment.
        if (!record.getIsValid() && record.getHasSpawned()) {
            maGoodCopsInfo.erase(maGoodCopsInfo.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    Feature::Update(step);
}

} // namespace ZarvoLib
