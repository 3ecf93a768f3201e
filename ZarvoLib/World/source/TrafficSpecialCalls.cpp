// The traffic manager's special-vehicle calls, their spawning and the schedule's substitution list.

#include <memory>

#include "ZarvoLibHUD/ArrowManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibHUD/SpecialVehiclePointers.h"
#include "ZarvoLibWorld/Lane.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLevel/TrafficDefinition.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibTypes/VehicleTypes.h"
#include "ZarvoLibVehicles/TrafficSpecialVehicles.h"
#include "ZarvoLibWorld/Road.h"
#include "ZarvoLibWorld/SpecialVehicleInfo.h"
#include "ZarvoLibWorld/TrafficManager.h"

namespace ZarvoLib {

namespace {

// The class of a kind name (exact comparison); plain splined traffic for any other kind.
TrafficVehicleSplined* NewSpecialVehicle(const vystl::wstring& kind)
{
    if (kind == u"ambulance")
        return new TrafficAmbulance();
    if (kind == u"bank")
        return new TrafficBankVan();
    if (kind == u"pizza")
        return new TrafficPizzaVan();
    if (kind == u"limo")
        return new TrafficLimo();
    if (kind == u"gas")
        return new TrafficGasTanker();
    if (kind == u"missile")
        return new TrafficMissileTruck();
    return new TrafficVehicleSplined();
}

} // namespace

bool TrafficManager::CallSpecialVehicle(const vystl::wstring& kind, const vystl::wstring& typeName,
                                        const vystl::vector<int>& roads, float delay, float speed,
                                        float distanceBack, bool straightOnly, bool secondLaneOnly,
                                        SpecialVehicleInfo* info)
{
    info->miSplineIndex = -1;
    info->miLane = -1;
    info->mfStartDistance = 0.0f;
    if (mpStage == nullptr || mpStage->maRoads.empty())
        return false;
    const int roadCount = static_cast<int>(mpStage->maRoads.size());
    float best = 0.0f;
    for (int r : roads) {
        const int wrapped = ((r % roadCount) + roadCount) % roadCount;
        const Road& road = *mpStage->maRoads[static_cast<size_t>(wrapped)];
        for (size_t i = 0; i < road.maStartLanes.size(); ++i) {
            if (secondLaneOnly && i != 1)
                continue;
            const int laneIndex = road.maStartLanes[i];
            if (laneIndex < 0 || laneIndex >= static_cast<int>(mpStage->maLanes.size()))
                continue;
            const Lane* lane = mpStage->maLanes[static_cast<size_t>(laneIndex)].get();
            Vector3 position;
            float heading = 0.0f;
            TrafficSpline spline;
            int splineIndex = -1;
            float distance = 0.0f;
            const float factor = GetEmptynessFactor(lane, 0, 0.0f, 0.0f, straightOnly, false, distanceBack,
                                                    position, heading, spline, splineIndex, distance);
            if (factor > best) {
                info->mSpline = spline;
                info->miSplineIndex = splineIndex;
                info->mfStartDistance = distance;
                info->miLane = laneIndex;
                info->miRoad = r;
                info->mfCallDelay = delay;
                info->mfDelay = delay;
                AudioMixer::DestroyInstance(info->mpCallAudio);
                info->mId = ObjectId();
                info->mfSpeed = speed;
                info->mKind = kind;
                info->mTypeName = typeName;
                best = factor;
            }
        }
    }
    if (!(best > 0.0f))
        return false;
    info->mArrowId = ArrowManager::GetNextArrowId(true);
    WorldScreen::OnCallSpecialVehicle(info->mArrowId, delay, info->miLane, false);
    return true;
}

bool TrafficManager::CallSpecialVehicle(const vystl::wstring& kind, const vystl::wstring& typeName,
                                        float delay, float speed, bool straightOnly, float distanceBack,
                                        SpecialVehicleInfo* info)
{
    vystl::vector<int> roads;
    const int roadCount = mpStage != nullptr ? static_cast<int>(mpStage->maRoads.size()) : 0;
    for (int r = 0; r < roadCount; ++r)
        roads.push_back(r);
    return CallSpecialVehicle(kind, typeName, roads, delay, speed, distanceBack, straightOnly, false, info);
}

void TrafficManager::SpawnSpecialVehicle(const vystl::wstring& typeName, const vystl::wstring& kind,
                                         const TrafficSpline* spline, int splineIndex, float distance,
                                         float speed, ObjectId& outId, ArrowId arrow)
{
    VehicleType* type = VehicleTypes::FindVehicle(typeName);
    if (type == nullptr || spline == nullptr || splineIndex < 0 ||
        splineIndex >= static_cast<int>(maTrafficSplines.size()))
        return;
    maSpecialSplines.push_back(std::make_unique<TrafficSpline>(*spline));
    TrafficVehicleSplined* vehicle = NewSpecialVehicle(kind);
    vehicle->Construct(maSpecialSplines.back().get(), splineIndex, type, distance, speed, true, arrow);
    Spawn(vehicle, outId, arrow, type);
    HUDOverlay::mSpecialVehiclePointers.AddPointer(&outId);
}

void TrafficManager::CreateListOfSpecialVehicles()
{
    maSpecialVehicles.clear();
    if (mpTraffic == nullptr)
        return;
    for (const SpecialVehicleSubstitution& row : mpTraffic->maSpecialVehicles)
        maSpecialVehicles.push_back(SpecialVehicle{row.mName, row.miLowerZudavCount});
}

} // namespace ZarvoLib
