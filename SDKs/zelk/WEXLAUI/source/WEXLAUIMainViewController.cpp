/*
 * Runs the social UI that opens over the game: it builds the bars and screens, puts them in a
 * window of their own, and hands the display back on leaving. showWEXLAUI is the entry for both
 * opening and resuming; it picks the first screen from the sign-in state, and exitAndGoToGamePlay
 * undoes what it set up. Results from the data manager arrive as notifications, whose handlers
 * change screens or show errors. Shared pointers own the screen controllers, while
 * mCurrentViewController is a raw pointer into that set and has to be cleared whenever they go.
 * The pop-up manager, string table and log are shared helpers wired to this controller for its
 * lifetime.
 */
#include "zelkui/WEXLAUIMainViewController.h"

#include <cstdlib>

#include "fnd/Conversions.h"
#include "zelkcore/CoreSdk.h"
#include "zelkpromo/PictureCache.h"
#include "zelksocial/SocialControl.h"
#include "zelkui/WEXLAUILayouts.h"
#include "WEXLA_PopupMessageManager.h"
#include "zelkui/WEXLA_ScreenHooks.h"
#include "zelkui/WEXLA_StringManager.h"
#include "zelkui/WEXLA_TabsAndTableViewController.h"
#include "zelkui/WEXLA_DataManager.h"
#include "zelkui/WEXLA_NewsViewController.h"
#include "WEXLA_UniversalUtilities.h"
#include "WEXLA_Utilities.h"

