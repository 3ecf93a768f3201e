/*
 * Drives the renderer and the scene's layer drawing against test hooks that record sprites,
 * scissor changes and batch ends, then compares the recordings. The first half covers single
 * calls: clip regions, rounded quads with and without a corner texture, and stretched sprites. The
 * second half renders whole scenes and checks how clip regions and the stencil state carry over
 * from one layer to the next. Sprites are drawn between Begin and End, and the recording is read
 * after End.
 */
#include <gtest/gtest.h>

#include "TestSupport/Gt2dTestHooks.h"
#include "XnaDevice/Texture2D.h"
#include "Z4Gt2d/CGt2dRenderer.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Gt2d/CGtTexture.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "Platform/GLFunctions.h"
#include "XnaDevice/GraphicsDevice.h"
#include "Z4Stencil/Gt2dStencilManager.h"

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Graphics::Color;
using Microsoft::Xna::Framework::Graphics::Rectangle;
using Microsoft::Xna::Framework::Graphics::Texture2D;
using TestSupport::Recorded;
using TestSupport::SpriteCall;
using ZarvoLib::CGt2dFrame;
using ZarvoLib::CGt2dRenderer;
using ZarvoLib::CGt2dScene;
using ZarvoLib::CGtTexture;
using ZarvoLib::CGtTextureArray;
namespace SE = Microsoft::Xna::Framework::Graphics::SpriteEffects;

constexpr int K_WHITE = 4004; // the 4 x 4 white texture's handle under the test hooks

// Where the sprite batch's hook puts a sprite's corners (rotation 0): position - origin * scale,
// and that plus the source size times the scale.
struct Rect {
    float x0, y0, x1, y1;
};
// The source size is in texture pixels: 4 for the white texture, 32 for the corner cell. With
// position 100, origin -4 and scale 3.75, a 4-pixel source covers 100 + 15 = 115 to 130. It holds
// only for unrotated sprites.
Rect Covered(const SpriteCall& s, float sourceWidth, float sourceHeight)
{
    const float x0 = s.position.X - s.origin.X * s.scale.X, y0 = s.position.Y - s.origin.Y * s.scale.Y;
    return {x0, y0, x0 + sourceWidth * s.scale.X, y0 + sourceHeight * s.scale.Y};
}

TEST(CGt2dRenderer, ClipRegionIsTruncatedToTheScissorRectangle)
{
    TestSupport::Gt2dTestHooks hooks;
    // Fractions are cut off, not rounded: rounding would give a left edge of 11 and a height of
    // 61.
    CGt2dRenderer::SetClipRegion({10.7f, 20.2f}, {110.9f, 80.9f}, false);
    EXPECT_EQ(Recorded().events, (std::vector<std::string>{"scissor 10 20 100 60", "scissor on"}));
    // Through the global scale the corners are mapped first.
    TestSupport::Gt2dTestHooks halved(640.0f, 360.0f, 0.5f);
    // The corners become (5, 10) and (55, 40), which makes the size 50 x 30.
    CGt2dRenderer::SetClipRegion({10.0f, 20.0f}, {110.0f, 80.0f}, true);
    // The reset sets the scissor back to the whole 640 x 360 view before switching it off; that
    // size is not scaled again.
    CGt2dRenderer::ResetClipRegion();
    EXPECT_EQ(Recorded().events, (std::vector<std::string>{"scissor 5 10 50 30", "scissor on",
                                                           "scissor 0 0 640 360", "scissor off"}));
}

TEST(CGt2dRenderer, PlainRoundedQuadIsOneUnrotatedWhiteSprite)
{
    TestSupport::Gt2dTestHooks hooks;
    CGt2dRenderer::Begin();
    // No corner texture is set here, so the radius of 20 and the rotation of 1 have no effect on
    // the result.
    CGt2dRenderer::DrawRoundedQuad({100.0f, 50.0f}, {30.0f, 100.0f}, Color(1, 2, 3, 4), 1.0f, 20.0f, true);
    CGt2dRenderer::End();
    ASSERT_EQ(Recorded().sprites.size(), 1u);
    const SpriteCall& s = Recorded().sprites[0];
    EXPECT_EQ(s.texture, K_WHITE);
    EXPECT_EQ(s.rotation, 0.0f);
    // The 4 x 4 white texture is stretched over the quad: 30 / 4 = 7.5 and 100 / 4 = 25.
    EXPECT_EQ(s.scale.X, 7.5f);
    EXPECT_EQ(s.scale.Y, 25.0f);
    EXPECT_EQ(s.depth, 0.5f);
    EXPECT_EQ(s.colour, Color(1, 2, 3, 4));
}

