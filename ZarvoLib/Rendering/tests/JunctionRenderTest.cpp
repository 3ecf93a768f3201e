// The test junction drawn from the world camera as the world screen draws it: the backdrop with
// its sky, hills and tree line, the ground's layers, the marks on the ground and the blob
// shadows, lit by the location's preset.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Platform/GLRecorder.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/JunctionScene.h"
#include "XnaEffects/EffectParameter.h"
#include "ZarvoLibRendering/CameraIntroAnimation.h"
#include "ZarvoLibResources/Model3D.h"

namespace {

using Microsoft::Xna::Framework::Vector2;
using Microsoft::Xna::Framework::Vector3;
using ZarvoLib::WorldScreen;

constexpr int K_JUNCTION_RENDER_WIDTH = 640;
constexpr int K_JUNCTION_RENDER_HEIGHT = 360;

// The pixel where a ground point (metres) is drawn.
const uint8_t* At(const Platform::RgbaImage& image, Vector3 point)
{
    Vector2 screen = WorldScreen::WorldToScreenPosition(point, false);
    const int column = static_cast<int>(screen.X);
    const int row = static_cast<int>(screen.Y);
    return image.Row(row) + column * 4;
}

int Brightness(const uint8_t* pixel)
{
    return pixel[0] + pixel[1] + pixel[2];
}

// The pixels still at the clear colour.
int ClearedPixels(const Platform::RgbaImage& image)
{
    const uint8_t gray = Microsoft::Xna::Framework::Graphics::Color::getGray().R;
    int cleared = 0;
    for (int row = 0; row < K_JUNCTION_RENDER_HEIGHT; ++row)
        for (int column = 0; column < K_JUNCTION_RENDER_WIDTH; ++column) {
            const uint8_t* pixel = image.Row(row) + column * 4;
            cleared += pixel[0] == gray && pixel[1] == gray && pixel[2] == gray;
        }
    return cleared;
}

void JunctionRenderExpectGolden(const Platform::RgbaImage& image, const char* name)
{
    const Platform::GoldenResult result =
        Platform::CompareWithGolden(image, ZARVO_TEST_DIR + "/golden/" + name, 3);
    EXPECT_TRUE(result.mbMatched) << result.mMessage;
}

TEST(JunctionRenderTest, TheJunctionFromAResetCameraWithTwoBlobShadows)
{
    JunctionScene::Scene scene(K_JUNCTION_RENDER_WIDTH, K_JUNCTION_RENDER_HEIGHT);
    ASSERT_TRUE(scene.IsReady()) << Platform::GLContext::GetError();
    const Vector3 blobs[] = {Vector3(72.5f, 77.5f, 0.02f), Vector3(92.0f, 83.0f, 0.02f)};
    for (const Vector3& blob : blobs)
        scene.AddBlobShadow(blob, 5.0f, 2.6f);
    const Platform::RgbaImage image = scene.Render();
    // The floor fills the screen: almost nothing of the clear colour is left.
    EXPECT_LT(ClearedPixels(image), K_JUNCTION_RENDER_WIDTH * K_JUNCTION_RENDER_HEIGHT / 20);
    // Under each blob the ground is darker than the same road 5 m along it.
    for (const Vector3& blob : blobs) {
        const int under = Brightness(At(image, blob));
        for (const Vector3& away : {blob + Vector3(5.0f, 0.0f, 0.0f), blob - Vector3(5.0f, 0.0f, 0.0f)})
            EXPECT_LT(under, Brightness(At(image, away)))
                << blob.X << ", " << blob.Y << " against " << away.X;
    }
    JunctionRenderExpectGolden(image, "junction.png");
}

} // namespace

namespace {
TEST(JunctionRenderTest, TheFirstFrameIsDrawnWithTheDepthTest)
{
    JunctionScene::Scene scene(K_JUNCTION_RENDER_WIDTH, K_JUNCTION_RENDER_HEIGHT);
    ASSERT_TRUE(scene.IsReady()) << Platform::GLContext::GetError();
    // Without a backdrop (drawn without the depth test) the floor's first draw is the first to
    // ask for the test.
    WorldScreen::mBackdrop.UnloadStage();
    const Platform::RgbaImage image = scene.Render(0);
    // The road's asphalt in the middle of the crossing, not the grass drawn after it.
    const uint8_t* middle = At(image, Vector3(80.0f, 80.0f, 0.0f));
    EXPECT_LT(middle[1], 100) << int(middle[0]) << " " << int(middle[1]) << " " << int(middle[2]);
}
} // namespace

