// The account flow's screens in the flow manager's own flow against the stand-in platform of
// AccountFlowFixture: the terms display's scrolling and its return to the acceptance screen, the
// account description's two choices, the account creation form (its keyboard limits, the password
// check, the server's refusals and their pop-ups, the opt-ins written after the account), the
// initial connect screen's road through connect, terms information, log-in and account
// information with its detours, and the connect-to-Ferroby screen's wait for the profile sync and
// the opt-in query.
#include <string>
#include <vector>

#include "AccountFlowFixture.h"
#include "SupportedCharactersScope.h"
#include "TestSupport/NetworkTestAccess.h"
#include "ZarvoLibNetwork/IProfileSyncSource.h"
#include "AcceptTOSScreen.h"
#include "ConnectToFerrobyScreen.h"
#include "CreateAccountDescriptionScreen.h"
#include "CreateAccountScreen.h"
#include "InitialConnectScreen.h"
#include "ShowTOSScreen.h"
#include "SignInEditBoxMenuEntry.h"
#include "TickerLayers.h"

namespace {

using namespace AccountFlowTest;
using namespace ZarvoLib;
namespace Buttons = Xna::Input::Buttons;

// ---- Terms display ----

class ShowTOSScreenTest : public AccountFlowFixture {
protected:
    static ShowTOSScreen* Screen() { return F::mShowTOSScreen; }
    // The mode and the document are written before the snap, so they are in place before the
    // screen runs its first frame. A failed ASSERT in here returns from this helper alone; the
    // test body then goes on with a screen that is not yet displaying text.
    void Enter(int document, int lastMode)
    {
        F::mAcceptTOSScreen->mLastMode = lastMode;
        Screen()->mDocument = document;
        F::SnapToScreen(F::E_SCREEN_SHOW_TOS);
        Frame();
        ASSERT_TRUE(RunUntil([] { return Screen()->getState() == ShowTOSScreen::E_STATE_DISPLAYING_TEXT; }));
    }
    // Holding is a press renewed before each frame, so the button counts as down for that many
    // frames in a row. The scroll tests rely on this to turn a frame count into a number of lines.
    void Hold(Buttons::EButtons button, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            Press(button);
            Frame();
        }
    }
    // The three readers below go through the live screen at each call, so a value read after a
    // Hold is the one that the last frame left.
    static float ScrollY() { return Screen()->getBodyText().getScrollY(); }
    static bool UpShown() { return Screen()->getUpArrow().getVisible(); }
    static bool DownShown() { return Screen()->getDownArrow().getVisible(); }

    // As a member, the reduced character set covers a test from before Enter until the fixture is
    // destroyed. The underscore case depends on it: with a set that held the accented letter or
    // the snowman, the expected body would be different.
    SupportedCharactersScope mCharacters{SupportedCharactersScope::K_PLAIN};
};

TEST_F(ShowTOSScreenTest, HoldingScrollsALineAFrameAndStopsAtEitherEndWithItsArrowHidden)
{
    std::u16string text;
    for (int i = 0; i < 40; ++i)
        text += u"Line " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"\n";
    mFake.tos = text;
    Enter(ShowTOSScreen::E_DOCUMENT_TERMS_OF_SERVICE, AcceptTOSScreen::E_MODE_CREATE_ACCOUNT);
    const CGt2dObjectText& body = Screen()->getBodyText();
    const float line = body.getTextHeight();
    // The scroll ends when the last line has reached the top of the box, not when the text's
    // bottom meets the box's bottom. With content 40 line heights tall, the end is 39 line
    // heights.
    const float end = body.getContentHeight() - line;
    ASSERT_GT(end, 10.0f * line) << "the text is longer than the box";
    EXPECT_EQ(ScrollY(), 0.0f);
    EXPECT_FALSE(UpShown());
    EXPECT_TRUE(DownShown());

    // Three frames of up from the top would give a negative offset without a lower clamp. The
    // exact comparison with zero is meant: the clamp has to land on the start itself.
    Hold(Buttons::DPadUp, 3);
    EXPECT_EQ(ScrollY(), 0.0f) << "up at the top keeps the top";
    EXPECT_FALSE(UpShown());
    EXPECT_TRUE(DownShown());

    // One frame of down moves by exactly one text height, and leaving the top is enough to bring
    // out the up arrow.
    Hold(Buttons::DPadDown, 1);
    EXPECT_FLOAT_EQ(ScrollY(), line);
    EXPECT_TRUE(UpShown());

    // The cast drops any fraction of a line and the five extra frames run past the end, which puts
    // the upper clamp to work. With an end of 39 lines this holds for 44 frames after the one line
    // already scrolled, so an unclamped scroll would reach 45.
    Hold(Buttons::DPadDown, static_cast<int>(end / line) + 5);
    EXPECT_FLOAT_EQ(ScrollY(), end) << "the last line at the top of the box";
    EXPECT_FALSE(DownShown());
    EXPECT_TRUE(UpShown());
    const Xna::Vector2 marker = Screen()->getScrollMarker().getPosition();
    // The marker's place is a function of the normalised scroll. Across, it starts 16 left of the
    // body and moves by the body's indent. Down, it travels the box height less its own height: a
    // box of 100 and a marker of 20 leave 80 of travel at a normalised scroll of 1.
    EXPECT_FLOAT_EQ(marker.X, body.getPosition().X - 16.0f + body.getIndent() * body.getScrollYNormalised());
    EXPECT_FLOAT_EQ(marker.Y, body.getPosition().Y +
                                  (body.getBoxHeight() - Screen()->getScrollMarker().getBoundingBoxSize().Y) *
                                      body.getScrollYNormalised());

    // The same count as on the way down overshoots the top as well, so this also checks that the
    // lower clamp holds after a long run and that the arrows swap back.
    Hold(Buttons::DPadUp, static_cast<int>(end / line) + 5);
    EXPECT_EQ(ScrollY(), 0.0f);
    EXPECT_FALSE(UpShown());
    EXPECT_TRUE(DownShown());
}

TEST_F(ShowTOSScreenTest, AShortTextShowsTheDownArrowUntilDownIsHeldAndNeverScrolls)
{
    // The text is set before Enter, because the screen has its body by the time it reports that it
    // is displaying text.
    mFake.privacy = u"Short.";
    Enter(ShowTOSScreen::E_DOCUMENT_PRIVACY_POLICY, AcceptTOSScreen::E_MODE_REVIEW_TERMS);
    EXPECT_TRUE(DownShown()) << "visible on entry even when the text fits";
    // Holding down is what brings the arrow up to date here. The offset stays at zero because
    // there is no further line to bring to the top, and the arrow goes once down has been tried.
    Hold(Buttons::DPadDown, 4);
    EXPECT_EQ(ScrollY(), 0.0f);
    EXPECT_FALSE(DownShown());
}

