/*
 * Sends taxis in on two pairs of roads and follows each until it crashes or escapes. Trigger
 * orders them from the traffic manager through CallPair, which keeps a record of each accepted
 * taxi; Update spawns those that are ready, turns the camera's zoom to them and drops finished
 * records. The feature is active while its time runs or a followed taxi still drives, and Update
 * lets the score panel linger afterwards.
 */
#include "ZarvoLibFeatures/TaxiManager.h"

#include "FeatureMessages.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"

namespace ZarvoLib {

namespace {

const char16_t* const KS_TAXI_TYPE = VehicleRows::KS_CAR_TAXI;
const char16_t* const KS_TAXI_KIND = u"taxi";

} // namespace

TaxiManager::~TaxiManager()
{
    maTaxiInfo.clear();
}

void TaxiManager::LoadLevel()
{
    WorldScreenObjects::mTrafficManager.LoadExtraVehicleModels(KS_TAXI_TYPE);
}

void TaxiManager::Reset()
{
    Feature::Reset();
    // Below zero means no linger is running, as getShowFeatureScore asks for more than 0.
    mfScoreLingerTime = -1.0f;
    mbWasActive = false;
    // The taxis already on the road drive on, no longer followed.
    maTaxiInfo.clear();
}

bool TaxiManager::getIsActive() const
{
    if (mfTimeRemaining >= 0.0f)
        return true;
    for (const auto& record : maTaxiInfo)
        if (!record->getIsCrashedOrEscaped())
            return true;
    return false;
}

bool TaxiManager::getShowFeatureScore() const
{
    return getIsActive() || mfScoreLingerTime > 0.0f;
}

// Each accepted taxi comes KF_EXTRA_DELAY after the one before; a refused one adds no delay. The
// traffic manager gets the record's raw pointer, which stays the same when the unique_ptr moves
// into the list.
void TaxiManager::CallPair(const vystl::vector<int>& roads, bool straightOnly)
{
    float extraDelay = 0.0f;
    for (int i = 0; i < KI_TAXIS_PER_PAIR; ++i) {
        auto record = std::make_unique<SpecialVehicleInfo>();
        if (!WorldScreenObjects::mTrafficManager.CallSpecialVehicle(KS_TAXI_KIND, KS_TAXI_TYPE, roads,
                                                                    KF_SPAWN_DELAY + extraDelay, KF_SPEED_MPH,
                                                                    0.0f, straightOnly, false, record.get()))
            continue;
        maTaxiInfo.push_back(std::move(record));
        extraDelay += KF_EXTRA_DELAY;
    }
}

void TaxiManager::Trigger()
{
    Feature::Trigger();
    const vystl::vector<int> pairA = {0, 2};
    const vystl::vector<int> pairB = {1, 3};
    ShuffleSpeech();
    CallPair(pairA, false);
    CallPair(pairB, true);
    TriggerFeatureMessage(*this, ImageDictionary::E_IMAGE_VEHICLE_TAXI, FeatureDefinition::E_GOOD,
                          StringId::HUDMESSAGE_TAXI_MAINLINE, StringId::HUDMESSAGE_TAXI_BOTTOMLINE,
                          AudioDictionary::E_HUD_MESSAGE_POSITIVE);
}

void TaxiManager::Update(StepTime step)
{
    // Whether the fleet was active at the end of the last update: the world changes before this
    // update (a taxi crashes or escapes in the world's step), so activity read now would already
    // show the change and the panel would never linger.
    const bool wasActive = mbWasActive;
    for (size_t i = 0; i < maTaxiInfo.size();) {
        SpecialVehicleInfo& record = *maTaxiInfo[i];
        record.Update(step);
        if (record.getIsReadyToSpawn()) {
            record.Spawn();
            WorldScreenCamera::mCamera.StartSpecialVehicleZoom(&record.mId);
        }
        // A crashed taxi stays listed while its record is valid, though it no longer counts as
        // active. After an erase the next record sits at index i, so i must not advance.
        if (!record.getIsValid() && record.getIsCrashedOrEscaped()) {
            maTaxiInfo.erase(maTaxiInfo.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    if (wasActive && !getIsActive()) {
        mfScoreLingerTime = KF_SCORE_LINGER_TIME - step.mfSimTimestep;
    } else if (mfScoreLingerTime > 0.0f) {
        mfScoreLingerTime -= step.mfSimTimestep;
    }
    Feature::Update(step);
    mbWasActive = getIsActive();
}

} // namespace ZarvoLib
