// The default data set's pause layout drawn for real: the host binds every hook to the platform
// (sprite renderer on a headless GL context, textures read from the data folder), the screen is
// 640 x 360 with the canvas scaled by half, the layout and its images come from the data builder
// and are loaded as the game loads them (the dictionaries, and the layouts' images packed into a
// global texture sheet that the sheet manager's start-up load reads). The layout plays in, idles (wrapping at least once) and plays out at 1/30 s a
// frame; three frames are compared with golden images.

#include <gtest/gtest.h>

#include <string>

#include "AnimationTestSupport.h"
#include "DataBuilder/DefaultAnimations.h"
#include "DataBuilder/TextureSheetWriter.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SpriteTestSupport.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGt2dRenderer.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoHarness/ZarvoHarness.h"

namespace {

using Microsoft::Xna::Framework::HardwareInterface;
using ZarvoLib::AnimationDictionary;
using ZarvoLib::AnimationSetInstance;
using ZarvoLib::View;

constexpr int K_PLAY_OUT_FRAME = 110;

struct Capture {
    int frame;
    const char* golden;
};
const Capture K_CAPTURES[] = {{15, "pause-in.png"}, {45, "pause-idle.png"}, {120, "pause-out.png"}};

TEST(AnimationRender, PauseLayoutPlaysInIdlesAndPlaysOut)
{
    Platform::GLView* view = SpriteTest::GetView();
    ASSERT_NE(view, nullptr) << Platform::GLContext::GetError();
    GameTest::PreparedGame game(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT);
    std::string error;
    ASSERT_TRUE(DataBuilder::WriteDefaultAnimations(GameTest::PreparedGame::GetDataRoot(), &error)) << error;
    DataBuilder::SheetPage page{"GLOBALHIRES_LAYOUTS", DataBuilder::SheetFamily::GLOBAL, {}};
    for (const std::string& path : DataBuilder::DefaultAnimationImagePaths())
        page.images.push_back({path, DataBuilder::K_ANIMATION_IMAGE_SIZE, DataBuilder::K_ANIMATION_IMAGE_SIZE,
                               DataBuilder::BuildDefaultAnimationImage(path)});
    ASSERT_TRUE(DataBuilder::WriteTextureSheets(GameTest::PreparedGame::GetDataRoot(), {page}, &error))
        << error;
    System::IO::FileStream::mBuildFilePathDelegate = &CsResource::CsResources::BuildFilePath;
    {
        int calls = 0;
        while (!ZarvoLib::TextureSheetManager::Load())
            ASSERT_LT(++calls, 10);
        for (const std::string& path : DataBuilder::DefaultAnimationImagePaths())
            ASSERT_NE(ZarvoLib::TextureSheetManager::GetTexture(vystl::wstring(path.begin(), path.end())),
                      nullptr)
                << path;
        calls = 0;
        while (!AnimationDictionary::LoadContent())
            ASSERT_LT(++calls, 100);
        ZarvoLib::UIImageDictionary::LoadContent();

        AnimationSetInstance* instance = nullptr;
        AnimationDictionary::CreateInstance(&instance, AnimationDictionary::E_ANIM_PAUSE);
        ASSERT_NE(instance, nullptr);
        ZarvoLib::CGt2dScene scene;
        scene.Construct(70);
        scene.AddChild(instance, 10);

        HardwareInterface::SetScalingBehaviour(3); // both axes by 640 / 1280
        ZarvoLib::CGt2dRenderer::setGraphicsDevice(ZarvoHarness::ZarvoHarness::mGraphicsDevice);
        ZarvoLib::CGt2dRenderer::setGlobalScale({0.5f, 0.5f});
        View::SetGameTimestep(1.0f / 30.0f);
        instance->Play();
        int wraps = 0;
        for (int frame = 1; frame <= K_CAPTURES[2].frame; ++frame) {
            if (frame == K_PLAY_OUT_FRAME) {
                EXPECT_TRUE(instance->IsIdling());
                instance->PlayOut(true);
            }
            instance->Update();
            wraps += instance->getLayers()[0]->getWrappedIdle();
            view->SetFramebuffer();
            game.Game().RenderBegin();
            HardwareInterface::ClearBackgroundFunction(40, 90, 60, 255);
            scene.RenderAll();
            game.Game().RenderEnd();
            for (const Capture& capture : K_CAPTURES) {
                if (capture.frame != frame)
                    continue;
                SCOPED_TRACE(capture.golden);
                Platform::RgbaImage image;
                ASSERT_TRUE(view->ReadPixels(&image));
                const Platform::GoldenResult result =
                    Platform::CompareWithGolden(image, ZARVO_TEST_DIR + "/golden/" + capture.golden, 2);
                EXPECT_TRUE(result.mbMatched) << result.mMessage;
                if (frame == 45) {
                    // Whatever the golden: the backdrop darkens the clear colour at the corner, the
                    // panel shows pale at the centre.
                    const uint8_t* corner = image.Row(3) + 3 * 4;
                    EXPECT_LT(corner[1], 40);
                    const uint8_t* centre = image.Row(175) + 320 * 4;
                    EXPECT_GT(centre[2], 180);
                }
            }
        }
        EXPECT_EQ(wraps, 1) << "the idle section ran from 1 s to 3 s once before the play-out";
        EXPECT_FALSE(instance->IsIdling());

        scene.RemoveFromTreeRecursively();
        delete instance;
        ZarvoLib::CGt2dRenderer::Release();
        HardwareInterface::SetScalingBehaviour(0);
    }
    AnimationTest::ResetRegistries();
}

} // namespace
