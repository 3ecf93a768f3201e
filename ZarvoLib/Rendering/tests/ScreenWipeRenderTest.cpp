// The screen wipe drawn for real over the test junction. The circle's fan is centred on the layout
// screen's origin (its top-left corner) and sweeps clockwise from straight up, so the first
// quarter turn lies above the screen and the second covers the quarter ellipse below the origin.
// The callback covers the whole screen with a picture; the mask keeps it to the swept part.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Platform/GoldenImage.h"
#include "TestSupport/JunctionScene.h"
#include "ZarvoLibRendering/WipeManager.h"
#include "ZarvoLibResources/ImageDictionary.h"

namespace {

namespace Gfx = Microsoft::Xna::Framework::Graphics;
using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using ZarvoLib::View;
using ZarvoLib::WipeManager;

constexpr int K_SCREEN_WIPE_RENDER_WIDTH = 640;
constexpr int K_SCREEN_WIPE_RENDER_HEIGHT = 360;
// The rim in screen pixels: the layout's 640 x 360 half-axes at half scale.
constexpr float KF_RIM_X = 320.0f;
constexpr float KF_RIM_Y = 180.0f;

// Covers the whole layout screen with the car shadow's picture (dark in the middle).
void CoverTheScreen(const vystl::wstring& /*name*/, Vector3 /*position*/, uint32_t /*value*/)
{
    ZarvoLib::CGtTexture* texture =
        ZarvoLib::ImageDictionary::GetTexture(ZarvoLib::ImageDictionary::E_IMAGE_CAR_SHADOW);
    Gfx::Color colour = Gfx::Color::getWhite();
    Vector2 position(0.0f, 0.0f);
    Vector2 origin(0.0f, 0.0f);
    Vector2 size(1280.0f, 720.0f);
    View::DrawSprite(texture, &position, nullptr, &colour, 0.0f, &origin, &size, Gfx::SpriteEffects::None,
                     0.5f, true);
}

struct Changes {
    int inside = 0;
    int outside = 0;
};

// The pixels that differ, inside the quarter ellipse below the origin and elsewhere; a band of two
// pixels along the rim counts as neither.
Changes Compare(const Platform::RgbaImage& before, const Platform::RgbaImage& after)
{
    Changes changes;
    for (int y = 0; y < K_SCREEN_WIPE_RENDER_HEIGHT; ++y)
        for (int x = 0; x < K_SCREEN_WIPE_RENDER_WIDTH; ++x) {
            if (std::memcmp(after.Row(y) + x * 4, before.Row(y) + x * 4, 3) == 0)
                continue;
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float inner = (px / (KF_RIM_X - 2.0f)) * (px / (KF_RIM_X - 2.0f)) +
                                (py / (KF_RIM_Y - 2.0f)) * (py / (KF_RIM_Y - 2.0f));
            const float outer = (px / (KF_RIM_X + 2.0f)) * (px / (KF_RIM_X + 2.0f)) +
                                (py / (KF_RIM_Y + 2.0f)) * (py / (KF_RIM_Y + 2.0f));
            if (inner < 1.0f)
                ++changes.inside;
            else if (outer > 1.0f)
                ++changes.outside;
        }
    return changes;
}

TEST(ScreenWipeRender, TheCircleMasksTheDrawingToWhatItHasSwept)
{
    JunctionScene::Scene scene(K_SCREEN_WIPE_RENDER_WIDTH, K_SCREEN_WIPE_RENDER_HEIGHT);
    ASSERT_TRUE(scene.IsReady()) << Platform::GLContext::GetError();
    const Platform::RgbaImage before = scene.Render();

    WipeManager wipe;
    wipe.Activate(WipeManager::E_WIPE_CIRCLE, &CoverTheScreen, u"", Vector3(), 0);
    const WipeManager::Targets targets{View::mGraphicsDevice, View::mNormalEffect,
                                       View::mNormalVertexDeclaration, View::mSpriteBatch};
    ZarvoLib::Camera camera;
    scene.mDrawOver = [&] { wipe.Draw(camera, targets); };

    // A quarter turn (1 s of the 4-s sweep): the fan lies above the screen.
    for (int i = 0; i < 32; ++i)
        wipe.Update(1.0f / 32.0f);
    Changes quarter = Compare(before, scene.Render());
    EXPECT_EQ(quarter.inside + quarter.outside, 0);

    // Half a turn: the quarter ellipse below the origin, and nothing beyond its rim.
    for (int i = 0; i < 32; ++i)
        wipe.Update(1.0f / 32.0f);
    const Platform::RgbaImage halfTurn = scene.Render();
    const Changes half = Compare(before, halfTurn);
    EXPECT_GT(half.inside, 5000) << "the picture's dark middle reaches into the quarter ellipse";
    EXPECT_EQ(half.outside, 0);
    const Platform::GoldenResult golden =
        Platform::CompareWithGolden(halfTurn, ZARVO_TEST_DIR + "/golden/" + "circle-wipe-half.png", 3);
    EXPECT_TRUE(golden.mbMatched) << golden.mMessage;

    // The same picture drawn without the mask changes pixels far beyond the rim.
    scene.mDrawOver = [&] {
        View::mSpriteBatch->Begin(Gfx::SpriteBlendMode::AlphaBlend, Gfx::SpriteSortMode::Deferred,
                                  Gfx::SaveStateMode::None, Microsoft::Xna::Framework::Matrix::getIdentity());
        CoverTheScreen(u"", Vector3(), 0);
        View::mSpriteBatch->End();
    };
    EXPECT_GT(Compare(before, scene.Render()).outside, 50000);
    scene.mDrawOver = nullptr;
}

} // namespace
