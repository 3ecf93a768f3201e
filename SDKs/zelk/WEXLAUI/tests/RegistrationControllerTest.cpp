#include <gtest/gtest.h>

#include "RegistrationFixture.h"
#include "fnd/Conversions.h"
#include "uik/DrawRecorder.h"
#include "zelksocial/RegistrationMessage.h"
#include "zelksocial/SocialUser.h"
#include "zelkui/EnterEmailViewController.h"
#include "zelkui/SignInViewController.h"

using namespace zelk;
using uiTest::RegistrationFixture;

namespace {

fnd::Value UsersReply(std::shared_ptr<SocialUser> user)
{
    fnd::Array users;
    if (user)
        users.push_back(fnd::Value(fnd::ObjectRef(user)));
    return fnd::Value(fnd::Dictionary{{"resultCode", "0"}, {"registeredUsersData", fnd::Value(users)}});
}

std::shared_ptr<SocialUser> User(const char* mobileId, const char* name)
{
    auto user = std::make_shared<SocialUser>();
    if (mobileId)
        user->vymobileUserId = std::string(mobileId);
    if (name)
        user->username = std::string(name);
    user->quorvexId = std::string("q77");
    user->displayname = std::string("Ann");
    return user;
}

fnd::Value Messages(std::vector<std::pair<int, int>> typeAndId)
{
    fnd::Array list;
    for (const auto& [type, id] : typeAndId) {
        auto message = std::make_shared<RegistrationMessage>();
        message->m_type = type;
        message->m_messageId = id;
        message->m_message = fnd::Value("<p>message " + std::to_string(id) + "</p>");
        list.push_back(fnd::Value(fnd::ObjectRef(message)));
    }
    return fnd::Value(fnd::Dictionary{{"resultCode", "0"}, {"registrationMessagesData", fnd::Value(list)}});
}

class AccountFlowTest : public RegistrationFixture {
protected:
    EnterEmailViewController& enterEmail()
    {
        auto* s = screen<EnterEmailViewController>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    SignInViewController& signIn()
    {
        auto* s = screen<SignInViewController>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // From the enter-e-mail screen to the sign-in screen for a known address.
    void reachSignIn()
    {
        enterEmail().m_txfEmail->setText("ann@example.com");
        enterEmail().actionOk();
        mSb.deliver(184, mSb.miLastId, UsersReply(User("500", "ann")));
        ASSERT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_SIGN_IN);
    }
};

TEST_F(AccountFlowTest, StartShowsTheEnterEmailScreenAndAsksForTheMessages)
{
    EXPECT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_ENTER_EMAIL);
    EXPECT_EQ(GetGlobalViewController(), mFlow.get());
    EXPECT_EQ(enterEmail().m_btnContinue->currentTitle(), "Continue");
    EXPECT_EQ(enterEmail().m_txfEmail->placeholder(), "you@example.com");
    EXPECT_TRUE(mSb.sent("getRegistrationMessages 10,11"));
}

TEST_F(AccountFlowTest, FinishWhileSignedOutShowsTheEnterEmailScreenAsScreenZero)
{
    mFlow->gotoScreen(REG_SCREEN_FINISH, std::nullopt);
    EXPECT_EQ(mFlow->getCurrentScreen(), 0);
    EXPECT_NE(screen<EnterEmailViewController>(), nullptr);
    EXPECT_TRUE(mDelegate.mCalls.empty());
}

TEST_F(AccountFlowTest, FinishWhileSignedInHandsBackWithTheNewUserFlag)
{
    mSb.mbLoggedIn = true;
    mFlow->gotoScreen(REG_SCREEN_FINISH, std::nullopt);
    mFlow->gotoScreen(REG_SCREEN_FINISH, fnd::Dictionary{{"newuser", "YES"}});
    EXPECT_EQ((std::vector<std::string>{"done", "done new"}), mDelegate.mCalls);
    EXPECT_EQ(mFlow->getSubState(), nullptr) << "the previous screen is gone";
}

TEST_F(AccountFlowTest, AScreenWithoutAClassShowsNothing)
{
    mFlow->gotoScreen(4, std::nullopt);
    EXPECT_EQ(mFlow->getCurrentScreen(), 4);
    EXPECT_EQ(mFlow->getSubState(), nullptr);
    EXPECT_TRUE(mFlow->subviews().empty());
}

TEST_F(AccountFlowTest, ValidateEmailTable)
{
    const std::pair<const char*, bool> cases[] = {
        {"ann@example.com", true},        {"ann.b.c@example.co.uk", true}, {"ann@[192.168.0.1]", true},
        {"\"a\\\"b\"@example.com", true}, {"\"a b\"@example.com", false},  {"", false},
        {"ann@localhost", false},         {"an n@example.com", false},     {"ann..b@example.com", false},
        {"ann@example..com", false},      {".ann@example.com", false},     {"ann@[256.1.1.1]", false},
        {" ann@example.com", false},      {"ann@-example.com", false},     {"ann@example.com.", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(RegistrationController::validateEmail(text), valid) << text;
    EXPECT_FALSE(RegistrationController::validateEmail(std::string(400, 'a') + "@example.com"))
        << "an overlong address is refused before matching";
}

TEST_F(AccountFlowTest, ABadEmailShowsTheAlertAndSendsNothing)
{
    mSb.mRequests.clear();
    enterEmail().m_txfEmail->setText("not an address");
    enterEmail().actionOk();
    EXPECT_EQ(alertText(), "Enter a valid e-mail");
    EXPECT_TRUE(mSb.mRequests.empty());
}

TEST_F(AccountFlowTest, TheServerSwitchRefusesEvenAGoodAddress)
{
    mSb.mRequests.clear();
    mSb.mbLoginDisabled = true;
    enterEmail().m_txfEmail->setText("ann@example.com");
    enterEmail().actionOk();
    EXPECT_EQ(alertText(), "Sign-in is off");
    EXPECT_TRUE(mSb.mRequests.empty());
    EXPECT_TRUE(mSb.mTelemetry.empty());
}

TEST_F(AccountFlowTest, AKnownAddressLeadsToSignInWithItsParameters)
{
    reachSignIn();
    EXPECT_EQ(signIn().m_lblEmailId->text(), "ann@example.com");
    EXPECT_EQ(signIn().m_lblEmailBadPassword->text(), "ann@example.com");
    EXPECT_EQ(mFlow->trackingFunnelType(), 80037);
    EXPECT_EQ(mDelegate.mCalls, std::vector<std::string>{"password reminder"});
    EXPECT_FALSE(mFlow->isLoading());
}

TEST_F(AccountFlowTest, AnUnknownAddressGoesToRegistrationWithTheRegistrationMessage)
{
    mSb.deliver(233, 1, Messages({{10, 7}, {11, 8}}));
    enterEmail().m_txfEmail->setText("new@example.com");
    enterEmail().actionOk();
    mSb.deliver(184, mSb.miLastId, UsersReply(nullptr));
    EXPECT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_REGISTER);
    EXPECT_EQ(mFlow->trackingFunnelType(), 80034);
}

TEST_F(AccountFlowTest, TheFoundUserDecidesTheSignInParameters)
{
    struct Case {
        const char* mobileId;
        bool displayName;
        bool quorvexId;
        const char* expected;
    };
    const Case cases[] = {
        {"500", true, true, "email=ann@example.com isQuorvexOnly=0 displayname=Ann quorvexId=q77"},
        {"0", true, true, "email=ann@example.com isQuorvexOnly=1 displayname=Ann quorvexId=q77"},
        {nullptr, false, true, "email=ann@example.com isQuorvexOnly=1 displayname= quorvexId=q77"},
        {"500", true, false, "email=ann@example.com isQuorvexOnly=0 displayname=Ann"},
    };
    for (const Case& c : cases) {
        mFlow->gotoScreen(REG_SCREEN_ENTER_EMAIL, std::nullopt);
        enterEmail().m_txfEmail->setText("ann@example.com");
        enterEmail().actionOk();
        auto user = User(c.mobileId, "ann");
        if (!c.displayName)
            user->displayname.reset();
        if (!c.quorvexId)
            user->quorvexId.reset();
        mSb.deliver(184, mSb.miLastId, UsersReply(user));
        ASSERT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_SIGN_IN);
        std::string got;
        for (const auto& [key, value] : *mFlow->screenParameters())
            got += (got.empty() ? "" : " ") + key + "=" + fnd::stringValue(value);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(AccountFlowTest, TheRegistrationScreenGetsTheLastRegistrationMessage)
{
    mSb.deliver(233, 1, Messages({{11, 8}, {11, 12}}));
    enterEmail().m_txfEmail->setText("new@example.com");
    enterEmail().actionOk();
    mSb.deliver(184, mSb.miLastId, UsersReply(nullptr));
    ASSERT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_REGISTER);
    EXPECT_EQ((*mFlow->screenParameters())["regMessage"], fnd::Value("<p>message 12</p>"));
    EXPECT_EQ((*mFlow->screenParameters())["email"], fnd::Value("new@example.com"));
}

TEST_F(AccountFlowTest, AnAnswerAfterTheFieldWasEmptiedIsIgnored)
{
    enterEmail().m_txfEmail->setText("ann@example.com");
    enterEmail().actionOk();
    enterEmail().m_txfEmail->setText("");
    mSb.deliver(184, mSb.miLastId, UsersReply(User("500", "ann")));
    EXPECT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_ENTER_EMAIL);
    EXPECT_TRUE(mFlow->isLoading());
}

TEST_F(AccountFlowTest, FunnelTelemetryInOrderWithTheWelcomeMessageId)
{
    // Continue before any answer: id 0; after an answer with a welcome message: its id; after an
    // answer without one: -1.
    enterEmail().m_txfEmail->setText("ann@example.com");
    enterEmail().actionOk();
    mFlow->cancelLoading();
    ASSERT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_ENTER_EMAIL);
    mSb.deliver(233, 1, Messages({{10, 7}, {10, 9}, {11, 8}}));
    enterEmail().m_txfEmail->setText("ann@example.com");
    enterEmail().actionOk();
    mFlow->closeLoadingView();
    mSb.deliver(233, 1, Messages({{11, 8}}));
    enterEmail().m_txfEmail->setText("ann@example.com");
    enterEmail().actionOk();
    mSb.deliver(184, mSb.miLastId, UsersReply(User("500", "ann")));

