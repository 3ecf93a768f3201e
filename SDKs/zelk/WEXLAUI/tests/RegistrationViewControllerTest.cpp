// The registration screen over the account flow's recording switchboard: the proposed user name
// and its checks, the submission's checks, the optional rows and the stacking of the form, the
// keyboard, the registration's outcomes, the opt-in default, the legal documents, and the
// password kept out of logs and telemetry.

#include <gtest/gtest.h>

#include <algorithm>

#include "AccountScreensFixture.h"
#include "uik/TextMetrics.h"
#include "uik/Window.h"
#include "zelksocial/IdentityRecords.h"
#include "zelkui/RegistrationViewController.h"

using namespace zelk;

namespace {

// Helpers that bring the screen into a known state and answer its requests. The switchboard
// records each request with an id, and a test plays the server by delivering an event code with
// that id. An answer to a name check that carries an older id is ignored, so the id has to be
// fetched after the latest check was sent.
class RegistrationScreenTest : public uiTest::AccountScreensFixture {
protected:
    // Goes to the registration screen through the flow and hands back the controller now on show.
    // Tests that call it in a loop should use the reference of the latest call.
    RegistrationViewController& open(const std::string& email = "ann.lee@example.com",
                                     std::optional<std::string> regMessage = std::nullopt)
    {
        fnd::Dictionary parameters{{"email", email}};
        if (regMessage)
            parameters.set("regMessage", fnd::Value(*regMessage));
        mFlow->gotoScreen(REG_SCREEN_REGISTER, parameters);
        auto* s = screen<RegistrationViewController>();
        // ASSERT_NE cannot stand here: it leaves with a plain return, which a function with a
        // result does not allow.
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // The id of the newest name check. Ask again after each change of the name, as an id kept from
    // before belongs to an older check.
    int checkId() const { return lastRequest("isUsernameAvailable").second; }
    // Every field valid, the proposed name free.
    RegistrationViewController& openValid(const std::string& password = "pass1234")
    {
        // Opening already sends the check for the proposed name, "annlee" for the default address.
        // It is answered first, so that the form has a free name when the other fields are filled.
        RegistrationViewController& s = open();
        mSb.deliver(187, checkId(), Availability(true));
        s.m_txfDateofBirth->setText("30");
        s.m_txfPassword->setText(password);
        s.m_txfPasswordVerify->setText(password);
        s.tosClicked();
        return s;
    }
    // Presses sign-up and returns the id of the newest registration request. Tests compare it with
    // 0 to be sure that one was sent, as the form's checks may stop a submission before that.
    int submit(RegistrationViewController& s)
    {
        s.actionSignIn();
        return lastRequest("registerWexlaUser").second;
    }
    // The telemetry of one type as "value1|value2", in the order it was sent, so that a test can
    // compare the list as a whole and see a missing or doubled record.
    std::vector<std::string> telemetryOf(int type) const
    {
        std::vector<std::string> out;
        for (const auto& t : mSb.mTelemetry)
            if (t.type == type)
                out.push_back(t.value1 + "|" + t.value2);
        return out;
    }
};

// Opening the screen sends four requests in a fixed order, the name check last. The checked name
// comes from the part of the address before the at sign: "ann.lee+games" loses the dot and the
// plus and becomes "annleegames", eleven characters, so nothing is cut.
TEST_F(RegistrationScreenTest, TheScreenAsksForTheTermsTheCountryAndTheOptionalRowsAndProposesAName)
{
    struct Case {
        const char* email;
        const char* checked;
    } const cases[] = {
        {"ab@example.com", "isUsernameAvailable ab00"},
        {"abcdefghijklmnopqrst@example.com", "isUsernameAvailable abcdefghijkl"},
        {"ann.lee+games@example.com", "isUsernameAvailable annleegames"},
    };
    for (const Case& c : cases) {
        // Both records are emptied, because the list below is compared exactly and must not hold
        // the requests of the opening before.
        mSb.mRequests.clear();
        mSb.mIds.clear();
        RegistrationViewController& s = open(c.email);
        EXPECT_EQ(mSb.mRequests, (std::vector<std::string>{"getDocument tos", "getIPLocation",
                                                           "getOptionalRegistrationFields 1,2", c.checked}))
            << c.email;
        EXPECT_EQ(s.m_lblEmailId->text(), c.email);
    }
    // The screen left by the last case, the one with "annleegames".
    RegistrationViewController& s = *screen<RegistrationViewController>();
    mSb.deliver(187, checkId(), Availability(true));
    EXPECT_EQ(s.m_txfUsername->text(), "annleegames");
    EXPECT_EQ(s.m_lblUsernameOk->text(), "Use it or choose your own");
    EXPECT_EQ(s.m_imvUsernameOk->image()->name(), "confirm_verify.png");
    // 2 stands for a free name, 1 for a refused one and 0 for no answer yet.
    EXPECT_EQ(s.usernameAvailable(), 2);
    EXPECT_EQ(s.m_lblPageTitle->text(), "Create an account");
    EXPECT_EQ(s.m_BtnSignUp->currentTitle(), "Sign up");
    EXPECT_EQ(s.m_lblVyUpdates->text(), "Send me news");
    EXPECT_EQ(mSb.mTelemetry.back().value1, "1 - Sign-Up Screen");
}

// Two checks are under way at once, and the answers arrive in the order they were asked. If the
// first answer counted, a free proposal would approve a typed name that the server has not judged
// yet.
TEST_F(RegistrationScreenTest, AnAnswerForAnOlderCheckIsIgnoredEvenWhenItSaysFree)
{
    RegistrationViewController& s = open();
    // Kept before the name changes, since checkId() gives the newer check from then on.
    const int proposal = checkId();
    s.m_txfUsername->setText("ann_lee");
    s.actionUsernameEditDidFinish();
    const int typed = checkId();
    // With equal ids the rest of the test would prove nothing.
    ASSERT_NE(proposal, typed);
    EXPECT_EQ(s.usernameBeingChecked(), "ann_lee");

    mSb.deliver(187, proposal, Availability(true));
    // Still 0 although the old answer said free, and the typed name is still waiting for its own
    // answer.
    EXPECT_EQ(s.usernameAvailable(), 0);
    EXPECT_EQ(s.m_lblUsernameOk->text(), "");
    EXPECT_EQ(s.usernameBeingChecked(), "ann_lee");

    // The answer with the right id counts. The refusal's suggestions go into the status text.
    mSb.deliver(187, typed, Availability(false, {"ann_lee7", "ann_lee8"}));
    EXPECT_EQ(s.usernameAvailable(), 1);
    EXPECT_EQ(s.m_lblUsernameOk->text(), "Try ann_lee7, ann_lee8");
    EXPECT_EQ(s.m_lblUsernameOk->textColor(), (uik::Color{1, 0, 0, 1}));
    EXPECT_EQ(s.m_imvUsernameOk->image()->name(), "error.png");
    // A name the player typed stays in the field. The suggestion takes its place when the refused
    // name was the screen's own proposal, as a later test shows.
    EXPECT_EQ(s.m_txfUsername->text(), "ann_lee");
    // Empty again once the answer is in, so no check counts as running.
    EXPECT_FALSE(s.usernameBeingChecked());
}

// A name that breaks a local rule is refused on the spot and costs no request. "a.b" breaks two
// rules, being three characters long and holding a dot, and it gets the message about the
// characters, so that check comes before the length.
TEST_F(RegistrationScreenTest, TypedNamesAreCheckedLocallyBeforeTheServer)
{
    RegistrationViewController& s = open();
    struct Case {
        const char* typed;
        const char* status;
        bool asked;
    } const cases[] = {
        {"abc", "4 to 12 letters", false},
        {"abcdefghijklm", "4 to 12 letters", false},
        {"a.b", "Name not allowed", false},
        {"ann.lee", "Name not allowed", false},
        {"ann_lee", "", true},
    };
    for (const Case& c : cases) {
        // Opening has already sent a check, and the count runs on across the cases, so the
        // difference is what matters.
        const size_t before = countOf("isUsernameAvailable");
        s.m_txfUsername->setText(c.typed);
        s.actionUsernameEditDidFinish();
        EXPECT_EQ(s.m_lblUsernameOk->text(), c.status) << c.typed;
        EXPECT_EQ(countOf("isUsernameAvailable") - before, c.asked ? 1u : 0u) << c.typed;
        // A local refusal sets the state at once. For the name that went to the server the answer
        // is still open, so nothing is expected of it here.
        if (!c.asked) {
            EXPECT_EQ(s.usernameAvailable(), 1) << c.typed;
        }
    }
}

// The limit of twelve binds typed names. This name has nineteen characters and must get through
// the proposal, a second check and the submission, because the server itself offered it.
TEST_F(RegistrationScreenTest, AServerSuggestionLongerThanTwelvePassesTheLengthCheck)
{
    RegistrationViewController& s = open();
    // The screen's own proposal is refused, so the first suggestion moves into the field and
    // counts as free without another check.
    mSb.deliver(187, checkId(), Availability(false, {"ann_lee_from_server"}));
    EXPECT_EQ(s.m_txfUsername->text(), "ann_lee_from_server");
    EXPECT_EQ(s.usernameAvailable(), 2);
    // Leaving the field with the suggestion checks it again without a length complaint.
    s.actionUsernameEditDidFinish();
    // That a request went out shows that the length rule did not stop the name.
    EXPECT_EQ(lastRequest("isUsernameAvailable").first, "isUsernameAvailable ann_lee_from_server");
    mSb.deliver(187, checkId(), Availability(true));
    s.m_txfDateofBirth->setText("30");
    s.m_txfPassword->setText("pass1234");
    s.m_txfPasswordVerify->setText("pass1234");
    s.tosClicked();
    ASSERT_NE(submit(s), 0);
    // The request carries the birth date and not the age: 30 years and a day before 5 March 2026
    // is 1996-03-04.
    EXPECT_EQ(lastRequest("registerWexlaUser").first,
              "registerWexlaUser ann_lee_from_server ann.lee@example.com 1996-03-04  ACTIVE 00");
    // The switchboard keeps passwords apart from the request texts, so the texts can be searched
    // for them.
    EXPECT_EQ(mSb.mPasswords.back(), "pass1234");
    // The loading view stays up until the registration is answered.
    EXPECT_TRUE(mFlow->isLoading());
}

// The whole way from the fields to the alert, the telemetry and the request. One failure shows its
// own message; a short password with another confirmation makes two, so the text for several items
// appears, while the label is still logged once.
TEST_F(RegistrationScreenTest, SubmissionChecksShowOneMessageOrTheMultipleItemsText)
{
    struct Case {
        const char* name;
        const char* age;
        const char* password;
        const char* confirmation;
        const char* alert;
        const char* ageAfter;
        std::vector<std::string> labels;
        // Null when the checks must stop the submission, otherwise the exact request expected.
        const char* registered;
    } const cases[] = {
        {"3-character password",
         "30",
         "abc",
         "abc",
         "4 to 16 characters",
         "30",
         {"Invalid Password|Game"},
         nullptr},
        {"and another confirmation",
         "30",
         "abc",
         "abd",
         "Several items are missing",
         "30",
         {"Invalid Password|Game"},
         nullptr},
        {"age 12", "12", "pass1234", "pass1234", "Too young", "12", {"Invalid DOB|Game"}, nullptr},
        {"three digits", "130", "pass1234", "pass1234", "Enter your age", "", {"Invalid DOB|Game"}, nullptr},
        {"a letter", "1a", "pass1234", "pass1234", "Enter your age", "", {"Invalid DOB|Game"}, nullptr},
        {"age 13",
         "13",
         "pass1234",
         "pass1234",
         "(none)",
         "13",
         {},
         "registerWexlaUser annlee ann.lee@example.com 2013-03-04  ACTIVE 00"},
    };
    for (const Case& c : cases) {
        // Opened anew for each case, so that the fields a case leaves alone are valid.
        RegistrationViewController& s = openValid();
        // Emptied after the opening, so that the list holds what the submission logs.
        mSb.mTelemetry.clear();
        s.m_txfDateofBirth->setText(c.age);
        s.m_txfPassword->setText(c.password);
        s.m_txfPasswordVerify->setText(c.confirmation);
        // Taken before the submission, since the earlier cases' requests stay in the record.
        const size_t registered = countOf("registerWexlaUser");
        s.actionSignIn();
        EXPECT_EQ(alertText(), c.alert) << c.name;
        // "130" and "1a" are cleared as unreadable, while "12" is a real age and stays for the
        // player to see.
        EXPECT_EQ(s.m_txfDateofBirth->text(), c.ageAfter) << c.name;
        EXPECT_EQ(telemetryOf(RegistrationViewController::K_TELEMETRY_REGISTRATION_FAILED), c.labels)
            << c.name;
        if (c.registered) {
            EXPECT_EQ(lastRequest("registerWexlaUser").first, c.registered) << c.name;
        } else {
            EXPECT_EQ(countOf("registerWexlaUser"), registered) << c.name;
        }
        // A refused case leaves the alert open and an accepted one the loading view. Both are
        // closed, so that the next case does not read an old alert.
        mFlow->closeErrorView();
        mFlow->closeLoadingView();
    }
}

// Leaving either field judges the pair, because changing the password can make a confirmation
// right or wrong without touching it.
TEST_F(RegistrationScreenTest, LeavingThePasswordFieldsChecksBoth)
{
    RegistrationViewController& s = open();
    s.m_txfPassword->setText("abc");
    s.actionPasswordEditDidFinish();
    EXPECT_EQ(s.m_lblPasswordInfo->text(), "4 to 16 characters");
    EXPECT_EQ(s.m_imvPasswordOk->image()->name(), "error.png");
    // An empty confirmation is no mismatch yet, so the player gets no complaint about a field not
    // filled in so far.
    EXPECT_EQ(s.m_lblConfirmError->text(), "");
    s.m_txfPasswordVerify->setText("abcd");
    s.actionPasswordConfirmEditDidFinish();
    // "abcd" is long enough by itself; it fails against the "abc" in the first field.
    EXPECT_EQ(s.m_lblConfirmError->text(), "No match");
    s.m_txfPassword->setText("abcd");
    s.actionPasswordEditDidFinish();
    EXPECT_EQ(s.m_lblPasswordInfo->text(), "");
    // Correcting the password alone also clears the confirmation's complaint.
    EXPECT_EQ(s.m_lblConfirmError->text(), "");
    EXPECT_EQ(s.m_imvConfirmOk->image()->name(), "confirm_verify.png");
    // Five characters are within the length limits, so the space is the one thing wrong.
    s.m_txfPassword->setText("ab cd");
    s.actionPasswordEditDidFinish();
    EXPECT_EQ(s.m_lblPasswordInfo->text(), "No spaces");
}

// The optional rows go between the user name and the password, one row step of 48 apiece. Each
// block opens a new screen, since the rows of one list would otherwise move those of the next.
TEST_F(RegistrationScreenTest, OptionalRowsStackUnderTheRowBeforeThem)
{
    {
        RegistrationViewController& s = open();
        const double step = s.rowStep();
        // The positions below are worked out for this step, so there is no point in going on with
        // another.
        ASSERT_EQ(step, 48.0);
        // 3 is the gender row, 1 the real name and 2 the phone number.
        mSb.deliver(235, 3, OptionalFields({3}));
        EXPECT_EQ(s.optionalFieldsCount(), 1);
        // Directly under the user-name row (field at 46).
        EXPECT_EQ(s.m_BtnGenderMale->frame(), uik::Rect(100, 104, 25, 21));
        EXPECT_EQ(s.m_BtnGenderFemale->frame(), uik::Rect(180, 104, 25, 21));
        // The row starts at 46 + 48 = 94, and its two boxes sit ten lower, at 104.
        EXPECT_EQ(s.m_lblGender->frame().minY(), 94.0);
        EXPECT_EQ(s.m_lblGender->text(), "Gender");
        EXPECT_EQ(s.m_lblMale->text(), "Male");
        // From 127 the label's 15 reach 142. An ordinary row's status would end at 94 + 46 = 140,
        // which is why the next row starts 2 lower than the step alone would put it.
        EXPECT_EQ(s.m_lblGenderInfo->frame().minY(), 127.0);
        // The gender info reaches 2 below its row: the password row follows at 46 + 2 x 48 + 2.
        EXPECT_EQ(s.m_txfPassword->frame().minY(), 144.0);
        EXPECT_EQ(s.m_lblOptionalMsg->text(), "Optional");
        EXPECT_FALSE(s.m_lblOptionalMsg->isHidden());
        // The note about optional fields touches the bottom edge of the age field.
        EXPECT_EQ(s.m_lblOptionalMsg->frame().minY(), s.m_txfDateofBirth->frame().maxY());
    }
    {
        RegistrationViewController& s = open();
        mSb.deliver(235, 3, OptionalFields({1, 3}));
        EXPECT_EQ(s.optionalFieldsCount(), 2);
        EXPECT_EQ(s.m_txfRealname->frame(), uik::Rect(100, 94, 180, 31));
        EXPECT_EQ(s.m_txfRealname->placeholder(), "John Doe");
        EXPECT_EQ(s.m_lblRealname->text(), "Name");
        // Gender under the real-name row.
        EXPECT_EQ(s.m_BtnGenderMale->frame().minY(), 152.0);
        // The gender row starts at 94 + 48 = 142, and with its extra 2 the password follows at 142
        // + 50 = 192.
        EXPECT_EQ(s.m_txfPassword->frame().minY(), 192.0);
        // Below the password the plain step applies again: 192 + 48 = 240.
        EXPECT_EQ(s.m_txfPasswordVerify->frame().minY(), 240.0);
    }
    {
        // Types other than 1, 2 and 3 are skipped; an empty list changes nothing.
        RegistrationViewController& s = open();
        mSb.deliver(235, 3, OptionalFields({4}));
        mSb.deliver(235, 3, OptionalFields({}));
        EXPECT_EQ(s.optionalFieldsCount(), 0);
        EXPECT_EQ(s.m_txfPassword->frame().minY(), 94.0);
    }
}

// A status that needs a second line pushes the whole rest of the form down by its extra height.
// The positions are compared before and after, so the test does not depend on where the rows
// stand.
TEST_F(RegistrationScreenTest, AWrappedStatusMovesEveryRowBelowAndGrowsTheContent)
{
    RegistrationViewController& s = open();
    // An empty answer about the optional rows settles the form without them, so that nothing but
    // the status moves it.
    mSb.deliver(236, 3, fnd::Value());
    // Generic, because the outlets are pointers to different view classes.
    const auto top = [](const auto& view) { return view->frame().minY(); };
    const std::vector<double> before = {top(s.m_txfPassword),       top(s.m_lblPasswordInfo),
                                        top(s.m_txfPasswordVerify), top(s.m_txfDateofBirth),
                                        top(s.m_TOSWebView),        top(s.m_BtnOptIn),
                                        top(s.m_BtnSignUp),         top(s.m_lblInfoMessageBottom)};
    EXPECT_EQ(s.m_ScrollView->contentSize().height, 404.0);
    s.m_txfUsername->setText("ann_lee");
    s.actionUsernameEditDidFinish();
    // The 35 characters at 12 points wrap to two lines in 180.
    mSb.deliver(187, checkId(), Availability(false, {"ann_lee_1", "ann_lee_2", "ann_lee_3"}));
    // If the text did not wrap there would be no growth to measure.
    ASSERT_EQ(s.m_lblUsernameOk->numberOfLines(), 2);
    // The status label is 15 high in the layout, so the form grows by two lines of text less those
    // 15.
    const double extra = 2 * uik::TextMetrics::lineHeight(12) - 15.0;
    const std::vector<double> after = {top(s.m_txfPassword),       top(s.m_lblPasswordInfo),
                                       top(s.m_txfPasswordVerify), top(s.m_txfDateofBirth),
                                       top(s.m_TOSWebView),        top(s.m_BtnOptIn),
                                       top(s.m_BtnSignUp),         top(s.m_lblInfoMessageBottom)};
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_DOUBLE_EQ(after[i], before[i] + extra) << i;
    // The content must grow as well, or the moved rows at the bottom could not be scrolled into
    // view.
    EXPECT_DOUBLE_EQ(s.m_ScrollView->contentSize().height, 404.0 + extra);
    EXPECT_DOUBLE_EQ(s.m_imageBkgBottom->frame().minY(), 404.0 + extra);
    // A shorter status brings everything back.
    s.m_txfUsername->setText("ann_lee");
    s.actionUsernameEditDidFinish();
    mSb.deliver(187, checkId(), Availability(true));
    // Back to the recorded positions exactly: the growth is worked out anew and not added to the
    // last one.
    EXPECT_DOUBLE_EQ(top(s.m_txfPassword), before[0]);
    EXPECT_DOUBLE_EQ(s.m_ScrollView->contentSize().height, 404.0);
}

// The limits as the text fields apply them: a refused change returns false and leaves the text as
// it was.
TEST_F(RegistrationScreenTest, FieldsRefuseWhatTheyCannotHoldWhileTyping)
{
    RegistrationViewController& s = open();
    // Typing goes into the field being edited, so it must take the focus first.
    ASSERT_TRUE(s.m_txfPassword->becomeFirstResponder());
    EXPECT_TRUE(s.m_txfPassword->typeText("1234567890123456"));
    EXPECT_FALSE(s.m_txfPassword->typeText("7"));
    EXPECT_EQ(s.m_txfPassword->text(), "1234567890123456");
    // The Return key works in a full field, since a line break is exempt from the limit; it ends
    // the editing and adds nothing.
    EXPECT_TRUE(s.m_txfPassword->pressReturn());
    EXPECT_FALSE(s.m_txfPassword->isEditing());

    ASSERT_TRUE(s.m_txfDateofBirth->becomeFirstResponder());
    EXPECT_TRUE(s.m_txfDateofBirth->typeText("1"));
    EXPECT_FALSE(s.m_txfDateofBirth->typeText("x"));
    EXPECT_TRUE(s.m_txfDateofBirth->typeText("3"));
    EXPECT_FALSE(s.m_txfDateofBirth->typeText("0"));
    // Removes the second character of "13". Deleting must work even though the field is full.
    EXPECT_TRUE(s.m_txfDateofBirth->replaceCharacters(1, 1, ""));
    EXPECT_EQ(s.m_txfDateofBirth->text(), "1");
    // Ends the editing of whichever field has the focus, here the age.
    s.hideKeyboard();
    EXPECT_FALSE(uik::TextField::isKeyboardVisible());
}

// Two things happen when a field takes the focus: the content gets room for the keyboard, once,
// and the form scrolls until the field clears it. Moving on to another field keeps the room and
// works out the scrolling from the start of the form again.
TEST_F(RegistrationScreenTest, TheKeyboardAddsRoomOnceAndTheEditedFieldScrollsClear)
{
    RegistrationViewController& s = open();
    mSb.deliver(236, 3, fnd::Value());
    // Set before the first field takes the focus, because the scrolling is measured against this
    // height.
    uik::Screen::main().setKeyboardHeight(216);
    ASSERT_EQ(s.m_ScrollView->contentSize().height, 404.0);

    // The age field's bottom, 10 below it, is at 44 + 32 + 190 + 31 + 10 = 307 on the screen; the
    // keyboard's top at 480 - 216 = 264: the form scrolls 43.
    ASSERT_TRUE(s.m_txfDateofBirth->becomeFirstResponder());
    EXPECT_EQ(s.keyboardScrollViewOffset(), 165.0);
    // Without the room the content of 404 in a scroll view 384 high could scroll by 20, which is
    // less than the 43 needed.
    EXPECT_EQ(s.m_ScrollView->contentSize().height, 404.0 + 165.0);
    EXPECT_EQ(s.m_ScrollView->contentOffset().y, 43.0);
    // The button that hides the keyboard lies under the form and is disabled at rest, so it takes
    // touches just while there is something to hide.
    EXPECT_TRUE(s.m_btnHideKeyboard->isEnabled());
    // Asks the view where it really is on the screen, apart from the sum above: 297 less the 43
    // scrolled is 254, and 10 below that is exactly the keyboard's top.
    const uik::Point bottom =
        s.m_txfDateofBirth->convertPointToScreen(uik::Point{0.0, s.m_txfDateofBirth->bounds().maxY()});
    EXPECT_LE(bottom.y + 10.0, 480.0 - 216.0);

    // Another field: the room is not added twice; the field higher up, whose point 10 below is
    // above the keyboard's top when the form is at its start (44 + 32 + 142 + 31 + 10 = 259),
    // scrolls back to the start.
    ASSERT_TRUE(s.m_txfPasswordVerify->becomeFirstResponder());
    EXPECT_EQ(s.m_ScrollView->contentSize().height, 404.0 + 165.0);
    // The offset goes back to 0 and does not stay at the last field's 43.
    EXPECT_EQ(s.m_ScrollView->contentOffset().y, 0.0);
    ASSERT_TRUE(s.m_txfDateofBirth->becomeFirstResponder());
    EXPECT_EQ(s.m_ScrollView->contentSize().height, 404.0 + 165.0);
    // 43 again and not 86, so the scrolling does not build up from field to field.
    EXPECT_EQ(s.m_ScrollView->contentOffset().y, 43.0);

    // Done removes the room.
    EXPECT_TRUE(s.m_txfDateofBirth->pressReturn());
    // Zero also marks the room as removed, so the next field to take the focus can add it again.
    EXPECT_EQ(s.keyboardScrollViewOffset(), 0.0);
    EXPECT_EQ(s.m_ScrollView->contentSize().height, 404.0);
    EXPECT_FALSE(uik::TextField::isKeyboardVisible());
}

// With no optional rows there is no profile to store, so the success answer alone ends the flow
// and the delegate hears "done new".
TEST_F(RegistrationScreenTest, WithoutOptionalRowsTheRegistrationFinishesAtOnceSignedIn)
{
    RegistrationViewController& s = openValid();
    // Must be set before the answer arrives, because delivering it finishes the flow at once.
    mSb.mbLoggedIn = true;
    const int id = submit(s);
    ASSERT_NE(id, 0);
    EXPECT_TRUE(mFlow->isLoading());
    mSb.deliver(248, id, fnd::Value(fnd::Dictionary{{"resultCode", "0"}}));
    EXPECT_EQ(mDelegate.mCalls, std::vector<std::string>{"done new"});
    EXPECT_EQ(countOf("changeUserProfile"), 0u);
    // The two privacy settings still go out, once each, although no profile is changed.
    EXPECT_EQ(countOf("setProfilePrivacy 4"), 1u);
    EXPECT_EQ(countOf("changeEmailVisibility 4"), 1u);
    EXPECT_EQ(telemetryOf(RegistrationController::K_FUNNEL_SIGN_UP).back(), "2 - Regist. Success|Game");
}

// The filled-in rows are sent as a profile change after the account exists, and the flow waits for
// the answer to that. Both answers end it the same way, since the registration itself has
// succeeded; a failed change just leaves its error in the flow's parameters.
TEST_F(RegistrationScreenTest, WithOptionalRowsTheRegistrationFinishesOnlyAfterTheProfileAnswer)
{
    for (const int answer : {243, 244}) {
        // The calls and profiles of the round before would upset the checks for an empty list and
        // for exactly one profile.
        mDelegate.mCalls.clear();
        mSb.mProfiles.clear();
        RegistrationViewController& s = openValid();
        mSb.mbLoggedIn = true;
        mSb.deliver(235, 3, OptionalFields({1, 2, 3}));
        s.m_txfRealname->setText("Ann Lee");
        s.m_txfPhoneNumber->setText("5551234567");
        // Female first and male second: the two boxes exclude each other, and the last one touched
        // wins.
        s.genderFemaleClicked();
        s.genderMaleClicked();
        EXPECT_TRUE(s.isGenderMale());
        EXPECT_FALSE(s.isGenderFemale());
        mSb.mTelemetry.clear();
        const int id = submit(s);
        mSb.deliver(248, id, fnd::Value(fnd::Dictionary{{"resultCode", "0"}}));
        // The registration has succeeded, but the delegate must not hear of it before the profile
        // is answered.
        EXPECT_TRUE(mDelegate.mCalls.empty()) << answer;
        // Guards the front() on the next line.
        ASSERT_EQ(mSb.mProfiles.size(), 1u);
        const IdentityUserProfile& profile = *mSb.mProfiles.front();
        EXPECT_EQ(profile.gender, IdentityUserProfile::K_GENDER_MALE);
        // The single name field is cut at its first space into first and last name.
        EXPECT_EQ(profile.first_name, "Ann");
        EXPECT_EQ(profile.last_name, "Lee");
        // The ten digits typed are sent in the grouped form.
        EXPECT_EQ(profile.mobileNumber, "(555) 123-4567");
        // One record for each row by its type, in the order gender, real name, phone.
        EXPECT_EQ(telemetryOf(RegistrationViewController::K_TELEMETRY_PROFILE_FIELD),
                  (std::vector<std::string>{"3|Filled In", "1|Filled In", "2|Filled In"}));
        EXPECT_TRUE(mFlow->isLoading());
        // Both rounds deliver the same error value, so the event code alone decides: 244 keeps the
        // error for the next screen, 243 does not.
        mSb.deliver(answer, lastRequest("changeUserProfile").second, Error(-21003));
        EXPECT_EQ(mDelegate.mCalls, std::vector<std::string>{"done new"}) << answer;
        EXPECT_EQ(mFlow->screenParameters()->contains("errorDictionary"), answer == 244);
        // Leaves the finished registration, so that the next round opens the screen anew.
        mFlow->gotoScreen(REG_SCREEN_ENTER_EMAIL, std::nullopt);
    }
}

// A refusal closes the loading view, shows an alert and leaves the player on the form. A code
// without a message of its own gets the network alert, and the flow then notes a network error.
TEST_F(RegistrationScreenTest, RefusalsShowTheirMessageAndUnknownCodesTheNetworkAlert)
{
    struct Case {
        int code;
        const char* alert;
        const char* label;
    } const cases[] = {
        {-20057, "No network", ""},
        {-20056, "E-mail taken", ""},
        {-20068, "Accept the terms", "TOS not accepted"},
        {-1, "No network", ""},
    };
    for (const Case& c : cases) {
        RegistrationViewController& s = openValid();
        // Drops what the opening logged, so that one record for the refusal is expected.
        mSb.mTelemetry.clear();
        const int id = submit(s);
        mSb.deliver(247, id, Error(c.code));
        EXPECT_FALSE(mFlow->isLoading()) << c.code;
        EXPECT_EQ(alertText(), c.alert) << c.code;
        // A code without a label is logged too, with the part before the bar left empty.
        EXPECT_EQ(telemetryOf(RegistrationViewController::K_TELEMETRY_REGISTRATION_FAILED),
                  std::vector<std::string>{std::string(c.label) + "|Game"})
            << c.code;
        EXPECT_EQ(mFlow->networkError(), std::string(c.alert) == "No network") << c.code;
        EXPECT_EQ(mFlow->getCurrentScreen(), REG_SCREEN_REGISTER);
        // Dismisses the alert through its button, as the player would, before the next case opens
        // the screen.
        mFlow->errorPopupClickedButtonAtIndex(0);
    }
}

// The country sets the box until the player has touched it. From then on a late or repeated answer
// must not change the choice, as that would sign somebody up again who had just declined.
TEST_F(RegistrationScreenTest, TheOptInFollowsTheCountryUntilThePlayerTouchesIt)
{
    // A country already known is used at opening, so no location is asked for.
    mSb.mCountry = "fr";
    RegistrationViewController& remembered = open();
    EXPECT_TRUE(remembered.isOptInOn());
    EXPECT_EQ(countOf("getIPLocation"), 0u);

    mSb.mCountry = std::nullopt;
    RegistrationViewController& s = open();
    // Off while the country is unknown: nobody is opted in on a guess.
    EXPECT_FALSE(s.isOptInOn());
    mSb.deliver(283, lastRequest("getIPLocation").second, fnd::Value("us"));
    EXPECT_TRUE(s.isOptInOn());
    EXPECT_EQ(s.m_BtnOptIn->imageForState(uik::K_CONTROL_STATE_NORMAL)->name(), "checked.png");
    s.optInClicked();
    EXPECT_FALSE(s.isOptInOn());
    // This country switched the box on a moment ago; after the touch it no longer does.
    mSb.deliver(283, 2, fnd::Value("US"));
    EXPECT_FALSE(s.isOptInOn());
}

// The sentence's links use a scheme of their own, which the screen catches and turns into document
// views. The terms are fetched when the screen opens and kept; the privacy policy is fetched when
// its link is tapped.
TEST_F(RegistrationScreenTest, TheAgreementLinksOpenTheDocumentsFetchedOnce)
{
    RegistrationViewController& s = open();
    EXPECT_EQ(s.m_TOSWebView->html(), "I agree to the <a href=\"zelk-doc://terms\">terms</a> and the <a "
                                      "href=\"zelk-doc://privacy\">privacy policy</a>");
    // The silent prefetch keeps the terms and shows nothing.
    mSb.deliver(198, lastRequest("getDocument tos").second,
                fnd::Value(fnd::Dictionary{{"content", "<p>terms</p>"},
                                           {"version", "termsandconditions/US/en"},
                                           {"resultCode", "0"}}));
    // The early fetch runs in the background: neither a document view nor the loading view may
    // appear.
    EXPECT_FALSE(s.documentView());
    EXPECT_FALSE(mFlow->isLoading());
    const size_t asked = mSb.mRequests.size();
    // False means that the web view does not follow the link itself; the screen has dealt with it.
    EXPECT_FALSE(s.m_TOSWebView->simulateLinkTap("zelk-doc://terms"));
    ASSERT_TRUE(s.documentView());
    EXPECT_EQ(s.documentView()->m_wbvWebView->html(), "<p>terms</p>");
    // The kept text was used, so no new request went out.
    EXPECT_EQ(mSb.mRequests.size(), asked);

    EXPECT_FALSE(s.m_TOSWebView->simulateLinkTap("zelk-doc://privacy"));
    EXPECT_EQ(lastRequest("getDocument").first, "getDocument privacy");
    EXPECT_TRUE(mFlow->isLoading());
    mSb.deliver(198, lastRequest("getDocument").second,
                fnd::Value(fnd::Dictionary{{"content", "<p>privacy</p>"}, {"version", "webprivacy/US/en"}}));
    EXPECT_FALSE(mFlow->isLoading());
    EXPECT_EQ(s.documentView()->m_wbvWebView->html(), "<p>privacy</p>");
    // The document hangs from the flow's own view and not from the registration form's.
    EXPECT_EQ(s.documentView()->view()->superview(), mFlow.get());

    s.actionLicense();
    mSb.deliver(197, lastRequest("getDocument").second, Error(-1));
    EXPECT_EQ(alertText(), "No network");
    // Any other tapped link never loads here; an allowed web link leaves for the system.
    EXPECT_FALSE(s.m_TOSWebView->simulateLinkTap("https://example.com/"));
    EXPECT_FALSE(s.m_TOSWebView->simulateLinkTap("javascript:alert(1)"));
    EXPECT_FALSE(s.m_TOSWebView->simulateLinkTap("https://elsewhere.example/"));
    // The three taps above return the same false, so this list is what tells them apart: the one
    // allowed address reached the system, the script and the other host did not.
    EXPECT_EQ(mApplication.openedURLs(), std::vector<std::string>{"https://example.com/"});
}

// Finds the link where the sentence is really laid out and touches it there, so it also covers the
// step from a point to a link, which a simulated tap skips.
TEST_F(RegistrationScreenTest, ATouchOnTheDrawnTermsLinkOpensTheTerms)
{
    RegistrationViewController& s = open();
    mSb.deliver(198, lastRequest("getDocument tos").second,
                fnd::Value(fnd::Dictionary{{"content", "<p>terms</p>"},
                                           {"version", "termsandconditions/US/en"},
                                           {"resultCode", "0"}}));
    uik::WebView& sentence = *s.m_TOSWebView;
    const std::vector<uik::WebView::TextPiece> pieces = sentence.textLayout();
    const auto link = std::find_if(pieces.begin(), pieces.end(), [](const uik::WebView::TextPiece& piece) {
        return piece.link == "zelk-doc://terms";
    });
    // Without a match the iterator points past the end and must not be followed.
    ASSERT_NE(link, pieces.end());
    EXPECT_EQ(link->text, "terms");
    // The middle of the drawn word, well away from the plain text on both sides.
    const uik::Point at{link->rect.midX(), link->rect.midY()};
    ASSERT_TRUE(sentence.touchBegan(at));
    sentence.touchEnded(at, true);
    ASSERT_TRUE(s.documentView());
    EXPECT_EQ(s.documentView()->m_wbvWebView->html(), "<p>terms</p>");
}

// Takes the password through a refused submission, a check on leaving the field, a server refusal
// and a success, since each of these writes alerts, statuses or telemetry that might carry it
// along.
TEST_F(RegistrationScreenTest, ThePasswordReachesOnlyTheRegistrationRequest)
{
    const std::string secret = "Secret-Pass-42";
    RegistrationViewController& s = openValid(secret);
    // Fifteen characters, still within the limit, so the mismatch is the one fault and the form
    // stops the submission itself.
    s.m_txfPasswordVerify->setText(secret + "x");
    s.actionSignIn();
    s.actionPasswordEditDidFinish();
    mFlow->closeErrorView();
    s.m_txfPasswordVerify->setText(secret);
    const int id = submit(s);
    mSb.deliver(247, id, Error(-20063));
    const int again = submit(s);
    mSb.mbLoggedIn = true;
    mSb.deliver(248, again, fnd::Value(fnd::Dictionary{{"resultCode", "0"}}));
    // Two entries for three submissions: the mismatched one never reached the switchboard, and the
    // retry after the refusal sent the password again.
    EXPECT_EQ(mSb.mPasswords, (std::vector<std::string>{secret, secret}));
    for (const std::string& request : mSb.mRequests)
        EXPECT_EQ(request.find(secret), std::string::npos) << request;
    expectNowhere(secret);
}

// The drawing in order, with positions on the whole view: the user name field at 46 in the form
// shows at 78, as the scroll view starts at 32. The three letters before the at sign were padded
// to "ann0". Empty fields appear as a fill with no text after it, and hidden or empty labels do
// not appear.
TEST_F(RegistrationScreenTest, GoldenLayoutOfTheRegistrationScreen)
{
    RegistrationViewController& s = open("ann@example.com");
    mSb.deliver(187, checkId(), Availability(true));
    mSb.deliver(236, 3, fnd::Value());
    const std::vector<std::string> golden = {
        "text 20,6.02344 165.797x21.9531 Create an account 18pt",
        "text 270.148,10.0977 26.7031x13.8047 Back 11pt",
        "text 10,40.5156 37.6094x14.9688 E-mail 12pt",
        "text 100,40.5156 115.906x14.9688 ann@example.com 12pt",
        "text 10,60.6797 98.4688x12.6406 Others can find you 10pt",
        "text 10,86.0156 65.2188x14.9688 User name 12pt",
        "fill 100,78 180x31",
        "text 100,84.8516 35.2344x17.2969 ann0 14pt",
        "image 285,83 20x20 confirm_verify.png",
        "text 100,109.016 156.094x14.9688 Use it or choose your own 12pt",
        "text 10,134.016 56.8125x14.9688 Password 12pt",
        "fill 100,126 180x31",
        "text 10,182.016 47.5x14.9688 Confirm 12pt",
        "fill 100,174 180x31",
        "text 10,230.016 23.2188x14.9688 Age 12pt",
        "fill 100,222 60x31",
        // The terms sentence with its two links, underlined, beside its box.
        "text 40,268 85.25x14.9688 I agree to the  12pt",
        "text 125.25,268 34.9688x14.9688 terms 12pt",
        "line 125.25,280.339 34.9688x0",
        "text 160.219,268 53.7344x14.9688  and the  12pt",
        "text 213.953,268 83.2031x14.9688 privacy policy 12pt",
        "line 213.953,280.339 83.2031x0",
        "image 10,273 25x21 checkbox.png",
        "text 40,324.516 88.0156x14.9688 Send me news 12pt",
        "image 10,323 25x21 checkbox.png",
        "text 56.2812,367.352 47.4375x17.2969 Cancel 14pt",
        "text 211.758,366.77 56.4844x18.4609 Sign up 15pt",
    };
    EXPECT_EQ(Drawn(*s.view()), golden);
}

// The statuses read on the dark form: an accepted suggestion in the form's white, a refusal red.
TEST_F(RegistrationScreenTest, TheUserNameStatusReadsOnTheDarkForm)
{
    RegistrationViewController& s = open("ann@example.com");
    mSb.deliver(187, checkId(), Availability(true));
    // The colour of an empty label would say nothing about what the player reads.
    ASSERT_FALSE(s.m_lblUsernameOk->text().empty()) << "the suggestion's status shows";
    EXPECT_EQ(s.m_lblUsernameOk->textColor(), uik::Color::white());
    // Two characters are too few, so the refusal comes from the local check and no answer has to
    // be delivered.
    s.m_txfUsername->setText("ab");
    s.actionUsernameEditDidFinish();
    EXPECT_NE(s.m_lblUsernameOk->textColor(), uik::Color::white()) << "a refusal is marked";
}

// With all three optional rows the password field's fill moves from 126 to 272, which is 146:
// three steps of 48 and the gender row's extra 2. The list follows the drawing order and not the
// height on the screen, so the optional rows come after the sign-up button, as they were added to
// the form last.
TEST_F(RegistrationScreenTest, GoldenLayoutOfTheOptionalRows)
{
    RegistrationViewController& s = open("ann@example.com");
    mSb.deliver(187, checkId(), Availability(true));
    mSb.deliver(235, 3, OptionalFields({1, 2, 3}));
    std::vector<std::string> drawn = Drawn(*s.view());
    // From the user-name status down to the age row.
    const auto first = std::find(drawn.begin(), drawn.end(),
                                 "text 100,109.016 156.094x14.9688 Use it or choose your own 12pt");
    // Both the range below and its length depend on this text being found.
    ASSERT_NE(first, drawn.end());
    const std::vector<std::string> golden = {
        "text 100,109.016 156.094x14.9688 Use it or choose your own 12pt",
        "text 10,280.016 56.8125x14.9688 Password 12pt",
        "fill 100,272 180x31",
        "text 10,328.016 47.5x14.9688 Confirm 12pt",
        "fill 100,320 180x31",
        "text 10,376.016 23.2188x14.9688 Age 12pt",
        "fill 100,368 60x31",
        "text 40,445 85.25x14.9688 I agree to the  12pt",
        "text 125.25,445 34.9688x14.9688 terms 12pt",
        "line 125.25,457.339 34.9688x0",
        "text 160.219,445 53.7344x14.9688  and the  12pt",
        "text 213.953,445 83.2031x14.9688 privacy policy 12pt",
        "line 213.953,457.339 83.2031x0",
        "image 10,450 25x21 checkbox.png",
        "text 40,501.516 88.0156x14.9688 Send me news 12pt",
        "image 10,500 25x21 checkbox.png",
        "text 56.2812,544.352 47.4375x17.2969 Cancel 14pt",
        "text 211.758,543.77 56.4844x18.4609 Sign up 15pt",
        "text 100,157.016 48.6406x14.9688 optional 12pt",
        "text 100,205.016 48.6406x14.9688 optional 12pt",
        "text 100,255.016 48.6406x14.9688 optional 12pt",
        "text 109.25,407.016 50.75x14.9688 Optional 12pt",
        "text 100,134.016 53.8906x14.9688 John Doe 12pt",
        "text 59.5781,134.016 35.4219x14.9688 Name 12pt",
        "text 55.625,182.016 39.375x14.9688 Mobile 12pt",
        "image 100,232 25x21 checkbox.png",
        "image 180,232 25x21 checkbox.png",
        "text 125,235.016 28.4375x14.9688 Male 12pt",
        "text 205,235.016 44.0625x14.9688 Female 12pt",
        "text 50.75,230.016 44.25x14.9688 Gender 12pt",
    };
    // Takes up to forty entries but never runs past the end. The thirty expected here are fewer
    // than that, so something extra drawn after the gender row fails the test as well.
    EXPECT_EQ(std::vector<std::string>(first, first + std::min<ptrdiff_t>(drawn.end() - first, 40)), golden);
}

} // namespace
