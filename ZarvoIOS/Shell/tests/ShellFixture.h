#pragma once
// Drives the application shell frame by frame on the stepped clock: launch, become active, then
// one display-link frame (two refreshes) per Frame call. Touches and events are injected between
// frames; the host's update observer records what the game saw in each update.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "CSGame/CSGame.h"
#include "Platform/Alerts.h"
#include "Platform/AudioSession.h"
#include "Platform/Device.h"
#include "Platform/DisplayLink.h"
#include "Platform/GamePad.h"
#include "Platform/GameService.h"
#include "Platform/MusicPlayer.h"
#include "Platform/Paths.h"
#include "Platform/Push.h"
#include "Platform/RunLoop.h"
#include "Platform/TimeBase.h"
#include "ZarvoHarness/ZarvoHarness.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoShell/ShellGlobals.h"
#include "ZarvoShell/ZarvoIOSAppDelegate.h"
#include "zelk/Zelk.h"

namespace ShellTest {

using Host = ZarvoHarness::ZarvoHarness;
using ZarvoShell::ZarvoIOSViewController;

// Resets every process-wide stand-in the shell touches.
inline void ResetPlatform()
{
    Platform::RunLoop::Clear();
    Platform::DisplayLinkPump::Reset();
    Platform::GameService::Reset();
    Platform::Alerts::Reset();
    Platform::AudioSession::Reset();
    Platform::MusicPlayer::Reset();
    Platform::Push::Reset();
    Platform::Device::Reset();
    Platform::GamePad::Reset();
    ZelkReset();
    Host::Reset();
    CSGame::CSGame::sbVdlPrepared = false;
    ZarvoShell::gArgc = 0;
    ZarvoShell::gArgv = nullptr;
}

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The software renderer's shader cache on disk runs a thread of its own that the renderer
        // ends only at process exit, where it races the leak checker's look at every thread; the
        // tests need no cache between runs.
        ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
        const char* root = std::getenv("ZARVO_TEST_TMP");
        mHome = std::filesystem::path(root && *root ? root : "/tmp") /
                (std::string("shell-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                 "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(mHome);
        std::filesystem::create_directories(mHome / "zarvo.app" / "IOS");
        Platform::Paths::SetHomeDirectory(mHome.string());
        // The program's runs here draw offscreen, whatever display the tests were started on.
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ResetPlatform();
        Platform::DisplayLinkPump::SetClock(Platform::DisplayLinkPump::EClock::Stepped);
        Host::SetUpdateObserver([this]() {
            const ZarvoLib::TouchInputState& touches = ZarvoLib::InputManager::mTouchInputState;
            mUpdateTaps.back().push_back(touches.GetNumTouchPoints());
        });
    }
    void TearDown() override
    {
        mpDelegate.reset();
        ResetPlatform();
        std::error_code error;
        std::filesystem::remove_all(mHome, error);
    }

    void Launch()
    {
        mpDelegate = std::make_unique<ZarvoShell::ZarvoIOSAppDelegate>();
        ASSERT_TRUE(mpDelegate->didFinishLaunchingWithOptions({}));
        mpDelegate->applicationDidBecomeActive();
    }
    ZarvoIOSViewController* Controller() { return mpDelegate->viewController(); }

    // One display-link frame; returns the number of game updates it ran.
    int Frame()
    {
        mUpdateTaps.emplace_back();
        Platform::DisplayLinkPump::Tick();
        Platform::DisplayLinkPump::Tick();
        return static_cast<int>(mUpdateTaps.back().size());
    }
    // Taps seen by each update of the last frame.
    const std::vector<int>& LastFrameTaps() const { return mUpdateTaps.back(); }

    std::filesystem::path mHome;
    std::unique_ptr<ZarvoShell::ZarvoIOSAppDelegate> mpDelegate;
    std::vector<std::vector<int>> mUpdateTaps{{}};
};

} // namespace ShellTest
