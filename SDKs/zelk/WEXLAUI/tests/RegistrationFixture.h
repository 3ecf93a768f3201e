/*
 * Builds a complete account flow around fakes for each test and takes it down again. The fakes,
 * the application and the string table are members of the fixture, and the flow works with them
 * through pointers, so they have to outlive it. Texts and layouts are registered before the flow
 * starts, because starting it already shows the first screen.
 */
#pragma once
// The account flow's tests: a recording switchboard of owner 4, a recording main controller as
// the flow's delegate, the texts the flow shows in the English table, the layouts, and the flow
// started over a 320 x 416 content area, with the way to its sign-in screen.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FakeRegistrationSwitchboard.h"
#include "UiTestSupport.h"
#include "zelkui/EnterEmailViewController.h"
#include "zelkui/RegistrationController.h"
#include "zelkui/RegistrationLayouts.h"
#include "WEXLA_PopupMessageManager.h"
#include "zelksocial/SocialUser.h"

namespace uiTest {

// Writes each call down as a short word in mCalls, in order, so a test can compare the whole
// exchange with a list; the two queries are answered with fixed values and not recorded.
class FakeRegistrationDelegate : public zelk::RegistrationControllerDelegate {
public:
    virtual ~FakeRegistrationDelegate() = default;
    // The flag is folded into the word: true gives "done new", false gives "done".
    void authenticationDone(bool newUser) override { mCalls.push_back(newUser ? "done new" : "done"); }
    void exitFromPelmar() override { mCalls.push_back("exit"); }
    void showLogoMessageEnterPassword() override { mCalls.push_back("password reminder"); }
    int getWEXLAUIMode() const override { return 0; }
    uik::Rect getMainRect() const override { return uik::Rect(0, 0, 320, 480); }
    std::vector<std::string> mCalls;
};

// One key=text pair a line. Tests compare alerts with these texts, and the golden layouts depend
// on their measured widths, so rewording one can change expected positions.
constexpr const char* K_REGISTRATION_TABLE =
    "WEXLA_ERROR_ERROR_TITLE_STR=Error\n"
    "WEXLA_ERROR_ENTER_VALID_EMAIL_STR=Enter a valid e-mail\n"
    "WEXLA_ERROR_PELMAR_LOGIN_DISABLED=Sign-in is off\n"
    "WEXLA_LOGIN_CHECKING_EMAIL_STR=Checking e-mail...\n"
    "WEXLA_LOGIN_LOGGING_IN_STR=Signing in...\n"
    "WEXLA_LOGIN_CONTINUE_STR=Continue\n"
    "WEXLA_LOGIN_EMAIL_STR=E-mail\n"
    "WEXLA_LOGIN_ACCOUNT_STR=Enter your e-mail\n"
    "WEXLA_LOGIN_SIGN_IN_PELMAR_STR=Sign in\n"
    "WEXLA_LOGIN_DUMMY_EMAIL_STR=you@example.com\n"
    "WEXLA_LOGIN_SIGN_IN_PELMAR_PASSWORD_STR=Sign in with your password\n"
    "WEXLA_LOGIN_WELCOME_BACK_STR=Welcome back\n"
    "WEXLA_LOGIN_PASSWORD_STR=Password\n"
    "WEXLA_LOGIN_LOGIN_STR=Sign in\n"
    "WEXLA_LOGIN_TRY_AGAIN_STR=Try again\n"
    "WEXLA_LOGIN_FORGOT_PASSWORD_STR=Forgot password?\n"
    "WEXLA_LOGIN_CREATE_ACCOUNT_STR=Create an account\n"
    "WEXLA_LOGIN_RECOVER_MY_PASSWORD_STR=Recover my password\n"
    "WEXLA_ERROR_INCORRECT_LOGIN_INFO_STR=Incorrect sign-in\n"
    "WEXLA_ERROR_PASSWORD_REQUIRED_STR=Password required\n"
    "WEXLA_ERROR_PASSWORD_CONTAIN_SPACES_STR=No spaces\n"
    "WEXLA_ERROR_PASSWORD_RESTRICTIONS_STR=4 to 16 characters\n"
    "WEXLA_ERROR_LOGIN_FAILED_STR=Sign-in failed\n"
    "WEXLA_ERROR_Pelmar_NET_NOT_REACHED_STR=No network\n"
    "WEXLA_FRIENDS_BACK_STR=Back\n";

class RegistrationFixture : public testing::Test {
protected:
    RegistrationFixture()
    {
        // The table is loaded through mFolder, which is declared before the bundle and so is
        // destroyed after it.
        mpBundle = uiTest::UseEnglishStrings(mFolder, K_REGISTRATION_TABLE);
        zelk::RegisterWEXLAUILayouts();
        zelk::RegisterRegistrationLayouts();
        // The setup holds plain addresses of the fixture's members and does not own them.
        mFlow = uik::make<zelk::RegistrationController>(
            zelk::RegistrationControllerSetup{&mSb, &mApplication, zelk::LinkPolicy({"example.com"})});
        mFlow->setFrame(uik::Rect(0, 44, 320, 416));
        mFlow->setDelegate(&mDelegate);
        // This name comes back as the second value of the funnel telemetry, as in "80033 0 Game".
        mFlow->start("Game");
    }
    ~RegistrationFixture() override
    {
        // The flow goes first, while the fakes and the shared pop-up manager still exist; the
        // shared state is cleared after it so that the next test starts fresh.
        mFlow.reset();
        zelk::WEXLA_PopupMessageManager::freeSharedInstance();
        ResetUiState();
    }

    template <class Screen>
    Screen* screen() const
    {
        // Gives null when there is no sub-state or it is of another class, so it also serves to
        // ask which screen is showing.
        return dynamic_cast<Screen*>(mFlow->getSubState());
    }
    // From the first screen to the sign-in screen: an address the service knows, of user "ann".
    void reachSignIn()
    {
        // Works from the e-mail screen alone; anywhere else the cast gives null and the assertion
        // stops the helper.
        auto* enter = screen<zelk::EnterEmailViewController>();
        ASSERT_NE(enter, nullptr);
        enter->m_txfEmail->setText("ann@example.com");
        enter->actionOk();
        auto user = std::make_shared<zelk::SocialUser>();
        user->vymobileUserId = std::string("500");
        user->username = std::string("ann");
        user->quorvexId = std::string("q77");
        fnd::Array users{fnd::Value(fnd::ObjectRef(user))};
        mSb.deliver(
            184, mSb.miLastId,
            fnd::Value(fnd::Dictionary{{"resultCode", "0"}, {"registeredUsersData", fnd::Value(users)}}));
        ASSERT_EQ(mFlow->getCurrentScreen(), zelk::REG_SCREEN_SIGN_IN);
    }
    std::string alertText() const
    {
        // "(none)" tells a missing alert apart from one with an empty text.
        return mFlow->errorView() ? mFlow->errorView()->mMessageLblView->text() : std::string("(none)");
    }

    TestSupport::TempDir mFolder;
    std::unique_ptr<fnd::Bundle> mpBundle;
    fnd::Application mApplication;
    FakeRegistrationSwitchboard mSb;
    FakeRegistrationDelegate mDelegate;
    // Declared last, so even without the explicit reset it would be destroyed before the members
    // it points to.
    std::shared_ptr<zelk::RegistrationController> mFlow;
};

} // namespace uiTest
