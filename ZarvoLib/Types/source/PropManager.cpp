// The prop manager: per-stage model lists, the stage's prop load over frames, the props' life and
// the blasts that reach them.
#include "ZarvoLibTypes/PropManager.h"

#include <box2d/b2_body.h>

#include <algorithm>

#include "ZarvoLibWorld/StageData.h"
#include "ZarvoLibResources/ResourceManager.h"
#include "ZarvoLibTypes/Prop.h"
#include "ZarvoLibTypes/PropTypes.h"
#include "ZarvoLibWorld/PlayedStages.h"
#include "ZarvoLibTypes/WorldScreenProps.h"
#include "ZarvoLibWorld/WorldProps.h"

namespace ZarvoLib {

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;

// A smashable prop in a blast's ring is pushed with the blast's force times this, times
// 1 - 0.25 x its distance over the ring's radius.
constexpr float KF_BLAST_PUSH_SCALE = 3.0f;
constexpr float KF_BLAST_EDGE_FALL_OFF = 0.25f;

// The world's objects reach the world screen's props through these calls, from the program's
// start.
class WorldScreenPropCalls final : public IWorldProps {
public:
    void UpdateSmashbreaker(const ObjectId* source, Vector3 centre, float inner, float outer, float force,
                            bool byPlayer) const override
    {
        WorldScreenProps::mPropManager.UpdateSmashbreaker(source, centre, inner, outer, force, byPlayer);
    }
};

const WorldScreenPropCalls gWorldScreenPropCalls;
// The initialiser exists for its side effect: it registers the handler during static
// initialisation, and the comma makes the value true. The handler object is defined just above so
// that it is constructed first, and it is static because its address is handed over.
[[maybe_unused]] const bool kbWorldPropsGiven = (WorldProps::SetHandler(&gWorldScreenPropCalls), true);

bool Contains(const vystl::vector<vystl::wstring>& list, const vystl::wstring& path)
{
    return std::find(list.begin(), list.end(), path) != list.end();
}

// Whether the stages are the current level's: not when the current stage was set without the
// catalogue (it is then a level's one stage).
bool FromCatalogueLevel()
{
    if (!PlayedStages::HasLevel())
        return false;
    const StageData* current = PlayedStages::getCurrentStage();
    // With a level but no current stage yet, the level's own list is used.
    if (current == nullptr)
        return true;
    // Stages are matched by address, so an equal copy of a level's stage would not count.
    for (int i = 0; i < PlayedStages::getLevelStageCount(); ++i) {
        if (PlayedStages::getLevelStage(i) == current)
            return true;
    }
    return false;
}

int CurrentStageCount()
{
    if (FromCatalogueLevel())
        return PlayedStages::getLevelStageCount();
    return PlayedStages::getCurrentStage() != nullptr ? 1 : 0;
}

// Gives the stage for an index under the same rule as the count: a lone stage answers to index 0,
// and other indices give null, which both functions that read a stage accept.
StageData* StageAt(int index)
{
    if (FromCatalogueLevel())
        return PlayedStages::getLevelStage(index);
    return index == 0 ? PlayedStages::getCurrentStage() : nullptr;
}

// The placement's prop type, or null for an unknown name.
PropType* PlacementType(const StageData& stage, const PropInstance& placement)
{
    return PropTypes::FindPropType(stage.GetPropTypeName(placement.miType));
}

} // namespace

// The props are held by raw pointers, so they have to be deleted before the array that lists them.
PropManager::~PropManager()
{
    if (mpStageProps != nullptr) {
        for (int i = 0; i < miStageCount; ++i) {
            for (Prop* prop : mpStageProps[i].maProps)
                delete prop;
        }
    }
    delete[] mpStageProps;
}

// Returns null when no level is loaded or the index is out of range. The methods below treat that
// as having no props.
PropManager::StageProps* PropManager::CurrentStage() const
{
    if (mpStageProps == nullptr || miCurrentStage < 0 || miCurrentStage >= miStageCount)
        return nullptr;
    return &mpStageProps[miCurrentStage];
}

