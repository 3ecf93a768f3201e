#pragma once
// The vehicles parked in the junction: cars standing still at fixed places of the stage that can
// be crashed, shunted and exploded like traffic. The manager loads their models for the whole
// level, creates them from the stage's parked-vehicle records, updates them each frame, removes
// the ones that have gone (unloaded, vanished, shattered or faded out), draws them and answers the
// per-vehicle queries the traffic's collision prediction reads. The world screen owns one
// (WorldScreen::mParkedVehicleManager). It owns its vehicles: UnloadStage deletes them (call it
// before the process ends). Main thread only.

#include "VySTL/vector.h"
#include "XnaFramework/Matrix.h"
#include "XnaFramework/Vector2.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibResources/GameResourceList.h"
#include "ZarvoLibWorld/StepTime.h"

class b2Body;

namespace ZarvoLib {

class Camera;
class ParkedVehicle;
class Skid;

class ParkedVehicleManager {
public:
    using Vector2 = Microsoft::Xna::Framework::Vector2;
    using Vector3 = Microsoft::Xna::Framework::Vector3;
    using Matrix = Microsoft::Xna::Framework::Matrix;

    static inline int mMonitorPage = -1;
    static inline int mUpdateFadesMon = -1;
    static inline int mUpdateVehiclesMon = -1;
    static inline int mRemoveVehiclesMon = -1;

    ParkedVehicleManager() = default;
    ParkedVehicleManager(const ParkedVehicleManager&) = delete;
    ParkedVehicleManager& operator=(const ParkedVehicleManager&) = delete;

    // Load step 0; the performance monitors once per process.
    void Construct();
    // The models of the parked vehicles of every stage of the current level, a step per call;
    // true once loaded. A call after it returned true starts a new load.
    bool LoadLevel();
    void UnloadLevel();
    // The current stage's parked vehicles, after the previous ones are gone.
    void LoadStage();
    void RestartLevel() { LoadStage(); }
    void OnStageTryAgain() { LoadStage(); }
    void UnloadStage();
    void RemovePhysics();
    // Per frame, by the step's times: fades by the game timestep; when the simulation advances,
    // the vehicles' updates with the focal area and the removal of those gone.
    void Update(StepTime step);
    void UpdateRemoveOldVehicles();
    void Draw(Camera& camera);
    void AddBlobbyShadows();
    void DrawSmashbreakers(Camera& camera);
    // Parked vehicles make no sound of their own.
    void StopAudio() { }
    void StopAllVehicleSnowSkids();
    void RemoveSkidReference(Skid* skid);
    void PrepareVehiclesForEndSequence();
    bool AnyVehiclesOnFire() const;
    // The vehicle whose body that is; null for none.
    ParkedVehicle* Find(const b2Body* body) const;

    int getCarCount() const { return static_cast<int>(maVehicles.size()); }
    // The vehicle at the index; null outside the range.
    ParkedVehicle* GetVehicle(int index) const;
    // Every vehicle, in the order of the stage's records.
    const vystl::vector<ParkedVehicle*>& getVehicles() const { return maVehicles; }

    int getLoadStep() const { return miLoadStep; }

private:
    void DeleteVehicleAt(size_t index);

    // Owned, in the order of the stage's records.
    vystl::vector<ParkedVehicle*> maVehicles;
    GameResourceList mResources;
    int miLoadStep = 0;
};

} // namespace ZarvoLib
