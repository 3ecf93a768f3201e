#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "uik/TextMetrics.h"

using namespace zelk;
using uiTest::PopupFixture;

namespace {

// The texts one after another (GCC 12 warns wrongly on some operator+ chains at -O3).
std::string Join(std::initializer_list<std::string_view> parts)
{
    std::string out;
    for (std::string_view part : parts)
        out.append(part);
    return out;
}

// Answers the operations it is told to implement and records what it heard; may close the error
// pop-ups from inside the press, as the screens do.
class RecordingErrorDelegate : public WEXLA_PopupErrorMessageDelegate {
public:
    RecordingErrorDelegate(bool withPopup, bool withIndex)
        : mbWithPopup(withPopup), mbWithIndex(withIndex) { }
    bool
    errorPopupClickedButtonAtIndexPopupViewController(int index,
                                                      WEXLA_PopupErrorMessageViewController& popup) override
    {
        if (!mbWithPopup)
            return false;
        mCalls.push_back(Join({"popup ", std::to_string(index), " ", popup.getPopupTitle()}));
        closeIfAsked();
        return true;
    }
    bool errorPopupClickedButtonAtIndex(int index) override
    {
        if (!mbWithIndex)
            return false;
        mCalls.push_back(Join({"index ", std::to_string(index)}));
        closeIfAsked();
        return true;
    }
    void closeIfAsked()
    {
        if (mbCloses)
            WEXLA_PopupMessageManager::getSharedInstance().closePopupErrorMessage();
    }

    bool mbWithPopup, mbWithIndex;
    bool mbCloses = false;
    std::vector<std::string> mCalls;
};

class RecordingLoadingDelegate : public WEXLA_PopupResultsLoadingDelegate {
public:
    explicit RecordingLoadingDelegate(std::vector<std::string>& log) : mLog(log) { }
    void resultsLoadingCancelled() override
    {
        mLog.push_back("resultsLoadingCancelled");
        // As every screen does: the loading pop-up is closed.
        WEXLA_PopupMessageManager::getSharedInstance().closePopupMessage();
    }
    std::vector<std::string>& mLog;
};

class PopupMessageManagerTest : public PopupFixture {
protected:
    WEXLA_ErrorPopupRef error(const std::string& title, int priority,
                              std::shared_ptr<WEXLA_PopupErrorMessageDelegate> delegate = nullptr)
    {
        return manager().showPopupErrorMessage(title, Join({"message of ", title}), delegate,
                                               std::string("OK"), std::nullopt, priority);
    }
    // The titles of the queue, head first, with "*" on each pop-up whose view shows.
    std::vector<std::string> queue() const
    {
        std::vector<std::string> out;
        for (const auto& popup : manager().errors())
            out.push_back(Join({popup->getPopupTitle(), popup->view()->isHidden() ? "" : "*"}));
        return out;
    }
};

TEST_F(PopupMessageManagerTest, TheMostUrgentErrorShowsAndOnePressEmptiesTheWholeQueue)
{
    auto delegate = std::make_shared<RecordingErrorDelegate>(true, true);
    auto first = error("Network", 1, delegate);
    auto server = error("Server", 0, delegate);
    ASSERT_TRUE(first && server);
    EXPECT_EQ(queue(), (std::vector<std::string>{"Server*", "Network"}));
    EXPECT_EQ(manager().current(), server);
    EXPECT_TRUE(manager().hasErrors());
    // Both wait in the parent view, the server's message on top.
    EXPECT_EQ(indexInParent(first->view()), 0);
    EXPECT_EQ(indexInParent(server->view()), 1);
    EXPECT_EQ(mHost.count("disableButtonsWhileLoading"), 0u) << "texts given: the screen is not disabled";

    server->mButton1View->simulateTap();
    EXPECT_EQ(delegate->mCalls, (std::vector<std::string>{"popup 0 Server"}));
    EXPECT_FALSE(manager().hasErrors());
    EXPECT_EQ(manager().current(), nullptr);
    EXPECT_TRUE(mHost.mView->subviews().empty()) << "the waiting pop-up went as well";
    EXPECT_EQ(mHost.count("closePopupErrorMessage"), 1u);
}

TEST_F(PopupMessageManagerTest, TheQueueKeepsArrivalOrderWithinAPriority)
{
    struct Case {
        std::vector<int> priorities;
        std::vector<std::string> queue;
        const char* why;
    };
    const Case cases[] = {
        {{1, 1}, {"e0*", "e1"}, "the second of equal priority waits"},
        {{0, 1}, {"e0*", "e1"}, "a less urgent one waits"},
        {{1, 0}, {"e1*", "e0"}, "a more urgent one goes first"},
        {{1, 0, 1, 0}, {"e1*", "e3", "e0", "e2"}, "each priority in order of arrival"},
        {{1, 1, 0, 0, 1}, {"e2*", "e3", "e0", "e1", "e4"}, "two urgent ones ahead of three others"},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < c.priorities.size(); ++i)
            error(Join({"e", std::to_string(i)}), c.priorities[i]);
        EXPECT_EQ(queue(), c.queue) << c.why;
        manager().removeCurrentError();
        EXPECT_TRUE(mHost.mView->subviews().empty()) << c.why;
    }
}

