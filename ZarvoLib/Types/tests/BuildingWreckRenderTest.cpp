// The buildings of the test junction drawn as the prop manager draws them once a player has
// wrecked them: fully damaged and burning, then the ruin their explosion leaves; each state of all
// four kinds side by side, compared with a golden image.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/GoldenImage.h"
#include "TestSupport/JunctionScene.h"
#include "ZarvoLibResources/GameResourceList.h"
#include "ZarvoLibResources/ResourceManager.h"
#include "ZarvoLibTypes/Prop.h"
#include "ZarvoLibTypes/PropTypes.h"

namespace {

using ZarvoLib::Prop;
using ZarvoLib::WorldScreen;

constexpr int K_WIDTH = 640;
constexpr int K_HEIGHT = 360;

void ExpectGolden(const Platform::RgbaImage& image, const char* name)
{
    const Platform::GoldenResult result =
        Platform::CompareWithGolden(image, ZARVO_TEST_DIR + "/golden/" + name, 3);
    EXPECT_TRUE(result.mbMatched) << name << ": " << result.mMessage;
}

TEST(BuildingWreckRender, EachKindOfTheJunctionBurnsAndLeavesItsRuin)
{
    JunctionScene::Scene scene(K_WIDTH, K_HEIGHT);
    ASSERT_TRUE(scene.IsReady()) << Platform::GLContext::GetError();
    if (ZarvoLib::PropTypes::maTypes.empty())
        ZarvoLib::PropTypes::Construct();
    // The props are handed the step's times; their fires, explosions and smoke read the view's
    // clock.
    const ZarvoLib::StepTime step = ZarvoLib::StepTime::AtFullSpeed(1.0f / 30.0f);
    ZarvoLib::View::mfSimTimestep = step.mfSimTimestep;
    ZarvoLib::GameResourceList models;
    std::vector<std::unique_ptr<Prop>> buildings;
    const auto centre = WorldScreen::K_SCREEN_CENTRE;
    const std::vector<std::string> kinds = JunctionScene::PlanBuildingKinds();
    ASSERT_GE(kinds.size(), 3u);
    for (size_t i = 0; i < kinds.size(); ++i) {
        ZarvoLib::PropType* type = ZarvoLib::PropTypes::FindPropType(JunctionScene::Wide(kinds[i] + "_000"));
        ASSERT_NE(type, nullptr) << kinds[i];
        for (const auto& entry : type->maPropModels)
            models.Load(entry.second.mModelName);
        // In a row across the crossing, 28 metres apart.
        const float x =
            (centre.X + 28.0f * (static_cast<float>(i) - 0.5f * static_cast<float>(kinds.size() - 1))) * 8.0f;
        buildings.push_back(std::make_unique<Prop>());
        ASSERT_TRUE(buildings.back()->Construct(type, {x, (centre.Y - 6.0f) * 8.0f}, 0.0f, true));
    }
    for (int i = 0; i < 100 && !models.IsLoaded(); ++i)
        ZarvoLib::ResourceManager::Update();
    ASSERT_TRUE(models.IsLoaded());
    for (auto& building : buildings)
        building->InitializeForStage();
    scene.mDrawObjects = [&](ZarvoLib::Camera& camera) {
        for (auto& building : buildings)
            building->Draw(camera);
    };

    // Hit until each burns (the kinds take different numbers of hits).
    for (auto& building : buildings) {
        for (int hit = 0; hit < 50 && building->getCurrentState() != Prop::E_STATE_ON_FIRE; ++hit)
            building->ImpactProp(1, false, false);
        ASSERT_EQ(building->getCurrentState(), Prop::E_STATE_ON_FIRE);
    }
    // A third of a second of burning: the props take their burning models and their fires start.
    for (int frame = 0; frame < 10; ++frame) {
        ZarvoLib::Object::AdvanceStep();
        for (auto& building : buildings)
            building->Update(step);
    }
    ExpectGolden(scene.Render(), "buildings_burning.png");

    // Burning for 2 s, then the explosions and their smoke run out.
    for (int frame = 10; frame < 240; ++frame) {
        ZarvoLib::Object::AdvanceStep();
        for (auto& building : buildings)
            building->Update(step);
    }
    for (auto& building : buildings)
        ASSERT_EQ(building->getCurrentState(), Prop::E_STATE_EXPLODED);
    ExpectGolden(scene.Render(), "buildings_ruined.png");

    scene.mDrawObjects = nullptr;
    for (auto& building : buildings)
        building->UnloadStage();
    models.Unload();
}

} // namespace
