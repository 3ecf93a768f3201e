#pragma once
// The fixture of the game's 2D render tests: the host binds every hook to the platform (sprite
// renderer on the headless GL context), the screen is 640 x 360 with the canvas scaled by half,
// the pictures are the data builder's default texture sheets loaded as the game loads them, and
// the texts use the dot-pattern test font in the font slots the test names. Render draws a scene,
// ExpectGolden compares the frame with a golden image of the test's folder. Everything it set up
// is released when the test ends, the renderer's scaling and the view's statics included.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "Platform/GLContext.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/DefaultSheets.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SceneRenderSupport.h"
#include "TestSupport/SpriteTestSupport.h"
#include "TestSupport/TestFont.h"
#include "XnaContent/ContentManager.h"
#include "XnaDevice/SpriteFont.h"
#include "XnaDevice/Texture2D.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Gt2d/CGt2dRenderer.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoLibView/View.h"

namespace TestSupport {

class UIRender : public testing::Test {
protected:
    void SetUp() override
    {
        mpView = SpriteTest::GetView();
        ASSERT_NE(mpView, nullptr) << Platform::GLContext::GetError();
        mpGame = std::make_unique<GameTest::PreparedGame>(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT);
        ASSERT_TRUE(WidgetTest::LoadDefaultSheets());
        namespace Gfx = Microsoft::Xna::Framework::Graphics;
        mpWhite = std::make_unique<Gfx::Texture2D>(nullptr, 16, 16, 1, Gfx::TextureUsage::None,
                                                   Gfx::SurfaceFormat::Color);
        TestFont::Bind(mpWhite->getHandle());
        mpContent = std::make_unique<Microsoft::Xna::Framework::Content::ContentManager>();
        mpFont = std::make_unique<ZarvoLib::CGt2dFont>();
        mpFont->LoadContent(mpContent.get(), u"FONTS/TEST");
    }

    void TearDown() override
    {
        if (!mpGame)
            return;
        ZarvoLib::CGt2dRenderer::Release();
        Microsoft::Xna::Framework::HardwareInterface::SetScalingBehaviour(0);
        for (ZarvoLib::CGt2dFont** slot : mFontSlots)
            *slot = nullptr;
        if (mpFont)
            delete mpFont->getSpriteFont();
        WidgetTest::ReleaseDefaultSheets();
        ZarvoLib::View::ResetStatics();
        mpFont.reset();
        mpContent.reset();
        mpWhite.reset();
        mpGame.reset();
    }

    // The test font stands in the named font slots (of the game's Fonts) until the test ends.
    void UseTestFont(std::initializer_list<ZarvoLib::CGt2dFont**> slots)
    {
        for (ZarvoLib::CGt2dFont** slot : slots) {
            *slot = mpFont.get();
            mFontSlots.push_back(slot);
        }
    }

    void Render(ZarvoLib::CGt2dScene& scene) { RenderSceneAtHalfScale(*mpGame, mpView, scene); }

    // Draws the scene and compares the frame with the golden of that name in the test's folder;
    // the frame read stays in *image when one is given.
    void ExpectGolden(ZarvoLib::CGt2dScene& scene, const char* name, Platform::RgbaImage* image = nullptr)
    {
        Render(scene);
        Platform::RgbaImage read;
        ExpectFrameMatchesGolden(mpView, ZARVO_TEST_DIR + "/golden/", name, image ? image : &read);
    }

    ZarvoLib::CGt2dFont& Font() { return *mpFont; }
    GameTest::PreparedGame& Game() { return *mpGame; }
    Platform::GLView* View() { return mpView; }

private:
    Platform::GLView* mpView = nullptr;
    std::unique_ptr<GameTest::PreparedGame> mpGame;
    std::unique_ptr<Microsoft::Xna::Framework::Graphics::Texture2D> mpWhite;
    std::unique_ptr<Microsoft::Xna::Framework::Content::ContentManager> mpContent;
    std::unique_ptr<ZarvoLib::CGt2dFont> mpFont;
    std::vector<ZarvoLib::CGt2dFont**> mFontSlots;
};

} // namespace TestSupport