TEST_F(PopupMessageManagerTest, ButtonsReachTheOperationsTheDelegateImplements)
{
    struct Case {
        bool withPopup, withIndex, closes;
        int button; // 1, 2, or 0 for a dismissal
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {true, true, false, 1, {"popup 0 T"}}, {true, true, false, 2, {"index 1"}},
        {true, true, false, 0, {"popup 2 T"}}, {false, true, false, 1, {"index 0"}},
        {false, true, false, 0, {"index 2"}},  {true, false, false, 2, {}},
        {false, false, false, 1, {}},          {true, true, true, 1, {"popup 0 T"}},
        {false, true, true, 2, {"index 1"}},
    };
    for (const Case& c : cases) {
        auto delegate = std::make_shared<RecordingErrorDelegate>(c.withPopup, c.withIndex);
        delegate->mbCloses = c.closes;
        auto popup =
            manager().showPopupErrorMessage("T", "M", delegate, std::string("OK"), std::string("Retry"), 1);
        error("behind", 1);
        ASSERT_TRUE(popup);
        if (c.button == 1)
            popup->mButton1View->simulateTap();
        else if (c.button == 2)
            popup->mButton2View->simulateTap();
        else
            popup->dismissPopup();
        EXPECT_EQ(delegate->mCalls, c.calls) << c.withPopup << c.withIndex << c.closes << c.button;
        EXPECT_FALSE(manager().hasErrors());
        EXPECT_TRUE(mHost.mView->subviews().empty());
    }
}

TEST_F(PopupMessageManagerTest, AnErrorWhoseDelegateIsGoneStillCloses)
{
    auto delegate = std::make_shared<RecordingErrorDelegate>(true, true);
    auto popup = error("Gone", 1, delegate);
    delegate.reset();
    popup->mButton1View->simulateTap();
    EXPECT_FALSE(manager().hasErrors());
    EXPECT_EQ(popup->view()->superview(), nullptr);
}

