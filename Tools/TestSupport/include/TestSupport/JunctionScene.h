#pragma once
// The test junction drawn for real, shared by the world render's tests and its benchmark: the
// platform game object prepared over a bundle holding the default effects, the lighting presets,
// junction 2's paths file, its ground layers, backdrop and the scenery round it (the data
// builder's junction models, built from the junction's plan), and a texture sheet holding the car shadow. The world screen's statics
// hold the junction: a one-stage level whose stage names the layers, the ground loaded for it
// with its bodies in a physics world, the backdrop, the 3D sprite batches, the location's
// lighting, and the camera reset and set over the crossing.
//
// Users link what it includes: the game (ZarvoLib), the data builder's writers, the platform
// game object and host, Box2D.

#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CSResources/CsResources.h"
#include "DataBuilder/BuildingModels.h"
#include "DataBuilder/DefaultEffects.h"
#include "DataBuilder/DefaultJunctions.h"
#include "DataBuilder/DefaultLighting.h"
#include "DataBuilder/DefaultModels.h"
#include "DataBuilder/DefaultTextureSheets.h"
#include "DataBuilder/JunctionModels.h"
#include "DataBuilder/JunctionPlan.h"
#include "DataBuilder/PathsFileWriter.h"
#include "DataBuilder/SceneryModels.h"
#include "DataBuilder/TextureSheetWriter.h"
#include "Platform/GLFunctions.h"
#include "TestSupport/GLTestView.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/TempDir.h"
#include "Vdl/Device.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaSystem/FileStream.h"
#include "Z4Gt2d/CGtTexture.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoLibLevel/LineBrush.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibLighting/LightingMixer.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Level.h"
#include "ZarvoLibRendering/Rendering.h"
#include "ZarvoLibRendering/SkidManager.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibView/View.h"

namespace JunctionScene {

// The test junction: one with the quake's hole and the snow's decals among its layers.
constexpr int K_JUNCTION = 2;

// The ground layers: the role the stage gives each, and its model's suffix.
struct Layer {
    const char* role;
    const char* suffix;
};
inline const Layer kLayers[] = {
    {"normal", ""},
    {"ao", "_AO"},
    {"decals", "_Decals"},
    {"hole", "_hole"},
    {"hole_decals", "_Decals_hole"},
    {"ice_decals", "_IceDecal"},
};

// "backdrop02" for junction 2: the backdrop's name as a stage gives it.
inline std::string BackdropName()
{
    char name[16];
    std::snprintf(name, sizeof name, "backdrop%02d", K_JUNCTION);
    return name;
}

// A building whose four stages the scene's data also holds, for props drawn over the junction,
// besides those of every kind of building the junction's plan puts up.
constexpr const char* K_BUILDING_MODELS = "Buildings/Models/Building_commercial01";

// The kinds of building the junction's plan puts up ("building_commercial02"), each once.
inline std::vector<std::string> PlanBuildingKinds()
{
    std::vector<std::string> kinds;
    for (const DataBuilder::JunctionBuilding& building : DataBuilder::MakeJunctionPlan(K_JUNCTION).buildings)
        if (std::find(kinds.begin(), kinds.end(), building.type) == kinds.end())
            kinds.push_back(building.type);
    return kinds;
}

// The junction's layers, its backdrop and the buildings' models.
inline std::vector<DataBuilder::NamedModel> SceneModels()
{
    std::vector<DataBuilder::NamedModel> models =
        DataBuilder::BuildJunctionModels(DataBuilder::MakeJunctionPlan(K_JUNCTION));
    for (DataBuilder::NamedModel& backdrop : DataBuilder::BuildBackdropModels())
        if (backdrop.path == "Levels/Models/" + BackdropName())
            models.push_back(std::move(backdrop));
    for (DataBuilder::NamedModel& scenery : DataBuilder::BuildSceneryModels())
        models.push_back(std::move(scenery));
    std::vector<std::string> prefixes = {std::string(K_BUILDING_MODELS) + "_"};
    for (const std::string& kind : PlanBuildingKinds())
        prefixes.push_back("Buildings/Models/" + kind + "_");
    for (DataBuilder::NamedModel& building : DataBuilder::BuildBuildingModels())
        for (const std::string& prefix : prefixes)
            if (building.path.rfind(prefix, 0) == 0 && building.path.size() == prefix.size() + 1) {
                models.push_back(std::move(building));
                break;
            }
    return models;
}

inline vystl::wstring Wide(const std::string& text)
{
    return vystl::wstring(text.begin(), text.end());
}

// The data under a data root, made once per process (painting and compressing take a while)
// and copied into each test's bundle.
inline const std::filesystem::path& PreparedData()
{
    static const TestSupport::TempDir folder("junction-scene-data");
    static const bool written = [] {
        const std::filesystem::path& root = folder.Path();
        std::string error;
        bool ok = DataBuilder::WriteDefaultLighting(root, &error) &&
                  DataBuilder::WritePathsFile(DataBuilder::JunctionPathsFilePath(root, K_JUNCTION),
                                              DataBuilder::MakeJunctionPaths(K_JUNCTION), &error) &&
                  DataBuilder::WriteModelArchive(root, SceneModels(), &error);
        // The car shadow and the ground marks' images as the default sheets paint them, on a
        // small in-game sheet.
        DataBuilder::SheetPage page{"INGAMEHIRES_JUNCTION", DataBuilder::SheetFamily::IN_GAME, {}};
        for (const char* name : {"Effects/car_shadow", "Effects/scorchmark", "Effects/white_scorchmark",
                                 "Effects/melted_ice_puddle"})
            for (const DataBuilder::SheetPage& source : DataBuilder::MakeDefaultTextureSheets())
                for (const DataBuilder::SheetImage& image : source.images)
                    if (image.name == name)
                        page.images.push_back(image);
        ok = ok && !page.images.empty() && DataBuilder::WriteTextureSheets(root, {page}, &error);
        if (!ok)
            ADD_FAILURE() << "the junction scene's data: " << error;
        return ok;
    }();
    (void)written;
    return folder.Path();
}

class TestLevel : public ZarvoLib::Level {
public:
    TestLevel() { AddStage<ZarvoLib::Stage>(); }
    std::int32_t getGameModeLevelID() const override { return 1; }
    std::int32_t getGameModeTypeID() const override { return KI_ARCADE_TYPE_ID; }
};

class Scene {
public:
    using Color = Microsoft::Xna::Framework::Graphics::Color;
    using Vector3 = Microsoft::Xna::Framework::Vector3;