namespace {
TEST(JunctionRenderTest, AMovedCameraIsSeenThoughTheSameProgramStaysCurrentFromFrameToFrame)
{
    JunctionScene::Scene scene(K_JUNCTION_RENDER_WIDTH, K_JUNCTION_RENDER_HEIGHT);
    ASSERT_TRUE(scene.IsReady()) << Platform::GLContext::GetError();
    // Only the floor: every draw of the frame is the model program's, so the program stays
    // current into the next frame.
    const Platform::RgbaImage crossing = scene.Render(1, JunctionScene::Scene::Passes::FLOOR);
    const uint8_t* before = crossing.Row(K_JUNCTION_RENDER_HEIGHT / 2) + (K_JUNCTION_RENDER_WIDTH / 2) * 4;
    EXPECT_LT(before[1], 100) << "asphalt at the middle of the crossing";
    WorldScreen::mCamera.SnapCameraToLookAt(Vector3(30.0f, 125.0f, 0.0f));
    const Platform::RgbaImage grass = scene.Render(0, JunctionScene::Scene::Passes::FLOOR);
    const uint8_t* after = grass.Row(K_JUNCTION_RENDER_HEIGHT / 2) + (K_JUNCTION_RENDER_WIDTH / 2) * 4;
    EXPECT_GT(after[1], after[0] + 20) << "grass where the camera now looks: " << int(after[0]) << " "
                                       << int(after[1]) << " " << int(after[2]);
}
} // namespace

