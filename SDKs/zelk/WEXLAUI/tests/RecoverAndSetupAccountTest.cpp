// The recover-password and set-up-account screens over the account flow's recording
// switchboard: the password mail for a known address and the no-account panel for an unknown
// one; the proposed or fallback user name, the latest check counting, the licence fetched once,
// the check box and the set-up's answers, with the password kept out of logs and telemetry.

#include <gtest/gtest.h>

#include "AccountScreensFixture.h"
#include "zelksocial/SocialUser.h"
#include "zelkui/RecoverPasswordViewController.h"
#include "zelkui/RegistrationViewController.h"
#include "zelkui/SetupAccountViewController.h"

using namespace zelk;

namespace {

// The answer to an address lookup with the given number of matches. The users are blank records,
// as these tests vary only how many there are: Users(0) means an unknown address.
fnd::Value Users(size_t count)
{
    fnd::Array users;
    for (size_t i = 0; i < count; ++i)
        users.push_back(fnd::Value(fnd::ObjectRef(std::make_shared<SocialUser>())));
    return fnd::Value(fnd::Dictionary{{"resultCode", "0"}, {"registeredUsersData", fnd::Value(users)}});
}

// Opens the screen through the flow as the player's path does. The tests then play the server by
// delivering events under the id of the recorded request.
class RecoverPasswordTest : public uiTest::AccountScreensFixture {
protected:
    // Passing nullopt opens the screen with no parameters at all, the case in which no address was
    // typed earlier.
    RecoverPasswordViewController& open(std::optional<fnd::Dictionary> parameters = fnd::Dictionary{
                                            {"email", "ann@example.com"}})
    {
        mFlow->gotoScreen(REG_SCREEN_RECOVER_PASSWORD, parameters);
        auto* s = screen<RecoverPasswordViewController>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // Keeps the steps of the recover funnel alone, in the order recorded; steps of the flow's
    // other funnels don't disturb the comparison.
    std::vector<std::string> funnel() const
    {
        std::vector<std::string> out;
        for (const auto& t : mSb.mTelemetry)
            if (t.type == RegistrationController::K_FUNNEL_RECOVER)
                out.push_back(t.value1);
        return out;
    }
};

// Recovery takes two requests in a row: the lookup of the address, then the mail. The screen has
// to stay in its loading state from the tap until the second answer.
TEST_F(RecoverPasswordTest, AKnownAddressGetsThePasswordMailAndTheSentPanelNamingIt)
{
    RecoverPasswordViewController& s = open();
    EXPECT_EQ(s.m_txtEmail->text(), "ann@example.com");
    EXPECT_EQ(mSb.mLog.back(), "email is ann@example.com");
    EXPECT_EQ(s.shownPanel(), s.m_ViewEnterEmail);
    EXPECT_EQ(s.m_btnNextStep->currentTitle(), "Continue");
    // The address is changed after opening, so the checks below show that the field's text is used
    // and not the parameter the screen came with.
    s.m_txtEmail->setText("bo@example.com");
    s.actionRecoverPassword();
    EXPECT_EQ(lastRequest("getRegisteredUsersByEmail").first, "getRegisteredUsersByEmail bo@example.com");
    EXPECT_TRUE(mFlow->isLoading());
    // Both panels' labels are filled when the request leaves, before it is known which panel will
    // be shown.
    EXPECT_EQ(s.m_labelSentEmailTo_01->text(), "bo@example.com");
    EXPECT_EQ(s.m_labelSentEmailTo_02->text(), "bo@example.com");

    // Event 184 answers the lookup. One match makes the screen send the mail request during this
    // delivery, which is why loading is still on right after it.
    mSb.deliver(184, lastRequest("getRegisteredUsersByEmail").second, Users(1));
    EXPECT_EQ(lastRequest("forgotPassword").first, "forgotPassword bo@example.com");
    EXPECT_TRUE(mFlow->isLoading());
    EXPECT_EQ(s.m_labelAnEmailSent->text(), "A new password went to bo@example.com");
    // Event 250 reports the mail as sent. Only now does loading end and the panel change.
    mSb.deliver(250, lastRequest("forgotPassword").second, fnd::Value(fnd::Dictionary{{"resultCode", "0"}}));
    EXPECT_FALSE(mFlow->isLoading());
    EXPECT_EQ(s.shownPanel(), s.m_ViewEmailSent);
    EXPECT_FALSE(s.m_ViewEmailSent->isHidden());
    EXPECT_TRUE(s.m_ViewEnterEmail->isHidden());
    EXPECT_EQ(funnel(), (std::vector<std::string>{"1 - RecoverPassword_Screen", "2 - Email_Entered",
                                                  "3 - RecoverPassword_Success"}));
}

// An unknown address ends the recovery after the first request, and the way onward leads to
// registration with the address kept.
TEST_F(RecoverPasswordTest, AnUnknownAddressShowsTheNoAccountPanelAndSendsNoMail)
{
    RecoverPasswordViewController& s = open();
    s.actionRecoverPassword();
    // The same event as for a known address, with an empty list: the number of users decides, not
    // the event. The address then counts as unknown and forgotPassword is never requested.
    mSb.deliver(184, lastRequest("getRegisteredUsersByEmail").second, Users(0));
    EXPECT_FALSE(mFlow->isLoading());
    EXPECT_EQ(countOf("forgotPassword"), 0u);
    EXPECT_EQ(s.shownPanel(), s.m_ViewAccountDoesNotExists);
    EXPECT_EQ(s.m_labelSentEmailTo_01->text(), "ann@example.com");
    EXPECT_EQ(funnel().back(), "3a - NoAccount");

    // Going back to the entry panel records step 1 again, so the funnel counts a second try as a
    // new visit.
    s.actionEnterNewEmail();
    EXPECT_EQ(s.shownPanel(), s.m_ViewEnterEmail);
    EXPECT_EQ(funnel().back(), "1 - RecoverPassword_Screen");

    // The delegate here only records "exit" and closes nothing, so the test can go on with the
    // same screen and try the other button.
    s.actionReturnToGame();
    EXPECT_EQ(mDelegate.mCalls.back(), "exit");
    s.actionCreateAccount();
    EXPECT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_REGISTER);
    auto* registration = screen<RegistrationViewController>();
    ASSERT_NE(registration, nullptr);
    EXPECT_EQ(registration->m_lblEmailId->text(), "ann@example.com");
}

TEST_F(RecoverPasswordTest, BadAddressesFailuresAndCancel)
{
    RecoverPasswordViewController& s = open(std::nullopt);
    EXPECT_EQ(s.m_txtEmail->text(), "");
    s.m_txtEmail->setText("not an address");
    // The number of requests before the tap. It must not grow, because a malformed address is to
    // be stopped before it reaches the switchboard.
    const size_t sent = mSb.mRequests.size();
    s.actionRecoverPassword();
    EXPECT_EQ(alertText(), "Enter a valid e-mail");
    EXPECT_EQ(mSb.mRequests.size(), sent);
    mFlow->errorPopupClickedButtonAtIndex(0);

    // 183 is the failure of the lookup and 249 that of the mail. The first pass fails the lookup
    // directly; the second must let it succeed with 184, since the mail request exists only after
    // that.
    for (const int failure : {183, 249}) {
        s.m_txtEmail->setText("ann@example.com");
        s.actionRecoverPassword();
        if (failure == 249)
            mSb.deliver(184, lastRequest("getRegisteredUsersByEmail").second, Users(2));
        // In both passes the newest id belongs to the request that is still waiting: the lookup's
        // for 183, the mail's for 249.
        mSb.deliver(failure, mSb.miLastId, Error(-1));
        EXPECT_FALSE(mFlow->isLoading()) << failure;
        EXPECT_EQ(alertText(), "No network") << failure;
        // Closes the alert, so the text read in the next pass is a new one and not left over from
        // this one.
        mFlow->errorPopupClickedButtonAtIndex(0);
    }
    s.actionCancel();
    EXPECT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_ENTER_EMAIL);
}