// Collects each model path once, in order of first use. It takes the models of every state, not
// just the undamaged one, so that the later ones are requested along with the first.
vystl::vector<vystl::wstring> PropManager::GetModelFilepathListFromStage(StageData* stage)
{
    vystl::vector<vystl::wstring> paths;
    if (stage == nullptr)
        return paths;
    for (const PropInstance& placement : stage->GetPropsDefinition().maProps) {
        const PropType* type = PlacementType(*stage, placement);
        if (type == nullptr)
            continue;
        for (const auto& entry : type->maPropModels) {
            const vystl::wstring& path = entry.second.mModelName;
            if (!path.empty() && !Contains(paths, path))
                paths.push_back(path);
        }
    }
    return paths;
}

// Appends a prop for each usable placement, and the caller owns them. InitializeForStage is left
// to the caller, which runs it after the whole batch exists.
void PropManager::CreatePropsFromStage(StageData* stage, vystl::vector<Prop*>& props)
{
    if (stage == nullptr)
        return;
    int index = 0;
    for (const PropInstance& placement : stage->GetPropsDefinition().maProps) {
        PropType* type = PlacementType(*stage, placement);
        // The index advances before the null check, so an unknown type still uses up its depth. If
        // the second of three placements is unknown, the third keeps 2 x KF_LAYER_DEPTH_OFFSET.
        const float depth = static_cast<float>(index++) * Prop::KF_LAYER_DEPTH_OFFSET;
        if (type == nullptr)
            continue;
        auto* prop = new Prop();
        if (!prop->Construct(type, placement.mPosition, depth, placement.mbHasCollision)) {
            delete prop;
            continue;
        }
        props.push_back(prop);
    }
}

// Works out which models each stage must load and drop compared with the stage before it; no model
// is requested here. If stage 0 uses crate and lamp and stage 1 uses lamp and bench, stage 1
// unloads crate, loads bench and leaves lamp alone.
void PropManager::LoadLevel()
{
    UnloadLevel();
    miStageCount = CurrentStageCount();
    // At least one entry is allocated, so the pointer is set even for a level without stages; the
    // count of 0 still makes CurrentStage return null.
    mpStageProps = new StageProps[static_cast<size_t>(std::max(miStageCount, 1))];
    miCurrentStage = 0;
    vystl::vector<vystl::wstring> resident;
    for (int i = 0; i < miStageCount; ++i) {
        StageProps& stage = mpStageProps[i];
        stage.maModelFilepaths = GetModelFilepathListFromStage(StageAt(i));
        if (i == 0) {
            resident = stage.maModelFilepaths;
            stage.maModelsToLoad = stage.maModelFilepaths;
            stage.maModelsToUnload.clear();
            continue;
        }
        for (const vystl::wstring& path : resident) {
            if (!Contains(stage.maModelFilepaths, path))
                stage.maModelsToUnload.push_back(path);
        }
        for (const vystl::wstring& path : stage.maModelFilepaths) {
            if (!Contains(resident, path))
                stage.maModelsToLoad.push_back(path);
        }
        // Brings the resident list up to date, so that it equals this stage's own paths when the
        // next stage is compared with it.
        for (const vystl::wstring& path : stage.maModelsToUnload) {
            const auto at = std::find(resident.begin(), resident.end(), path);
            if (at != resident.end())
                resident.erase(at);
        }
        for (const vystl::wstring& path : stage.maModelsToLoad)
            resident.push_back(path);
    }
}

// Each prop is told to unload before it is deleted. Clearing the pointer makes a second call
// harmless, which LoadLevel relies on when it unloads first.
void PropManager::UnloadLevel()
{
    if (mpStageProps == nullptr)
        return;
    // The props are gone by now (the stage unload deleted them); any left are deleted rather
    // than lost.
    for (int i = 0; i < miStageCount; ++i) {
        for (Prop* prop : mpStageProps[i].maProps) {
            prop->UnloadStage();
            delete prop;
        }
    }
    delete[] mpStageProps;
    mpStageProps = nullptr;
    miStageCount = 0;
}

