/*
 * Drives the host through the game object and checks what a start, an update and a release leave
 * in the host's static state. The fixture tests share one way in: a prepared game on the null GL
 * table, whose Prepare has already led to the host's Main. From there Update advances the clock,
 * copies input and runs the on-screen keyboard, and its flag marks the last update of a frame. The
 * HostGameObject tests build their games by hand, because they need more than one in a test, and
 * so they reset the host and the clock override themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CSResources/CsResources.h"
#include "Platform/GLContext.h"
#include "Platform/GLFunctions.h"
#include "Platform/Paths.h"
#include "Platform/TimeBase.h"
#include "TestSupport/PreparedGame.h"
#include "TestSupport/ScopedGL.h"
#include "TestSupport/TempDir.h"
#include "Vdl/Registry.h"
#include "XnaCustom/OnscreenKeyboard.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaHardware/GamePad.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaSystem/GameTime.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibView/View.h"

namespace {

using Host = ZarvoHarness::ZarvoHarness;

// Member order matters: mGL is declared before mGame, so the null table is installed before the
// game is prepared and is taken away after the game has been destroyed.
class HostDriverTest : public ::testing::Test {
protected:
    HostDriverTest() : mGame(960, 640) { }

    // The game is prepared and released on the null table.
    TestSupport::ScopedGL mGL{Platform::NullGL()};
    GameTest::PreparedGame mGame;
};

TEST_F(HostDriverTest, MainCreatesTheGameAndItsObjectsOnce)
{
    EXPECT_EQ(Host::GetCounters().miMain, 1);
    ASSERT_NE(Host::mZarvoGame, nullptr);
    ASSERT_NE(Host::mGraphicsDevice, nullptr);
    EXPECT_EQ(Host::mGraphicsDevice->getScreenWidth(), 960);
    EXPECT_EQ(Host::mGraphicsDevice->getScreenHeight(), 640);
    EXPECT_EQ(Host::mGraphicsDevice->getScreenX(), 0);
    EXPECT_NE(Host::mContentManager, nullptr);
    EXPECT_NE(Host::mOnscreenKeyboard, nullptr);
    EXPECT_TRUE(ZarvoLib::InputManager::getShowRealInput()) << "the game initialised";
    // A second preparation of the same object does not start the game again.
    ASSERT_TRUE(mGame.Game().Prepare(960, 640, nullptr));
    // The host's objects are static, so a second run of Main would replace the ones that the game
    // is using.
    EXPECT_EQ(Host::GetCounters().miMain, 1);
}

TEST_F(HostDriverTest, EveryUpdateAdvancesTheGameClockByOneFixedStep)
{
    // A tick is 100 nanoseconds, so 333333 ticks are a thirtieth of a second, rounded down.
    EXPECT_EQ(Host::mTicksPerFrame, 333333);
    ASSERT_NE(Host::mGameTime, nullptr);
    EXPECT_EQ(Host::mGameTime->getElapsedGameTime().getTicks(), 333333);
    for (int n = 1; n <= 30; ++n) {
        // The flag is true on every third call, as if three updates made up a frame. The clock
        // must advance by the same step whether or not the update is the last one.
        mGame.Game().Update(n % 3 == 0);
        EXPECT_EQ(Host::mGameTime->getTotalGameTime().getTicks(), n * 333333LL);
        EXPECT_EQ(Host::mGameTime->getElapsedGameTime().getTicks(), 333333);
    }
    // Thirty steps fall short of a second by 10 ticks; real time stays 0.
    EXPECT_EQ(Host::GetTotalGameTicks(), 9999990);
    // The step is a constant and not a measurement, so no real time is recorded and the game is
    // never told that it runs slowly.
    EXPECT_EQ(Host::mGameTime->getTotalRealTime().getTicks(), 0);
    EXPECT_FALSE(Host::mGameTime->getIsRunningSlowly());
}

TEST_F(HostDriverTest, UpdateCopiesThePadAndAnEmptyKeyboardIntoTheHookTable)
{
    using Microsoft::Xna::Framework::HardwareInterface;
    // A key is pressed by hand first. Without it the flags could be zero simply because nothing
    // had touched them, and the loop below would not show that the update overwrites the state.
    HardwareInterface::mKeyboardState.getKeyFlags()[65] = 1;
    mGame.Game().Update(true);
    const auto pad = Microsoft::Xna::Framework::Input::GamePad::GetState(0);
    EXPECT_TRUE(pad.getIsBound()) << "the input manager binds player one on its first update";
    for (int key = 0; key < Microsoft::Xna::Framework::Input::KeyboardState::KI_NUM_KEY_FLAGS; ++key)
        ASSERT_EQ(HardwareInterface::mKeyboardState.getKeyFlags()[key], 0) << key;
}

TEST_F(HostDriverTest, KeyboardObjectIsDrivenAtTheEndOfEveryUpdate)
{
    OSKB::OnscreenKeyboard& keyboard = *Host::mOnscreenKeyboard;
    keyboard.setEnabled(true);
    mGame.Game().Update(true);
    // The keyboard reads the status and then asks for the entry, so the exit state lags one update
    // behind. The first update reads -1 and shows the keyboard, which sets the status to 0; the
    // second update reads that 0.
    EXPECT_EQ(keyboard.getExitState(), -1) << "the status it read before asking";
    EXPECT_EQ(mGame.Game().GetVirtualKeyboardManager()->GetStatus(), 0) << "shown";
    EXPECT_EQ(vystl::wstring(mGame.Game().GetVirtualKeyboardManager()->GetTitle()),
              u"Please enter player name");
    mGame.Game().Update(true);
    EXPECT_EQ(keyboard.getExitState(), 0);
    EXPECT_TRUE(keyboard.getEnabled()) << "nothing on this platform finishes the entry";
}

TEST_F(HostDriverTest, TapsAreSeenOnlyByTheFirstUpdateOfAFrame)
{
    CSGame::CSGame& game = mGame.Game();
    std::vector<int> taps;
    std::vector<int> downs;
    std::vector<bool> holding;
    // The observer runs inside each update, while the touch state for that update is in place.
    // Reading it after Update has returned could miss points that had already been cleared.
    Host::SetUpdateObserver([&]() {
        taps.push_back(ZarvoLib::InputManager::mTouchInputState.GetNumTouchPoints());
        downs.push_back(ZarvoLib::InputManager::mTouchInputState.GetNumTouchDownPoints());
        holding.push_back(ZarvoLib::InputManager::mTouchInputState.IsHolding());
    });
    // All four events arrive before the first update, as a quick tap between two frames would. The
    // tap and the touch-down are consumed by that update, but the hold is a state and lasts until
    // it is changed.
    game.AddTapDownPoint(200, 100);
    game.AddHoldPoint(200, 100);
    game.AddTapPoint(201, 100);
    game.AddTouchesEndedPoint(201, 100);
    game.Update(false);
    game.Update(false);
    game.Update(true);
    EXPECT_EQ(taps, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(downs, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(holding, (std::vector<bool>{true, true, true})) << "the hold point stays";
    EXPECT_EQ(game.getFrameCount(), 1) << "frame rate only after the last update";
    // The clock counts updates and not frames: three updates make 999999 ticks although just one
    // frame was counted.
    EXPECT_EQ(Host::GetTotalGameTicks(), 3 * 333333);
    // The point (-1, -1) stands for no hold, so the next update sees the finger as lifted.
    game.AddHoldPoint(-1, -1);
    game.Update(true);
    EXPECT_FALSE(holding.back());
}

// Nothing the first Prepare made outlives Release: the host's game and the textures it holds go
// with it, and the next Prepare makes them again.
TEST(HostGameObject, ReleaseGivesBackTheHostsGameAndItsTextures)
{
    TestSupport::TempDir home;
    home.UseAsHome();
    // The platform clock is pinned so that nothing in the start depends on when the test runs. It
    // must be released at the end, or later tests would run on the frozen time.
    Platform::TimeBase::SetOverride(5000000);
    Host::Reset();
    // This flag is static and survives a game object. It is cleared so that the preparation is
    // really done here, even if an earlier test has set it.
    CSGame::CSGame::sbVdlPrepared = false;
    // Textures are made only with a GL context.
    ASSERT_TRUE(Platform::GLContext::Create()) << Platform::GLContext::GetError();
    const std::string dataRoot = Platform::Paths::GetBundleDirectory() + "/IOS/";
    CSGame::CSGame game;
    game.BindHost(Host::GetGameHooks());
    game.Construct("iPhone4S+");
    CsResource::CsResources::RegisterDataRoot(dataRoot.c_str());
    int attempts = 0;
    // Prepare may need several calls before it reports success. The limit turns an endless wait
    // into a failure: nine false results are tolerated and the tenth ends the test.
    while (!game.Prepare(960, 640, nullptr))
        ASSERT_LT(++attempts, 10);
    ASSERT_NE(Host::mZarvoGame, nullptr);
    // The zero expected after the release means something only if textures existed before it.
    EXPECT_GT(Quenlaris::Vdl::Registry::GetTextureCount(), 0u) << "the game's own texture";
    ASSERT_TRUE(game.Release());
    EXPECT_EQ(Host::mZarvoGame, nullptr);
    EXPECT_EQ(Quenlaris::Vdl::Registry::GetTextureCount(), 0u);
    EXPECT_EQ(Quenlaris::Vdl::Registry::GetEffectCount(), 0u);
    game.Destruct();

    // The data root is not registered again, so the second start also shows that the registration
    // outlives the first game.
    CSGame::CSGame again;
    again.BindHost(Host::GetGameHooks());
    again.Construct("iPhone4S+");
    ASSERT_TRUE(again.Prepare(960, 640, nullptr));
    EXPECT_NE(Host::mZarvoGame, nullptr);
    // The host was not reset between the two games, so the counter adds up both starts.
    EXPECT_EQ(Host::GetCounters().miMain, 2);
    again.Update(true);
    ASSERT_TRUE(again.Release());
    again.Destruct();
    Host::Reset();
    CSGame::CSGame::sbVdlPrepared = false;
    Platform::TimeBase::ClearOverride();
}

TEST(HostGameObject, HardwareStringPicksTheShaderSet)
{
    TestSupport::TempDir home;
    home.UseAsHome();
    Platform::TimeBase::SetOverride(5000000);
    Host::Reset();
    struct Case {
        const char* hardware;
        int preference;
    } const cases[] = {{"iPhone", 0}, {"iPhone4", 0}, {"iPad1", 0},  {"iPhone4S+", 1},
                       {"iPad2", 1},  {"iPad3+", 1},  {"unknown", 1}};
    // Construct alone settles the preference, so no game is prepared here. Each case gets a fresh
    // object, and a name that is not known gets the same result as the newer devices.
    for (const Case& c : cases) {
        CSGame::CSGame game;
        game.BindHost(Host::GetGameHooks());
        game.Construct(c.hardware);
        EXPECT_EQ(game.GetShaderPreference(), c.preference) << c.hardware;
        // The view stores the opposite sense: preference 0 means that simple shaders are on.
        EXPECT_EQ(ZarvoLib::View::mbSimpleShadersPreference, c.preference == 0);
        EXPECT_STREQ(ZarvoLib::View::mIOSPlatformString, c.hardware);
        EXPECT_TRUE(game.GetShowFPSPreference());
        EXPECT_TRUE(game.GetDrawShadowsPreference());
        game.Destruct();
    }
    Host::Reset();
    Platform::TimeBase::ClearOverride();
}

TEST_F(HostDriverTest, PassThroughsReachTheGame)
{
    Host::SetSkipMenusPreference(true);
    Host::SetDrawShadowsPreference(true);
    Host::SetSimpleShadersPreference(true);
    Host::SetIsShowingAchievements(true);
    Host::SetIOSHardwareString("iPad3,1");
    Host::SetMusicPlaying(true);
    Host::SetLoggedIntoGamecentre(true);
    Host::SetWantsToShowAchievements(true);
    // A pause has no flag to read back here, so the host's request counter is checked instead.
    Host::RequestPause();
    EXPECT_TRUE(ZarvoLib::View::mbSkipMenusPreference);
    EXPECT_TRUE(ZarvoLib::View::mbDrawShadowsPreference);
    EXPECT_TRUE(ZarvoLib::View::mbSimpleShadersPreference);
    EXPECT_TRUE(ZarvoLib::View::GetIsShowingAchievements());
    EXPECT_STREQ(ZarvoLib::View::mIOSPlatformString, "iPad3,1");
    EXPECT_TRUE(ZarvoLib::View::mbIsMusicPlaying);
    EXPECT_TRUE(ZarvoLib::View::mbSignedIntoGamecentre);
    EXPECT_TRUE(Host::WantToShowAchievements());
    EXPECT_EQ(Host::GetCounters().miPauseRequests, 1);
    // Both calls return an index that starts at 0, and the monitor below is added to the page
    // numbered 0.
    EXPECT_EQ(Host::AddPerformanceMonitorPage("Object Update"), 0);
    EXPECT_EQ(Host::AddPerformanceMonitor("Update Effects", 0, 50.0f), 0);
}

} // namespace
