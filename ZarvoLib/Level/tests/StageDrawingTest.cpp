/*
 * Records the sprites and texts that the debug brushes and the stage's debug view emit, then
 * compares them with values worked out by hand. The fixture swaps the hardware hooks for lambdas
 * that append to two global vectors, fixes the camera and opens the batch, so a draw can be
 * checked without real hardware. The pixel builders are tested directly on the arrays they return.
 * Hooks, camera, brush and view pointers are statics shared across the process, which is why SetUp
 * fills them anew for a test and TearDown resets them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "XnaDevice/GraphicsDevice.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaDevice/SpriteFont.h"
#include "XnaHardware/HardwareInterface.h"
#include "CircleBrush.h"
#include "DrawingHelper.h"
#include "ZarvoLibLevel/LineBrush.h"
#include "ZarvoLibLevel/Stage.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibView/Fonts.h"
#include "ZarvoLibView/View.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using HI = Xna::HardwareInterface;
using ZarvoLib::PhysicsDrawingSystem::DrawingHelper;
using ZarvoLib::PhysicsDrawingSystem::LineBrush;

constexpr float K_PI = 3.14159265f;
constexpr int K_TEXTURE = 7;
constexpr int K_FONT = 3;

struct StageDrawingSprite {
    int texture;
    Xna::Vector2 position;
    Gfx::Color colour;
    float rotation;
    Xna::Vector2 origin;
    Xna::Vector2 scale;
};
struct Text {
    std::string text;
    Xna::Vector2 position;
    Gfx::Color colour;
};
// The hook lambdas capture nothing, so what they record has to live at namespace scope; SetUp
// empties both vectors because they outlast a test.
std::vector<StageDrawingSprite> gStageDrawingSprites;

void ExpectAt(Xna::Vector2 actual, float x, float y)
{
    EXPECT_NEAR(actual.X, x, 1e-3f);
    EXPECT_NEAR(actual.Y, y, 1e-3f);
}
std::vector<Text> gTexts;

// Drawing hooks that record, a 1280 x 720 screen, and a camera that shows the world 8 pixels
// per metre with (0, 0) m at the screen's (640, 360): screen = (8 x + 640, 8 y + 360).
class StageDrawingTest : public testing::Test {
protected:
    void SetUp() override
    {
        gStageDrawingSprites.clear();
        gTexts.clear();
        HI::TextureCreateFunction = [](int, int) { return K_TEXTURE; };
        HI::RenderSpriteFunction = [](int texture, Xna::Vector2 position, Gfx::Rectangle*, Gfx::Color colour,
                                      float rotation, Xna::Vector2 origin, Xna::Vector2 scale,
                                      Gfx::SpriteEffects::ESpriteEffects, float, bool) {
            gStageDrawingSprites.push_back({texture, position, colour, rotation, origin, scale});
        };
        HI::DrawStringFunction = [](int, const vystl::wstring& text, Xna::Vector2 position, Gfx::Color colour,
                                    float, Xna::Vector2, bool, Xna::Vector2, Gfx::Color, bool, Xna::Vector2,
                                    Gfx::Color, bool) {
            gTexts.push_back({std::string(text.begin(), text.end()), position, colour});
        };
        HI::GetScreenWidthAndHeight = [](float& width, float& height) {
            width = 1280.0f;
            height = 720.0f;
        };
        HI::ApplyInverseGlobalScaleToPoint = [](float&, float&) {};
        HI::FontLoadFunction = [](const vystl::wstring&) { return K_FONT; };
        HI::MeasureLineSpacingFunction = [](int) { return 20; };
        // Half the 1280-pixel width times 16 / 1280 gives 8 pixels per metre, and 360 x 16 / 720
        // gives 8 again. Both scales are negative, yet the screen positions expected below grow
        // with x and y, so the conversion to the screen turns both axes round.
        ZarvoLib::WorldScreen::mCamera.setViewProjectionMatrix(
            Xna::Matrix::CreateScale(-16.0f / 1280.0f, -16.0f / 720.0f, 1.0f));
        // Immediate mode hands each sprite on as it is drawn, so the hook has it as soon as Draw
        // returns and the tests need no End.
        mBatch.Begin(Gfx::SpriteBlendMode::AlphaBlend, Gfx::SpriteSortMode::Immediate,
                     Gfx::SaveStateMode::None, Xna::Matrix::getIdentity());
    }
    void TearDown() override
    {
        // LoadBrush leaves the brush in a static pointer. Once it is deleted and nulled, the next
        // test starts without a brush; deleting null does nothing.
        delete ZarvoLib::Stage::mLineBrush;
        ZarvoLib::Stage::mLineBrush = nullptr;
        // These three pointers lead into the fixture or to a local of the test body, so they must
        // not outlive the test.
        ZarvoLib::View::mGraphicsDevice = nullptr;
        ZarvoLib::View::mSpriteBatch = nullptr;
        ZarvoLib::Fonts::mMenuFont = nullptr;
        ZarvoLib::WorldScreen::mCamera = ZarvoLib::Camera();
        HI::TextureCreateFunction = nullptr;
        HI::RenderSpriteFunction = nullptr;
        HI::DrawStringFunction = nullptr;
        HI::GetScreenWidthAndHeight = nullptr;
        HI::ApplyInverseGlobalScaleToPoint = nullptr;
        HI::FontLoadFunction = nullptr;
        HI::MeasureLineSpacingFunction = nullptr;
    }

    Gfx::GraphicsDevice mDevice{nullptr, Gfx::DeviceType::Hardware, nullptr, nullptr};
    // Takes the address of mDevice, so mDevice has to stay declared before it: members are built
    // in order and destroyed in reverse.
    Gfx::SpriteBatch mBatch{&mDevice};
};

TEST_F(StageDrawingTest, LineTextureHasSoftEdgesAcrossItsThickness)
{
    // A thickness of 4 gives 6 rows of 2 pixels: four solid rows with one transparent row on each
    // side. Transparent white has the colour of solid white, so blending the two changes alpha and
    // leaves no dark fringe.
    const vystl::vector<Gfx::Color> pixels = DrawingHelper::LinePixels(4);
    ASSERT_EQ(pixels.size(), 2u * 6u);
    for (int row = 0; row < 6; ++row) {
        const Gfx::Color expected =
            row == 0 || row == 5 ? Gfx::Color::getTransparentWhite() : Gfx::Color::getWhite();
        EXPECT_EQ(pixels[static_cast<size_t>(row * 2)], expected) << row;
        EXPECT_EQ(pixels[static_cast<size_t>(row * 2 + 1)], expected) << row;
    }
}

TEST_F(StageDrawingTest, CircleTextureRingsFromTheCentreOut)
{
    const Gfx::Color fill(255, 0, 0);
    const Gfx::Color border(0, 0, 255);
    // Twice the radius plus 4 gives 16 pixels, which puts the centre at (16 - 1) / 2 = 7.5,
    // between two pixels.
    const int side = 2 * 6 + 4;
    const vystl::vector<Gfx::Color> pixels = DrawingHelper::CirclePixels(6, 1, 1, 1, fill, border);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(side * side));
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * side + x)]; };
    // The centre is at 7.5: along the middle row the distance is |x - 7.5| (and 0.5 across).
    EXPECT_EQ(at(7, 7), fill);
    EXPECT_EQ(at(0, 0), Gfx::Color::getTransparentBlack()); // beyond the radius
    EXPECT_EQ(at(5, 7), fill); // d 2.55: the fill
    EXPECT_EQ(at(3, 7), border); // d 4.53: the border
    // This ring lies between the fill at 2.55 and the border at 4.53, so red and blue are mixed
    // while the pixel stays opaque.
    const Gfx::Color blend = at(4, 7); // d 3.54: border into fill
    EXPECT_EQ(blend.A, 255);
    EXPECT_GT(blend.R, 0);
    EXPECT_LT(blend.R, 255);
    EXPECT_GT(blend.B, 0);
    const Gfx::Color edge = at(2, 7); // d 5.52: the border fading out
    EXPECT_EQ(edge.B, 255);
    EXPECT_GT(edge.A, 0);
    EXPECT_LT(edge.A, 255);
    // The disc is symmetric about its centre.
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Mirroring in x and swapping x with y together imply the mirror in y, so two
            // comparisons cover it.
            EXPECT_EQ(at(x, y), at(side - 1 - x, y)) << x << ", " << y;
            EXPECT_EQ(at(x, y), at(y, x)) << x << ", " << y;
        }
    }
}

TEST_F(StageDrawingTest, LineBrushTurnsItsTextureAboutTheStart)
{
    LineBrush brush(4, Gfx::Color(10, 20, 30));
    brush.Load(&mDevice);
    ASSERT_NE(brush.mpTexture, nullptr);
    EXPECT_EQ(brush.mpTexture->getWidth(), 2);
    EXPECT_EQ(brush.mpTexture->getHeight(), 6);
    EXPECT_FLOAT_EQ(brush.mOrigin.Y, 3.0f);

    // Rotation is atan2(dy, dx) with y growing down the screen: from (10, 10) to (10, -20), dy is
    // -30 and the angle -pi / 2. The line straight to the left expects +pi, and -pi would fail.
    const struct {
        Xna::Vector2 start, end;
        float rotation, length;
    } cases[] = {
        {{10, 10}, {40, 10}, 0.0f, 30.0f}, // along the reference axis
        {{10, 10}, {10, -20}, -K_PI / 2, 30.0f}, // up the screen: negative
        {{10, 10}, {10, 40}, K_PI / 2, 30.0f},
        {{0, 0}, {-5, 0}, K_PI, 5.0f},
        {{0, 0}, {3, 4}, std::atan2(4.0f, 3.0f), 5.0f},
    };
    for (const auto& c : cases) {
        gStageDrawingSprites.clear();
        brush.Draw(&mBatch, c.start, c.end);
        ASSERT_EQ(gStageDrawingSprites.size(), 1u);
        EXPECT_EQ(gStageDrawingSprites[0].texture, K_TEXTURE);
        ExpectAt(gStageDrawingSprites[0].position, c.start.X, c.start.Y);
        EXPECT_NEAR(gStageDrawingSprites[0].rotation, c.rotation, 1e-5f) << c.end.X << ", " << c.end.Y;
        EXPECT_FLOAT_EQ(gStageDrawingSprites[0].scale.X, c.length / 2.0f);
        EXPECT_FLOAT_EQ(gStageDrawingSprites[0].scale.Y, 1.0f);
        EXPECT_EQ(gStageDrawingSprites[0].colour, Gfx::Color(10, 20, 30));
    }
    // A line of no length has no direction: nothing is drawn.
    gStageDrawingSprites.clear();
    brush.Draw(&mBatch, {5, 5}, {5, 5});
    EXPECT_TRUE(gStageDrawingSprites.empty());
}

TEST_F(StageDrawingTest, CircleBrushCentresItsDisc)
{
    ZarvoLib::PhysicsDrawingSystem::CircleBrush brush(6, Gfx::Color::getGreen(), Gfx::Color::getBlack());
    brush.Load(&mDevice);
    EXPECT_FLOAT_EQ(brush.mOrigin.X, 8.0f);
    brush.Draw(&mBatch, {100, 50});
    ASSERT_EQ(gStageDrawingSprites.size(), 1u);
    ExpectAt(gStageDrawingSprites[0].position, 100, 50);
    EXPECT_EQ(gStageDrawingSprites[0].colour, Gfx::Color::getWhite());
    EXPECT_FLOAT_EQ(gStageDrawingSprites[0].origin.Y, 8.0f);
}

TEST_F(StageDrawingTest, StageDebugViewDrawsSplinesLanesAndDangerZones)
{
    ZarvoLib::Stage stage;
    // Nothing before the brush exists; no device, no brush.
    stage.Draw(&mBatch);
    ZarvoLib::Stage::LoadBrush();
    EXPECT_EQ(ZarvoLib::Stage::mLineBrush, nullptr);

    ZarvoLib::View::mGraphicsDevice = &mDevice;
    ZarvoLib::Stage::LoadBrush();
    ZarvoLib::PhysicsDrawingSystem::LineBrush* brush = ZarvoLib::Stage::mLineBrush;
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->miThickness, 4);
    ZarvoLib::Stage::LoadBrush(); // made once
    EXPECT_EQ(ZarvoLib::Stage::mLineBrush, brush);

    // Spline 0 has one point (no line, but it takes the first colour); spline 1 runs from the
    // west edge eastwards: two segments between its points' second vectors.
    stage.SetSplinesForJunction1();
    ZarvoLib::TrafficSpline lone;
    lone.mName = u"north_stub";
    lone.AddPoint(0, 0, 0, 0, 0, 0);
    stage.maTrafficSplines.push_back(lone);
    ZarvoLib::TrafficSpline west;
    west.mName = u"west_inside_straight";
    west.AddPoint(-40, 80, -40, 80, 0, 0);
    // The first and second pairs differ here, 80 against 81, so the second sprite's y of 8 x 81 +
    // 360 = 1008 shows which pair is drawn.
    west.AddPoint(0, 80, 0, 81, 0, 0);
    west.AddPoint(200, 80, 200, 80, 0, 0);
    stage.maTrafficSplines.push_back(west);
    // Given in pixels, unlike the spline points: 80 / 8 = 10 m, which the camera turns back into
    // 80 pixels on screen.
    stage.AddDangerZone(0, 0, 80, 40); // (0, 0)-(10, 5) m

    stage.Draw(&mBatch);
    // The two spline segments come first, then the zone's four edges; the indexes below depend on
    // that order.
    ASSERT_EQ(gStageDrawingSprites.size(), 2u + 4u);
    EXPECT_EQ(gStageDrawingSprites[0].colour, Gfx::Color(255, 138, 0)); // the second colour
    ExpectAt(gStageDrawingSprites[0].position, 8 * -40 + 640, 8 * 80 + 360);
    ExpectAt(gStageDrawingSprites[1].position, 640, 8 * 81 + 360);
    for (size_t i = 2; i < 6; ++i)
        EXPECT_EQ(gStageDrawingSprites[i].colour, Gfx::Color::getBlack());
    ExpectAt(gStageDrawingSprites[2].position, 640, 360);
    ExpectAt(gStageDrawingSprites[3].position, 640 + 80, 360);
    ExpectAt(gStageDrawingSprites[4].position, 640 + 80, 360 + 40);
    EXPECT_TRUE(gTexts.empty()); // no menu font yet

    // With the font: the west spline's entry lane (3, white) pinned to the left edge at the
    // height where it enters the play area, its exit lane (3, light blue) pinned to the right.
    Gfx::SpriteFont font(u"menu");
    ZarvoLib::Fonts::mMenuFont = &font;
    ZarvoLib::View::mSpriteBatch = &mBatch;
    gStageDrawingSprites.clear();
    stage.Draw(&mBatch);
    ASSERT_EQ(gTexts.size(), 2u);
    EXPECT_EQ(gTexts[0].text, "3");
    EXPECT_EQ(gTexts[0].colour, Gfx::Color::getWhite());
    // 8 x 80 + 360 = 1000, less 18 gives y = 982. The x of 20 is fixed and does not follow the
    // spline's start at 320.
    ExpectAt(gTexts[0].position, 30.0f - 10.0f, 8 * 80 + 360 - 18.0f);
    EXPECT_EQ(gTexts[1].text, "3");
    EXPECT_EQ(gTexts[1].colour, Gfx::Color::getLightBlue());
    EXPECT_FLOAT_EQ(gTexts[1].position.X, 1250.0f - 10.0f);
}

} // namespace