    std::vector<std::string> seen;
    for (const auto& t : mSb.mTelemetry)
        seen.push_back(std::to_string(t.type) + " " + t.value1 + " " + t.value2);
    // The loading pop-up's cancel records nothing without a host: the flow gives it none.
    const std::vector<std::string> expected = {
        "80033 0 Game",  "80032 9 Game",  "80033 9 Game",
        "80032 -1 Game", "80033 -1 Game", "80037 1 - SignIn_Screen Game",
    };
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(mSb.sent("cancel 2")) << "the cancel cancels the waited-for request";
}

TEST_F(AccountFlowTest, PasswordChecksTable)
{
    reachSignIn();
    struct Case {
        std::string password;
        const char* alert;
    };
    const Case cases[] = {
        {"", "Password required"},
        {"abc", "4 to 16 characters"},
        {"abcd", nullptr},
        {std::string(16, 'p'), nullptr},
        {std::string(17, 'p'), "4 to 16 characters"},
        {"a b", "No spaces"},
        {std::string(8, 'p') + " ", "No spaces"},
        {std::string(30, 'p') + " x", "No spaces"},
    };
    for (const Case& c : cases) {
        mFlow->closeErrorView();
        mFlow->closeLoadingView();
        mSb.mPasswords.clear();
        signIn().m_txfPassword->setText(c.password);
        signIn().actionContinue();
        if (c.alert) {
            EXPECT_EQ(alertText(), c.alert) << c.password;
            EXPECT_TRUE(mSb.mPasswords.empty()) << c.password;
        } else {
            EXPECT_EQ(alertText(), "(none)") << c.password;
            EXPECT_EQ(mSb.mPasswords, std::vector<std::string>{c.password});
            EXPECT_TRUE(mFlow->isLoading());
            EXPECT_EQ(mFlow->waitingRequestId(), mSb.miLastId);
        }
    }
}