TEST_F(ShowTOSScreenTest, TheSelectorPicksTitleAndTextAndWhatTheFontsCannotDrawShowsAsUnderscores)
{
    // Three characters lie outside the plain set: the accented letter twice and the snowman. Each
    // becomes one underscore while the t, the spaces and the full stop stay, which gives "Terms
    // _t_ _.".
    mFake.tos = u"Terms \u00e9t\u00e9 \u2603.";
    mFake.privacy = u"Privacy.";
    // The document number picks title and body, while the mode stored on the acceptance screen
    // picks the subheading. The pairs vary both, so a mix-up of the two sources would show.
    const struct {
        int document;
        int lastMode;
        // K_NONE marks a case whose title is not compared. The case with document 0 uses it: it
        // expects an empty body and still the subheading of its mode.
        StringId::EStringId title;
        std::u16string body;
        StringId::EStringId subHeading;
    } cases[] = {
        {1, AcceptTOSScreen::E_MODE_CREATE_ACCOUNT, StringId::SIGN_IN_VIEW_TOS_TITLE, u"Terms _t_ _.",
         StringId::SIGN_IN_SUBHEADING_CREATE},
        {2, AcceptTOSScreen::E_MODE_REVIEW_TERMS, StringId::SIGN_IN_VIEW_PRIVACY_TITLE, u"Privacy.",
         StringId::SIGN_IN_SUBHEADING_SETTINGS},
        {0, AcceptTOSScreen::E_MODE_ASSOCIATE_ACCOUNT, StringId::K_NONE, u"",
         StringId::SIGN_IN_SUBHEADING_ASSOCIATE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        Enter(c.document, c.lastMode);
        if (c.title != StringId::K_NONE) {
            EXPECT_EQ(Screen()->getTitleText().getStringID(), c.title);
        }
        EXPECT_EQ(std::u16string(Screen()->getBodyText().getText().c_str()), c.body);
        EXPECT_EQ(Screen()->getSignInMenu().getTitleSubText().getStringID(), c.subHeading);
        // The press needs one frame to be taken in. RunWhileOn then runs the exit and returns the
        // screen that was reached.
        Press(Buttons::B);
        Frame();
        EXPECT_EQ(RunWhileOn(F::E_SCREEN_SHOW_TOS), F::E_SCREEN_ACCEPT_TOS);
        EXPECT_EQ(Screen()->mDocument, ShowTOSScreen::E_DOCUMENT_NONE) << "leaving clears the selector";
        // The acceptance screen keeps its mode as it is left: the next round leaves it first.
        F::SnapToScreen(F::E_SCREEN_BLANK_1);
        Frame();
        Frame();
    }
}

TEST_F(ShowTOSScreenTest, BackReturnsToTheAcceptanceScreenInTheModeItHadWhenItWasLeft)
{
    // Enter stores the review mode as the acceptance screen's last mode. The current mode is then
    // set to something else, so the review mode found at the end can have come from the stored
    // value and not from a field that nobody touched.
    Enter(ShowTOSScreen::E_DOCUMENT_TERMS_OF_SERVICE, AcceptTOSScreen::E_MODE_REVIEW_TERMS);
    F::mAcceptTOSScreen->mMode = AcceptTOSScreen::E_MODE_CREATE_ACCOUNT;
    Press(Buttons::B);
    Frame();
    EXPECT_EQ(Screen()->getState(), ShowTOSScreen::E_STATE_LEAVING);
    EXPECT_EQ(RunWhileOn(F::E_SCREEN_SHOW_TOS), F::E_SCREEN_ACCEPT_TOS);
    EXPECT_EQ(F::mAcceptTOSScreen->mMode, AcceptTOSScreen::E_MODE_REVIEW_TERMS);
    EXPECT_TRUE(F::mAcceptTOSScreen->getHasBackButton()) << "the review page";
}

// ---- Account description ----

class CreateAccountDescriptionScreenTest : public AccountFlowFixture {
protected:
    static CreateAccountDescriptionScreen* Screen() { return F::mCreateAccountDescriptionScreen; }
    static SignInMenu& Menu() { return Screen()->getSignInMenu(); }
    // Waiting for the idle state matters to the callers, which make their choices straight after
    // this. The keyboard test also needs idle as its starting point, since it checks that the
    // state has not moved.
    void Enter()
    {
        F::SnapToScreen(F::E_SCREEN_CREATE_ACCOUNT_DESCRIPTION);
        Frame();
        ASSERT_TRUE(
            RunUntil([] { return Screen()->getState() == CreateAccountDescriptionScreen::E_STATE_IDLE; }));
    }
};

TEST_F(CreateAccountDescriptionScreenTest,
       TheDescriptionNamesThePlayerAndCreateGoesToTheTermsInTheirNewAccountMode)
{
    // The string goes into the table before Enter, so the placeholder is there to be filled when
    // the screen builds its description. Sam is the player's name that the fixture supplies.
    mStrings.Put(StringId::SIGN_IN_CREATE_ACCOUNT_DESCRIPTION_TEXT,
                 u"Hello {0}, an account keeps your scores.");
    Enter();
    ASSERT_EQ(Menu().getNumEntries(), 3);
    EXPECT_EQ(Menu().GetEntryAt(0)->getId(), u"separator");
    EXPECT_EQ(Menu().GetEntryAt(1)->getId(), u"create_account");
    EXPECT_EQ(Menu().GetEntryAt(2)->getId(), u"decline");
    // The text keeps its string id although the displayed words have been formatted, so id and
    // content are checked apart.
    EXPECT_EQ(Screen()->getDescriptionText().getStringID(),
              StringId::SIGN_IN_CREATE_ACCOUNT_DESCRIPTION_TEXT);
    EXPECT_EQ(Screen()->getDescriptionText().getText(), u"Hello Sam, an account keeps your scores.");
    Choose(Menu(), u"create_account");
    EXPECT_EQ(Screen()->getState(), CreateAccountDescriptionScreen::E_STATE_ANIMATING_OUT);
    // The mode is already set when the choice has been handled, while this screen is still
    // animating out. It has to be there before the acceptance screen is reached.
    EXPECT_EQ(F::mAcceptTOSScreen->mMode, AcceptTOSScreen::E_MODE_CREATE_ACCOUNT);
    EXPECT_EQ(RunWhileOn(F::E_SCREEN_CREATE_ACCOUNT_DESCRIPTION), F::E_SCREEN_ACCEPT_TOS);
    EXPECT_TRUE(mFake.requests.empty());
}

TEST_F(CreateAccountDescriptionScreenTest, DeclineChosenTwiceStartsOneExitToTheSaveGameScreen)
{
    Enter();
    Choose(Menu(), u"decline");
    // The first choice marks the screen as leaving at once. The second one meets that mark, and
    // comparing the whole request list proves that it added no second cancel.
    EXPECT_TRUE(Screen()->getIsLeavingFlow());
    Choose(Menu(), u"decline");
    EXPECT_EQ(mFake.requests, (std::vector<std::string>{"CancelLogin"}))
        << "not logged in: the log-in is cancelled";
    // The cancel is answered with error 1, and the exit goes on regardless: the way out depends on
    // an answer having come, not on its success.
    Answer("CancelLogin", 1, -1);
    EXPECT_EQ(RunWhileOn(F::E_SCREEN_CREATE_ACCOUNT_DESCRIPTION), F::E_SCREEN_AUTOSAVE)
        << "a refused cancel leaves all the same";
}

TEST_F(CreateAccountDescriptionScreenTest, WhileTheKeyboardShowsTheStepsWaitButALostConnectionStillLeaves)
{
    Enter();
    // The keyboard is enabled before the choice is made, so the choice falls into the time when
    // steps are held back. Thirty frames without a change of state show that it is held and not
    // merely late.
    mKeyboard.setEnabled(true);
    Choose(Menu(), u"create_account");
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(Screen()->getState(), CreateAccountDescriptionScreen::E_STATE_IDLE);
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_CREATE_ACCOUNT_DESCRIPTION);
    // The keyboard is still enabled here. A single frame is enough for the loss to mark the screen
    // as leaving and to request the cancel, so that check does not stand behind the keyboard wait.
    mFake.disconnected = true;
    Frame();
    EXPECT_TRUE(Screen()->getIsLeavingFlow());
    EXPECT_TRUE(Requested("CancelLogin"));
}

