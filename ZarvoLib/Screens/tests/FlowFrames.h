#pragma once
// The headless flow game drawn for real, so that a scripted journey can compare the screens it
// passes with golden images. The platform game object is prepared on the process's headless GL
// context (640 x 360), over a bundle holding the default texture sheets (its texture loads read
// them there), and its own game is removed. The journey's game is then made on the game object's
// graphics device at the view's size (its canvas of 1280 x 720 scaled by half), draws through the
// host's texture, sprite, scissor and scaling hooks, loads every face of its fonts as the
// dot-pattern test font, and keeps the fixture's hooks for everything else (files, saves, sounds,
// the clock, the online services). Each frame is drawn between the game object's render begin and
// end over the render tests' backdrop, so the frame read after an update is the one a player sees.
//
// Prepare runs before the flow fixture's set-up (which makes the game), BindDrawing after it (over
// the platform hooks the fixture binds), and Release after the flow fixture's tear-down.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "CSResources/CsResources.h"
#include "Platform/GLView.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/DefaultDataSet.h"
#include "TestSupport/DefaultHooks.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SceneRenderSupport.h"
#include "TestSupport/SpriteTestSupport.h"
#include "TestSupport/TestFont.h"
#include "XnaContent/ContentManager.h"
#include "XnaDevice/Texture2D.h"
#include "XnaGraphics/RenderState.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaSystem/GameTime.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Gt2d/CGt2dRenderer.h"
#include "ZarvoHarness/ZarvoHarness.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/SaveGameManager.h"
#include "ZarvoLibView/View.h"

namespace FlowFramesTest {

class FlowFrames {
public:
    // The game object on the GL context, and the hook table put back as it was found, with the data
    // root (which the game object registers for its own bundle) back on the fixture's folder.
    // False when no GL context can be had; error says why.
    bool Prepare(const std::filesystem::path& dataRoot, std::string* error)
    {
        mpView = SpriteTest::GetView();
        if (mpView == nullptr) {
            *error = Platform::GLContext::GetError();
            return false;
        }
        const TestSupport::HookTable found = TestSupport::HookTable::Bound();
        const auto foundScissor =
            Microsoft::Xna::Framework::Graphics::RenderState::mpEnableScissorRectangleFunction;
        // The game object reads the texture sheets from its own bundle.
        mpGame = std::make_unique<GameTest::PreparedGame>(
            SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT, [](const std::filesystem::path& bundle) {
                std::string copyError;
                if (!TestSupport::CopyDefaultTextureSheets(bundle / "IOS", &copyError))
                    ADD_FAILURE() << copyError;
            });
        mpGame->Game().SetDefaultRenderTarget(mpView->getDefaultFrameBuffer());
        // The game's own online services go as well: the network SDK's layer is one per process,
        // and the flows that go online bring their own, wired to the loopback servers.
        mpGame->Game().GetOnlineServices()->Release();
        mHost = TestSupport::HookTable::Bound();
        // The journey plays its own game: the game object's goes, with the statics it set.
        delete ZarvoHarness::ZarvoHarness::mZarvoGame;
        ZarvoHarness::ZarvoHarness::mZarvoGame = nullptr;
        ZarvoLib::View::ResetStatics();
        ZarvoLib::SaveGameManager::Reset();
        ZarvoLib::Profile::Reset();
        ZarvoLib::Progression::Reset();
        // Every table the host bound (the online services' and the saves' too) is emptied; the
        // fixture binds its own.
        ZarvoHarness::ZarvoHarness::UnbindInterface();
        found.Bind();
        Microsoft::Xna::Framework::Graphics::RenderState::mpEnableScissorRectangleFunction = foundScissor;
        CsResource::CsResources::RegisterDataRoot((dataRoot.string() + "/").c_str());
        return true;
    }