TEST_F(AccountFlowTest, AWrongPasswordShowsTheBadPasswordPanelAndReenterEmptiesTheField)
{
    reachSignIn();
    signIn().m_txfPassword->setText("wrongpass");
    signIn().actionContinue();
    mSb.deliver(163, mSb.miLastId, fnd::Value(fnd::Dictionary{{"errorCode", "-20017"}}));
    EXPECT_FALSE(mFlow->isLoading());
    EXPECT_TRUE(signIn().m_viewLogin->isHidden());
    EXPECT_FALSE(signIn().m_viewBadPassword->isHidden());
    EXPECT_EQ(mSb.mTelemetry.back().type, 80038);
    EXPECT_EQ(mSb.mTelemetry.back().value1, "Incorrect Password");

    signIn().m_btnTryAgain->sendActionsForControlEvents(uik::K_CONTROL_TOUCH_UP_INSIDE);
    EXPECT_FALSE(signIn().m_viewLogin->isHidden());
    EXPECT_TRUE(signIn().m_viewBadPassword->isHidden());
    EXPECT_EQ(signIn().m_txfPassword->text(), "");
    EXPECT_EQ(mSb.mTelemetry.back().value1, "1 - SignIn_Screen");
}

TEST_F(AccountFlowTest, TheRightPasswordFinishesAndHandsBack)
{
    reachSignIn();
    signIn().m_txfPassword->setText("secret12");
    signIn().actionContinue();
    mSb.mbLoggedIn = true;
    mSb.deliver(164, mSb.miLastId,
                fnd::Value(fnd::Dictionary{{"resultCode", "0"},
                                           {"userInfo", fnd::Value(fnd::ObjectRef(User("500", "ann")))}}));
    EXPECT_EQ(mDelegate.mCalls.back(), "done");
    EXPECT_EQ(mSb.mTelemetry.back().value1, "2 - SignIn_Success");
}

