// Spawning from the schedule (with special substitutes and the looping modes' passes), the lane
// and road measures the special-vehicle calls use, and the escape watch.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "ZarvoLibPulse/SuperFeatureState.h"
#include "ZarvoLibVehicleRows/VehicleRows.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibWorld/GameModes.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibWorld/TrafficVehicles.h"
#include "ZarvoLibWorld/TrafficManager.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibRendering/WorldScreenScenery.h"
#include "ZarvoLibWorld/HUDRequests.h"

namespace ZarvoLib {

namespace {

// Endless mode lets no vehicle in during the level's last seconds.
constexpr float KF_ENDLESS_NO_SPAWN_TIME = 3.0f;
// Lane emptiness: the spline is walked in steps of this length, a vehicle this near a step
// occupies it (m), and a distance back this far from the play area's edge by default.
constexpr float KF_EMPTINESS_STEP = 10.0f;
constexpr float KF_EMPTINESS_NEAR = 10.0f;
constexpr float KF_EMPTINESS_BACK = 5.0f;
// A lane's factor is this less one for each vehicle near its spline, and less one more for a
// spline that is not straight: 100 is an empty straight spline, 97 a straight one with three
// vehicles on it.
constexpr float KF_EMPTINESS_FULL = 100.0f;
// Lane clearances are counted up to this distance (m).
constexpr float KF_MAX_CLEARANCE = 200.0f;
// The arcade escape zoom's camera conditions: zoom types of the last-escape zoom and below in
// priority; the last-vehicle zoom's type; the first move's state.
constexpr int KI_LAST_VEHICLE_ZOOM = ZoomManager::E_ZOOM_LAST_VEHICLE;
constexpr int KI_LAST_ESCAPE_ZOOM = ZoomManager::E_ZOOM_LAST_ESCAPE;

// The ambulance is the type of that name. The type table's look-up answers a missing name with its
// first type, which would make an ordinary car the ambulance on a stage without one.
bool IsAmbulance(const VehicleType* type)
{
    // Kept as a string, so that most names differ by their length alone (every vehicle is asked
    // each step).
    static const vystl::wstring kAmbulance = VehicleRows::KS_AMBULANCE;
    // A vehicle without a type is never the ambulance, so callers need no check of their own.
    return type != nullptr && type->mName == kAmbulance;
}

bool IsLooping()
{
    const GameModes::EGameMode mode = GameModes::getCurrentGameMode();
    return mode == GameModes::E_GAME_MODE_ARCADE || mode == GameModes::E_GAME_MODE_ENDLESS;
}

} // namespace

// The planned speeds run on through the passes instead of starting again. With 10 waves cycling
// back to 4, each pass adds 6: on the second repeat wave 5 reads index 6 * 2 + 5 = 17, or index 11
// if only 12 speeds are planned.
float TrafficManager::GetWaveSpeed(int wave) const
{
    // The clamp below needs at least one speed, or its upper bound would be -1.
    if (maWaveSpeeds.empty())
        return 0.0f;
    const int waves = mpTraffic != nullptr ? static_cast<int>(mpTraffic->maWaves.size()) : 0;
    const int cycleBack = mpStage != nullptr ? mpStage->miWaveToCycleBackTo : 0;
    // Each pass uses the next block of wave numbers; past the planned speeds the last one holds.
    const long long index = static_cast<long long>(waves - cycleBack) * miNumLoops + wave;
    const long long last = static_cast<long long>(maWaveSpeeds.size()) - 1;
    return maWaveSpeeds[static_cast<size_t>(std::clamp(index, 0LL, last))];
}

// Follows the highest wave that has had time to come on screen, not the newest one spawned. Spawn
// gives this speed to the entries of vehicles made outside the schedule.
float TrafficManager::getCurrentWaveSpeed() const
{
    return GetWaveSpeed(miHighestWaveOnScreen);
}

void TrafficManager::UpdateSpawnNewVehicles()
{
    // Set before the early returns, so it reads true while spawning is held back, yet no new pass
    // starts then because the returns skip the restart at the end.
    mbAllSpawned = true;
    if (SuperFeatureState::IsPlayingEndSequence())
        return;
    if (GameModes::getCurrentGameMode() == GameModes::E_GAME_MODE_ENDLESS &&
        !HUDRequests::Get().IsTimeRemaining(KF_ENDLESS_NO_SPAWN_TIME))
        return;

    for (size_t i = 0; i < maPotentialVehicles.size(); ++i) {
        PotentialTrafficVehicle& entry = maPotentialVehicles[i];
        if (entry.getHasSpawned()) {
            // A spawned entry raises the wave on screen only after its travel time to the screen's
            // edge has passed as well.
            if (entry.getSpawnTime() + entry.getTimeToOnscreen() < mfTime)
                miHighestWaveOnScreen = std::max(miHighestWaveOnScreen, entry.getWaveIndex());
            continue;
        }
        // Cleared even if this entry spawns below, so a looping mode restarts on a later step than
        // the one that spawns the last entry.
        mbAllSpawned = false;
        // An entry due exactly now waits. After a restart the clock may stand at the first
        // replayed entry's own spawn time, and that entry comes once the clock has moved on.
        if (!(entry.getSpawnTime() < mfTime))
            continue;
        const int splineIndex = FindSplineIndex(entry.getSplineNameRef());
        // The entry stays unspawned: it is tried again on the next step and keeps the pass open
        // meanwhile.
        if (splineIndex < 0)
            continue;
        if (entry.getWaveIndex() > miCurrentLoopedWave)
            miCurrentLoopedWave = entry.getWaveIndex();
        VehicleType* type = entry.getVehicleType();
        const float speed = GetWaveSpeed(entry.getWaveIndex());

        bool special = false;
        // Substitutes are used up strictly from the front, one for each spawning entry, and a row
        // behind the front waits even if its own count is reached. The count must be exceeded: a
        // row with 5 takes effect from the sixth crash.
        if (!maSpecialVehicles.empty() && maSpecialVehicles.front().miZudavCount < miNumCrashed) {
            type = VehicleTypes::FindVehicle(maSpecialVehicles.front().mTypeName);
            // Erased only after the name has been read for the look-up, since the row is gone
            // afterwards.
            maSpecialVehicles.erase(maSpecialVehicles.begin());
            special = true;
        }
        // Worked out after the substitution, so that the distance is asked for the type that is
        // really spawned.
        const float start = entry.getSpawnOnEdgeOfScreen()
                                ? GetSplineDistanceJustOffPlayArea(entry.getSplineNameRef(), type, false)
                                : 0.0f;
        ITrafficVehicles& vehicles = TrafficVehicles::Get();
        // The vehicle is handed the stage's own spline, not a copy. A substitute keeps its wave's
        // speed unless that is below the special minimum.
        TrafficVehicle* vehicle = vehicles.NewTrafficVehicleSplined(
            special, maTrafficSplines[static_cast<size_t>(splineIndex)], splineIndex, type, start,
            special ? std::max(KF_MIN_SPECIAL_SPEED, speed) : speed, false, entry.getArrowId());
        // Without the vehicles' classes nothing is made, and the entry counts as spawned and gone.
        if (vehicle != nullptr) {
            maVehicles.push_back(vehicle);
            entry.setId(vehicles.getId(vehicle));
        }
        entry.setHasSpawned(true);
    }

    if (mbAllSpawned && IsLooping()) {
        // Counted before the next entries spawn, as GetWaveSpeed uses it to move on to the next
        // block of speeds.
        ++miNumLoops;
        miCurrentLoopedWave = mpStage != nullptr ? mpStage->miWaveToCycleBackTo : 0;
        miHighestWaveOnScreen = 0;
        for (PotentialTrafficVehicle& entry : maPotentialVehicles) {
            // Waves before the cycle-back wave keep their spawned mark and so run only once.
            if (entry.getWaveIndex() >= miCurrentLoopedWave) {
                entry.setHasCrashed(false);
                entry.setHasSpawned(false);
                entry.setId(nullptr);
                // Rewinds the clock to the earliest replayed entry and never moves it forward: at
                // 95, with replayed entries due at 40 and 52, it goes back to 40.
                mfTime = std::min(mfTime, entry.getSpawnTime());
            }
        }
    }
}

// Enters a vehicle made outside the schedule into both lists. The vehicle must not be null; the
// special and bad cop spawns return before this call if none was made.
void TrafficManager::Spawn(TrafficVehicle* vehicle, ObjectId& outId, ArrowId arrow, VehicleType* type)
{
    ITrafficVehicles& vehicles = TrafficVehicles::Get();
    maVehicles.push_back(vehicle);
    // Growing this list can move its entries, so no reference to one may be held across a call to
    // Spawn.
    maPotentialVehicles.emplace_back(vehicles.getId(vehicle), arrow, -1, 0.0f, 0.0f, getCurrentWaveSpeed(),
                                     type, vystl::wstring(), true, true);
    outId = *vehicles.getId(vehicle);
}

float TrafficManager::GetEmptynessFactor(const Lane* lane, int /*unused*/, float /*unused2*/,
                                         float /*unused3*/, bool straightOnly, bool reverse,
                                         float distanceBack, Vector3& position, float& heading,
                                         TrafficSpline& spline, int& splineIndex, float& distance)
{
    position = Vector3();
    heading = 0.0f;
    splineIndex = 0;
    distance = 0.0f;
    // A spline without info counts as straight.
    auto straightAhead = [this](int index) {
        const TrafficSpline* s = maTrafficSplines[static_cast<size_t>(index)];
        return s->mpSplineInfo == nullptr || s->mpSplineInfo->getStraightAhead();
    };
    // If the lane has no straight spline at all, straightOnly is waived, so such a lane can still
    // be used.
    bool noStraight = true;
    for (int index : lane->maSplines)
        noStraight = noStraight && !straightAhead(index);

    float best = 0.0f;
    bool found = false;
    const Vector4 rect = mPlayAreaRectangle;
    for (int index : lane->maSplines) {
        const TrafficSpline* original = maTrafficSplines[static_cast<size_t>(index)];
        // Written into the manager's own spline, given room for the stage's longest at its load.
        TrafficSpline& candidate = mEmptinessCandidate;
        if (reverse)
            original->ReverseInto(candidate);
        else
            original->CloneInto(candidate);
        const bool straight = straightAhead(index);
        if (!(straight || !straightOnly || noStraight))
            continue;
        float d = 0.0f;
        if (!candidate.GetNextInPlayAreaPoint(0.0f, &rect, d))
            continue;
        // A given distance back is taken in full and may go below zero: entering at 12 with 30
        // back gives -18, which the spline places at its first point. The default stops at the
        // spline's start instead.
        d = distanceBack > 0.0f ? d - distanceBack : std::max(0.0f, d - KF_EMPTINESS_BACK);
        // The handicap lets a straight spline win over an equally empty one that turns. A straight
        // one with two vehicles and a turning one with one both score 98, and the earlier in the
        // lane is kept.
        float occupied = straight ? 0.0f : 1.0f;
        const float length = candidate.getTotalLength();
        for (TrafficVehicle* vehicle : maVehicles) {
            const Vector3 p = TrafficVehicles::Get().getPosition(vehicle);
            for (float s = 0.0f; s < length; s += KF_EMPTINESS_STEP) {
                const Vector3 q = candidate.PositionAlongSpline(s);
                const float dx = q.X - p.X;
                const float dy = q.Y - p.Y;
                // Steps are as long as this radius, so halfway between two of them a vehicle is
                // still found up to about 8.6 m to the side.
                if (dx * dx + dy * dy < KF_EMPTINESS_NEAR * KF_EMPTINESS_NEAR) {
                    occupied += 1.0f;
                    // Each vehicle counts once, however many steps it is near.
                    break;
                }
            }
        }
        const float factor = KF_EMPTINESS_FULL - occupied;
        if (factor > best) {
            best = factor;
            found = true;
            position = candidate.PositionAlongSpline(d);
            heading = candidate.GetRotationAlongSplineRadians(d);
            spline = candidate;
            splineIndex = index;
            distance = d;
        }
    }
    return found ? best : -1.0f;
}

// Tells how far the vehicle nearest to the entry has come into the play area on this start lane.
// With the entry at 12 and vehicles at 9 and 40 the answer is 28, as the first is not in yet.
// FLT_MAX means that no vehicle counts.
float TrafficManager::GetEarliestDistanceOfVehicleOnLane(int lane)
{
    float best = FLT_MAX;
    ITrafficVehicles& vehicles = TrafficVehicles::Get();
    for (TrafficVehicle* vehicle : maVehicles) {
        if ((vehicles.getType(vehicle) & Object::E_TYPE_SPLINED_TRAFFIC) == 0)
            continue;
        float distance = FLT_MAX;
        float entry = FLT_MAX;
        if (vehicles.getIsCrashing(vehicle)) {
            distance = vehicles.GetVehiclesDistanceAlongLane(vehicle, lane, true, entry);
        } else if (vehicles.getTrafficSpline(vehicle)->miStartLane == lane) {
            distance = vehicles.getSplineDistance(vehicle);
            // A failed search writes the spline's length into entry, so it is set back to FLT_MAX,
            // which makes the test below drop the vehicle.
            if (!vehicles.getTrafficSpline(vehicle)->GetNextInPlayAreaPoint(0.0f, &mPlayAreaRectangle, entry))
                entry = FLT_MAX;
        } else {
            continue;
        }
        if (distance >= entry && distance < FLT_MAX)
            best = std::min(best, distance - entry);
    }
    return best;
}

// The counterpart for end lanes: the distance the foremost vehicle still has to the play area's
// edge. It can be negative for a vehicle past the edge, and GetClearestRoad adds it as it is.
float TrafficManager::GetEarliestDistanceOfVehicleOnLaneFromEnd(int lane)
{
    float best = FLT_MAX;
    ITrafficVehicles& vehicles = TrafficVehicles::Get();
    for (TrafficVehicle* vehicle : maVehicles) {
        if ((vehicles.getType(vehicle) & Object::E_TYPE_SPLINED_TRAFFIC) == 0)
            continue;
        const TrafficSpline* spline = vehicles.getTrafficSpline(vehicle);
        if (vehicles.getIsCrashing(vehicle)) {
            float entry = FLT_MAX;
            const float distance = vehicles.GetVehiclesDistanceAlongLane(vehicle, lane, false, entry);
            if (distance < FLT_MAX)
                best = std::min(best, entry - distance);
        } else if (spline->miEndLane == lane) {
            float edge = 0.0f;
            // A good cop is measured from where its spline enters the play area, so its gap grows
            // as it drives, while the others' gaps shrink.
            if ((vehicles.getType(vehicle) & Object::E_TYPE_GOOD_COP) != 0) {
                spline->GetNextInPlayAreaPoint(0.0f, &mPlayAreaRectangle, edge);
                best = std::min(best, vehicles.getSplineDistance(vehicle) - edge);
            } else {
                spline->GetPreviousInPlayAreaPoint(spline->getTotalLength(), false, edge);
                best = std::min(best, edge - vehicles.getSplineDistance(vehicle));
            }
        }
    }
    return best;
}

// Compares roads by the mean clearance of their lanes. The cap keeps an empty lane's FLT_MAX from
// swamping the rest: one empty lane and one with 40 m give (200 + 40) / 2 = 120. The first of
// equal roads wins, null means none has a mean above zero, and the stage keeps ownership.
Road* TrafficManager::GetClearestRoad(int minLanes)
{
    if (mpStage == nullptr)
        return nullptr;
    Road* clearest = nullptr;
    float best = 0.0f;
    for (const auto& road : mpStage->maRoads) {
        const size_t lanes = road->maStartLanes.size() + road->maEndLanes.size();
        // A road without lanes is passed over even for a minLanes of zero, since the mean divides
        // by the count.
        if (static_cast<int>(lanes) < minLanes || lanes == 0)
            continue;
        float sum = 0.0f;
        for (int lane : road->maStartLanes)
            sum += std::min(KF_MAX_CLEARANCE, GetEarliestDistanceOfVehicleOnLane(lane));
        for (int lane : road->maEndLanes)
            sum += std::min(KF_MAX_CLEARANCE, GetEarliestDistanceOfVehicleOnLaneFromEnd(lane));
        const float mean = sum / static_cast<float>(lanes);
        if (mean > 0.0f && mean > best) {
            best = mean;
            clearest = road.get();
        }
    }
    return clearest;
}

bool TrafficManager::GetLastVehicleEscapeInfo(Vehicle*& vehicle, float& time)
{
    vehicle = nullptr;
    time = FLT_MAX;
    if (GameModes::getCurrentGameMode() == GameModes::E_GAME_MODE_ENDLESS)
        return false;

    maCandidates.clear();
    ITrafficVehicles& vehicles = TrafficVehicles::Get();
    for (TrafficVehicle* traffic : maVehicles) {
        const float t = vehicles.TimeUntilEscaped(traffic);
        // Written negated so that a time that is not a number is dropped too.
        if (!(t < KF_ESCAPE_CANDIDATE_TIME))
            continue;
        if (vehicles.getVehicleType(traffic)->mbCountsAsEscape) {
            WorldScreenScenery::mEscapeGlowManager.AddEscapeGlow(vehicles.getId(traffic), false);
            maCandidates.push_back({t, vehicles.GetVehicle(traffic)});
            continue;
        }
        // Reached only by types that do not count as escapes: such an ambulance gets its own kind
        // of glow but never uses up the allowance.
        if (IsAmbulance(vehicles.getVehicleType(traffic)))
            WorldScreenScenery::mEscapeGlowManager.AddEscapeGlow(vehicles.getId(traffic), true);
    }

    maEscapingIds.clear();
    for (const EscapingVehicle& candidate : maCandidates) {
        if (candidate.time < KF_ESCAPING_TIME)
            maEscapingIds.push_back(*vehicles.getId(candidate.vehicle));
    }

    const int allowed = WorldScreenObjects::getMaxEscapingVehicles() - miNumEscaped;
    // With 5 escapes allowed and 3 gone, two candidates are enough to report. Once the allowance
    // is used up, nothing is reported.
    if (allowed >= 1 && static_cast<int>(maCandidates.size()) >= allowed) {
        vehicle = maCandidates[static_cast<size_t>(allowed - 1)].vehicle;
        time = maCandidates[static_cast<size_t>(allowed - 1)].time;
        return true;
    }
    // Reached only while the candidates cannot yet use up the allowance, as the return above comes
    // first.
    if (GameModes::getCurrentGameMode() == GameModes::E_GAME_MODE_ARCADE && !maCandidates.empty())
        PointCameraAt(maCandidates.front().vehicle);
    return false;
}

void TrafficManager::PointCameraAt(const Vehicle* vehicle)
{
    Camera& camera = WorldScreenCamera::mCamera;
    const ZoomManager& zoom = camera.mZoomManager;
    const int type = camera.getGetCurrentZoomType();
    const ObjectId* id = TrafficVehicles::Get().getId(vehicle);
    // Must be read before the zoom's target is replaced below, or it would hold for every vehicle.
    const bool following = ZoomManager::mZoomTrafficId.miSerial == id->miSerial;
    if (type == KI_LAST_VEHICLE_ZOOM ||
        (type == KI_LAST_ESCAPE_ZOOM && (zoom.miZoomState == ZoomManager::E_STATE_FIRST_MOVE || following)))
        return;
    // The target changes even if no zoom is started below, so a last-escape zoom past its first
    // move can pass to another vehicle.
    ZoomManager::mZoomTrafficId = *id;
    if (type >= KI_LAST_ESCAPE_ZOOM && (camera.getIsLocked() || SuperFeatureState::IsPlayingEndSequence()))
        camera.StartLastEscapeZoom();
}

bool TrafficManager::GetAmbulanceEscapeInfo(Vehicle*& vehicle)
{
    vehicle = nullptr;
    ITrafficVehicles& vehicles = TrafficVehicles::Get();
    for (TrafficVehicle* traffic : maVehicles) {
        // Any time below FLT_MAX will do here, without the limit the escape candidates have, and
        // the first match in the list is taken.
        if (IsAmbulance(vehicles.getVehicleType(traffic)) && vehicles.TimeUntilEscaped(traffic) < FLT_MAX) {
            vehicle = vehicles.GetVehicle(traffic);
            return true;
        }
    }
    return false;
}

bool TrafficManager::CompareEscaping(const EscapingVehicle& a, const EscapingVehicle& b)
{
    const float d = std::trunc(a.time - b.time);
    if (d > 0.0f)
        return true;
    ITrafficVehicles& vehicles = TrafficVehicles::Get();
    return d == 0.0f && vehicles.getId(a.vehicle)->miSerial > vehicles.getId(b.vehicle)->miSerial;
}

} // namespace ZarvoLib
