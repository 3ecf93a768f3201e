// The account flow's registration, recover-password and set-up-account screens opened by the
// game through the SDK's functions while signed out, on the social UI the host builds
// (ZelkAttachSocialUi), against the loopback test server over libcurl: a registration with and
// without the optional rows ending signed in, a refused registration raising the network alert,
// the password mail for a known address and the no-account panel for an unknown one, and a
// set-up refused for its user name. No password reaches the core's log, a file of the sandbox or
// a telemetry record.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "MainControllerFixture.h"
#include "zelk/Zelk.h"
#include "zelk/ZelkCore.h"
#include "zelksocial/SocialCache.h"
#include "zelkui/EnterEmailViewController.h"
#include "zelkui/RecoverPasswordViewController.h"
#include "zelkui/RegistrationController.h"
#include "zelkui/RegistrationViewController.h"
#include "zelkui/SetupAccountViewController.h"

namespace {

using zelk::GetGlobalViewController;
using zelkTest::OperationsHarness;

// The same constant is typed into the form, passed to the set-up screen and searched for
// afterwards, so the search cannot drift from what was entered.
constexpr const char* K_PASSWORD = "Loop-Secret-9";

// Wires the SDK's global functions to the objects of one harness per test. The routes for a screen
// must be set before the call that opens it, because the screen sends its requests as it appears.
class RegistrationLoopbackTest : public testing::Test {
protected:
    RegistrationLoopbackTest()
    {
        OperationsHarness& stack = mHarness.mStack;
        // The tests read isLoggedIn() at the end to tell a finished registration from a refused
        // one, so it has to start out false.
        stack.service().setLoggedIn(false);
        // A remembered country: the screen asks no address lookup.
        stack.cache()->updateCountryCache(fnd::Value("US"));
        ZelkAttachCore(&stack.sdk());
        ZelkAttachSocialControl(&stack.control());
        ZelkAttachSocialUi(&stack.functions(), nullptr);
        SetGameWindow(mHarness.mpGameWindow.get());
        // EnterEmailViewController asks for these messages whenever it appears, so the route has
        // to exist before ShowPelmarUI. The empty list leaves the screen without a welcome text.
        stack.route("GET", "/m2u/api/core/getRegistrationMessages",
                    {R"({"resultCode":0,"registrationMessages":[]})"});
    }
    ~RegistrationLoopbackTest() override
    {
        // Detached in the reverse order of attaching. The members are destroyed after this body,
        // so the SDK lets go of the harness's objects while they still exist.
        ZelkAttachSocialUi(nullptr, nullptr);
        ZelkAttachSocialControl(nullptr);
        ZelkAttachCore(nullptr);
        ZelkReset();
    }
    // Looks the controller up on each call instead of keeping it, since the global becomes null
    // once the flow ends. Call it only while the flow is open.
    zelk::RegistrationController& flow()
    {
        zelk::RegistrationController* f = GetGlobalViewController();
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // Waits until no loading alert is pending. A flow that has ended counts as settled, so the
    // null test comes before isLoading().
    bool settled()
    {
        return mHarness.mStack.runUntil([] {
            zelk::RegistrationController* f = GetGlobalViewController();
            return !f || !f->isLoading();
        });
    }
    // From the game's call to the screen chosen for the address.
    void enterAddress(const std::string& address, bool known)
    {
        OperationsHarness& stack = mHarness.mStack;
        // One user in the answer makes the address screen go on to sign-in, and an empty list
        // makes it go on to registration.
        stack.route(
            "POST", "/user/api/core/getRegisteredUsersByEmail",
            {known
                 ? R"({"resultCode":0,"registeredUsersData":[{"quorvexId":"9001","email":"ann@example.com",)"
                   R"("uid":"650","username":"ann","displayName":"Ann"}]})"
                 : R"({"resultCode":0,"registeredUsersData":[]})"});
        // An ASSERT macro returns from the function it stands in, which must therefore be void. A
        // failure here ends this helper, and the test's own checks of the screen come after it.
        ASSERT_EQ(ShowPelmarUI(0, 0, nullptr, true, nullptr, 0, 0), 1);
        auto* enter = dynamic_cast<zelk::EnterEmailViewController*>(flow().getSubState());
        ASSERT_NE(enter, nullptr);
        enter->m_txfEmail->setText(address);
        // The address is checked locally first and then looked up on the server, so the next
        // screen is known only after the answer has been handled.
        enter->actionOk();
        ASSERT_TRUE(settled());
    }
    // Prepares the terms, the optional rows and the user name check. The argument is spliced into
    // a JSON array: an empty string gives [], and several rows must be joined by commas. Call it
    // before enterAddress, which opens the registration screen.
    void routeRegistrationScreen(const std::string& optionalFields)
    {
        OperationsHarness& stack = mHarness.mStack;
        stack.route("GET", "/user/api/core/getDocument",
                    {R"({"resultCode":0,"content":"<p>terms</p>","version":"termsandconditions/US/en"})"});
        stack.route("GET", "/m2u/api/core/getOptionalRegistrationFields",
                    {R"({"resultCode":0,"optionalRegistrationFields":[)" + optionalFields + "]}"});
        stack.route("GET", "/user/api/core/isUsernameAvailableWithProfanity",
                    {R"({"resultCode":0,"available":true,"suggestedUsernames":[]})"});
    }
    // Prepares the registration answer under test and the sign-in that follows a successful one.
    // The uid 901 is the same in all the sign-in answers and in the successful registration
    // answers of the tests, so they all speak of one user.
    void routeSignUp(const std::string& registerReply)
    {
        OperationsHarness& stack = mHarness.mStack;
        stack.route("GET", OperationsHarness::K_ANON, {R"({"resultCode":0,"uid":"901"})"});
        stack.route("POST", "/user/api/core/registerUser", {registerReply});
        stack.route("GET", OperationsHarness::K_AUTHENTICATE,
                    {OperationsHarness::signedIn("901", "ENC-REG-2")});
        stack.route("GET", OperationsHarness::K_AUTH_TOKEN,
                    {OperationsHarness::authToken("901", "AUTH-REG")});
        stack.route("GET", "/drm/api/core/setOwnedGame", {R"({"resultCode":0})"});
    }
    // Valid after enterAddress with an unknown address. The cast gives null when the flow shows
    // some other screen.
    zelk::RegistrationViewController& registration()
    {
        auto* s = dynamic_cast<zelk::RegistrationViewController*>(flow().getSubState());
        EXPECT_NE(s, nullptr);
        return *s;
    }
    void fill(zelk::RegistrationViewController& s)
    {
        s.m_txfDateofBirth->setText("30");
        s.m_txfPassword->setText(K_PASSWORD);
        s.m_txfPasswordVerify->setText(K_PASSWORD);
        s.tosClicked();
    }
    // The password is in no log line, no file of the sandbox and no telemetry record.
    void expectPasswordNowhere()
    {
        OperationsHarness& stack = mHarness.mStack;
        for (const std::string& line : stack.mSocial.mCore.mLogLines)
            EXPECT_EQ(line.find(K_PASSWORD), std::string::npos) << line;
        zelk::Telemetry& telemetry = stack.sdk().telemetry();
        // Flushed before the store is read and the files are walked, so that records still waiting
        // to be written are searched as well.
        telemetry.flush();
        // The whole row is turned into text, so a password under any key would be found.
        for (const fnd::Dictionary& row : telemetry.store().selectEvents(100000))
            EXPECT_EQ(fnd::describe(fnd::Value(row)).find(K_PASSWORD), std::string::npos);
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(stack.mSocial.mCore.mSandboxPath)) {
            if (!entry.is_regular_file())
                continue;
            // Read as raw bytes in one piece, so binary files are searched too and a match cannot
            // be split between two reads.
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            EXPECT_EQ(content.str().find(K_PASSWORD), std::string::npos) << entry.path();
        }
    }

