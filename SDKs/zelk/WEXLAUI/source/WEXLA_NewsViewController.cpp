/*
 * Runs the news screen's two tabs, updates and invites, each with an optional list that is unset
 * until its answer arrives. A tab press clears the list, redraws, and asks the data manager for a
 * fetch; the answer comes back as a notification whose handler fills the list, redraws and drops
 * its own observer. The updates answer also starts the banner fetch. mCurrSel decides which row is
 * built open, and closing the screen detaches the banner and removes the request observers.
 */
#include "zelkui/WEXLA_NewsViewController.h"

#include <algorithm>

#include "fnd/Conversions.h"
#include "zelkpromo/Picture.h"
#include "zelkpromo/PromotionRecords.h"
#include "zelksocial/SocialUser.h"
#include "zelkui/WEXLAUIMainViewController.h"
#include "zelkui/WEXLA_DataManager.h"
#include "WEXLA_FriendRequestCell.h"
#include "zelkui/WEXLA_FriendsBlankCell.h"
#include "WEXLA_NewsFeedCell.h"
#include "WEXLA_NewsFeedInfoCell.h"
#include "WEXLA_PopupMessageManager.h"
#include "zelkui/WEXLA_StringManager.h"
#include "WEXLA_UniversalUtilities.h"

#include "WEXLA_NewsRecordIds.h"