// ---- Account creation ----

class CreateAccountScreenTest : public AccountFlowFixture {
protected:
    static CreateAccountScreen* Screen() { return F::mCreateAccountScreen; }
    static SignInMenu& Menu() { return Screen()->getSignInMenu(); }
    // The editing state is the one the form returns to after a refusal, so the tests can submit
    // again from the same starting point without entering the screen anew.
    void Enter()
    {
        F::SnapToScreen(F::E_SCREEN_CREATE_ACCOUNT);
        Frame();
        ASSERT_TRUE(
            RunUntil([] { return Screen()->getState() == CreateAccountScreen::E_STATE_EDITING_FORM; }));
    }
    // The cast gives null for an entry that is not an edit box, and also when the lookup yields
    // null. Callers assert on the result before they read a limit from it.
    static const SignInEditBoxMenuEntry* Box(const vystl::wstring& key)
    {
        return dynamic_cast<const SignInEditBoxMenuEntry*>(Menu().GetEntry(key));
    }
    // The pop-up's "ok".
    void Ok()
    {
        // The callback is static and gets the screen as its argument, so it is called directly in
        // place of a button press on the pop-up. That does not remove the pop-up, which is why it
        // is closed afterwards; otherwise a later look at the top pop-up could find the old one.
        CreateAccountScreen::OnPopupFinished_General(u"ok", Screen());
        ClosePopUps();
    }
};

TEST_F(CreateAccountScreenTest, TheFormStartsWithTheSuggestedEmailAndTheKeyboardKeepsToItsLimits)
{
    // The suggestion has to be in the fake before Enter, as the form already holds it in its
    // e-mail box when editing starts.
    mFake.suggestedEmail = u"sam@example.test";
    Enter();
    std::vector<std::u16string> keys;
    // The keys are gathered in menu order and compared as a whole, so a missing, extra or moved
    // entry fails the test.
    for (int i = 0; i < Menu().getNumEntries(); ++i)
        keys.emplace_back(Menu().GetEntryAt(i)->getId().c_str());
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"Email", u"Password", u"Confirm Password", u"separator",
                                                 u"Submit", u"Cancel"}));
    EXPECT_EQ(Menu().GetEnteredText(u"Email"), u"sam@example.test");
    const struct {
        const char16_t* key;
        int maximum;
        int type;
    } boxes[] = {{u"Email", 256, 2}, {u"Password", 16, 1}, {u"Confirm Password", 16, 1}};
    for (const auto& b : boxes) {
        // An ASSERT is used here because the next two lines dereference the box.
        ASSERT_NE(Box(b.key), nullptr);
        EXPECT_EQ(Box(b.key)->getMaxCharacters(), b.maximum);
        EXPECT_EQ(static_cast<int>(Box(b.key)->getEntryBoxType()), b.type);
    }
    // Input beyond the limit is cut off at its end and not refused as a whole. Of 300 characters
    // 256 stay, and of the twenty letters a to t the first sixteen, a to p, remain.
    Type(Menu(), u"Email", std::u16string(300, u'e'));
    EXPECT_EQ(Menu().GetEnteredText(u"Email").size(), 256u);
    Type(Menu(), u"Password", u"abcdefghijklmnopqrst");
    EXPECT_EQ(Menu().GetEnteredText(u"Password"), u"abcdefghijklmnop");
    Type(Menu(), u"Confirm Password", u"abcdefghijklmnopqrst");
    EXPECT_EQ(Menu().GetEnteredText(u"Confirm Password"), u"abcdefghijklmnop");
    EXPECT_EQ(Screen()->getState(), CreateAccountScreen::E_STATE_EDITING_FORM);
}

// The form's three tickers lie above the list's fades, and no other frame of the screen (its
// button prompts among them) shares a ticker's layer and is cut to that ticker's box.
TEST_F(CreateAccountScreenTest, OnlyEachTickersOwnTextLiesOnItsClipLayer)
{
    Enter();
    // The helper returns how many tickers it looked at. Comparing that with three keeps the check
    // from passing when it has found no ticker at all.
    EXPECT_EQ(SignInTest::ExpectEachTickerClipsOnlyItsOwnText(*Screen(), Menu()), 3);
}

TEST_F(CreateAccountScreenTest, PasswordsOfDifferentLengthsShowTheMismatchPopUpAndSendNothing)
{
    Enter();
    // The shorter password is the beginning of the longer one, 6 characters against 7. A
    // comparison that stopped at the shorter length would take them for equal.
    Type(Menu(), u"Password", u"secret");
    Type(Menu(), u"Confirm Password", u"secret1");
    Choose(Menu(), u"Submit");
    EXPECT_EQ(TopPopUpBody(), StringId::POPUP_PASSWORDS_DONT_MATCH);
    EXPECT_FALSE(Requested("CreateAccount"));
    // The mismatch is found before the form enters its waiting state, so there is no server answer
    // to wait for.
    EXPECT_EQ(Screen()->getState(), CreateAccountScreen::E_STATE_EDITING_FORM);
}

TEST_F(CreateAccountScreenTest, EmptyPasswordsAreSubmittedAndTheOptInsFollowTheAccount)
{
    mFake.suggestedEmail = u"sam@example.test";
    mFake.suggestedLanguage = u"fr";
    Enter();
    // Nothing has been typed, so both passwords are empty and therefore equal. They pass the match
    // check, and judging their length is left to the server.
    Choose(Menu(), u"Submit");
    EXPECT_EQ(Screen()->getState(), CreateAccountScreen::E_STATE_WAITING_FOR_SERVER);
    Frame();
    // The fake notes an account as e-mail, password and language joined by bars, so the empty
    // password shows as two bars side by side. The language comes from the platform's suggestion,
    // since the form has no box for it.
    ASSERT_EQ(mFake.createdAccounts, (std::vector<std::u16string>{u"sam@example.test||fr"}));
    // Answer supplies the result and the following frame lets the screen act on it. This pair of
    // steps is repeated throughout the tests.
    Answer("CreateAccount");
    Frame();
    ASSERT_TRUE(Requested("UpdateSpammablesOnServer"));
    // A created account does not end the visit: the screen stays until the opt-in request has been
    // answered too.
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_CREATE_ACCOUNT);
    Answer("UpdateSpammablesOnServer");
    Frame();
    EXPECT_EQ(Screen()->getState(), CreateAccountScreen::E_STATE_ANIMATING_OUT);
    EXPECT_EQ(RunWhileOn(F::E_SCREEN_CREATE_ACCOUNT), F::E_SCREEN_AUTOSAVE);
}

