#pragma once
// Shared by the prop tests: a physics world as the world screen makes it, prop types built in
// the test, and stand-in models made resident in the resource manager under the types' model
// paths, so that props find their models as they do in play (through the prop manager).

#include <gtest/gtest.h>

#include <memory>

#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "WorldScene.h"
#include "ZarvoLibFeatures/SuperFeatureManager.h"
#include "ZarvoLibHUD/BuildingHealthBarManager.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibResources/Model3D.h"
#include "ZarvoLibResources/ResourceManager.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibTypes/Prop.h"
#include "ZarvoLibView/View.h"

namespace PropScene {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using ZarvoLib::Prop;
using ZarvoLib::PropType;

constexpr float KF_STEP = 1.0f / 30.0f;
// One frame of the stepped clock at full speed, as Step hands it to the props.
constexpr ZarvoLib::StepTime K_FRAME = ZarvoLib::StepTime::AtFullSpeed(KF_STEP);

// The model paths every test type names: normal, slight, full, smashed, base.
inline const char16_t* const kModelPaths[] = {u"Props/Models/test_normal", u"Props/Models/test_slight",
                                              u"Props/Models/test_full", u"Props/Models/test_smashed",
                                              u"Props/Models/test_base"};

// A square outline of the half-width in pixels.
inline void SetSquare(PropType& type, int half)
{
    type.ClearCollisionPoints();
    type.AddCollisionPoint(-half, -half);
    type.AddCollisionPoint(half, -half);
    type.AddCollisionPoint(half, half);
    type.AddCollisionPoint(-half, half);
}

// A type named name (its version "_000") with the healths, its flags and the models asked for.
inline PropType MakeType(const char16_t* name, int h0, int h1, int h2, bool smashable, bool explosive,
                         bool slight = true, bool full = true, bool smashed = true, bool base = true)
{
    PropType type;
    type.SetName(name, u"_000");
    type.SetHealth(h0, h1, h2);
    type.SetScore(10, 20, 300);
    type.SetSmashable(smashable);
    type.SetExplosive(explosive);
    type.SetNormalModel(kModelPaths[0], 0, 0);
    if (slight)
        type.SetSlightDamageModel(kModelPaths[1], 0, 0);
    if (full)
        type.SetFullDamageModel(kModelPaths[2], 0, 0);
    if (smashed)
        type.SetSmashedModel(kModelPaths[3], 0, 0);
    if (base)
        type.SetBaseModel(kModelPaths[4], 0, 0);
    SetSquare(type, 16);
    return type;
}

// The world, the object table, the stand-in models and the scores, set up and put back.
class Scene {
public:
    Scene()
    {
        WorldScene::ResetTable();
        // The props are handed the step's times (Step); the fires, explosions and debris they
        // start read the view's clock.
        ZarvoLib::View::mfSimTimestep = KF_STEP;
        ZarvoLib::View::mfGameTimestep = KF_STEP;
        ZarvoLib::SuperFeatureManager::ResetStandIn();
        ZarvoLib::SuperFeatureManager::mfSuperFeaturePower = 0.0f;
        ZarvoLib::Results::miPropDamageScore = 0;
        for (const char16_t* path : kModelPaths) {
            ZarvoLib::ResourceHandle handle = ZarvoLib::ResourceManager::Load(path);
            ZarvoLib::ResourceManager::GameResource* row = ZarvoLib::ResourceManager::GetResource(handle);
            if (row != nullptr && row->mpModel == nullptr)
                row->mpModel = new ZarvoLib::Model3D();
            maRows.push_back(row);
        }
    }
    ~Scene()
    {
        for (auto& prop : maProps)
            prop->UnloadStage();
        maProps.clear();
        for (ZarvoLib::ResourceManager::GameResource* row : maRows) {
            if (row != nullptr)
                ZarvoLib::ResourceManager::Unload(*row);
        }
        ZarvoLib::HUDOverlay::mBuildingHealthBars.UnloadContent();
        ZarvoLib::SuperFeatureManager::ResetStandIn();
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A prop of the type (kept by the scene) at the placement in pixels, set up for the stage.
    Prop* Place(PropType& type, Vector2 pixels, bool hasCollision = true)
    {
        auto prop = std::make_unique<Prop>();
        if (!prop->Construct(&type, pixels, 0.0f, hasCollision))
            return nullptr;
        prop->InitializeForStage();
        maProps.push_back(std::move(prop));
        return maProps.back().get();
    }

    // One frame: the props' and the other objects' updates, then one physics step.
    void Step(const vystl::vector<ZarvoLib::Object*>& others = {})
    {
        vystl::vector<ZarvoLib::Object*> objects = others;
        for (auto& prop : maProps)
            objects.push_back(prop.get());
        mWorld.Step(objects, K_FRAME);
    }
    void Run(float seconds, const vystl::vector<ZarvoLib::Object*>& others = {})
    {
        const int frames = static_cast<int>(seconds / KF_STEP + 0.5f);
        for (int i = 0; i < frames; ++i)
            Step(others);
    }

    ZarvoLib::Model3D* Model(int index) const { return maRows[static_cast<size_t>(index)]->mpModel; }

    WorldScene::World mWorld;
    vystl::vector<std::unique_ptr<Prop>> maProps;
    vystl::vector<ZarvoLib::ResourceManager::GameResource*> maRows;
};

} // namespace PropScene