namespace zelk {

namespace {

constexpr const char* K_DM_UPDATES = "DM_NEWS_UPDATES_DATA_RETRIEVED";
// Not in the list below, so this observer outlasts removeDataManagerObservers. showFeedBanner
// therefore checks the tab and the screen's visibility itself.
constexpr const char* K_DM_BANNER = "DM_BANNER_RETRIEVED";
constexpr const char* K_DM_INVITES = "DM_NEWS_INVITES_DATA_RETRIEVED";
// The change requests' answers (removeDataManagerObservers drops these and the two fetches).
constexpr const char* const K_REQUEST_NOTIFICATIONS[] = {K_DM_UPDATES,
                                                         K_DM_INVITES,
                                                         "DM_ACCEPT_FRIEND_FETCHED",
                                                         "DM_REJECT_FRIEND_FETCHED",
                                                         "DM_NEWS_STORY_DELETED",
                                                         "DM_USER_BLOCKED",
                                                         "DM_USER_REPORTED"};

// The records of an answer's array (other values are skipped).
WEXLA_NewsViewController::NewsList Records(const fnd::Value& value)
{
    // A value that isn't an array gives an empty list, not an unset one, so the tab counts as
    // loaded.
    WEXLA_NewsViewController::NewsList records;
    if (const fnd::Array* items = value.asArray()) {
        for (const fnd::Value& item : *items) {
            if (auto record = item.asObjectOf<WEXLA_NewsFeed>())
                records.push_back(std::move(record));
        }
    }
    return records;
}

// An owned game that isn't installed still gets a launch button, but its press asks for the error
// popup. Actions not listed, K_ACTION_NONE among them, leave the row with just its profile button.
int ButtonStateForAction(int action)
{
    switch (action) {
    case WEXLA_DataManager::K_ACTION_LAUNCH:
        return WEXLA_NewsFeedGameCell::K_STATE_LAUNCH;
    case WEXLA_DataManager::K_ACTION_CHALLENGE:
        return WEXLA_NewsFeedGameCell::K_STATE_CHALLENGE;
    case WEXLA_DataManager::K_ACTION_OWNED_NOT_INSTALLED:
        return WEXLA_NewsFeedGameCell::K_STATE_LAUNCH_ERROR;
    case WEXLA_DataManager::K_ACTION_BUY:
        return WEXLA_NewsFeedGameCell::K_STATE_STORE;
    default:
        return WEXLA_NewsFeedGameCell::K_STATE_NONE;
    }
}

// A null user or a missing name gives an empty text.
std::string DisplayName(const SocialUser* user)
{
    return user && user->displayname ? *user->displayname : std::string();
}

} // namespace

WEXLA_NewsViewController::WEXLA_NewsViewController(WEXLA_NewsViewControllerSetup setup)
    : WEXLA_TabsAndTableViewController("WEXLA_TabsAndTableViewController"), mSetup(setup)
{
}

WEXLA_NewsViewController::~WEXLA_NewsViewController()
{
    // The handlers hold a plain pointer to this screen, so their observers must go before it does.
    for (const Observation& observation : mObservers)
        fnd::NotificationCenter::defaultCenter().removeObserver(observation.id);
    if (mAvatarTimer)
        mAvatarTimer->invalidate();
    if (mUpdateHeaderView)
        mUpdateHeaderView->removeFromSuperview();
    mCurrSel.reset();
    mPrevSel.reset();
}

std::string WEXLA_NewsViewController::getNavTitle()
{
    return WEXLA_Text(WEXLA_CAT_NEWS_STR);
}

std::string WEXLA_NewsViewController::getLeftTabName()
{
    return WEXLA_Text(WEXLA_NEWS_UPDATES_STR);
}

std::string WEXLA_NewsViewController::getRightTabName()
{
    return WEXLA_Text(WEXLA_NEWS_INVITES_STR);
}

void WEXLA_NewsViewController::viewDidLoad()
{
    WEXLA_TabsAndTableViewController::viewDidLoad();
    // Without a root delegate the mode is 0 and landscape is false.
    const int mode = mRootControllerDelegate ? mRootControllerDelegate->getWEXLAUIMode() : 0;
    const bool landscape =
        mRootControllerDelegate && WEXLA_UniversalUtilities::sharedInstance().isLandscape();
    if (mContentView &&
        (mode == K_PELMAR_UI_MODE_LANDSCAPE || (mode == K_PELMAR_UI_MODE_UNIVERSAL && landscape))) {
        uik::Rect frame = mContentView->frame();
        // A content view 354 high becomes 296, the same height resetFrames uses in landscape.
        frame.size.height -= 58.0;
        mContentView->setFrame(frame);
    }
    // The full height is kept because placeBanner works out the shortened table from it.
    if (mMainTableView) {
        // The stand-in table draws no scroll indicator: there is none to show.
        mfMainTableViewHeight = mMainTableView->frame().size.height;
    }
    setEditBackTabState(K_EDIT_BACK_NONE);
    setRightTabNumber(0);
    mbMustResetInvitesBadgeCount = false;
    mbNewsViewVisible = true;
    mbNetworkOpInProgress = false;
    mAvatarTimer.reset();
}

void WEXLA_NewsViewController::viewWillAppear(bool animated)
{
    WEXLA_TabsAndTableViewController::viewWillAppear(animated);
    resetFrames();
}

void WEXLA_NewsViewController::orientationChanged()
{
    WEXLA_TabsAndTableViewController::orientationChanged();
    resetFrames();
}

void WEXLA_NewsViewController::openingView()
{
    WEXLA_TabsAndTableViewController::openingView();
    mbMustResetInvitesBadgeCount = false;
    mbNewsViewVisible = true;
    refreshRightTab(false);
    // closingView detaches the banner's view but keeps the banner, so it can be attached again
    // here without a new fetch.
    if (mBanner && mFeedTab == K_TAB_UPDATES) {
        if (uik::View* parent = view()->superview())
            parent->addSubview(mBanner->view());
        reloadData();
    }
}

void WEXLA_NewsViewController::closingView()
{
    // Asking isViewLoaded first avoids touching a view that was not loaded.
    if (mBanner && mBanner->isViewLoaded())
        mBanner->view()->removeFromSuperview();
    WEXLA_TabsAndTableViewController::closingView();
    specificClosing();
    if (mRootControllerDelegate)
        mRootControllerDelegate->resizeBGImage(0.0f);
    mbNewsViewVisible = false;
    // The reset comes before the refresh, so the tab shows the count after it.
    checkResetInvitesBadgeCount();
    refreshRightTab(false);
}

void WEXLA_NewsViewController::specificClosing()
{
    WEXLA_PopupMessageManager::getSharedInstance().closePopupMessage();
    // Once the observers are gone, late answers to these requests no longer reach the screen.
    removeDataManagerObservers();
}

void WEXLA_NewsViewController::resumingView()
{
    // The rows already held are redrawn first, then a new fetch starts behind the loading popup.
    reloadData();
    reloadTableViewDataSource(true);
}

void WEXLA_NewsViewController::viewDidUnload()
{
    if (mAvatarTimer)
        mAvatarTimer->invalidate();
    mAvatarTimer.reset();
}

void WEXLA_NewsViewController::refreshRightTab(bool highlighted)
{
    // Without a data manager the tab shows 0.
    setRightTabNumber(mSetup.dataManager ? mSetup.dataManager->fetchNewsInvitesBadgeCount() : 0);
    if (mRightCounter)
        mRightCounter->hilightNumberCounter(highlighted);
}

void WEXLA_NewsViewController::leftTabPressed()
{
    WEXLA_TabsAndTableViewController::leftTabPressed();
    // Set before the reloads below, which read it to choose the list and the fetch.
    mFeedTab = K_TAB_UPDATES;
    // Leaving the invites tab is one of the two points where a pending badge reset is carried out;
    // closing the screen is the other.
    checkResetInvitesBadgeCount();
    refreshRightTab(false);
    // Unset, not empty, so the table has no rows until the answer arrives.
    mUpdates.reset();
    reloadData();
    reloadTableViewDataSource(true);
    if (mUpdateHeaderView && mSetup.dataManager)
        mUpdateHeaderView->setMLastUpdateDate(mSetup.dataManager->switchboard().now());
}

void WEXLA_NewsViewController::rightTabPressed()
{
    WEXLA_TabsAndTableViewController::rightTabPressed();
    // Must run while mFeedTab still names the old tab. A banner had shortened the table there, and
    // the invites tab has no banner, so the table gets its full height back.
    if (mFeedTab == K_TAB_UPDATES && mBanner && mMainTableView) {
        uik::Rect frame = mMainTableView->frame();
        frame.size.height = mfMainTableViewHeight;
        mMainTableView->setFrame(frame);
    }
    mFeedTab = K_TAB_INVITES;
    // The reset is just noted here, so the counter stays up while the invites are being viewed.
    mbMustResetInvitesBadgeCount = true;
    closeFeedBanner();
    if (mRightCounter)
        mRightCounter->hilightNumberCounter(true);
    mInvites.reset();
    reloadData();
    reloadTableViewDataSource(true);
    if (mUpdateHeaderView && mSetup.dataManager)
        mUpdateHeaderView->setMLastUpdateDate(mSetup.dataManager->switchboard().now());
}

void WEXLA_NewsViewController::reloadTableViewDataSource(bool showLoadingPopup)
{
    if (showLoadingPopup)
        showLoading(WEXLA_PROFILE_SETTINGS_LOADING_STR);
    if (!mSetup.dataManager)
        return;
    if (mFeedTab == K_TAB_INVITES) {
        if (mSetup.links)
            mSetup.links->clearReceivedInvites();
        // The observer is in place before the fetch starts, so an answer that comes during the
        // call isn't missed.
        observe(K_DM_INVITES, &WEXLA_NewsViewController::handleInvitesRetrieved);
        mSetup.dataManager->fetchNewsInvitesBatch(false);
    } else {
        observe(K_DM_UPDATES, &WEXLA_NewsViewController::handleUpdatesRetrieved);
        mSetup.dataManager->fetchNewsUpdatesBatch();
    }
}

void WEXLA_NewsViewController::checkResetInvitesBadgeCount()
{
    // Does nothing unless the invites tab was opened since the last reset or opening of the
    // screen.
    if (!mbMustResetInvitesBadgeCount)
        return;
    if (mSetup.dataManager)
        mSetup.dataManager->resetNewsInvitesBadgeCount();
    if (mRootControllerDelegate)
        mRootControllerDelegate->updateNewsBadgeCounter();
    mbMustResetInvitesBadgeCount = false;
}

void WEXLA_NewsViewController::reloadData()
{
    // Every full reload closes the open row but remembers it in mPrevSel, from which resetFrames
    // can take it back.
    mPrevSel = mCurrSel;
    // Cleared before the table reloads, so the rows are built closed.
    mCurrSel.reset();
    if (mMainTableView)
        mMainTableView->reloadData();
    // The tablet layout depends on the table's content height, so it follows the reload.
    if (mRootControllerDelegate && mRootControllerDelegate->getWEXLAUIMode() == K_PELMAR_UI_MODE_IPAD)
        relayoutTablet();
}

void WEXLA_NewsViewController::observe(const std::string& name,
                                       void (WEXLA_NewsViewController::*handler)(const fnd::Notification&))
{
    // Keeps at most one observer for a name; otherwise a repeated fetch would run its handler
    // twice for one answer.
    stopObserving(name);
    const fnd::NotificationCenter::ObserverId id = fnd::NotificationCenter::defaultCenter().addObserver(
        name, weak_from_this(),
        [this, handler](const fnd::Notification& notification) { (this->*handler)(notification); });
    mObservers.push_back({name, id});
}

void WEXLA_NewsViewController::stopObserving(const std::string& name)
{
    for (auto it = mObservers.begin(); it != mObservers.end();) {
        if (it->name == name) {
            fnd::NotificationCenter::defaultCenter().removeObserver(it->id);
            // erase returns the next entry, so the iterator moves on by itself just when nothing
            // was erased.
            it = mObservers.erase(it);
        } else {
            ++it;
        }
    }
}

bool WEXLA_NewsViewController::isObserving(const std::string& name) const
{
    return std::any_of(mObservers.begin(), mObservers.end(),
                       [&name](const Observation& observation) { return observation.name == name; });
}

void WEXLA_NewsViewController::removeDataManagerObservers()
{
    for (const char* name : K_REQUEST_NOTIFICATIONS)
        stopObserving(name);
}

void WEXLA_NewsViewController::resultsLoadingCancelled()
{
    mbNetworkOpInProgress = false;
    // The observers go before the requests are cancelled, so whatever cancelling posts can't reach
    // the handlers.
    removeDataManagerObservers();
    if (mSetup.dataManager)
        mSetup.dataManager->cancelAllPendingNetworkRequests();
    closeLoading();
}

void WEXLA_NewsViewController::showLoading(int textKey)
{
    // shared_from_this requires that a shared_ptr already owns the screen.
    WEXLA_PopupMessageManager::getSharedInstance().showPopupLoadingMessage(
        WEXLA_Text(textKey),
        std::dynamic_pointer_cast<WEXLA_PopupResultsLoadingDelegate>(shared_from_this()));
}

void WEXLA_NewsViewController::closeLoading()
{
    WEXLA_PopupMessageManager::getSharedInstance().closePopupMessage();
}

void WEXLA_NewsViewController::showGenericError()
{
    WEXLA_PopupMessageManager::getSharedInstance().showPopupErrorMessage(
        WEXLA_PopupMessageManager::K_PRIORITY_DEFAULT);
}

bool WEXLA_NewsViewController::isGameOwned(const std::string& sellId) const
{
    std::shared_ptr<SocialUser> user = currentUser();
    // Any doubt counts as not owned: no current user, no list of owned games, or an answer other
    // than K_FLAG_YES.
    return user && user->gamesOwned && user->ownsSellId(NewsRecordId(sellId)) == K_FLAG_YES;
}

std::shared_ptr<SocialUser> WEXLA_NewsViewController::currentUser() const
{
    return mSetup.dataManager ? mSetup.dataManager->switchboard().getCurrentUser() : nullptr;
}

std::shared_ptr<SocialUser> WEXLA_NewsViewController::userOf(const WEXLA_NewsFeed& record) const
{
    // Invitations carry no mHaldrimId and so give null here; invitesCell finds their sender by
    // mQuorvexId.
    if (!mSetup.dataManager || !record.mHaldrimId)
        return nullptr;
    return mSetup.dataManager->getUserImmediate(*record.mHaldrimId);
}

std::optional<std::string> WEXLA_NewsViewController::pictureOf(const SocialUser* user,
                                                               const WEXLA_NewsFeed& record)
{
    // The user's own avatar wins over the picture sent with the record. The result can still be
    // unset, and the callers then load nothing.
    if (user && user->avatar && user->avatar->imageUrl)
        return user->avatar->imageUrl;
    return record.mPictureLink;
}

void WEXLA_NewsViewController::handleUpdatesRetrieved(const fnd::Notification& notification)
{
    synchingDone();
    closeLoading();
    mUpdates = Records(notification.userInfo["fetchNewsUpdates"]);
    // The answer may arrive after a switch to the invites tab, so the highlight follows the
    // current tab.
    refreshRightTab(mFeedTab == K_TAB_INVITES);
    reloadData();
    // The observer serves one answer; the next fetch adds a new one.
    stopObserving(K_DM_UPDATES);
    // The banner is asked for once the stories are in, again with the observer added before the
    // fetch.
    observe(K_DM_BANNER, &WEXLA_NewsViewController::handleNewsBannerRetrieved);
    if (mSetup.dataManager)
        mSetup.dataManager->fetchBanner(K_BANNER_TYPE);
}

void WEXLA_NewsViewController::handleNewsBannerRetrieved(const fnd::Notification& notification)
{
    synchingDone();
    // Just the first banner is used. A missing or empty array leaves the banner on screen as it
    // is.
    if (const fnd::Array* banners = notification.userInfo["fetchBanner:"].asArray();
        banners && !banners->empty())
        showFeedBanner(banners->front().asObjectOf<Banner>());
    stopObserving(K_DM_BANNER);
}

void WEXLA_NewsViewController::handleInvitesRetrieved(const fnd::Notification& notification)
{
    synchingDone();
    NewsList invites = Records(notification.userInfo["fetchReceivedInvites"]);
    // Read before any challenge is deleted, since the new count is worked out from it.
    int badge = mSetup.dataManager ? mSetup.dataManager->getChallengesBadgeCount() : 0;
    int deleted = 0;
    std::shared_ptr<SocialUser> current = currentUser();
    for (const std::shared_ptr<WEXLA_NewsFeed>& challenge :
         Records(notification.userInfo["fetchNewsChallenges"])) {
        std::shared_ptr<SocialUser> sender = userOf(*challenge);
        const bool owned = current && current->ownsSellId(NewsRecordId(challenge->mSellId)) == K_FLAG_YES;
        // A challenge stays if its sender is a known friend and it is either playable now or for a
        // game the user doesn't own. A friend's challenge for an owned game that isn't
        // challengeable is deleted, and so is any challenge from a stranger. Without a current
        // user the game counts as not owned.
        if (sender && sender->is_friend == K_FLAG_YES && (challenge->mChallengeable || !owned)) {
            invites.push_back(challenge);
            continue;
        }
        if (mSetup.dataManager)
            mSetup.dataManager->deleteStory(challenge->mNewsFeedId.value_or(std::string()));
        ++deleted;
    }
    mInvites = std::move(invites);
    // Stored before the counters below are refreshed, and held at zero or above: a badge of 5 with
    // 2 deletions becomes 3, and 2 with 3 deletions becomes 0.
    if (mSetup.dataManager)
        mSetup.dataManager->setChallengesBadgeCount(std::max(0, badge - deleted));
    refreshRightTab(true);
    reloadData();
    closeLoading();
    if (mRootControllerDelegate)
        mRootControllerDelegate->updateNewsBadgeCounter();
    stopObserving(K_DM_INVITES);
}

int WEXLA_NewsViewController::numberOfRows(uik::TableView&, int)
{
    if (mFeedTab == K_TAB_INVITES) {
        if (!mInvites)
            return 0;
        // A loaded but empty list still has one row, the "no invites" message, while an unset list
        // has none. The updates tab has no such row.
        return mInvites->empty() ? 1 : int(mInvites->size());
    }
    return mUpdates ? int(mUpdates->size()) : 0;
}

template <class T>
std::shared_ptr<T> WEXLA_NewsViewController::dequeueOrCreate(uik::TableView& table,
                                                             const std::string& identifier)
{
    std::shared_ptr<T> cell;
    if (!identifier.empty()) {
        // A cell of another class casts to null, and a new one is made instead.
        cell = std::dynamic_pointer_cast<T>(table.dequeueReusableCell(identifier));
        // A reused cell is told that it appears, so it sets its button titles again before it is
        // filled.
        if (cell)
            cell->viewWillAppear(false);
    }
    if (!cell)
        cell = WEXLA_TableViewCell::createCell<T>();
    // Set on new and reused cells alike, as the button presses go through it.
    if (cell)
        cell->mDelegate = this;
    return cell;
}

uik::TableViewCellRef WEXLA_NewsViewController::cellForRow(uik::TableView& table, uik::IndexPath path)
{
    uik::TableViewCellRef cell =
        mFeedTab == K_TAB_INVITES ? invitesCell(table, path) : updatesCell(table, path);
    return cell;
}

uik::TableViewCellRef WEXLA_NewsViewController::updatesCell(uik::TableView& table, uik::IndexPath path)
{
    std::shared_ptr<WEXLA_NewsFeed> record = updateAt(path);
    if (!record)
        return nullptr;
    std::shared_ptr<SocialUser> user = userOf(*record);
    const int type = record->mFeedType;
    // The button presses report this path to the delegate, so a reused cell must get its new one.
    const auto stamp = [&path](const std::shared_ptr<WEXLA_TableViewCell>& made) -> uik::TableViewCellRef {
        if (made)
            made->mIndexPath = path;
        return made;
    };
    // Wrapped in a lambda so that the action is looked up just for an open game row.
    const auto action = [this, &record] {
        return mSetup.dataManager ? mSetup.dataManager->getGameActionType(NewsRecordId(record->mSellId),
                                                                          NewsRecordId(record->mProductId), 2)
                                  : WEXLA_DataManager::K_ACTION_NONE;
    };
    const bool selected = isSelected(path);
    // A promotion has one form, whether selected or not.
    if (type == WEXLA_NewsFeed::K_FEED_PROMOTION) {
        auto cell = dequeueOrCreate<WEXLA_NewsFeedPromotionCell>(
            table, WEXLA_NewsFeedPromotionCell::getIBIdentifier());
        if (!cell)
            return nullptr;
        cell->setTitle(record->mTitle.value_or(std::string()));
        if (cell->mDescriptionLblView)
            cell->mDescriptionLblView->setText(record->mMessage.value_or(std::string()));
        if (record->mPictureLink)
            cell->setIconUrl(*record->mPictureLink);
        // State 1 shows the launch title and makes a press launch.
        cell->setButtonState(1);
        return stamp(cell);
    }
    // Unselected stories of these three types fall through to the compact row at the end.
    if (selected && (type == WEXLA_NewsFeed::K_FEED_ACHIEVEMENT || type == WEXLA_NewsFeed::K_FEED_SCORE ||
                     type == WEXLA_NewsFeed::K_FEED_GAMEPLAY)) {
        std::shared_ptr<WEXLA_NewsFeedGameCell> cell;
        if (type == WEXLA_NewsFeed::K_FEED_ACHIEVEMENT)
            cell = dequeueOrCreate<WEXLA_NewsFeedAchievementCell>(
                table, WEXLA_NewsFeedAchievementCell::getIBIdentifier());
        else if (type == WEXLA_NewsFeed::K_FEED_SCORE)
            cell =
                dequeueOrCreate<WEXLA_NewsFeedScoreCell>(table, WEXLA_NewsFeedScoreCell::getIBIdentifier());
        else
            cell = dequeueOrCreate<WEXLA_NewsFeedGameplayCell>(table,
                                                               WEXLA_NewsFeedGameplayCell::getIBIdentifier());
        if (!cell)
            return nullptr;
        // The open row shows the person and the date; the message appears on the closed, compact
        // row.
        cell->setTitle(DisplayName(user.get()));
        if (cell->mDescriptionLblView)
            cell->mDescriptionLblView->setText(record->mCreatedTime.value_or(std::string()));
        cell->setButtonState(ButtonStateForAction(action()));
        return stamp(cell);
    }
    // A category that feedTypeForCategory doesn't know lands here, so its text is still shown.
    if (type == WEXLA_NewsFeed::K_FEED_INFO || type == WEXLA_NewsFeed::K_FEED_UNKNOWN) {
        auto cell = dequeueOrCreate<WEXLA_NewsFeedInfoCell>(table, WEXLA_NewsFeedInfoCell::getIBIdentifier());
        if (!cell)
            return nullptr;
        // The record's own title is used just when no user is found, not when a found user lacks a
        // name.
        if (user)
            cell->setTitle(DisplayName(user.get()));
        else if (record->mTitle)
            cell->setTitle(*record->mTitle);
        cell->setDescText(record->mMessage.value_or(std::string()));
        if (cell->mDateView)
            cell->mDateView->setText(record->mCreatedTime.value_or(std::string()));
        if (std::optional<std::string> picture = pictureOf(user.get(), *record))
            cell->setIconUrl(*picture);
        return stamp(cell);
    }
    if (type == WEXLA_NewsFeed::K_FEED_NEWS) {
        auto cell = dequeueOrCreate<WEXLA_NewsFeedNewsCell>(table, WEXLA_NewsFeedNewsCell::getIBIdentifier());
        if (!cell)
            return nullptr;
        cell->setTitle(record->mTitle.value_or(std::string()));
        if (cell->mDescriptionLblView)
            cell->mDescriptionLblView->setText(record->mMessage.value_or(std::string()));
        if (cell->mDateView)
            cell->mDateView->setText(record->mCreatedTime.value_or(std::string()));
        if (record->mPictureLink)
            cell->setIconUrl(*record->mPictureLink);
        return stamp(cell);
    }
    // The closed form of score, achievement and gameplay stories, and the fallback for types not
    // handled above.
    auto cell = dequeueOrCreate<WEXLA_NewsFeedCell>(table, "CellNewsFeed");
    if (!cell)
        return nullptr;
    cell->setDesc(record->mMessage.value_or(std::string()));
    cell->setTime(record->mCreatedTime.value_or(std::string()));
    if (std::optional<std::string> picture = pictureOf(user.get(), *record))
        cell->setIconUrl(*picture);
    cell->setName(DisplayName(user.get()));
    // Any value but 0 shows the mark and makes the row selectable, which lets a tap open it.
    cell->setMoreButton(1);
    return stamp(cell);
}

uik::TableViewCellRef WEXLA_NewsViewController::invitesCell(uik::TableView& table, uik::IndexPath path)
{
    // Handled before the record lookup, because the placeholder row has no record behind it.
    if (mInvites && mInvites->empty()) {
        auto cell = dequeueOrCreate<WEXLA_FriendsBlankCell>(table, "CellFriendsBlank");
        if (!cell)
            return nullptr;
        cell->hideGoButton();
        if (cell->mNameLblView)
            cell->mNameLblView->setHidden(true);
        if (cell->mNameLongLblView)
            cell->mNameLongLblView->setText(WEXLA_Text(WEXLA_NEWS_NO_INVITES_STR));
        if (cell->mDescriptionLblView)
            cell->mDescriptionLblView->setText(WEXLA_Text(WEXLA_NEWS_NO_INVITES_DESCRIPTION_STR));
        if (cell->mImageView)
            cell->mImageView->setImage(uik::Image::named("no_invites_icon.png"));
        return cell;
    }
    std::shared_ptr<WEXLA_NewsFeed> record = inviteAt(path);
    if (!record)
        return nullptr;
    const bool selected = isSelected(path);
    const int type = record->mFeedType;
    if (selected && type == WEXLA_NewsFeed::K_FEED_CHALLENGE) {
        auto cell = dequeueOrCreate<WEXLA_FriendChallengeAcceptCell>(table, "CellFriendChallengeCell");
        if (!cell)
            return nullptr;
        cell->mIndexPath = path;
        cell->setUserName(DisplayName(userOf(*record).get()));
        cell->setMessage(record->mCreatedTime.value_or(std::string()));
        // The running app counts as having the game, so the get-it button shows just when the game
        // is neither owned nor the one running.
        const bool current = mSetup.dataManager &&
                             mSetup.dataManager->switchboard().isCurrentApp(NewsRecordId(record->mSellId),
                                                                            NewsRecordId(record->mProductId));
        std::shared_ptr<SocialUser> user = currentUser();
        const bool owned = user && user->ownsSellId(NewsRecordId(record->mSellId)) == K_FLAG_YES;
        cell->showGetIt(!owned && !current);
        return cell;
    }
    if (selected && type == WEXLA_NewsFeed::K_FEED_FRIEND_REQUEST) {
        auto cell = dequeueOrCreate<WEXLA_FriendReqAcceptCell>(table, "CellFriendReqAcceptCell");
        if (!cell)
            return nullptr;
        cell->mIndexPath = path;
        cell->setUserName(record->mUserName.value_or(std::string()));
        cell->setMessage(WEXLA_Text(WEXLA_NEWS_FRIEND_REQUEST_STR));
        return cell;
    }
    if (type == WEXLA_NewsFeed::K_FEED_FRIEND_REQUEST) {
        auto cell = dequeueOrCreate<WEXLA_FriendRequestCell>(table, "CellFriendRequest");
        if (!cell)
            return nullptr;
        cell->mIndexPath = path;
        cell->setName(record->mUserName.value_or(std::string()));
        cell->setDesc(record->mMessage.value_or(std::string()));
        // The picture comes from the inviter's avatar if that is at hand, then from the link in
        // the record, and last from the default image.
        std::shared_ptr<SocialUser> inviter =
            mSetup.dataManager && record->mQuorvexId
                ? mSetup.dataManager->getUserImmediateByQuorvexId(*record->mQuorvexId)
                : nullptr;
        if (inviter && inviter->avatar && inviter->avatar->imageUrl) {
            cell->setIconUrl(*inviter->avatar->imageUrl);
        } else if (record->mPictureLink) {
            cell->setIconUrl(*record->mPictureLink);
        } else {
            cell->setIconDefault();
            // One timer serves all rows that lack a picture.
            if (!mAvatarTimer)
                startAvatarTimer();
        }
        cell->setTime(record->mCreatedTime.value_or(std::string()));
        return cell;
    }
    // The closed form of a challenge, and the fallback for other types.
    auto cell = dequeueOrCreate<WEXLA_NewsFeedCell>(table, "CellNewsFeed");
    if (!cell)
        return nullptr;
    cell->mIndexPath = path;
    std::shared_ptr<SocialUser> user = userOf(*record);
    cell->setName(DisplayName(user.get()));
    cell->setDesc(record->mMessage.value_or(std::string()));
    if (std::optional<std::string> picture = pictureOf(user.get(), *record))
        cell->setIconUrl(*picture);
    cell->setTime(record->mCreatedTime.value_or(std::string()));
    cell->setMoreButton(1);
    return cell;
}

void WEXLA_NewsViewController::startAvatarTimer()
{
    // The timer may fire after the screen is gone, so it holds just a weak pointer.
    std::weak_ptr<uik::ViewController> weak = weak_from_this();
    mAvatarTimer = loop().scheduleTimer(K_AVATAR_RELOAD_SECONDS, false, [weak] {
        if (const auto screen = std::dynamic_pointer_cast<WEXLA_NewsViewController>(weak.lock()))
            screen->updateAvatars();
    });
}

void WEXLA_NewsViewController::updateAvatars()
{
    if (mAvatarTimer)
        mAvatarTimer->invalidate();
    // Cleared before the reload, because invitesCell starts a timer just when there is none. An
    // inviter who still has no picture thus gets another try after the next wait.
    mAvatarTimer.reset();
    if (mFeedTab == K_TAB_INVITES && mMainTableView)
        reloadData();
}

void WEXLA_NewsViewController::didSelectRow(uik::TableView& table, uik::IndexPath path)
{
    table.deselectRow(path, false);
    // The "no invites" row can't be opened.
    if (mFeedTab == K_TAB_INVITES && mInvites && mInvites->empty())
        return;
    // A tap on the row that is already open changes nothing.
    if (mCurrSel && mCurrSel->row == path.row)
        return;
    mPrevSel = mCurrSel;
    mCurrSel = path;
    // The newly opened row and the one it closes are both rebuilt. With row 2 open, a tap on row 5
    // reloads 5 and 2; with none open, just 5.
    std::vector<uik::IndexPath> rows{*mCurrSel};
    if (mPrevSel)
        rows.push_back(*mPrevSel);
    table.reloadRows(rows);
}

bool WEXLA_NewsViewController::closeOpenRow()
{
    // Only an invitation opens to its answers; a story a tap selected on the updates tab shows
    // nothing more, so back leaves the screen as it did.
    if (!mCurrSel || mFeedTab != K_TAB_INVITES)
        return false;
    collapse(*mCurrSel);
    // True tells the caller that a row was closed; false means there was nothing to close.
    return true;
}

// The path is taken by value because closeOpenRow passes the content of mCurrSel, which is reset
// before the path is used.
void WEXLA_NewsViewController::collapse(uik::IndexPath path)
{
    mCurrSel.reset();
    // Cleared as well, so that resetFrames can't select the closed row again.
    mPrevSel.reset();
    if (mMainTableView)
        mMainTableView->reloadRows({path});
}

void WEXLA_NewsViewController::showFeedBanner(const std::shared_ptr<Banner>& banner)
{
    // The old banner goes first, even when there turns out to be no new one to show.
    closeFeedBanner();
    // The answer can arrive after a switch to the invites tab or after the screen has closed.
    if (!banner || mFeedTab != K_TAB_UPDATES || !mbNewsViewVisible)
        return;
    mBanner = std::make_shared<WEXLA_FeedBannerViewController>();
    const uik::ViewRef& bannerView = mBanner->view();
    if (mRootControllerDelegate)
        mRootControllerDelegate->addSubview(bannerView);
    // Empty image data gives the banner no picture.
    mBanner->setImage(banner->m_ImgData.empty() ? nullptr : makePicture(banner->m_ImgData, "banner"));
    mBanner->mBannerId = banner->m_iBannerId;
    if (const std::string* url = banner->m_URL.asString())
        mBanner->mBannerUrl = *url;
    mBanner->mDelegate = this;
    if (!mRootControllerDelegate) {
        // Nothing to place it by: it stays where its layout put it, the table still makes room.
        placeBanner(bannerView->frame().origin);
        return;
    }
    const uik::Rect main = mRootControllerDelegate->getMainRect();
    const uik::Rect own = view()->frame();
    const uik::Size size = bannerView->frame().size;
    const int mode = mRootControllerDelegate->getWEXLAUIMode();
    const bool landscape = WEXLA_UniversalUtilities::sharedInstance().isLandscape();
    // In landscape the banner sits on the bottom edge: a main rect 320 high and a banner 50 high
    // give y 270. Otherwise, off the tablet, it is centred above the category bar: with a 320 x
    // 480 main rect, a bar of 49 and a 320 x 50 banner, it lands at 0,379.
    if (mode == K_PELMAR_UI_MODE_LANDSCAPE || (mode == K_PELMAR_UI_MODE_UNIVERSAL && landscape))
        placeBanner({own.minX(), main.size.height - size.height});
    else if (mode == K_PELMAR_UI_MODE_IPAD)
        placeBanner(
            {own.minX(), own.size.height - size.height + mRootControllerDelegate->getNavBarHeight() + 8.0});
    else
        placeBanner({(main.size.width - size.width) / 2.0,
                     main.size.height - mRootControllerDelegate->getCatBarHeight() - size.height - 2.0});
}

void WEXLA_NewsViewController::placeBanner(const uik::Point& origin)
{
    if (!mBanner)
        return;
    const uik::ViewRef& bannerView = mBanner->view();
    uik::Rect frame = bannerView->frame();
    frame.origin = origin;
    bannerView->setFrame(frame);
    if (mMainTableView) {
        uik::Rect table = mMainTableView->frame();
        // Worked out from the stored full height, not the current one, so placing the banner again
        // doesn't shorten the table twice. A full height of 339 and a banner of 50 leave 285.
        table.size.height = mfMainTableViewHeight - frame.size.height - 4.0;
        mMainTableView->setFrame(table);
    }
}

void WEXLA_NewsViewController::closeFeedBanner()
{
    if (mBanner && mBanner->isViewLoaded())
        mBanner->view()->removeFromSuperview();
    // The table's height isn't restored here; rightTabPressed does that before it calls this.
    mBanner.reset();
}

void WEXLA_NewsViewController::resetFrames()
{
    // Just the universal mode uses these fixed frames; the tablet mode is laid out by
    // relayoutTablet.
    if (!mRootControllerDelegate || mRootControllerDelegate->getWEXLAUIMode() != K_PELMAR_UI_MODE_UNIVERSAL)
        return;
    const bool landscape = WEXLA_UniversalUtilities::sharedInstance().isLandscape();
    // Must be set before placeBanner, which subtracts the banner from it: 291 with a banner of 50
    // leaves a table of 237.
    mfMainTableViewHeight = landscape ? 291.0 : 339.0;
    if (mContentView)
        mContentView->setFrame(landscape ? uik::Rect(0, 53, 320, 296) : uik::Rect(0, 53, 320, 354));
    if (mBanner) {
        const uik::Rect main = mRootControllerDelegate->getMainRect();
        const uik::Size size = mBanner->view()->frame().size;
        if (landscape)
            placeBanner({view()->frame().minX(), main.size.height - size.height});
        else
            placeBanner({(main.size.width - size.width) / 2.0,
                         main.size.height - mRootControllerDelegate->getCatBarHeight() - size.height + 2.0});
    }
    std::string line = "WEXLA_NewsViewController resetFrames";
    if (mContentView)
        line += " content(" + std::to_string(mContentView->frame().minY()) + "," +
                std::to_string(mContentView->frame().size.height) + ")";
    if (mMainTableView)
        line += " table(" + std::to_string(mMainTableView->frame().size.height) + ")";
    if (WEXLA_PopupHost* host = WEXLA_PopupMessageManager::host())
        host->printLog(line);
    // reloadData moves the open row to mPrevSel; here it becomes the current selection again,
    // without a reload of its own.
    if (mPrevSel)
        mCurrSel = mPrevSel;
}

void WEXLA_NewsViewController::relayoutTablet()
{
    if (!mContentView || !mMainTableView)
        return;
    // Needs a root delegate, which reloadData has checked. The base is the space above the table:
    // a navigation bar of 44 and content at y 53 give 75.
    const double base = mRootControllerDelegate->getNavBarHeight() + mContentView->frame().minY() - 22.0;
    // Asks for room for all rows and goes on with the height that comes back, which may differ.
    // With a base of 75 and rows of 600 it asks for 675; if 600 comes back, the table gets 525.
    const double height =
        mRootControllerDelegate->resizeBGImage(float(base + mMainTableView->contentSize().height));
    uik::Rect content = mContentView->frame();
    content.size.height = height - base;
    mContentView->setFrame(content);
    mMainTableView->setFrame(uik::Rect(content.minX(), 0, content.size.width, height - base));
    // The new full height is stored before placeBanner below takes the banner off it.
    mfMainTableViewHeight = height - base;
    uik::Rect own = view()->frame();
    own.size.height = height - mRootControllerDelegate->getNavBarHeight();
    view()->setFrame(own);
    // Placed after the view has its new height, which sets the banner's y: a view 556 high, a bar
    // of 44 and a banner of 50 give 558.
    if (mBanner)
        placeBanner({own.minX(), own.size.height - mBanner->view()->frame().size.height +
                                     mRootControllerDelegate->getNavBarHeight() + 8.0});
}

std::shared_ptr<WEXLA_NewsFeed> WEXLA_NewsViewController::recordAt(const std::optional<NewsList>& list,
                                                                   int row)
{
    // The negative check comes before the cast to size_t, which would turn -1 into a huge index.
    // An unset list or a row past the end also gives null.
    if (!list || row < 0 || row >= int(list->size()))
        return nullptr;
    return (*list)[size_t(row)];
}

} // namespace zelk