TEST_F(CreateAccountScreenTest, RefusalsShowTheirPopUpsAndOkReturnsToTheFormAsTyped)
{
    // Different server codes can share a pop-up, so both codes of the password and the e-mail
    // pairs are run: 38 and 42 for a password that is too short, 34 and 35 for an address in use.
    const struct {
        int error;
        StringId::EStringId body;
    } cases[] = {
        {38, StringId::POPUP_PASSWORD_TOO_SHORT}, {42, StringId::POPUP_PASSWORD_TOO_SHORT},
        {34, StringId::POPUP_EMAIL_ALREADY_USED}, {35, StringId::POPUP_EMAIL_ALREADY_USED},
        {37, StringId::POPUP_EMAIL_INVALID},
    };
    // The form is entered and filled once, outside the loop. Each later round submits what the
    // previous refusal left in the boxes, so lost input would fail there.
    Enter();
    Type(Menu(), u"Email", u"sam@example.test");
    Type(Menu(), u"Password", u"abc");
    Type(Menu(), u"Confirm Password", u"abc");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // The ids are looked up by request name. Without the clear, Answer could find the id of
        // the previous round's submission.
        mFake.ids.clear();
        Choose(Menu(), u"Submit");
        Frame();
        Answer("CreateAccount", c.error, 0x150001);
        Frame();
        EXPECT_EQ(TopPopUpBody(), c.body);
        // The waiting state lasts as long as the pop-up is up. It is the pop-up's callback, not
        // the refusal, that gives the form back.
        EXPECT_EQ(Screen()->getState(), CreateAccountScreen::E_STATE_WAITING_FOR_SERVER);
        EXPECT_FALSE(Screen()->getIsLeavingFlow());
        Ok();
        EXPECT_EQ(Screen()->getState(), CreateAccountScreen::E_STATE_EDITING_FORM);
        EXPECT_EQ(Menu().GetEnteredText(u"Email"), u"sam@example.test");
        EXPECT_EQ(Menu().GetEnteredText(u"Password"), u"abc");
        EXPECT_EQ(Menu().GetEnteredText(u"Confirm Password"), u"abc");
    }
    EXPECT_EQ(mFake.createdAccounts.size(), 5u) << "each submit sent again";
}

// A created account without a persona yet (17) gets one: the persona request answers into the
// same callbacks, so its success goes on to the opt-ins and the save-game screen, a repeated 17
// asks again, and its refusal is a refusal of the submission.
TEST_F(CreateAccountScreenTest, ACreatedAccountWithoutAPersonaGetsOneAndTheSignInGoesOn)
{
    // For the answers 17, 17, 0 the first goes to CreateAccount, the second to the first
    // AddPersona and the third to the second AddPersona, after which the opt-ins are requested.
    const struct {
        std::vector<int> answers; // to CreateAccount, then to each AddPersona
        bool signedIn;
    } cases[] = {{{17, 0}, true}, {{17, 17, 0}, true}, {{17, 99}, false}};
    for (const auto& c : cases) {
        // This makes a distinct number for each case: two answers ending in 0 give 200, three
        // ending in 0 give 300, and two ending in 99 give 299.
        SCOPED_TRACE(c.answers.size() * 100 + c.answers.back());
        // Requests and ids outlive a round because the fixture is the same. Left in place, the
        // opt-in request of an earlier round would satisfy or break this round's checks.
        mFake.requests.clear();
        mFake.ids.clear();
        Enter();
        Choose(Menu(), u"Submit");
        Frame();
        std::string last = "CreateAccount";
        for (int answer : c.answers) {
            Answer(last, answer, answer == 0 ? 0 : 0x120001);
            // The erase stands between answering the old request and the frame that may send the
            // next one. Earlier, Answer would have no id to use; later, it would wipe out the new
            // request, and without it the check below could pass on the old id.
            mFake.ids.erase("AddPersona");
            Frame();
            // An answer other than 17 closes the chain, whether success or refusal, so no further
            // persona request is expected after it.
            if (answer != 17)
                break;
            ASSERT_TRUE(Requested("AddPersona"));
            EXPECT_EQ(mFake.requests.back(), "AddPersona");
            EXPECT_EQ(PopUpManager::getNumPopUps(), 0);
            EXPECT_FALSE(Screen()->getIsLeavingFlow());
            last = "AddPersona";
        }
        if (!c.signedIn) {
            EXPECT_TRUE(Screen()->getIsLeavingFlow());
            // A refused persona must not lead to the opt-ins, although the account itself exists
            // by then.
            EXPECT_FALSE(Requested("UpdateSpammablesOnServer"));
            Frame();
            ASSERT_TRUE(Requested("CancelLogin"));
            Answer("CancelLogin");
            EXPECT_EQ(RunWhileOn(F::E_SCREEN_CREATE_ACCOUNT), F::E_SCREEN_AUTOSAVE);
            // This path leaves the list of created accounts uncleared. The refused case stands
            // last in the table, so no later round counts its account; a signed-in case added
            // after it would.
            continue;
        }
        ASSERT_TRUE(Requested("UpdateSpammablesOnServer"));
        EXPECT_EQ(mFake.createdAccounts.size(), 1u) << "the account is not asked for again";
        // Cleared for the next round, whose check again expects exactly one account.
        mFake.createdAccounts.clear();
        Answer("UpdateSpammablesOnServer");
        Frame();
        EXPECT_EQ(RunWhileOn(F::E_SCREEN_CREATE_ACCOUNT), F::E_SCREEN_AUTOSAVE);
    }
}

TEST_F(CreateAccountScreenTest, ALostConnectionShowsNoPopUpOfItsOwnAndOtherErrorsLeaveTheFlow)
{
    Enter();
    Choose(Menu(), u"Submit");
    Frame();
    // Error 2 here is the lost connection. The form neither shows a pop-up nor leaves by itself,
    // and the screen simply stays in its waiting state.
    Answer("CreateAccount", 2, 0x80000001);
    Frame();
    EXPECT_EQ(PopUpManager::getNumPopUps(), 0);
    EXPECT_FALSE(Screen()->getIsLeavingFlow());
    EXPECT_EQ(Screen()->getState(), CreateAccountScreen::E_STATE_WAITING_FOR_SERVER);

    // No pop-up is open at this point. The callback is called because it puts the form back into
    // its editing state, from which the second submission can be made.
    Screen()->OnPopupFinished_General(u"ok", Screen());
    mFake.ids.clear();
    Choose(Menu(), u"Submit");
    Frame();
    // Code 99 is not among the refusals the form answers with a pop-up of its own, so it takes the
    // general way out: leave the flow and cancel the log-in.
    Answer("CreateAccount", 99, 0x1234);
    Frame();
    EXPECT_TRUE(Screen()->getIsLeavingFlow());
    EXPECT_TRUE(Requested("CancelLogin"));
}