// Moves the stage load on by one step and returns true once the props exist, so it has to be
// called until then. One call requests the models and returns false, even if they are resident at
// once; a later call creates the props.
bool PropManager::LoadStage(bool skipModelLoad)
{
    // The stage index is raised to 0 if negative, and a stage from outside the catalogue uses
    // entry 0.
    const int index = FromCatalogueLevel() ? std::max(PlayedStages::getCurrentStageIndex(), 0) : 0;
    StageProps* stage = mpStageProps != nullptr && index < miStageCount ? &mpStageProps[index] : nullptr;
    if (meLoadState == E_LOAD_RESIDENT) {
        if (stage != nullptr) {
            miCurrentStage = index;
            // Remembers where the new props begin, so that any already in the list are not
            // initialised again.
            const size_t first = stage->maProps.size();
            CreatePropsFromStage(StageAt(index), stage->maProps);
            for (size_t i = first; i < stage->maProps.size(); ++i)
                stage->maProps[i]->InitializeForStage();
        }
        meLoadState = E_LOAD_CREATED;
        return true;
    }
    // Any state but requested or resident starts a new request, including E_LOAD_CREATED left by
    // the stage before. With skipModelLoad the state moves on without asking for models.
    if (meLoadState != E_LOAD_REQUESTED) {
        if (!skipModelLoad && stage != nullptr) {
            for (const vystl::wstring& path : stage->maModelsToLoad)
                mResourceList.Load(path);
        }
        meLoadState = E_LOAD_REQUESTED;
    }
    if (mResourceList.IsLoaded())
        meLoadState = E_LOAD_RESIDENT;
    return false;
}

void PropManager::RemoveCurrentProps()
{
    StageProps* stage = CurrentStage();
    if (stage == nullptr)
        return;
    for (Prop*& prop : stage->maProps) {
        prop->UnloadStage();
        delete prop;
        prop = nullptr;
    }
    stage->maProps.clear();
}

void PropManager::UnloadStage(bool keepModels)
{
    RemoveCurrentProps();
    if (!keepModels)
        mResourceList.Unload();
}

// Loads the stage again in a single blocking call and requests no models, relying on those the
// resource list already holds.
void PropManager::RestartLevel()
{
    // This must run before the index is reset, because it works on the current stage and would
    // otherwise clear the props of stage 0 instead.
    RemoveCurrentProps();
    miCurrentStage = 0;
    while (!LoadStage(true)) {
        // A model that never becomes resident would hold the restart for ever; the resource
        // manager loads what is pending between the calls.
        if (meLoadState == E_LOAD_REQUESTED && !mResourceList.IsLoaded())
            ResourceManager::Update();
    }
}

// Replaces the current stage's props at once, without going through the load states, so the models
// must already be resident.
void PropManager::OnStageTryAgain()
{
    RemoveCurrentProps();
    StageProps* stage = CurrentStage();
    if (stage == nullptr)
        return;
    CreatePropsFromStage(StageAt(miCurrentStage), stage->maProps);
    for (Prop* prop : stage->maProps)
        prop->InitializeForStage();
}

void PropManager::RemovePhysics()
{
    StageProps* stage = CurrentStage();
    if (stage == nullptr)
        return;
    for (Prop* prop : stage->maProps)
        prop->RemovePhysics();
}

