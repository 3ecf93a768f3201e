// The traffic manager's special-vehicle calls, their spawning and the schedule's substitution list.

#include <algorithm>
#include <memory>
#include <span>
#include <string_view>

#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWorld/Lane.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibWorld/TrafficDefinition.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibWorld/TrafficVehicles.h"
#include "ZarvoLibWorld/Road.h"
#include "ZarvoLibWorld/SpecialVehicleInfo.h"
#include "ZarvoLibWorld/TrafficManager.h"
#include "ZarvoLibWorld/HUDRequests.h"
#include "ZarvoLibWorld/ArrowIds.h"

namespace ZarvoLib {

namespace {

using Vector3 = TrafficManager::Vector3;

// What the emptiness of one entry lane found: its factor (negative when no spline of the lane
// enters the play area) and the spawn place on its best spline, which is written into a spline
// the caller keeps (so that weighing a lane in play makes no heap call).
struct LaneChoice {
    float mfFactor = -1.0f;
    Vector3 mPosition;
    float mfHeading = 0.0f;
    int miSplineIndex = -1;
    float mfDistance = 0.0f;
};

// The stage lane's choice, or none (factor -1) for an index that is not one of the stage's lanes.
LaneChoice ChooseOnLane(TrafficManager& traffic, const StageData& stage, int lane, bool straightOnly,
                        bool reverse, float distanceBack, TrafficSpline& spline)
{
    LaneChoice choice;
    if (lane < 0 || lane >= static_cast<int>(stage.maLanes.size()))
        return choice;
    choice.mfFactor = traffic.GetEmptynessFactor(
        stage.maLanes[static_cast<size_t>(lane)].get(), 0, 0.0f, 0.0f, straightOnly, reverse, distanceBack,
        choice.mPosition, choice.mfHeading, spline, choice.miSplineIndex, choice.mfDistance);
    return choice;
}

// A call's record takes the lane's spline and the call's figures; it has no call sound and no
// vehicle yet. The record's texts and spline are written over in place.
void TakeCall(SpecialVehicleInfo* info, const LaneChoice& choice, const TrafficSpline& spline, int lane,
              int road, float delay, float speed, std::u16string_view kind, std::u16string_view typeName)
{
    info->mSpline = spline;
    info->miSplineIndex = choice.miSplineIndex;
    info->mfStartDistance = choice.mfDistance;
    info->miLane = lane;
    info->miRoad = road;
    info->mfCallDelay = delay;
    info->mfDelay = delay;
    AudioMixer::DestroyInstance(info->mpCallAudio);
    info->mId = ObjectId();
    info->mfSpeed = speed;
    info->mKind.assign(kind);
    info->mTypeName.assign(typeName);
}

// The bad cops' vehicle type.
const char16_t* const KS_BAD_COP_TYPE = VehicleRows::KS_CAR_POLICE;

} // namespace

bool TrafficManager::CallSpecialVehicle(std::u16string_view kind, std::u16string_view typeName,
                                        std::span<const int> roads, float delay, float speed,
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
            const LaneChoice choice =
                ChooseOnLane(*this, *mpStage, laneIndex, straightOnly, false, distanceBack, mCallChoice);
            if (choice.mfFactor > best) {
                TakeCall(info, choice, mCallChoice, laneIndex, r, delay, speed, kind, typeName);
                best = choice.mfFactor;
            }
        }
    }
    if (!(best > 0.0f))
        return false;
    info->mArrowId = ArrowIds::GetNextArrowId(true);
    WorldScreenObjects::OnCallSpecialVehicle(info->mArrowId, delay, info->miLane, false);
    return true;
}

bool TrafficManager::CallSpecialVehicle(std::u16string_view kind, std::u16string_view typeName, float delay,
                                        float speed, bool straightOnly, float distanceBack,
                                        SpecialVehicleInfo* info)
{
    // The stage's road indices, listed as it loads.
    return CallSpecialVehicle(kind, typeName, maStageRoads, delay, speed, distanceBack, straightOnly, false,
                              info);
}

bool TrafficManager::CallSpecialVehicle(std::u16string_view typeName, int lane, int road, float speed,
                                        float delay, bool straightOnly, bool reverse,
                                        std::u16string_view kind, SpecialVehicleInfo* info)
{
    if (mpStage == nullptr)
        return false;
    const LaneChoice choice = ChooseOnLane(*this, *mpStage, lane, straightOnly, reverse, 0.0f, mCallChoice);
    // Not a lane of the stage, or no spline of it enters the play area: nothing to drive along.
    if (choice.mfFactor < 0.0f)
        return false;
    TakeCall(info, choice, mCallChoice, lane, road, delay, speed, kind, typeName);
    info->mArrowId = ArrowIds::GetNextArrowId(true);
    WorldScreenObjects::OnCallSpecialVehicle(info->mArrowId, delay, lane, reverse);
    return true;
}

