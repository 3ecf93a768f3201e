// A test game object draws through the whole 2D road (sprite batch -> hooks -> host -> facade ->
// sprite renderer) under each global-scaling behaviour on a wide and a 4:3 screen; the frames
// are compared with golden images.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DataBuilder/PvruWriter.h"
#include "DataBuilder/TextureSizeWriter.h"
#include "Platform/GLContext.h"
#include "Platform/GLView.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/GLTestView.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/TestFont.h"
#include "XnaDevice/SpriteBatch.h"
#include "XnaDevice/SpriteFont.h"
#include "XnaDevice/Texture2D.h"
#include "XnaHardware/HardwareInterface.h"

namespace {

namespace Xna = Microsoft::Xna::Framework;
namespace Gfx = Microsoft::Xna::Framework::Graphics;
using Host = ZarvoHarness::ZarvoHarness;

// A 32 x 32 texture whose orientation shows: red, green, blue and yellow quarters (top-left,
// top-right, bottom-left, bottom-right) with a white diagonal from the top-left corner and a
// transparent notch at the top of the red quarter.
void WriteQuarterTexture(const std::string& path)
{
    std::vector<uint8_t> pixels(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &pixels[(y * 32 + x) * 4];
            const bool right = x >= 16, bottom = y >= 16;
            p[0] = (!right || bottom) && !(bottom && !right) ? 230 : 20;
            p[1] = right ? 210 : 30;
            p[2] = bottom && !right ? 220 : 20;
            p[3] = 255;
            if (x == y) {
                p[0] = p[1] = p[2] = 255;
            }
            if (y < 4 && x >= 6 && x < 10)
                p[3] = 0, p[0] = p[1] = p[2] = 0;
        }
    std::string error;
    ASSERT_TRUE(DataBuilder::WritePvru(path, pixels.data(), 32, 32, &error)) << error;
    ASSERT_TRUE(DataBuilder::WriteTextureSize(path, 32, 32, &error)) << error;
}

// The test game object: what a screen of the game does to draw.
class TestGame {
public:
    TestGame()
    {
        WriteQuarterTexture(GameTest::PreparedGame::GetDataRoot() + "TEXTURESHEETS/HIRES/HOSTTEST.PVRU");
        mpTexture = std::make_unique<Gfx::Texture2D>(u"TextureSheets/HIRES/HostTest");
        mpWhite = std::make_unique<Gfx::Texture2D>(nullptr, 16, 16, 1, Gfx::TextureUsage::None,
                                                   Gfx::SurfaceFormat::Color);
        TestSupport::TestFont::Bind(mpWhite->getHandle());
        mpFont = std::make_unique<Gfx::SpriteFont>(u"FONTS/TEST");
        mpBatch = std::make_unique<Gfx::SpriteBatch>(Host::mGraphicsDevice);
    }

    bool Loaded() const { return mpTexture->getHandle() >= 0 && mpTexture->getWidth() == 32; }

