#pragma once
// The junction's moving traffic: one object for the process (WorldScreen::mTrafficManager). At
// every stage start it plans the stage's whole traffic schedule from the stage's traffic
// definition (every range and every choice among equal candidates is drawn from the game's random
// generator, View::mRNG, so each play meets other traffic and one seed replays it); each
// simulation step it creates the vehicles whose time has come, updates them, removes those that
// have faded out or left the junction (counting escapes), watches the vehicles about to escape,
// burns down one vehicle when more than 30 healthy ones crowd the junction and fires queued
// explosions one at a time, more than 0.18 s apart. In the
// looping modes (arcade, endless) an exhausted schedule starts again from the stage's cycle-back
// wave, faster by the next block of wave speeds. The first update of a stage simulates its
// pre-roll at once, with the player's vehicle held.
//
// It owns its vehicles: it creates them, and unloads and deletes them on removal, at stage restart
// and at stage unload (call UnloadStage before the process ends). Queries by ObjectId compare
// serials only; queries by index are valid for 0 to getCarCount() - 1.
//
// Units: metres, seconds of the simulation step, speeds in miles per hour (MPHToMPS converts).
// Main thread only; nothing here runs inside the physics step except what the vehicles' contact
// handling calls (the explosion queue, Find).

#include <memory>
#include <span>
#include <string_view>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "XnaFramework/Vector4.h"
#include "ZarvoLibWorld/ArrowId.h"
#include "ZarvoLibResources/GameResourceList.h"
#include "ZarvoLibPulse/ObjectId.h"
#include "ZarvoLibWorld/PotentialTrafficVehicle.h"
#include "ZarvoLibWorld/StepTime.h"
#include "ZarvoLibWorld/TrafficSpline.h"

class b2Body;

namespace ZarvoLib {

class Camera;
class Lane;
class Model3D;
class Road;
class Skid;
class SpecialVehicleInfo;
class StageData;
class TrafficDefinition;
class TrafficVehicle;
class Vehicle;
class VehicleType;
class Wave;

class TrafficManager {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Vector4 = Microsoft::Xna::Framework::Vector4;
    using Matrix = Microsoft::Xna::Framework::Matrix;

    // An escape candidate: seconds until it leaves, and the vehicle.
    struct EscapingVehicle {
        float time;
        Vehicle* vehicle;
    };
    // A special vehicle that replaces the first scheduled one due once more than its zudav count
    // of traffic has crashed.
    struct SpecialVehicle {
        vystl::wstring mTypeName;
        int miZudavCount;
    };

    // Queued explosions fire more than this many seconds of simulation time apart.
    static constexpr float KF_TIME_BETWEEN_EXPLOSIONS = 0.18f;
    // The number of wave speeds planned (wave numbers 0 to 199); later waves keep the last.
    static constexpr int KI_NUM_WAVE_SPEEDS = 200;
    // More healthy vehicles than this and the weakest is ignited.
    static constexpr int KI_FAILSAFE_VEHICLE_COUNT = 30;
    // Vehicles leaving within these times are escape candidates, and escaping (s).
    static constexpr float KF_ESCAPE_CANDIDATE_TIME = 2.5f;
    static constexpr float KF_ESCAPING_TIME = 3.0f;
    // A special substitute drives at least this fast (mph).
    static constexpr float KF_MIN_SPECIAL_SPEED = 60.0f;
    // The model files' folder.
    static const vystl::wstring ksModelFolder;

    // The loading state of LoadLevel: 0 idle, 1 models requested, 2 waiting, 3 done.
    static inline int meLoadingState = 0;

    TrafficManager() = default;
    TrafficManager(const TrafficManager&) = delete;
    TrafficManager& operator=(const TrafficManager&) = delete;

    // Miles per hour to metres per second: x 1609.344 / 3600.
    static float MPHToMPS(float mph) { return mph * 1609.344f / 3600.0f; }

    // Life cycle (the world screen's).
    // Once per process: empties the lists and registers the performance monitors.
    void Construct();
    // The models of every stage of the current level, a step per call; true when loaded.
    bool LoadLevel();
    void UnloadLevel();
    // Plans the current stage's traffic; true.
    bool LoadStage();
    void UnloadStage();
    void RestartLevel();
    void OnStageTryAgain();
    // Destroys every vehicle's body (before a restart).
    void RemovePhysics();
    // Once per world update, by the step's times: fades (game time), then, when the simulation
    // advances, the pre-roll and a step.
    void Update(StepTime step);
    void StopAudio();
    // Every vehicle brakes (driving ones fade out); the explosion queue empties unexploded.
    void PrepareVehiclesForEndSequence();