// An invalid password (21) that no field names is no e-mail already used: like any error the
// form does not answer itself, it leaves the flow with the connection error.
TEST_F(CreateAccountScreenTest, AnInvalidPasswordIsNoEmailAlreadyUsed)
{
    Enter();
    Choose(Menu(), u"Submit");
    Frame();
    Answer("CreateAccount", 21, 0x000C0001);
    Frame();
    EXPECT_NE(TopPopUpBody(), StringId::POPUP_EMAIL_ALREADY_USED);
    EXPECT_TRUE(Screen()->getIsLeavingFlow());
    EXPECT_TRUE(Requested("CancelLogin"));
}

// ---- Initial connect ----

class InitialConnectScreenTest : public AccountFlowFixture {
protected:
    static InitialConnectScreen* Screen() { return F::mInitialConnectScreen; }
    // One frame is run and nothing is waited for, unlike in the other fixtures. The tests differ
    // in which state they want to catch, so each one waits for its own.
    void Enter()
    {
        F::SnapToScreen(F::E_SCREEN_INITIAL_CONNECT);
        Frame();
    }
    // Frames until the screen has asked for something or left.
    void RunUntilRequests(size_t count)
    {
        // The count covers what the fake has recorded since it was last reset, whatever the
        // requests are called. Leaving the screen also ends the wait, so a screen that exits early
        // is caught by the checks that follow and not by a long run of frames.
        RunUntil([&] {
            return mFake.requests.size() >= count || F::GetCurrentMainScreen() != F::E_SCREEN_INITIAL_CONNECT;
        });
    }
};

TEST_F(InitialConnectScreenTest, EnteringWhileLoggedInGoesToTheSaveGameScreenWithoutARequest)
{
    // All three conditions are met before entry, so there is no step left to ask the platform for,
    // and the empty request list confirms it.
    mFake.connected = mFake.tosInfo = mFake.loggedIn = true;
    Enter();
    EXPECT_EQ(RunWhileOn(F::E_SCREEN_INITIAL_CONNECT), F::E_SCREEN_AUTOSAVE);
    EXPECT_TRUE(mFake.requests.empty());
}

TEST_F(InitialConnectScreenTest, TheRoadConnectsFetchesTheTermsInformationLogsInAndFetchesTheAccount)
{
    // The message is in place before the connect is answered, since the screen looks for it when
    // the connection succeeds.
    mFake.connectionError = u"Server notice";
    Enter();
    RunUntilRequests(1);
    ASSERT_EQ(mFake.requests, (std::vector<std::string>{"Connect"}));
    EXPECT_EQ(Screen()->getState(), InitialConnectScreen::E_STATE_WAITING_FOR_SERVER);
    Answer("Connect");
    // Answering a request does not change the fake's own state. The flag is set before the frame
    // so that the screen, when it handles the answer, finds itself connected and goes on to the
    // next step. The same order is kept for the terms information and the log-in.
    mFake.connected = true;
    Frame();
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1) << "the connection's message, once";
    EXPECT_EQ(mFake.connectionError, nullptr) << "and cleared";
    ClosePopUps();
    ASSERT_TRUE(Requested("FetchTosInfo"));
    Answer("FetchTosInfo");
    mFake.tosInfo = true;
    Frame();
    ASSERT_TRUE(Requested("LogIn"));
    EXPECT_EQ(Screen()->getSignInMenu().getHeadingText().getStringID(),
              StringId::SIGN_IN_CONNECT_CONNECTING_DOWNLOAD_LOGGING_IN_TITLE);
    Answer("LogIn");
    mFake.loggedIn = true;
    Frame();
    EXPECT_EQ(mFake.bootTelemetry, 1);
    ASSERT_TRUE(Requested("FetchAccountInfo"));
    Answer("FetchAccountInfo");
    EXPECT_EQ(RunWhileOn(F::E_SCREEN_INITIAL_CONNECT), F::E_SCREEN_AUTOSAVE);
    // Comparing the full list shows that the four steps ran in this order and that none was sent
    // twice.
    EXPECT_EQ(mFake.requests,
              (std::vector<std::string>{"Connect", "FetchTosInfo", "LogIn", "FetchAccountInfo"}));
}

TEST_F(InitialConnectScreenTest, ARunningSilentSignInIsWaitedForAndTheChecksStartOver)
{
    TestSupport::NetworkTestAccess::SetSignInRunning(*mNetwork.GetSilentSignInManager(), true);
    Enter();
    RunUntil([] { return Screen()->getState() == InitialConnectScreen::E_STATE_WAITING_FOR_SILENT_SIGN_IN; });
    // Ten frames with no request show that the screen really waits here and does not start a
    // sign-in beside the running one.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(Screen()->getState(), InitialConnectScreen::E_STATE_WAITING_FOR_SILENT_SIGN_IN);
    EXPECT_TRUE(mFake.requests.empty());
    // Being online is forbidden while the screen waits, after its first checks have passed. If it
    // resumed where it had stopped, it would miss the change and go on to connect; the pop-up
    // proves that the checks are repeated.
    mFake.onlineAllowed = false;
    TestSupport::NetworkTestAccess::SetSignInRunning(*mNetwork.GetSilentSignInManager(), false);
    Frame();
    EXPECT_EQ(TopPopUpBody(), StringId::POPUP_ONLINE_NOT_ALLOWED) << "the checks run again from the top";
    EXPECT_EQ(Screen()->getState(), InitialConnectScreen::E_STATE_POPUP);
    InitialConnectScreen::OnPopupFinished_Quit(u"ok", Screen());
    ClosePopUps();
    EXPECT_EQ(RunWhileOn(F::E_SCREEN_INITIAL_CONNECT), F::E_SCREEN_AUTOSAVE);
}

// The silent sign-in the screen waits for ends by losing the connection: the loss is told once, and
// the screen, now leaving the flow, starts no connect of its own that would fail on its way out
// and tell it a second time.
TEST_F(InitialConnectScreenTest, ASilentSignInLostWhileWaitedForLeavesWithoutAConnect)
{
    TestSupport::NetworkTestAccess::SetSignInRunning(*mNetwork.GetSilentSignInManager(), true);
    Enter();
    RunUntil([] { return Screen()->getState() == InitialConnectScreen::E_STATE_WAITING_FOR_SILENT_SIGN_IN; });
    // The sign-in ends and the connection is lost before the same frame, so the screen sees both
    // at once: a reason to start its checks again and a reason to leave.
    TestSupport::NetworkTestAccess::SetSignInRunning(*mNetwork.GetSilentSignInManager(), false);
    mFake.disconnected = true;
    Frame();
    // The loss is visible for one frame. With the flag down again, a connect attempt in the frames
    // that follow would have nothing to hold it back but the leaving mark.
    mFake.disconnected = false;
    EXPECT_TRUE(Screen()->getIsLeavingFlow());
    // The pop-up is left open on purpose, so the later count would rise to 2 if the loss were told
    // again.
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_FALSE(Requested("Connect"));
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1) << "told once";
}