TEST_F(RecoverPasswordTest, GoldenLayoutOfTheEntryPanel)
{
    RecoverPasswordViewController& s = open();
    // Place, size, text and font size of what is drawn, in drawing order. Centred items share the
    // middle of the 320-point width: "Continue" starts at 126.289 and is 67.4219 wide, so its
    // centre is 160. The line at y 237 has the x and width of "Cancel" and underlines it.
    const std::vector<std::string> golden = {
        "text 20,14.0234 199.016x21.9531 Recover my password 18pt",
        "text 20,61.3516 238.844x17.2969 Enter the address of your account 14pt",
        "text 20,101.352 43.8906x17.2969 E-mail 14pt",
        "fill 20,124 280x31",
        "text 20,130.852 135.188x17.2969 ann@example.com 14pt",
        "text 126.289,180.77 67.4219x18.4609 Continue 15pt",
        "line 137.984,237 44.0312x0",
        "text 137.984,221.934 44.0312x16.1328 Cancel 13pt",
    };
    EXPECT_EQ(Drawn(*s.view()), golden);
}

// The screen asks the server for a free name as it opens, so each test first settles that request,
// with 189 for an answer or 190 for a refusal, before it looks at the name field.
class SetupAccountTest : public uiTest::AccountScreensFixture {
protected:
    // A text found nowhere else in the test's data, so a search that meets it in a log or a
    // request has found the password itself.
    static constexpr const char* K_PASSWORD = "Quiet-Pass-77";