    void Draw(int behaviour)
    {
        using HI = Xna::HardwareInterface;
        HI::SetScalingBehaviour(behaviour);
        HI::ClearBackgroundFunction(30, 34, 48, 255);
        mpBatch->Begin();
        // The canvas: a frame along its edges.
        const Gfx::Color edge(90, 100, 130);
        Bar(0, 0, 1280, 6, edge);
        Bar(0, 714, 1280, 6, edge);
        Bar(0, 0, 6, 720, edge);
        Bar(1274, 0, 6, 720, edge);
        // Plain, then turned a twelfth about its centre, then mirrored each way.
        Sprite({80, 80}, nullptr, 0.0f, {0, 0}, 4.0f, Gfx::SpriteEffects::None);
        Sprite({420, 144}, nullptr, 0.5235988f, {16, 16}, 4.0f, Gfx::SpriteEffects::None);
        Sprite({600, 80}, nullptr, 0.0f, {0, 0}, 4.0f, Gfx::SpriteEffects::FlipHorizontally);
        Sprite({780, 80}, nullptr, 0.0f, {0, 0}, 4.0f, Gfx::SpriteEffects::FlipVertically);
        // A 16 x 24 cell across all four quarters and the notch, mirrored both ways, then turned
        // back about its bottom-left corner.
        const Gfx::Rectangle cell(8, 0, 16, 24);
        Sprite({1000, 80}, &cell, 0.0f, {0, 0}, 6.0f,
               Gfx::SpriteEffects::ESpriteEffects(Gfx::SpriteEffects::FlipHorizontally |
                                                  Gfx::SpriteEffects::FlipVertically));
        Sprite({960, 640}, &cell, -0.3f, {0, 24}, 6.0f, Gfx::SpriteEffects::None);
        // A half-transparent tint over the plain sprite's corner.
        mpBatch->Draw(mpTexture.get(), Xna::Vector2(160, 160), nullptr, Gfx::Color(255, 255, 255, 128), 0.0f,
                      Xna::Vector2::mZero, Xna::Vector2(3, 3), Gfx::SpriteEffects::None, 0.0f, true);
        mpBatch->DrawString(mpFont.get(), u"ZARVO 42", Xna::Vector2(80, 480), Gfx::Color(250, 220, 80), 0.1f,
                            Xna::Vector2(5, 5), true, Xna::Vector2(2, 2), Gfx::Color(120, 40, 20), true,
                            Xna::Vector2(6, 6), Gfx::Color(0, 0, 0, 160), true);
        mpBatch->End();
    }

private:
    void Sprite(Xna::Vector2 position, const Gfx::Rectangle* source, float rotation, Xna::Vector2 origin,
                float scale, Gfx::SpriteEffects::ESpriteEffects effects)
    {
        mpBatch->Draw(mpTexture.get(), position, source, Gfx::Color::getWhite(), rotation, origin,
                      Xna::Vector2(scale, scale), effects, 0.0f, true);
    }
    void Bar(float x, float y, float width, float height, Gfx::Color colour)
    {
        mpBatch->Draw(mpWhite.get(), Xna::Vector2(x, y), nullptr, colour, 0.0f, Xna::Vector2::mZero,
                      Xna::Vector2(width / 16.0f, height / 16.0f), Gfx::SpriteEffects::None, 0.0f, true);
    }

    std::unique_ptr<Gfx::Texture2D> mpTexture;
    std::unique_ptr<Gfx::Texture2D> mpWhite;
    std::unique_ptr<Gfx::SpriteFont> mpFont;
    std::unique_ptr<Gfx::SpriteBatch> mpBatch;
};

struct RenderCase {
    int width;
    int height;
    int behaviour;
};

class HostRenderTest : public ::testing::TestWithParam<RenderCase> { };

TEST_P(HostRenderTest, FrameMatchesTheGolden)
{
    const RenderCase c = GetParam();
    Platform::GLView* view = TestSupport::GetGLView(c.width, c.height);
    ASSERT_NE(view, nullptr) << Platform::GLContext::GetError();
    GameTest::PreparedGame game(c.width, c.height);
    game.Game().SetDefaultRenderTarget(view->getDefaultFrameBuffer());
    {
        TestGame testGame;
        ASSERT_TRUE(testGame.Loaded());
        // Warm-up frames, then the frame compared.
        for (int frame = 0; frame < 3; ++frame) {
            view->SetFramebuffer();
            game.Game().RenderBegin();
            testGame.Draw(c.behaviour);
            game.Game().RenderEnd();
        }
    }
    Platform::RgbaImage image;
    ASSERT_TRUE(view->ReadPixels(&image));
    const std::string name = "scaling" + std::to_string(c.behaviour) + "_" + std::to_string(c.width) + "x" +
                             std::to_string(c.height) + ".png";
    const Platform::GoldenResult result =
        Platform::CompareWithGolden(image, ZARVO_TEST_DIR + "/golden/" + name, 2);
    EXPECT_TRUE(result.mbMatched) << name << ": " << result.mMessage;
}

INSTANTIATE_TEST_SUITE_P(ScalingBehaviours, HostRenderTest,
                         ::testing::Values(RenderCase{640, 360, 1}, RenderCase{640, 360, 2},
                                           RenderCase{640, 360, 3}, RenderCase{512, 384, 1},
                                           RenderCase{512, 384, 2}, RenderCase{512, 384, 3}),
                         [](const ::testing::TestParamInfo<RenderCase>& renderCase) {
                             return "Behaviour" + std::to_string(renderCase.param.behaviour) + "_" +
                                    std::to_string(renderCase.param.width) + "x" +
                                    std::to_string(renderCase.param.height);
                         });

} // namespace