TEST_F(PopupMessageManagerTest, TheLoadingPopupStaysUnderTheCurrentError)
{
    auto first = error("Network", 1);
    manager().showPopupLoadingMessage("Loading");
    auto loading = manager().popupMessageViewController();
    ASSERT_TRUE(loading);
    EXPECT_EQ(indexInParent(loading->view()) + 1, indexInParent(first->view()));
    EXPECT_EQ(mHost.count("disableButtonsWhileLoading"), 1u);

    // A more urgent error comes on top of both; the next loading pop-up replaces the first, under
    // the error that shows.
    auto server = error("Server", 0);
    EXPECT_GT(indexInParent(server->view()), indexInParent(loading->view()));
    manager().showPopupLoadingMessage("Loading more");
    auto second = manager().popupMessageViewController();
    ASSERT_TRUE(second);
    EXPECT_NE(second, loading);
    EXPECT_EQ(indexInParent(loading->view()), -1);
    EXPECT_EQ(indexInParent(second->view()) + 1, indexInParent(server->view()));
    EXPECT_EQ(second->mTitleLblView->text(), "Loading more");

    manager().removeCurrentError();
    manager().showPopupLoadingMessage("Alone");
    auto alone = manager().popupMessageViewController();
    EXPECT_EQ(indexInParent(alone->view()), int(mHost.mView->subviews().size()) - 1)
        << "on top without an error";
    EXPECT_EQ(alone->view()->frame(), uik::Rect(40, 165, 240, 150));

    manager().closePopupMessage();
    EXPECT_EQ(manager().popupMessageViewController(), nullptr);
    EXPECT_TRUE(mHost.mView->subviews().empty());
    EXPECT_GE(mHost.count("closePopupMessage"), 4u) << "once for each show and once for the close";
}

TEST_F(PopupMessageManagerTest, WithTheLogoSwitchedOffNoLoadingPopupAppearsButErrorsDo)
{
    mHost.mbLogoDisabled = true;
    manager().showPopupLoadingMessage("Loading");
    EXPECT_EQ(manager().popupMessageViewController(), nullptr);
    EXPECT_TRUE(mHost.mView->subviews().empty());
    EXPECT_TRUE(mHost.mCalls.empty()) << "nothing at all";

    auto popup = error("Still shown", 1);
    ASSERT_TRUE(popup);
    EXPECT_EQ(indexInParent(popup->view()), 0);
    EXPECT_FALSE(popup->view()->isHidden());
}

TEST_F(PopupMessageManagerTest, CancelRecordsTheScreenAndAbandonsTheRequest)
{
    struct Case {
        bool regShowing;
        int regScreen;
        int screen;
        const char* name;
    };
    const Case cases[] = {
        {false, 0, 1, "Newsfeed"}, {false, 0, 2, "Friends"},
        {false, 0, 3, "Profile"},  {false, 0, 4, "Friend Profile"},
        {false, 0, 5, "Profile"},  {false, 0, 0, ""},
        {false, 0, 6, ""},         {true, 3, 4, "SignIn"},
        {true, 1, 1, "SignIn"},    {true, 2, 1, "Registration"},
    };
    std::vector<std::string> log;
    // Set once by the data manager; it abandons the requests in flight.
    WEXLA_PopupMessageManager::setCancelHook([&log] { log.push_back("cancelAllPendingNetworkRequests"); });
    auto delegate = std::make_shared<RecordingLoadingDelegate>(log);
    for (const Case& c : cases) {
        mHost.mbRegShowing = c.regShowing;
        mHost.miRegScreen = c.regScreen;
        mHost.miScreen = c.screen;
        mHost.mTelemetry.clear();
        log.clear();
        manager().showPopupLoadingMessage("Loading", delegate);
        auto loading = manager().popupMessageViewController();
        ASSERT_TRUE(loading);
        loading->mCancelBtn->simulateTap();
        ASSERT_EQ(mHost.mTelemetry.size(), 1u) << c.name;
        const uiTest::TelemetryCall& call = mHost.mTelemetry[0];
        EXPECT_EQ(call.type, 80055);
        EXPECT_EQ(call.keyType1, 15);
        EXPECT_EQ(call.value1, "User Canceled");
        EXPECT_EQ(call.keyType2, 15);
        EXPECT_EQ(call.value2, std::optional<std::string>(c.name));
        EXPECT_EQ(log,
                  (std::vector<std::string>{"cancelAllPendingNetworkRequests", "resultsLoadingCancelled"}));
        EXPECT_EQ(manager().popupMessageViewController(), nullptr) << "the delegate closed it";
        EXPECT_EQ(loading->view()->superview(), nullptr);
    }
}

