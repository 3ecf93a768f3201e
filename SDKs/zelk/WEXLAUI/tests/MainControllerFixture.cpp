/*
 * Runs the main controller over an in-memory social stack and records what reaches its screens, so
 * that tests can assert on calls. The harness fills a setup with factories for recording screens,
 * builds the main controller from it and gives it a game window. The screens and the controller
 * write to one shared log as "who what" strings, which puts calls from different screens in a
 * single order. Some overrides only log, while others also run the real base behaviour. The log
 * and the objects named in the setup have to outlive the controller.
 */
#include "MainControllerFixture.h"

#include "zelkui/SocialUiEvents.h"

namespace uiTest {

void ScreenLog::add(const std::string& who, const std::string& what)
{
    mCalls.push_back(who + " " + what);
}

size_t ScreenLog::count(const std::string& call) const
{
    // The whole string must match: after add("friends", "showFriendFinder"), count("friends
    // showFriendFinder") is 1 and count("friends") is 0. Each true comparison adds 1.
    size_t n = 0;
    for (const std::string& c : mCalls)
        n += c == call;
    return n;
}

RecordingScreen::RecordingScreen(std::string name, ScreenLog& log) : mName(std::move(name)), mLog(log) { }

void RecordingScreen::openingView()
{
    mLog.add(mName, "openingView");
}

void RecordingScreen::closingView()
{
    // Logged ahead of the base call, so whatever the base causes to be logged comes after this
    // entry.
    mLog.add(mName, "closingView");
    zelk::WEXLAUIViewController::closingView();
}

void RecordingScreen::viewWillAppear(bool animated)
{
    mLog.add(mName, "viewWillAppear");
    zelk::WEXLAUIViewController::viewWillAppear(animated);
}

void RecordingScreen::orientationChanged()
{
    mLog.add(mName, "orientationChanged");
}

void RecordingScreen::pausingView()
{
    mLog.add(mName, "pausingView");
}

void RecordingScreen::resumingView()
{
    mLog.add(mName, "resumingView");
}

RecordingNews::RecordingNews(ScreenLog& log) : mLog(log) { }

void RecordingNews::leftTabPressed()
{
    // The base switches the tab before the entry is written, so a logged "updatesTab" means the
    // base call has already returned.
    WEXLA_TabsAndTableViewController::leftTabPressed();
    mLog.add("news", "updatesTab");
}

void RecordingNews::rightTabPressed()
{
    WEXLA_TabsAndTableViewController::rightTabPressed();
    mLog.add("news", "invitationsTab");
}

void RecordingNews::openingView()
{
    mLog.add("news", "openingView");
}

int RecordingNews::feedTab() const
{
    // 1 stands for the right tab and 0 for the left; a right button that is still null also gives
    // 0.
    return mRightTabBtnView && mRightTabBtnView->isSelected() ? 1 : 0;
}

void RecordingNews::checkResetInvitesBadgeCount()
{
    mLog.add("news", "checkResetInvitesBadgeCount");
}

namespace {

// A recording screen's open row: closed once, and the close logged for the screen.
bool CloseOnce(bool& open, ScreenLog& log, const char* screen)
{
    // A second call finds the flag cleared, returns false and logs nothing, so a caller can tell a
    // row that was closed from none being open.
    if (!open)
        return false;
    open = false;
    log.add(screen, "closeOpenRow");
    return true;
}

} // namespace

bool RecordingNews::closeOpenRow()
{
    return CloseOnce(mbRowOpen, mLog, "news");
}

RecordingFriends::RecordingFriends(ScreenLog& log) : mLog(log) { }

void RecordingFriends::leftTabPressed()
{
    WEXLA_TabsAndTableViewController::leftTabPressed();
    mLog.add("friends", "myFriendsTab");
}

void RecordingFriends::showFriendFinder()
{
    mLog.add("friends", "showFriendFinder");
}

void RecordingFriends::resetInfoForPrivacy() { }

bool RecordingFriends::closeOpenRow()
{
    return CloseOnce(mbRowOpen, mLog, "friends");
}

RecordingSettings::RecordingSettings(ScreenLog& log) : RecordingScreen("settings", log) { }

void RecordingSettings::setMMyProfile(fnd::Value profile)
{
    mProfile = std::move(profile);
}

bool RecordingSettings::hasProfile() const
{
    return !mProfile.isNull();
}

RecordingMainController::RecordingMainController(zelk::WEXLAUIMainSetup setup, ScreenLog& log)
    : zelk::WEXLAUIMainViewController(std::move(setup)), mLog(log)
{
}

void RecordingMainController::showRegistrationUI()
{
    mLog.add("main", "showRegistrationUI");
    // The call is logged in both modes, but the real flow opens only when mbRealAccountFlow is
    // set. The flag is read on each call, so a test can set it after the harness is built.
    if (mbRealAccountFlow)
        zelk::WEXLAUIMainViewController::showRegistrationUI();
}

void RecordingMainController::closeRegistrationUI()
{
    mLog.add("main", "closeRegistrationUI");
    if (mbRealAccountFlow)
        zelk::WEXLAUIMainViewController::closeRegistrationUI();
}

bool RecordingMainController::isRegUIShowing() const
{
    // Without the real flow, the answer is whatever the test put in mbRegShowing; showing or
    // closing the registration UI here does not change it.
    return mbRealAccountFlow ? zelk::WEXLAUIMainViewController::isRegUIShowing() : mbRegShowing;
}

void RecordingMainController::showSigningInPopup(const std::string& text)
{
    mLog.add("main", "signingIn " + text);
    zelk::WEXLAUIMainViewController::showSigningInPopup(text);
}

void RecordingMainController::closeReturnToGamePlayView()
{
    mLog.add("main", "closeReturnToGamePlayView");
    zelk::WEXLAUIMainViewController::closeReturnToGamePlayView();
}

void RecordingMainController::showErrorPopup(const std::string& title, const std::string& message,
                                             const std::string& cancel, int priority)
{
    // Only the priority goes into the entry, so priority 2 logs "main errorPopup 2" whatever the
    // title and message.
    mLog.add("main", "errorPopup " + std::to_string(priority));
    zelk::WEXLAUIMainViewController::showErrorPopup(title, message, cancel, priority);
}

MainControllerHarness::MainControllerHarness(bool loopback, int idiom, std::string systemVersion,
                                             zelk::WEXLA_DataManagerLink* dataManager,
                                             bool recordingDisabledDialog,
                                             const std::function<void(zelk::WEXLAUIMainSetup&)>& adjust)
    : mStack(loopback)
{
    // The idiom is captured by value because the shared instance keeps the lambda after this
    // constructor's argument is gone.
    zelk::WEXLA_UniversalUtilities::sharedInstance().setIdiomSource([idiom] { return idiom; });
    // The bounds must be set before the game window is made, since the window takes its size from
    // the screen.
    if (idiom == 1)
        uik::Screen::main().setBounds(uik::Rect(0, 0, 768, 1024));
    WriteEnglishTable(mStack.mSocial.mCore.mFolder, "bundle/");
    mpGameWindow = uik::make<uik::Window>(uik::Screen::main().bounds());
    mpGameWindow->makeKeyAndVisible();
    zelk::WEXLAUIMainSetup setup;
    setup.sdk = &mStack.sdk();
    setup.control = &mStack.control();
    setup.application = &mApplication;
    setup.dataManager = dataManager;
    setup.accountFlow = &mAccountFlow;
    // Read through this at call time, so a test can change miDeviceOrientation later; the harness
    // must therefore stay at one address.
    setup.deviceOrientation = [this] { return miDeviceOrientation; };
    setup.systemVersion = std::move(systemVersion);
    setup.news = [this] { return std::make_shared<RecordingNews>(mLog); };
    setup.friends = [this] { return std::make_shared<RecordingFriends>(mLog); };
    setup.profile = [this] { return std::make_shared<RecordingScreen>("profile", mLog); };
    setup.profileFriend = [this] { return std::make_shared<RecordingScreen>("friendProfile", mLog); };
    setup.profileSettings = [this] { return std::make_shared<RecordingSettings>(mLog); };
    if (recordingDisabledDialog)
        setup.disabledDialog = [this] { return std::make_shared<RecordingScreen>("disabled", mLog); };
    // Runs after the defaults are filled in and before the setup is moved away, so a test can
    // replace any of them. An empty function is skipped.
    if (adjust)
        adjust(setup);
    mpMain = std::make_shared<RecordingMainController>(std::move(setup), mLog);
    mpMain->setGameWindow(mpGameWindow.get());
}

MainControllerHarness::~MainControllerHarness()
{
    // The controller is released first, while the stack, log and window it points to still exist,
    // and before the UI state is reset.
    mpMain.reset();
    ResetUiState();
}

void MainControllerHarness::giveFriends()
{
    // Two cached friends are enough for a sign-in to land on the news; with none it opens the
    // friend finder.
    mStack.cache()->setCachedAllFriendsIds({"11", "12"});
}

void MainControllerHarness::disableUi()
{
    mStack.mSocial.mSwitches.updateIfNewer(zelk::ServerSwitch::UiDisabled, true, std::nullopt);
}

std::vector<int> MainControllerHarness::uiEvents() const
{
    std::vector<int> out;
    for (const zelkTest::GameEvent& e : mStack.mSocial.mEvents)
        if (e.event == zelk::K_EVENT_UI_SHOWN || e.event == zelk::K_EVENT_UI_CLOSED ||
            e.event == zelk::K_EVENT_UI_RELEASED)
            out.push_back(e.event);
    return out;
}

std::vector<Telemetered> MainControllerHarness::telemetry()
{
    zelk::Telemetry& t = mStack.sdk().telemetry();
    // Flushed before the query so that events still pending are in the store when it is read.
    t.flush();
    std::vector<Telemetered> out;
    for (const fnd::Dictionary& row : t.store().selectEvents(1000)) {
        const int type = fnd::intValue(row["eventType"]);
        // Rows with a type below 80000 are dropped: 79999 is left out, 80000 is kept. The query's
        // limit of 1000 applies before this filter, so dropped rows use it up too.
        if (type >= 80000)
            out.push_back(
                {type, fnd::stringValue(row["eventValue01"]), fnd::stringValue(row["eventValue02"])});
    }
    return out;
}

std::string MainControllerHarness::navTitle()
{
    return mpMain->navBar()->mTitleLblView->text();
}

} // namespace uiTest
