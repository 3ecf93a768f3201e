// The main controller's composers over the in-memory social stack: the text-message and mail
// composers with the default invitation, the error pop-up of a device that cannot send, the ends
// of a composer (the generic error after a failed send, the frame put back), and the link about
// the game.

#include <gtest/gtest.h>

#include "MainControllerFixture.h"
#include "uik/Composers.h"
#include "zelkui/SocialUiEvents.h"
#include "WEXLA_InvitationText.h"
#include "WEXLA_PopupMessageManager.h"

namespace {

using Main = zelk::WEXLAUIMainViewController;

// One KEY=text pair per line. The expectations below compare against these exact words, so a text
// changed here must be changed there too.
constexpr const char* K_COMPOSER_TEXTS =
    "WEXLA_ERROR_ERROR_TITLE_STR=Error\n"
    "WEXLA_NEWS_DISMISS_STR=Dismiss\n"
    "WEXLA_STRING_JOIN_WEXLA_TITLE_STR=Join us\n"
    "WEXLA_STRING_JOIN_WEXLA_STR=Play with your friends.\n"
    "WEXLA_EMAIL_INVITE_SUBJECT_STR=Come and play\n"
    "WEXLA_FRIENDS_DEVICE_DOESNT_SUPPORT_TEXT_MSG_STR=No text messages here\n"
    "WEXLA_FRIENDS_EMAIL_ACCOUNT_NOT_SETUP_ON_DEVICE_STR=No mail account\n";

// Each test starts with the UI already open, friends present and both kinds of sending allowed.
// The composers are not shown for real: the shared registry keeps those that were opened, and a
// test ends one by calling finish on it.
class WEXLAUIMainComposersTest : public testing::Test {
protected:
    WEXLAUIMainComposersTest()
    {
        // The string manager is shared by the whole process and may still hold another test's
        // texts. It is dropped before the bundle is put in place and before the UI opens, so the
        // titles read from then on are the ones above.
        zelk::WEXLA_StringManager::destroySharedInstance();
        mpBundle = uiTest::UseEnglishStrings(mFolder, K_COMPOSER_TEXTS);
        composers().setCanSendText(true);
        composers().setCanSendMail(true);
        main().setGameWindow(mHarness.mpGameWindow.get());
        mHarness.giveFriends();
        main().showWEXLAUI();
    }
    // Opened composers and the sending switches live in a shared registry, so they are cleared for
    // the next test. This body runs before the members are destroyed, while the main controller
    // still exists.
    ~WEXLAUIMainComposersTest() override { uik::ComposerRegistry::shared().reset(); }

    Main& main() { return mHarness.main(); }
    static uik::ComposerRegistry& composers() { return uik::ComposerRegistry::shared(); }
    static zelk::WEXLA_PopupMessageManager& popups()
    {
        return zelk::WEXLA_PopupMessageManager::getSharedInstance();
    }
    // Without a pop-up it returns a marker text instead of reading through a null pointer, so a
    // comparison fails with a readable message.
    std::string errorMessage()
    {
        const auto error = popups().current();
        return error ? error->mMessageLblView->text() : "<no pop-up>";
    }

