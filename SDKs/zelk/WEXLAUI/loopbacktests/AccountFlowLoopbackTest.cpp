// The account flow opened by the game through the SDK's functions while signed out, on the social
// UI the host builds (ZelkAttachSocialUi), against the loopback test server over libcurl: the
// enter-e-mail screen, a known address leading to the sign-in screen, a wrong password showing the
// bad-password panel, and the right one signing in and closing the flow for the friend finder.

#include <gtest/gtest.h>

#include "MainControllerFixture.h"
#include "zelk/Zelk.h"
#include "zelk/ZelkCore.h"
#include "zelkui/EnterEmailViewController.h"
#include "zelkui/RegistrationController.h"
#include "SignInViewController.h"

namespace {

using zelk::GetGlobalViewController;

// Plays the signed-out account flow from the outside: the test opens it with a public function,
// types into the outlets of the current screen and lets the harness's event loop carry the
// scripted answers back. The constructor signs the service out and attaches core, control and UI
// to one shared stack. The flow is only reachable through the global view controller, so each wait
// polls that, and its becoming null is the sign that the flow has closed.
class AccountFlowLoopbackTest : public testing::Test {
protected:
    AccountFlowLoopbackTest()
    {
        zelkTest::OperationsHarness& stack = mHarness.mStack;
        stack.service().setLoggedIn(false);
        ZelkAttachCore(&stack.sdk());
        ZelkAttachSocialControl(&stack.control());
        ZelkAttachSocialUi(&stack.functions(), nullptr);
        SetGameWindow(mHarness.mpGameWindow.get());
    }
    ~AccountFlowLoopbackTest() override
    {
        // The attached pointers lead into mHarness, which is destroyed after this body, so they
        // are taken back here, in the opposite order to the constructor.
        ZelkAttachSocialUi(nullptr, nullptr);
        ZelkAttachSocialControl(nullptr);
        ZelkAttachCore(nullptr);
        ZelkReset();
    }
    // Asks for the flow anew on each poll, since it may be gone by then. A screen that is current
    // but still loading does not count, so the caller can use its controls at once.
    bool runUntilScreen(int screen)
    {
        return mHarness.mStack.runUntil([screen] {
            zelk::RegistrationController* flow = GetGlobalViewController();
            return flow && flow->getCurrentScreen() == screen && !flow->isLoading();
        });
    }

    uiTest::MainControllerHarness mHarness{true};
};

TEST_F(AccountFlowLoopbackTest, AKnownAddressThenAWrongAndARightPasswordSignIn)
{
    zelkTest::OperationsHarness& stack = mHarness.mStack;
    stack.route("POST", "/user/api/core/getRegisteredUsersByEmail",
                {R"({"resultCode":0,"registeredUsersData":[{"quorvexId":"9001","email":"ann@example.com",)"
                 R"("uid":"650","username":"ann","displayName":"Ann"}]})"});
    // The answers stand in the order the test needs them: the refusal for the first password, then
    // the same success twice.
    stack.route("GET", zelkTest::SignInHarness::K_AUTHENTICATE,
                {R"({"resultCode":-20017,"message":"wrong password"})",
                 R"({"resultCode":0,"encryptedToken":"ENC-1","user":{"uid":"650","quorvexId":"9001",)"
                 R"("displayName":"Ann","username":"ann"}})",
                 R"({"resultCode":0,"encryptedToken":"ENC-1","user":{"uid":"650","quorvexId":"9001",)"
                 R"("displayName":"Ann","username":"ann"}})"});
    stack.route("GET", zelkTest::SignInHarness::K_AUTH_TOKEN,
                {zelkTest::SignInHarness::authToken("650", "AUTH")});

    EXPECT_EQ(ShowPelmarUI(0, 0, nullptr, true, nullptr, 0, 0), 1);
    zelk::RegistrationController* flow = GetGlobalViewController();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->getCurrentScreen(), zelk::REG_SCREEN_ENTER_EMAIL);
    auto* enter = dynamic_cast<zelk::EnterEmailViewController*>(flow->getSubState());
    ASSERT_NE(enter, nullptr);
    enter->m_txfEmail->setText("ann@example.com");
    enter->actionOk();
    ASSERT_TRUE(runUntilScreen(zelk::REG_SCREEN_SIGN_IN));

    // The sub-state has changed to another class with the screen, so it is fetched again and the
    // old pointer is not used any more.
    auto* signIn = dynamic_cast<zelk::SignInViewController*>(flow->getSubState());
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(signIn->m_lblEmailId->text(), "ann@example.com");
    signIn->m_txfPassword->setText("wrongpw1");
    signIn->actionContinue();
    // A refused password leaves the flow on this same screen, so the wait is for the end of
    // loading and not for a screen.
    ASSERT_TRUE(stack.runUntil([&] { return !flow->isLoading(); }));
    EXPECT_FALSE(signIn->m_viewBadPassword->isHidden());
    signIn->actionReenterPassword();
    EXPECT_EQ(signIn->m_txfPassword->text(), "");

    signIn->m_txfPassword->setText("rightpw1");
    signIn->actionContinue();
    // From here on flow and signIn point to a closed flow and are not touched; the login state is
    // read from the control.
    ASSERT_TRUE(stack.runUntil([] { return GetGlobalViewController() == nullptr; }));
    EXPECT_TRUE(stack.control().isLoggedIn());
    // Neither password may reach the debug log, whether it was refused or accepted.
    for (const std::string& line : stack.mSocial.mCore.mLogLines) {
        EXPECT_EQ(line.find("wrongpw1"), std::string::npos) << line;
        EXPECT_EQ(line.find("rightpw1"), std::string::npos) << line;
    }
}

} // namespace
