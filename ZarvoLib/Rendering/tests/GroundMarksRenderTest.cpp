// The marks on the ground as the world screen draws them over the test junction: a skid darkens
// a ribbon of the road.

#include <gtest/gtest.h>

#include <string>

#include "Platform/GoldenImage.h"
#include "TestSupport/JunctionScene.h"
#include "ZarvoLibRendering/SkidManager.h"

namespace {

using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;
using ZarvoLib::WorldScreen;

constexpr int K_WIDTH = 640;
constexpr int K_HEIGHT = 360;

void ExpectGolden(const Platform::RgbaImage& image, const char* name)
{
    const Platform::GoldenResult result =
        Platform::CompareWithGolden(image, std::string(ZARVO_TEST_DIR "/golden/") + name, 3);
    EXPECT_TRUE(result.mbMatched) << result.mMessage;
}

int Brightness(const Platform::RgbaImage& image, int column, int row)
{
    const uint8_t* pixel = image.Row(row) + column * 4;
    return pixel[0] + pixel[1] + pixel[2];
}

class GroundMarksRenderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mScene.IsReady()) << Platform::GLContext::GetError(); }
    void TearDown() override { WorldScreen::mGround.mSkidManager.ClearAllSkids(); }

    JunctionScene::Scene mScene{K_WIDTH, K_HEIGHT};
};

TEST_F(GroundMarksRenderTest, ATenSectionSkidDarkensARibbonOfTheRoad)
{
    const Platform::RgbaImage before = mScene.Render();
    ZarvoLib::SkidManager& skids = WorldScreen::mGround.mSkidManager;
    ZarvoLib::Skid* skid = skids.AddSkid(Color::getBlack(), true, 0.2f);
    for (int i = 0; i < 10; ++i)
        skids.AddSkidPoint(skid, Vector3(66.0f + 3.0f * static_cast<float>(i), 80.0f, 0.0f), 0.3f);
    ASSERT_EQ(skid->getVertexCount(), 20);
    const Platform::RgbaImage after = mScene.Render();

    int darker = 0;
    int brighter = 0;
    for (int row = 0; row < K_HEIGHT; ++row)
        for (int column = 0; column < K_WIDTH; ++column) {
            const int change = Brightness(after, column, row) - Brightness(before, column, row);
            darker += change < -3;
            brighter += change > 3;
        }
    EXPECT_GT(darker, 40) << "a ribbon of pixels";
    EXPECT_LT(darker, K_WIDTH * K_HEIGHT / 50) << "only the ribbon";
    EXPECT_EQ(brighter, 0);
    ExpectGolden(after, "skid.png");
}

} // namespace
