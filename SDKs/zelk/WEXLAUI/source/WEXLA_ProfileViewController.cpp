/*
 * Runs a profile screen: opening it requests a profile, the answer fills the table, and a banner
 * requested afterwards may add one more row. Answers arrive as notifications; a handler is
 * registered just before its request and removed once the answer is handled. Row count, row
 * heights and cell building each work from mProfileBanner and the own-screen test, so a change to
 * the row order has to be made in all three. A fetched document is shown as a separate view placed
 * in this view's superview.
 */
#include "zelkui/WEXLA_ProfileViewController.h"

#include "WEXLA_ProfileScreenParts.h"
#include "WEXLA_ProfileText.h"
#include "uik/Image.h"
#include "zelkpromo/PromotionRecords.h"
#include "zelkui/WEXLAUIMainViewController.h"
#include "zelkui/WEXLA_DataManager.h"
#include "WEXLA_PopupMessageManager.h"
#include "WEXLA_ProfileGamesCell.h"
#include "WEXLA_ProfileInfoCell.h"
#include "WEXLA_ProfileRules.h"
#include "zelkui/WEXLA_ProfileServices.h"
#include "WEXLA_ProfileTermsAndPolicyCell.h"
#include "WEXLA_UniversalUtilities.h"
#include "WEXLA_Utilities.h"

