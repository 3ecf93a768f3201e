// The marks on the ground as the world screen draws them over the test junction: a skid darkens
// a ribbon of the road, and 300 skids drawn one call each give the pixels of all joined into one
// draw.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Platform/GLRecorder.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/JunctionScene.h"
#include "ZarvoLibRendering/SkidManager.h"

namespace {

using Microsoft::Xna::Framework::Vector3;
using Microsoft::Xna::Framework::Graphics::Color;
using ZarvoLib::WorldScreen;

// The pixel limits below are shares of this size: 640 by 360 is 230400 pixels, so a fiftieth is
// 4608 and a twentieth 11520.
constexpr int K_WIDTH = 640;
constexpr int K_HEIGHT = 360;

// A mismatch is reported with the comparison's own message and does not stop the test, so checks
// after it still run.
void ExpectGolden(const Platform::RgbaImage& image, const char* name)
{
    const Platform::GoldenResult result =
        Platform::CompareWithGolden(image, ZARVO_TEST_DIR + "/golden/" + name, 3);
    EXPECT_TRUE(result.mbMatched) << result.mMessage;
}

// Sums the three colour bytes, 0 to 765, leaving alpha out. Column and row are not checked here,
// so callers stay inside the image.
int Brightness(const Platform::RgbaImage& image, int column, int row)
{
    const uint8_t* pixel = image.Row(row) + column * 4;
    return pixel[0] + pixel[1] + pixel[2];
}

class GroundMarksRenderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mScene.IsReady()) << Platform::GLContext::GetError(); }
    // The ground is static and outlives the test's scene: skids or a draw form left behind would
    // carry over into the next test's pictures and draw counts.
    void TearDown() override
    {
        WorldScreen::mGround.mSkidManager.ClearAllSkids();
        WorldScreen::mGround.mSkidManager.setDrawForm(ZarvoLib::SkidManager::E_DRAW_AS_ONE);
    }

    JunctionScene::Scene mScene{K_WIDTH, K_HEIGHT};
};

TEST_F(GroundMarksRenderTest, ATenSectionSkidDarkensARibbonOfTheRoad)
{
    // Taken before the skid is added, so that the later picture differs from it by the skid alone.
    const Platform::RgbaImage before = mScene.Render();
    ZarvoLib::SkidManager& skids = WorldScreen::mGround.mSkidManager;
    ZarvoLib::Skid* skid = skids.AddSkid(Color::getBlack(), true, 0.2f);
    // Ten points from x 66 to 93 at y 80. Each point adds two vertices, hence the 20 expected
    // below.
    for (int i = 0; i < 10; ++i)
        skids.AddSkidPoint(skid, Vector3(66.0f + 3.0f * static_cast<float>(i), 80.0f, 0.0f), 0.3f);
    ASSERT_EQ(skid->getVertexCount(), 20);
    const Platform::RgbaImage after = mScene.Render();

    int darker = 0;
    int brighter = 0;
    for (int row = 0; row < K_HEIGHT; ++row)
        for (int column = 0; column < K_WIDTH; ++column) {
            // Negative where the skid darkened the pixel. A change of up to 3 in the summed
            // channels counts as neither darker nor brighter.
            const int change = Brightness(after, column, row) - Brightness(before, column, row);
            darker += change < -3;
            brighter += change > 3;
        }
    EXPECT_GT(darker, 40) << "a ribbon of pixels";
    EXPECT_LT(darker, K_WIDTH * K_HEIGHT / 50) << "only the ribbon";
    EXPECT_EQ(brighter, 0);
    ExpectGolden(after, "skid.png");
}

// Counts a pixel once if one or more of its four bytes differ, alpha included. Both images must be
// at least K_WIDTH by K_HEIGHT.
int DifferingPixels(const Platform::RgbaImage& a, const Platform::RgbaImage& b)
{
    int differing = 0;
    for (int row = 0; row < K_HEIGHT; ++row)
        for (int column = 0; column < K_WIDTH; ++column)
            differing += std::memcmp(a.Row(row) + column * 4, b.Row(row) + column * 4, 4) != 0;
    return differing;
}

// The game draws its skids joined into one strip: the same pixels as one call each, with the
// blending of crossing skids in the same order, in the whole frame and in the ground's effects
// alone; one draw against 300.
TEST_F(GroundMarksRenderTest, ThreeHundredSkidsJoinedDrawThePixelsOfOneDrawEach)
{
    using Passes = JunctionScene::Scene::Passes;
    ZarvoLib::SkidManager& skids = WorldScreen::mGround.mSkidManager;
    // Kept for the last check: two pictures with no skids in them would also be equal to each
    // other.
    const Platform::RgbaImage bare = mScene.Render();
    ASSERT_EQ(JunctionScene::Scene::LaySkids(ZarvoLib::SkidManager::KI_MAX_SKIDS), 300);
    ASSERT_EQ(skids.getSkid(299)->getVertexCount(), 64);
    ASSERT_EQ(skids.getDrawForm(), ZarvoLib::SkidManager::E_DRAW_AS_ONE) << "the form play uses";

    for (const Passes passes : {Passes::ALL, Passes::GROUND_EFFECTS}) {
        SCOPED_TRACE(passes == Passes::ALL ? "the whole frame" : "the ground's effects alone");
        skids.setDrawForm(ZarvoLib::SkidManager::E_DRAW_AS_ONE);
        const Platform::RgbaImage joined = mScene.Render(2, passes);
        int joinedDraws = 0;
        {
            // The recorder lives for this one frame, so its count takes in neither the renders
            // around it nor the other form's draws.
            Platform::GLRecorder recorder;
            mScene.DrawFrame(passes);
            joinedDraws = recorder.Count("DrawArrays");
        }
        skids.setDrawForm(ZarvoLib::SkidManager::E_DRAW_ONE_CALL_EACH);
        const Platform::RgbaImage each = mScene.Render(2, passes);
        int eachDraws = 0;
        {
            Platform::GLRecorder recorder;
            mScene.DrawFrame(passes);
            eachDraws = recorder.Count("DrawArrays");
        }
        EXPECT_EQ(DifferingPixels(joined, each), 0);
        // Subtracting cancels the frame's other DrawArrays calls, which both forms share: 300 skid
        // draws less the single joined one leaves 299.
        EXPECT_EQ(eachDraws - joinedDraws, 299);
    }
    EXPECT_GT(DifferingPixels(bare, mScene.Render()), K_WIDTH * K_HEIGHT / 20) << "the skids show";
}

} // namespace