TEST_F(PopupMessageManagerTest, CancelWithoutADelegateOrHookStillRecordsAndCloses)
{
    manager().showPopupLoadingMessage("Loading");
    auto loading = manager().popupMessageViewController();
    ASSERT_TRUE(loading);
    loading->mCancelBtn->simulateTap();
    EXPECT_EQ(mHost.mTelemetry.size(), 1u);
    EXPECT_EQ(loading->view()->superview(), nullptr);
    EXPECT_EQ(manager().popupMessageViewController(), loading) << "kept until the manager closes it";

    // A hook set while the pop-up shows is the one that runs.
    manager().showPopupLoadingMessage("Again");
    int abandoned = 0;
    WEXLA_PopupMessageManager::setCancelHook([&abandoned] { ++abandoned; });
    manager().popupMessageViewController()->cancelPressed();
    EXPECT_EQ(abandoned, 1);
}

TEST_F(PopupMessageManagerTest, TheGenericErrorUsesTheStandardTextsAndDisablesTheScreen)
{
    auto hostDelegate = std::make_shared<RecordingErrorDelegate>(false, true);
    mHost.mDelegate = hostDelegate;
    auto popup = manager().showPopupErrorMessage(1);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getPopupTitle(), "Something went wrong");
    EXPECT_EQ(popup->mMessageLblView->text(), "An unexpected error occurred");
    EXPECT_EQ(popup->mButton1View->currentTitle(), "OK");
    EXPECT_TRUE(popup->mButton2View->isHidden());
    EXPECT_EQ(popup->mButton1View->frame(), uik::Rect(85, 124, 110, 36)) << "one button, centred";
    EXPECT_EQ(popup->mMessageLblView->fontName(), "Arial");
    EXPECT_EQ(popup->mMessageLblView->fontSize(), 12.0);
    EXPECT_EQ(popup->view()->frame(), uik::Rect(20, 155, 280, 170));
    EXPECT_EQ(popup->mBGView->frame(), uik::Rect(0, 0, 280, 170));
    EXPECT_EQ(popup->mBGView->backgroundColor(), uik::Color::black());
    EXPECT_EQ(mHost.count("disableButtonsWhileLoading"), 1u);

    // A second generic one waits hidden; the host hears the press.
    auto second = manager().showPopupErrorMessage(1);
    EXPECT_TRUE(second->view()->isHidden());
    popup->mButton1View->simulateTap();
    EXPECT_EQ(hostDelegate->mCalls, (std::vector<std::string>{"index 0"}));
    EXPECT_FALSE(manager().hasErrors());
}

TEST_F(PopupMessageManagerTest, AServerMessageIsQueuedAheadWithItsOwnText)
{
    auto hostDelegate = std::make_shared<RecordingErrorDelegate>(false, true);
    mHost.mDelegate = hostDelegate;
    auto waiting = error("Network", 1);
    fnd::Notification notification;
    notification.name = "DM_CUSTOM_SERVER_ERROR_MSG";
    notification.userInfo.set("notifyCustomServerErrorMessage",
                              fnd::Dictionary{{"userMessage", "Account locked"}});
    manager().queueError(notification);
    auto server = manager().current();
    ASSERT_TRUE(server);
    EXPECT_EQ(server->mErrorPriority, 0);
    EXPECT_EQ(server->getPopupTitle(), "Error");
    EXPECT_EQ(server->mMessageLblView->text(), "Account locked");
    EXPECT_EQ(server->mButton1View->currentTitle(), "Dismiss");
    EXPECT_TRUE(server->mButton2View->isHidden());
    EXPECT_TRUE(waiting->view()->isHidden());

    // Information without the message still shows the pop-up, with no text.
    manager().removeCurrentError();
    manager().queueError(fnd::Notification{"DM_CUSTOM_SERVER_ERROR_MSG", fnd::Value(), fnd::Dictionary()});
    ASSERT_TRUE(manager().current());
    EXPECT_EQ(manager().current()->mMessageLblView->text(), "");
}

