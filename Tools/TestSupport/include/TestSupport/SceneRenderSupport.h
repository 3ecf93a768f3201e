#pragma once
// Shared by the 2D render tests: a scene laid out on the 1280 x 720 canvas drawn into the 640 x 360
// test view (both axes scaled by one half) over the render tests' backdrop, and the frame read back
// and compared with a golden image of the test's folder.

#include <gtest/gtest.h>

#include <string>

#include "Platform/GLView.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/PreparedGame.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGt2dRenderer.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "ZarvoHarness/ZarvoHarness.h"

namespace TestSupport {

// Leaves the renderer scaled for the canvas: the caller releases it (CGt2dRenderer::Release) and
// puts the scaling behaviour back to 0 once done.
inline void RenderSceneAtHalfScale(GameTest::PreparedGame& game, Platform::GLView* view,
                                   ZarvoLib::CGt2dScene& scene)
{
    using HI = Microsoft::Xna::Framework::HardwareInterface;
    HI::SetScalingBehaviour(3); // both axes by 640 / 1280
    ZarvoLib::CGt2dRenderer::setGraphicsDevice(ZarvoHarness::ZarvoHarness::mGraphicsDevice);
    ZarvoLib::CGt2dRenderer::setGlobalScale({0.5f, 0.5f});
    view->SetFramebuffer();
    game.Game().RenderBegin();
    HI::ClearBackgroundFunction(40, 60, 90, 255);
    scene.RenderAll();
    game.Game().RenderEnd();
}

// Reads the view into image and compares it with goldenDir + name (tolerance 2 per channel).
inline void ExpectFrameMatchesGolden(Platform::GLView* view, const std::string& goldenDir,
                                     const std::string& name, Platform::RgbaImage* image)
{
    ASSERT_TRUE(view->ReadPixels(image));
    const Platform::GoldenResult result = Platform::CompareWithGolden(*image, goldenDir + name, 2);
    EXPECT_TRUE(result.mbMatched) << name << ": " << result.mMessage;
}

} // namespace TestSupport
