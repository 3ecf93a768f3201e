// The world's floor kept as a picture over the test junction: a frame shown from the picture is
// the frame drawn directly, pixel for pixel, with the marks and shadows that test against the
// floor's depth drawn over it; and whatever the floor is drawn from changing draws it directly
// again until it holds still.

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The heap-call counters are left out of the sanitizer builds.
#if __has_include("FrameCounters/HeapCalls.h")
#include "FrameCounters/GLCalls.h"
#include "FrameCounters/HeapCalls.h"
#define FLOOR_PICTURE_COUNTS_HEAP_CALLS 1
#endif

#include "Platform/GLExtensions.h"
#include "Platform/GLRecorder.h"
#include "TestSupport/JunctionScene.h"
#include "Vdl/DepthOnlyPass.h"
#include "Vdl/Device.h"
#include "Vdl/KeptPicture.h"
#include "ZarvoLibLighting/LightingMixer.h"
#include "ZarvoLibRendering/SkidManager.h"
#include "ZarvoLibResources/Model3D.h"

namespace {

using Microsoft::Xna::Framework::Vector3;
using ZarvoLib::WorldScreen;

constexpr int K_WIDTH = 640;
constexpr int K_HEIGHT = 360;

class FloorPictureRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mScene.IsReady()) << Platform::GLContext::GetError();
        // Marks and shadows on the floor, which test against its depth and inherit its state.
        JunctionScene::Scene::LaySkids(12);
        mScene.AddBlobShadow(WorldScreen::K_SCREEN_CENTRE + Vector3(4.0f, 2.0f, 0.0f), 4.0f, 2.0f);
    }
    void TearDown() override
    {
        mScene.mDrawObjects = nullptr;
        Quenlaris::Vdl::KeptPicture::SetImageCopies(true);
        WorldScreen::mGround.mSkidManager.ClearAllSkids();
        mScene.ResetCamera();
    }

    // One frame: its picture, its draws, and whether it drew the floor into the picture.
    struct Frame {
        Platform::RgbaImage mImage;
        int miDraws = 0;
        bool mbPictureDrawn = false;
    };
    Frame Draw()
    {
        Frame frame;
        const unsigned pictures = Quenlaris::Vdl::KeptPicture::GetPicturesDrawn();
        {
            Platform::GLRecorder recorder;
            mScene.DrawFrame();
            frame.miDraws = recorder.Count("DrawElements") + recorder.Count("DrawArrays");
        }
        frame.mbPictureDrawn = Quenlaris::Vdl::KeptPicture::GetPicturesDrawn() != pictures;
        EXPECT_TRUE(mScene.GetView()->ReadPixels(&frame.mImage));
        return frame;
    }

    void LookAt(Vector3 point)
    {
        ZarvoLib::Camera& camera = WorldScreen::mCamera;
        camera.SnapCameraToLookAt(point);
    }

    JunctionScene::Scene mScene{K_WIDTH, K_HEIGHT};
};

TEST_F(FloorPictureRenderTest, StillFloorIsDrawnOnceIntoThePictureThenShownAsDrawn)
{
    // A camera of its own, so that no picture of an earlier test is held for it; the process's
    // first frame sets the layers' blending and fades as the floor draws them.
    LookAt(WorldScreen::K_SCREEN_CENTRE + Vector3(1.0f, 0.0f, 0.0f));
    Draw();
    LookAt(WorldScreen::K_SCREEN_CENTRE + Vector3(2.0f, 0.0f, 0.0f));
    const Frame direct = Draw();
    const Frame drawing = Draw();
    const Frame shown = Draw();
    const Frame shownAgain = Draw();
    EXPECT_FALSE(direct.mbPictureDrawn);
    EXPECT_TRUE(drawing.mbPictureDrawn);
    EXPECT_FALSE(shown.mbPictureDrawn);
    EXPECT_FALSE(shownAgain.mbPictureDrawn);
    // The shown frames skip the backdrop and the floor's blended layers for a copy and the depth.
    EXPECT_LT(shown.miDraws, direct.miDraws);
    EXPECT_EQ(shownAgain.miDraws, shown.miDraws);
    EXPECT_EQ(drawing.mImage.maPixels, direct.mImage.maPixels);
    EXPECT_EQ(shown.mImage.maPixels, direct.mImage.maPixels);
    EXPECT_EQ(shownAgain.mImage.maPixels, direct.mImage.maPixels);
}

