// A building drawn over the test junction as the prop manager draws it: standing, and the ruin of
// its base model once it has burnt and exploded.
#include <gtest/gtest.h>

#include <string>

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

TEST(PropRenderTest, AnExplodedBuildingLeavesItsBaseModel)
{
    JunctionScene::Scene scene(K_WIDTH, K_HEIGHT);
    ASSERT_TRUE(scene.IsReady()) << Platform::GLContext::GetError();
    if (ZarvoLib::PropTypes::maTypes.empty())
        ZarvoLib::PropTypes::Construct();
    ZarvoLib::PropType* type = ZarvoLib::PropTypes::FindPropType(u"building_commercial01_000");
    ASSERT_NE(type, nullptr);
    ZarvoLib::GameResourceList models;
    for (const auto& entry : type->maPropModels)
        models.Load(entry.second.mModelName);
    for (int i = 0; i < 100 && !models.IsLoaded(); ++i)
        ZarvoLib::ResourceManager::Update();
    ASSERT_TRUE(models.IsLoaded());

    // Where the camera looks, a little towards the top of the screen.
    const auto centre = WorldScreen::K_SCREEN_CENTRE;
    // The props are handed the step's times; their fires, explosions and smoke read the view's
    // clock.
    const ZarvoLib::StepTime step = ZarvoLib::StepTime::AtFullSpeed(1.0f / 30.0f);
    ZarvoLib::View::mfSimTimestep = step.mfSimTimestep;
    Prop building;
    ASSERT_TRUE(building.Construct(type, {centre.X * 8.0f, (centre.Y - 10.0f) * 8.0f}, 0.0f, true));
    building.InitializeForStage();
    ASSERT_NE(building.getStateModel(0), nullptr);
    scene.mDrawObjects = [&](ZarvoLib::Camera& camera) { building.Draw(camera); };
    const Platform::RgbaImage standing = scene.Render();

    for (int hit = 0; hit < 5; ++hit)
        building.ImpactProp(1, false, false);
    ASSERT_EQ(building.getCurrentState(), Prop::E_STATE_ON_FIRE);
    // Burning for 2 s, then the explosion and its smoke run out.
    for (int frame = 0; frame < 240; ++frame) {
        ZarvoLib::Object::AdvanceStep();
        building.Update(step);
    }
    ASSERT_EQ(building.getCurrentState(), Prop::E_STATE_EXPLODED);
    const Platform::RgbaImage ruin = scene.Render();
    int changed = 0;
    for (int row = 0; row < K_HEIGHT; ++row)
        for (int column = 0; column < K_WIDTH * 4; ++column)
            changed += standing.Row(row)[column] != ruin.Row(row)[column];
    EXPECT_GT(changed, 1000) << "the standing building and its ruin differ";
    const Platform::GoldenResult result =
        Platform::CompareWithGolden(ruin, ZARVO_TEST_DIR + "/golden/" + "building_ruin.png", 3);
    EXPECT_TRUE(result.mbMatched) << result.mMessage;
    scene.mDrawObjects = nullptr;
    building.UnloadStage();
    models.Unload();
}

} // namespace