namespace zelk {

namespace {

constexpr const char* kProfileData = "DM_PROFILE_DATA_RETRIEVED";
constexpr const char* kBanner = "DM_BANNER_RETRIEVED";
constexpr const char* kDocument = "DM_FETCH_HTML_DOCUMENT";

// The banner row: the banner's picture; a tap tells the screen.
class ProfileBannerCell : public WEXLA_TableViewCell {
public:
    ProfileBannerCell() : WEXLA_TableViewCell("CellBannerFeed")
    {
        // The row is 60 high, as heightForRow() reports for it: 5 above the button, 50 for the
        // button and 5 below. Across, 10 + 300 + 10 gives 320.
        setFrame(uik::Rect(0, 0, 320, 60));
        mpButton = uik::make<uik::Button>(uik::Rect(10, 5, 300, 50));
        contentView().addSubview(mpButton);
        // The delegate is read when the tap comes, not when the cell is built, because
        // cellForRow() sets it only after construction.
        mpButton->addTarget(uik::K_CONTROL_TOUCH_UP_INSIDE, [this](uik::Control&, uik::ControlEvent) {
            if (auto* screen = dynamic_cast<WEXLA_ProfileCellDelegate*>(mDelegate))
                screen->bannerSelected();
        });
        mIsSelectable = false;
    }
    void setImage(uik::ImageRef image) { mpButton->setImage(std::move(image), uik::K_CONTROL_STATE_NORMAL); }
    std::shared_ptr<uik::Button> mpButton;
};

std::string GenderText(int gender)
{
    if (gender == 0)
        return ProfileText(WEXLA_PROFILE_SETTINGS_MALE_STR);
    if (gender == 1)
        return ProfileText(WEXLA_PROFILE_SETTINGS_FEMALE_STR);
    // Any other value, such as one for an unstated gender, gives an empty text.
    return std::string();
}

} // namespace

WEXLA_ProfileViewController::WEXLA_ProfileViewController(WEXLA_ProfileScreenSetup setup)
    : WEXLAUIViewController(getNibName()), mSetup(std::move(setup))
{
}

WEXLA_ProfileViewController::~WEXLA_ProfileViewController() = default;

std::shared_ptr<WEXLA_ProfileViewController> WEXLA_ProfileViewController::self()
{
    // Works only while a shared_ptr owns the controller, so it can't be used from the constructor.
    return std::static_pointer_cast<WEXLA_ProfileViewController>(shared_from_this());
}

WEXLA_DataManager& WEXLA_ProfileViewController::dataManager() const
{
    return WEXLA_DataManager::getSharedInstance();
}

void WEXLA_ProfileViewController::observe(
    const std::string& name, void (WEXLA_ProfileViewController::*handler)(const fnd::Notification&))
{
    // The lambda holds this as a plain pointer and the registration receives a weak reference, so
    // neither of them keeps the screen alive.
    mObservers.observe(name, weak_from_this(),
                       [this, handler](const fnd::Notification& n) { (this->*handler)(n); });
}

void WEXLA_ProfileViewController::viewDidLoad()
{
    // True means that cancelling the loading popup leaves the screen, which suits the profile
    // load; showDocument() clears it for its own request.
    canCancelReload = true;
    WEXLAUIViewController::viewDidLoad();
    mUseExpandedInfo = false;
    if (mPageTitle)
        mPageTitle->setText(ProfileText(WEXLA_PROFILE_INFO_STR));
    makeBackButton();
    if (mMainTableView) {
        mMainTableView->setDataSource(self());
        mMainTableView->setDelegate(self());
    }
    ShortenTableInPhoneLandscape(mMainTableView.get(),
                                 mRootControllerDelegate ? mRootControllerDelegate->getWEXLAUIMode() : 0);
}

void WEXLA_ProfileViewController::makeBackButton()
{
    if (!mBackView)
        return;
    // Walks a copy of the list, since removing a view changes the subviews of mBackView during the
    // loop.
    for (const uik::ViewRef& old : std::vector<uik::ViewRef>(mBackView->subviews()))
        old->removeFromSuperview();
    // The frame starts at 0, 0 because the buttons are placed in the coordinates of mBackView.
    // Both buttons fill the same area, and the press handlers swap which one is hidden.
    const uik::Rect frame(0, 0, mBackView->frame().size.width, mBackView->frame().size.height);
    const std::string title = ProfileText(WEXLA_FRIENDS_BACK_STR);
    mBackBtnNotPressed = WEXLA_Utilities::sharedInstance().getBackButton(title, frame, false);
    mBackBtnPressed = WEXLA_Utilities::sharedInstance().getBackButton(title, frame, true);
    mBackView->addSubview(mBackBtnNotPressed);
    mBackView->addSubview(mBackBtnPressed);
    mBackBtnPressed->setHidden(true);
}

void WEXLA_ProfileViewController::viewWillAppear(bool animated)
{
    const std::string title = ProfileText(WEXLA_FRIENDS_BACK_STR);
    // The two buttons were built with the title of that moment, so their labels are found by tag
    // and given the current text.
    for (const uik::ViewRef& button : {mBackBtnNotPressed, mBackBtnPressed})
        if (button)
            if (auto* label =
                    dynamic_cast<uik::Label*>(button->viewWithTag(WEXLA_Utilities::backButtonLabelTag())))
                label->setText(title);
    WEXLAUIViewController::viewWillAppear(animated);
    if (mPageTitle)
        mPageTitle->setText(ProfileText(WEXLA_PROFILE_INFO_STR));
    // The table isn't reloaded here, so cells already on screen are told directly; the terms row
    // answers by looking up its texts again.
    if (mMainTableView)
        for (const uik::TableViewCellRef& cell : mMainTableView->visibleCells())
            if (auto* own = dynamic_cast<WEXLA_TableViewCell*>(cell.get()))
                own->viewWillAppear(animated);
    resetFrames();
}

void WEXLA_ProfileViewController::resetFrames()
{
    if (!mRootControllerDelegate || mRootControllerDelegate->getWEXLAUIMode() != K_PELMAR_UI_MODE_UNIVERSAL)
        return;
    // The table's top stays at 51 and only its height follows the orientation: it ends at 332 in
    // landscape and at 390 in portrait.
    if (mMainTableView)
        mMainTableView->setFrame(WEXLA_UniversalUtilities::sharedInstance().isLandscape()
                                     ? uik::Rect(0, 51, 320, 281)
                                     : uik::Rect(0, 51, 320, 339));
    // The document page is a sibling of this view, so it is raised again to stay above the other
    // views there.
    if (webViewController && webViewController->isViewLoaded() && webViewController->view()->superview())
        webViewController->view()->superview()->bringSubviewToFront(webViewController->view().get());
}

std::string WEXLA_ProfileViewController::getNavTitle()
{
    return ProfileText(isOwnScreen() ? WEXLA_CAT_PROFILE_STR : WEXLA_CAT_FRIENDS_STR);
}

void WEXLA_ProfileViewController::openingView()
{
    WEXLAUIViewController::openingView();
    // The result is dropped; the call has the view loaded before the table is used below.
    view();
    mUseExpandedInfo = false;
    // Clears the games of an earlier opening, so that they aren't shown while the new profile is
    // on its way.
    mGames.clear();
    if (mMainTableView)
        mMainTableView->reloadData();
    specificOpening();
}

void WEXLA_ProfileViewController::showLoading(int titleKey)
{
    // The popup gets only a weak reference to the screen, and a cancel is handled in
    // resultsLoadingCancelled().
    WEXLA_PopupMessageManager::getSharedInstance().showPopupLoadingMessage(
        ProfileText(titleKey), std::weak_ptr<WEXLA_PopupResultsLoadingDelegate>(self()));
}

void WEXLA_ProfileViewController::closeLoading()
{
    WEXLA_PopupMessageManager::getSharedInstance().closePopupMessage();
}

void WEXLA_ProfileViewController::startProfileFetch(const SocialUser& user)
{
    showLoading(WEXLA_PROFILE_SETTINGS_LOADING_STR);
    // The table stays hidden until the answer arrives or specificClosing() shows it again.
    if (mMainTableView)
        mMainTableView->setHidden(true);
    // Registered before the request, so that an answer delivered at once would still find its
    // handler.
    observe(kProfileData, &WEXLA_ProfileViewController::handleMyProfileDataRetrieved);
    dataManager().fetchProfileBatch(user);
}

void WEXLA_ProfileViewController::specificOpening()
{
    std::shared_ptr<SocialUser> current = dataManager().switchboard().getCurrentUser();
    // With nobody logged in, the request is made with a default-constructed user.
    startProfileFetch(current ? *current : SocialUser());
}

void WEXLA_ProfileViewController::handleMyProfileDataRetrieved(const fnd::Notification& notification)
{
    closeLoading();
    // An answer without a profile leaves mCurrentUser as it was, whereas the games are cleared in
    // either case.
    if (auto profile = notification.userInfo["fetchUserProfile"].asObjectOf<WEXLA_MyProfile>())
        mCurrentUser = profile;
    mGames.clear();
    // The two lists run in parallel: launchable[i] belongs to games[i]. launchableFirst() sees
    // only the flags and returns positions, so if it gives 1, 0 for two games, the second one
    // enters mGames first.
    std::vector<std::shared_ptr<GameInfo>> games;
    std::vector<bool> launchable;
    if (const fnd::Array* list = notification.userInfo["fetchOwnedGames"].asArray())
        for (const fnd::Value& value : *list)
            if (auto game = value.asObjectOf<GameInfo>()) {
                games.push_back(game);
                launchable.push_back(
                    dataManager().switchboard().isAppLaunchableOnDevice(game->m_sellId, game->m_productId));
            }
    for (size_t index : WEXLA_ProfileRules::launchableFirst(launchable))
        mGames.push_back(games[index]);
    std::shared_ptr<SocialUser> current = dataManager().switchboard().getCurrentUser();
    // Users are compared by id, because the fetched profile and the current user may be different
    // objects. On a match an entry with both ids 1 is appended after the sorting, so it stays
    // last; buyAction() uses isMoreGamesEntry() to choose the link for such an entry.
    if (mCurrentUser && current && mCurrentUser->vymobileUserId == current->vymobileUserId) {
        auto more = std::make_shared<GameInfo>();
        more->m_productId = 1;
        more->m_sellId = 1;
        mGames.push_back(more);
    }
    if (mMainTableView)
        mMainTableView->setHidden(false);
    reloadData();
    stopObserving(kProfileData);
    // The banner is requested only after the profile is on show, so the table first appears
    // without waiting for it and is reloaded when it comes.
    observe(kBanner, &WEXLA_ProfileViewController::handleBannerRetrieved);
    dataManager().fetchBanner(bannerType());
}

void WEXLA_ProfileViewController::handleBannerRetrieved(const fnd::Notification& notification)
{
    // Only the first banner of the list is used. A missing or empty list leaves mProfileBanner
    // unchanged.
    if (const fnd::Array* list = notification.userInfo["fetchBanner:"].asArray(); list && !list->empty())
        mProfileBanner = list->front().asObjectOf<Banner>();
    reloadData();
    stopObserving(kBanner);
}

void WEXLA_ProfileViewController::updateView()
{
    if (mMainTableView)
        reloadData();
}

void WEXLA_ProfileViewController::reloadData()
{
    if (!mMainTableView)
        return;
    // The reload has to come before the measuring below, because the content height depends on the
    // new rows.
    mMainTableView->reloadData();
    if (!mRootControllerDelegate || mRootControllerDelegate->getWEXLAUIMode() != K_PELMAR_UI_MODE_IPAD)
        return;
    uik::Rect table = mMainTableView->frame();
    // On a tablet the table's height is worked out from its top edge and its content height, while
    // in the other modes the frame is left alone here.
    table.size.height = FitTabletPage(*mRootControllerDelegate, *view(), table.origin.y,
                                      mMainTableView->contentSize().height);
    mMainTableView->setFrame(table);
    if (webViewController && webViewController->isViewLoaded()) {
        uik::Rect web = webViewController->view()->frame();
        web.origin.x = view()->frame().origin.x;
        webViewController->view()->setFrame(web);
    }
}

void WEXLA_ProfileViewController::orientationChanged()
{
    // The page is placed first; resetFrames() then sizes the table and brings the page to the
    // front.
    placeWebViewController();
    resetFrames();
}

int WEXLA_ProfileViewController::numberOfRows(uik::TableView&, int)
{
    // Info and games are always there, and the own screen adds the terms row. With a banner the
    // count is 4 on the own screen and 3 on another user's; without one it is 3 and 2.
    const int rows = isOwnScreen() ? 3 : 2;
    return mProfileBanner ? rows + 1 : rows;
}

uik::TableViewCellRef WEXLA_ProfileViewController::infoCell(uik::TableView& table)
{
    std::shared_ptr<WEXLA_ProfileInfoCell> cell =
        mUseExpandedInfo ? dequeue<WEXLA_ProfileInfoCell>(table, "CellProfileInfo")
                         : std::shared_ptr<WEXLA_ProfileInfoCell>(
                               dequeue<WEXLA_ProfileInfoExpandedCell>(table, "CellProfileInfoExpanded"));
    if (!cell)
        return nullptr;
    // A reused cell may still hold the entries of an earlier fill, so it is emptied before
    // anything is set.
    cell->clearEntry();
    if (mCurrentUser && mCurrentUser->isAvatarFetched())
        cell->setAvatarImg(mCurrentUser->avatar->imageUrlMedium);
    cell->setUserName(mCurrentUser ? mCurrentUser->displayname.value_or("") : std::string());
    fillInfoEntries(*cell);
    cell->viewWillAppear(false);
    if (!mUseExpandedInfo)
        cell->viewWillAppear(false);
    return cell;
}

void WEXLA_ProfileViewController::fillInfoEntries(WEXLA_ProfileBaseInfoCell& cell)
{
    // Without a profile no entry is activated, and the cell stays as clearEntry() left it.
    if (!mCurrentUser)
        return;
    WEXLA_DataManager& dm = dataManager();
    cell.activateEntry(WEXLA_ProfileBaseInfoCell::K_CAT_LAST_LOGIN,
                       dm.getLastLoginString(mCurrentUser->lastLogin));
    cell.activateEntry(WEXLA_ProfileBaseInfoCell::K_CAT_REAL_NAME,
                       WEXLA_DataManager::getFullnameString(mCurrentUser.get()));
    cell.activateEntry(WEXLA_ProfileBaseInfoCell::K_CAT_GENDER, GenderText(mCurrentUser->gender));
    // A missing address or number is passed on as an empty text, so the entry is activated all the
    // same.
    cell.activateEntry(WEXLA_ProfileBaseInfoCell::K_CAT_EMAIL, mCurrentUser->email.value_or(""));
    cell.activateEntry(WEXLA_ProfileBaseInfoCell::K_CAT_MOBILE, mCurrentUser->mobileNumber.value_or(""));
}

uik::TableViewCellRef WEXLA_ProfileViewController::cellForRow(uik::TableView& table, uik::IndexPath path)
{
    uik::TableViewCellRef made;
    // The banner comes before the terms row. On the own screen with a banner they are rows 2 and
    // 3; without a banner the terms move up to row 2. The value -1 matches no row and so switches
    // a branch off.
    const int bannerRow = mProfileBanner ? 2 : -1;
    const int termsRow = isOwnScreen() ? (mProfileBanner ? 3 : 2) : -1;
    if (path.row == 0) {
        made = infoCell(table);
    } else if (path.row == 1) {
        if (auto games = dequeue<WEXLA_ProfileGamesCell>(table, "CellProfileGames")) {
            setUpGamesCellTitle(*games);
            // A reused cell keeps the games added before, so without this call they would show up
            // again beside the new ones.
            games->removeGames();
            games->setDelegate(this);
            for (const std::shared_ptr<GameInfo>& game : mGames)
                games->addGame(game, mCurrentUser);
            games->stopAnimation();
            made = games;
        }
    } else if (path.row == bannerRow) {
        // The cast gives null when the table has no cell to reuse, and a new one is then built in
        // code.
        auto banner =
            std::dynamic_pointer_cast<ProfileBannerCell>(table.dequeueReusableCell("CellBannerFeed"));
        if (!banner)
            banner = std::make_shared<ProfileBannerCell>();
        // The size equals that of the button in the banner cell, 300 by 50.
        auto image = std::make_shared<uik::Image>("banner", uik::Size{300, 50});
        image->setBytes(mProfileBanner->m_ImgData);
        banner->setImage(image);
        made = banner;
    } else if (path.row == termsRow) {
        if (auto terms = dequeue<WEXLA_ProfileTermsAndPolicyCell>(table, "CellProfileTermsAndPolicy")) {
            if (mRootControllerDelegate)
                terms->setLinkColor(mRootControllerDelegate->getCustomTextColor());
            terms->viewWillAppear(false);
            made = terms;
        }
    }
    // Done in one place for every kind of row: the cells' buttons reach this screen through
    // mDelegate, and without it a tap on the banner or on a terms link would have no effect.
    if (auto* cell = dynamic_cast<WEXLA_TableViewCell*>(made.get())) {
        cell->mIndexPath = path;
        cell->mDelegate = this;
    }
    return made;
}

std::optional<double> WEXLA_ProfileViewController::heightForRow(uik::TableView&, uik::IndexPath path)
{
    // A row past the current count takes no height. The other answers must follow the order used
    // in cellForRow(): row 2 is 60 high when it is the banner and 80 when it is the terms row, and
    // row 3 is 80.
    const int rows = numberOfRows(*mMainTableView, 0);
    if (path.row >= rows)
        return 0.0;
    if (path.row == 0)
        return infoCellHeight();
    // The count includes the extra entry appended for the own profile.
    if (path.row == 1)
        return WEXLA_ProfileGamesCell::getNewHeight(int(mGames.size()));
    if (path.row == 2 && mProfileBanner)
        return 60.0;
    return 80.0;
}

void WEXLA_ProfileViewController::switchLayout()
{
    mUseExpandedInfo = !mUseExpandedInfo;
    // The flag decides which info cell is taken, so the rows have to be built again for it to
    // show.
    reloadData();
}

void WEXLA_ProfileViewController::editPressed()
{
    // The settings screen receives the fetched profile, or nullopt if none has arrived yet.
    if (mRootControllerDelegate)
        mRootControllerDelegate->goToProfileSettings(
            mCurrentUser ? std::optional<fnd::Value>(fnd::Value(fnd::ObjectRef(mCurrentUser)))
                         : std::nullopt);
}

void WEXLA_ProfileViewController::logout()
{
    dataManager().userLogout();
    dataManager().fbLogout();
    if (mRootControllerDelegate)
        mRootControllerDelegate->exitAndGoToGamePlay();
}

void WEXLA_ProfileViewController::showDocument(const char* type)
{
    // The profile is already on show behind the popup, so cancelling now should only drop the
    // document request and keep the screen open.
    canCancelReload = false;
    showLoading(WEXLA_PROFILE_SETTINGS_LOADING_STR);
    observe(kDocument, &WEXLA_ProfileViewController::handleDocumentRetrieved);
    dataManager().fetchDocument(type);
}

void WEXLA_ProfileViewController::handleDocumentRetrieved(const fnd::Notification& notification)
{
    canCancelReload = true;
    closeLoading();
    // Missing and empty pages both count as failures. With a network connection the generic error
    // is shown, otherwise the message that the network can't be reached. That message gets an
    // empty delegate, so its button never leads to errorPopupClickedButtonAtIndex() and the
    // purchase link there.
    const std::string* html = notification.userInfo["fetchDocument:"].asString();
    if (html && !html->empty())
        displayHTMLModalView(*html);
    else if (WEXLA_ProfileServices::shared().isConnectedToNetwork())
        showGenericError();
    else
        WEXLA_PopupMessageManager::getSharedInstance().showPopupErrorMessage(
            ProfileText(WEXLA_ERROR_ERROR_TITLE_STR), ProfileText(WEXLA_ERROR_Pelmar_NET_NOT_REACHED_STR),
            std::weak_ptr<WEXLA_PopupErrorMessageDelegate>(), ProfileText(WEXLA_LOGIN_OK_STR), std::nullopt,
            1);
    stopObserving(kDocument);
}

void WEXLA_ProfileViewController::closeDocumentView()
{
    if (!webViewController)
        return;
    // Dropping the controller alone wouldn't take the page off the screen, as the superview holds
    // its view too. The load check avoids creating a view just to remove it.
    if (webViewController->isViewLoaded())
        webViewController->view()->removeFromSuperview();
    webViewController.reset();
}

void WEXLA_ProfileViewController::displayHTMLModalView(const std::string& html)
{
    // Closing the earlier page first keeps at most one open. Without an application the method
    // ends with no page at all.
    closeDocumentView();
    if (!mSetup.application)
        return;
    webViewController = std::make_shared<HTMLDocumentViewController>(*mSetup.application, mSetup.policy);
    const uik::ViewRef& web = webViewController->view();
    // Kept before the first placement, as placeWebViewController() works from this frame each
    // time.
    mWebViewOriginalRect = web->frame();
    if (view()->superview())
        view()->superview()->addSubview(web);
    placeWebViewController();
    webViewController->displayHTML(html);
}

void WEXLA_ProfileViewController::placeWebViewController()
{
    if (!webViewController || !webViewController->isViewLoaded() || !mRootControllerDelegate)
        return;
    const int mode = mRootControllerDelegate->getWEXLAUIMode();
    // Starting from the original frame keeps offsets from adding up over repeated rotations: with
    // an original x of 0 and this view at 100, the page lands at 100 each time, not at 200 the
    // second time.
    uik::Rect frame = mWebViewOriginalRect;
    if (mode == K_PELMAR_UI_MODE_IPAD || IsPhoneLandscape(mode)) {
        frame.origin.x = mWebViewOriginalRect.origin.x + view()->frame().origin.x;
        frame.size.height = mRootControllerDelegate->getMainRect().size.height;
        // The tablet replaces the height set just above: with a view 600 high and a navigation bar
        // of 44, the page gets 644.
        if (mode == K_PELMAR_UI_MODE_IPAD) {
            frame.origin.y = 10;
            frame.size.height = view()->frame().size.height + mRootControllerDelegate->getNavBarHeight();
        }
    }
    webViewController->view()->setFrame(frame);
}

void WEXLA_ProfileViewController::bannerSelected()
{
    if (!mProfileBanner)
        return;
    // A banner value that isn't a string becomes nullopt, and the log entry below then uses an
    // empty address.
    const std::optional<std::string> url = mProfileBanner->m_URL.asString()
                                               ? std::optional<std::string>(*mProfileBanner->m_URL.asString())
                                               : std::nullopt;
    WEXLA_Switchboard& sb = dataManager().switchboard();
    // Logged before the link is tried, so the tap is recorded even if opening fails.
    sb.logVyServer(bannerTelemetry(), 17, std::to_string(mProfileBanner->m_iBannerId), 12,
                   WEXLA_Utilities::getProdIdFromUrl(url.value_or("")), sb.now());
    if (!WEXLA_ProfileServices::shared().openURL(url))
        showGenericError();
}

void WEXLA_ProfileViewController::buyAction(int productId, int sellId)
{
    const std::string link = WEXLA_ProfileRules::isMoreGamesEntry(sellId, productId)
                                 ? dataManager().getMoreGamesLink()
                                 : dataManager().getProductLink(productId);
    WEXLA_ProfileServices::shared().openURL(link);
}

void WEXLA_ProfileViewController::showLaunchErrorPopup(int productId, int sellId)
{
    // The popup reports only a button index, so the ids are kept here for
    // errorPopupClickedButtonAtIndex() to pass to buyAction().
    gameProdId = productId;
    gameSellId = sellId;
    showOneButtonPopup(
        WEXLA_ERROR_ERROR_TITLE_STR,
        ProfileTextWith(WEXLA_FRIENDS_LAUNCH_MANUALLY_STR, "%GAMENAME%", dataManager().gameName()),
        WEXLA_NEWS_GET_IT_STR);
}

void WEXLA_ProfileViewController::showGenericError()
{
    WEXLA_PopupMessageManager::getSharedInstance().showPopupErrorMessage(1);
}

void WEXLA_ProfileViewController::showOneButtonPopup(int titleKey, const std::string& message, int buttonKey)
{
    WEXLA_PopupMessageManager::getSharedInstance().showPopupErrorMessage(
        ProfileText(titleKey), message, std::weak_ptr<WEXLA_PopupErrorMessageDelegate>(self()),
        ProfileText(buttonKey), std::nullopt, 1);
}

bool WEXLA_ProfileViewController::errorPopupClickedButtonAtIndex(int index)
{
    // Index 0 is the popup's single button and opens the product link; any other index just closes
    // the popup.
    if (index == 0)
        buyAction(gameProdId, gameSellId);
    WEXLA_PopupMessageManager::getSharedInstance().closePopupErrorMessage();
    return true;
}

void WEXLA_ProfileViewController::resultsLoadingCancelled()
{
    // Handlers go before the requests are cancelled, so a notification posted during the
    // cancelling can't reach them.
    stopObserving(kProfileData);
    stopObserving(kDocument);
    dataManager().cancelAllPendingNetworkRequests();
    closeLoading();
    // A cancelled profile load leaves nothing to show, so the screen is left. A cancelled document
    // load keeps the screen and restores the flag for the next profile load.
    if (canCancelReload) {
        if (mRootControllerDelegate)
            mRootControllerDelegate->goBackToPreviousScreen();
    } else {
        canCancelReload = true;
    }
}

void WEXLA_ProfileViewController::closingView()
{
    WEXLAUIViewController::closingView();
    specificClosing();
}

void WEXLA_ProfileViewController::specificClosing()
{
    closeLoading();
    // The screen may close while the profile is still loading, when startProfileFetch() has the
    // table hidden.
    if (mMainTableView)
        mMainTableView->setHidden(false);
    closeDocumentView();
    stopObserving(kProfileData);
    stopObserving(kDocument);
}

void WEXLA_ProfileViewController::backTouchDown()
{
    // Both pictures must exist, since swapping only one would leave the area empty or show both.
    if (mBackBtnPressed && mBackBtnNotPressed) {
        mBackBtnPressed->setHidden(false);
        mBackBtnNotPressed->setHidden(true);
    }
}

void WEXLA_ProfileViewController::backTouchUp()
{
    if (mBackBtnPressed && mBackBtnNotPressed) {
        mBackBtnPressed->setHidden(true);
        mBackBtnNotPressed->setHidden(false);
    }
}

void WEXLA_ProfileViewController::backPressed()
{
    if (mBackView && !mBackView->isHidden() && mRootControllerDelegate)
        mRootControllerDelegate->goBackToPreviousScreen();
    // Runs even if no navigation took place, so the button never stays drawn as pressed.
    backTouchUp();
}

} // namespace zelk
