#include <gtest/gtest.h>

#include "Platform/GLFunctions.h"
#include "PreparedGame.h"
#include "XnaCustom/OnscreenKeyboard.h"
#include "XnaDevice/GraphicsDevice.h"
#include "XnaHardware/GamePad.h"
#include "XnaHardware/HardwareInterface.h"
#include "XnaSystem/GameTime.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibView/View.h"

namespace {

using Host = ZarvoHarness::ZarvoHarness;

class HostDriverTest : public ::testing::Test {
protected:
    HostDriverTest() : mpPreviousGL(Platform::InstallGL(&Platform::NullGL())), mGame(960, 640) { }
    ~HostDriverTest() override { Platform::InstallGL(mpPreviousGL); }

    const Platform::GLFunctions* mpPreviousGL;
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
    EXPECT_EQ(Host::GetCounters().miMain, 1);
}

TEST_F(HostDriverTest, EveryUpdateAdvancesTheGameClockByOneFixedStep)
{
    EXPECT_EQ(Host::mTicksPerFrame, 333333);
    ASSERT_NE(Host::mGameTime, nullptr);
    EXPECT_EQ(Host::mGameTime->getElapsedGameTime().getTicks(), 333333);
    for (int n = 1; n <= 30; ++n) {
        mGame.Game().Update(n % 3 == 0);
        EXPECT_EQ(Host::mGameTime->getTotalGameTime().getTicks(), n * 333333LL);
        EXPECT_EQ(Host::mGameTime->getElapsedGameTime().getTicks(), 333333);
    }
    // Thirty steps fall short of a second by 10 ticks; real time stays 0.
    EXPECT_EQ(Host::GetTotalGameTicks(), 9999990);
    EXPECT_EQ(Host::mGameTime->getTotalRealTime().getTicks(), 0);
    EXPECT_FALSE(Host::mGameTime->getIsRunningSlowly());
}

TEST_F(HostDriverTest, UpdateCopiesThePadAndAnEmptyKeyboardIntoTheHookTable)
{
    using Microsoft::Xna::Framework::HardwareInterface;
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
    EXPECT_EQ(keyboard.getExitState(), -1) << "the status it read before asking";
    EXPECT_EQ(mGame.Game().GetVirtualKeyboardManager()->GetStatus(), 0) << "shown";
    EXPECT_EQ(vystl::wstring(mGame.Game().GetVirtualKeyboardManager()->GetTitle()),
              u"Please enter player name");
    mGame.Game().Update(true);
    EXPECT_EQ(keyboard.getExitState(), 0);
    EXPECT_TRUE(keyboard.getEnabled()) << "nothing on this platform finishes the entry";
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
    EXPECT_EQ(Host::AddPerformanceMonitorPage("Object Update"), 0);
    EXPECT_EQ(Host::AddPerformanceMonitor("Update Effects", 0, 50.0f), 0);
}

} // namespace