namespace {
// A model that is transparent, wholly outside the camera's frustum, never loaded or unloaded
// makes no GL call at all, so no render state changes; the same model in view does draw. Each
// asks for blend factors the device does not hold, which a draw would have to send.
TEST(JunctionRenderTest, AModelThatIsNotDrawnMakesNoGLCall)
{
    namespace Blend = Microsoft::Xna::Framework::Graphics::Blend;
    JunctionScene::Scene scene(K_JUNCTION_RENDER_WIDTH, K_JUNCTION_RENDER_HEIGHT);
    ASSERT_TRUE(scene.IsReady()) << Platform::GLContext::GetError();
    scene.Render(0);
    ZarvoLib::Rendering::StartDrawingFromCamera();
    auto& state = ZarvoLib::View::mGraphicsDevice->getRenderState();
    const Blend::EBlend source = state.getSourceBlend();
    const Blend::EBlend destination = state.getDestinationBlend();

    ZarvoLib::Model3D* floor = WorldScreen::mGround.getResources().mpNormal;
    ASSERT_NE(floor, nullptr);
    ZarvoLib::Model3D loaded;
    loaded.Load(floor->getModelPath());
    ASSERT_TRUE(loaded.getIsLoaded());
    ZarvoLib::Model3D unloaded;
    unloaded.Load(floor->getModelPath());
    unloaded.Unload();
    ZarvoLib::Model3D never;

    struct Case {
        const char* why;
        ZarvoLib::Model3D* model;
        Vector3 position;
        float alpha;
        bool drawn;
    };
    const Case cases[] = {
        {"transparent", &loaded, Vector3(), 0.0f, false},
        {"wholly outside the frustum", &loaded, Vector3(0.0f, 0.0f, -5000.0f), 1.0f, false},
        {"unloaded", &unloaded, Vector3(), 1.0f, false},
        {"never loaded", &never, Vector3(), 1.0f, false},
        {"in view", &loaded, Vector3(), 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        c.model->setPosition(c.position);
        c.model->setAlpha(c.alpha);
        c.model->mbAlphaBlendEnable = true;
        c.model->meSourceBlend = source == Blend::One ? Blend::Zero : Blend::One;
        c.model->meDestinationBlend = destination == Blend::One ? Blend::Zero : Blend::One;
        Platform::GLRecorder recorder;
        c.model->Draw(WorldScreen::mCamera);
        EXPECT_EQ(recorder.GetCalls().empty(), !c.drawn) << recorder.GetCalls().size() << " calls";
        EXPECT_EQ(state.getSourceBlend() == source, !c.drawn);
        EXPECT_EQ(state.getDestinationBlend() == destination, !c.drawn);
    }
    ZarvoLib::Rendering::StopDrawingFromCamera();
}
} // namespace

namespace {
// The backdrop is seen through its own projection, whose far plane lies far beyond the camera's:
// lowered 600 m, wholly beyond the camera's far plane, it still fills the middle of the screen.
// Afterwards the models see through the camera again.
TEST(JunctionRenderTest, TheBackdropIsSeenThroughItsOwnProjectionThenTheWorldThroughTheCameras)
{
    using Passes = JunctionScene::Scene::Passes;
    using ZarvoLib::Rendering;
    JunctionScene::Scene scene(K_JUNCTION_RENDER_WIDTH, K_JUNCTION_RENDER_HEIGHT);
    ASSERT_TRUE(scene.IsReady()) << Platform::GLContext::GetError();
    ZarvoLib::Model3D* backdrop = WorldScreen::mBackdrop.getModel();
    ASSERT_TRUE(backdrop->getIsLoaded());
    backdrop->setPosition(Vector3(0.0f, 0.0f, -600.0f));
    const Platform::RgbaImage image = scene.Render(1, Passes::BACKDROP);
    const uint8_t* middle = image.Row(K_JUNCTION_RENDER_HEIGHT / 2) + (K_JUNCTION_RENDER_WIDTH / 2) * 4;
    const uint8_t gray = Microsoft::Xna::Framework::Graphics::Color::getGray().R;
    EXPECT_FALSE(middle[0] == gray && middle[1] == gray && middle[2] == gray)
        << "the clear colour: the backdrop was clipped by the camera's far plane";

    const Microsoft::Xna::Framework::Matrix camera = WorldScreen::mCamera.getViewProjectionMatrix();
    const auto* written = Rendering::GetGlobalParameter(0, Rendering::E_VIEW_PROJECTION);
    ASSERT_NE(written, nullptr);
    ASSERT_NE(written->getValueAddress(), nullptr);
    EXPECT_EQ(std::memcmp(written->getValueAddress(), &camera.M11, sizeof(float) * 16), 0);
    const Microsoft::Xna::Framework::BoundingFrustum frustum(camera);
    EXPECT_TRUE(Rendering::getCameraFrustum().Equals(&frustum));
}
} // namespace

namespace {
// The stage intro's opening view: the eye low over the junction's far side, looking across it.
// Past the ground the backdrop's land runs out to the tree line, hills stand on the horizon and
// the sky fills the top of the frame: no clear colour is left anywhere, the top rows are sky blue
// and the crossing is still the world's road, drawn over the backdrop.
TEST(JunctionRenderTest, TheIntrosOpeningViewSeesTheLandTheTreeLineTheHillsAndTheSky)
{
    JunctionScene::Scene scene(K_JUNCTION_RENDER_WIDTH, K_JUNCTION_RENDER_HEIGHT);
    ASSERT_TRUE(scene.IsReady()) << Platform::GLContext::GetError();
    ZarvoLib::Camera& camera = WorldScreen::mCamera;
    ZarvoLib::CameraIntroAnimation intro;
    intro.Reset(camera.getWorldMatrix());
    Microsoft::Xna::Framework::Matrix opening;
    intro.GetCurrentMatrix(opening);
    camera.mPosition.mWorldMatrix = opening;
    const Platform::RgbaImage image = scene.Render();

    EXPECT_EQ(ClearedPixels(image), 0);
    for (int column = 0; column < K_JUNCTION_RENDER_WIDTH; column += K_JUNCTION_RENDER_WIDTH / 8) {
        const uint8_t* sky = image.Row(0) + column * 4;
        EXPECT_GT(sky[2], sky[0] + 20)
            << "column " << column << ": " << int(sky[0]) << " " << int(sky[1]) << " " << int(sky[2]);
    }
    JunctionRenderExpectGolden(image, "junction_horizon.png");
}
} // namespace