#ifdef FLOOR_PICTURE_COUNTS_HEAP_CALLS
// The floor's keys and the picture's program were given their room and made as the stage loaded
// (Ground::PrepareFloor): the frames that first draw the floor directly, into the picture and
// from it make no heap call of the program's (the driver's own are counted apart).
TEST_F(FloorPictureRenderTest, FirstFramesOfAKeptFloorMakeNoHeapCall)
{
    LookAt(WorldScreen::K_SCREEN_CENTRE + Vector3(3.0f, 1.0f, 0.0f));
    Draw();
    LookAt(WorldScreen::K_SCREEN_CENTRE + Vector3(4.0f, 1.0f, 0.0f));
    mScene.SettleSound();
    const char* const kinds[] = {"direct", "drawing", "shown", "shown again"};
    for (const char* kind : kinds) {
        FrameCounters::KeepProgramHeapCallStacks(3);
        FrameCounters::StartCountingHeapCalls();
        {
            // The driver's own calls inside each GL call are counted apart.
            FrameCounters::GLCallCounter driver;
            mScene.DrawFrame();
        }
        FrameCounters::StopCountingHeapCalls();
        std::string stacks;
        for (const std::string& stack : FrameCounters::GetProgramHeapCallStacks())
            stacks += stack + "\n";
        EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0) << kind << ":\n" << stacks;
    }
}
#endif

TEST_F(FloorPictureRenderTest, MarkAddedOverAShownFloorIsDrawnAsOverADirectOne)
{
    const Vector3 here = WorldScreen::K_SCREEN_CENTRE + Vector3(-1.0f, 0.5f, 0.0f);
    const Vector3 elsewhere = here + Vector3(6.0f, 3.0f, 0.0f);
    LookAt(here);
    for (int i = 0; i < 3; ++i)
        Draw();
    JunctionScene::Scene::LaySkids(30);
    const Frame shown = Draw();
    EXPECT_FALSE(shown.mbPictureDrawn);

    // The same frame drawn directly: the picture held is another camera's when the camera comes
    // back.
    LookAt(elsewhere);
    Draw();
    ASSERT_TRUE(Draw().mbPictureDrawn);
    LookAt(here);
    const Frame direct = Draw();
    EXPECT_FALSE(direct.mbPictureDrawn);
    EXPECT_GT(direct.miDraws, shown.miDraws);
    EXPECT_EQ(shown.mImage.maPixels, direct.mImage.maPixels);
}

TEST_F(FloorPictureRenderTest, ChangeToWhatTheFloorIsDrawnFromDrawsItDirectlyUntilItHoldsStill)
{
    ZarvoLib::GroundResources& layers = WorldScreen::mGround.getResources();
    ASSERT_NE(layers.mpDecals, nullptr);
    struct Case {
        const char* reason;
        std::function<void()> change;
        std::function<void()> undo;
    };
    const ZarvoLib::LightingDefinition lighting = ZarvoLib::LightingMixer::mCurrentLightingDefinition;
    const Case cases[] = {
        {"the camera moves",
         [] {
             WorldScreen::mCamera.SnapCameraToLookAt(WorldScreen::K_SCREEN_CENTRE +
                                                     Vector3(2.0f, 1.0f, 0.0f));
         },
         [] { WorldScreen::mCamera.SnapCameraToLookAt(WorldScreen::K_SCREEN_CENTRE); }},
        {"a layer fades", [&] { layers.mpDecals->setAlpha(0.5f); }, [&] { layers.mpDecals->setAlpha(1.0f); }},
        {"a layer flashes", [&] { layers.mpDecals->setFlashAmount(0.25f); },
         [&] { layers.mpDecals->setFlashAmount(0.0f); }},
        {"the light changes colour",
         [] {
             ZarvoLib::LightingMixer::mCurrentLightingDefinition.mLightColour =
                 ZarvoLib::ColorHSV{30.0f, 0.5f, 0.7f};
         },
         [&] { ZarvoLib::LightingMixer::mCurrentLightingDefinition = lighting; }},
    };
    for (const Case& c : cases) {
        mScene.ResetCamera();
        for (int i = 0; i < 3; ++i)
            Draw();
        const Frame shown = Draw();
        c.change();
        const Frame changed = Draw();
        const Frame still = Draw();
        const Frame shownAfter = Draw();
        c.undo();
        EXPECT_GT(changed.miDraws, shown.miDraws) << c.reason << ": drawn directly";
        EXPECT_FALSE(changed.mbPictureDrawn) << c.reason;
        EXPECT_NE(changed.mImage.maPixels, shown.mImage.maPixels) << c.reason << ": the change shows";
        EXPECT_TRUE(still.mbPictureDrawn) << c.reason << ": held still for a frame";
        EXPECT_EQ(still.mImage.maPixels, changed.mImage.maPixels) << c.reason;
        EXPECT_EQ(shownAfter.miDraws, shown.miDraws) << c.reason << ": shown again";
        EXPECT_EQ(shownAfter.mImage.maPixels, changed.mImage.maPixels) << c.reason;
    }
}