    // One traffic step: the clock, spawning, the vehicles' updates, removal, the escape watch,
    // the failsafe and the explosion queue.
    void UpdateStep(StepTime step);
    void UpdateSpawnNewVehicles();
    void UpdateRemoveOldVehicles();
    void UpdateVehicleFailsafe();
    void UpdateVehiclesAboutToExplode(StepTime step);
    void InitializeCurrentStageData();

    // The explosion queue (no duplicates).
    void AddVehicleAboutToExplode(Vehicle* vehicle);
    void RemoveVehicleFromAboutToExplodeList(const Vehicle* vehicle);

    // Events and services.
    // The schedule entry of the vehicle is marked crashed; the crash count grows in any case.
    void OnVehicleCrashed(const ObjectId* id);
    // Removes every vehicle within the radius (boundary included) of the centre but the one kept.
    void RemoveTrafficWithinRadius(Vector3 centre, float radius, const ObjectId* keep);
    // The traffic clock stands still for the seconds given.
    void DelayTraffic(float seconds) { mfDelay = seconds; }
    void RemoveSkidReference(Skid* skid);
    void StopAllVehicleSnowSkids();
    // The mean position of the vehicles in the camera's view; the focal area's centre for none.
    Vector3 GetAverageOnScreenTrafficPosition();
    bool AnyVehiclesOnFire() const;

    // Models.
    vystl::vector<vystl::wstring> GetModelFilepathList(StageData* stage);
    static void AddVehicleModelFilepathsToList(const vystl::wstring& typeName,
                                               vystl::vector<vystl::wstring>& list);
    static void AddModelFilepathToList(const vystl::wstring& name, vystl::vector<vystl::wstring>& list);
    // The text after the last backslash.
    static vystl::wstring GetModelNameFromFilepath(const vystl::wstring& path);
    // The loaded traffic model of a model name; null when none is loaded.
    static Model3D* GetModel(const vystl::wstring& name);
    void LoadExtraVehicleModels(const vystl::wstring& typeName);
    const vystl::vector<vystl::wstring>& GetModelKeys() const { return maModelKeys; }
    // Test aid: the level's model keys as its load would leave them.
    void setModelKeys(const vystl::vector<vystl::wstring>& keys) { maModelKeys = keys; }

    // Getters.
    int getNumEscaped() const { return miNumEscaped; }
    void setNumEscaped(int escaped) { miNumEscaped = escaped; }
    int getCurrentLoopedWave() const { return miCurrentLoopedWave; }
    // Test aid: the wave the traffic has reached in its loop.
    void setCurrentLoopedWave(int wave) { miCurrentLoopedWave = wave; }
    const vystl::vector<std::unique_ptr<ArrowInitializationData>>& getArrowInitialisationList() const
    {
        return maArrowInitialisationList;
    }
    // Null when none.
    const ObjectId* getLastVehicleEscapingId() const
    {
        return mLastVehicleEscapingId.IsValid() ? &mLastVehicleEscapingId : nullptr;
    }
    const ObjectId* getEscapingAmbulanceId() const
    {
        return mEscapingAmbulanceId.IsValid() ? &mEscapingAmbulanceId : nullptr;
    }
    // The largest float when no vehicle is about to use the last escape.
    float getTimeUntilLastVehicleEscaped() const;
    int getNumTotal() const { return static_cast<int>(maPotentialVehicles.size()); }
    int getCarCount() const { return static_cast<int>(maVehicles.size()); }
    // Every vehicle, in index order.
    const vystl::vector<TrafficVehicle*>& getVehicles() const { return maVehicles; }
    int getNumLoops() const { return miNumLoops; }
    int getNumCrashed() const { return miNumCrashed; }
    float getTime() const { return mfTime; }
    float getPreRollRemaining() const { return mfPreRollRemaining; }
    // The number of the running pass of the vehicles' updates (a step's loop over every vehicle,
    // in which the physics never steps and the list never changes); 0 outside one.
    int getVehiclePass() const { return mbUpdatingVehicles ? miVehiclePass : 0; }
    // Opens a new pass and closes it (UpdateStep runs the vehicles' updates in one).
    void BeginVehiclePass();
    void EndVehiclePass() { mbUpdatingVehicles = false; }
    bool getAllSpawned() const { return mbAllSpawned; }
    const vystl::vector<PotentialTrafficVehicle>& getPotentialVehicles() const { return maPotentialVehicles; }
    const vystl::vector<float>& getWaveSpeeds() const { return maWaveSpeeds; }
    const vystl::vector<vystl::wstring>& getVehicleTypeBag() const { return maVehicleTypeBag; }
    const vystl::vector<Vehicle*>& getVehiclesAboutToExplode() const { return maVehiclesAboutToExplode; }
    const vystl::vector<ObjectId>& getEscapingIds() const { return maEscapingIds; }
    vystl::vector<SpecialVehicle>& getSpecialVehicles() { return maSpecialVehicles; }
    // The play area of the current step (WorldScreen::GetPlayAreaRectangle (false), taken once a
    // step so that every vehicle's escape time uses the same rectangle).
    Vector4 getPlayAreaRectangle() const { return mPlayAreaRectangle; }

