// The save selection's pictures drawn for real (the host's sprite renderer on a headless GL
// context, 640 x 360 with the canvas scaled by half, the data builder's default texture sheets,
// the dot-pattern test font): the save list at rest with three profiles, and the two overlays
// (the server-communication badge over the saving indicator), each compared with a golden image.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DataBuilder/DefaultTextureSheets.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SceneRenderSupport.h"
#include "TestSupport/SpriteTestSupport.h"
#include "TestSupport/TestFont.h"
#include "XnaContent/ContentManager.h"
#include "XnaDevice/SpriteFont.h"
#include "XnaDevice/Texture2D.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaSystem/FileStream.h"
#include "Z4Gt2d/CGt2dFont.h"
#include "Z4Gt2d/CGt2dRenderer.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Gt2d/CGtTextureArray.h"
#include "ZarvoHarness/ZarvoHarness.h"
#include "ZarvoLibAnimation/UIImageDictionary.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibMenus/SignInMenu.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibScreens/AutoSaveComponent.h"
#include "ZarvoLibScreens/ServerCommunicationComponent.h"
#include "ZarvoLibView/View.h"

namespace {

namespace Gfx = Microsoft::Xna::Framework::Graphics;
using Microsoft::Xna::Framework::HardwareInterface;
using namespace ZarvoLib;

// Draws the scene on the 640 x 360 canvas and compares it with the golden of that name.
void ExpectGolden(GameTest::PreparedGame& game, Platform::GLView* view, CGt2dScene& scene, const char* name)
{
    TestSupport::RenderSceneAtHalfScale(game, view, scene);
    Platform::RgbaImage image;
    TestSupport::ExpectFrameMatchesGolden(view, ZARVO_TEST_DIR "/golden/", name, &image);
}

TEST(SaveSelectionRender, TheSaveListAndTheTwoOverlaysMatchTheirGoldens)
{
    Platform::GLView* view = SpriteTest::GetView();
    ASSERT_NE(view, nullptr) << Platform::GLContext::GetError();
    GameTest::PreparedGame game(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT);
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultTextureSheets(GameTest::PreparedGame::GetDataRoot(), &error))
        << error;
    System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;
    {
        int calls = 0;
        while (!TextureSheetManager::Load())
            ASSERT_LT(++calls, 50);
        UIImageDictionary::LoadContent();
        Gfx::Texture2D white(nullptr, 16, 16, 1, Gfx::TextureUsage::None, Gfx::SurfaceFormat::Color);
        TestSupport::TestFont::Bind(white.getHandle());
        Microsoft::Xna::Framework::Content::ContentManager content;
        CGt2dFont font;
        font.LoadContent(&content, u"FONTS/TEST");
        Fonts::m2dHelveticaStdCnBd = &font;
        Fonts::m2dHelveticaCondensedBoldItalicFont = &font;

        // The list at rest: two profiles and the guest entry, the first highlighted.
        {
            CGt2dScene scene;
            scene.Construct(70);
            SignInMenu menu;
            menu.Construct();
            menu.SetMode(SignInMenu::E_MODE_NO_BACKING);
            menu.AddProfileEntry(u"ANN", 12, u"1_25.SAV");
            menu.AddProfileEntry(u"BOB", 205, u"2_25.SAV");
            menu.AddProfileEntry(u"GUEST", 3, u"0_25.SAV");
            scene.AddChild(&menu, 10);
            menu.AnimateIn();
            View::SetGameTimestep(SignInMenu::KF_IN_TIME);
            vystl::wstring selected, current;
            menu.Update(selected, current, false);
            ASSERT_TRUE(menu.getIsIdle());
            ExpectGolden(game, view, scene, "save_list.png");
            scene.RemoveFromTreeRecursively();
            menu.Destruct();
            View::SetGameTimestep(0.0f);
        }
        // The overlays where the view puts them while the server badge shows.
        {
            CGt2dScene scene;
            scene.Construct(70);
            ServerCommunicationComponent badge;
            badge.Construct(true);
            badge.setShowRequest(true);
            badge.setPosition({1000.0f, 570.0f});
            AutoSaveComponent indicator;
            indicator.Construct(false);
            indicator.TurnOn();
            indicator.setPosition({1000.0f, 490.0f});
            scene.AddChild(&badge, View::KI_SERVER_COMMUNICATION_LAYER);
            scene.AddChild(&indicator, View::KI_AUTO_SAVE_LAYER);
            // A quarter second in: the bright image half lit, the ring one step on, the arrow a
            // fifth of a turn on.
            for (int i = 0; i < 3; ++i)
                scene.UpdateAnimation(0.1f);
            EXPECT_TRUE(badge.getVisible());
            EXPECT_TRUE(indicator.getVisible());
            ExpectGolden(game, view, scene, "overlays.png");
            scene.RemoveFromTreeRecursively();
        }

        CGt2dRenderer::Release();
        HardwareInterface::SetScalingBehaviour(0);
        Fonts::m2dHelveticaStdCnBd = nullptr;
        Fonts::m2dHelveticaCondensedBoldItalicFont = nullptr;
        delete font.getSpriteFont();
        UIImageDictionary::maImagePaths.clear();
        TextureSheetManager::Release();
        CGtTextureArray::maTextures.clear();
        View::ResetStatics();
    }
    System::IO::FileStream::mBuildFilePathDelegate = nullptr;
}

} // namespace