TEST_F(FloorPictureRenderTest, ShownFloorsDepthIsTheDirectFloorsToTheBit)
{
    // The ground drawn again over the frame's floor, flashed to white, where its depth is equal
    // to what the floor left: white wherever the depth laid down after the copy is the direct
    // floor's to the bit.
    ZarvoLib::Model3D* ground = WorldScreen::mGround.getResources().mpNormal;
    ASSERT_NE(ground, nullptr);
    mScene.mDrawObjects = [ground](ZarvoLib::Camera& camera) {
        namespace Vdl = Quenlaris::Vdl;
        const Vdl::eCompareFunction function = Vdl::Device::meDepthFunction;
        Vdl::Device::SetDepthFunction(Vdl::COMPARE_EQUAL);
        ground->setFlashAmount(1.0f);
        ground->Draw(camera, true, false);
        ground->setFlashAmount(0.0f);
        Vdl::Device::SetDepthFunction(function);
    };
    const bool driverCopies = Platform::HasGLExtension("GL_EXT_copy_image");
    struct Case {
        const char* path;
        bool copies;
    };
    const Case cases[] = {
        {"the picture's depth copied in with it (where the driver copies images)", true},
        {"the picture drawn, its depth laid down by the depth-only program", false},
    };
    for (const Case& c : cases) {
        Quenlaris::Vdl::KeptPicture::SetImageCopies(c.copies);
        LookAt(WorldScreen::K_SCREEN_CENTRE + Vector3(3.0f, 0.0f, 0.0f));
        Draw();
        LookAt(WorldScreen::K_SCREEN_CENTRE + Vector3(4.0f, 0.0f, 0.0f));
        const Frame direct = Draw();
        const Frame drawing = Draw();
        const unsigned bound = Quenlaris::Vdl::DepthOnlyPass::GetPartsBound();
        const Frame shown = Draw();
        ASSERT_TRUE(drawing.mbPictureDrawn) << c.path;
        if (c.copies && driverCopies) {
            EXPECT_EQ(Quenlaris::Vdl::DepthOnlyPass::GetPartsBound(), bound) << c.path;
        } else {
            // The junction's layers sample textures of some opacity everywhere: the depth after
            // the drawn copy goes through the depth-only program.
            EXPECT_GT(Quenlaris::Vdl::DepthOnlyPass::GetPartsBound(), bound) << c.path;
        }
        int white = 0;
        for (size_t i = 0; i + 3 < direct.mImage.maPixels.size(); i += 4)
            white += direct.mImage.maPixels[i] == 255 && direct.mImage.maPixels[i + 1] == 255 &&
                     direct.mImage.maPixels[i + 2] == 255;
        EXPECT_GT(white, K_WIDTH * K_HEIGHT / 2) << "the ground covers most of the frame";
        EXPECT_EQ(drawing.mImage.maPixels, direct.mImage.maPixels) << c.path;
        EXPECT_EQ(shown.mImage.maPixels, direct.mImage.maPixels) << c.path;
    }
}

} // namespace
