#pragma once
// The fixture of the render tests that play the game view at the sprite fixture's size
// (640 x 360): the headless view, a prepared game drawing into it and the host's game view; frames
// played at the host's 1/30 s step, and the last compared with a golden image of the test's folder.
// SetUp fails the test when there is no GL context. Users link what PreparedGame.h and
// SpriteTestSupport.h need.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "Platform/GLView.h"
#include "Platform/GoldenImage.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/SceneRenderSupport.h"
#include "TestSupport/SpriteTestSupport.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaSystem/GameTime.h"
#include "ZarvoHarness/ZarvoHarness.h"
#include "ZarvoLibView/View.h"

namespace TestSupport {

class GameViewRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mpView = SpriteTest::GetView();
        ASSERT_NE(mpView, nullptr) << Platform::GLContext::GetError();
        mpGame = std::make_unique<GameTest::PreparedGame>(SpriteTest::K_WIDTH, SpriteTest::K_HEIGHT);
        mpGame->Game().SetDefaultRenderTarget(mpView->getDefaultFrameBuffer());
        mpGameView = ZarvoHarness::ZarvoHarness::mZarvoGame;
        ASSERT_NE(mpGameView, nullptr);
    }
    void TearDown() override { mpGame.reset(); }

    // Frames of play: for each, eachFrame (when given) with the frame's number, the game view's
    // update and the frame drawn.
    void PlayFrames(int frames, const std::function<void(int)>& eachFrame = nullptr)
    {
        Microsoft::Xna::Framework::GameTime clock;
        clock.setElapsedGameTime(System::TimeSpan(K_FRAME_TICKS));
        for (int frame = 0; frame < frames; ++frame) {
            clock.setTotalGameTime(clock.getTotalGameTime().Add(System::TimeSpan(K_FRAME_TICKS)));
            if (eachFrame)
                eachFrame(frame);
            mpGameView->Update(&clock);
            DrawFrame(&clock);
        }
    }

    // The frame drawn last read into image (when given) and compared with the golden of that name
    // in the test's golden folder; a frame that cannot be read fails the test fatally.
    void ExpectFrameMatchesGolden(const char* golden, Platform::RgbaImage* image = nullptr)
    {
        Platform::RgbaImage read;
        TestSupport::ExpectFrameMatchesGolden(mpView, ZARVO_TEST_DIR + "/golden/", golden,
                                              image != nullptr ? image : &read);
    }

    // One frame of the host's clock, in 100 ns ticks (1/30 s).
    static constexpr int64_t K_FRAME_TICKS = 333333;

    // Whether each frame is drawn over the render tests' opaque backdrop: with no level loaded the
    // world screen draws nothing, and the HUD would otherwise lie over whatever the frame held
    // before. A menu screen covers the frame itself.
    bool mbBackdrop = true;
    Platform::GLView* mpView = nullptr;
    std::unique_ptr<GameTest::PreparedGame> mpGame;
    ZarvoLib::View* mpGameView = nullptr;

private:
    void DrawFrame(Microsoft::Xna::Framework::GameTime* clock)
    {
        mpView->SetFramebuffer();
        mpGame->Game().RenderBegin();
        if (mbBackdrop)
            Microsoft::Xna::Framework::HardwareInterface::ClearBackgroundFunction(40, 60, 90, 255);
        mpGameView->Draw(clock);
        mpGame->Game().RenderEnd();
    }
};

} // namespace TestSupport