    // Queries.
    TrafficVehicle* FindVehicle(const ObjectId* id) const;
    bool IsValid(const ObjectId* id) const { return FindVehicle(id) != nullptr; }
    TrafficVehicle* Find(const b2Body* body) const;
    // The vehicle at the index (not checked beyond the range: null outside it).
    TrafficVehicle* GetVehicle(int index) const;
    int GetIndex(const TrafficVehicle* vehicle) const;
    bool IsCrashing(const ObjectId* id) const;
    Vector3 CarPosition(const ObjectId* id) const;
    Vector3 CarVelocity(const ObjectId* id) const;
    const ObjectId* GetObjectIdFromArrowId(int wave, ArrowId arrow) const;
    bool IsTrafficVehicleCrashedOrEscaped(int wave, ArrowId arrow) const;

    // Drawing fan-outs.
    void Draw(Camera& camera);
    void DrawLights(Camera& camera);
    void DrawHealth(Camera& camera);
    void DrawPuntDistances(Camera& camera);
    void DrawSmashbreakers(Camera& camera);
    void AddBlobbyShadows();

    // Generation (at stage start).
    void CreateListOfPotentialTrafficVehicles();
    void CreateListOfVehicles();
    void GenerateAuthoredTrafficForWave(float waveStart, int wave);
    void GenerateProceduralTrafficForWave(float waveStart, int wave);
    void GenerateProceduralTrafficForRoad(int wave, float waveStart, const vystl::wstring& roadName,
                                          int roadEntry, const Wave* waveData, float speedMPH, int count);
    void GenerateProceduralVehicle(const Lane* lane, int wave, float waveStart, float timeInWave,
                                   float speedMPH);
    // A name drawn from the bag (and removed); null when the bag is empty.
    VehicleType* ChooseRandomVehicleType();
    float GetWaveDuration(int wave) const;
    float GetTimeToOnscreen(const vystl::wstring& splineName, const VehicleType* type, float speedMPH) const;
    float GetSplineDistanceJustOffPlayArea(const vystl::wstring& splineName, const VehicleType* type,
                                           bool fixedRectangle) const;
    float GetLatestVehicleOnscreenTimeThisWaveInRoad(int road, int wave, float waveStart,
                                                     float speedMPH) const;
    int CountVehiclesOnRoad(int road) const;
    // a before b: spawn times a - b truncated to whole seconds above 0, or, less than a second
    // apart, the spline names compared (UTF-16 units). Not a strict weak ordering.
    static bool CompareVehicles(const PotentialTrafficVehicle& a, const PotentialTrafficVehicle& b);
    // The schedule sorted by CompareVehicles with a stable insertion sort, which never relies on
    // the comparison being transitive.
    static void SortSchedule(vystl::vector<PotentialTrafficVehicle>& schedule);
    void GenerateArrows();

