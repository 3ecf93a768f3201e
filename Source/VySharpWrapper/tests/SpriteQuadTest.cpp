/*
 * Draws single sprites through the facade and checks the vertices that reach the graphics layer. A
 * GL table that otherwise does nothing copies each vertex upload into a shared vector. Draw
 * empties that vector, runs one frame around one sprite and returns what was captured. Positions
 * and texture coordinates are then compared with values worked out by hand, with and without
 * rotation, flips and global scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "CSGraphics/SpriteDrawBufferManager.h"
#include "CSInterface/CSPS3Interface.h"
#include "Platform/GLFunctions.h"
#include "TestSupport/PreparedGame.h"
#include "Vdl/Registry.h"

namespace {

using namespace CSInterface;
using CSGraphics::SpriteVertex;

// The vertices of the last frame the sprite renderer uploaded.
std::vector<SpriteVertex> gUploaded;

// Starts from the null table and replaces a single entry. The lambda captures nothing, so it
// stores its result in the global vector.
Platform::GLFunctions CapturingGL()
{
    Platform::GLFunctions table = Platform::NullGL();
    table.BufferSubData = [](GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
        // Only uploads to the vertex buffer that start at its beginning are kept; others would
        // overwrite the captured vertices with unrelated or partial data.
        if (target != GL_ARRAY_BUFFER || offset != 0 || size <= 0 || data == nullptr)
            return;
        // The size arrives in bytes, so it is divided by the vertex size. A later upload replaces
        // an earlier one instead of adding to it.
        gUploaded.resize(static_cast<size_t>(size) / sizeof(SpriteVertex));
        std::memcpy(gUploaded.data(), data, gUploaded.size() * sizeof(SpriteVertex));
    };
    return table;
}

class SpriteQuadTest : public ::testing::Test {
protected:
    SpriteQuadTest()
    {
        // The table is installed by address, so it must outlive the fixture; being static, it is
        // also built just once. The game comes after it and the texture last, since creating a
        // texture goes through the game.
        static const Platform::GLFunctions sTable = CapturingGL();
        mpPreviousGL = Platform::InstallGL(&sTable);
        mpGame = std::make_unique<GameTest::PreparedGame>(640, 360);
        // A blank 64 x 32 texture.
        miTexture = CSPS3Interface::TextureCreate(vystl::string("quad-test"), 64, 32);
    }
    ~SpriteQuadTest() override
    {
        // Takes things down in reverse: the texture goes while the game exists, and the game is
        // destroyed before the earlier GL table returns. The game is held by pointer so that this
        // order can be chosen.
        CSPS3Interface::SetScalingBehaviour(0);
        Quenlaris::Vdl::Registry::UnregisterTexture(static_cast<unsigned>(miTexture));
        mpGame.reset();
        Platform::InstallGL(mpPreviousGL);
    }

    // Draws one sprite as a frame and returns its four vertices (top-left, top-right,
    // bottom-left, bottom-right).
    std::vector<SpriteVertex> Draw(CSPS3Interface_Vector2D position, CSPS3Interface_Rectangle* source,
                                   float rotation, CSPS3Interface_Vector2D origin,
                                   CSPS3Interface_Vector2D scale, int effects, bool globalScale)
    {
        // Clearing first means a frame that uploads nothing returns an empty list and fails the
        // size check, instead of passing on the vertices of the previous draw.
        gUploaded.clear();
        mpGame->Game().RenderBegin();
        CSPS3Interface::RenderSprite(miTexture, position, source, {255, 128, 0, 255}, rotation, origin, scale,
                                     CSPS3Interface_SpriteEffects(effects), 0.5f, globalScale);
        // The captured vertices are read only after the frame has ended, when the sprites have
        // been sent on.
        mpGame->Game().RenderEnd();
        return gUploaded;
    }

    const Platform::GLFunctions* mpPreviousGL;
    std::unique_ptr<GameTest::PreparedGame> mpGame;
    int miTexture = -1;
};

// Positions may be off by a thousandth of a pixel. Texture coordinates run from 0 to 1, so their
// tolerance is much tighter.
void ExpectCorner(const SpriteVertex& v, float x, float y, float u, float vv)
{
    EXPECT_NEAR(v.mfX, x, 1e-3f);
    EXPECT_NEAR(v.mfY, y, 1e-3f);
    EXPECT_NEAR(v.mfU, u, 1e-6f);
    EXPECT_NEAR(v.mfV, vv, 1e-6f);
}

TEST_F(SpriteQuadTest, AnUnturnedSpriteCoversItsTexturesPixelSize)
{
    ASSERT_GE(miTexture, 0);
    EXPECT_EQ(CSPS3Interface::TextureGetWidth(miTexture), 64);
    // With no turn and scale 1 the far corner is the position plus the texture size: 10 + 64 = 74
    // and 20 + 32 = 52.
    const std::vector<SpriteVertex> v = Draw({10, 20}, nullptr, 0.0f, {0, 0}, {1, 1}, 0, false);
    ASSERT_EQ(v.size(), 4u);
    ExpectCorner(v[0], 10, 20, 0, 0);
    ExpectCorner(v[1], 74, 20, 1, 0);
    ExpectCorner(v[2], 10, 52, 0, 1);
    ExpectCorner(v[3], 74, 52, 1, 1);
    EXPECT_NEAR(v[0].mfR, 1.0f, 1e-6f);
    // Colour bytes arrive as fractions of 255, so 128 becomes about 0.502.
    EXPECT_NEAR(v[0].mfG, 128 / 255.0f, 1e-6f);
}

TEST_F(SpriteQuadTest, SourceRectangleOriginScaleAndQuarterTurn)
{
    // A 16 x 8 cell at (32, 8), turned a quarter clockwise about its centre (8, 4), doubled.
    CSPS3Interface_Rectangle cell{32, 8, 16, 8};
    const float quarter = 3.14159265f / 2.0f;
    // After the turn the top edge runs down the screen, 16 * 2 = 32 pixels from y 84 to 116, and
    // the left edge runs leftwards, 8 * 2 = 16 pixels from x 108 to 92. The texture coordinates
    // stay with their corners.
    const std::vector<SpriteVertex> v = Draw({100, 100}, &cell, quarter, {8, 4}, {2, 2}, 0, false);
    ASSERT_EQ(v.size(), 4u);
    // Unturned, the corners would lie at (84, 92) ... (116, 108); a clockwise quarter turn on a
    // screen whose y grows downwards takes the top-left corner to the top right.
    ExpectCorner(v[0], 108, 84, 0.5f, 0.25f);
    ExpectCorner(v[1], 108, 116, 0.75f, 0.25f);
    ExpectCorner(v[2], 92, 84, 0.5f, 0.5f);
    ExpectCorner(v[3], 92, 116, 0.75f, 0.5f);
}

TEST_F(SpriteQuadTest, FlipsExchangeTextureCoordinatesNeverCorners)
{
    // The cell is half the texture in both directions, so the coordinates run from 0 to 0.5. A
    // whole texture would not show whether a flip stays inside the source rectangle.
    CSPS3Interface_Rectangle cell{0, 0, 32, 16};
    const struct {
        // 1 mirrors left and right, 256 mirrors top and bottom, and 257 is both bits together.
        int effects;
        float leftU, rightU, topV, bottomV;
    } cases[] = {
        {0, 0.0f, 0.5f, 0.0f, 0.5f},
        {1, 0.5f, 0.0f, 0.0f, 0.5f},
        {256, 0.0f, 0.5f, 0.5f, 0.0f},
        {257, 0.5f, 0.0f, 0.5f, 0.0f},
    };
    for (const auto& c : cases) {
        const std::vector<SpriteVertex> v = Draw({0, 0}, &cell, 0.0f, {0, 0}, {1, 1}, c.effects, false);
        ASSERT_EQ(v.size(), 4u);
        SCOPED_TRACE(c.effects);
        ExpectCorner(v[0], 0, 0, c.leftU, c.topV);
        ExpectCorner(v[1], 32, 0, c.rightU, c.topV);
        ExpectCorner(v[2], 0, 16, c.leftU, c.bottomV);
        ExpectCorner(v[3], 32, 16, c.rightU, c.bottomV);
    }
}

TEST_F(SpriteQuadTest, GlobalScaleMovesEveryCornerToTheScreen)
{
    CSPS3Interface::SetScalingBehaviour(3); // 640 / 1280: halves both axes
    // The unscaled corners are (100, 200) and (164, 232); halved they become (50, 100) and (82,
    // 116). Position and size shrink together.
    std::vector<SpriteVertex> v = Draw({100, 200}, nullptr, 0.0f, {0, 0}, {1, 1}, 0, true);
    ASSERT_EQ(v.size(), 4u);
    ExpectCorner(v[0], 50, 100, 0, 0);
    ExpectCorner(v[3], 82, 116, 1, 1);
    // Behaviour 3 is still set, but the draw opts out, so the position stays as given.
    v = Draw({100, 200}, nullptr, 0.0f, {0, 0}, {1, 1}, 0, false);
    ExpectCorner(v[0], 100, 200, 0, 0);
}

TEST_F(SpriteQuadTest, NoTextureMeasures128)
{
    // Two different negative handles are tried, because the fallback covers the whole negative
    // range and not just -1.
    EXPECT_EQ(CSPS3Interface::TextureGetWidth(-1), 128);
    EXPECT_EQ(CSPS3Interface::TextureGetHeight(-5), 128);
}

} // namespace