TEST_F(PopupMessageManagerTest, TheTitleCentresWithItsIconAndTheButtonsFollowTheirTitles)
{
    auto popup = WEXLA_PopupErrorMessageViewController::create();
    struct Case {
        const char* title;
        double iconX;
        const char* why;
    };
    const Case cases[] = {
        // The title's width w at 16 pt: (280 - w) / 2 - 24 - 10.
        {"Oops", (280 - uik::TextMetrics::sizeOfLine("Oops", 16).width) / 2 - 24 - 10,
         "a short title centres with its icon"},
        {"A title far too long to fit on the one line of the label", 10.0,
         "as wide as the label: the icon at 10"},
        {"", 106.0, "no title: the icon left of the middle"},
    };
    for (const Case& c : cases) {
        popup->setTitle(c.title);
        EXPECT_DOUBLE_EQ(popup->mErrorImgView->frame().minX(), c.iconX) << c.why;
        EXPECT_DOUBLE_EQ(popup->mTitleLblView->frame().minX(), c.iconX + 34.0) << c.why;
        EXPECT_EQ(popup->mMessageLblView->frame().minY(), 41.0) << "5 below the icon and the title";
        EXPECT_EQ(popup->getPopupTitle(), c.title);
    }

    popup->setButton2Title(std::string("Retry"));
    EXPECT_FALSE(popup->mButton2View->isHidden());
    EXPECT_EQ(popup->mButton1View->frame(), uik::Rect(20, 124, 110, 36)) << "back where it was loaded";
    popup->setButton2Title(std::string());
    EXPECT_TRUE(popup->mButton2View->isHidden());
    EXPECT_EQ(popup->mButton1View->frame(), uik::Rect(85, 124, 110, 36));
    popup->setButton1Title(std::nullopt);
    EXPECT_TRUE(popup->mButton1View->isHidden());
    popup->setButton1Title(std::string("Close"));
    EXPECT_FALSE(popup->mButton1View->isHidden());

    popup->mBGView->setHidden(true);
    WEXLA_PopupMessageManager::getSharedInstance();
    popup->setHost(&mHost);
    popup->setFrame(uik::Rect(0, 0, 280, 170));
    EXPECT_EQ(mHost.mLog, (std::vector<std::string>{"Hiddeb"}));
}

TEST_F(PopupMessageManagerTest, TheImageVariantDressesTheNewPopupEvenWhenItWaits)
{
    uik::Image::registerNamed("cancel_btn.png", uik::Size{110, 36});
    auto head = error("Server", 0);
    auto popup = manager().showPopupErrorMessage(
        "Blocked", "m", std::weak_ptr<WEXLA_PopupErrorMessageDelegate>(), std::string("OK"), std::nullopt,
        false, uik::Image::named("cancel_btn.png"), 1);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->view()->isHidden());
    EXPECT_TRUE(popup->mErrorImgView->isHidden()) << "hidden whatever the flag says";
    ASSERT_TRUE(popup->mButton1View->currentBackgroundImage());
    EXPECT_EQ(popup->mButton1View->currentBackgroundImage()->name(), "cancel_btn.png");
    EXPECT_FALSE(head->mErrorImgView->isHidden()) << "the head keeps its icon";
}

TEST_F(PopupMessageManagerTest, WithoutAHostNothingShowsAndAFreedManagerStartsEmpty)
{
    error("Queued", 1);
    WEXLA_PopupMessageManager::freeSharedInstance();
    EXPECT_FALSE(manager().hasErrors());

    WEXLA_PopupMessageManager::setHost(nullptr);
    EXPECT_EQ(error("Nowhere", 1), nullptr);
    EXPECT_EQ(manager().showPopupErrorMessage(1), nullptr);
    manager().showPopupLoadingMessage("Nowhere");
    EXPECT_EQ(manager().popupMessageViewController(), nullptr);
    manager().queueErrorViewController(nullptr);
    EXPECT_FALSE(manager().hasErrors());
    manager().closePopupErrorMessage();
    manager().closePopupMessage();
}

} // namespace