    // The drawing hooks of the game object, touches and sprites scaled by half, and the test font.
    void BindDrawing()
    {
        using HI = Microsoft::Xna::Framework::HardwareInterface;
        namespace Gfx = Microsoft::Xna::Framework::Graphics;
        HI::TextureLoadFunction = mHost.TextureLoadFunction;
        HI::TextureGetWidthFunction = mHost.TextureGetWidthFunction;
        HI::TextureGetHeightFunction = mHost.TextureGetHeightFunction;
        HI::TextureCreateFunction = mHost.TextureCreateFunction;
        HI::TextureCreateWithNameFunction = mHost.TextureCreateWithNameFunction;
        HI::BeginRenderingFunction = mHost.BeginRenderingFunction;
        HI::EndRenderingFunction = mHost.EndRenderingFunction;
        HI::FlushRenderingFunction = mHost.FlushRenderingFunction;
        HI::ClearBackgroundFunction = mHost.ClearBackgroundFunction;
        HI::RenderSpriteFunction = mHost.RenderSpriteFunction;
        HI::SetScissorRectangleFunction = mHost.SetScissorRectangleFunction;
        HI::EnableScissorRectangleFunction = mHost.EnableScissorRectangleFunction;
        Gfx::RenderState::mpEnableScissorRectangleFunction = mHost.EnableScissorRectangleFunction;
        HI::ApplyGlobalScaleToPoint = mHost.ApplyGlobalScaleToPoint;
        HI::ApplyInverseGlobalScaleToPoint = mHost.ApplyInverseGlobalScaleToPoint;
        HI::GetScreenWidthAndHeight = mHost.GetScreenWidthAndHeight;
        HI::AdjustSizeToCounteractBlackBars = mHost.AdjustSizeToCounteractBlackBars;
        // Both axes by 640 / 1280 (the game's view scales its sprites the same from its size); the
        // game's own requests to change it stay the fixture's.
        mHost.SetScalingBehaviour(3);

        mpWhite = std::make_unique<Gfx::Texture2D>(nullptr, 16, 16, 1, Gfx::TextureUsage::None,
                                                   Gfx::SurfaceFormat::Color);
        TestSupport::TestFont::Bind(mpWhite->getHandle());
        mpContent = std::make_unique<Microsoft::Xna::Framework::Content::ContentManager>();
        spContent = mpContent.get();
        ZarvoLib::Fonts::SetLoader([](ZarvoLib::CGt2dFont* font, const vystl::wstring&) {
            font->LoadContent(spContent, u"FONTS/TEST");
        });
    }

    // One frame of the game drawn over the render tests' backdrop.
    void Draw(ZarvoLib::View& game, Microsoft::Xna::Framework::GameTime* clock)
    {
        mpView->SetFramebuffer();
        mpGame->Game().RenderBegin();
        mHost.ClearBackgroundFunction(40, 60, 90, 255);
        game.Draw(clock);
        mpGame->Game().RenderEnd();
    }

    // The frame drawn last compared with the golden of that name in the test's golden folder.
    void ExpectGolden(const char* name)
    {
        Platform::RgbaImage image;
        TestSupport::ExpectFrameMatchesGolden(mpView, ZARVO_TEST_DIR + "/golden/", name, &image);
    }

    // After the game has gone: the font loader, the test font's texture and the game object.
    void Release()
    {
        ZarvoLib::Fonts::SetLoader(nullptr);
        spContent = nullptr;
        mpContent.reset();
        mpWhite.reset();
        ZarvoLib::CGt2dRenderer::Release();
        mpGame.reset();
    }

private:
    static inline Microsoft::Xna::Framework::Content::ContentManager* spContent = nullptr;
    Platform::GLView* mpView = nullptr;
    std::unique_ptr<GameTest::PreparedGame> mpGame;
    TestSupport::HookTable mHost;
    std::unique_ptr<Microsoft::Xna::Framework::Graphics::Texture2D> mpWhite;
    std::unique_ptr<Microsoft::Xna::Framework::Content::ContentManager> mpContent;
};

} // namespace FlowFramesTest