TEST_F(AccountFlowTest, APositiveIdWithAnEmptyNameGoesToSetUpAccount)
{
    reachSignIn();
    signIn().m_txfPassword->setText("secret12");
    signIn().actionContinue();
    mSb.deliver(164, mSb.miLastId,
                fnd::Value(fnd::Dictionary{{"authenticated", true},
                                           {"userInfo", fnd::Value(fnd::ObjectRef(User("500", "")))}}));
    EXPECT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_SETUP_ACCOUNT);
    EXPECT_EQ(mSb.mTelemetry.back().value1, "1a - SetUsername_Screen");
    EXPECT_EQ(mDelegate.mCalls, std::vector<std::string>{"password reminder"});
}

TEST_F(AccountFlowTest, SignInFailureCodes)
{
    reachSignIn();
    mSb.deliver(163, 9, fnd::Value(fnd::Dictionary{{"errorCode", "-20090"}}));
    EXPECT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_ENTER_EMAIL);
    EXPECT_EQ(mSb.mTelemetry.back().value1, "Lockout");
    reachSignIn();
    mSb.deliver(163, 9, fnd::Value(fnd::Dictionary{{"errorCode", "-20022"}}));
    EXPECT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_SETUP_ACCOUNT);
    mFlow->gotoScreen(REG_SCREEN_ENTER_EMAIL, std::nullopt);
    reachSignIn();
    mSb.deliver(163, 9, fnd::Value(fnd::Dictionary{{"errorCode", "-1013"}}));
    EXPECT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_ENTER_EMAIL);
    EXPECT_EQ(alertText(), "Sign-in is off");
}

TEST_F(AccountFlowTest, PasswordsNeverReachTheLogOrTelemetry)
{
    reachSignIn();
    signIn().m_txfPassword->setText("Pw9secret");
    signIn().actionContinue();
    mSb.deliver(163, mSb.miLastId, fnd::Value(fnd::Dictionary{{"errorCode", "-20017"}}));
    signIn().actionReenterPassword();
    signIn().m_txfPassword->setText("Pw9secret");
    signIn().actionContinue();
    mSb.deliver(163, mSb.miLastId, fnd::Value(fnd::Dictionary{{"errorCode", "-20022"}}));
    for (const std::string& line : mSb.mLog)
        EXPECT_EQ(line.find("Pw9secret"), std::string::npos) << line;
    for (const auto& t : mSb.mTelemetry) {
        EXPECT_EQ(t.value1.find("Pw9secret"), std::string::npos);
        EXPECT_EQ(t.value2.find("Pw9secret"), std::string::npos);
    }
}