// Gives the renderer a corner texture, which turns a rounded quad into nine sprites. The cell lies
// at (64, 32) in a larger sheet, so a piece that ignored its source rectangle would show up.
class RoundedQuadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mpSheet = std::make_unique<Texture2D>(nullptr, 256, 128, 77);
        CGtTextureArray::SetTexture(40, mpSheet.get());
        mCorner = CGtTexture(mpSheet.get(), Rectangle(64, 32, 32, 32), Vector2(32.0f, 32.0f));
        CGt2dRenderer::SetCornerTexture(&mCorner);
    }
    // The texture table is static and holds a plain pointer; the entry is removed while the
    // fixture still owns the sheet.
    void TearDown() override { CGtTextureArray::maTextures.erase(40); }

    TestSupport::Gt2dTestHooks mHooks;
    std::unique_ptr<Texture2D> mpSheet;
    // A member, not a local of SetUp, because the renderer is given its address and reads it
    // during the test.
    CGtTexture mCorner;
};

TEST_F(RoundedQuadTest, NinePiecesWithCornersHeldToHalfTheSize)
{
    CGt2dRenderer::Begin();
    // The radius is held to half the size on each axis separately: 15 of 30 across and 20 of 100
    // down. The columns therefore break at 100, 115, 115 and 130, the rows at 50, 70, 130 and 150.
    CGt2dRenderer::DrawRoundedQuad({100.0f, 50.0f}, {30.0f, 100.0f}, Color(255, 255, 255), 0.0f, 20.0f,
                                   false);
    CGt2dRenderer::End();
    const std::vector<SpriteCall>& s = Recorded().sprites;
    ASSERT_EQ(s.size(), 9u);
    // Edges and centre (white 4 x 4), then the corners (the 32 x 32 cell).
    const Rect expected[9] = {
        {100, 70, 115, 130},  {115, 70, 130, 130},  {115, 50, 115, 70},
        {115, 130, 115, 150}, {115, 70, 115, 130},  {100, 50, 115, 70},
        {115, 50, 130, 70},   {100, 130, 115, 150}, {115, 130, 130, 150},
    };
    // One cell serves all four corners: it is drawn as it is at the top left and mirrored for the
    // others.
    const SE::ESpriteEffects effects[4] = {
        SE::None, SE::FlipHorizontally, SE::FlipVertically,
        static_cast<SE::ESpriteEffects>(SE::FlipHorizontally | SE::FlipVertically)};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const bool corner = i >= 5;
        EXPECT_EQ(s[i].texture, corner ? 77 : K_WHITE);
        const Rect r = Covered(s[i], corner ? 32.0f : 4.0f, corner ? 32.0f : 4.0f);
        // The 30-pixel width leaves the top and bottom edges and the centre without width.
        if (expected[i].x1 > expected[i].x0) {
            EXPECT_NEAR(r.x0, expected[i].x0, 1e-4f);
            EXPECT_NEAR(r.x1, expected[i].x1, 1e-4f);
        } else {
            // With a horizontal scale of 0 the origin no longer moves the sprite, so only the
            // missing width can be checked, not where the piece lies.
            EXPECT_EQ(r.x1, r.x0);
        }
        EXPECT_NEAR(r.y0, expected[i].y0, 1e-4f);
        EXPECT_NEAR(r.y1, expected[i].y1, 1e-4f);
        if (corner) {
            // A corner of 15 x 20 pixels from the 32 x 32 cell.
            EXPECT_FLOAT_EQ(s[i].scale.X * 32.0f, 15.0f);
            EXPECT_FLOAT_EQ(s[i].scale.Y * 32.0f, 20.0f);
            EXPECT_TRUE(s[i].hasSource);
            EXPECT_EQ(s[i].source.X, 64);
            EXPECT_EQ(s[i].effects, effects[i - 5]);
        }
        EXPECT_FALSE(s[i].applyGlobalScale);
        // Working out an origin for a piece without width can divide zero by zero; the result must
        // still be a number.
        EXPECT_FALSE(std::isnan(s[i].origin.X) || std::isnan(s[i].origin.Y));
    }
}

