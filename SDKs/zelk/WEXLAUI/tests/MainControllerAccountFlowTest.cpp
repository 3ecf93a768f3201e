#include <gtest/gtest.h>

#include "MainControllerFixture.h"
#include "zelksocial/SocialUser.h"
#include "zelkui/EnterEmailViewController.h"
#include "zelkui/RegistrationLayouts.h"
#include "SignInViewController.h"
#include "WEXLA_PopupMessageManager.h"
#include "uik/Window.h"

using namespace zelk;
using Main = WEXLAUIMainViewController;

namespace {

// The main controller hosting the real account flow over the in-memory social stack, signed out.
class MainControllerAccountFlowTest : public testing::Test {
protected:
    MainControllerAccountFlowTest()
    {
        mHarness.recording().mbRealAccountFlow = true;
        mHarness.mStack.service().setLoggedIn(false);
    }
    Main& main() { return mHarness.main(); }
    RegistrationController& flow()
    {
        EXPECT_NE(main().registrationController(), nullptr);
        return *main().registrationController();
    }
    // Opens the UI, enters a known address and a password, and answers the sign-in for a user
    // with that mobile id and user name.
    void signIn(const char* mobileId, const char* userName)
    {
        main().showWEXLAUI();
        auto* enter = dynamic_cast<EnterEmailViewController*>(flow().getSubState());
        ASSERT_NE(enter, nullptr);
        enter->m_txfEmail->setText("ann@example.com");
        enter->actionOk();
        auto found = std::make_shared<SocialUser>();
        found->vymobileUserId = std::string("500");
        mHarness.mAccountFlow.deliver(
            184, mHarness.mAccountFlow.miLastId,
            fnd::Value(fnd::Dictionary{
                {"registeredUsersData", fnd::Value(fnd::Array{fnd::Value(fnd::ObjectRef(found))})}}));
        auto* password = dynamic_cast<SignInViewController*>(flow().getSubState());
        ASSERT_NE(password, nullptr);
        password->m_txfPassword->setText("secret12");
        password->actionContinue();
        auto user = std::make_shared<SocialUser>();
        user->vymobileUserId = std::string(mobileId);
        user->username = std::string(userName);
        mHarness.mStack.service().setLoggedIn(true);
        mHarness.mAccountFlow.mbLoggedIn = true;
        mHarness.mAccountFlow.deliver(
            164, mHarness.mAccountFlow.miLastId,
            fnd::Value(fnd::Dictionary{{"userInfo", fnd::Value(fnd::ObjectRef(user))}}));
    }

    uiTest::MainControllerHarness mHarness;
};

TEST_F(MainControllerAccountFlowTest, OpeningSignedOutShowsTheEnterEmailScreen)
{
    main().showWEXLAUI();
    ASSERT_NE(main().registrationController(), nullptr);
    EXPECT_EQ(flow().getCurrentScreen(), REG_SCREEN_ENTER_EMAIL);
    EXPECT_NE(dynamic_cast<EnterEmailViewController*>(flow().getSubState()), nullptr);
    EXPECT_EQ(flow().superview(), main().view().get());
    EXPECT_EQ(flow().frame(), main().layout().accountFlowFrame());
    EXPECT_EQ(mHarness.navTitle(), "Welcome");
    EXPECT_EQ(flow().getWexlaSource(), main().getWexlaSource());
}

TEST_F(MainControllerAccountFlowTest, SigningInWithFriendsClosesTheFlowForTheNews)
{
    mHarness.giveFriends();
    signIn("500", "ann");
    EXPECT_EQ(main().registrationController(), nullptr);
    EXPECT_EQ(GetGlobalViewController(), nullptr);
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_NEWS);
}

TEST_F(MainControllerAccountFlowTest, SigningInWithoutFriendsOpensTheFriendFinder)
{
    signIn("500", "ann");
    EXPECT_EQ(main().registrationController(), nullptr);
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_FRIENDS);
    EXPECT_EQ(mHarness.mLog.count("friends showFriendFinder"), 1u);
}

