// The traffic schedule planned at stage start: the vehicle-type bag, the wave speeds, authored and
// procedural waves laid out lane by lane, the sort and the HUD's arrows.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "ZarvoLibWorld/SplineInfo.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibWorld/TrafficDefinition.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibWorld/TrafficManager.h"
#include "ZarvoLibWorld/ArrowIds.h"
#include "VySTL/printable.h"

namespace ZarvoLib {

namespace {

// The stage's junction as a player knows it: its paths file's name without folder or extension.
// The file itself is not named, so a damaged paths file is named once, by its own load error.
std::string JunctionName(const StageData* stage)
{
    if (stage == nullptr)
        return std::string();
    std::string name = vystl::printable_ascii(stage->mPathsFile);
    const size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name.erase(dot);
    return name;
}

// Every wave (and every cycle of an arcade stage's waves) names its roads again: a road the
// stage's junction has no entry lane for is named once a process, with the junction.
void ReportRoadWithoutEntryLane(const StageData* stage, const vystl::wstring& road)
{
    static std::set<std::string> sReported;
    const std::string junction = JunctionName(stage);
    const std::string name = vystl::printable_ascii(road);
    if (!sReported.insert(junction + '\n' + name).second)
        return;
    std::fprintf(
        stderr, "Stage data error: road '%s' of junction '%s' has no entry lane; its vehicles are left out\n",
        name.c_str(), junction.c_str());
}

// Every how many vehicles on a lane offering that turn one turns: 100 / percentage, truncated. A
// percentage of 0 or below means the turn is never due (0); above 100 counts as 100.
int TurnEvery(float percentage)
{
    if (!(percentage > 0.0f))
        return 0;
    return static_cast<int>(100.0f / std::min(percentage, 100.0f));
}

// The vehicle's half length in metres (types give lengths in ground pixels).
float HalfLength(const VehicleType* type)
{
    return static_cast<float>(type->miLength) / Ground::getGroundScale() * 0.5f;
}

} // namespace

int TrafficManager::FindSplineIndex(const vystl::wstring& name) const
{
    if (maTrafficSplines.empty())
        return -1;
    for (size_t i = 0; i < maTrafficSplines.size(); ++i) {
        if (maTrafficSplines[i] != nullptr && maTrafficSplines[i]->mName == name)
            return static_cast<int>(i);
    }
    return 0;
}

int TrafficManager::RoadOfLane(int lane) const
{
    if (mpStage == nullptr || lane < 0 || lane >= static_cast<int>(mpStage->maLanes.size()))
        return -1;
    return mpStage->maLanes[static_cast<size_t>(lane)]->miRoad;
}

int TrafficManager::RoadOfSpline(const vystl::wstring& name) const
{
    const int index = FindSplineIndex(name);
    if (index < 0 || maTrafficSplines[static_cast<size_t>(index)] == nullptr)
        return -1;
    return RoadOfLane(maTrafficSplines[static_cast<size_t>(index)]->miStartLane);
}

void TrafficManager::CreateListOfPotentialTrafficVehicles()
{
    miLeftTurnCount = miRightTurnCount = 0;
    miLeftTurnEvery = mpTraffic != nullptr ? TurnEvery(mpTraffic->mfTurnPercentageA) : 0;
    miRightTurnEvery = mpTraffic != nullptr ? TurnEvery(mpTraffic->mfTurnPercentageB) : 0;
    CreateListOfVehicles();

    // The definition gives its speeds, a road's interval and the distance between cars as ranges;
    // the generation takes each at its lower bound, so one stage always schedules the same traffic.
    maWaveSpeeds.assign(KI_NUM_WAVE_SPEEDS, 0.0f);
    if (mpTraffic != nullptr) {
        for (int w = 0; w < KI_NUM_WAVE_SPEEDS; ++w)
            maWaveSpeeds[static_cast<size_t>(w)] = mpTraffic->GetWaveMinSpeedMPH(w);
    }

    maPotentialVehicles.clear();
    if (mpTraffic == nullptr)
        return;
    float t = 0.0f;
    for (int w = 0; w < static_cast<int>(mpTraffic->maWaves.size()); ++w) {
        GenerateAuthoredTrafficForWave(t, w);
        GenerateProceduralTrafficForWave(t, w);
        t += GetWaveDuration(w);
    }

    float earliest = 0.0f;
    for (const PotentialTrafficVehicle& entry : maPotentialVehicles)
        earliest = std::min(earliest, entry.getSpawnTime());
    if (earliest < 0.0f) {
        for (PotentialTrafficVehicle& entry : maPotentialVehicles)
            entry.setSpawnTime(entry.getSpawnTime() - earliest);
    }
    SortSchedule(maPotentialVehicles);
}

void TrafficManager::CreateListOfVehicles()
{
    maVehicleTypeBag.clear();
    if (mpTraffic == nullptr || mpTraffic->maVehicleTypes.empty())
        return;
    int total = 0;
    for (const auto& wave : mpTraffic->maWaves)
        total += std::max(0, wave->getNumVehicles());
    for (const TrafficVehicleFrequency& row : mpTraffic->maVehicleTypes) {
        const int count = row.miWeight * total / 100;
        for (int i = 0; i < count; ++i)
            maVehicleTypeBag.push_back(row.mName);
    }
    while (static_cast<int>(maVehicleTypeBag.size()) < total)
        maVehicleTypeBag.push_back(mpTraffic->maVehicleTypes.front().mName);
}

VehicleType* TrafficManager::ChooseRandomVehicleType()
{
    if (maVehicleTypeBag.empty())
        return nullptr;
    // Taken from the front: the bag is not shuffled, so the vehicles get the weighted types in the
    // rows' order (all of the first row's share first).
    const vystl::wstring name = maVehicleTypeBag.front();
    maVehicleTypeBag.erase(maVehicleTypeBag.begin());
    return VehicleTypes::FindVehicle(name);
}

float TrafficManager::GetSplineDistanceJustOffPlayArea(const vystl::wstring& splineName,
                                                       const VehicleType* type, bool fixedRectangle) const
{
    const int index = FindSplineIndex(splineName);
    float d = 0.0f;
    if (index >= 0 && maTrafficSplines[static_cast<size_t>(index)] != nullptr) {
        const Vector4 rect = WorldScreenObjects::GetPlayAreaRectangle(fixedRectangle);
        if (!maTrafficSplines[static_cast<size_t>(index)]->GetNextInPlayAreaPoint(0.0f, &rect, d))
            d = 0.0f;
    }
    return d - HalfLength(type);
}

float TrafficManager::GetTimeToOnscreen(const vystl::wstring& splineName, const VehicleType* type,
                                        float speedMPH) const
{
    return GetSplineDistanceJustOffPlayArea(splineName, type, true) / MPHToMPS(speedMPH);
}

void TrafficManager::GenerateAuthoredTrafficForWave(float waveStart, int wave)
{
    const Wave& data = *mpTraffic->maWaves[static_cast<size_t>(wave)];
    const float speed = maWaveSpeeds[static_cast<size_t>(std::min(wave, KI_NUM_WAVE_SPEEDS - 1))];
    for (const TrafficInstanceDef& vehicle : data.maScriptedVehicles) {
        // Without a type or a spline there is nothing to drive.
        if (vehicle.mpType == nullptr || maTrafficSplines.empty())
            continue;
        const float toScreen = GetTimeToOnscreen(vehicle.mRoad, vehicle.mpType, speed);
        const ArrowId arrow = ArrowIds::GetNextArrowId(false);
        maPotentialVehicles.emplace_back(nullptr, arrow, wave, waveStart + vehicle.mfTime - toScreen,
                                         toScreen, speed, vehicle.mpType, vehicle.mRoad, false, false);
    }
}

void TrafficManager::GenerateProceduralTrafficForWave(float waveStart, int wave)
{
    const Wave& data = *mpTraffic->maWaves[static_cast<size_t>(wave)];
    if (data.maRoads.empty())
        return;
    const size_t entries = data.maRoads.size();
    vystl::vector<int> counts(entries, 0);
    if (!data.getWaveSpecifiesNumberOfVehicles()) {
        for (size_t i = 0; i < entries; ++i)
            counts[i] = data.maRoads[i].miCount;
    } else {
        const auto total = static_cast<unsigned>(data.miNumVehicles);
        const auto share = static_cast<int>(total / static_cast<unsigned>(entries));
        std::fill(counts.begin(), counts.end(), share);
        counts[0] += static_cast<int>(total % static_cast<unsigned>(entries));
    }
    const float speed = maWaveSpeeds[static_cast<size_t>(std::min(wave, KI_NUM_WAVE_SPEEDS - 1))];
    for (size_t i = 0; i < entries; ++i)
        GenerateProceduralTrafficForRoad(wave, waveStart, data.maRoads[i].mRoadName, static_cast<int>(i),
                                         &data, speed, counts[i]);
}

void TrafficManager::GenerateProceduralTrafficForRoad(int wave, float waveStart,
                                                      const vystl::wstring& roadName, int roadEntry,
                                                      const Wave* waveData, float speedMPH, int count)
{
    const RoadData& entry = waveData->maRoads[static_cast<size_t>(roadEntry)];
    const float interval = entry.mfMin;
    const float speed = MPHToMPS(speedMPH);
    const float firstGap = speed * interval;

    vystl::vector<const Lane*> lanes;
    if (mpStage != nullptr) {
        for (const auto& lane : mpStage->maLanes) {
            if (lane->meType == Lane::E_START && lane->miRoad >= 0 &&
                lane->miRoad < static_cast<int>(mpStage->maRoads.size()) &&
                mpStage->maRoads[static_cast<size_t>(lane->miRoad)]->mName == roadName)
                lanes.push_back(lane.get());
        }
    }
    if (lanes.empty()) {
        if (count > 0)
            ReportRoadWithoutEntryLane(mpStage, roadName);
        return;
    }

    size_t k = 0;
    for (int n = 0; n < count; ++n) {
        const Lane* lane = lanes[k];
        const float latest =
            GetLatestVehicleOnscreenTimeThisWaveInRoad(lane->miRoad, wave, waveStart, speedMPH);
        // The first vehicle one interval of driving behind the road's latest, then the wave's
        // shortest distance between cars behind the one before (the longest is not used).
        float gap = n == 0 ? firstGap : 0.0f;
        if (CountVehiclesOnRoad(lane->miRoad) >= 1)
            gap += waveData->mfMinExtraSpacing;
        GenerateProceduralVehicle(lane, wave, waveStart, latest + gap / speed, speedMPH);
        k = (k + 1) % lanes.size();
    }
}

float TrafficManager::GetLatestVehicleOnscreenTimeThisWaveInRoad(int road, int wave, float waveStart,
                                                                 float speedMPH) const
{
    // The search starts at the smallest positive normal float: entries reaching the screen at or
    // before it are never taken.
    float best = FLT_MIN;
    const PotentialTrafficVehicle* latest = nullptr;
    for (const PotentialTrafficVehicle& entry : maPotentialVehicles) {
        if (entry.getWaveIndex() != wave || RoadOfSpline(entry.getSplineNameRef()) != road)
            continue;
        const float onScreen = entry.getSpawnTime() + entry.getTimeToOnscreen();
        if (onScreen > best) {
            best = onScreen;
            latest = &entry;
        }
    }
    if (latest == nullptr)
        return 0.0f;
    return best + HalfLength(latest->getVehicleType()) / MPHToMPS(speedMPH) - waveStart;
}

int TrafficManager::CountVehiclesOnRoad(int road) const
{
    int count = 0;
    for (const PotentialTrafficVehicle& entry : maPotentialVehicles)
        count += RoadOfSpline(entry.getSplineNameRef()) == road;
    return count;
}

void TrafficManager::GenerateProceduralVehicle(const Lane* lane, int wave, float waveStart, float timeInWave,
                                               float speedMPH)
{
    VehicleType* type = ChooseRandomVehicleType();
    if (type == nullptr || maTrafficSplines.empty()) {
        // A stage without vehicle-type rows has nothing to hand out: the vehicle is left out.
        static std::set<std::string> sReported;
        const std::string junction = JunctionName(mpStage);
        if (sReported.insert(junction).second)
            std::fprintf(
                stderr,
                "Stage data error: a procedural wave of junction '%s' has no vehicle type to draw; its "
                "vehicles are left out\n",
                junction.c_str());
        return;
    }
    const float onScreenOffset = timeInWave + HalfLength(type) / MPHToMPS(speedMPH);

    vystl::vector<int> left;
    vystl::vector<int> right;
    vystl::vector<int> straight;
    for (int index : lane->maSplines) {
        if (index < 0 || index >= static_cast<int>(maTrafficSplines.size()))
            continue;
        const SplineInfo* info = maTrafficSplines[static_cast<size_t>(index)]->mpSplineInfo;
        if (info != nullptr && info->getTurnsLeft())
            left.push_back(index);
        else if (info != nullptr && info->getTurnsRight())
            right.push_back(index);
        else
            straight.push_back(index);
    }
    if (!left.empty())
        ++miLeftTurnCount;
    if (!right.empty())
        ++miRightTurnCount;
    const bool leftDue = !left.empty() && miLeftTurnEvery > 0 && miLeftTurnCount % miLeftTurnEvery == 0;
    const bool rightDue = !right.empty() && miRightTurnEvery > 0 && miRightTurnCount % miRightTurnEvery == 0;
    const vystl::vector<int>* used = leftDue ? &left : (rightDue ? &right : &straight);
    // The turn decided, the first spline of the list serves; a lane without a straight one and no
    // turn due takes the first of all its splines.
    const vystl::vector<int>* candidates = !used->empty() ? used : &lane->maSplines;
    int splineIndex = 0;
    if (!candidates->empty())
        splineIndex = candidates->front();
    if (splineIndex < 0 || splineIndex >= static_cast<int>(maTrafficSplines.size()))
        return;

    const vystl::wstring& name = maTrafficSplines[static_cast<size_t>(splineIndex)]->mName;
    const float toScreen = GetTimeToOnscreen(name, type, speedMPH);
    const ArrowId arrow = ArrowIds::GetNextArrowId(false);
    maPotentialVehicles.emplace_back(nullptr, arrow, wave, waveStart + onScreenOffset - toScreen, toScreen,
                                     speedMPH, type, name, false, false);
}

float TrafficManager::GetWaveDuration(int wave) const
{
    auto latestOnScreen = [this](int w, bool& found) {
        float latest = 0.0f;
        found = false;
        for (const PotentialTrafficVehicle& entry : maPotentialVehicles) {
            if (entry.getWaveIndex() != w)
                continue;
            const float t = entry.getSpawnTime() + entry.getTimeToOnscreen();
            latest = found ? std::max(latest, t) : t;
            found = true;
        }
        return latest;
    };
    bool found = false;
    const float end = latestOnScreen(wave, found);
    if (!found)
        return 0.0f;
    bool previousFound = false;
    const float previous = wave >= 1 ? latestOnScreen(wave - 1, previousFound) : 0.0f;
    return end - (previousFound ? previous : 0.0f);
}

bool TrafficManager::CompareVehicles(const PotentialTrafficVehicle& a, const PotentialTrafficVehicle& b)
{
    // Truncated toward zero without converting to an integer (no overflow for any time).
    const float d = std::trunc(a.getSpawnTime() - b.getSpawnTime());
    if (d > 0.0f)
        return true;
    if (d < 0.0f)
        return false;
    return a.getSplineNameRef().compare(b.getSplineNameRef()) > 0;
}

void TrafficManager::SortSchedule(vystl::vector<PotentialTrafficVehicle>& schedule)
{
    // A stable insertion sort: an entry moves in front of those it compares before, and no
    // further. It needs no transitivity, so the comparison's whole-second steps cannot send it
    // out of range as a library sort may.
    for (size_t i = 1; i < schedule.size(); ++i) {
        PotentialTrafficVehicle entry = schedule[i];
        size_t j = i;
        while (j > 0 && CompareVehicles(entry, schedule[j - 1])) {
            schedule[j] = schedule[j - 1];
            --j;
        }
        schedule[j] = entry;
    }
}

void TrafficManager::GenerateArrows()
{
    maArrowInitialisationList.clear();
    for (const PotentialTrafficVehicle& entry : maPotentialVehicles) {
        const int index = FindSplineIndex(entry.getSplineNameRef());
        const int lane = index >= 0 && maTrafficSplines[static_cast<size_t>(index)] != nullptr
                             ? maTrafficSplines[static_cast<size_t>(index)]->miStartLane
                             : -1;
        maArrowInitialisationList.push_back(std::make_unique<ArrowInitializationData>(
            ArrowInitializationData{index, lane, entry.getWaveIndex(), entry.getArrowId()}));
    }
}

const ObjectId* TrafficManager::GetObjectIdFromArrowId(int wave, ArrowId arrow) const
{
    for (const PotentialTrafficVehicle& entry : maPotentialVehicles) {
        if (entry.getArrowId().getDEBUGValue() != arrow.getDEBUGValue())
            continue;
        if (entry.getHasCrashed())
            return nullptr;
        if (entry.getWaveIndex() == wave || arrow.getIsSpecialVehicle())
            return entry.getId();
        return nullptr;
    }
    return nullptr;
}

bool TrafficManager::IsTrafficVehicleCrashedOrEscaped(int /*wave*/, ArrowId arrow) const
{
    for (const PotentialTrafficVehicle& entry : maPotentialVehicles) {
        if (entry.getArrowId().CompareTo(arrow) != 0)
            continue;
        if (entry.getHasCrashed())
            return true;
        if (!entry.getHasSpawned())
            return false;
        return entry.getId() == nullptr;
    }
    return !arrow.getIsSpecialVehicle();
}

} // namespace ZarvoLib