    Scene(int width, int height) : mWorld(b2Vec2(0.0f, 0.0f))
    {
        mpView = TestSupport::GetGLView(width, height);
        if (mpView == nullptr)
            return;
        Quenlaris::Vdl::Device::SetWidth(width);
        Quenlaris::Vdl::Device::SetHeight(height);
        mpGame =
            std::make_unique<GameTest::PreparedGame>(width, height, [](const std::filesystem::path& bundle) {
                std::string error;
                if (!DataBuilder::WriteDefaultEffects(bundle, &error))
                    ADD_FAILURE() << error;
                std::filesystem::copy(PreparedData(), bundle / "IOS",
                                      std::filesystem::copy_options::recursive);
            });
        System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;
        while (!ZarvoLib::TextureSheetManager::Load()) { }
        while (!ZarvoLib::TextureSheetManager::LoadInGameTextureSheets()) { }

        ZarvoLib::Stage& stage = *mLevel.maStages[0];
        for (const Layer& layer : kLayers)
            stage.SetModel(Wide(layer.role), Wide(DataBuilder::JunctionModelPath(K_JUNCTION, layer.suffix)));
        stage.SetPaths(Wide(DataBuilder::JunctionFileStem(K_JUNCTION) + ".paths"));
        stage.SetBackdrop(Wide(BackdropName()));
        stage.SetHorizon(u"horizon01");
        stage.SetBackdropWall(u"backdropwall01");
        stage.SetSkydome(u"skydome01");
        stage.SetWaveSpeed(1, 20.0, 30.0);
        stage.Prepare();
        ZarvoLib::Progression::setCurrentLevel(&mLevel);
        ZarvoLib::Progression::setCurrentStage(&stage);
        ZarvoLib::LightingMixer::LoadStage();

        mWorld.SetContinuousPhysics(false);
        ZarvoLib::WorldScreen::mPhysicsWorld = &mWorld;
        ZarvoLib::Ground& ground = ZarvoLib::WorldScreen::mGround;
        ground.Construct();
        ground.LoadGlobal();
        ground.LoadLevel();
        ground.LoadStage(false);
        ground.StartPlayingStage();
        ZarvoLib::WorldScreen::mBackdrop.LoadStage();
        ground.PrepareFloor(ZarvoLib::WorldScreen::mBackdrop);
        ZarvoLib::WorldScreen::mBackdrop.Update();
        ZarvoLib::WorldScreen::mSpriteManager3d.LoadLevel();

        ZarvoLib::View::miScreenWidth = width;
        ZarvoLib::View::miScreenHeight = height;
        ResetCamera();
    }