TEST_F(InitialConnectScreenTest, TheSocialPlatformQuestionGoesOnOfflineOrOpensItsSignInAndResumes)
{
    mFake.signedInToFirstParty = false;
    Enter();
    RunUntil([] { return Screen()->getState() == InitialConnectScreen::E_STATE_POPUP; });
    ASSERT_EQ(PopUpManager::getNumPopUps(), 1);
    EXPECT_EQ(PopUpManager::getPopUp(0)->getBody().getHeading().getStringID(),
              StringId::POPUP_PELMAR_BENEFIT);
    InitialConnectScreen::OnPopupFinished_1stPartyLogin(u"yes", Screen());
    ClosePopUps();
    EXPECT_EQ(mFake.signInUIShown, 1);
    EXPECT_EQ(Screen()->getState(), InitialConnectScreen::E_STATE_WAITING_FOR_SIGN_IN_OPEN);
    // The UI does not open at once, so a frame passes in the opening state first. Opening and
    // closing are two separate waits, each ended by a change of the fake's flag.
    Frame();
    mFake.systemUIOpen = true;
    Frame();
    EXPECT_EQ(Screen()->getState(), InitialConnectScreen::E_STATE_WAITING_FOR_SIGN_IN_CLOSE);
    // The flag is raised beforehand so that its reset can be seen; had it been down from the
    // start, the check below would prove nothing.
    mNetwork.FlagHasSignedInThisBoot();
    mFake.signInChanged = true;
    mFake.signedInToFirstParty = true;
    // The UI closes before the same frame in which the user has changed and is signed in. One
    // frame then has to do both the resets and the first request of the sign-in.
    mFake.systemUIOpen = false;
    Frame();
    EXPECT_EQ(mFake.friendsListResets, 1) << "another user: the friends list and the flag are reset";
    EXPECT_FALSE(mNetwork.HasEverSignedInThisBoot());
    EXPECT_EQ(mFake.requests, (std::vector<std::string>{"Connect"})) << "then the sign-in starts";

    // "no" (or back) continues offline.
    F::SnapToScreen(F::E_SCREEN_MAIN_MENU);
    Frame();
    Frame();
    // The fresh fake drops the requests and counters of the first half. It is replaced only after
    // the screen has been left, so the second entry starts from default conditions.
    mFake = FakePlatform();
    mFake.signedInToFirstParty = false;
    Enter();
    RunUntil([] { return Screen()->getState() == InitialConnectScreen::E_STATE_POPUP; });
    InitialConnectScreen::OnPopupFinished_1stPartyLogin(u"no", Screen());
    ClosePopUps();
    EXPECT_EQ(RunWhileOn(F::E_SCREEN_INITIAL_CONNECT), F::E_SCREEN_AUTOSAVE);
    EXPECT_TRUE(mFake.requests.empty());
}

TEST_F(InitialConnectScreenTest, LogInAnswersForALogInPromptOrAPersonaChainASecondRequest)
{
    // With the connection and the terms information already there, the first request is the
    // log-in.
    mFake.connected = mFake.tosInfo = true;
    Enter();
    RunUntilRequests(1);
    // Each answer decides the next request, whichever request it belongs to: LogIn gets 14,
    // PelmarLogIn gets 17, AddPersona gets 14, PelmarLogIn gets 17, and the last AddPersona
    // succeeds. Both kinds occur twice, which shows that the chain is not limited to one of each.
    const struct {
        int error;
        const char* next;
    } chain[] = {{14, "PelmarLogIn"}, {17, "AddPersona"}, {14, "PelmarLogIn"}, {17, "AddPersona"}};
    std::string last = "LogIn";
    for (const auto& c : chain) {
        SCOPED_TRACE(c.error);
        Answer(last, c.error, 0);
        // The id goes after the old request has been answered and before the frame sends the new
        // one. From the third step on the names repeat, so a leftover id would make the check
        // below pass without a new request.
        mFake.ids.erase(c.next);
        Frame();
        ASSERT_TRUE(Requested(c.next));
        EXPECT_EQ(mFake.requests.back(), c.next);
        last = c.next;
    }
    Answer(last);
    Frame();
    EXPECT_EQ(mFake.requests.back(), "FetchAccountInfo") << "the same success callback";
}

TEST_F(InitialConnectScreenTest, TermsToAcceptLeadToTheAcceptanceOrTheDescriptionScreen)
{
    for (bool loginSucceeded : {true, false}) {
        SCOPED_TRACE(loginSucceeded);
        mFake = FakePlatform();
        mFake.connected = mFake.tosInfo = true;
        mFake.loginSucceeded = loginSucceeded;
        // The mode is cleared so that the associate mode checked below must have been set in this
        // round.
        F::mAcceptTOSScreen->mMode = AcceptTOSScreen::E_MODE_NONE;
        Enter();
        RunUntilRequests(1);
        // The same answer, 19, is given in both rounds. What separates them is whether the
        // platform reports that the log-in itself succeeded: if so the account is to be
        // associated, otherwise a new one is offered.
        Answer("LogIn", 19, 0);
        Frame();
        EXPECT_EQ(Screen()->getState(), InitialConnectScreen::E_STATE_ANIMATING_OUT);
        const F::EScreenState reached = RunWhileOn(F::E_SCREEN_INITIAL_CONNECT);
        if (loginSucceeded) {
            EXPECT_EQ(reached, F::E_SCREEN_ACCEPT_TOS);
            EXPECT_EQ(F::mAcceptTOSScreen->mMode, AcceptTOSScreen::E_MODE_ASSOCIATE_ACCOUNT);
        } else {
            EXPECT_EQ(reached, F::E_SCREEN_CREATE_ACCOUNT_DESCRIPTION);
        }
    }
}