namespace zelk {

namespace {

// The names double as keys: observe and stopObserving compare them by text with the entries in
// mObservers, so a changed name has to match what the data manager posts.
constexpr const char* K_DM_AUTO_LOGIN = "DM_AUTO_LOGIN";
constexpr const char* K_DM_LOAD_AVATARS = "DM_LOAD_AVATARS";
constexpr const char* K_DM_USER_LOGOUT = "DM_USER_LOGOUT";
constexpr const char* K_DM_SERVER_ERROR = "DM_SERVER_ERROR";
constexpr const char* K_DM_CUSTOM_SERVER_ERROR_MSG = "DM_CUSTOM_SERVER_ERROR_MSG";

WEXLA_DataManagerLink& NoDataManager()
{
    // Stands in when the setup has no data manager, so callers can use dataManager() without a
    // null test. Being static, it also stays valid for the cancel hook, which keeps its address.
    static WEXLA_DataManagerLink none;
    return none;
}

} // namespace

WEXLAUIMainViewController::WEXLAUIMainViewController(WEXLAUIMainSetup setup) : mSetup(std::move(setup))
{
    RegisterWEXLAUILayouts();
    WEXLA_StringManager::Sources sources;
    // The core pointer is dereferenced at once and captured by the lambdas below, so it must be
    // set in the setup and has to outlive them; the destructor replaces them.
    CoreSdk* core = mSetup.sdk;
    sources.currentLanguage = [core] { return core->getLanguage(); };
    sources.bundle = core->setup().bundle;
    sources.log = [core](const std::string& line) { core->log().print(line); };
    WEXLA_StringManager::setSources(std::move(sources));
    WEXLA_Utilities::sharedInstance().setLog([core](const std::string& line) { core->log().print(line); });

    mWEXLAUIMode = isDeviceTablet() ? K_PELMAR_UI_MODE_IPAD : K_PELMAR_UI_MODE_PORTRAIT;
    // Observing comes before the notify call, so that a result posted during that call already
    // finds its handler. This observer is left active when the UI closes, which lets a sign-in
    // finish during play.
    observe(K_DM_AUTO_LOGIN, &WEXLAUIMainViewController::handleDeroRurinDone);
    dataManager().notifyDeroRurinDone();
    // The pop-ups open over this controller; cancelling a loading pop-up abandons the requests.
    WEXLA_PopupMessageManager::setHost(this);
    WEXLA_DataManagerLink* link = &dataManager();
    WEXLA_PopupMessageManager::setCancelHook([link] { link->cancelAllPendingNetworkRequests(); });
}

WEXLAUIMainViewController::~WEXLAUIMainViewController()
{
    // The registered callbacks capture this, so every entry is removed, suspended ones included;
    // mObservers keeps their ids for that purpose.
    for (const Observation& observation : mObservers)
        fnd::NotificationCenter::defaultCenter().removeObserver(observation.id);
    mObservers.clear();
    // Another controller may have become the host since construction. The pop-up manager is torn
    // down only while it still points here, otherwise the newer host would lose its hook and its
    // pop-ups.
    if (WEXLA_PopupMessageManager::host() == this) {
        WEXLA_PopupMessageManager::setHost(nullptr);
        WEXLA_PopupMessageManager::setCancelHook({});
        WEXLA_PopupMessageManager::freeSharedInstance();
    }
    // Goes through the core's engine, so the core still has to be alive when the controller is
    // destroyed.
    sendGameEvent(K_EVENT_UI_RELEASED);
    stopUpdateInvitesBadgeCountTimer();
    // The button and a bubble stay in the game's window otherwise, pressing into a controller that
    // is gone; the bubble's timer and the greeting's picture would call into it.
    if (mWEXLALogoIcon)
        mWEXLALogoIcon->removeFromSuperview();
    if (mLogoMessageViewController)
        mLogoMessageViewController->view()->removeFromSuperview();
    if (mLogoMessageTimer)
        mLogoMessageTimer->invalidate();
    if (mSetup.pictures && mpWelcomeBackPictureWait)
        mSetup.pictures->cancel(mpWelcomeBackPictureWait.get());
    mCurrentViewController = nullptr;
    if (mMainWindow && isViewLoaded())
        view()->removeFromSuperview();
    // The shared helpers outlive the controller; they must not keep calling into the core it was
    // built on. The string table already read stays.
    WEXLA_StringManager::Sources none;
    none.currentLanguage = [] { return std::string("en"); };
    WEXLA_StringManager::setSources(std::move(none));
    WEXLA_Utilities::sharedInstance().setLog(nullptr);
}

WEXLA_DataManagerLink& WEXLAUIMainViewController::dataManager() const
{
    return mSetup.dataManager ? *mSetup.dataManager : NoDataManager();
}

// Resumes a suspended entry with the same name and handler, or else adds a new one. An entry that
// is still active is not looked for: observing twice without stopObserving in between would run
// the handler twice for each post, which is why showWEXLAUI calls removeObservers first.
void WEXLAUIMainViewController::observe(std::string_view name,
                                        void (WEXLAUIMainViewController::*handler)(const fnd::Notification&))
{
    fnd::NotificationCenter& center = fnd::NotificationCenter::defaultCenter();
    for (auto it = mObservers.begin(); it != mObservers.end(); ++it)
        if (it->suspended && it->handler == handler && it->name == name) {
            // Gone from the centre (all its observers dropped): observed anew below.
            const fnd::NotificationCenter::ObserverId resumed = center.resumeObserver(it->id);
            if (resumed == 0) {
                // The erase invalidates the iterator, so the loop has to end here; control then
                // falls through to the fresh registration.
                mObservers.erase(it);
                break;
            }
            it->id = resumed;
            it->suspended = false;
            return;
        }
    const fnd::NotificationCenter::ObserverId id =
        center.addObserver(std::string(name), [this, handler](const fnd::Notification& notification) {
            (this->*handler)(notification);
        });
    mObservers.push_back({std::string(name), id, handler, false});
}

void WEXLAUIMainViewController::stopObserving(std::string_view name)
{
    // Suspends instead of removing, so the entry and its id remain for observe to resume. Every
    // active entry under the name is affected, whatever its handler.
    for (Observation& observation : mObservers)
        if (!observation.suspended && observation.name == name) {
            fnd::NotificationCenter::defaultCenter().suspendObserver(observation.id);
            observation.suspended = true;
        }
}

void WEXLAUIMainViewController::removeObservers()
{
    // DM_AUTO_LOGIN is left out on purpose of the three: handleDeroRurinDone has a branch for a
    // result that comes while the UI is closed.
    for (const char* name : {K_DM_LOAD_AVATARS, K_DM_SERVER_ERROR, K_DM_CUSTOM_SERVER_ERROR_MSG})
        stopObserving(name);
}

void WEXLAUIMainViewController::logTelemetry(int type, int keyType1, const std::string& value1, int keyType2,
                                             const std::optional<std::string>& value2)
{
    Telemetry& telemetry = sdk().telemetry();
    telemetry.logVyServer(type, keyType1, value1, keyType2, value2, telemetry.now());
}

void WEXLAUIMainViewController::sendGameEvent(SocialUiEvent event)
{
    sdk().engine().switchboard().sendGameEvent(event, -1, fnd::Value());
}

void WEXLAUIMainViewController::printLog(const std::string& line) const
{
    sdk().log().print(line);
}

// SocialUi.

void WEXLAUIMainViewController::setGameWindow(void* window)
{
    mGameWindow = static_cast<uik::Window*>(window);
}

void WEXLAUIMainViewController::setCustomTextColor(unsigned rgba)
{
    // Red sits in the top byte and alpha in the lowest, each scaled to 0..1. For example
    // 0xFF8000FF gives red 1.0, green 128/255 (about 0.50), blue 0.0 and alpha 1.0.
    const auto channel = [rgba](int shift) { return double((rgba >> shift) & 0xffu) / 255.0; };
    mCustomTextColor = uik::Color{channel(24), channel(16), channel(8), channel(0)};
}

void WEXLAUIMainViewController::setShowUiFullExpand(bool expand)
{
    // The flag is read on opening and again on leaving, where it decides whether the corner icon
    // returns. Ignoring changes in between keeps both ends of one visit in agreement.
    if (!isWEXLAUIShowing())
        mShowUIFullExpand = expand;
}

void WEXLAUIMainViewController::landOnScreen(const std::string& link)
{
    landOnWEXLAScreen(link.empty() ? std::nullopt : std::optional<std::string>(link));
}

void WEXLAUIMainViewController::resetLanguage()
{
    WEXLA_StringManager::resetLanguage();
}

std::string WEXLAUIMainViewController::stringWithKey(int key) const
{
    return WEXLA_StringManager::getSharedInstance().getStringWithKey(key);
}

bool WEXLAUIMainViewController::isDeviceTablet() const
{
    return WEXLA_UniversalUtilities::sharedInstance().isDeviceIpad();
}

void WEXLAUIMainViewController::setWEXLAUIMode(int mode)
{
    // Universal mode is resolved to the iPad mode on a tablet; on a phone it is stored unchanged,
    // so later mode tests can still meet it.
    mWEXLAUIMode = mode == K_PELMAR_UI_MODE_UNIVERSAL && isDeviceTablet() ? K_PELMAR_UI_MODE_IPAD : mode;
}

bool WEXLAUIMainViewController::isWEXLAUIShowing() const
{
    // isViewLoaded is tested first so that merely asking never reaches view() before a view
    // exists. The cast is needed because view() is not const.
    return isViewLoaded() && const_cast<WEXLAUIMainViewController*>(this)->view()->superview() != nullptr;
}

int WEXLAUIMainViewController::getSystemMajorVersion(const std::string& version)
{
    // Takes the digits before the first dot: "4.3.1" gives 4 and "10.0" gives 10. A string without
    // a dot gives -1, and text that does not start with a number gives 0 through atoi.
    const size_t dot = version.find('.');
    if (dot == std::string::npos)
        return -1;
    return std::atoi(version.substr(0, dot).c_str());
}

// View loading.

void WEXLAUIMainViewController::loadView()
{
    auto main = uik::make<uik::View>(layout().mainRect());
    // Kept as a field because makeContentBackground uses it as the reference for stacking the
    // content background.
    mBGImage = uik::make<uik::ImageView>(main->bounds());
    const WexlaLayoutKind kind = layout().kind();
    mBGImage->setImage(uik::Image::named(kind == WexlaLayoutKind::PhonePortrait ? "global_bg.png"
                                         : kind == WexlaLayoutKind::PhoneLandscape
                                             ? "land_global_bg.png"
                                             : "ipad_portrait_black_bg.png"));
    main->addSubview(mBGImage);
    setView(main);
    mNeedsToShowWelcome = true;
}

void WEXLAUIMainViewController::viewDidLoad()
{
    uik::ViewController::viewDidLoad();
    // A major version of 4 sets the flag, 5 does not. It later decides whether the window is
    // dropped on exit and whether the game's window is hidden during a pause.
    mFirmware4OrEarlierVersion = getSystemMajorVersion(mSetup.systemVersion) < 5;
    const WexlaLayoutKind kind = layout().kind();
    makeCatBar(kind == WexlaLayoutKind::PhonePortrait ? WEXLA_CatBarViewController::K_HORIZONTAL
                                                      : WEXLA_CatBarViewController::K_VERTICAL);
    if (kind == WexlaLayoutKind::PhoneLandscape)
        makeContentBackground(uik::Rect(80, 0, 320, 422), "global_bg.png");
    mNavBar = std::make_shared<WEXLA_NavBarViewController>();
    const uik::ViewRef& navView = mNavBar->view();
    if (kind == WexlaLayoutKind::Tablet) {
        makeContentBackground(uik::Rect(layout().contentXOffset(), 10, 320, 480), "ipad_global_bg.png");
        uik::Rect frame = navView->frame();
        // Shifts the bar by the same offsets as the content background above, x to the content
        // column and y down by 10, so that the two stay aligned.
        frame.origin = {layout().contentXOffset(), frame.origin.y + 10.0};
        navView->setFrame(frame);
        mNavBar->setNavImage(uik::Image::named("ipad_global_top_header_bar.png"));
        mNavBar->disableLogoIcon(true);
    }
    // In landscape mode the bar is created but not attached, so the title and delegate calls below
    // need no special case.
    if (mWEXLAUIMode != K_PELMAR_UI_MODE_LANDSCAPE)
        view()->addSubview(navView);
    WEXLA_BarActions actions;
    actions.logoPressed = [this] { logoPressedFromBars(); };
    mNavBar->setMDelegate(actions);
    // The screens have to exist before gotoScreen runs, and the navigation bar before its title is
    // set.
    createSubViewControllers();
    mNavBar->setTitle(WEXLA_StringManager::getSharedInstance().getStringWithKey(WEXLA_CAT_NEWS_STR));
    gotoScreen(K_SCREEN_NONE);
    mLocalLogoMessage = false;
}

void WEXLAUIMainViewController::makeCatBar(const char* layoutName)
{
    mCatBar = std::make_shared<WEXLA_CatBarViewController>(layoutName);
    const uik::ViewRef& barView = mCatBar->view();
    // Works on a copy of the layout: the bar's size is known only once its view is loaded, so it
    // is filled in here before catBarFrame places the bar.
    WEXLAUILayout geometry = layout();
    geometry.catBar = barView->frame().size;
    barView->setFrame(geometry.catBarFrame());
    view()->addSubview(barView);
    WEXLA_BarActions actions;
    actions.logoPressed = [this] { logoPressedFromBars(); };
    actions.goToNewsFeed = [this] { goToNewsFeed(); };
    actions.goToFriends = [this] { goToFriends(); };
    actions.goToProfile = [this] { goToProfile(); };
    mCatBar->setMDelegate(actions);
}

void WEXLAUIMainViewController::makeContentBackground(const uik::Rect& frame, const char* image)
{
    if (!defaultBGImgView)
        defaultBGImgView = uik::make<uik::ImageView>(frame);
    defaultBGImgView->setFrame(frame);
    defaultBGImgView->setImage(uik::Image::named(image));
    // Inserting directly above the global background, instead of adding on top, keeps this image
    // beneath the category bar, which is already attached when viewDidLoad gets here.
    view()->insertSubviewAbove(defaultBGImgView, mBGImage.get());
}

void WEXLAUIMainViewController::createSubViewControllers()
{
    // Fills a field only when it is empty, so a second call keeps existing screens. A factory from
    // the setup wins; otherwise a generic controller is built, with tabs and a table when list is
    // true.
    const auto make = [](const WEXLAUIScreenFactory& factory, std::shared_ptr<WEXLAUIViewController>& field,
                         const char* layoutName, bool list) {
        if (field)
            return;
        if (factory)
            field = factory();
        else if (list)
            field = std::make_shared<WEXLA_TabsAndTableViewController>(layoutName);
        else
            field = std::make_shared<WEXLAUIViewController>(layoutName);
    };
    if (!mNewsViewController && !mSetup.news) {
        // The full news screen needs the concrete data manager, not just the link interface. If
        // the cast fails, or no manager was given, the field stays empty and the generic list
        // below takes its place; if it succeeds, that call returns at once.
        if (auto* manager = dynamic_cast<WEXLA_DataManager*>(mSetup.dataManager)) {
            WEXLA_NewsViewControllerSetup news;
            news.dataManager = manager;
            news.links = mSetup.newsLinks;
            news.loop = sdk().setup().loop;
            mNewsViewController = std::make_shared<WEXLA_NewsViewController>(news);
        }
    }
    make(mSetup.news, mNewsViewController, "WEXLA_TabsAndTableViewController", true);
    make(mSetup.friends, mFriendsViewController, "WEXLA_TabsAndTableViewController", true);
    make(mSetup.profile, mProfileViewController, "WEXLA_ProfileViewController", false);
    make(mSetup.profileFriend, mProfileFriendViewController, "WEXLA_ProfileViewController", false);
    make(mSetup.profileSettings, mProfileSettingsViewController, "WEXLA_ProfileSettingsViewController",
         false);
}

void WEXLAUIMainViewController::destroySubViewControllers()
{
    const std::pair<const char*, std::shared_ptr<WEXLAUIViewController>*> fields[] = {
        {"FriendsViewController", &mFriendsViewController},
        {"mNewsViewController", &mNewsViewController},
        {"mProfileFriendViewController", &mProfileFriendViewController},
        {"mProfileSettingsViewController", &mProfileSettingsViewController},
        {"mProfileViewController", &mProfileViewController}};
    for (const auto& [name, field] : fields) {
        // The count is logged before the reset: 1 means this field is the sole owner and the
        // screen is destroyed on the next line, while more means another holder keeps it alive.
        printLog(std::string(name) + " retainCount(" + std::to_string(field->use_count()) + ")");
        field->reset();
    }
    mCurrentViewController = nullptr;
}

const std::shared_ptr<WEXLAUIViewController>& WEXLAUIMainViewController::screenController(int screen) const
{
    // The function returns a reference, so an unknown screen number needs an empty pointer with
    // static lifetime. Callers that must keep a screen beyond destroySubViewControllers have to
    // copy the pointer.
    static const std::shared_ptr<WEXLAUIViewController> none;
    switch (screen) {
    case K_SCREEN_NEWS:
        return mNewsViewController;
    case K_SCREEN_FRIENDS:
        return mFriendsViewController;
    case K_SCREEN_PROFILE:
        return mProfileViewController;
    case K_SCREEN_FRIEND_PROFILE:
        return mProfileFriendViewController;
    case K_SCREEN_PROFILE_SETTINGS:
        return mProfileSettingsViewController;
    default:
        return none;
    }
}

// Opening and leaving.

void WEXLAUIMainViewController::wexlaLogoPressed()
{
    if (isWEXLAUIShowing())
        return;
    if (mShowUIFullExpand) {
        // The source is kept beyond the telemetry call because showRegistrationUI passes it to the
        // account flow when that starts.
        mWEXLASource = "Game";
        logTelemetry(80041, 15, "Game");
    } else {
        mWEXLASource = "Pelmar UI Button";
        logTelemetry(80041, 15, "Pelmar Corner Button");
    }
    // A bubble with its action button takes the press as its own button's.
    if (mLogoMessageViewController && mLogoMessageViewController->mButtonView &&
        !mLogoMessageViewController->mButtonView->isHidden()) {
        mLogoMessageViewController->button1Pressed();
        return;
    }
    if (dataManager().fetchNewsInvitesBadgeCount() > 0) {
        landOnWEXLAScreen(std::string("vypelmar://feeds/invites"));
    } else {
        closeLogoMessage();
        showWEXLAUI();
    }
}

void WEXLAUIMainViewController::showWEXLAUI()
{
    WEXLA_StringManager::resetLanguage();
    // Read before the status bar is forced to the UI's orientation, since exitAndGoToGamePlay
    // restores this value. Without an application it is 0, which means there is nothing to
    // restore.
    gameOrientation = mSetup.application ? mSetup.application->statusBarOrientation() : 0;
    forceStatusBarOrientation();
    // Position 4 defers to the expanded position; the others decide by themselves. So 4 with
    // expanded 1 gives true, 4 with expanded 2 gives false, 2 gives true and 3 gives false.
    mRightNavBar =
        mLogoPosition == 4 ? mLogoPositionExpanded == 1 : (mLogoPosition == 1 || mLogoPosition == 2);
    flipBarImages();
    // Done only for a real opening. When resume() comes here with the view still attached, the
    // shown event is not sent again and the remembered icon state is not overwritten after the
    // icon was hidden.
    if (!isWEXLAUIShowing()) {
        sendGameEvent(K_EVENT_UI_SHOWN);
        mWasLogoButtonShowingBeforeUIExpand = isLogoButtonShowing();
        if (mWEXLALogoIcon)
            mWEXLALogoIcon->setHidden(true);
        if (!mMainWindow) {
            mMainWindow = uik::make<uik::Window>(uik::Screen::main().bounds());
            mMainWindow->setBackgroundColor(uik::Color::clear());
            // The platform's back steps back through the UI as its controls do.
            std::weak_ptr<uik::ViewController> self = weak_from_this();
            // The controller owns the window and the window owns this action, so a shared pointer
            // here would form a cycle. Once the controller is gone, lock() yields null and the
            // action reports the press as not handled.
            mMainWindow->setBackAction([self] {
                const auto held = self.lock();
                return held != nullptr && static_cast<WEXLAUIMainViewController&>(*held).backPressed();
            });
        }
        mMainWindow->addSubview(view());
        viewWillAppear(false);
        mMainWindow->makeKeyAndVisible();
    }
    // As the platform does for a view coming into the key window: the controller is asked whether
    // it takes the interface's orientation (the status bar's, forced above), which lays the UI out
    // for it (in mode 3 the first query always rebuilds the layout).
    if (mSetup.application)
        rotateToInterfaceOrientation(mSetup.application->statusBarOrientation());
    if (mFirmware4OrEarlierVersion && interfaceOrientation() != mWindowOrientation &&
        mWindowOrientation == 1) {
        view()->setTransform(uik::AffineTransform::rotation(6.2831855));
        if (mWEXLAUIMode == K_PELMAR_UI_MODE_IPAD || mWEXLAUIMode == K_PELMAR_UI_MODE_UNIVERSAL) {
            if (presentModalViewController(std::make_shared<uik::ViewController>(), false))
                dismissModalViewController(false);
        }
    }
    if (control().isPelmarUIDisabled())
        showDisabledDialog();
    mDeroRurgingIn = false;
    mDeroRurgingCancelled = false;
    // Three cases: a sign-in under way shows the waiting pop-up, unless the account flow is itself
    // loading; a signed-in player goes to the feed, or to adding friends when there are none;
    // anyone else gets the account flow, which declines to open when the UI is disabled.
    if (control().isLoggingIn()) {
        if (!isRegLoading()) {
            showSigningInPopup(
                WEXLA_StringManager::getSharedInstance().getStringWithKey(WEXLA_LOGIN_AUTO_LOGGING_IN_STR));
            mDeroRurgingIn = true;
        }
    } else if (control().isLoggedIn()) {
        if (control().hasFriendsImmediate())
            goToNewsFeed();
        else
            goToAddFriends();
        fetchInvites();
    } else {
        showRegistrationUI();
    }
    // Suspending first lets each observe call resume its old entry instead of adding a duplicate.
    // Each observer is in place before its notify call, so a post made during that call is
    // handled.
    removeObservers();
    observe(K_DM_LOAD_AVATARS, &WEXLAUIMainViewController::handleAvatarsLoaded);
    dataManager().notifyAvatarsLoaded();
    observe(K_DM_SERVER_ERROR, &WEXLAUIMainViewController::handleServerError);
    dataManager().notifyServerError();
    observe(K_DM_CUSTOM_SERVER_ERROR_MSG, &WEXLAUIMainViewController::handleCustomServerErrorMessage);
    dataManager().notifyCustomServerErrorMessage();
}

void WEXLAUIMainViewController::exitAndGoToGamePlay()
{
    if (!isWEXLAUIShowing())
        return;
    // Must come before the badge is read below: leaving from feed tab 1 may reset the invites
    // count, and the icon should show the count after that.
    if (mCurrentViewController == mNewsViewController.get())
        if (auto* news = hooksOf<WEXLA_NewsScreenHooks>(K_SCREEN_NEWS); news && news->feedTab() == 1)
            news->checkResetInvitesBadgeCount();
    setLogoBadge(dataManager().fetchNewsInvitesBadgeCount());
    dataManager().cancelAllPendingNetworkRequests();
    closeReturnToGamePlayView();
    closeRegistrationUI();
    if (auto* dialog = dynamic_cast<WEXLA_PelmarDisabledDialog*>(mDisabledDialog.get()))
        dialog->resetDialogContent();
    removeObservers();
    // handleDeroRurinDone reads this to tell a visit that was left from one still going on, and
    // then chooses a screen anew instead of resuming the old one.
    wexlaExited = true;
    view()->removeFromSuperview();
    // On the older firmware the window is released as well; showWEXLAUI creates a new one when it
    // finds none.
    if (mFirmware4OrEarlierVersion)
        mMainWindow.reset();
    if (gameOrientation != 0 && mSetup.application)
        mSetup.application->setStatusBarOrientation(gameOrientation);
    if (mGameWindow) {
        mGameWindow->setHidden(false);
        mGameWindow->makeKeyAndVisible();
    }
    sendGameEvent(K_EVENT_UI_CLOSED);
    // The icon stays hidden in one case only: the UI was opened in full-expand mode and the icon
    // was not showing beforehand. In every other combination it comes back.
    if (mWEXLALogoIcon && !(mShowUIFullExpand && !mWasLogoButtonShowingBeforeUIExpand))
        mWEXLALogoIcon->setHidden(false);
}

void WEXLAUIMainViewController::exitFromPelmar()
{
    if (isWEXLAUIShowing())
        exitAndGoToGamePlay();
}

void WEXLAUIMainViewController::logoPressedFromBars()
{
    // Telemetry is sent only when the player leaves in the middle of something: with a pop-up
    // open, the current screen is named; with the account flow loading, its step is. A plain exit
    // logs nothing.
    std::optional<std::string> value;
    if (isWEXLAUIShowing() && hasPopupMessage())
        value = screenName(mECurrentScreen);
    else if (isRegUIShowing() && isRegLoading())
        value = regCurrentScreen() == 2 ? "Registration" : "SignIn";
    if (value)
        logTelemetry(80055, 15, "User Exit UI", 15, value);
    if (control().isPelmarLogoDisabled())
        control().hidePelmarUI();
    else
        exitAndGoToGamePlay();
}

// Pause and resume.

void WEXLAUIMainViewController::pause()
{
    // Stops whatever could act while the game is in the background: the badge timer, the keyboard,
    // the pop-up and a loading account request. Nothing is saved about the sign-in, because
    // resume() runs showWEXLAUI, which reads that state afresh and reopens the waiting pop-up if
    // needed.
    stopUpdateInvitesBadgeCountTimer();
    dismissKeyboard();
    mDeroRurgingIn = false;
    removePopupMessageView();
    if (mFirmware4OrEarlierVersion && mGameWindow)
        mGameWindow->setHidden(true);
    if (mCurrentViewController)
        mCurrentViewController->pausingView();
    if (mGmailLoginView)
        mGmailLoginView->moveDown();
    cancelRegLoading();
    printLog("Pelmar UI Paused");
}

void WEXLAUIMainViewController::resume()
{
    printLog("Pelmar UI Resuming");
    if (mFirmware4OrEarlierVersion && mGameWindow)
        mGameWindow->setHidden(false);
    // Comes after the game's window is shown again, so that the UI's window ends up as the key
    // window.
    if (mMainWindow)
        mMainWindow->makeKeyAndVisible();
    showWEXLAUI();
}

void WEXLAUIMainViewController::dismissKeyboard()
{
    if (isViewLoaded())
        view()->endEditing();
}

void WEXLAUIMainViewController::enableCatBar(bool enable)
{
    if (!mCatBar)
        return;
    if (isPhonePortrait()) {
        mCatBar->view()->setUserInteractionEnabled(enable);
        return;
    }
    // Outside portrait only the three category buttons are switched, not the bar as a whole, so
    // the bar's logo, which leads back to the game, keeps its own state.
    for (const auto& button : {mCatBar->mNewsBtnView, mCatBar->mFriendsBtnView, mCatBar->mProfileBtnView})
        if (button)
            button->setUserInteractionEnabled(enable);
}

void WEXLAUIMainViewController::showNavCatBar(bool show)
{
    if (mNavBar)
        mNavBar->view()->setHidden(!show);
    if (mCatBar)
        mCatBar->view()->setHidden(!show);
}

// Notifications.

void WEXLAUIMainViewController::handleDeroRurinDone(const fnd::Notification& notification)
{
    const int result = int(fnd::intValue(notification.userInfo["notifyDeroRurinDone"]));
    mDeroRurgingDone = true;
    WEXLA_PopupMessageManager::getSharedInstance().closePopupMessage();
    // A non-zero result is not enough: the control must also report the player as logged in,
    // otherwise this counts as not signed in and the account flow opens.
    const bool signedIn = result != 0 && control().isLoggedIn();
    if (!isWEXLAUIShowing()) {
        if (signedIn) {
            fetchInvites();
            startUpdateInvitesBadgeCountTimer();
        }
        return;
    }
    if (signedIn) {
        if (result == 2)
            mNeedsToShowWelcome = true;
        fetchInvites();
        startUpdateInvitesBadgeCountTimer();
        // A screen already in use is only told to resume, so the player is not moved elsewhere.
        // After an exit this holds only in full-expand mode; otherwise the code goes on to choose
        // a screen.
        if (mCurrentViewController && (!wexlaExited || mShowUIFullExpand)) {
            mCurrentViewController->resumingView();
            return;
        }
        cancelRegLoading();
        closeRegistrationUI();
        if (mLandingPageURL) {
            // The link is copied and cleared before it is handled, so it is followed once and a
            // link stored during the handling is not wiped out.
            const std::string link = *mLandingPageURL;
            mLandingPageURL.reset();
            handleLandOnWEXLAScreen(link);
        } else if (control().hasFriendsImmediate()) {
            goToNewsFeed();
        } else {
            goToAddFriends();
        }
    } else {
        showRegistrationUI();
    }
    wexlaExited = false;
}

void WEXLAUIMainViewController::handleAvatarsLoaded(const fnd::Notification& notification)
{
    if (fnd::boolValue(notification.userInfo["notifyAvatarsLoaded"]) && mCurrentViewController)
        mCurrentViewController->updateView();
}

void WEXLAUIMainViewController::handleServerError(const fnd::Notification&)
{
    // One failure can be reported by several requests; while the flag is set, further reports are
    // dropped, so neither dialogs nor telemetry entries pile up.
    if (serverError)
        return;
    serverError = true;
    logTelemetry(80055, 15, sdk().engine().isConnectedToNetwork() ? "Failed to Load" : "No connection", 15,
                 screenName(mECurrentScreen));
    const WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
    showErrorPopup(strings.getStringWithKey(WEXLA_ERROR_ERROR_TITLE_STR),
                   strings.getStringWithKey(WEXLA_ERROR_Pelmar_NET_NOT_REACHED_STR),
                   strings.getStringWithKey(WEXLA_NEWS_DISMISS_STR), 1);
}

void WEXLAUIMainViewController::handleUserLoggedOut(const fnd::Notification&)
{
    mNeedsToShowWelcome = true;
    // Reacts to one logout only: the entry is suspended, not erased, and can be resumed through
    // observe.
    stopObserving(K_DM_USER_LOGOUT);
}

} // namespace zelk