    SetupAccountViewController& open()
    {
        // The three parameters feed different steps: the id goes into the request for a name, the
        // address supplies the fallback name and the sign-in, and the password is used for the
        // sign-in alone.
        mFlow->gotoScreen(REG_SCREEN_SETUP_ACCOUNT, fnd::Dictionary{{"email", "ann.lee@example.com"},
                                                                    {"password", K_PASSWORD},
                                                                    {"quorvexId", "q77"}});
        auto* s = screen<SetupAccountViewController>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // The id of the newest availability check. It changes with a new check, so a test that needs
    // an earlier one has to store it first.
    int checkId() const { return lastRequest("isUsernameAvailable").second; }
    std::string icon(const SetupAccountViewController& s) const
    {
        // No picture is reported as "(none)": the name is neither confirmed nor marked as taken.
        return s.m_imvUsernameOk->image() ? s.m_imvUsernameOk->image()->name() : std::string("(none)");
    }
};

TEST_F(SetupAccountTest, TheServersProposalOrThePartBeforeTheAtIsChecked)
{
    SetupAccountViewController& s = open();
    EXPECT_EQ(lastRequest("getAvailableUsername").first, "getAvailableUsername q77");
    EXPECT_TRUE(s.isTosOn());
    EXPECT_EQ(s.m_lblSetupAccountTitle->text(), "Set up your account");
    EXPECT_EQ(s.m_btnCompleteSetup->currentTitle(), "Continue");
    mSb.deliver(189, lastRequest("getAvailableUsername").second, Availability(true, {"annie"}));
    EXPECT_EQ(s.m_txtUsername->text(), "annie");
    EXPECT_EQ(icon(s), "confirm_verify.png");
    // A name proposed by the server is marked as free without a check of its own, because the
    // server has just said so.
    EXPECT_EQ(countOf("isUsernameAvailable"), 0u);

    // No proposal (refused, or an answer without a free name): the address's part before "@".
    for (const int event : {190, 189}) {
        // Opened anew in each pass, so that the name request and the field start over.
        SetupAccountViewController& again = open();
        mSb.deliver(event, lastRequest("getAvailableUsername").second,
                    event == 190 ? Error(-1) : Availability(true, {}));
        EXPECT_EQ(lastRequest("isUsernameAvailable").first, "isUsernameAvailable ann.lee") << event;
        EXPECT_EQ(again.m_txtUsername->text(), "ann.lee") << event;
    }
}

// Answers may arrive late and out of order. The id ties an answer to the name it was asked for,
// and the player's own typing outranks what the server proposes.
TEST_F(SetupAccountTest, OnlyTheLatestCheckCountsAndEditingStopsTheProposals)
{
    SetupAccountViewController& s = open();
    // The refusal starts the check of the fallback name. It is left unanswered here so that its
    // answer can come too late below.
    mSb.deliver(190, lastRequest("getAvailableUsername").second, Error(-1));
    const int fallback = checkId();
    s.actionUsernameEditDidBegin();
    s.m_txtUsername->setText("annabel");
    s.actionUsernameEditDidFinish();
    const int typed = checkId();
    // The rest of the test means something only if the two checks have different ids, so it stops
    // here when they are equal.
    ASSERT_NE(fallback, typed);

    // The late answer says "free", but for "ann.lee". Accepting it would put the tick beside
    // "annabel", whose check is still open.
    mSb.deliver(187, fallback, Availability(true));
    EXPECT_EQ(icon(s), "(none)");
    EXPECT_EQ(s.usernameBeingChecked(), "annabel");
    // Late proposals change nothing once the player edits.
    mSb.deliver(189, 1, Availability(true, {"other"}));
    mSb.deliver(190, 1, Error(-1));
    EXPECT_EQ(s.m_txtUsername->text(), "annabel");
    EXPECT_EQ(checkId(), typed);

    // Taken after editing: the suggestions are not taken, the name stays and is marked.
    mSb.deliver(187, typed, Availability(false, {"annabel1"}));
    EXPECT_EQ(s.m_txtUsername->text(), "annabel");
    EXPECT_EQ(icon(s), "error.png");
    EXPECT_EQ(mSb.mLog.back(), "IsUsernameAvailableDone, resultCode(0)");

    // An emptied field gets the taken name back.
    s.m_txtUsername->setText("");
    // Called directly with no suggestions, so the restored name can only be the one the screen
    // remembers from its last check.
    s.usernameIsNotAvailable({});
    EXPECT_EQ(s.m_txtUsername->text(), "annabel");

    mSb.deliver(188, 77, Error(-5));
    // A failed check is told to the player in an alert, while a taken name gets only the mark
    // beside the field.
    EXPECT_EQ(alertText(), "No network");
}

// The first tap costs a request and a loading state; later ones show the text the screen has kept.
TEST_F(SetupAccountTest, TheLicenceIsFetchedOnTheFirstTapOnly)
{
    SetupAccountViewController& s = open();
    EXPECT_NE(s.m_TOSWebView->html().find("<a href=\"zelk-doc://license\">Vy License</a>"),
              std::string::npos);
    // False means that the web view must not load the link itself; the screen takes the tap and
    // requests the document instead.
    EXPECT_FALSE(s.m_TOSWebView->simulateLinkTap("zelk-doc://license"));
    EXPECT_EQ(countOf("getDocument license"), 1u);
    EXPECT_TRUE(mFlow->isLoading());
    mSb.deliver(198, lastRequest("getDocument").second,
                fnd::Value(fnd::Dictionary{{"content", "<p>licence</p>"}, {"version", "license/US/en"}}));
    EXPECT_FALSE(mFlow->isLoading());
    ASSERT_TRUE(s.documentView());
    EXPECT_EQ(s.documentView()->m_wbvWebView->html(), "<p>licence</p>");
    // Added to the view that holds the account flow, or the flow when it has no parent.
    EXPECT_EQ(s.documentView()->view()->superview(), mFlow.get());

    s.documentView()->actionOk();
    // After the panel is closed, the licence is opened both by the action and by the link. The
    // count stays at 1 and loading stays off, so the text comes from the first answer.
    s.actionLicense();
    EXPECT_FALSE(s.m_TOSWebView->simulateLinkTap("zelk-doc://license"));
    EXPECT_EQ(countOf("getDocument license"), 1u);
    EXPECT_FALSE(mFlow->isLoading());
    EXPECT_EQ(s.documentView()->m_wbvWebView->html(), "<p>licence</p>");
    // Any other tapped link never loads here; an allowed web link leaves for the system.
    EXPECT_FALSE(s.m_TOSWebView->simulateLinkTap("zelk-doc://license/other"));
    EXPECT_FALSE(s.m_TOSWebView->simulateLinkTap("file:///etc/passwd"));
    EXPECT_FALSE(s.m_TOSWebView->simulateLinkTap("https://example.com/help"));
    // Three links were tapped and one arrived: the other document address and the file address are
    // neither loaded nor passed on to the system.
    EXPECT_EQ(mApplication.openedURLs(), std::vector<std::string>{"https://example.com/help"});
    EXPECT_EQ(countOf("getDocument license"), 1u);
}

// Runs the set-up through its outcomes on a single screen, so it also shows that a refusal leaves
// the screen ready for another try.
TEST_F(SetupAccountTest, TheCheckBoxMustBeOnToCompleteAndTheAnswersFinishOrExplain)
{
    SetupAccountViewController& s = open();
    mSb.deliver(189, lastRequest("getAvailableUsername").second, Availability(true, {"annie"}));
    // The box starts checked, so the first click clears it and the second, further down, sets it
    // again.
    s.tosClicked();
    EXPECT_FALSE(s.isTosOn());
    EXPECT_EQ(s.m_BtnTOS->imageForState(uik::K_CONTROL_STATE_NORMAL)->name(), "checkbox.png");
    s.actionSetupAccount();
    EXPECT_EQ(alertText(), "Accept the terms");
    // The terms are checked before anything is sent, so the refusal costs no request.
    EXPECT_EQ(countOf("authenticateQuorvexOnlyUser"), 0u);
    mFlow->errorPopupClickedButtonAtIndex(0);
    s.tosClicked();
    EXPECT_EQ(s.m_BtnTOS->imageForState(uik::K_CONTROL_STATE_NORMAL)->name(), "checked.png");

    struct Case {
        int code;
        const char* alert;
    } const cases[] = {{-20052, "Name not allowed"}, {-20017, "Sign-in failed"}};
    // Each refusal has a text of its own, picked by its result code. The name and address stay in
    // place, so the second pass sends the same request again without typing.
    for (const Case& c : cases) {
        s.actionSetupAccount();
        EXPECT_EQ(lastRequest("authenticateQuorvexOnlyUser").first,
                  "authenticateQuorvexOnlyUser ann.lee@example.com annie");
        EXPECT_TRUE(mFlow->isLoading());
        mSb.deliver(163, lastRequest("authenticateQuorvexOnlyUser").second, Error(c.code));
        EXPECT_FALSE(mFlow->isLoading()) << c.code;
        EXPECT_EQ(alertText(), c.alert) << c.code;
        EXPECT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_SETUP_ACCOUNT);
        mFlow->errorPopupClickedButtonAtIndex(0);
    }
    // A registration refusal has the registration screen's texts.
    mSb.deliver(193, 0, Error(-20056));
    EXPECT_EQ(alertText(), "E-mail taken");
    mFlow->errorPopupClickedButtonAtIndex(0);

