// The main controller's logo messages over the in-memory social stack: a fetched message shown in
// a bubble at the logo button (event 131, delayed), refused while another shows or while the logo
// is switched off (132), closed by its buttons or by the game (133 at once) with the telemetry of
// each, the press of the logo going to the bubble's button, the password reminder's and the
// welcome-back greeting's timers, and the bubble turning with the game.

#include <gtest/gtest.h>

#include <numbers>

#include "MainControllerFixture.h"
#include "zelkpromo/PromotionRecords.h"
#include "zelksocial/SocialControl.h"
#include "zelkui/SocialUiEvents.h"

namespace {

using uiTest::Telemetered;

// It notes what was asked and never answers. The tests post the answer as a notice, which lets
// them choose the message and the moment it arrives.
class MessageDataManager : public zelk::WEXLA_DataManagerLink {
public:
    void fetchLogoMessage(const std::optional<std::string>& type,
                          const std::optional<fnd::Dictionary>&) override
    {
        // A missing type is stored as a marker, so it can be told from an empty one.
        mFetched.push_back(type.value_or("<none>"));
    }
    void setUser(std::shared_ptr<zelk::SocialUser> user) override { mbUserSet = user != nullptr; }
    void notifyAvatarsLoaded() override { ++miAvatarCalls; }

    std::vector<std::string> mFetched;
    bool mbUserSet = false;
    int miAvatarCalls = 0;
};

// It builds the fetched record that a bubble is made from. Passing no button leaves the button
// title unset, which gives a bubble without a button; leaving the argument out gives one titled
// Go. The link leads to the friends screen, so a test can tell whether it was followed.
fnd::Value Message(int id, const std::string& type, std::optional<std::string> button = std::string("Go"))
{
    auto message = std::make_shared<zelk::LogoMessage>();
    message->m_messageId = id;
    message->m_messageType = fnd::Value(type);
    message->m_title = fnd::Value(std::string("Weekend cup"));
    message->m_body = fnd::Value(std::string("Race your friends"));
    if (button)
        message->m_buttonTitle = fnd::Value(*button);
    message->m_actionLink = fnd::Value(std::string("vypelmar://friends/myfriends"));
    return fnd::Value(fnd::ObjectRef(message));
}

// The control, the engine and the controller are joined up as in a running game: the game's calls
// enter through the control, and its events are collected by the in-memory stack.
class WEXLAUIMainLogoMessageTest : public testing::Test {
protected:
    WEXLAUIMainLogoMessageTest()
    {
        // The logo's picture is registered under its name with a known size, 57 x 57, before a
        // test shows the logo.
        uik::Image::registerNamed("logo_back_to_game_btn.png", {57, 57});
        mHarness.mStack.control().setGameWindow(mHarness.mpGameWindow.get());
        mHarness.mStack.sdk().setSocialUi(&mHarness.main());
    }

    zelk::WEXLAUIMainViewController& main() { return mHarness.main(); }
    zelk::SocialControl& control() { return mHarness.mStack.control(); }
    // Only the corner matters to these tests; the remaining arguments stay at neutral values.
    void ShowLogo(int position)
    {
        control().showPelmarUI(position, 0, std::nullopt, false, std::nullopt, 0, 0);
    }
    // The game asks for a message of the type, and the data manager answers with the message.
    void Deliver(const std::string& type, const fnd::Value& message)
    {
        // The request comes first and the answer second, as in the game. A null value as the
        // message stands for an answer without one.
        control().triggerPelmarMessage(type, std::nullopt);
        fnd::Dictionary info;
        info.set("fetchLogoMessage:overrideValues:", message);
        fnd::NotificationCenter::defaultCenter().post("DM_GET_LOGO_MESSAGE", fnd::Value(), info);
    }
    // The game's logo-message events (131, 132, 133) with their type datum, once delivered.
    std::vector<std::string> Events()
    {
        // Delayed events are delivered by letting one second pass, so a call also moves the timers
        // on by that second. The stack's list is never cleared here: each call returns everything
        // since the start of the test, which is why later expectations repeat earlier entries.
        mHarness.mStack.mSocial.mCore.mLoop.advance(1.0);
        std::vector<std::string> out;
        for (const zelkTest::GameEvent& e : mHarness.mStack.mSocial.mEvents)
            if (e.event >= zelk::K_EVENT_LOGO_MESSAGE_SHOWN && e.event <= zelk::K_EVENT_LOGO_MESSAGE_CLOSED)
                out.push_back(std::to_string(e.event) + " " +
                              (e.data.isNull() ? "(null)" : fnd::stringValue(e.data)));
        return out;
    }