TEST_F(MainControllerAccountFlowTest, AnAccountWithoutAUserNameGoesToSetUpAccount)
{
    signIn("500", "");
    ASSERT_NE(main().registrationController(), nullptr);
    EXPECT_EQ(flow().getCurrentScreen(), REG_SCREEN_SETUP_ACCOUNT);
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_NONE);
}

// A player signed out over a screen (the sign-in-required dialog's button): the flow becomes the
// screen, the one under it is taken away, and the sign-in brings a screen back.
TEST_F(MainControllerAccountFlowTest, TheFlowOpenedOverAScreenTakesThatScreenAway)
{
    mHarness.mStack.service().setLoggedIn(true);
    main().showWEXLAUI();
    main().goToProfile();
    ASSERT_EQ(main().getCurrentScreen(), Main::K_SCREEN_PROFILE);
    mHarness.mStack.service().setLoggedIn(false);
    main().showPopupRequiredSignIn();
    main().signInButtonPressed();
    ASSERT_NE(main().registrationController(), nullptr);
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_NONE);
    EXPECT_EQ(main().currentViewController(), nullptr);
    EXPECT_EQ(mHarness.mLog.count("profile closingView"), 1u);
    signIn("500", "ann");
    EXPECT_EQ(main().getCurrentScreen(), Main::K_SCREEN_FRIENDS);
}

// The platform's back (a pad's B, Escape) through the screen's windows: the sign-in and sign-up
// screens go back to the e-mail screen as their back buttons do, and from there the player leaves
// for the game as the logo takes them; with the UI closed the back is the game's again.
TEST_F(MainControllerAccountFlowTest, ThePlatformsBackStepsBackThroughTheFlowThenLeavesForTheGame)
{
    main().showWEXLAUI();
    for (const int screen : {REG_SCREEN_SIGN_IN, REG_SCREEN_REGISTER, REG_SCREEN_RECOVER_PASSWORD}) {
        const std::string email = "ann" + std::to_string(screen) + "@example.com";
        flow().gotoScreen(screen, fnd::Dictionary{{"email", email}});
        ASSERT_EQ(flow().getCurrentScreen(), screen);
        EXPECT_TRUE(uik::Screen::main().goBack()) << screen;
        EXPECT_EQ(flow().getCurrentScreen(), REG_SCREEN_ENTER_EMAIL) << screen;
        EXPECT_TRUE(main().isWEXLAUIShowing()) << screen;
        // The address the player typed before going on is in the field again.
        const auto* enter = dynamic_cast<EnterEmailViewController*>(flow().getSubState());
        ASSERT_NE(enter, nullptr);
        EXPECT_EQ(enter->m_txfEmail->text(), email) << screen;
    }
    EXPECT_TRUE(uik::Screen::main().goBack());
    EXPECT_FALSE(main().isWEXLAUIShowing()) << "the e-mail screen's back leaves for the game";
    EXPECT_FALSE(uik::Screen::main().goBack()) << "the UI has closed: the back is the game's";
}

// The loading pop-up ("Signing you in...") over the UI takes the back first, as its cancel button.
TEST_F(MainControllerAccountFlowTest, ThePlatformsBackCancelsTheLoadingPopUpFirst)
{
    WEXLA_PopupMessageManager& popups = WEXLA_PopupMessageManager::getSharedInstance();
    main().showWEXLAUI();
    popups.showPopupLoadingMessage("Signing you in...");
    ASSERT_NE(popups.popupMessageViewController(), nullptr);
    EXPECT_TRUE(uik::Screen::main().goBack());
    EXPECT_EQ(popups.popupMessageViewController(), nullptr);
    EXPECT_TRUE(main().isWEXLAUIShowing()) << "the first back cancels the pop-up only";
}

} // namespace
