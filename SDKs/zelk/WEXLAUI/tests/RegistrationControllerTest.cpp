/*
 * Plays both the user and the service around a started account flow: a test types into the current
 * screen, calls its action, then hands an answer to the recording switchboard as an event number,
 * a request id and a value. The outcome is read from the screen number, the delegate's calls, the
 * recorded requests and telemetry, the alert text or the drawn layout. An answer to a request just
 * made uses miLastId, so it has to be delivered after the action. Tables that loop inside one test
 * share one flow and bring it back to a known state for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "RegistrationFixture.h"
#include "fnd/Conversions.h"
#include "uik/DrawRecorder.h"
#include "uik/TextMetrics.h"
#include "uik/Window.h"
#include "zelksocial/RegistrationMessage.h"
#include "zelksocial/SocialUser.h"
#include "zelkui/EnterEmailViewController.h"
#include "SignInViewController.h"
#include "zelkui/RegistrationViewController.h"

using namespace zelk;
using uiTest::RegistrationFixture;

namespace {

// A null user still gives a success answer, resultCode "0" with an empty list; that is how the
// tests say that an address is unknown, as opposed to an error.
fnd::Value UsersReply(std::shared_ptr<SocialUser> user)
{
    fnd::Array users;
    if (user)
        users.push_back(fnd::Value(fnd::ObjectRef(user)));
    return fnd::Value(fnd::Dictionary{{"resultCode", "0"}, {"registeredUsersData", fnd::Value(users)}});
}

// A null argument leaves the field unset, which differs from "" (set but empty). The quorvexId and
// displayname are filled in regardless, so a test that wants them missing resets them afterwards.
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

// Keeps the order of the pairs, which matters because the last message of a type wins. The id is
// written into the text, so {11, 12} becomes "<p>message 12</p>" and a test can tell which message
// was picked.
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

// Adds typed access to the two screens. Its reachSignIn hides the fixture's method of the same
// name and leads to the same screen.
class AccountFlowTest : public RegistrationFixture {
protected:
    // Precondition: the e-mail screen is the current one, because the cast sub-state is
    // dereferenced. Fetch it anew after a screen change instead of keeping the reference.
    EnterEmailViewController& enterEmail()
    {
        auto* s = screen<EnterEmailViewController>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // Precondition: the flow has reached the sign-in screen, through reachSignIn or gotoScreen.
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
        // The answer carries the id of the request that actionOk has just made, so these two steps
        // cannot be swapped.
        mSb.deliver(184, mSb.miLastId, UsersReply(User("500", "ann")));
        // A fatal assertion in a helper returns from the helper alone; the calling test goes on.
        ASSERT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_SIGN_IN);
    }
};

// Has no action of its own, since the fixture's constructor has already started the flow.
TEST_F(AccountFlowTest, StartShowsTheEnterEmailScreenAndAsksForTheMessages)
{
    EXPECT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_ENTER_EMAIL);
    EXPECT_EQ(GetGlobalViewController(), mFlow.get());
    EXPECT_EQ(enterEmail().m_btnContinue->currentTitle(), "Continue");
    EXPECT_EQ(enterEmail().m_txfEmail->placeholder(), "you@example.com");
    EXPECT_TRUE(mSb.sent("getRegistrationMessages 10,11"));
}

// The view is the e-mail one, yet the reported number is 0 and the delegate hears nothing:
// finishing hands back only when the switchboard says that the user is signed in.
TEST_F(AccountFlowTest, FinishWhileSignedOutShowsTheEnterEmailScreenAsScreenZero)
{
    mFlow->gotoScreen(REG_SCREEN_FINISH, std::nullopt);
    EXPECT_EQ(mFlow->getCurrentScreen(), 0);
    EXPECT_NE(screen<EnterEmailViewController>(), nullptr);
    EXPECT_TRUE(mDelegate.mCalls.empty());
}

// Finishes twice to compare the two forms: without parameters the delegate gets newUser false, and
// with newuser "YES" it gets true.
TEST_F(AccountFlowTest, FinishWhileSignedInHandsBackWithTheNewUserFlag)
{
    mSb.mbLoggedIn = true;
    mFlow->gotoScreen(REG_SCREEN_FINISH, std::nullopt);
    mFlow->gotoScreen(REG_SCREEN_FINISH, fnd::Dictionary{{"newuser", "YES"}});
    EXPECT_EQ((std::vector<std::string>{"done", "done new"}), mDelegate.mCalls);
    EXPECT_EQ(mFlow->getSubState(), nullptr) << "the previous screen is gone";
}

// The number is accepted as the current screen even though no controller is made for it, so code
// that reads getSubState must expect null.
TEST_F(AccountFlowTest, AScreenWithoutAClassShowsNothing)
{
    mFlow->gotoScreen(4, std::nullopt);
    EXPECT_EQ(mFlow->getCurrentScreen(), 4);
    EXPECT_EQ(mFlow->getSubState(), nullptr);
    EXPECT_TRUE(mFlow->subviews().empty());
}

TEST_F(AccountFlowTest, ValidateEmailTable)
{
    // A quoted name may hold an escaped quote or backslash but no blank. In brackets, three
    // numbers are followed either by a fourth or by a tag, a colon and some content: 256 is
    // refused, 01 and 099 pass, a tag may not end in a hyphen, the content may not be empty, and a
    // blank in it needs a backslash before it.
    const std::pair<const char*, bool> cases[] = {
        {"ann@example.com", true},        {"ann.b.c@example.co.uk", true}, {"ann@[192.168.0.1]", true},
        {"\"a\\\"b\"@example.com", true}, {"\"a b\"@example.com", false},  {"", false},
        {"ann@localhost", false},         {"an n@example.com", false},     {"ann..b@example.com", false},
        {"ann@example..com", false},      {".ann@example.com", false},     {"ann@[256.1.1.1]", false},
        {" ann@example.com", false},      {"ann@-example.com", false},     {"ann@example.com.", false},
        {"ann@[1.2.3.IPv6:x]", true},     {"ann@[1.2.3.v-:x]", false},     {"ann@[1.2.3.t:\\ ]", true},
        {"ann@[1.2.3.t: ]", false},       {"ann@[1.2.3.t:]", false},       {"ann@[01.099.255.0]", true},
        {"ann@[1.2.3]", false},           {"\"a\\\\\"@example.com", true}, {"\"a\"b@example.com", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(RegistrationController::validateEmail(text), valid) << text;
    // 400 letters and the 12 characters of "@example.com" make 412; the form is otherwise that of
    // a good address, so the length alone decides.
    EXPECT_FALSE(RegistrationController::validateEmail(std::string(400, 'a') + "@example.com"))
        << "an overlong address is refused before matching";
}

TEST_F(AccountFlowTest, ABadEmailShowsTheAlertAndSendsNothing)
{
    // The start has already sent the request for the messages; without this clear the check for no
    // requests would fail.
    mSb.mRequests.clear();
    enterEmail().m_txfEmail->setText("not an address");
    enterEmail().actionOk();
    EXPECT_EQ(alertText(), "Enter a valid e-mail");
    EXPECT_TRUE(mSb.mRequests.empty());
}

TEST_F(AccountFlowTest, TheServerSwitchRefusesEvenAGoodAddress)
{
    mSb.mRequests.clear();
    // The address is one that passes validation, so the refusal can come from the switch alone.
    mSb.mbLoginDisabled = true;
    enterEmail().m_txfEmail->setText("ann@example.com");
    enterEmail().actionOk();
    EXPECT_EQ(alertText(), "Sign-in is off");
    EXPECT_TRUE(mSb.mRequests.empty());
    // Telemetry was not cleared above, so this also shows that starting the flow records none.
    EXPECT_TRUE(mSb.mTelemetry.empty());
}

TEST_F(AccountFlowTest, AKnownAddressLeadsToSignInWithItsParameters)
{
    reachSignIn();
    EXPECT_EQ(signIn().m_lblEmailId->text(), "ann@example.com");
    // The label of the bad-password panel is filled on arrival too, before any password has been
    // tried.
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
    // The user list is empty but the answer is a success, and that leads to the form. The funnel
    // type is then 80034, against 80037 for a known address.
    mSb.deliver(184, mSb.miLastId, UsersReply(nullptr));
    EXPECT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_REGISTER);
    EXPECT_EQ(mFlow->trackingFunnelType(), 80034);
}

// Runs the whole way from the e-mail screen for each kind of user and compares the parameters
// handed to the sign-in screen as one string.
TEST_F(AccountFlowTest, TheFoundUserDecidesTheSignInParameters)
{
    struct Case {
        const char* mobileId;
        bool displayName;
        bool quorvexId;
        const char* expected;
    };
    // A mobile id of "0" counts like a missing one: both give isQuorvexOnly=1. The two optional
    // texts differ when unset: displayname keeps its key with an empty value, while quorvexId
    // loses its key altogether.
    const Case cases[] = {
        {"500", true, true, "email=ann@example.com isQuorvexOnly=0 displayname=Ann quorvexId=q77"},
        {"0", true, true, "email=ann@example.com isQuorvexOnly=1 displayname=Ann quorvexId=q77"},
        {nullptr, false, true, "email=ann@example.com isQuorvexOnly=1 displayname= quorvexId=q77"},
        {"500", true, false, "email=ann@example.com isQuorvexOnly=0 displayname=Ann"},
    };
    for (const Case& c : cases) {
        // The previous case ended on the sign-in screen, where enterEmail() would find no e-mail
        // screen.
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
        // Built in the dictionary's own iteration order, so the expected strings fix the order of
        // the keys as well as their values.
        std::string got;
        for (const auto& [key, value] : *mFlow->screenParameters())
            got += (got.empty() ? "" : " ") + key + "=" + fnd::stringValue(value);
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(AccountFlowTest, TheRegistrationScreenGetsTheLastRegistrationMessage)
{
    // Two messages of type 11, so that the later one, id 12, has to win over id 8.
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
    // Emptied between request and answer: the answer then names a known user but must not move the
    // flow on.
    enterEmail().m_txfEmail->setText("");
    mSb.deliver(184, mSb.miLastId, UsersReply(User("500", "ann")));
    EXPECT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_ENTER_EMAIL);
    // An ignored answer does not close the loading pop-up either.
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
    // Of the two messages of type 10 the last one counts, so the id becomes 9, not 7. The 80032
    // entries below belong to the two message answers, the 80033 entries to the three presses of
    // Continue.
    mSb.deliver(233, 1, Messages({{10, 7}, {10, 9}, {11, 8}}));
    enterEmail().m_txfEmail->setText("ann@example.com");
    enterEmail().actionOk();
    // Closes the pop-up without the cancel used the first time, so that the next press starts from
    // the plain e-mail screen.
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
    // The first press of Continue made request 2, which was still waiting when cancelLoading was
    // called.
    EXPECT_TRUE(mSb.sent("cancel 2")) << "the cancel cancels the waited-for request";
}

TEST_F(AccountFlowTest, PasswordChecksTable)
{
    reachSignIn();
    struct Case {
        std::string password;
        const char* alert;
    };
    // Both limits are inclusive: 4 and 16 pass, 3 and 17 do not. Three umlauts are 6 bytes yet too
    // short, and ten accented letters are 20 bytes yet fit. The blank is checked before the
    // length: "a b" has 3 characters and the last case 32, and both report the blank.
    const Case cases[] = {
        {"", "Password required"},
        {"abc", "4 to 16 characters"},
        {"abcd", nullptr},
        {std::string(16, 'p'), nullptr},
        {std::string(17, 'p'), "4 to 16 characters"},
        // Lengths count characters, not the bytes of their UTF-8.
        {"\u00e4\u00f6\u00fc", "4 to 16 characters"},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9", nullptr},
        {"a b", "No spaces"},
        {std::string(8, 'p') + " ", "No spaces"},
        {std::string(30, 'p') + " x", "No spaces"},
    };
    for (const Case& c : cases) {
        // The alert, the pop-up and the recorded passwords of the previous case have to go first;
        // a leftover alert would break the "(none)" check of an accepted password.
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
            // The flow has to wait for the very request it sent, as cancelling relies on that id.
            EXPECT_EQ(mFlow->waitingRequestId(), mSb.miLastId);
        }
    }
}

// Code -20017 keeps the flow on the sign-in screen and swaps its two panels, instead of raising an
// alert or changing screens.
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

    // Goes through the button's touch event rather than calling the action, so the connection
    // between button and action is tested too.
    signIn().m_btnTryAgain->sendActionsForControlEvents(uik::K_CONTROL_TOUCH_UP_INSIDE);
    EXPECT_FALSE(signIn().m_viewLogin->isHidden());
    EXPECT_TRUE(signIn().m_viewBadPassword->isHidden());
    EXPECT_EQ(signIn().m_txfPassword->text(), "");
    // Trying again records the sign-in screen a second time, as if it had just been opened.
    EXPECT_EQ(mSb.mTelemetry.back().value1, "1 - SignIn_Screen");
}

TEST_F(AccountFlowTest, TheRightPasswordFinishesAndHandsBack)
{
    reachSignIn();
    signIn().m_txfPassword->setText("secret12");
    signIn().actionContinue();
    // Has to be set before the answer arrives: finishing while signed out would show the e-mail
    // screen and not call the delegate.
    mSb.mbLoggedIn = true;
    mSb.deliver(164, mSb.miLastId,
                fnd::Value(fnd::Dictionary{{"resultCode", "0"},
                                           {"userInfo", fnd::Value(fnd::ObjectRef(User("500", "ann")))}}));
    EXPECT_EQ(mDelegate.mCalls.back(), "done");
    EXPECT_EQ(mSb.mTelemetry.back().value1, "2 - SignIn_Success");
}

// Success is given here by "authenticated" instead of a resultCode. The name is set but empty, so
// the flow asks for one and does not hand back; the reminder from reaching the sign-in screen
// stays the delegate's single call.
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
    // No password was submitted before these failures, so the codes take effect by themselves:
    // -20090 and -1013 lead back to the e-mail screen, -20022 on to account set-up.
    mSb.deliver(163, 9, fnd::Value(fnd::Dictionary{{"errorCode", "-20090"}}));
    EXPECT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_ENTER_EMAIL);
    EXPECT_EQ(mSb.mTelemetry.back().value1, "Lockout");
    reachSignIn();
    mSb.deliver(163, 9, fnd::Value(fnd::Dictionary{{"errorCode", "-20022"}}));
    EXPECT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_SETUP_ACCOUNT);
    // Code -20022 left the flow on account set-up, while reachSignIn needs the e-mail screen.
    mFlow->gotoScreen(REG_SCREEN_ENTER_EMAIL, std::nullopt);
    reachSignIn();
    mSb.deliver(163, 9, fnd::Value(fnd::Dictionary{{"errorCode", "-1013"}}));
    EXPECT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_ENTER_EMAIL);
    EXPECT_EQ(alertText(), "Sign-in is off");
}

// Sends the same password through two different failures, so that both error paths have had the
// chance to write it somewhere.
TEST_F(AccountFlowTest, PasswordsNeverReachTheLogOrTelemetry)
{
    reachSignIn();
    signIn().m_txfPassword->setText("Pw9secret");
    signIn().actionContinue();
    mSb.deliver(163, mSb.miLastId, fnd::Value(fnd::Dictionary{{"errorCode", "-20017"}}));
    signIn().actionReenterPassword();
    // Typed again because re-entering empties the field.
    signIn().m_txfPassword->setText("Pw9secret");
    signIn().actionContinue();
    mSb.deliver(163, mSb.miLastId, fnd::Value(fnd::Dictionary{{"errorCode", "-20022"}}));
    // Searches for the password as part of a line, so it is also found inside a longer text. The
    // switchboard's own mPasswords list is left out, as it records passwords on purpose.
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
    // The connection state decides what closing the alert does, so it is set before the error is
    // delivered.
    mSb.mbConnected = false;
    mSb.deliver(65, 1, fnd::Value("down"));
    EXPECT_FALSE(mFlow->isLoading());
    EXPECT_EQ(alertText(), "No network");
    EXPECT_EQ(mSb.mTelemetry.back().value1, "No connection");
    EXPECT_EQ(mSb.mTelemetry.back().value2, "SignIn");
    // With no connection, the button both removes the alert and leaves the flow; "exit" is the
    // single call because the sign-in screen was never reached.
    mFlow->errorView()->button1Pressed();
    EXPECT_EQ(mFlow->errorView(), nullptr);
    EXPECT_EQ(mDelegate.mCalls, std::vector<std::string>{"exit"});
}

TEST_F(AccountFlowTest, EventsAreDroppedOnceTheFlowIsGone)
{
    // Copied first, so that the call below reaches what the flow registered, whatever its
    // destruction does to the switchboard's own handler.
    auto handler = mSb.mHandler;
    mFlow.reset();
    EXPECT_EQ(GetGlobalViewController(), nullptr);
    // Nothing is checked afterwards: the test passes if a late answer does not touch the destroyed
    // flow.
    handler(184, 1, UsersReply(User("500", "ann")));
}

using uiTest::Drawn;

TEST_F(AccountFlowTest, GoldenLayoutOfTheEnterEmailScreen)
{
    // Entries stand in drawing order and are compared as exact text, so a change of font metrics,
    // position or order shows up here. Centring can be read from the numbers: "Continue" starts at
    // 126.289 and is 67.4219 wide, which puts its middle at 160, half of 320.
    const std::vector<std::string> golden = {
        "text 20,14.0234 61.375x21.9531 Sign in 18pt",
        "text 20,141.352 121.594x17.2969 Enter your e-mail 14pt",
        "text 20,181.352 43.8906x17.2969 E-mail 14pt",
        "fill 20,204 280x31",
        "text 20,210.852 134.578x17.2969 you@example.com 14pt",
        "text 126.289,260.77 67.4219x18.4609 Continue 15pt",
    };
    EXPECT_EQ(Drawn(*enterEmail().view()), golden);
}

TEST_F(AccountFlowTest, GoldenLayoutOfTheSignInScreen)
{
    reachSignIn();
    // The bad-password panel is hidden; the title, wider than its label, is cut at the label's end
    // and stays centred left of the back button.
    const std::vector<std::string> golden = {
        "text 61.1719,14.0234 197.656x21.9531 Sign in with your pa… 18pt",
        "text 20,50.1875 117.281x19.625 Welcome back 16pt",
        "text 20,81.3516 43.8906x17.2969 E-mail 14pt",
        "text 100,81.3516 135.188x17.2969 ann@example.com 14pt",
        "text 20,127.352 66.2656x17.2969 Password 14pt",
        "fill 20,150 280x31",
        "text 134.43,210.77 51.1406x18.4609 Sign in 15pt",
        "line 102.484,267 115.031x0",
        "text 102.484,251.934 115.031x16.1328 Forgot password? 13pt",
        "line 100.148,297 119.703x0",
        "text 100.148,281.934 119.703x16.1328 Create an account 13pt",
        "text 270.148,18.0977 26.7031x13.8047 Back 11pt",
    };
    EXPECT_EQ(Drawn(*signIn().view()), golden);
    // The frame is still the loaded one: the title ends before the back view, so nothing had to
    // move.
    EXPECT_EQ(signIn().m_lblPageTitle->frame(), uik::Rect(60, 10, 200, 30));
}

} // namespace

namespace {

TEST_F(AccountFlowTest, ATitleReachingUnderTheBackButtonMovesLeftByTheOverlapAndTwo)
{
    reachSignIn();
    SignInViewController& s = signIn();
    // The title as measured in its loaded 200 x 30 box, centred in the loaded 60..260: its end is
    // short of the loaded back view and past one moved to 200.
    const double width =
        uik::TextMetrics::sizeWithFont(s.m_lblPageTitle->text(), s.m_lblPageTitle->fontSize(),
                                       uik::Size{200, 30}, s.m_lblPageTitle->lineBreakMode())
            .width;
    // 160 is the middle of the loaded box, and the end is cut to a whole number: a width of
    // 197.656 gives 160 + 98.828, so 258.
    const int end = int(160 + width / 2);
    // Both limits have to hold for the cases below to mean anything; a longer or shorter title
    // text in the table can break them.
    ASSERT_GT(end, 200);
    ASSERT_LE(end, int(s.m_BackView->frame().minX()));
    s.m_BackView->setFrame(uik::Rect(200, 10, 60, 30));
    s.viewWillAppear(false);
    // With an end of 258 the overlap is 58, so the title moves left by 60, from x 60 to 0.
    EXPECT_EQ(s.m_lblPageTitle->frame(), uik::Rect(200 - end - 2 + 60, 10, 200, 30))
        << "moved by the overlap and 2";
    s.m_BackView->setFrame(uik::Rect(end, 10, 60, 30));
    // The position is worked out from the loaded one at each appearance; shifts do not add up, so
    // the title returns to 60 here.
    s.viewWillAppear(false);
    EXPECT_EQ(s.m_lblPageTitle->frame(), uik::Rect(60, 10, 200, 30))
        << "ending exactly at the back view stays";
}

} // namespace

namespace {

// The back of the registration form and of the sign-in screen, as drawn when the screen appears:
// a tap on it (down and up, the way a finger does) goes back to the e-mail screen, as Escape does.
TEST_F(AccountFlowTest, ATapOnTheBackOfTheFormAndOfTheSignInScreenGoesBackAsEscapeDoes)
{
    // A tap needs a window to find the view under the point, so the flow is put into one covering
    // the whole 320 x 480 screen.
    auto window = uik::make<uik::Window>(uik::Rect(0, 0, 320, 480));
    window->addSubview(mFlow);
    const struct {
        int screen;
        bool byEscape;
    } cases[] = {{REG_SCREEN_REGISTER, false},
                 {REG_SCREEN_REGISTER, true},
                 {REG_SCREEN_SIGN_IN, false},
                 {REG_SCREEN_SIGN_IN, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen) + (c.byEscape ? " by Escape" : " by a tap"));
        // Jumps straight to the screen with the address as its parameter, with no request to the
        // service.
        mFlow->gotoScreen(c.screen, fnd::Dictionary{{"email", "ann@example.com"}});
        ASSERT_EQ(mFlow->getCurrentScreen(), c.screen);
        std::shared_ptr<uik::View> back;
        // Both screens have a back view but are separate classes, so the cast that succeeds tells
        // which one to use.
        if (auto* form = screen<RegistrationViewController>())
            back = form->m_BackView;
        else if (auto* signIn = screen<SignInViewController>())
            back = signIn->m_BackView;
        ASSERT_NE(back, nullptr);
        EXPECT_FALSE(back->subviews().empty()) << "the back button is drawn";
        if (c.byEscape) {
            mFlow->goBack();
        } else {
            // The back view's bounds are in its own coordinates, while the window takes the tap in
            // its own; the middle of the converted rectangle is surely inside the view.
            const uik::Rect r = back->convertRectTo(back->bounds(), nullptr);
            EXPECT_NE(window->tap(uik::Point{r.midX(), r.midY()}), nullptr) << "the back takes the tap";
        }
        EXPECT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_ENTER_EMAIL);
        // Counts "exit" instead of expecting an empty list, because the calls of all four cases
        // pile up in one delegate and may include others.
        EXPECT_EQ(std::count(mDelegate.mCalls.begin(), mDelegate.mCalls.end(), "exit"), 0)
            << "the flow stays open";
    }
}

} // namespace