    // Declared before the harness, which keeps its address.
    MessageDataManager mData;
    uiTest::MainControllerHarness mHarness{false, 0, "5.0", &mData};
};

TEST_F(WEXLAUIMainLogoMessageTest, AFetchedMessagePointsAtTheLogoAndTheGameHearsOfItAfterTheCall)
{
    // Position 1 is the top-right corner, hence a bubble whose centre lies to the left of the
    // logo's and below it.
    ShowLogo(1);
    Deliver("race_won", Message(5, "race_won"));
    EXPECT_EQ(mData.mFetched, std::vector<std::string>{"race_won"});
    ASSERT_TRUE(main().isLogoMessageShowing());
    const auto& bubble = main().logoMessageViewController();
    EXPECT_EQ(bubble->view()->superview(), mHarness.mpGameWindow.get())
        << "over the game, the UI being closed";
    EXPECT_EQ(bubble->arrowStyle(), 2);
    EXPECT_EQ(bubble->mTitleLblView->text(), "Weekend cup");
    EXPECT_EQ(bubble->mButtonView->currentTitle(), "Go");
    // The top-right logo's bubble hangs below and left of it, its background not mirrored.
    EXPECT_TRUE(bubble->mBackgroundView->transform().isIdentity());
    const uik::Point logo = main().logoButton()->center();
    EXPECT_LT(bubble->view()->center().x, logo.x);
    EXPECT_GT(bubble->view()->center().y, logo.y);
    EXPECT_EQ(main().logoMessageId(), 5);
    // The list is read directly, without advancing the loop. Calling Events() first would deliver
    // the event and hide the delay.
    EXPECT_EQ(mHarness.mStack.mSocial.mEvents.size(), 0u) << "delayed past the call";
    EXPECT_EQ(Events(), std::vector<std::string>{"131 race_won"});
}

TEST_F(WEXLAUIMainLogoMessageTest, AMessageWhileAnotherShowsIsRefusedAndTheVisibleOneStays)
{
    ShowLogo(0);
    Deliver("race_won", Message(5, "race_won"));
    // The first bubble is kept by the test, so the comparison shows that it is the same object and
    // wasn't replaced by an equal one.
    const auto first = main().logoMessageViewController();
    Deliver("new_car", Message(6, "new_car"));
    EXPECT_EQ(main().logoMessageViewController(), first);
    EXPECT_EQ(first->mTitleLblView->text(), "Weekend cup");
    // The refusal carries the type of the message turned away, new_car, and not that of the one on
    // show.
    EXPECT_EQ(Events(), (std::vector<std::string>{"131 race_won", "132 new_car"}));
}

TEST_F(WEXLAUIMainLogoMessageTest, WithTheLogoSwitchedOffAGlobalMessageIsRefusedAsTheLogoMessage)
{
    ShowLogo(0);
    // The switch goes on after the logo has been shown, so the refusal comes from the switch and
    // not from a missing logo.
    mHarness.mStack.mSocial.mSwitches.updateIfNewer(zelk::ServerSwitch::LogoDisabled, true, std::nullopt);
    control().triggerGlobalPelmarMessage();
    // A global request has no type of its own. The type in the refusal below is therefore taken
    // from the message that arrives.
    EXPECT_EQ(mData.mFetched, std::vector<std::string>{"<none>"});
    fnd::Dictionary info;
    info.set("fetchLogoMessage:overrideValues:", Message(9, zelk::SocialCache::K_GLOBAL_LOGO_TYPE));
    // The notice is posted by hand because Deliver would first make a request with a type.
    fnd::NotificationCenter::defaultCenter().post("DM_GET_LOGO_MESSAGE", fnd::Value(), info);
    EXPECT_FALSE(main().isLogoMessageShowing());
    EXPECT_EQ(Events(), std::vector<std::string>{"132 pelmar_logo_message"});
}

TEST_F(WEXLAUIMainLogoMessageTest, NoMessageANegativeIdOrNothingToPointAtAreToldApart)
{
    ShowLogo(0);
    // Three answers, three outcomes: no message is refused without a type, an id of -1 is refused
    // with the message's type, and a good message with nothing on screen to point at counts as
    // shown although no bubble appears.
    Deliver("race_won", fnd::Value());
    Deliver("race_won", Message(-1, "race_won"));
    EXPECT_FALSE(main().isLogoMessageShowing());
    control().hidePelmarUI();
    // Neither the UI nor the logo shows: no bubble, yet the message counts as shown.
    Deliver("race_won", Message(3, "race_won"));
    EXPECT_FALSE(main().isLogoMessageShowing());
    EXPECT_EQ(Events(), (std::vector<std::string>{"132 (null)", "132 race_won", "131 race_won"}));
}

TEST_F(WEXLAUIMainLogoMessageTest, TheCloseButtonRecordsTheIdAndTellsTheGameAtOnce)
{
    ShowLogo(0);
    Deliver("race_won", Message(5, "race_won"));
    // Called for its effect: it delivers the waiting 131. The close event is then the last in the
    // list and can be checked before the loop moves again.
    Events();
    main().logoMessageViewController()->mCloseButtonView->simulateTap();
    EXPECT_FALSE(main().isLogoMessageShowing());
    EXPECT_TRUE(mHarness.mpGameWindow->subviews().size() == 1u) << "only the logo is left";
    EXPECT_EQ(mHarness.mStack.mSocial.mEvents.back().event, 133) << "at once";
    EXPECT_EQ(Events(), (std::vector<std::string>{"131 race_won", "133 race_won"}));
    // The close is recorded under 80052 with the message's id, 5, as text.
    EXPECT_EQ(mHarness.telemetry(), (std::vector<Telemetered>{{80052, "5", ""}}));
    // The answer tells the caller whether a message was there to be dismissed; after the close
    // button there is none.
    EXPECT_TRUE(control().dismissPelmarMessage() == false) << "nothing left to dismiss";
}

TEST_F(WEXLAUIMainLogoMessageTest, TheActionButtonOpensTheUiOnTheMessagesLink)
{
    mHarness.giveFriends();
    ShowLogo(0);
    Deliver("race_won", Message(5, "race_won"));
    // The button closes the bubble, opens the UI and follows the message's link, so the friends
    // screen comes up instead of news.
    main().logoMessageViewController()->mButtonView->simulateTap();
    EXPECT_FALSE(main().isLogoMessageShowing());
    EXPECT_TRUE(main().isWEXLAUIShowing());
    EXPECT_EQ(main().getCurrentScreen(), zelk::WEXLAUIMainViewController::K_SCREEN_FRIENDS);
    EXPECT_EQ(main().getWexlaSource(), "Logo Message");
    const std::vector<Telemetered> recorded = mHarness.telemetry();
    // Opening a screen may record more after these two, so just the beginning and its order are
    // checked: the button first, then the opening with its source.
    ASSERT_GE(recorded.size(), 2u);
    EXPECT_EQ(recorded[0], (Telemetered{80051, "5", ""}));
    EXPECT_EQ(recorded[1], (Telemetered{80041, "Logo Message", ""}));
}

TEST_F(WEXLAUIMainLogoMessageTest, APressOnTheLogoGoesToTheBubblesButtonWhenItHasOne)
{
    mHarness.giveFriends();
    ShowLogo(0);
    Deliver("race_won", Message(5, "race_won"));
    const uik::Rect logo = main().logoButton()->frame();
    // The tap goes through the screen at the logo itself, not at the bubble, and still ends on the
    // friends screen.
    uik::Screen::main().tap({logo.midX(), logo.midY()});
    EXPECT_TRUE(main().isWEXLAUIShowing());
    EXPECT_EQ(main().getCurrentScreen(), zelk::WEXLAUIMainViewController::K_SCREEN_FRIENDS);
    const std::vector<Telemetered> recorded = mHarness.telemetry();
    ASSERT_GE(recorded.size(), 3u);
    // The press is recorded as a press of the corner button before it is passed on. The bubble's
    // button then adds its own two records, the same pair as when it is tapped directly.
    EXPECT_EQ(recorded[0], (Telemetered{80041, "Pelmar Corner Button", ""}));
    EXPECT_EQ(recorded[1], (Telemetered{80051, "5", ""}));
    EXPECT_EQ(recorded[2], (Telemetered{80041, "Logo Message", ""}));
}

TEST_F(WEXLAUIMainLogoMessageTest, APressWithABubbleWithoutButtonClosesItAndOpensTheUi)
{
    mHarness.giveFriends();
    ShowLogo(0);
    Deliver("race_won", Message(5, "race_won", std::nullopt));
    // With no button to pass the press to, the message's link isn't followed and the UI opens on
    // news.
    main().wexlaLogoPressed();
    EXPECT_FALSE(main().isLogoMessageShowing());
    EXPECT_TRUE(main().isWEXLAUIShowing());
    EXPECT_EQ(main().getCurrentScreen(), zelk::WEXLAUIMainViewController::K_SCREEN_NEWS);
    // The showing was still waiting when the close was told, so 133 stands before 131 although the
    // bubble appeared first.
    EXPECT_EQ(Events(), (std::vector<std::string>{"133 race_won", "131 race_won"}))
        << "the close is told at once, the showing on the next turn";
}

TEST_F(WEXLAUIMainLogoMessageTest, ThePasswordReminderClosesAfterTenSecondsWithTheLastFetchedType)
{
    ShowLogo(0);
    // The reminder is made by the UI itself and sits in the controller's view, whereas a fetched
    // message over a closed UI sits in the game's window.
    main().showLogoMessageEnterPassword();
    ASSERT_TRUE(main().isLogoMessageShowing());
    EXPECT_TRUE(main().isLocalLogoMessage());
    EXPECT_EQ(main().logoMessageViewController()->view()->superview(), main().view().get());
    // Nine seconds and then one more bracket the ten-second timer from both sides.
    mHarness.mStack.mSocial.mCore.mLoop.advance(9.0);
    EXPECT_TRUE(main().isLogoMessageShowing());
    mHarness.mStack.mSocial.mCore.mLoop.advance(1.0);
    EXPECT_FALSE(main().isLogoMessageShowing());
    EXPECT_FALSE(main().isLocalLogoMessage());
    EXPECT_EQ(Events(), std::vector<std::string>{"133 (null)"}) << "no message fetched yet";

    // A message is fetched now so that the events below have a type to report.
    Deliver("race_won", Message(5, "race_won"));
    Events();
    main().showLogoMessageLoggedIn();
    EXPECT_TRUE(main().isLocalLogoMessage()) << "the hint replaces the message";
    // Sixty seconds is far beyond the reminder's ten, so the signed-in hint has no such timer and
    // has to be closed by a call.
    mHarness.mStack.mSocial.mCore.mLoop.advance(60.0);
    EXPECT_TRUE(main().isLogoMessageShowing()) << "the hint stays";
    main().closeLogoMessage();
    // The two closes after 131 are different bubbles. The first is the fetched message making way
    // for the hint; the second is the hint, which has no type of its own and reports the last one
    // fetched.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"133 (null)", "131 race_won", "133 race_won", "133 race_won"}));
}

TEST_F(WEXLAUIMainLogoMessageTest, TheWelcomeBackGreetingShowsOnceAndGoesAfterFiveSeconds)
{
    ShowLogo(0);
    // An empty type means the greeting: nothing is fetched, but the user is handed over and the
    // avatars are asked for. The greeting waits for the notice that they are loaded.
    control().triggerPelmarMessage("", std::nullopt);
    EXPECT_TRUE(mData.mFetched.empty()) << "no type asks for the greeting";
    EXPECT_TRUE(mData.mbUserSet);
    EXPECT_EQ(mData.miAvatarCalls, 1);
    fnd::NotificationCenter::defaultCenter().post("DM_LOAD_AVATARS");
    ASSERT_TRUE(main().isLogoMessageShowing());
    EXPECT_EQ(main().logoMessageViewController()->mImageView->image(), nullptr) << "no avatar picture";
    // The need is cleared as soon as the greeting shows, so the next avatar notice neither repeats
    // nor disturbs it.
    EXPECT_FALSE(main().needsToShowWelcome());
    fnd::NotificationCenter::defaultCenter().post("DM_LOAD_AVATARS");
    EXPECT_TRUE(main().isLogoMessageShowing()) << "a later avatar load leaves the greeting";
    mHarness.mStack.mSocial.mCore.mLoop.advance(5.0);
    EXPECT_FALSE(main().isLogoMessageShowing());
    // The greeting is reported under its own type when it closes, and its showing is not told to
    // the game at all.
    EXPECT_EQ(Events(), std::vector<std::string>{"133 pelmar_logo_welcomeback"});

    // Naming the type outright is the same request as the empty type. The greeting is no longer
    // due, so the avatars aren't asked for again and the notice brings no bubble.
    control().triggerPelmarMessage("pelmar_logo_welcomeback", std::nullopt);
    EXPECT_EQ(mData.miAvatarCalls, 1) << "shown once per due period";
    fnd::NotificationCenter::defaultCenter().post("DM_LOAD_AVATARS");
    EXPECT_FALSE(main().isLogoMessageShowing());
}

TEST_F(WEXLAUIMainLogoMessageTest, TheBubbleTurnsWithTheGameAndKeepsPointingAtTheLogo)
{
    ShowLogo(3);
    Deliver("race_won", Message(5, "race_won"));
    const auto& bubble = main().logoMessageViewController();
    EXPECT_EQ(main().convertToPortraitLogoMessagePosition(), 3);
    // Orientation 2 is the game upside down, half a turn from upright.
    control().gameOrientationChanged(2);
    const uik::AffineTransform half = uik::AffineTransform::rotation(std::numbers::pi);
    // The turn is compared through the matrix entries with a small tolerance, because the sine of
    // the rounded pi isn't exactly 0.
    EXPECT_NEAR(bubble->view()->transform().a, half.a, 1e-9);
    EXPECT_NEAR(bubble->view()->transform().b, half.b, 1e-9);
    // In mode 0 the upside-down logo is turned into the top-right corner; the bubble follows it.
    const uik::Point logo = main().getLogoMessageAnchorPoint();
    EXPECT_EQ(logo, main().logoButton()->center());
    EXPECT_LT(bubble->view()->center().x, logo.x);
    EXPECT_GT(bubble->view()->center().y, logo.y);
}

TEST_F(WEXLAUIMainLogoMessageTest, TwoServerErrorsInARowGiveOnePopupAndOneRecord)
{
    mHarness.giveFriends();
    main().showWEXLAUI();
    // The record names the cause, which depends on whether the engine reports a connection, so the
    // expected text is chosen by the same question.
    const std::string state =
        mHarness.mStack.sdk().engine().isConnectedToNetwork() ? "Failed to Load" : "No connection";
    // Opening the UI has already left records, so the count is taken here and the tests below look
    // at what is added.
    const size_t before = mHarness.telemetry().size();
    fnd::NotificationCenter::defaultCenter().post("DM_SERVER_ERROR");
    fnd::NotificationCenter::defaultCenter().post("DM_SERVER_ERROR");
    EXPECT_EQ(mHarness.mLog.count("main errorPopup 1"), 1u);
    std::vector<Telemetered> recorded = mHarness.telemetry();
    ASSERT_EQ(recorded.size(), before + 1);
    // Besides the cause, the record holds the name of the screen on which the error appeared.
    EXPECT_EQ(recorded.back(), (Telemetered{80055, state, "Newsfeed"}));
    EXPECT_TRUE(main().isServerErrorShowing());

    // Closing ends the suppression: the third notice gives a second pop-up and a second record,
    // before + 2 in all.
    main().closePopupErrorMessage();
    fnd::NotificationCenter::defaultCenter().post("DM_SERVER_ERROR");
    EXPECT_EQ(mHarness.mLog.count("main errorPopup 1"), 2u) << "after the close the next one shows";
    EXPECT_EQ(mHarness.telemetry().size(), before + 2);
}

TEST_F(WEXLAUIMainLogoMessageTest, InsideTheUiTheBubblePointsAtTheBarsLogoAndIsRemadeOnAUniversalTurn)
{
    mHarness.giveFriends();
    // Mode 3 serves both orientations, so a turn from 1 to 3 changes the layout. The bubble has to
    // be built again for the new place of the logo.
    main().setWEXLAUIMode(3);
    main().showWEXLAUI();
    EXPECT_TRUE(main().rotationQuery(1));
    main().showLogoMessageLoggedIn();
    ASSERT_TRUE(main().isLogoMessageShowing());
    // The test keeps the first bubble alive, since it is compared with its successor after the
    // controller has dropped it.
    const auto first = main().logoMessageViewController();
    EXPECT_EQ(first->arrowStyle(), 2);
    EXPECT_EQ(first->view()->superview(), main().view().get());
    const uik::Rect logo = main().navBar()->mLogoImgView->frame();
    // The anchor is the middle of the bar's logo picture; the corner button over the game plays no
    // part while the UI is open.
    EXPECT_EQ(main().getLogoMessageAnchorPoint(), (uik::Point{logo.midX(), logo.midY()}))
        << "the navigation bar's logo in portrait";
    EXPECT_EQ(main().convertToPortraitLogoMessagePosition(), 0);

    EXPECT_TRUE(main().rotationQuery(3));
    ASSERT_TRUE(main().isLogoMessageShowing());
    EXPECT_NE(main().logoMessageViewController(), first);
    EXPECT_EQ(first->view()->superview(), nullptr);
    // The arrow changes from style 2 to 1 with the logo's new place, while the text is carried
    // over unchanged.
    EXPECT_EQ(main().logoMessageViewController()->arrowStyle(), 1);
    EXPECT_EQ(main().logoMessageViewController()->mMessageLblView->text(), first->mMessageLblView->text());
    EXPECT_EQ(main().view()->subviews().back(), main().logoMessageViewController()->view()) << "in front";
    // Going through the ordinary close would have sent a 133 to the game; the exchange must stay
    // unnoticed.
    EXPECT_EQ(Events(), std::vector<std::string>{}) << "remade, not closed";
}

} // namespace