    // Special vehicles. A call looks for the emptiest entry lane (the largest positive emptiness
    // factor; the earlier lane on a tie) over the roads given (modulo the number of roads; only
    // their second entry lane with secondLaneOnly), fills the record with the lane's spline,
    // the delay and the speed, draws a special-vehicle arrow and tells the world screen. False,
    // and the record left as it was, when no lane has room.
    bool CallSpecialVehicle(std::u16string_view kind, std::u16string_view typeName,
                            std::span<const int> roads, float delay, float speed, float distanceBack,
                            bool straightOnly, bool secondLaneOnly, SpecialVehicleInfo* info);
    // The same over every road of the stage.
    bool CallSpecialVehicle(std::u16string_view kind, std::u16string_view typeName, float delay, float speed,
                            bool straightOnly, float distanceBack, SpecialVehicleInfo* info);
    // On a given stage lane (the good cops, on a lane of the clearest road): the record takes the
    // lane's best spline (reversed with reverse), the delay and the speed, a special-vehicle arrow
    // is drawn and the world screen told. False, and the record left as it was, when the lane is
    // not one of the stage's or none of its splines enters the play area.
    bool CallSpecialVehicle(std::u16string_view typeName, int lane, int road, float speed, float delay,
                            bool straightOnly, bool reverse, std::u16string_view kind,
                            SpecialVehicleInfo* info);
    // Gives a call's record room for any of the current stage's splines and for a kind and a type
    // name of up to KU_CALL_NAME_ROOM units, so that a call written into it in play makes no heap
    // call. Made at the stage's load, after the traffic's.
    void ReserveCallRoom(SpecialVehicleInfo& info) const;
    // The vehicle rows' longest type name has 19 units.
    static constexpr size_t KU_CALL_NAME_ROOM = 32;
    // Creates the vehicle of the kind's class ("good_cops", "ambulance", "taxi", "bank", "gas",
    // "bulldozer", "limo", "pizza", "ice_cream", "missile"; any other kind plain splined traffic)
    // on a copy of the spline, registers it, writes its id and adds its HUD pointer. Nothing when
    // the type is unknown or the spline index is not one of the stage's.
    void SpawnSpecialVehicle(const vystl::wstring& typeName, const vystl::wstring& kind,
                             const TrafficSpline* spline, int splineIndex, float distance, float speed,
                             ObjectId& outId, ArrowId arrow);
    // The bad cops' spawn point on the road (a number past the last road is the last road): the
    // emptiest entry lane's spawn position, heading and lane; false when no entry lane has room.
    // The float is not used.
    bool GetSpawnBadCopCarPoint(int road, float unused, Vector3& position, float& heading, int& lane);
    // A bad cop's call due after the delay on the lane: a new special-vehicle arrow for it, which
    // the world screen is told of (its HUD shows the incoming car).
    ArrowId AnnounceBadCopCar(float delay, int lane);
    // The road's index in the current stage's road list; -1 for a road not of the stage.
    int GetRoadIndex(const Road* road) const;
    // A bad cop of type "car_police" at the point, registered, its id written, its HUD pointer
    // added.
    void SpawnBadCopCar(Vector3 position, float heading, ObjectId& outId, ArrowId arrow);
    // The substitution list from the stage's traffic definition (at stage start), each row's
    // zudav count drawn between its lower and upper count.
    void CreateListOfSpecialVehicles();

    // Spawning and escapes.
    // Registers (and takes) a vehicle created elsewhere and writes its id.
    void Spawn(TrafficVehicle* vehicle, ObjectId& outId, ArrowId arrow, VehicleType* type);
    float getCurrentWaveSpeed() const;
    // The speed of wave w in the current pass (mph); the index is held to the 200 planned.
    float GetWaveSpeed(int wave) const;
    float GetEmptynessFactor(const Lane* lane, int unused, float unused2, float unused3, bool straightOnly,
                             bool reverse, float distanceBack, Vector3& position, float& heading,
                             TrafficSpline& spline, int& splineIndex, float& distance);
    Road* GetClearestRoad(int minLanes);
    float GetEarliestDistanceOfVehicleOnLane(int lane);
    float GetEarliestDistanceOfVehicleOnLaneFromEnd(int lane);
    bool GetLastVehicleEscapeInfo(Vehicle*& vehicle, float& time);
    bool GetAmbulanceEscapeInfo(Vehicle*& vehicle);
    static bool CompareEscaping(const EscapingVehicle& a, const EscapingVehicle& b);

private:
    // The spline of that name among the stage's (index 0 when none has it; -1 without splines).
    int FindSplineIndex(const vystl::wstring& name) const;
    // The road of the lane the spline of that name starts in, or -1.
    int RoadOfSpline(const vystl::wstring& name) const;
    // The road of the stage's lane, or -1.
    int RoadOfLane(int lane) const;
    // Unloads, unqueues and deletes the vehicle at the index and clears its schedule entry's id.
    void RemoveVehicleAt(size_t index);
    // Unloads, unqueues and deletes every vehicle; the list and the queue empty.
    void DeleteAllVehicles();
    void StartMonitor(int monitor) const;
    void StopMonitor(int monitor) const;
    void PointCameraAt(const Vehicle* vehicle);