    uiTest::MainControllerHarness mHarness{true};
};

TEST_F(RegistrationLoopbackTest, ARegistrationWithoutOptionalRowsEndsSignedIn)
{
    routeRegistrationScreen("");
    routeSignUp(R"({"resultCode":0,"encryptedToken":"ENC-REG","user":{"uid":"901","quorvexId":"9100"}})");
    // Turned on before the first request, so that the lines of the whole flow are there for the
    // password search at the end.
    mHarness.mStack.sdk().log().setEnabled(true);
    enterAddress("newbie@example.com", false);
    ASSERT_EQ(flow().getCurrentScreen(), zelk::REG_SCREEN_REGISTER);
    zelk::RegistrationViewController& s = registration();
    // The name check answers on its own, after the screen has opened. The form is submitted only
    // once the name has been accepted.
    ASSERT_TRUE(mHarness.mStack.runUntil([&] { return s.usernameAvailable() == 2; }));
    EXPECT_EQ(s.m_txfUsername->text(), "newbie");
    EXPECT_FALSE(s.hasOptional());
    fill(s);
    // Taken before submitting, because flow() has no controller left to return once the
    // registration has ended.
    const fnd::Date today = flow().switchboard().now();
    s.actionSignIn();
    // The flow clears the global controller when it finishes, so null is the sign that sign-in has
    // run through.
    ASSERT_TRUE(mHarness.mStack.runUntil([] { return GetGlobalViewController() == nullptr; }));
    EXPECT_TRUE(mHarness.mStack.control().isLoggedIn());
    const std::string body = mHarness.mStack.bodyOf("/user/api/core/registerUser");
    EXPECT_NE(body.find("newbie"), std::string::npos) << body;
    // The age 30 must reach the server as the birth date counted back from the switchboard's own
    // day, not as the number typed.
    EXPECT_NE(body.find(*zelk::RegistrationFormRules::birthDateForAge(30, today)), std::string::npos) << body;
    expectPasswordNowhere();
}

TEST_F(RegistrationLoopbackTest, ARegistrationWithOptionalRowsFinishesAfterTheProfileAnswer)
{
    routeRegistrationScreen(R"({"fieldType":1,"label":"Name","textMsg":"shown to friends"},)"
                            R"({"fieldType":3,"label":"Gender","textMsg":""})");
    routeSignUp(R"({"resultCode":0,"encryptedToken":"ENC-REG","user":{"uid":"901","quorvexId":"9100"}})");
    mHarness.mStack.route("POST", "/user/api/core/changeUserProfile", {R"({"resultCode":0})"});
    enterAddress("newbie@example.com", false);
    zelk::RegistrationViewController& s = registration();
    // The optional rows and the name check come from separate requests that may be answered in
    // either order, so the wait asks for both.
    ASSERT_TRUE(mHarness.mStack.runUntil([&] { return s.hasOptional() && s.usernameAvailable() == 2; }));
    EXPECT_EQ(s.optionalFieldsCount(), 2);
    fill(s);
    // Typed as one name and expected in the profile split at the space: "New" as first name, "Bie"
    // as last name.
    s.m_txfRealname->setText("New Bie");
    s.genderFemaleClicked();
    s.actionSignIn();
    // The optional rows go to the user service as the new user's profile, and its answer ends
    // the flow.
    ASSERT_TRUE(mHarness.mStack.runUntil([] { return GetGlobalViewController() == nullptr; }));
    EXPECT_TRUE(mHarness.mStack.control().isLoggedIn());
    const std::string profile = mHarness.mStack.bodyOf("/user/api/core/changeUserProfile");
    for (const char* part : {R"("firstName":"New")", R"("lastName":"Bie")", R"("gender":"female")"})
        EXPECT_NE(profile.find(part), std::string::npos) << profile;
    expectPasswordNowhere();
}

TEST_F(RegistrationLoopbackTest, ARegistrationRefusedWithTheNetworkCodeRaisesTheNetworkAlert)
{
    routeRegistrationScreen("");
    // The refusal comes from the registration call itself, so the sign-in routes prepared beside
    // it must not lead to a signed-in user.
    routeSignUp(R"({"resultCode":-20057,"message":"network"})");
    enterAddress("newbie@example.com", false);
    zelk::RegistrationViewController& s = registration();
    ASSERT_TRUE(mHarness.mStack.runUntil([&] { return s.usernameAvailable() == 2; }));
    fill(s);
    s.actionSignIn();
    // A refusal keeps the flow open, so flow() may still be used inside the wait. The alert must
    // be up and the loading over before the state is checked.
    ASSERT_TRUE(
        mHarness.mStack.runUntil([&] { return flow().errorView() != nullptr && !flow().isLoading(); }));
    EXPECT_TRUE(flow().networkError());
    EXPECT_EQ(flow().getCurrentScreen(), zelk::REG_SCREEN_REGISTER);
    EXPECT_FALSE(mHarness.mStack.control().isLoggedIn());
    expectPasswordNowhere();
}

TEST_F(RegistrationLoopbackTest, AKnownAddressGetsThePasswordMailAndAnUnknownOneTheNoAccountPanel)
{
    OperationsHarness& stack = mHarness.mStack;
    enterAddress("ann@example.com", true);
    ASSERT_EQ(flow().getCurrentScreen(), zelk::REG_SCREEN_SIGN_IN);
    // Jumps to the screen directly, handing over the address as a parameter, as it is not typed
    // again here.
    flow().gotoScreen(zelk::REG_SCREEN_RECOVER_PASSWORD, fnd::Dictionary{{"email", "ann@example.com"}});
    auto* recover = dynamic_cast<zelk::RecoverPasswordViewController*>(flow().getSubState());
    ASSERT_NE(recover, nullptr);
    stack.route("GET", "/user/api/core/forgotPassword", {R"({"resultCode":0})"});
    recover->actionRecoverPassword();
    // The panels are compared by identity: the shown panel has to be the very view the controller
    // holds.
    ASSERT_TRUE(stack.runUntil([&] { return recover->shownPanel() == recover->m_ViewEmailSent; }));
    EXPECT_EQ(recover->m_labelSentEmailTo_02->text(), "ann@example.com");
    EXPECT_EQ(stack.countOf("/user/api/core/forgotPassword"), 1u);
    // The address travels in the query of a GET, where "@" is percent-encoded as %40.
    EXPECT_NE(stack.queryOf("/user/api/core/forgotPassword").find("ann%40example.com"), std::string::npos)
        << stack.queryOf("/user/api/core/forgotPassword");

    // The same path now answers that nobody is registered, which turns the second attempt into the
    // unknown case.
    stack.route("POST", "/user/api/core/getRegisteredUsersByEmail",
                {R"({"resultCode":0,"registeredUsersData":[]})"});
    recover->actionEnterNewEmail();
    recover->m_txtEmail->setText("nobody@example.com");
    recover->actionRecoverPassword();
    ASSERT_TRUE(stack.runUntil([&] { return recover->shownPanel() == recover->m_ViewAccountDoesNotExists; }));
    ASSERT_TRUE(settled());
    // Still one: the lookup of the unknown address ends in the panel before a second mail is
    // requested.
    EXPECT_EQ(stack.countOf("/user/api/core/forgotPassword"), 1u);
}

TEST_F(RegistrationLoopbackTest, ASetUpRefusedForItsUserNameSaysSoAndStays)
{
    OperationsHarness& stack = mHarness.mStack;
    // The suggested name is what the screen puts into its user name field. The test waits for
    // "ann_q" there before submitting, so the request does not go out without a name.
    stack.route("GET", "/user/api/core/getAvailableUsername",
                {R"({"resultCode":0,"available":true,"suggestedUsernames":["ann_q"]})"});
    stack.route("GET", OperationsHarness::K_ANON, {R"({"resultCode":0,"uid":"901"})"});
    stack.route("GET", OperationsHarness::K_LATEST, {OperationsHarness::latestUid("901")});
    // The set-up is refused at the authentication step, after the anonymous and latest uid
    // requests have been given good answers.
    stack.route("GET", OperationsHarness::K_AUTHENTICATE, {R"({"resultCode":-20052,"message":"name"})"});
    enterAddress("ann@example.com", true);
    // Here the password arrives as a screen parameter instead of through a text field, a second
    // path on which it must stay out of logs and files.
    flow().gotoScreen(
        zelk::REG_SCREEN_SETUP_ACCOUNT,
        fnd::Dictionary{{"email", "ann@example.com"}, {"password", K_PASSWORD}, {"quorvexId", "9001"}});
    auto* setup = dynamic_cast<zelk::SetupAccountViewController*>(flow().getSubState());
    ASSERT_NE(setup, nullptr);
    ASSERT_TRUE(stack.runUntil([&] { return setup->m_txtUsername->text() == "ann_q"; }));
    setup->actionSetupAccount();
    ASSERT_TRUE(stack.runUntil([&] { return flow().errorView() != nullptr && !flow().isLoading(); }));
    EXPECT_EQ(flow().getCurrentScreen(), zelk::REG_SCREEN_SETUP_ACCOUNT);
    EXPECT_FALSE(stack.control().isLoggedIn());
    // Compared through the string table by key, so the test does not depend on the wording of the
    // message.
    EXPECT_EQ(flow().errorView()->mMessageLblView->text(),
              zelk::WEXLA_StringManager::getSharedInstance().getStringWithKey(
                  zelk::WEXLA_ERROR_USERNAME_NOT_ALLOWED_STR));
    expectPasswordNowhere();
}

} // namespace