void TrafficManager::SpawnSpecialVehicle(const vystl::wstring& typeName, const vystl::wstring& kind,
                                         const TrafficSpline* spline, int splineIndex, float distance,
                                         float speed, ObjectId& outId, ArrowId arrow)
{
    VehicleType* type = VehicleTypes::FindVehicle(typeName);
    if (type == nullptr || spline == nullptr || splineIndex < 0 ||
        splineIndex >= static_cast<int>(maTrafficSplines.size()))
        return;
    auto slot = std::find_if(maSpecialSplines.begin(), maSpecialSplines.end(),
                             [](const SpecialSpline& kept) { return kept.mpVehicle == nullptr; });
    if (slot == maSpecialSplines.end()) {
        maSpecialSplines.push_back({std::make_unique<TrafficSpline>(), nullptr});
        slot = maSpecialSplines.end() - 1;
    }
    *slot->mpSpline = *spline;
    TrafficVehicle* vehicle = TrafficVehicles::Get().NewSpecialVehicle(
        kind, slot->mpSpline.get(), splineIndex, type, distance, speed, true, arrow);
    // Without the vehicles' classes nothing is made, and nothing is pointed at.
    if (vehicle == nullptr)
        return;
    slot->mpVehicle = vehicle;
    Spawn(vehicle, outId, arrow, type);
    HUDRequests::Get().AddSpecialVehiclePointer(&outId);
}

void TrafficManager::FreeSpecialSpline(const TrafficVehicle* vehicle)
{
    for (SpecialSpline& kept : maSpecialSplines)
        if (kept.mpVehicle == vehicle)
            kept.mpVehicle = nullptr;
}

ArrowId TrafficManager::AnnounceBadCopCar(float delay, int lane)
{
    const ArrowId arrow = ArrowIds::GetNextArrowId(true);
    WorldScreenObjects::OnCallSpecialVehicle(arrow, delay, lane, false);
    return arrow;
}

int TrafficManager::GetRoadIndex(const Road* road) const
{
    if (mpStage == nullptr)
        return -1;
    for (size_t i = 0; i < mpStage->maRoads.size(); ++i)
        if (mpStage->maRoads[i].get() == road)
            return static_cast<int>(i);
    return -1;
}

bool TrafficManager::GetSpawnBadCopCarPoint(int road, float /*unused*/, Vector3& position, float& heading,
                                            int& lane)
{
    position = Vector3();
    heading = 0.0f;
    lane = -1;
    if (mpStage == nullptr || mpStage->maRoads.empty())
        return false;
    const int last = static_cast<int>(mpStage->maRoads.size()) - 1;
    const Road& entry = *mpStage->maRoads[static_cast<size_t>(std::clamp(road, 0, last))];
    float best = 0.0f;
    for (int laneIndex : entry.maStartLanes) {
        const LaneChoice choice = ChooseOnLane(*this, *mpStage, laneIndex, false, false, 0.0f, mCallChoice);
        if (choice.mfFactor > best) {
            best = choice.mfFactor;
            position = choice.mPosition;
            heading = choice.mfHeading;
            lane = laneIndex;
        }
    }
    return lane >= 0;
}

void TrafficManager::SpawnBadCopCar(Vector3 position, float heading, ObjectId& outId, ArrowId arrow)
{
    VehicleType* type = VehicleTypes::FindVehicle(KS_BAD_COP_TYPE);
    if (type == nullptr)
        return;
    TrafficVehicle* vehicle = TrafficVehicles::Get().NewTrafficVehicleBadCop(position, heading, type, arrow);
    if (vehicle == nullptr)
        return;
    Spawn(vehicle, outId, arrow, type);
    HUDRequests::Get().AddSpecialVehiclePointer(&outId);
}

void TrafficManager::CreateListOfSpecialVehicles()
{
    maSpecialVehicles.clear();
    if (mpTraffic == nullptr)
        return;
    // Each substitute comes after its row's lower count of crashes; the upper count is not used.
    for (const SpecialVehicleSubstitution& row : mpTraffic->maSpecialVehicles)
        maSpecialVehicles.push_back(SpecialVehicle{row.mName, row.miLowerZudavCount});
}

} // namespace ZarvoLib