TEST_F(RoundedQuadTest, RadiusFollowsTheGlobalScaleAndEveryPieceTurnsAboutTheCorner)
{
    // Halves the radius as well: 20 becomes 10, which the first corner's scale shows below.
    CGt2dRenderer::setGlobalScale({0.5f, 0.5f});
    CGt2dRenderer::Begin();
    CGt2dRenderer::DrawRoundedQuad({10.0f, 20.0f}, {200.0f, 100.0f}, Color(255, 255, 255), 0.25f, 20.0f,
                                   true);
    CGt2dRenderer::End();
    const std::vector<SpriteCall>& s = Recorded().sprites;
    ASSERT_EQ(s.size(), 9u);
    EXPECT_FLOAT_EQ(s[5].scale.X * 32.0f, 10.0f);
    // The nine pieces share one position and differ in their origins, so they turn together as one
    // quad. The angle arrives negated, while position and global scale are left to the batch.
    for (const SpriteCall& call : s) {
        EXPECT_EQ(call.position.X, 10.0f);
        EXPECT_EQ(call.position.Y, 20.0f);
        EXPECT_EQ(call.rotation, -0.25f);
        EXPECT_TRUE(call.applyGlobalScale);
    }
}

TEST(CGt2dRenderer, SpritesAreStretchedOverTheirSizeAboutAFractionalPivot)
{
    TestSupport::Gt2dTestHooks hooks;
    Texture2D texture(nullptr, 64, 32, 9);
    const Rectangle half(0, 0, 32, 32);
    CGt2dRenderer::Begin();
    // The size is divided by the source size: 128 / 64 = 2 and 16 / 32 = 0.5. The pivot is a
    // fraction of the source, so 0.5 becomes the origin (32, 16). The rotation is passed on with
    // its sign unchanged, unlike a rounded quad's.
    CGt2dRenderer::DrawSprite(&texture, {5.0f, 6.0f}, nullptr, Color(255, 255, 255), 0.5f, {0.5f, 0.5f},
                              {128.0f, 16.0f}, SE::FlipVertically, 0.25f, true);
    // Scale and origin follow the source rectangle, not the texture: 64 / 32 = 2 and 1.0 * 32 =
    // 32. The full width of 64 would give 1 and 64.
    CGt2dRenderer::DrawSprite(&texture, {5.0f, 6.0f}, &half, Color(255, 255, 255), 0.0f, {1.0f, 0.0f},
                              {64.0f, 64.0f}, SE::None, 0.5f, false);
    // A null texture draws nothing, which is why two sprites are expected from three calls.
    CGt2dRenderer::DrawSprite(nullptr, {0.0f, 0.0f}, nullptr, Color(), 0.0f, {}, {1.0f, 1.0f}, SE::None, 0.5f,
                              false);
    CGt2dRenderer::End();
    const std::vector<SpriteCall>& s = Recorded().sprites;
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].scale.X, 2.0f);
    EXPECT_EQ(s[0].scale.Y, 0.5f);
    EXPECT_EQ(s[0].origin.X, 32.0f);
    EXPECT_EQ(s[0].origin.Y, 16.0f);
    EXPECT_EQ(s[0].rotation, 0.5f);
    EXPECT_EQ(s[0].effects, SE::FlipVertically);
    EXPECT_EQ(s[0].depth, 0.25f);
    EXPECT_FALSE(s[0].hasSource);
    EXPECT_EQ(s[1].scale.X, 2.0f);
    EXPECT_EQ(s[1].origin.X, 32.0f);
    EXPECT_TRUE(s[1].hasSource);
}

