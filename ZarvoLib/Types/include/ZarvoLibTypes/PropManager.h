#pragma once
// The junction's props: for each stage of the current level the list of prop models it needs,
// the loading of those models, one live prop per placement of the stage, and their per-frame
// update, drawing and blasts. The world screen holds one manager and calls it at every load,
// unload, restart and try-again step and every frame.
//
// A stage's props load over several frames (LoadStage, once a frame until it answers true): the
// call that requests the models also polls them, and the props are made in the first call after
// the models were seen resident, so no single frame both requests models and builds props. The
// manager owns its props (and the money bags appended to the current stage's list) and deletes
// them; it holds one use of each model it requested until the stage is unloaded. Main thread only.

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "XnaFramework/Vector3.h"
#include "ZarvoLibResources/GameResourceList.h"
#include "ZarvoLibPulse/ObjectId.h"
#include "ZarvoLibWorld/StepTime.h"

namespace ZarvoLib {

class Camera;
class Model3D;
class Prop;
class StageData;

class PropManager {
public:
    // The per-stage lists: every model path the stage's props use, those to request when the
    // stage loads and those the previous stage held that this one no longer needs; and the live
    // props (owned).
    struct StageProps {
        vystl::vector<vystl::wstring> maModelFilepaths;
        vystl::vector<vystl::wstring> maModelsToLoad;
        vystl::vector<vystl::wstring> maModelsToUnload;
        vystl::vector<Prop*> maProps;
    };

    // The progress of LoadStage.
    enum ELoadState : int32_t {
        E_LOAD_NOTHING = 0,
        E_LOAD_REQUESTED = 1,
        E_LOAD_RESIDENT = 2,
        E_LOAD_CREATED = 3,
    };

    PropManager() = default;
    // Deletes whatever props are still held; releases no model (the stage unload does that).
    ~PropManager();
    PropManager(const PropManager&) = delete;
    PropManager& operator=(const PropManager&) = delete;

    // Builds the per-stage model lists of the current level; loads nothing.
    void LoadLevel();
    // Frees the per-stage lists.
    void UnloadLevel();
    // One step of the current stage's prop load; true once the props exist. skipModelLoad: the
    // models are resident already (none is requested).
    bool LoadStage(bool skipModelLoad);
    // Unloads and deletes the current props; unless keepModels, releases every model requested.
    void UnloadStage(bool keepModels);
    // The props made again at stage 0 from the models still resident.
    void RestartLevel();
    // The props made again for the current stage (models are not reloaded).
    void OnStageTryAgain();
    // Destroys every current prop's body (before the physics world is made again).
    void RemovePhysics();
    // Updates every current prop in order; a prop that has unloaded itself (it fell out) is
    // deleted, with what it registered, and the walk goes on with the next.
    void Update(StepTime step);
    void Draw(Camera& camera);
    void DrawSmashbreakers(Camera& camera);
    // One frame of a running blast from the source (its id and centre, the inner and outer radius
    // of its ring in metres, its force, whether the player fired it): the props in its ring are
    // pushed (when smashable and dynamic) and take one impact.
    void UpdateSmashbreaker(const ObjectId* source, Microsoft::Xna::Framework::Vector3 centre, float inner,
                            float outer, float force, bool byPlayer);
    bool AreAnyPropsOnFire() const;
    // The current stage's props; empty when no stage is loaded.
    vystl::vector<Prop*>& GetCurrentProps();
    // A stage is current, so props added to its list are owned (and deleted) here.
    bool HasCurrentStage() const { return CurrentStage() != nullptr; }
    // The resident model of the path; null when it is not resident.
    Model3D* GetModel(const vystl::wstring& path) const;
    void StopAudio() { }

    // Every distinct non-empty model path of the stage's placements, in placement order and each
    // type's image order.
    static vystl::vector<vystl::wstring> GetModelFilepathListFromStage(StageData* stage);
    // Appends one prop per placement of the stage (placements whose type is unknown, or for which
    // the object table has no room, are skipped).
    static void CreatePropsFromStage(StageData* stage, vystl::vector<Prop*>& props);

    int getLoadState() const { return meLoadState; }
    int getStageCount() const { return miStageCount; }
    const StageProps* getStageProps(int stage) const
    {
        return mpStageProps != nullptr && stage >= 0 && stage < miStageCount ? &mpStageProps[stage] : nullptr;
    }
    GameResourceList& getResourceList() { return mResourceList; }

    // Blasts seen by UpdateSmashbreaker (counted for tests and tools).
    int miBlastUpdates = 0;

private:
    StageProps* CurrentStage() const;
    // Unloads and deletes the current props, emptying the list.
    void RemoveCurrentProps();

    StageProps* mpStageProps = nullptr;
    int miStageCount = 0;
    int miCurrentStage = 0;
    int32_t meLoadState = E_LOAD_NOTHING;
    GameResourceList mResourceList;
};

} // namespace ZarvoLib