    mSb.mbLoggedIn = true;
    // Drops the steps recorded by the earlier tries, so the list compared below holds only what
    // the successful one adds.
    mSb.mTelemetry.clear();
    s.actionSetupAccount();
    mSb.deliver(164, lastRequest("authenticateQuorvexOnlyUser").second, fnd::Value(fnd::Dictionary{}));
    EXPECT_EQ(mDelegate.mCalls.back(), "done");
    std::vector<std::string> funnel;
    for (const auto& t : mSb.mTelemetry)
        funnel.push_back(t.value1);
    EXPECT_EQ(funnel, (std::vector<std::string>{"2a - UsernameSet_Success", "2 - SignIn_Success"}));
    // Three entries: two refused tries and the successful one. The try with the box cleared adds
    // none, which confirms that it stopped before the switchboard.
    EXPECT_EQ(mSb.mPasswords, (std::vector<std::string>(3, K_PASSWORD)));
    expectNowhere(K_PASSWORD);
    // The recorded requests name the address and the user name only. The fake keeps passwords in a
    // list apart from them, so a hit here would mean that one had slipped into another argument.
    for (const std::string& request : mSb.mRequests)
        EXPECT_EQ(request.find(K_PASSWORD), std::string::npos) << request;
}

TEST_F(SetupAccountTest, GoldenLayoutOfTheScreen)
{
    SetupAccountViewController& s = open();
    // The proposal is answered first, because the name and the tick beside it are part of the
    // expected picture.
    mSb.deliver(189, lastRequest("getAvailableUsername").second, Availability(true, {"annie"}));
    // The sentence and its link are separate runs that must join: the first starts at 50 and is
    // 85.25 wide, so the link begins at 135.25. The tick stands 8 points right of the field, at 20
    // + 250 + 8 = 278. The closing hint wraps into two lines, the second one line height below the
    // first: 306.195 + 13.8047 is 320.
    const std::vector<std::string> golden = {
        "text 20,14.0234 181.734x21.9531 Set up your account 18pt",
        "text 20,61.3516 143.859x17.2969 Choose a user name 14pt",
        "text 20,101.352 76.0625x17.2969 User name 14pt",
        "fill 20,124 250x31",
        "text 20,130.852 38.8281x17.2969 annie 14pt",
        "image 278,129 20x20 confirm_verify.png",
        "image 20,175 25x21 checked.png",
        // The terms sentence beside the box, its link underlined.
        "text 50,170 85.25x14.9688 I agree to the  12pt",
        "text 135.25,170 64.375x14.9688 Vy License 12pt",
        "line 135.25,182.339 64.375x0",
        "text 20,218.098 108.312x13.8047 Others can find you 11pt",
        "text 126.289,260.77 67.4219x18.4609 Continue 15pt",
        "text 20,306.195 248.703x13.8047 You can change your user name later in your 11pt",
        "text 20,320 85.875x13.8047 profile settings. 11pt",
    };
    EXPECT_EQ(Drawn(*s.view()), golden);
}

} // namespace