// Layers 2 (a hidden clip frame), 3 (none), 5 (none), 6 (another clip frame), 7 (none).
TEST(CGt2dRendererScene, ClipRegionsApplyOnlyWhenTheClipFrameChanges)
{
    TestSupport::Gt2dTestHooks hooks;
    CGt2dScene scene;
    scene.Construct(10);
    CGt2dFrame clip, clip2, a, b, c, d, e;
    clip.setInnerSize({100.0f, 50.0f});
    clip.setPosition({10.0f, 20.0f});
    clip.setIsClipFrame(true);
    // Hiding the clip frame does not stop it from clipping: layer 2 still gets its region.
    clip.setVisible(false);
    clip2.setInnerSize({10.0f, 10.0f});
    clip2.setIsClipFrame(true);
    scene.AddChild(&clip, 2);
    scene.AddChild(&a, 2);
    scene.AddChild(&b, 3);
    scene.AddChild(&c, 5);
    scene.AddChild(&clip2, 6);
    scene.AddChild(&d, 6);
    scene.AddChild(&e, 7);
    scene.RenderAll();
    // A layer without a clip frame resets the region only if the one before it had set it, so
    // layer 5 adds just its batch end. Layers without frames, such as 4, add nothing.
    EXPECT_EQ(Recorded().events, (std::vector<std::string>{
                                     "end", // the scene
                                     "scissor 10 20 100 50", "scissor on", "end", // layer 2
                                     "scissor 0 0 1280 720", "scissor off", "end", // layer 3
                                     "end", // layer 5
                                     "scissor 0 0 10 10", "scissor on", "end", // layer 6
                                     "scissor 0 0 1280 720", "scissor off", "end", // layer 7
                                 }));

    // Drawn again with layer 3 clipped by layer 2's frame: the region is set once for both.
    Recorded().events.clear();
    // Set by hand and drawn with RenderBuckets, which reuses the buckets already filled; RenderAll
    // would first clear the clip frames and lose this one.
    scene.getSceneLayer(3)->mpClipFrame = &clip;
    scene.RenderBuckets();
    EXPECT_EQ(Recorded().events, (std::vector<std::string>{
                                     "end",
                                     "scissor 10 20 100 50",
                                     "scissor on",
                                     "end", // layer 2
                                     "end", // layer 3
                                     "scissor 0 0 1280 720",
                                     "scissor off",
                                     "end", // layer 5
                                     "scissor 0 0 10 10",
                                     "scissor on",
                                     "end",
                                     "scissor 0 0 1280 720",
                                     "scissor off",
                                     "end",
                                 }));
}

// Every layer is bracketed by the stencil manager: a stencil test that something left on is
// switched off by the first layer's end, before any frame of the next layer is drawn.
TEST(CGt2dRendererScene, LayersAreBracketedByTheStencilManager)
{
    // Stands in for the real GL functions. The inner block makes the scene and the hooks go away
    // before the previous functions are put back.
    const Platform::GLFunctions* previousGL = Platform::InstallGL(&Platform::NullGL());
    {
        TestSupport::Gt2dTestHooks hooks;
        ZarvoLib::Gt2dStencilManager::Construct(hooks.GetDevice(), nullptr, nullptr);
        hooks.GetDevice()->getRenderState().setStencilEnable(true);
        // Notes the stencil state at the moment it is drawn. The flag starts as true, so a probe
        // that is never drawn fails the test too.
        struct Probe : CGt2dFrame {
            Microsoft::Xna::Framework::Graphics::GraphicsDevice* mpDevice = nullptr;
            bool mbStencilOn = true;
            void Render() override { mbStencilOn = mpDevice->getRenderState().getStencilEnable(); }
        } probe;
        probe.mpDevice = hooks.GetDevice();
        CGt2dScene scene;
        scene.Construct(4);
        scene.AddChild(&probe, 2);
        scene.RenderAll();
        EXPECT_FALSE(probe.mbStencilOn);
        EXPECT_FALSE(hooks.GetDevice()->getRenderState().getStencilEnable());
        // Replaces the manager's device with null before the hooks that supply it leave scope.
        ZarvoLib::Gt2dStencilManager::Construct(nullptr, nullptr, nullptr);
    }
    Platform::InstallGL(previousGL);
}

} // namespace