    // The folder is declared first and so destroyed last, after the bundle made from it and after
    // the harness.
    TestSupport::TempDir mFolder;
    std::unique_ptr<fnd::Bundle> mpBundle;
    uiTest::MainControllerHarness mHarness;
};

TEST_F(WEXLAUIMainComposersTest, TheDefaultInvitationIsASmallDocumentInTheCurrentLanguage)
{
    // The heading and the paragraph come from the two join texts of the fixture. The spaces before
    // and after the document are part of the result.
    const std::string html = zelk::GetHTMLMessage();
    EXPECT_EQ(html,
              " <!DOCTYPE html><html><head><title></title></head><body><h1>Join us</h1><p>Play with your "
              "friends.</p><p><img src=\"http://www.vymobile.example:89/prodsearch/images/logo.gif\" "
              "alt=\"Vy Mobile\"></p></body></html> ");
}

TEST_F(WEXLAUIMainComposersTest, ATextMessageWithoutBodyCarriesTheDefaultInvitationAsPlainBody)
{
    // The first argument is the recipient and the second the body; both are left out here. The
    // message body receives the HTML document as it is, tags included.
    main().openSMSClient(std::nullopt, std::nullopt);
    ASSERT_EQ(composers().messageComposers().size(), 1u);
    const auto& composer = composers().messageComposers().front();
    EXPECT_EQ(main().presentedViewController(), composer);
    EXPECT_EQ(composer->body(), zelk::GetHTMLMessage());
    EXPECT_TRUE(composer->recipients().empty());
    EXPECT_TRUE(main().isComposingMailOrSMS());
    // The status bar is shown for as long as the composer is up and hidden again once it finishes.
    EXPECT_FALSE(mHarness.mApplication.isStatusBarHidden());
    EXPECT_TRUE(main().rotationQuery(3)) << "a composer in mode 0 accepts landscape";
    EXPECT_FALSE(main().rotationQuery(2));

    // Finishing stands for the user's end of the composer. A sent message dismisses it, clears the
    // composing state, puts the view back on the main rectangle and raises no pop-up.
    composer->finish(uik::ComposeResult::Sent);
    EXPECT_EQ(main().presentedViewController(), nullptr);
    EXPECT_FALSE(main().isComposingMailOrSMS());
    EXPECT_TRUE(mHarness.mApplication.isStatusBarHidden());
    EXPECT_EQ(popups().current(), nullptr);
    EXPECT_EQ(main().view()->frame(), main().getMainRect());

    // An empty recipient is kept as one.
    main().openSMSClient(std::string(), std::string("Hi"));
    EXPECT_EQ(composers().messageComposers().back()->recipients(), std::vector<std::string>{""});
    EXPECT_EQ(composers().messageComposers().back()->body(), "Hi");
}

TEST_F(WEXLAUIMainComposersTest, MailTakesTheSubjectAnHtmlBodyAndARecipientOnlyWhenGiven)
{
    // Mail treats an empty address differently from a text message: here it gives no recipient at
    // all, while openSMSClient keeps it as one empty entry.
    main().openEmailClient(std::string(), std::nullopt);
    ASSERT_EQ(composers().mailComposers().size(), 1u);
    const auto& mail = composers().mailComposers().front();
    EXPECT_TRUE(mail->toRecipients().empty()) << "an empty address gives no recipient";
    EXPECT_EQ(mail->subject(), "Come and play");
    EXPECT_EQ(mail->body(), zelk::GetHTMLMessage());
    EXPECT_TRUE(mail->isBodyHTML());
    mail->finish(uik::ComposeResult::Cancelled);
    EXPECT_EQ(popups().current(), nullptr) << "a cancelled mail is no error";

    main().openEmailClient(std::string("bo@example.com"), std::string("<p>Hi</p>"));
    // The registry keeps the finished first mail, so the new one is taken from the back.
    const auto& second = composers().mailComposers().back();
    EXPECT_EQ(second->toRecipients(), std::vector<std::string>{"bo@example.com"});
    EXPECT_EQ(second->body(), "<p>Hi</p>");
    second->finish(uik::ComposeResult::Failed);
    ASSERT_NE(popups().current(), nullptr) << "a failed send ends with the generic error";
    EXPECT_FALSE(main().isComposingMailOrSMS());
}

TEST_F(WEXLAUIMainComposersTest, ADeviceThatCannotSendGetsTheErrorPopupAndNoComposer)
{
    // A row picks the kind of message and one of two obstacles. With classThere set the composer
    // exists but sending is forbidden; without it sending is allowed but the composer is missing.
    // Both obstacles must lead to the same text.
    struct Case {
        bool sms;
        bool classThere;
        const char* message;
    };
    for (const Case& c :
         {Case{true, true, "No text messages here"}, Case{true, false, "No text messages here"},
          Case{false, true, "No mail account"}, Case{false, false, "No mail account"}}) {
        // Each pass starts without composers and without the previous pass's pop-up. Otherwise the
        // text checked below could be the one left by the row before.
        composers().reset();
        popups().closePopupErrorMessage();
        // A class that is there cannot send; a missing one fails although sending is allowed.
        composers().setMessageAvailable(c.sms ? c.classThere : true);
        composers().setCanSendText(c.sms ? !c.classThere : true);
        // The other kind of composer stays fully able to send, so the error can only come from the
        // kind under test.
        composers().setMailAvailable(c.sms ? true : c.classThere);
        composers().setCanSendMail(c.sms ? true : !c.classThere);
        if (c.sms)
            main().openSMSClient(std::string("555"), std::nullopt);
        else
            main().openEmailClient(std::string("a@b.example"), std::nullopt);
        EXPECT_EQ(errorMessage(), c.message) << c.sms << c.classThere;
        EXPECT_EQ(popups().current()->mButton1View->currentTitle(), "Dismiss");
        // The obstacle is found before anything is presented: no composer is made, and the
        // composing state isn't left on.
        EXPECT_TRUE(composers().messageComposers().empty() && composers().mailComposers().empty());
        EXPECT_EQ(main().presentedViewController(), nullptr);
        EXPECT_FALSE(main().isComposingMailOrSMS());
    }
}

TEST_F(WEXLAUIMainComposersTest, AFailedTextMessageInPhoneLandscapeWithAPortraitShapedViewTakesTheScreen)
{
    // The view's frame and the screen's bounds are changed after the composer has opened, so it is
    // the end of the composer that meets an upright 320 x 480 view on a 480 x 320 screen. It then
    // takes the screen's bounds, and the failed send still raises its pop-up.
    main().setWEXLAUIMode(1);
    main().openSMSClient(std::nullopt, std::string("Hi"));
    main().view()->setFrame(uik::Rect(0, 0, 320, 480));
    uik::Screen::main().setBounds(uik::Rect(0, 0, 480, 320));
    composers().messageComposers().back()->finish(uik::ComposeResult::Failed);
    EXPECT_EQ(main().view()->frame(), uik::Rect(0, 0, 480, 320));
    EXPECT_NE(popups().current(), nullptr);
}

TEST_F(WEXLAUIMainComposersTest, TheLinkAboutTheGameTellsTheGameAndLeavesTheUi)
{
    // The link's event is looked for anywhere in the list, since other events are recorded around
    // it. The UI events are compared exactly: 122 belongs to the opening in the fixture and 123 to
    // leaving, once each.
    main().gameAboutLinkPressed();
    bool told = false;
    for (const zelkTest::GameEvent& e : mHarness.mStack.mSocial.mEvents)
        told = told || e.event == zelk::K_EVENT_ABOUT_GAME_PRESSED;
    EXPECT_TRUE(told);
    EXPECT_EQ(mHarness.uiEvents(), (std::vector<int>{122, 123}));
}

} // namespace
