// Scorch marks: at most 20, the oldest faintest, each drawn with its own image (the quake's
// clearing is tested with the ground).

#include <gtest/gtest.h>

#include "TestSupport/JunctionScene.h"
#include "ZarvoLibRendering/ScorchMarkManager.h"
#include "ZarvoLibRendering/SpriteManager3d.h"

namespace {

using Microsoft::Xna::Framework::Vector3;
using ZarvoLib::ImageDictionary;
using ZarvoLib::ScorchMarkManager;
using ZarvoLib::SpriteManager3d;
using ZarvoLib::WorldScreen;

constexpr auto K_ORDINARY = ImageDictionary::E_IMAGE_SCORCHMARK;
constexpr auto K_WHITE = ImageDictionary::E_IMAGE_WHITE_SCORCHMARK;

// The manager under test is a local in each test. The batches it fills are those of the static
// WorldScreen::mSpriteManager3d, which is why they are emptied before and after.
class ScorchMarkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test's body, while TearDown still runs.
        ASSERT_TRUE(mScene.IsReady()) << Platform::GLContext::GetError();
        Sprites().Clear();
    }
    void TearDown() override
    {
        WorldScreen::mGround.getScorchMarkManager().Clear();
        Sprites().Clear();
    }
    static SpriteManager3d& Sprites() { return WorldScreen::mSpriteManager3d; }
    static SpriteManager3d::Batch& Layer(int layer)
    {
        return Sprites().GetBatch(SpriteManager3d::E_BATCH_SCORCH_MARK, layer);
    }

    JunctionScene::Scene mScene{64, 64};
};

TEST_F(ScorchMarkTest, TheTwentyFirstMarkPushesOutTheOldestAndTheOldestIsFaintest)
{
    ScorchMarkManager marks;
    // The marks stand at x = 0 to 20, so once the first is dropped the front one is at x = 1. The
    // height passed in, 3, is replaced by the manager's own.
    for (int i = 0; i < 21; ++i)
        marks.Add(Vector3(static_cast<float>(i), 5.0f, 3.0f), 2.0f, K_ORDINARY);
    ASSERT_EQ(marks.getScorchMarks().size(), 20u);
    EXPECT_EQ(marks.getScorchMarks().front().mPosition.X, 1.0f) << "the first went";
    EXPECT_EQ(marks.getScorchMarks().back().mPosition.Z, ScorchMarkManager::KF_Z_SCORCH_MARKS);

    struct Case {
        int index, count;
        float alpha;
    };
    // The newest mark has alpha 0.5, and each newer mark takes 0.025 off an older one. Index 9 of
    // 20 has ten after it: 0.5 - 10 * 0.025 = 0.25.
    for (const Case& c :
         {Case{0, 1, 0.5f}, Case{19, 20, 0.5f}, Case{0, 20, 0.025f}, Case{9, 20, 0.25f}, Case{0, 2, 0.475f}})
        EXPECT_FLOAT_EQ(ScorchMarkManager::GetAlpha(c.index, c.count), c.alpha)
            << c.index << " of " << c.count;

    marks.Update(Sprites());
    ASSERT_EQ(Layer(0).miQuadCount, 20);
    // The tolerance is one step of an 8-bit colour channel, since 0.025 * 255 = 6.375 is no whole
    // step.
    EXPECT_NEAR(Layer(0).mpVertices[0].Color.W, 0.025f, 1.0f / 255.0f);
    // Each quad has four vertices, so vertex 76 opens the twentieth quad, the newest mark's.
    EXPECT_NEAR(Layer(0).mpVertices[19 * 4].Color.W, 0.5f, 1.0f / 255.0f);
    // A square of side 2 around the mark's centre, turned.
    const ZarvoLib::ScorchMark& last = marks.getScorchMarks().back();
    EXPECT_NEAR(last.mRight.Length(), 2.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(last.mRight, last.mDown), 0.0f, 1e-5f);
}

// The ice-cream van's white mark is drawn with the white image, not the ordinary one.
TEST_F(ScorchMarkTest, EachMarkIsDrawnWithItsOwnImage)
{
    ASSERT_NE(ImageDictionary::GetTexture(K_WHITE), nullptr);
    // With one texture for both images the marks could not be told apart by layer.
    ASSERT_NE(ImageDictionary::GetTexture(K_WHITE), ImageDictionary::GetTexture(K_ORDINARY));
    ScorchMarkManager marks;
    marks.Add(Vector3(1.0f, 1.0f, 0.0f), 2.0f, K_ORDINARY);
    marks.Add(Vector3(5.0f, 1.0f, 0.0f), 2.0f, K_WHITE);
    marks.Add(Vector3(9.0f, 1.0f, 0.0f), 2.0f, K_ORDINARY);
    // The first mark takes layer 0 for its image and the white one opens layer 1. The third goes
    // back to layer 0, which therefore ends with two quads.
    marks.Update(Sprites());
    EXPECT_EQ(Layer(0).miQuadCount, 2);
    EXPECT_EQ(Layer(0).mpTexture, ImageDictionary::GetTexture(K_ORDINARY));
    ASSERT_EQ(Layer(1).miQuadCount, 1);
    EXPECT_EQ(Layer(1).mpTexture, ImageDictionary::GetTexture(K_WHITE));
    // Vertices 0 and 3 are opposite corners, so their x values add up to twice the centre's, 2 * 5
    // = 10, however the mark is turned.
    EXPECT_NEAR(Layer(1).mpVertices[0].Position.X + Layer(1).mpVertices[3].Position.X, 10.0f, 1e-4f)
        << "the white mark's quad is centred on it";
}

} // namespace