    ~Scene()
    {
        if (!mpGame)
            return;
        ZarvoLib::WorldScreen::mSpriteManager3d.UnloadLevel();
        ZarvoLib::WorldScreen::mBackdrop.UnloadStage();
        ZarvoLib::Ground& ground = ZarvoLib::WorldScreen::mGround;
        ground.UnloadStage(false);
        ground.UnloadLevel();
        ZarvoLib::WorldScreen::mPhysicsWorld = nullptr;
        ZarvoLib::LightingMixer::UnloadStage();
        ZarvoLib::Progression::setCurrentStage(nullptr);
        ZarvoLib::Progression::setCurrentLevel(nullptr);
        ZarvoLib::Rendering::ReleaseGlobalParameters();
        // The stage's debug line brush lives for the process once a stage is prepared with a
        // device; its texture goes with this scene's device.
        delete ZarvoLib::Stage::mLineBrush;
        ZarvoLib::Stage::mLineBrush = nullptr;
        ZarvoLib::WorldScreen::mCamera = ZarvoLib::Camera();
        ZarvoLib::TextureSheetManager::Release();
        ZarvoLib::CGtTextureArray::maTextures.clear();
        System::IO::FileStream::mBuildFilePathDelegate = nullptr;
        mpGame.reset();
    }

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    bool IsReady() const { return mpGame != nullptr; }
    Platform::GLView* GetView() const { return mpView; }
    ZarvoLib::Stage& GetStage() { return *mLevel.maStages[0]; }
    b2World& GetWorld() { return mWorld; }

    // The sound engine's queued commands run, its output's start among them (made on the mixing
    // thread at a moment of its own otherwise): a test counting a frame's heap calls calls it first.
    void SettleSound() { mpGame->Game().GetSoundManager()->SettleCommands(); }

    // The camera as the world screen resets it, looking at the middle of the junction.
    void ResetCamera()
    {
        ZarvoLib::Camera& camera = ZarvoLib::WorldScreen::mCamera;
        camera = ZarvoLib::Camera();
        camera.Reset();
        camera.SnapCameraToLookAt(ZarvoLib::WorldScreen::K_SCREEN_CENTRE);
    }

    // A vehicle's blob shadow on the ground: its centre (metres) and its length along x and width.
    void AddBlobShadow(Vector3 centre, float length, float width)
    {
        ZarvoLib::WorldScreen::mSpriteManager3d.AddSprite(
            ZarvoLib::SpriteManager3d::E_BATCH_CAR_SHADOW, centre, Vector3(length, 0.0f, 0.0f),
            Vector3(0.0f, width, 0.0f), Color(255, 255, 255, 255));
    }

    // count full skids (32 cross-sections each, 0.3 m wide) in the ground's skid manager: straight
    // lines through the middle of the junction in turning directions, so they cross one another;
    // every third is white and every seventh stronger. The skids' number when the pool ran out.
    static int LaySkids(int count)
    {
        ZarvoLib::SkidManager& skids = ZarvoLib::WorldScreen::mGround.mSkidManager;
        const Vector3 centre = ZarvoLib::WorldScreen::K_SCREEN_CENTRE;
        constexpr int kPoints = 33;
        constexpr float kSpacing = 2.6f;
        for (int k = 0; k < count; ++k) {
            const Color colour = k % 3 == 0 ? Color::getWhite() : Color::getBlack();
            ZarvoLib::Skid* skid = skids.AddSkid(colour, true, k % 7 == 0 ? 0.6f : 0.2f);
            if (skid == nullptr)
                return k;
            const float angle = 0.37f * static_cast<float>(k);
            const Vector3 direction(std::cos(angle), std::sin(angle), 0.0f);
            const Vector3 side(-direction.Y, direction.X, 0.0f);
            const Vector3 start = centre + side * (static_cast<float>(k % 11) - 5.0f) -
                                  direction * (kSpacing * static_cast<float>(kPoints - 1) / 2.0f);
            for (int i = 0; i < kPoints; ++i)
                skids.AddSkidPoint(skid, start + direction * (kSpacing * static_cast<float>(i)), 0.3f);
        }
        return count;
    }

    // What a frame draws: everything in the order of the world screen's drawing (the floor kept
    // as a picture as the world screen keeps it), the floor's layers alone, the backdrop alone, or
    // the effects on the ground alone (skids, trails, the wipe) over the cleared screen, these
    // drawn directly.
    enum class Passes { ALL, FLOOR, BACKDROP, GROUND_EFFECTS };