    const TrafficDefinition* mpTraffic = nullptr;
    // The stage whose traffic is planned (its lanes and roads); null between stages.
    const StageData* mpStage = nullptr;
    vystl::vector<TrafficSpline*> maTrafficSplines;
    // Room for a copy of any of the stage's splines (or its reverse).
    void ReserveSplineRoom(TrafficSpline& spline) const;

    // The lane's spline that GetEmptynessFactor weighs, as a copy of its own.
    TrafficSpline mEmptinessCandidate;
    // The best spline of the lane a call weighs, before the call's record takes it.
    TrafficSpline mCallChoice;
    // The stage's road indices (0 to the road count less one), for a call over every road.
    vystl::vector<int> maStageRoads;
    vystl::vector<TrafficVehicle*> maVehicles;
    vystl::vector<PotentialTrafficVehicle> maPotentialVehicles;
    vystl::vector<Vehicle*> maVehiclesAboutToExplode;
    float mfTimeSinceLastExplosion = 0.0f;
    vystl::vector<vystl::wstring> maVehicleTypeBag;
    vystl::vector<SpecialVehicle> maSpecialVehicles;
    vystl::vector<vystl::wstring> maModelKeys;
    GameResourceList mResourceList;
    vystl::vector<ObjectId> maEscapingIds;
    vystl::vector<float> maWaveSpeeds;
    vystl::vector<std::unique_ptr<ArrowInitializationData>> maArrowInitialisationList;
    int miNumEscaped = 0;
    int miCurrentLoopedWave = 0;
    int miHighestWaveOnScreen = 0;
    float mfTime = 0.0f;
    float mfDelay = -1.0f;
    ObjectId mLastVehicleEscapingId;
    ObjectId mEscapingAmbulanceId;
    float mfTimeUntilLastVehicleEscaped = -1.0f;
    bool mbAllSpawned = false;
    float mfPreRollRemaining = 0.0f;
    // The passes of the vehicles' updates so far (from 1, wrapping to 1), and whether one runs.
    int miVehiclePass = 0;
    bool mbUpdatingVehicles = false;
    int miNumCrashed = 0;
    int miNumLoops = 0;
    int miLeftTurnCount = 0;
    int miRightTurnCount = 0;
    // 0: turns of that side are never due.
    int miLeftTurnEvery = 0;
    int miRightTurnEvery = 0;
    Vector4 mPlayAreaRectangle;
    // The splines of spawned special vehicles (a call's spline may be a reversed copy), each of a
    // vehicle on the road or free again since its vehicle was removed. Made with room for any of
    // the stage's splines as the stage loads, KU_SPECIAL_SPLINES of them (more special vehicles at
    // once add one each), and written over in place by a spawn.
    struct SpecialSpline {
        std::unique_ptr<TrafficSpline> mpSpline;
        // The vehicle on it; null for a free spline.
        const TrafficVehicle* mpVehicle = nullptr;
    };
    static constexpr size_t KU_SPECIAL_SPLINES = 8;
    // Frees the special vehicles' spline the vehicle drove on, if it drove on one.
    void FreeSpecialSpline(const TrafficVehicle* vehicle);
    vystl::vector<SpecialSpline> maSpecialSplines;
    // Scratch list of the escape watch, kept (with room made at stage load) so that a step makes no
    // heap call for it.
    vystl::vector<EscapingVehicle> maCandidates;

    static inline int mMonitorPage = -1;
    static inline int mPreRollMon = -1;
    static inline int mSpawnMon = -1;
    static inline int mUpdateVehiclesMon = -1;
    static inline int mRemoveMon = -1;
    static inline int mLastEscapeMon = -1;
    static inline int mFailsafeMon = -1;
    static inline int mExplodeMon = -1;
};

} // namespace ZarvoLib
