// The traffic manager's life cycle, per-step update, removal and escape counting, failsafe,
// explosion queue, models and queries.
#include "ZarvoLibWorld/TrafficManager.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <limits>

#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibPulse/SuperFeatureState.h"
#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibResources/ResourceManager.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibWorld/PhysicsLock.h"
#include "ZarvoLibWorld/WorldEvents.h"
#include "ZarvoLibWorld/PlayedStages.h"
#include "ZarvoLibWorld/SpecialVehicleInfo.h"
#include "ZarvoLibRendering/WorldScreenCamera.h"
#include "ZarvoLibWorld/IPlayEvents.h"
#include "ZarvoLibWorld/WorldScreenObjects.h"
#include "ZarvoLibWorld/HUDRequests.h"
#include "ZarvoLibWorld/FeatureQuery.h"
#include "ZarvoLibRendering/Ground.h"
#include "ZarvoLibWorld/PlayerVehicleCalls.h"
#include "ZarvoLibWorld/TrafficVehicles.h"
#include "ZarvoLibWorld/VehicleCalls.h"

namespace ZarvoLib {

using Microsoft::Xna::Framework::HardwareInterface;

// Owns the live traffic vehicles of a stage in maVehicles and runs them from stage start to
// unload. Update is the entry point per frame: it works off any pre-roll, then UpdateStep spawns,
// updates, removes, tracks escapes, applies the failsafe and sets off queued explosions, in that
// order. Vehicles are deleted through RemoveVehicleAt or DeleteAllVehicles, so that the explosion
// queue keeps no pointer to a freed one. LoadLevel has to be called repeatedly until it returns
// true, and InitializeCurrentStageData sets up each stage from PlayedStages and Ground.
const vystl::wstring TrafficManager::ksModelFolder = u"Vehicles\\Models\\";

namespace {

constexpr float KF_TRAFFIC_MANAGER_MONITOR_BUDGET = 50.0f;
// Room for the vehicles a stage keeps at once, made as the stage starts: the traffic vehicles'
// pool holds 64, so a vehicle spawned or set alight during play makes no heap call for its place
// in the lists.
constexpr std::size_t KU_RESERVED_VEHICLES = 64;

// A traffic vehicle as the vehicle and the world object it is: the vehicles' classes sit above the
// world, which asks them through their calls.
Vehicle* AsVehicle(TrafficVehicle* vehicle)
{
    // The explosion queue and the VehicleCalls interface work with Vehicle pointers while
    // maVehicles holds TrafficVehicle pointers, so anything passed from the list to either of them
    // goes through this conversion first.
    return TrafficVehicles::Get().GetVehicle(vehicle);
}

Object* AsObject(Vehicle* vehicle)
{
    return VehicleCalls::Get().AsObject(vehicle);
}

Object* AsObject(TrafficVehicle* vehicle)
{
    return AsObject(AsVehicle(vehicle));
}

} // namespace

// May run more than once: the lists and the pre-roll are reset on each call, but the monitors are
// registered only while mMonitorPage is still -1, so a second call adds no duplicate page.
void TrafficManager::Construct()
{
    maEscapingIds.clear();
    maWaveSpeeds.clear();
    maArrowInitialisationList.clear();
    mfPreRollRemaining = 0.0f;
    if (mMonitorPage == -1) {
        mMonitorPage = HardwareInterface::AddPerformanceMonitorPage("Traffic Manager Update");
        mPreRollMon = HardwareInterface::AddPerformanceMonitor("Preroll", mMonitorPage,
                                                               KF_TRAFFIC_MANAGER_MONITOR_BUDGET);
        mSpawnMon = HardwareInterface::AddPerformanceMonitor("Spawn New Vehicles", mMonitorPage,
                                                             KF_TRAFFIC_MANAGER_MONITOR_BUDGET);
        mUpdateVehiclesMon = HardwareInterface::AddPerformanceMonitor("Update Vehicles", mMonitorPage,
                                                                      KF_TRAFFIC_MANAGER_MONITOR_BUDGET);
        mRemoveMon = HardwareInterface::AddPerformanceMonitor("Remove Old Vehicles", mMonitorPage,
                                                              KF_TRAFFIC_MANAGER_MONITOR_BUDGET);
        mLastEscapeMon = HardwareInterface::AddPerformanceMonitor("Last Vehicle Escape", mMonitorPage,
                                                                  KF_TRAFFIC_MANAGER_MONITOR_BUDGET);
        mFailsafeMon = HardwareInterface::AddPerformanceMonitor("Vehicle Failsafe", mMonitorPage,
                                                                KF_TRAFFIC_MANAGER_MONITOR_BUDGET);
        mExplodeMon = HardwareInterface::AddPerformanceMonitor("Vehicles About to Explode", mMonitorPage,
                                                               KF_TRAFFIC_MANAGER_MONITOR_BUDGET);
    }
}

// A negative index stands for a monitor that was not registered, and timing is then skipped. Each
// start in Update and UpdateStep is paired with a stop on the same index.
void TrafficManager::StartMonitor(int monitor) const
{
    if (monitor >= 0)
        HardwareInterface::StartPerformanceMonitor(monitor);
}

void TrafficManager::StopMonitor(int monitor) const
{
    if (monitor >= 0)
        HardwareInterface::StopPerformanceMonitor(monitor);
}

// ---- Models ----------------------------------------------------------------------------------

Model3D* TrafficManager::GetModel(const vystl::wstring& name)
{
    return ResourceManager::FindModelByFilename(name);
}

// Adds the folder in front of the name and keeps the list free of duplicates. An empty name, as
// for a variant without a model at that damage level, adds nothing, so no bare folder path reaches
// the loader.
void TrafficManager::AddModelFilepathToList(const vystl::wstring& name, vystl::vector<vystl::wstring>& list)
{
    if (name.empty())
        return;
    const vystl::wstring path = ksModelFolder + name;
    if (std::find(list.begin(), list.end(), path) == list.end())
        list.push_back(path);
}

// Collects three models per variant: undamaged and two damage levels. A type with 2 variants gives
// up to 6 paths, fewer when names are empty or shared. An unknown type name leaves the list as it
// was.
void TrafficManager::AddVehicleModelFilepathsToList(const vystl::wstring& typeName,
                                                    vystl::vector<vystl::wstring>& list)
{
    const VehicleType* type = VehicleTypes::FindVehicle(typeName);
    if (type == nullptr)
        return;
    for (int v = 0; v < type->GetModelVariantCount(); ++v) {
        AddModelFilepathToList(type->GetModelName(VehicleType::E_UNDAMAGED, v), list);
        AddModelFilepathToList(type->GetModelName(VehicleType::E_DAMAGE_1, v), list);
        AddModelFilepathToList(type->GetModelName(VehicleType::E_DAMAGE_2, v), list);
    }
}

// Undoes the prefix that AddModelFilepathToList adds: "Vehicles\Models\Car" becomes "Car". A path
// without a backslash comes back whole.
vystl::wstring TrafficManager::GetModelNameFromFilepath(const vystl::wstring& path)
{
    const size_t slash = path.find_last_of(u'\\');
    return slash == vystl::wstring::npos ? path : path.substr(slash + 1);
}

// Gathers the models a stage may need from three places: the vehicles scripted into its waves, its
// table of vehicle types and its special substitutes. Duplicates within the stage are dropped as
// paths are added. The stage must not be null.
vystl::vector<vystl::wstring> TrafficManager::GetModelFilepathList(StageData* stage)
{
    vystl::vector<vystl::wstring> list;
    const TrafficDefinition& traffic = stage->GetTraffic();
    for (const auto& wave : traffic.maWaves) {
        for (const TrafficInstanceDef& vehicle : wave->maScriptedVehicles) {
            // A scripted vehicle may have no type of its own; it then contributes no model here.
            if (vehicle.mpType != nullptr)
                AddVehicleModelFilepathsToList(vehicle.mpType->mName, list);
        }
    }
    for (const TrafficVehicleFrequency& row : traffic.maVehicleTypes)
        AddVehicleModelFilepathsToList(row.mName, list);
    // The substitutes come from the stage's own rows: the manager's list is only made at stage
    // start, after the level's models are loaded.
    for (const SpecialVehicleSubstitution& row : traffic.maSpecialVehicles)
        AddVehicleModelFilepathsToList(row.mName, list);
    return list;
}

// Works as a small state machine that is called until it returns true. State 1 gathers paths and
// starts the load, state 2 waits for it, state 3 is done. The first call returns false even if the
// resources are ready at once. A call in state 3 starts over from state 1, so callers should stop
// once they have seen true.
bool TrafficManager::LoadLevel()
{
    if (meLoadingState != 1 && meLoadingState != 2)
        meLoadingState = 1;
    if (meLoadingState == 1) {
        // The old keys and resources go before the new load, so a repeated load does not mix two
        // levels' models.
        maModelKeys.clear();
        mResourceList.Unload();
        vystl::vector<vystl::wstring> paths;
        for (int i = 0; i < PlayedStages::getLevelStageCount(); ++i) {
            for (const vystl::wstring& path : GetModelFilepathList(PlayedStages::getLevelStage(i))) {
                // Stages of one level often share vehicles. GetModelFilepathList removes
                // duplicates only within a stage, so they are removed here across stages.
                if (std::find(paths.begin(), paths.end(), path) == paths.end())
                    paths.push_back(path);
            }
        }
        mResourceList.Load(paths);
        meLoadingState = 2;
        return false;
    }
    if (!mResourceList.IsLoaded())
        return false;
    // The file paths are known through the handles, so the keys are made only once loading has
    // finished. They hold the bare model name without the folder.
    for (ResourceHandle& handle : mResourceList.getResourceHandles())
        maModelKeys.push_back(GetModelNameFromFilepath(ResourceManager::GetFilepath(&handle)));
    meLoadingState = 3;
    return true;
}

void TrafficManager::UnloadLevel()
{
    mResourceList.Unload();
}

// Requests the models of one more type through the same resource list as the level. It does not
// wait for them and adds nothing to maModelKeys.
void TrafficManager::LoadExtraVehicleModels(const vystl::wstring& typeName)
{
    vystl::vector<vystl::wstring> paths;
    AddVehicleModelFilepathsToList(typeName, paths);
    mResourceList.Load(paths);
}

// ---- Stages ----------------------------------------------------------------------------------

void TrafficManager::DeleteAllVehicles()
{
    // Deleting a vehicle takes it out of the queue too.
    for (TrafficVehicle* vehicle : maVehicles) {
        // The loop leaves the freed pointers in maVehicles until the clear after it, so nothing
        // called from here may walk that list.
        Object* object = AsObject(vehicle);
        object->Unload();
        RemoveVehicleFromAboutToExplodeList(AsVehicle(vehicle));
        // The object's virtual destructor frees the vehicle (into the traffic vehicles' pool).
        delete object;
    }
    maVehicles.clear();
    // The splines themselves are kept for the next stage; only the link to the deleted vehicle is
    // cut, which marks the entry as having no vehicle.
    for (SpecialSpline& kept : maSpecialSplines)
        kept.mpVehicle = nullptr;
}

// Removes one vehicle and the references to it, then closes the gap in the list. Later vehicles
// move down by one, so a caller looping by index must stay at the same index afterwards: removing
// index 2 of 5 puts the former index 3 at 2. The index must be in range, and no pointer to the
// vehicle may be used after the call.
void TrafficManager::RemoveVehicleAt(size_t index)
{
    TrafficVehicle* vehicle = maVehicles[index];
    for (PotentialTrafficVehicle& entry : maPotentialVehicles) {
        const ObjectId* id = entry.getId();
        // The id is read from the vehicle itself, so this has to happen before the delete. Serials
        // identify a vehicle, hence the loop can stop at the first match.
        if (id != nullptr && id->miSerial == TrafficVehicles::Get().getId(vehicle)->miSerial) {
            entry.setId(nullptr);
            break;
        }
    }
    FreeSpecialSpline(vehicle);
    Object* object = AsObject(vehicle);
    object->Unload();
    RemoveVehicleFromAboutToExplodeList(AsVehicle(vehicle));
    delete object;
    maVehicles.erase(maVehicles.begin() + static_cast<ptrdiff_t>(index));
}

bool TrafficManager::LoadStage()
{
    InitializeCurrentStageData();
    return true;
}

// Puts the manager into the state of a fresh stage; both loading and restarting go through here.
// Old vehicles go first, while the data they were made with is still in place. The stage and
// traffic pointers are set before the lists and arrows are created, since those depend on the
// current stage. With no current stage, both pointers stay null and the pre-roll is zero.
void TrafficManager::InitializeCurrentStageData()
{
    DeleteAllVehicles();
    maVehicles.reserve(KU_RESERVED_VEHICLES);
    maVehiclesAboutToExplode.clear();
    maVehiclesAboutToExplode.reserve(KU_RESERVED_VEHICLES);

    // Negative means no delay is running, so UpdateStep advances mfTime from the first step.
    mfDelay = -1.0f;
    miNumCrashed = 0;
    mfTime = 0.0f;
    mfTimeUntilLastVehicleEscaped = -1.0f;
    miNumLoops = 0;
    mfTimeSinceLastExplosion = 0.0f;
    miNumEscaped = 0;

    maTrafficSplines = Ground::mTrafficSplines;
    // Weighing a lane in play, and a call's choice, copy a spline into these.
    ReserveSplineRoom(mEmptinessCandidate);
    ReserveSplineRoom(mCallChoice);
    // The pool is filled up once and reused by later stages: on the next call it already has its
    // full size and the loop adds nothing. Each spline sits behind its own unique_ptr, so growing
    // the vector does not move it.
    while (maSpecialSplines.size() < KU_SPECIAL_SPLINES)
        maSpecialSplines.push_back({std::make_unique<TrafficSpline>(), nullptr});
    for (SpecialSpline& kept : maSpecialSplines)
        ReserveSplineRoom(*kept.mpSpline);
    const StageData* stage = PlayedStages::getCurrentStage();
    mpStage = stage;
    maStageRoads.clear();
    // Every road of the stage is listed by its index, in order. The null test comes first in the
    // condition so that a missing stage ends the loop before it is read.
    for (size_t r = 0; stage != nullptr && r < stage->maRoads.size(); ++r)
        maStageRoads.push_back(static_cast<int>(r));
    // Points into the stage's own data and is not owned here; UnloadStage sets it back to null.
    mpTraffic = stage != nullptr ? &stage->GetTraffic() : nullptr;
    miHighestWaveOnScreen = 0;
    mPlayAreaRectangle = WorldScreenObjects::GetPlayAreaRectangle(false);

    CreateListOfPotentialTrafficVehicles();
    CreateListOfSpecialVehicles();
    GenerateArrows();

    miCurrentLoopedWave = 0;
    // Only stores the time to simulate ahead. The next Update with a positive simulation step
    // works it off in one go.
    mfPreRollRemaining = mpTraffic != nullptr ? mpTraffic->mfTrafficPreRoll : 0.0f;
    maEscapingIds.clear();
    // The escape watch lists a vehicle at most once each.
    maEscapingIds.reserve(KU_RESERVED_VEHICLES);
    maCandidates.reserve(KU_RESERVED_VEHICLES);
    mEscapingAmbulanceId = ObjectId();
    mLastVehicleEscapingId = ObjectId();
    mbAllSpawned = false;
}

// Sound is stopped while the vehicles still exist, because StopAudio walks maVehicles and would
// find nothing after the delete.
void TrafficManager::RestartLevel()
{
    StopAudio();
    DeleteAllVehicles();
    maVehiclesAboutToExplode.clear();
    InitializeCurrentStageData();
}

void TrafficManager::OnStageTryAgain()
{
    RestartLevel();
}

// Since reserve never shrinks a vector, going over all stage splines leaves room for the longest
// one. With splines of 12, 40 and 7 points the capacity ends at 40 or more, so copying any of them
// in needs no new memory.
void TrafficManager::ReserveSplineRoom(TrafficSpline& spline) const
{
    for (const TrafficSpline* stageSpline : maTrafficSplines) {
        spline.mPoints.reserve(stageSpline->mPoints.size());
        spline.mName.reserve(stageSpline->mName.size());
    }
}

void TrafficManager::ReserveCallRoom(SpecialVehicleInfo& info) const
{
    ReserveSplineRoom(info.mSpline);
    info.mKind.reserve(KU_CALL_NAME_ROOM);
    info.mTypeName.reserve(KU_CALL_NAME_ROOM);
}

// Drops all that belongs to the stage and returns counters and timers to their idle values.
// StopAudio has to precede DeleteAllVehicles, as it needs the live vehicles. The special splines
// stay allocated for the next stage.
void TrafficManager::UnloadStage()
{
    maPotentialVehicles.clear();
    maSpecialVehicles.clear();
    StopAudio();
    maTrafficSplines.clear();
    mpTraffic = nullptr;
    mpStage = nullptr;
    maStageRoads.clear();
    maEscapingIds.clear();
    DeleteAllVehicles();
    maVehiclesAboutToExplode.clear();
    maVehicleTypeBag.clear();
    maWaveSpeeds.clear();
    maArrowInitialisationList.clear();
    mLastVehicleEscapingId = mEscapingAmbulanceId = ObjectId();
    mfTimeSinceLastExplosion = 0.0f;
    miNumEscaped = miCurrentLoopedWave = miHighestWaveOnScreen = miNumCrashed = miNumLoops = 0;
    miLeftTurnCount = miRightTurnCount = miLeftTurnEvery = miRightTurnEvery = 0;
    mfTime = 0.0f;
    mfDelay = -1.0f;
    mfTimeUntilLastVehicleEscaped = -1.0f;
    mbAllSpawned = false;
    mfPreRollRemaining = 0.0f;
}

void TrafficManager::RemovePhysics()
{
    for (TrafficVehicle* vehicle : maVehicles)
        AsObject(vehicle)->RemovePhysics();
}

void TrafficManager::StopAudio()
{
    for (TrafficVehicle* vehicle : maVehicles)
        AsObject(vehicle)->StopAudio();
}

// Emptying the queue keeps vehicles that were already waiting to explode from going off during the
// end sequence.
void TrafficManager::PrepareVehiclesForEndSequence()
{
    for (TrafficVehicle* vehicle : maVehicles)
        VehicleCalls::Get().PrepareForEndSequence(AsVehicle(vehicle));
    maVehiclesAboutToExplode.clear();
}

// ---- Per step --------------------------------------------------------------------------------

void TrafficManager::Update(StepTime step)
{
    // Fades follow game time, so they go on even when the simulation step is zero and the rest of
    // this method is skipped. A vehicle that has faded out meanwhile is removed at the next step
    // that does simulate.
    const float gameDt = step.mfGameTimestep;
    for (TrafficVehicle* vehicle : maVehicles)
        AsObject(vehicle)->AdvanceFades(gameDt);

    const float dt = step.mfSimTimestep;
    if (dt <= 0.0f)
        return;

    // Runs the stage ahead within a single frame so that traffic is already on the road when play
    // begins. With 1.0 left and a step of 0.25 the loop runs 4 times, and the normal step below
    // follows as a fifth. The remaining time then stays at or below zero until a stage is set up
    // again.
    if (mfPreRollRemaining > 0.0f) {
        StartMonitor(mPreRollMon);
        Player& player = WorldScreenObjects::mPlayer;
        const IPlayerVehicleCalls& playerVehicles = PlayerVehicleCalls::Get();
        // The player's vehicle is brought to a halt so that it does not carry its speed through
        // the simulated time. It may have no body yet, hence the check.
        if (player.getHasAVehicle() &&
            playerVehicles.AsObject(player.getCurrentPlayerVehicle())->getBody() != nullptr)
            playerVehicles.AsObject(player.getCurrentPlayerVehicle())
                ->getBody()
                ->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        do {
            // Each pre-roll step is a simulation step of its own: per-step caches (the
            // objects' matrices) must not keep the transform of the frame's first step.
            Object::AdvanceStep();
            UpdateStep(step);
            // The world is stepped here because the frame's own physics step covers only one step.
            // One velocity and one position iteration keep the many steps cheap.
            if (WorldScreenObjects::mPhysicsWorld != nullptr)
                WorldScreenObjects::mPhysicsWorld->Step(dt, 1, 1);
            mfPreRollRemaining -= dt;
        } while (mfPreRollRemaining > 0.0f);
        StopMonitor(mPreRollMon);
    }
    UpdateStep(step);
}

// One simulation step of traffic, shared by pre-roll and normal play. Removal comes after the
// vehicles have moved and before the escape watch, so the watch does not consider a vehicle that
// has just gone. Explosions come last and therefore include vehicles queued earlier in the same
// step.
void TrafficManager::UpdateStep(StepTime step)
{
    const float dt = step.mfSimTimestep;
    // Stage time stands still while a delay runs. The step in which the delay runs out is still
    // spent on it, and mfTime starts moving with the next one.
    if (mfDelay > 0.0f)
        mfDelay -= dt;
    else
        mfTime += dt;
    mPlayAreaRectangle = WorldScreenObjects::GetPlayAreaRectangle(false);

    StartMonitor(mSpawnMon);
    UpdateSpawnNewVehicles();
    StopMonitor(mSpawnMon);

    StartMonitor(mUpdateVehiclesMon);
    const Vector4 focalArea = WorldScreenObjects::getFocalArea();
    // Indexed: a vehicle's update may queue explosions but never adds or removes vehicles.
    BeginVehiclePass();
    for (size_t i = 0; i < maVehicles.size(); ++i)
        TrafficVehicles::Get().Update(maVehicles[i], focalArea, step);
    EndVehiclePass();
    StopMonitor(mUpdateVehiclesMon);

    StartMonitor(mRemoveMon);
    UpdateRemoveOldVehicles();
    StopMonitor(mRemoveMon);

    StartMonitor(mLastEscapeMon);
    // The results are kept as ids instead of pointers, since the vehicle may be deleted before
    // they are read. During the end sequence the last values are left as they are.
    if (!SuperFeatureState::IsPlayingEndSequence()) {
        Vehicle* vehicle = nullptr;
        float time = FLT_MAX;
        if (GetLastVehicleEscapeInfo(vehicle, time)) {
            mLastVehicleEscapingId = *TrafficVehicles::Get().getId(vehicle);
            mfTimeUntilLastVehicleEscaped = time;
        } else {
            mLastVehicleEscapingId = ObjectId();
            mfTimeUntilLastVehicleEscaped = -1.0f;
        }
        Vehicle* ambulance = nullptr;
        mEscapingAmbulanceId =
            GetAmbulanceEscapeInfo(ambulance) ? *TrafficVehicles::Get().getId(ambulance) : ObjectId();
    }
    StopMonitor(mLastEscapeMon);

    StartMonitor(mFailsafeMon);
    UpdateVehicleFailsafe();
    StopMonitor(mFailsafeMon);

    StartMonitor(mExplodeMon);
    UpdateVehiclesAboutToExplode(step);
    StopMonitor(mExplodeMon);
}

void TrafficManager::BeginVehiclePass()
{
    // The pass number wraps to 1 instead of overflowing, which would be undefined for a signed
    // int, and skips 0 on the way.
    miVehiclePass = miVehiclePass == std::numeric_limits<int>::max() ? 1 : miVehiclePass + 1;
    mbUpdatingVehicles = true;
}

float TrafficManager::getTimeUntilLastVehicleEscaped() const
{
    // Inside, -1 means that no last escape is foreseen. Callers get FLT_MAX instead, so a test
    // such as "less than 3 seconds" is false in that case.
    return mfTimeUntilLastVehicleEscaped < 0.0f ? FLT_MAX : mfTimeUntilLastVehicleEscaped;
}

// Removes vehicles that are finished and reports why they left. Those already unloaded or faded
// out go without any event; those the vehicle calls declare unloadable are first sorted into
// escape or crash. Events are sent before RemoveVehicleAt, so listeners get a live vehicle, and
// they must not change maVehicles, as the index is used again afterwards.
void TrafficManager::UpdateRemoveOldVehicles()
{
    const bool endSequence = SuperFeatureState::IsPlayingEndSequence();
    ITrafficVehicles& vehicles = TrafficVehicles::Get();
    const IVehicleCalls& calls = VehicleCalls::Get();
    for (size_t i = 0; i < maVehicles.size();) {
        TrafficVehicle* vehicle = maVehicles[i];
        Vehicle* asVehicle = AsVehicle(vehicle);
        const Object* object = calls.AsObject(asVehicle);
        if (object->getIsUnloaded() || object->getIsFadedOut()) {
            RemoveVehicleAt(i);
            continue;
        }
        if (!calls.getIsUnloadable(asVehicle)) {
            ++i;
            continue;
        }
        if (!endSequence) {
            const IFeatureQuery& features = FeatureQuery::Get();
            const VehicleType* type = vehicles.getVehicleType(vehicle);
            const VehicleType* ambulance = features.GetAmbulanceType();
            const bool crashing = vehicles.getIsCrashing(vehicle);
            const bool shattered = calls.getIsShatteredState(AsVehicle(vehicle));
            // An ambulance that gets away takes one escape back: 3 becomes 2, while 0 stays 0. The
            // null test keeps a missing ambulance type from matching.
            if (!crashing && ambulance != nullptr && type == ambulance) {
                PlayEvents::Get().OnAmbulanceEscaped(vehicle);
                if (miNumEscaped > 0)
                    --miNumEscaped;
            } else if (!crashing && features.GetPizzaVanType() != nullptr &&
                       type == features.GetPizzaVanType()) {
                WorldEvents::Tell(&IWorldEventsListener::OnPizzaVanEscaped);
            } else if (!crashing && features.GetBankVanType() != nullptr &&
                       type == features.GetBankVanType()) {
                WorldEvents::Tell(&IWorldEventsListener::OnBankVanEscaped);
            } else if (!crashing) {
                // OnVehicleEscaped is told for any allowed, unshattered escape. The count and the
                // traffic events need more: the type must count as an escape, and no scoring
                // feature may be active unless the debug flag permits it.
                if (calls.getIsAllowedEscape(AsVehicle(vehicle)) && !shattered) {
                    WorldEvents::Tell(&IWorldEventsListener::OnVehicleEscaped, AsVehicle(vehicle));
                    if ((!features.AreScoringFeaturesActive() ||
                         WorldScreenCamera::mbDEBUGEscapesCountDuringFeatures) &&
                        type->mbCountsAsEscape) {
                        ++miNumEscaped;
                        WorldEvents::Tell(&IWorldEventsListener::OnTrafficEscaped);
                        PlayEvents::Get().OnTrafficEscaped(vehicle);
                    }
                }
            } else if (!shattered) {
                // A crashing vehicle that left the area in one piece gives the zero-score text.
                // One that exploded or is vanishing went another way, so it is not reported as
                // pushed off screen.
                const VehicleStates::EVehicleState state = calls.getCurrentState(AsVehicle(vehicle));
                if (state != VehicleStates::E_VEHICLE_STATE_EXPLODED &&
                    state != VehicleStates::E_VEHICLE_STATE_VANISHING &&
                    state != VehicleStates::E_VEHICLE_STATE_VANISHED) {
                    HUDRequests::Get().OnVehiclePushedOffScreen();
                    HUDRequests::Get().AddZeroScoreHUDText(vehicles.getPosition(vehicle), true);
                }
            }
        }
        RemoveVehicleAt(i);
    }
}

// Sets the weakest vehicle alight when too many are alive at once, so that a jam can clear. A
// single vehicle with health below 1 cancels this: healths 3, 0 and 4 ignite nothing. On equal
// health the earlier one in the list is taken, so 5, 2, 2 picks the second. The count must exceed
// the limit, not just reach it.
void TrafficManager::UpdateVehicleFailsafe()
{
    if (SuperFeatureState::IsPlayingEndSequence() || maVehicles.size() < 2)
        return;
    const IVehicleCalls& calls = VehicleCalls::Get();
    Vehicle* weakest = nullptr;
    int weakestHealth = 0;
    for (TrafficVehicle* traffic : maVehicles) {
        Vehicle* vehicle = AsVehicle(traffic);
        const int health = calls.getHealth(vehicle);
        if (health < 1)
            return;
        if (weakest == nullptr || health < weakestHealth) {
            weakest = vehicle;
            weakestHealth = health;
        }
    }
    if (static_cast<int>(maVehicles.size()) > KI_FAILSAFE_VEHICLE_COUNT)
        calls.Ignite(weakest, VehicleStates::KF_TIME_TO_EXPLODE);
}

// A vehicle already queued keeps its place; adding it again would leave a second pointer behind
// when RemoveVehicleFromAboutToExplodeList erases the first.
void TrafficManager::AddVehicleAboutToExplode(Vehicle* vehicle)
{
    if (std::find(maVehiclesAboutToExplode.begin(), maVehiclesAboutToExplode.end(), vehicle) ==
        maVehiclesAboutToExplode.end())
        maVehiclesAboutToExplode.push_back(vehicle);
}

void TrafficManager::RemoveVehicleFromAboutToExplodeList(const Vehicle* vehicle)
{
    const auto at = std::find(maVehiclesAboutToExplode.begin(), maVehiclesAboutToExplode.end(), vehicle);
    if (at != maVehiclesAboutToExplode.end())
        maVehiclesAboutToExplode.erase(at);
}

// Spaces explosions out in time. Vehicles are tried in queue order, and one that is not ready does
// not hold up those behind it. If two are ready and the gap has passed, the first goes off and
// resets the timer, and the second waits until the gap has passed again.
void TrafficManager::UpdateVehiclesAboutToExplode(StepTime step)
{
    mfTimeSinceLastExplosion += step.mfSimTimestep;
    const IVehicleCalls& calls = VehicleCalls::Get();
    for (size_t i = 0; i < maVehiclesAboutToExplode.size();) {
        Vehicle* vehicle = maVehiclesAboutToExplode[i];
        // A vehicle that is no longer physical leaves the queue without exploding.
        if (!AsObject(vehicle)->getIsPhysical()) {
            maVehiclesAboutToExplode.erase(maVehiclesAboutToExplode.begin() + static_cast<ptrdiff_t>(i));
            continue;
        }
        if (calls.getReadyToExplode(vehicle) && mfTimeSinceLastExplosion > KF_TIME_BETWEEN_EXPLOSIONS) {
            // The timer is reset and the entry erased before Explode is called, so whatever the
            // explosion adds to or takes from the queue cannot upset this index.
            mfTimeSinceLastExplosion = 0.0f;
            maVehiclesAboutToExplode.erase(maVehiclesAboutToExplode.begin() + static_cast<ptrdiff_t>(i));
            calls.Explode(vehicle);
            continue;
        }
        ++i;
    }
}

// ---- Events ----------------------------------------------------------------------------------

void TrafficManager::OnVehicleCrashed(const ObjectId* id)
{
    if (id != nullptr) {
        for (PotentialTrafficVehicle& entry : maPotentialVehicles) {
            const ObjectId* own = entry.getId();
            if (own != nullptr && own->miSerial == id->miSerial) {
                entry.setHasCrashed(true);
                break;
            }
        }
    }
    // Counts every call, even with a null id or one that matches no potential entry, and it counts
    // a vehicle twice if it is reported twice.
    ++miNumCrashed;
}

// Clears an area without any escape or crash event, so the counters do not change. A vehicle
// exactly at the radius is removed too. Box2D does not allow bodies to be destroyed while the
// world is stepping, hence the assertion at the top. The vehicle named by keep stays; a null keep
// spares none.
void TrafficManager::RemoveTrafficWithinRadius(Vector3 centre, float radius, const ObjectId* keep)
{
    AssertPhysicsUnlocked(WorldScreenObjects::mPhysicsWorld);
    for (size_t i = 0; i < maVehicles.size();) {
        TrafficVehicle* vehicle = maVehicles[i];
        const bool kept =
            keep != nullptr && TrafficVehicles::Get().getId(vehicle)->miSerial == keep->miSerial;
        if (!kept && (TrafficVehicles::Get().getPosition(vehicle) - centre).Length() <= radius) {
            RemoveVehicleAt(i);
            continue;
        }
        ++i;
    }
}

void TrafficManager::RemoveSkidReference(Skid* skid)
{
    for (TrafficVehicle* vehicle : maVehicles)
        VehicleCalls::Get().RemoveSkidReference(AsVehicle(vehicle), skid);
}

void TrafficManager::StopAllVehicleSnowSkids()
{
    for (TrafficVehicle* vehicle : maVehicles)
        TrafficVehicles::Get().StopSnowSkids(vehicle);
}

// Averages the vehicles inside the camera's view. The left and top edges belong to the view, the
// right and bottom ones do not: with a centre at 0 and a width of 10, a vehicle at -5 counts and
// one at 5 does not. With none in view the middle of the focal area is returned, which also avoids
// dividing by zero.
TrafficManager::Vector3 TrafficManager::GetAverageOnScreenTrafficPosition()
{
    const Camera& camera = WorldScreenCamera::mCamera;
    const Vector3 centre = camera.getLookAtPosition();
    const float left = centre.X - camera.mfViewWidth / 2.0f;
    const float top = centre.Y - camera.mfViewHeight / 2.0f;
    Vector3 sum;
    int count = 0;
    for (TrafficVehicle* vehicle : maVehicles) {
        const Vector3 p = TrafficVehicles::Get().getPosition(vehicle);
        if (p.X >= left && p.X < left + camera.mfViewWidth && p.Y >= top && p.Y < top + camera.mfViewHeight) {
            sum += p;
            ++count;
        }
    }
    if (count > 0)
        return sum / static_cast<float>(count);
    const Vector4 focal = WorldScreenObjects::getFocalArea();
    return Vector3((focal.X + focal.Z) / 2.0f, (focal.Y + focal.W) / 2.0f, 0.0f);
}

bool TrafficManager::AnyVehiclesOnFire() const
{
    return std::any_of(maVehicles.begin(), maVehicles.end(), [](TrafficVehicle* vehicle) {
        return VehicleCalls::Get().getCurrentState(AsVehicle(vehicle)) ==
               VehicleStates::E_VEHICLE_STATE_BURNING;
    });
}

// ---- Queries ---------------------------------------------------------------------------------

TrafficVehicle* TrafficManager::FindVehicle(const ObjectId* id) const
{
    if (id == nullptr)
        return nullptr;
    for (TrafficVehicle* vehicle : maVehicles) {
        if (TrafficVehicles::Get().getId(vehicle)->miSerial == id->miSerial)
            return vehicle;
    }
    return nullptr;
}

TrafficVehicle* TrafficManager::Find(const b2Body* body) const
{
    // Without this test a null argument would match the first vehicle that has no body.
    if (body == nullptr)
        return nullptr;
    for (TrafficVehicle* vehicle : maVehicles) {
        if (AsObject(vehicle)->getBody() == body)
            return vehicle;
    }
    return nullptr;
}

TrafficVehicle* TrafficManager::GetVehicle(int index) const
{
    return index >= 0 && index < getCarCount() ? maVehicles[static_cast<size_t>(index)] : nullptr;
}

// Gives the size of the list, not -1, for a vehicle that is not in it, so check the result against
// the car count before using it as an index.
int TrafficManager::GetIndex(const TrafficVehicle* vehicle) const
{
    const auto at = std::find(maVehicles.begin(), maVehicles.end(), vehicle);
    return static_cast<int>(at - maVehicles.begin());
}

bool TrafficManager::IsCrashing(const ObjectId* id) const
{
    const TrafficVehicle* vehicle = FindVehicle(id);
    return vehicle != nullptr && TrafficVehicles::Get().getIsCrashing(vehicle);
}

// An unknown id gives a default vector, which a caller cannot tell from a real position; use
// FindVehicle where the difference matters.
TrafficManager::Vector3 TrafficManager::CarPosition(const ObjectId* id) const
{
    TrafficVehicle* vehicle = FindVehicle(id);
    return vehicle != nullptr ? TrafficVehicles::Get().getPosition(vehicle) : Vector3();
}

TrafficManager::Vector3 TrafficManager::CarVelocity(const ObjectId* id) const
{
    TrafficVehicle* vehicle = FindVehicle(id);
    // A vehicle can be in the list without a body, for instance after RemovePhysics, and is then
    // reported as standing still.
    if (vehicle == nullptr || AsObject(vehicle)->getBody() == nullptr)
        return Vector3();
    const b2Vec2 v = AsObject(vehicle)->getBody()->GetLinearVelocity();
    return Vector3(v.x, v.y, 0.0f);
}

// ---- Drawing ---------------------------------------------------------------------------------

void TrafficManager::Draw(Camera& camera)
{
    // Indicators are drawn for all vehicles before any vehicle itself, and are left out of the
    // shadow pass so that they cast none.
    if (!WorldScreenCamera::IsDrawingShadow()) {
        for (TrafficVehicle* vehicle : maVehicles)
            VehicleCalls::Get().DrawIndicators(AsVehicle(vehicle), camera);
    }
    for (TrafficVehicle* vehicle : maVehicles)
        VehicleCalls::Get().Draw(AsVehicle(vehicle), camera);
}

void TrafficManager::DrawLights(Camera& camera)
{
    for (TrafficVehicle* vehicle : maVehicles)
        VehicleCalls::Get().DrawLights(AsVehicle(vehicle), camera);
}

void TrafficManager::DrawHealth(Camera& camera)
{
    for (TrafficVehicle* vehicle : maVehicles)
        VehicleCalls::Get().DrawHealth(AsVehicle(vehicle), camera);
}

void TrafficManager::DrawPuntDistances(Camera& camera)
{
    for (TrafficVehicle* vehicle : maVehicles)
        VehicleCalls::Get().DrawPuntDistance(AsVehicle(vehicle), camera);
}

void TrafficManager::DrawSmashbreakers(Camera& camera)
{
    for (TrafficVehicle* vehicle : maVehicles)
        VehicleCalls::Get().DrawSmashbreaker(AsVehicle(vehicle), camera);
}

void TrafficManager::AddBlobbyShadows()
{
    for (TrafficVehicle* vehicle : maVehicles)
        VehicleCalls::Get().AddBlobbyShadow(AsVehicle(vehicle));
}

} // namespace ZarvoLib