TEST_F(InitialConnectScreenTest, AccountProblemsShowTheirPopUpAndTheGameGoesOnOffline)
{
    const struct {
        int error;
        StringId::EStringId body;
    } cases[] = {
        {20, StringId::POPUP_ACCOUNT_DEACTIVATED}, {30, StringId::POPUP_ACCOUNT_DEACTIVATED},
        {27, StringId::POPUP_TOO_YOUNG},           {29, StringId::POPUP_ACCOUNT_BANNED},
        {32, StringId::POPUP_ACCOUNT_BANNED},      {33, StringId::POPUP_ACCOUNT_DISABLED_ACCESS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Each round starts with a new fake, so the wait for one request finds this round's LogIn
        // and not an earlier one.
        mFake = FakePlatform();
        mFake.connected = mFake.tosInfo = true;
        Enter();
        RunUntilRequests(1);
        Answer("LogIn", c.error, 0);
        Frame();
        EXPECT_EQ(TopPopUpBody(), c.body);
        EXPECT_EQ(Screen()->getState(), InitialConnectScreen::E_STATE_POPUP);
        // The quit callback stands for the pop-up's button. Until it runs, the screen stays in its
        // pop-up state and does not leave.
        InitialConnectScreen::OnPopupFinished_Quit(u"ok", Screen());
        ClosePopUps();
        EXPECT_EQ(RunWhileOn(F::E_SCREEN_INITIAL_CONNECT), F::E_SCREEN_AUTOSAVE);
    }
}

// Every wait of the screen has its way back: the back button shows while it waits, and B leaves
// the flow (a log-in under way is cancelled first) for the save-game screen, offline.
TEST_F(InitialConnectScreenTest, EveryWaitShowsTheBackButtonAndBLeavesTheFlowOffline)
{
    // Each row names a waiting state and whether B has to cancel something there. Of the four,
    // only the wait for the server has a request under way.
    const struct {
        const char* what;
        InitialConnectScreen::EState state;
        bool cancelsLogIn;
    } cases[] = {
        {"a silent sign-in", InitialConnectScreen::E_STATE_WAITING_FOR_SILENT_SIGN_IN, false},
        {"the sign-in UI to open", InitialConnectScreen::E_STATE_WAITING_FOR_SIGN_IN_OPEN, false},
        {"the sign-in UI to close", InitialConnectScreen::E_STATE_WAITING_FOR_SIGN_IN_CLOSE, false},
        {"a server", InitialConnectScreen::E_STATE_WAITING_FOR_SERVER, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mFake = FakePlatform();
        // The running mark belongs to the network object, so replacing the fake does not reset it.
        // It is therefore set in each round and taken back at the round's end.
        TestSupport::NetworkTestAccess::SetSignInRunning(
            *mNetwork.GetSilentSignInManager(),
            c.state == InitialConnectScreen::E_STATE_WAITING_FOR_SILENT_SIGN_IN);
        // The two waits for the sign-in UI can be reached only through the question shown to a
        // player who is not signed in; the other two need that question to be skipped.
        mFake.signedInToFirstParty = c.state == InitialConnectScreen::E_STATE_WAITING_FOR_SILENT_SIGN_IN ||
                                     c.state == InitialConnectScreen::E_STATE_WAITING_FOR_SERVER;
        Enter();
        if (!mFake.signedInToFirstParty) {
            ASSERT_TRUE(RunUntil([] { return Screen()->getState() == InitialConnectScreen::E_STATE_POPUP; }));
            InitialConnectScreen::OnPopupFinished_1stPartyLogin(u"yes", Screen());
            ClosePopUps();
            // Set once the question has been answered. For the opening wait the flag stays false,
            // which holds the screen there; for the closing wait it is true, which carries it one
            // state further.
            mFake.systemUIOpen = c.state == InitialConnectScreen::E_STATE_WAITING_FOR_SIGN_IN_CLOSE;
        }
        ASSERT_TRUE(RunUntil([&] { return Screen()->getState() == c.state; }));
        // One more frame in the same state shows that the screen rests there and is not just
        // passing through when B is pressed.
        Frame();
        ASSERT_EQ(Screen()->getState(), c.state);
        EXPECT_TRUE(Screen()->getBackButton().getVisible());
        Press(Xna::Input::Buttons::B);
        Frame();
        EXPECT_FALSE(Screen()->getBackButton().getVisible());
        // The comparison works in both directions: the first three waits must not send a cancel,
        // and the server wait must.
        EXPECT_EQ(Requested("CancelLogin"), c.cancelsLogIn);
        if (c.cancelsLogIn)
            Answer("CancelLogin");
        EXPECT_EQ(RunWhileOn(F::E_SCREEN_INITIAL_CONNECT), F::E_SCREEN_AUTOSAVE);
        TestSupport::NetworkTestAccess::SetSignInRunning(*mNetwork.GetSilentSignInManager(), false);
    }
}

// A sign-in UI that never opens (the social platform is not there to show it) ends in the
// platform's unavailable pop-up within its bound, and at once when the platform says so.
TEST_F(InitialConnectScreenTest, ASignInUIThatDoesNotOpenEndsInTheUnavailablePopUp)
{
    // The bound is given in seconds and the fixture counts frames, 30 to a second. A bound of 10
    // seconds would be 300 frames.
    const int boundFrames = static_cast<int>(InitialConnectScreen::KF_SIGN_IN_UI_OPEN_TIMEOUT * 30.0f);
    for (const bool reportedUnavailable : {false, true}) {
        SCOPED_TRACE(reportedUnavailable);
        mFake = FakePlatform();
        mFake.signedInToFirstParty = false;
        Enter();
        ASSERT_TRUE(RunUntil([] { return Screen()->getState() == InitialConnectScreen::E_STATE_POPUP; }));
        InitialConnectScreen::OnPopupFinished_1stPartyLogin(u"yes", Screen());
        ClosePopUps();
        Frame();
        ASSERT_EQ(Screen()->getState(), InitialConnectScreen::E_STATE_WAITING_FOR_SIGN_IN_OPEN);
        if (reportedUnavailable) {
            mFake.pelmarUnavailable = true;
            Frame();
        } else {
            // The loop stops five frames short of the bound, and up to ten more are then allowed.
            // With a bound of 300 that is 295 frames of waiting here and a pop-up within the ten
            // after them; the margin takes up the few frames spent around answering the question.
            for (int i = 0; i < boundFrames - 5; ++i)
                Frame();
            EXPECT_EQ(Screen()->getState(), InitialConnectScreen::E_STATE_WAITING_FOR_SIGN_IN_OPEN)
                << "still within the bound";
            RunUntil(
                [] { return Screen()->getState() != InitialConnectScreen::E_STATE_WAITING_FOR_SIGN_IN_OPEN; },
                10);
        }
        EXPECT_EQ(Screen()->getState(), InitialConnectScreen::E_STATE_POPUP);
        EXPECT_EQ(TopPopUpBody(), StringId::PELMAR_UNAVAILABLE);
        InitialConnectScreen::OnPopupFinished_Quit(u"ok", Screen());
        ClosePopUps();
        EXPECT_EQ(RunWhileOn(F::E_SCREEN_INITIAL_CONNECT), F::E_SCREEN_AUTOSAVE);
        EXPECT_TRUE(mFake.requests.empty());
    }
}

TEST_F(InitialConnectScreenTest, TheConnectionLocationIsRetrievedOnce)
{
    Screen()->SetConnectionLocation(InitialConnectScreen::E_CONNECTION_LOCATION_SETTINGS);
    // Retrieving hands over the stored location and resets it, so the second call gives none. The
    // plain getter used in the settings test further down leaves it in place.
    EXPECT_EQ(Screen()->RetrieveConnectionLocation(), InitialConnectScreen::E_CONNECTION_LOCATION_SETTINGS);
    EXPECT_EQ(Screen()->RetrieveConnectionLocation(), InitialConnectScreen::E_CONNECTION_LOCATION_NONE);
}

// ---- Connect to Ferroby ----

// One level score waiting for upload until the sync marks it.
struct PendingScore : ZN::IProfileSyncSource {
    virtual ~PendingScore() = default;
    bool pending = true;
    std::uint32_t GetLoadedProfile() override { return 1; }
    // The same score is offered again at each call until it is marked as uploaded. A false return
    // leaves the report untouched.
    bool GetNextLevelRequiringSync(LevelReport& out) override
    {
        if (!pending)
            return false;
        out.mLevel = u"level";
        out.miModeTypeId = 100;
        out.miModeLevelId = 1;
        out.miScore = 10;
        return true;
    }
    // The level's name is ignored because there is just one score. Marking it is what lets the
    // sync run out of work.
    void SetPersonalBestUploaded(const vystl::wstring&) override { pending = false; }
    void SavePlayerProfiles() override { }
    // These four report that nothing is stored and leave their arguments unwritten, so the pending
    // score is the one thing this source gives the sync to do.
    bool GetSendResults(SendResults&) override { return false; }
    bool GetComplete(std::int64_t&, std::int32_t&) override { return false; }
    bool GetAbort(std::int64_t&) override { return false; }
    bool GetCancel(std::int64_t&) override { return false; }
    void ClearSendResults() override { }
    void ClearComplete() override { }
    void ClearAbort() override { }
    void ClearCancel() override { }
};

class ConnectToFerrobyScreenTest : public AccountFlowFixture {
protected:
    // The source is shared by the whole test program, so the previous one is kept for TearDown.
    // Left in place, the pointer to mScores would dangle once the fixture is destroyed.
    void SetUp() override
    {
        AccountFlowFixture::SetUp();
        mSavedSource = ZN::NetworkProfileSyncManager::GetSource();
        ZN::NetworkProfileSyncManager::SetSource(&mScores);
        // An uploaded report is noted under the name "report" with its id, so the tests can count
        // it and answer it like the fake's other requests.
        Input::mUploadGameReportDelegate = [](int id, int, int, int, int, int, bool) { Note("report", id); };
        mFake.connected = mFake.tosInfo = mFake.loggedIn = true;
        // The network object keeps its own log-in marks beside the fake platform's flags, so both
        // sides are brought to the logged-in state.
        TestSupport::NetworkTestAccess::SetLoggedInToServers(mNetwork, true);
        mNetwork.SetLoggedInToFerroby(true);
    }
    void TearDown() override
    {
        ZN::NetworkProfileSyncManager::SetSource(mSavedSource);
        AccountFlowFixture::TearDown();
    }
    static ConnectToFerrobyScreen* Screen() { return F::mConnectToFerrobyScreen; }
    void Enter()
    {
        F::SnapToScreen(F::E_SCREEN_CONNECT_TO_FERROBY);
        Frame();
    }
    // Counts how often a request was sent, where Requested tells just whether it was. The check
    // against a second sync needs the number.
    int Count(const std::string& request) const
    {
        int n = 0;
        for (const std::string& r : mFake.requests)
            n += r == request ? 1 : 0;
        return n;
    }

    PendingScore mScores;
    ZN::IProfileSyncSource* mSavedSource = nullptr;
};

TEST_F(ConnectToFerrobyScreenTest, ARunningSyncIsNotStartedTwiceAndBothWaitsEndInEitherOrder)
{
    // The two waits are independent, so both orders are run: first the query and then the upload
    // report, then the other way round.
    for (bool queryFirst : {true, false}) {
        SCOPED_TRACE(queryFirst);
        mFake.requests.clear();
        mFake.ids.clear();
        // The previous round's sync has marked the score as uploaded. Without setting it back,
        // Start would have nothing to upload and the manager would not stay busy.
        mScores.pending = true;
        // The sync is started before the screen is entered, so the screen meets it already
        // running. The assertion after it makes sure of that; with an idle manager the count of
        // one report would prove nothing.
        mNetwork.GetProfileSyncManager()->Start();
        ASSERT_FALSE(mNetwork.GetProfileSyncManager()->IsIdle());
        F::mInitialConnectScreen->SetConnectionLocation(
            InitialConnectScreen::E_CONNECTION_LOCATION_MAIN_MENU);
        Enter();
        RunUntil([] { return Screen()->getState() == ConnectToFerrobyScreen::E_STATE_WAITING; });
        RunUntil([&] { return Requested("query"); });
        EXPECT_EQ(Count("report"), 1) << "the running sync is waited for, not started again";
        EXPECT_TRUE(mNetwork.IsLoggedInToFerroby());
        Answer(queryFirst ? "query" : "report");
        // Five frames give the first answer time to take effect, so a screen that was content with
        // one of the two would have begun to leave by now.
        for (int i = 0; i < 5; ++i)
            Frame();
        EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_CONNECT_TO_FERROBY) << "one of two is not enough";
        EXPECT_FALSE(Screen()->getIsLeavingFlow());
        Answer(queryFirst ? "report" : "query");
        EXPECT_EQ(RunWhileOn(F::E_SCREEN_CONNECT_TO_FERROBY), F::E_SCREEN_MAIN_MENU)
            << "the flow returns where it was entered from";
        EXPECT_TRUE(Profile::getSeenConnectToFerrobyMessage());
        EXPECT_TRUE(mNetwork.HasEverSignedInThisBoot());
        // What the main menu asked for is answered before the next round.
        AnswerAll();
        for (int i = 0; i < 5; ++i)
            Frame();
    }
}

TEST_F(ConnectToFerrobyScreenTest, FromTheSettingsScreenALoggedInPlayerGoesToTheAccountSettingsPage)
{
    // With no score to upload, the sync has nothing to wait for, and answering the query is enough
    // to let the screen go on.
    mScores.pending = false;
    F::mInitialConnectScreen->SetConnectionLocation(InitialConnectScreen::E_CONNECTION_LOCATION_SETTINGS);
    Enter();
    RunUntil([&] { return Requested("query"); });
    Answer("query");
    EXPECT_EQ(RunWhileOn(F::E_SCREEN_CONNECT_TO_FERROBY), F::E_SCREEN_ACCEPT_TOS);
    EXPECT_EQ(F::mAcceptTOSScreen->mMode, AcceptTOSScreen::E_MODE_ACCOUNT_SETTINGS);
    EXPECT_EQ(F::mInitialConnectScreen->getConnectionLocation(),
              InitialConnectScreen::E_CONNECTION_LOCATION_SETTINGS)
        << "read, not retrieved";
}

TEST_F(ConnectToFerrobyScreenTest, AQueryLeftPendingByALostConnectionIsReplacedOnTheNextVisit)
{
    mScores.pending = false;
    F::mInitialConnectScreen->SetConnectionLocation(InitialConnectScreen::E_CONNECTION_LOCATION_MAIN_MENU);
    Enter();
    RunUntil([&] { return Requested("query"); });
    // The id is kept to tell the old query from the new one on the second visit.
    const int firstQuery = mFake.ids["query"];
    // The connection goes, and the platform fails the query it was running.
    mFake.disconnected = true;
    // The result is written straight under the first query's id, with error 2, in the same step as
    // the loss of the connection. The old query thus has an answer waiting that the second visit
    // must not take for its own.
    mFake.results[firstQuery] = {2, 0};
    EXPECT_EQ(RunWhileOn(F::E_SCREEN_CONNECT_TO_FERROBY), F::E_SCREEN_MAIN_MENU);
    mFake.disconnected = false;
    Frame();
    // Without this the wait below would end at once on the old id.
    mFake.ids.erase("query");
    // Set again so that the second exit, too, has the main menu as its known destination.
    F::mInitialConnectScreen->SetConnectionLocation(InitialConnectScreen::E_CONNECTION_LOCATION_MAIN_MENU);
    Enter();
    ASSERT_TRUE(RunUntil([&] { return Requested("query"); }));
    EXPECT_NE(mFake.ids["query"], firstQuery) << "a new query";
    // The old query's failed result is still in the fake during these frames. If the screen were
    // still tied to that id, it would stop waiting and leave here.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(F::GetCurrentMainScreen(), F::E_SCREEN_CONNECT_TO_FERROBY) << "it waits for the new query";
    Answer("query");
    EXPECT_EQ(RunWhileOn(F::E_SCREEN_CONNECT_TO_FERROBY), F::E_SCREEN_MAIN_MENU);
}

} // namespace