void PropManager::Update(StepTime step)
{
    StageProps* stage = CurrentStage();
    if (stage == nullptr)
        return;
    vystl::vector<Prop*>& props = stage->maProps;
    // The index moves on only when nothing was removed: erasing entry 2 brings the old entry 3
    // into its place, and it is updated next.
    for (size_t i = 0; i < props.size();) {
        Prop* prop = props[i];
        prop->Update(step);
        if (prop->getIsUnloaded()) {
            // What the prop registered (its sound, a building's health bar) goes with it.
            prop->UnloadStage();
            delete prop;
            props.erase(props.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void PropManager::Draw(Camera& camera)
{
    if (StageProps* stage = CurrentStage()) {
        for (Prop* prop : stage->maProps)
            prop->Draw(camera);
    }
}

void PropManager::DrawSmashbreakers(Camera& camera)
{
    if (StageProps* stage = CurrentStage()) {
        for (Prop* prop : stage->maProps)
            prop->DrawSmashbreaker(camera);
    }
}

// Applies one update of an expanding blast ring to the current stage's props. Props without a
// body, or not open to this blast, are passed over.
void PropManager::UpdateSmashbreaker(const ObjectId* source, Vector3 centre, float inner, float outer,
                                     float force, bool byPlayer)
{
    ++miBlastUpdates;
    StageProps* stage = CurrentStage();
    if (stage == nullptr)
        return;
    // A prop's own blast can end another prop, whose blast starts in this same walk; the list
    // itself changes only in Update.
    for (size_t i = 0; i < stage->maProps.size(); ++i) {
        Prop* prop = stage->maProps[i];
        b2Body* body = prop->getBody();
        if (body == nullptr || !prop->IaAllowedSmashbreaker(byPlayer))
            continue;
        const Vector3 d = prop->getPosition() - centre;
        const float r = d.Length();
        // A building is tested by its corners, since its centre can lie far from the wall the ring
        // touches; any other prop is tested by its centre, with strict bounds.
        const bool inReach = prop->getIsBuilding()
                                 ? prop->SphereBodyIntersection(Vector2(centre.X, centre.Y), inner, outer)
                                 : inner < r && r < outer;
        if (!inReach)
            continue;
        // Holds the offset from the blast's centre, so it points away from the blast and its
        // length is a distance. It is set before ImpactProp, and also when the hit is then ignored
        // as too recent.
        prop->setImpactVelocity(Vector2(d.X, d.Y));
        // A prop that can be smashed now is hit on every update that reaches it, while the others
        // are held back by the interval for the same source.
        if (prop->getIsCurrentlySmashable()) {
            if (body->GetType() == b2_dynamicBody && r > 0.0f) {
                // Dividing by r turns d into a direction, hence the r > 0 test. With force 100, r
                // 5 and outer 10, the push is 100 x 0.875 x 3 = 262.5, so k is 52.5.
                const float k = force * (1.0f - KF_BLAST_EDGE_FALL_OFF * r / outer) * KF_BLAST_PUSH_SCALE / r;
                // The force acts at the body's origin, where SetupCollision puts the centre of
                // mass, so it adds no spin. The last argument wakes a sleeping body.
                body->ApplyForce(b2Vec2(d.X * k, d.Y * k), body->GetWorldPoint(b2Vec2(0.0f, 0.0f)), true);
            }
            prop->ImpactProp(1, true, false);
        } else if (!prop->ImpactedRecently(source, true)) {
            prop->ImpactProp(1, true, false);
        }
    }
}

bool PropManager::AreAnyPropsOnFire() const
{
    if (const StageProps* stage = CurrentStage()) {
        for (const Prop* prop : stage->maProps) {
            if (prop->getIsOnFire())
                return true;
        }
    }
    return false;
}

vystl::vector<Prop*>& PropManager::GetCurrentProps()
{
    // One empty list is shared by all calls made without a stage. The caller gets it as a
    // changeable reference, so anything added to it would show up in later calls.
    static vystl::vector<Prop*> sNone;
    StageProps* stage = CurrentStage();
    return stage != nullptr ? stage->maProps : sNone;
}

Model3D* PropManager::GetModel(const vystl::wstring& path) const
{
    return ResourceManager::FindModelByFilepath(path);
}

} // namespace ZarvoLib
