/*
 * Launches the shell through the fixture on its stepped clock, runs display-link frames and then
 * reads what reached the game, the view's statics and the SDK's call log. Platform settings are
 * process-wide, so SetUp resets them before each fixture test; a setting that must already hold at
 * launch is therefore made between SetUp and Launch(). The first two tests check plain string
 * mappings and need neither the fixture nor a running game.
 */
#include "ShellFixture.h"

#include "Platform/GLFunctions.h"
#include "Platform/UserDefaults.h"
#include "ZarvoShell/EAGLView.h"
#include "ZarvoShell/MobileSdkBridge.h"
#include "ZarvoLibView/View.h"

namespace ShellTest {
namespace {

// The class follows the family and its major number: "iPad2,5" gives "iPad2". An iPod shares the
// phone classes, so "iPod4,1" gives "iPhone4". A bare "iPhone" still gives "iPhone", while an
// unlisted family or an empty text gives "unknown".
TEST(HardwareStringTest, MachineIdentifiersGiveDeviceClasses)
{
    struct Case {
        const char* machine;
        const char* hardware;
    } const cases[] = {
        {"iPhone1,2", "iPhone"},    {"iPhone2,1", "iPhone"},
        {"iPhone3,1", "iPhone4"},   {"iPhone4,1", "iPhone4S+"},
        {"iPhone5,2", "iPhone4S+"}, {"iPod3,1", "iPhone"},
        {"iPod4,1", "iPhone4"},     {"iPod5,1", "iPhone4S+"},
        {"iPad1,1", "iPad1"},       {"iPad2,5", "iPad2"},
        {"iPad3,4", "iPad3+"},      {"x86_64", "unknown"},
        {"iPhone", "iPhone"},       {"", "unknown"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(ZarvoShell::EAGLView::HardwareStringFor(c.machine), c.hardware) << c.machine;
}

// A region or script suffix does not count: "fr-CA" gives "fr" and "zh-Hans" gives "zh". Languages
// such as "pt", an empty text and the one-letter "e" fall back to "en".
TEST(SdkLanguageTest, FirstPreferredLanguagePicksTheSdkLanguage)
{
    struct Case {
        const char* preferred;
        const char* sdk;
    } const cases[] = {
        {"en", "en"},      {"en-GB", "en"}, {"fr", "fr"},    {"fr-CA", "fr"}, {"de", "de"}, {"ja", "ja"},
        {"zh-Hans", "zh"}, {"pt", "en"},    {"pt-BR", "en"}, {"", "en"},      {"e", "en"},  {"ko", "ko"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZarvoIOSViewController::SdkLanguageFor(c.preferred), c.sdk) << c.preferred;
}

class ShellServicesTest : public ShellFixture { };

TEST_F(ShellServicesTest, OldDevicesGetTheSimpleShadersAndA16BitColourBuffer)
{
    const struct {
        const char* machine;
        const char* hardware;
        int shaders;
        GLint redBits;
    } cases[] = {{"iPad1,1", "iPad1", 0, 5}, {"iPhone4,1", "iPhone4S+", 1, 8}};
    for (const auto& c : cases) {
        Platform::Device::SetMachineIdentifier(c.machine);
        Launch();
        EXPECT_EQ(gpMaingame->GetShaderPreference(), c.shaders) << c.machine;
        EXPECT_STREQ(ZarvoLib::View::mIOSPlatformString, c.hardware);
        // The colour buffer the view draws into: RGB565 on the oldest devices, RGBA8 elsewhere.
        ASSERT_TRUE(Controller()->getView()->hasContext());
        // GL_RED_BITS answers for the framebuffer that is bound, so the view's own must be bound
        // before the query.
        Controller()->getView()->setFramebuffer();
        GLint redBits = 0;
        Platform::GL().GetIntegerv(GL_RED_BITS, &redBits);
        EXPECT_EQ(redBits, c.redBits) << c.machine;
        // The shell goes before the platform state it uses is reset, the same order as in
        // TearDown. The reset covers the display-link pump too, so the stepped clock is chosen
        // again for the next case.
        mpDelegate.reset();
        ResetPlatform();
        Platform::DisplayLinkPump::SetClock(Platform::DisplayLinkPump::EClock::Stepped);
    }
}

// The log-in is not complete when Launch() returns; one frame brings it to both the game and the
// view's static.
TEST_F(ShellServicesTest, GameServiceLogInReachesTheGameOnTheNextTurn)
{
    Launch();
    EXPECT_FALSE(gpMaingame->GetIsLoggedIntoGamecentre());
    Frame();
    EXPECT_TRUE(gpMaingame->GetIsLoggedIntoGamecentre());
    EXPECT_TRUE(ZarvoLib::View::mbSignedIntoGamecentre);
}

TEST_F(ShellServicesTest, RefusedLogInKeepsTheGameLoggedOut)
{
    Platform::GameService::SetAuthenticationAllowed(false);
    Launch();
    Frame();
    EXPECT_FALSE(gpMaingame->GetIsLoggedIntoGamecentre());
}

// The request is used up by the frame that opens the view, and the following frame closes it.
TEST_F(ShellServicesTest, AchievementsViewOpensWhenTheGameAsksAndClosesAgain)
{
    Launch();
    Frame(); // logged in
    Host::SetWantsToShowAchievements(true);
    Frame();
    EXPECT_FALSE(Host::WantToShowAchievements());
    EXPECT_TRUE(ZarvoLib::View::mbIsShowingAchievements);
    Frame();
    EXPECT_FALSE(ZarvoLib::View::mbIsShowingAchievements);
}

// The request is cleared even though nothing can be shown, so it does not stay pending.
TEST_F(ShellServicesTest, AchievementsViewIsNotShownWhileLoggedOut)
{
    Platform::GameService::SetAvailable(false);
    Launch();
    Frame();
    Host::SetWantsToShowAchievements(true);
    Frame();
    EXPECT_FALSE(Host::WantToShowAchievements());
    EXPECT_FALSE(ZarvoLib::View::mbIsShowingAchievements);
}

TEST_F(ShellServicesTest, UpdateRequiredAlertShowsOnceAndReturnsAtTheNextActivation)
{
    Launch();
    Controller()->SetUpdateRequired(true);
    Controller()->applicationDidBecomeActive();
    Controller()->applicationDidBecomeActive();
    EXPECT_EQ(Platform::Alerts::GetShown().size(), 1u) << "never twice at once";
    EXPECT_EQ(Platform::Alerts::GetShown()[0].miTag, 60);
    // The update is still required after this, so the next activation shows a new alert.
    // GetShown() keeps dismissed alerts, hence the count of 2.
    Frame(); // dismissed
    Controller()->applicationDidBecomeActive();
    EXPECT_EQ(Platform::Alerts::GetShown().size(), 2u);
}

TEST_F(ShellServicesTest, MusicOfTheUserReachesTheGame)
{
    Launch();
    Frame();
    Platform::MusicPlayer::SetPlaybackState(Platform::MusicPlayer::E_PLAYBACK_PLAYING);
    Frame(); // notification delivered
    Frame(); // handed on by the game object
    EXPECT_TRUE(ZarvoLib::View::mbIsMusicPlaying);
    Platform::MusicPlayer::SetPlaybackState(Platform::MusicPlayer::E_PLAYBACK_PAUSED);
    Frame();
    Frame();
    EXPECT_FALSE(ZarvoLib::View::mbIsMusicPlaying);
}

TEST_F(ShellServicesTest, LandingPageComesFromLaunchAndNotifications)
{
    // Launch() passes empty options, so the delegate is started by hand here.
    mpDelegate = std::make_unique<ZarvoShell::ZarvoIOSAppDelegate>();
    ZarvoShell::ZarvoIOSAppDelegate::LaunchOptions options;
    options.mbFromNotification = true;
    options.mbHasLandingPage = true;
    options.mLandingPage = "HUB";
    ASSERT_TRUE(mpDelegate->didFinishLaunchingWithOptions(options));
    EXPECT_STREQ(Controller()->GetPelmarLandingPage(), "HUB");
    EXPECT_STREQ(Controller()->getIOSInterface()->GetPelmarLandingPage(), "HUB");
    // A notification without a landing page drops the one kept from the launch: the getter gives
    // null, not "HUB".
    mpDelegate->didReceiveRemoteNotification(false, "");
    EXPECT_EQ(Controller()->GetPelmarLandingPage(), nullptr);
    // Checked before the run loop turns, because the pending work then adds the token's
    // registration as the last call.
    EXPECT_EQ(ZelkGetCallLog().back(), "ZelkNotifyRemoteNotification");
    Platform::RunLoop::RunPending();
    EXPECT_EQ(ZelkGetCallLog().back(), "RegisterDeviceToken");
}

TEST_F(ShellServicesTest, RotationOnlyToLandscapeAndNeverUnderTheSocialUI)
{
    Launch();
    EXPECT_TRUE(Controller()->shouldAutorotateToInterfaceOrientation(3));
    EXPECT_TRUE(Controller()->shouldAutorotateToInterfaceOrientation(4));
    EXPECT_FALSE(Controller()->shouldAutorotateToInterfaceOrientation(1));
    ZarvoShell::mbShowingPelmarUI = true;
    EXPECT_FALSE(Controller()->shouldAutorotateToInterfaceOrientation(3));
    // ResetPlatform() does not touch this global, so the test puts it back itself; left true, it
    // would refuse rotation in later tests of the same process.
    ZarvoShell::mbShowingPelmarUI = false;
}

TEST_F(ShellServicesTest, TerminationStopsTheSdkAndTheLinkButKeepsTheGame)
{
    Launch();
    mpDelegate->applicationWillTerminate();
    EXPECT_FALSE(Controller()->isAnimating());
    EXPECT_NE(gpMaingame, nullptr);
    const std::vector<std::string>& calls = ZelkGetCallLog();
    // Stops the test on a shorter log, where size() - 2 would wrap around and index out of range.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "StopPelmar");
    EXPECT_EQ(calls.back(), "CleanZelk");
}

} // namespace
} // namespace ShellTest