    // One drawn frame of the world.
    void DrawFrame(Passes passes = Passes::ALL)
    {
        mpView->SetFramebuffer();
        mpGame->Game().RenderBegin();
        ZarvoLib::Camera& camera = ZarvoLib::WorldScreen::mCamera;
        camera.UpdateRenderProperties();
        if (!ZarvoLib::Rendering::mbEffectCacheValid)
            ZarvoLib::Rendering::CreateDrawModelGlobalParameters();
        ZarvoLib::Rendering::UpdateGlobalParameters(camera);
        ZarvoLib::Rendering::StartDrawingFromCamera();
        ZarvoLib::View::mGraphicsDevice->Clear(Color::getGray());
        if (passes == Passes::ALL)
            ZarvoLib::WorldScreen::DrawBackdrop();
        if (passes == Passes::BACKDROP)
            ZarvoLib::WorldScreen::mBackdrop.Draw(camera);
        if (passes == Passes::ALL || passes == Passes::FLOOR)
            ZarvoLib::WorldScreen::mGround.Draw(camera);
        if (passes == Passes::GROUND_EFFECTS)
            ZarvoLib::WorldScreen::mGround.DrawEffectsOnTheGround();
        if (passes == Passes::ALL) {
            ZarvoLib::WorldScreen::mGround.DrawEffectsOnTheGround();
            ZarvoLib::WorldScreen::mSpriteManager3d.DrawOnGround();
            if (mDrawObjects) {
                ZarvoLib::View::mSpriteBatch->Begin(
                    Microsoft::Xna::Framework::Graphics::SpriteBlendMode::AlphaBlend,
                    Microsoft::Xna::Framework::Graphics::SpriteSortMode::BackToFront,
                    Microsoft::Xna::Framework::Graphics::SaveStateMode::None,
                    Microsoft::Xna::Framework::Matrix::getIdentity());
                mDrawObjects(camera);
                ZarvoLib::View::mSpriteBatch->End();
            }
            ZarvoLib::WorldScreen::mSpriteManager3d.DrawOverObjects();
        }
        ZarvoLib::Rendering::StopDrawingFromCamera();
        if (mDrawOver)
            mDrawOver();
        mpGame->Game().RenderEnd();
    }

    // One frame of a single layer: the texture stretched over the whole screen through the view's
    // sprite batch (the benchmark's reference for a frame's cost).
    void DrawLayer(ZarvoLib::CGtTexture* texture)
    {
        mpView->SetFramebuffer();
        mpGame->Game().RenderBegin();
        ZarvoLib::View::mGraphicsDevice->Clear(Color::getGray());
        ZarvoLib::View::mSpriteBatch->Begin(Microsoft::Xna::Framework::Graphics::SpriteBlendMode::AlphaBlend,
                                            Microsoft::Xna::Framework::Graphics::SpriteSortMode::Deferred,
                                            Microsoft::Xna::Framework::Graphics::SaveStateMode::None,
                                            Microsoft::Xna::Framework::Matrix::getIdentity());
        Color colour = Color::getWhite();
        Microsoft::Xna::Framework::Vector2 position(0.0f, 0.0f);
        Microsoft::Xna::Framework::Vector2 origin(0.0f, 0.0f);
        Microsoft::Xna::Framework::Vector2 size(static_cast<float>(ZarvoLib::View::getConsoleWidth()),
                                                static_cast<float>(ZarvoLib::View::getConsoleHeight()));
        ZarvoLib::View::DrawSprite(texture, &position, nullptr, &colour, 0.0f, &origin, &size,
                                   Microsoft::Xna::Framework::Graphics::SpriteEffects::None, 0.5f, true);
        ZarvoLib::View::mSpriteBatch->End();
        mpGame->Game().RenderEnd();
    }

    // What the frame draws of the world's objects, between the ground and the sprites over the
    // objects, inside a sprite batch sorted back to front; nothing when empty.
    std::function<void(ZarvoLib::Camera&)> mDrawObjects;
    // What the frame draws over the world once its camera's drawing has ended (the screen's own
    // layers); nothing when empty.
    std::function<void()> mDrawOver;

    // Waits until the GL has drawn everything asked of it.
    static void Finish() { Platform::GL().Finish(); }

    // Draws warm-up frames (the first draw of a program or state compiles it), then one more,
    // and reads it.
    Platform::RgbaImage Render(int warmUp = 2, Passes passes = Passes::ALL)
    {
        for (int i = 0; i < warmUp; ++i)
            DrawFrame(passes);
        DrawFrame(passes);
        Platform::RgbaImage image;
        if (!mpView->ReadPixels(&image))
            ADD_FAILURE() << "the frame cannot be read";
        return image;
    }

private:
    Platform::GLView* mpView = nullptr;
    b2World mWorld;
    TestLevel mLevel;
    std::unique_ptr<GameTest::PreparedGame> mpGame;
};

} // namespace JunctionScene