TEST_F(AccountFlowTest, GeneralErrorsRaiseTheNetworkAlertAndWithoutNetworkLeave)
{
    enterEmail().m_txfEmail->setText("ann@example.com");
    enterEmail().actionOk();
    mSb.mbConnected = false;
    mSb.deliver(65, 1, fnd::Value("down"));
    EXPECT_FALSE(mFlow->isLoading());
    EXPECT_EQ(alertText(), "No network");
    EXPECT_EQ(mSb.mTelemetry.back().value1, "No connection");
    EXPECT_EQ(mSb.mTelemetry.back().value2, "SignIn");
    mFlow->errorView()->button1Pressed();
    EXPECT_EQ(mFlow->errorView(), nullptr);
    EXPECT_EQ(mDelegate.mCalls, std::vector<std::string>{"exit"});
}

TEST_F(AccountFlowTest, EventsAreDroppedOnceTheFlowIsGone)
{
    auto handler = mSb.mHandler;
    mFlow.reset();
    EXPECT_EQ(GetGlobalViewController(), nullptr);
    handler(184, 1, UsersReply(User("500", "ann")));
}

using uiTest::Drawn;

TEST_F(AccountFlowTest, GoldenLayoutOfTheEnterEmailScreen)
{
    const std::vector<std::string> golden = {
        "text 20,14.2 69.3x21.6 Sign in 18pt",           "text 20,141.6 130.9x16.8 Enter your e-mail 14pt",
        "text 20,181.6 46.2x16.8 E-mail 14pt",           "fill 20,204 280x31",
        "text 20,211.1 115.5x16.8 you@example.com 14pt", "text 127,261 66x18 Continue 15pt",
    };
    EXPECT_EQ(Drawn(*enterEmail().view()), golden);
}

TEST_F(AccountFlowTest, GoldenLayoutOfTheSignInScreen)
{
    reachSignIn();
    // The bad-password panel is hidden; the title fits left of the back button and stays centred.
    const std::vector<std::string> golden = {
        "text 75.85,14.2 168.3x21.6 Sign in with your password 18pt",
        "text 20,50.4 105.6x19.2 Welcome back 16pt",
        "text 20,81.6 46.2x16.8 E-mail 14pt",
        "text 100,81.6 115.5x16.8 ann@example.com 14pt",
        "text 20,127.6 61.6x16.8 Password 14pt",
        "fill 20,150 280x31",
        "text 131.125,211 57.75x18 Sign in 15pt",
        "line 102.8,267 114.4x0",
        "text 102.8,252.2 114.4x15.6 Forgot password? 13pt",
        "line 99.225,297 121.55x0",
        "text 99.225,282.2 121.55x15.6 Create an account 13pt",
        "text 271.4,18.4 24.2x13.2 Back 11pt",
    };
    EXPECT_EQ(Drawn(*signIn().view()), golden);
    EXPECT_EQ(signIn().m_lblPageTitle->frame(), uik::Rect(60, 10, 200, 30));
}

} // namespace

namespace {

TEST_F(AccountFlowTest, ATitleReachingUnderTheBackButtonMovesLeftByTheOverlapAndTwo)
{
    reachSignIn();
    SignInViewController& s = signIn();
    // "Sign in with your password" at 18 pt is 168.3 wide: centred in the loaded 60..260 it ends
    // at int(244.15) = 244, short of the back view at 250 and past one moved to 200.
    s.m_BackView->setFrame(uik::Rect(200, 10, 60, 30));
    s.viewWillAppear(false);
    EXPECT_EQ(s.m_lblPageTitle->frame(), uik::Rect(14, 10, 200, 30)) << "200 - 244 - 2 + 60";
    s.m_BackView->setFrame(uik::Rect(244, 10, 60, 30));
    s.viewWillAppear(false);
    EXPECT_EQ(s.m_lblPageTitle->frame(), uik::Rect(60, 10, 200, 30))
        << "ending exactly at the back view stays";
}

} // namespace
