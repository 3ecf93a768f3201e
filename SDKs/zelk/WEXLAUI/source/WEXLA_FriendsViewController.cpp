// The friends screen: the player's friends in collapsible groups and, behind the search, the
// results of a search by name or through a social network, with their add, invite and challenge
// buttons. The file's sections, in order, by the functions that open them:
//   - the constructor ... reloadData: life cycle and the screen's frame.
//   - getNavTitle ... resetInfoForPrivacy, closingView: the tab bar's texts, leaving the screen.
//   - observe ... removeDataManagerObservers: the data manager's notifications.
//   - isSignedIn ... isCurrentGameChallengeable: sign-in, the loading and error pop-ups, telemetry.
//   - isSectionCollapsed ... reloadTableViewDataSource: the groups, the search view, the tabs.
//   - scrollViewDidScroll ... scrollViewDidEndDragging: pull to refresh.
//   - handleMyFriendsRetrieved ... reloadRows: the table's data source: sections, rows, cells.
//   - didSelectRow ... closeOpenRow: a row's own buttons (profile, challenge, dismiss), folding it.
//   - addFriend ... templateReceived: adding and inviting, by the services, SMS and e-mail.
//   - searchFriend ... resultsLoadingCancelled: searching, and signing in to a network to search.
//   - errorPopupClickedButtonAtIndex: the error pop-up's answer.
#include "zelkui/WEXLA_FriendsViewController.h"

#include "fnd/Conversions.h"
#include "uik/Composers.h"
#include "zelkpromo/PromotionRecords.h"
#include "zelksocial/SocialUser.h"
#include "zelkui/WEXLAUIMainViewController.h"
#include "zelkui/WEXLA_DataManager.h"
#include "WEXLA_FriendCell.h"
#include "WEXLA_FriendSectionHeaderCell.h"
#include "WEXLA_FriendsNetworkPelmarCell.h"
#include "WEXLA_PopupMessageManager.h"
#include "zelkui/WEXLA_SocialUserSearchResult.h"
#include "zelkui/WEXLA_StringManager.h"
#include "WEXLA_UniversalUtilities.h"

namespace zelk {

namespace {

// The names under which the data manager's answers are awaited. mObservers is keyed by them, so
// this screen has at most one handler per name, and a second observe on a name replaces the first.
constexpr const char* K_DM_MY_FRIENDS_RETRIEVED = "DM_MY_FRIENDS_RETRIEVED";
constexpr const char* K_DM_MY_FRIENDS_DATA_RETRIEVED = "DM_MY_FRIENDS_DATA_RETRIEVED";
constexpr const char* K_DM_FRIENDS_SEARCH_RETRIEVED = "DM_FRIENDS_SEARCH_RETRIEVED";
constexpr const char* K_DM_ADD_FRIEND_FETCHED = "DM_ADD_FRIEND_FETCHED";
constexpr const char* K_DM_DELETE_FRIEND_FETCHED = "DM_DELETE_FRIEND_FETCHED";
constexpr const char* K_DM_FACEBOOK_INVITE = "DM_FACEBOOK_INVITE";
constexpr const char* K_DM_GET_TEMPLATE_MESSAGE = "DM_GET_TEMPLATE_MESSAGE";
constexpr const char* K_DM_FB_LOGIN = "DM_FB_LOGIN";
constexpr int K_TELEMETRY_SEARCH = 80043;
constexpr int K_TELEMETRY_INVITE = 80044;
// Each group takes two table sections: group g has its header in section 2g and its rows in
// section 2g + 1. Three groups of friends therefore give sections 0 to 5, and two groups of
// results give 0 to 3. The parity tests and the divisions by two below rest on this layout.
constexpr int K_GROUPS_OF_MY_FRIENDS = 3;
constexpr int K_GROUPS_OF_RESULTS = 2;

WEXLA_PopupMessageManager& Popups()
{
    return WEXLA_PopupMessageManager::getSharedInstance();
}

// Absent and empty count alike, so a result with an empty picture URL falls through to the cached
// avatar, and a contact with an empty e-mail address can still be invited by SMS.
bool HasText(const OptionalText& text)
{
    return text && !text->empty();
}

// Keeps the items that are objects of type T, in their order, and skips the rest. A value that is
// not a list gives an empty vector, so a missing group in an answer becomes an empty group and not
// an error.
template <class T>
std::vector<std::shared_ptr<T>> RecordsIn(const fnd::Value& list)
{
    std::vector<std::shared_ptr<T>> out;
    if (const fnd::Array* items = list.asArray())
        for (const fnd::Value& item : *items)
            if (auto record = item.asObjectOf<T>())
                out.push_back(std::move(record));
    return out;
}

// A pooled cell of the class for the identifier; cells whose layout gave no identifier are
// pooled under none and taken from there when they are of the class (others are let go).
template <class Cell>
std::shared_ptr<Cell> Dequeue(uik::TableView& table, const char* identifier, bool* reused = nullptr)
{
    std::shared_ptr<Cell> cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCell(identifier));
    if (!cell)
        cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCell(std::string()));
    // Set before a new cell is made, so that false means freshly created. Callers use it to run a
    // set-up step again on a pooled cell alone.
    if (reused)
        *reused = cell != nullptr;
    if (!cell)
        cell = WEXLA_TableViewCell::createCell<Cell>();
    return cell;
}

void SetHeight(const uik::ViewRef& view, double height)
{
    if (!view)
        return;
    uik::Rect frame = view->frame();
    frame.size.height = height;
    view->setFrame(frame);
}

} // namespace

WEXLA_FriendsViewController::WEXLA_FriendsViewController(WEXLA_FriendsSetup setup)
    : WEXLA_TabsAndTableViewController("WEXLA_TabsAndTableViewController"), mSetup(std::move(setup))
{
}

WEXLA_FriendsViewController::~WEXLA_FriendsViewController()
{
    if (mNetworkView && mNetworkView->isViewLoaded())
        mNetworkView->view()->removeFromSuperview();
    // The registered handlers capture a bare this, so the registrations still held must be
    // withdrawn before the object is gone.
    for (const auto& [name, id] : mObservers)
        fnd::NotificationCenter::defaultCenter().removeObserver(id);
}

// Builds a pointer that shares ownership with the controller but points at its T base, then hands
// it out as a weak one, so a pop-up holding it does not keep the screen alive. The result is empty
// while no shared_ptr owns the controller, as in its constructor and destructor.
template <class T>
std::weak_ptr<T> WEXLA_FriendsViewController::selfAs()
{
    const std::shared_ptr<uik::ViewController> self = weak_from_this().lock();
    if (!self)
        return {};
    return std::shared_ptr<T>(self, this);
}

WEXLA_DataManager& WEXLA_FriendsViewController::dataManager() const
{
    return WEXLA_DataManager::getSharedInstance();
}

// Life cycle.

void WEXLA_FriendsViewController::viewDidLoad()
{
    WEXLA_TabsAndTableViewController::viewDidLoad();
    mSectionIsCollapsed.fill(0);
    // 0 means that the network picker is what the add-friends tab shows; 1 means that a search has
    // been started or that its results are listed. Refreshing, leaving, turning and the tablet
    // layout all branch on this value.
    mSearchState = 0;
    mIsSearchingFriends = false;
    mNetworkView = std::make_shared<WEXLA_FriendsNetworkSelectionTableView>();
    mNetworkView->initialize();
    mNetworkView->setMDelegate(this);
    const uik::ViewRef& picker = mNetworkView->view();
    // Without a root controller the screen is laid out as portrait, which takes the last branch
    // below and shortens the table by 10. In universal mode resetFrames later writes fixed frames
    // over these heights.
    const int mode =
        mRootControllerDelegate ? mRootControllerDelegate->getWEXLAUIMode() : K_PELMAR_UI_MODE_PORTRAIT;
    if (mode == K_PELMAR_UI_MODE_LANDSCAPE ||
        (mode == K_PELMAR_UI_MODE_UNIVERSAL && WEXLA_UniversalUtilities::sharedInstance().isLandscape())) {
        // The picker and the content view lose the same 58 points, so they keep their relation to
        // each other: heights of 300 and 310 become 242 and 252.
        SetHeight(picker, picker->frame().size.height - 58.0);
        if (mContentView)
            SetHeight(mContentView, mContentView->frame().size.height - 58.0);
    } else if (mMainTableView) {
        SetHeight(mMainTableView, mMainTableView->frame().size.height - 10.0);
    }
    setRightTabNumber(0);
}

void WEXLA_FriendsViewController::viewWillAppear(bool animated)
{
    WEXLA_TabsAndTableViewController::viewWillAppear(animated);
    if (mNetworkView)
        mNetworkView->viewWillAppear(animated);
    resetFrames();
}

void WEXLA_FriendsViewController::resumingView()
{
    // Redraws what is already held, then asks for fresh data. On the add-friends tab with the
    // picker showing, the second call returns without a request.
    reloadData();
    reloadTableViewDataSource(true);
}

void WEXLA_FriendsViewController::orientationChanged()
{
    WEXLA_TabsAndTableViewController::orientationChanged();
    resetFrames();
}

// Folds the open row as well, because an index path kept across a change of data could point at a
// different friend. Use reloadRows when the open row has to survive. The tablet fit comes after
// the table's reload, since it measures the table's content, and it relies on the check for a root
// controller made here.
void WEXLA_FriendsViewController::reloadData()
{
    mCurrSelRow.reset();
    if (mMainTableView)
        mMainTableView->reloadData();
    if (mRootControllerDelegate && mRootControllerDelegate->getWEXLAUIMode() == K_PELMAR_UI_MODE_IPAD)
        fitHeightOnTablet();
}

std::string WEXLA_FriendsViewController::getNavTitle()
{
    return WEXLA_Text(WEXLA_CAT_FRIENDS_STR);
}

std::string WEXLA_FriendsViewController::getLeftTabName()
{
    return WEXLA_Text(WEXLA_FRIENDS_MY_FRIENDS_TAB_STR);
}

std::string WEXLA_FriendsViewController::getRightTabName()
{
    return WEXLA_Text(WEXLA_FRIENDS_ADD_FRIENDS_TAB_STR);
}

void WEXLA_FriendsViewController::resetInfoForPrivacy()
{
    if (mNetworkView)
        mNetworkView->resetInfoForPrivacy();
}

void WEXLA_FriendsViewController::closingView()
{
    WEXLA_TabsAndTableViewController::closingView();
    closeLoading();
    // A search still under way is given up: its pop-up and sign-in view are closed, the picker is
    // put back, and clearing the flag makes handleSearchResultsRetrieved ignore an answer that
    // still arrives. If results are already listed, going back to the picker is enough.
    if (mIsSearchingFriends) {
        Popups().closePopupErrorMessage();
        gmailLoginCancelSelected();
        rightTabPressed();
        mIsSearchingFriends = false;
    } else if (mSearchState == 1) {
        rightTabPressed();
    }
    removeDataManagerObservers();
    if (mRootControllerDelegate)
        mRootControllerDelegate->resizeBGImage(0);
}

// Observations.

void WEXLA_FriendsViewController::observe(const std::string& name, Handler handler)
{
    // An earlier registration for the name is dropped first; otherwise asking twice for the same
    // data would run the handler twice for one answer.
    stopObserving(name);
    mObservers[name] = fnd::NotificationCenter::defaultCenter().addObserver(
        name, weak_from_this(),
        [this, handler](const fnd::Notification& notification) { (this->*handler)(notification); });
}

// A name that is not registered is ignored, so handlers and clean-up code can call this without
// checking. The id is read from the map entry, which is why the entry is erased last.
void WEXLA_FriendsViewController::stopObserving(const std::string& name)
{
    const auto it = mObservers.find(name);
    if (it == mObservers.end())
        return;
    fnd::NotificationCenter::defaultCenter().removeObserver(it->second);
    mObservers.erase(it);
}

void WEXLA_FriendsViewController::removeDataManagerObservers()
{
    // The answers that are no longer wanted once the screen closes or the player cancels. A new
    // request that should be dropped at those moments needs its name in this list.
    for (const char* name :
         {K_DM_MY_FRIENDS_RETRIEVED, K_DM_GET_TEMPLATE_MESSAGE, K_DM_FACEBOOK_INVITE,
          K_DM_MY_FRIENDS_DATA_RETRIEVED, K_DM_FRIENDS_SEARCH_RETRIEVED, K_DM_DELETE_FRIEND_FETCHED})
        stopObserving(name);
}

// Helpers.

bool WEXLA_FriendsViewController::isSignedIn() const
{
    return dataManager().isUserLoggedIn();
}

void WEXLA_FriendsViewController::askToSignIn()
{
    if (mRootControllerDelegate)
        mRootControllerDelegate->showPopupRequiredSignIn();
}

void WEXLA_FriendsViewController::showLoading(int textKey)
{
    // The screen goes along as the pop-up's delegate, so that cancelling the wait reaches
    // resultsLoadingCancelled.
    Popups().showPopupLoadingMessage(WEXLA_Text(textKey), selfAs<WEXLA_PopupResultsLoadingDelegate>());
}

void WEXLA_FriendsViewController::closeLoading()
{
    Popups().closePopupMessage();
}

void WEXLA_FriendsViewController::showError(int messageKey, int buttonKey)
{
    Popups().showPopupErrorMessage(WEXLA_Text(WEXLA_ERROR_ERROR_TITLE_STR), WEXLA_Text(messageKey),
                                   selfAs<WEXLA_PopupErrorMessageDelegate>(), WEXLA_Text(buttonKey),
                                   std::nullopt, 1);
}

void WEXLA_FriendsViewController::logTelemetry(int type, const std::string& value1,
                                               std::optional<std::string> value2)
{
    WEXLA_Switchboard& switchboard = dataManager().switchboard();
    // The second key type follows the second value: a search sends one value with key types 15 and
    // 0, an invitation sends two with 15 and 15.
    const int keyType2 = value2 ? 15 : 0;
    switchboard.logVyServer(type, 15, value1, keyType2, value2, switchboard.now());
}

// These names go into telemetry and are not translated. The default also takes in the service's
// own search by name.
std::string WEXLA_FriendsViewController::getSearchNetworkString(int network)
{
    switch (network) {
    case K_NETWORK_CONTACTS:
        return "Contacts";
    case K_NETWORK_FACEBOOK:
        return "Facebook";
    case K_NETWORK_GOOGLE:
        return "Google";
    default:
        return "Manual Input";
    }
}

// A game whose info is not at hand counts as challengeable here. challengePressed is stricter:
// without the info it takes the sendChallenge route.
bool WEXLA_FriendsViewController::isCurrentGameChallengeable()
{
    WEXLA_DataManager& dm = dataManager();
    const std::shared_ptr<GameInfo> info =
        dm.getGameInfoImmediate(dm.switchboard().getAppSellId()).asObjectOf<GameInfo>();
    return !info || info->m_isChallengeable;
}

// Takes the odd section that holds the rows, not the header's. A header in section 2 therefore
// asks about section 3. An index outside the flags counts as open.
bool WEXLA_FriendsViewController::isSectionCollapsed(int listSection) const
{
    return listSection >= 0 && listSection < int(mSectionIsCollapsed.size()) &&
           mSectionIsCollapsed[size_t(listSection)] != 0;
}

// Empties the lists of both tabs and the picker's table, but leaves mEmptyFriendsList, the
// collapse flags and the open row as they are, and does not tell the main table. After a list that
// came back empty, the "no friends" row thus stays until the next answer decides.
void WEXLA_FriendsViewController::clearData()
{
    for (auto& group : mMyFriends)
        group.clear();
    for (auto& group : mSearchResults)
        group.clear();
    if (mNetworkView)
        mNetworkView->resetTableView();
}

// The table is hidden and not removed, so unloadSearchView can bring it back as it was. Setting
// the state to 0 here is what makes each way back to the picker, such as rightTabPressed, end the
// display of results.
void WEXLA_FriendsViewController::loadSearchView()
{
    if (mMainTableView)
        mMainTableView->setHidden(true);
    if (mNetworkView && mContentView)
        mContentView->addSubview(mNetworkView->view());
    mSearchState = 0;
    // The picker's search row is the heading a bubble keeps clear of.
    if (mRootControllerDelegate)
        mRootControllerDelegate->screenHeadingChanged();
}

// How far down this view the picker's search row reaches, or 0 when that row is not on display: on
// the other tab, with results listed, or before the picker or its search cell is in place.
double WEXLA_FriendsViewController::headingBottom()
{
    if (mCurrentTab != K_TAB_ADD_FRIENDS || !mNetworkView || !mNetworkView->isViewLoaded() ||
        !mNetworkView->view()->superview())
        return 0.0;
    const std::shared_ptr<WEXLA_FriendsNetworkPelmarCell>& search = mNetworkView->pelmarSearchCell();
    if (!search || !search->superview())
        return 0.0;
    // The cell's lower edge is in its own coordinates and has to be converted to this view's. A
    // cell 60 high whose top lies 53 down in this view gives 113.
    return search->convertPointTo({0.0, search->bounds().maxY()}, view().get()).y;
}

// Does not touch mSearchState, because its callers need different values: a search with results
// keeps 1, while leftTabPressed sets 0 itself.
void WEXLA_FriendsViewController::unloadSearchView()
{
    if (mNetworkView && mNetworkView->isViewLoaded())
        mNetworkView->view()->removeFromSuperview();
    if (mMainTableView)
        mMainTableView->setHidden(false);
    if (mRootControllerDelegate)
        mRootControllerDelegate->screenHeadingChanged();
}

void WEXLA_FriendsViewController::resetFrames()
{
    // The fixed frames are for universal mode, but the Google check after them runs in the other
    // modes too. It leaves state 1 alone because the listed results still need mSearchNetwork for
    // the header's icon, for choosing how to invite and for a refresh.
    if (mRootControllerDelegate && mRootControllerDelegate->getWEXLAUIMode() == K_PELMAR_UI_MODE_UNIVERSAL) {
        const bool landscape = WEXLA_UniversalUtilities::sharedInstance().isLandscape();
        if (mContentView)
            mContentView->setFrame(landscape ? uik::Rect(0, 53, 320, 296) : uik::Rect(0, 53, 320, 354));
        if (mMainTableView)
            mMainTableView->setFrame(landscape ? uik::Rect(0, 0, 320, 291) : uik::Rect(0, 0, 320, 339));
        if (mNetworkView)
            mNetworkView->view()->setFrame(landscape ? uik::Rect(0, 0, 320, 281) : uik::Rect(0, 0, 320, 339));
    }
    // A turn closes an open contacts sign-in view.
    if (mSearchNetwork == K_NETWORK_GOOGLE && mSearchState != 1)
        gmailLoginCancelSelected();
}

// The caller must have checked the root controller, which is dereferenced without a test. The root
// is asked for a background of the wanted height and answers with the height to use, and the views
// are sized from that answer, not from the request.
void WEXLA_FriendsViewController::fitHeightOnTablet()
{
    WEXLAUIMainViewController& root = *mRootControllerDelegate;
    const double n = root.getNavBarHeight();
    double h = 0.0;
    if (mCurrentTab == K_TAB_ADD_FRIENDS && mSearchState == 0 && mNetworkView) {
        const uik::ViewRef& picker = mNetworkView->view();
        h = root.resizeBGImage(float(picker->frame().size.height));
        SetHeight(picker, h - 58.0 - n + 22.0);
    } else {
        // Example: with a bar of 44, content starting at 53 and a table 600 high, t is 97 and 697
        // is asked for. If 700 comes back, the content view and the table become 700 - 97 + 22 =
        // 625 high, and the whole view 700 - 44 = 656.
        const double contentY = mContentView ? mContentView->frame().minY() : 0.0;
        const double t = n + contentY;
        const double tableHeight = mMainTableView ? mMainTableView->contentSize().height : 0.0;
        h = root.resizeBGImage(float(t + tableHeight));
        if (mContentView) {
            SetHeight(mContentView, h - t + 22.0);
            if (mMainTableView)
                mMainTableView->setFrame(uik::Rect(mContentView->frame().minX(), 0,
                                                   mContentView->frame().size.width, h - t + 22.0));
        }
    }
    SetHeight(view(), h - n);
}

// Tabs and refresh.

void WEXLA_FriendsViewController::leftTabPressed()
{
    // Signed out, the player is asked to sign in and the current tab, its data and the search
    // state stay as they were.
    if (!isSignedIn()) {
        askToSignIn();
    } else {
        WEXLA_TabsAndTableViewController::leftTabPressed();
        setEditBackTabState(K_EDIT_BACK_NONE);
        // In state 0 the picker lies in front of the hidden table and has to go first. When
        // results are listed, handleSearchResultsRetrieved has already taken it away.
        if (mSearchState == 0)
            unloadSearchView();
        clearData();
        // The tab and the state must be set before the reloads below: the table's counts and cells
        // depend on the tab, and reloadTableViewDataSource uses both to choose the request and
        // decide on the loading pop-up.
        mCurrentTab = K_TAB_MY_FRIENDS;
        mSearchState = 0;
        reloadData();
        if (mUpdateHeaderView) {
            mUpdateHeaderView->setHidden(false);
            mUpdateHeaderView->setMLastUpdateDate(fnd::Date::now());
        }
        reloadTableViewDataSource(true);
    }
    // Runs whether or not the player was signed in.
    resetInfoForPrivacy();
}

void WEXLA_FriendsViewController::rightTabPressed()
{
    // Besides answering the tab, this is the common way back to the picker, used by the back
    // button, the error pop-up and the closing of the screen. It asks for no sign-in: searching is
    // open to a signed-out player, and addFriend and inviteFriend ask when it matters.
    WEXLA_TabsAndTableViewController::rightTabPressed();
    setEditBackTabState(K_EDIT_BACK_NONE);
    dataSourceDidFinishLoadingNewData();
    if (mUpdateHeaderView)
        mUpdateHeaderView->setHidden(true);
    mCurrentTab = K_TAB_ADD_FRIENDS;
    clearData();
    reloadData();
    loadSearchView();
}

void WEXLA_FriendsViewController::editBackTabPressed()
{
    Popups().closePopupErrorMessage();
    rightTabPressed();
}

void WEXLA_FriendsViewController::reloadTableViewDataSource(bool showLoading)
{
    if (mCurrentTab == K_TAB_MY_FRIENDS) {
        // The parameter hides the method of the same name, hence the explicit this.
        if (showLoading && mSearchState != 1)
            this->showLoading(WEXLA_PROFILE_SETTINGS_LOADING_STR);
        // The handler is registered before the request is made, so an answer posted during the
        // call is not missed. The other requests in this class keep the same order.
        observe(K_DM_MY_FRIENDS_DATA_RETRIEVED, &WEXLA_FriendsViewController::handleMyFriendsRetrieved);
        dataManager().fetchMyFriendsBatch();
        return;
    }
    // The picker itself has nothing to fetch; past this point there is a search with state 1.
    if (mCurrentTab != K_TAB_ADD_FRIENDS || mSearchState != 1)
        return;
    // The contacts service's credential is never kept: its search asks for it again.
    if (mSearchNetwork == K_NETWORK_GOOGLE)
        connectToNetwork(K_NETWORK_GOOGLE);
    else
        goToSearchResult(mPreviousSearchParameters);
}

void WEXLA_FriendsViewController::scrollViewDidScroll(uik::ScrollView& scrollView)
{
    // Pulling to refresh belongs to the friends list, so the base class sees no scrolling from the
    // search results. The two drag methods below keep the same rule.
    if (mCurrentTab == K_TAB_MY_FRIENDS)
        WEXLA_TabsAndTableViewController::scrollViewDidScroll(scrollView);
}

void WEXLA_FriendsViewController::scrollViewWillBeginDragging(uik::ScrollView& scrollView)
{
    if (mCurrentTab == K_TAB_MY_FRIENDS)
        WEXLA_TabsAndTableViewController::scrollViewWillBeginDragging(scrollView);
}

void WEXLA_FriendsViewController::scrollViewDidEndDragging(uik::ScrollView& scrollView, bool willDecelerate)
{
    if (mCurrentTab != K_TAB_MY_FRIENDS)
        return;
    // Done on each release of a drag and before the base class handles it, so that a reload
    // started from there does not find the old cached list.
    if (mSetup.clearCachedFriendsList)
        mSetup.clearCachedFriendsList();
    WEXLA_TabsAndTableViewController::scrollViewDidEndDragging(scrollView, willDecelerate);
}

void WEXLA_FriendsViewController::handleMyFriendsRetrieved(const fnd::Notification& notification)
{
    synchingDone();
    closeLoading();
    const fnd::Dictionary* lists = notification.userInfo["fetchMyFriends"].asDictionary();
    if (!lists || !lists->contains("resultHas")) {
        // A friend list that could not be read (the data manager answers it with an empty
        // dictionary) is no proof of having no friends: the friends shown stay, the player is told,
        // and pulling the list down asks again.
        stopObserving(K_DM_MY_FRIENDS_DATA_RETRIEVED);
        // Cleared so that the reload does not draw the "no friends" row after a failed read.
        mEmptyFriendsList = false;
        reloadData();
        Popups().showPopupErrorMessage(1);
        return;
    }
    clearData();
    mMyFriends[0] = RecordsIn<SocialUser>((*lists)["resultHas"]);
    mMyFriends[1] = RecordsIn<SocialUser>((*lists)["resultDontHave"]);
    // Sent invitations arrive as an entry of their own beside the two friend lists, not inside
    // them.
    mMyFriends[2] = RecordsIn<SocialUser>(notification.userInfo["fetchSentInvites"]);
    // One pending invitation is enough to keep the normal sections; the single "no friends" row
    // needs all three groups empty.
    mEmptyFriendsList = mMyFriends[0].empty() && mMyFriends[1].empty() && mMyFriends[2].empty();
    // New data opens every group again, because the flags belong to sections and not to their
    // contents.
    mSectionIsCollapsed.fill(0);
    reloadData();
    stopObserving(K_DM_MY_FRIENDS_DATA_RETRIEVED);
}

// Table.

int WEXLA_FriendsViewController::groupCount(int group) const
{
    // The current tab decides which lists are counted. A group number outside that tab's range
    // gives 0 and does not index the array.
    if (mCurrentTab == K_TAB_MY_FRIENDS)
        return group >= 0 && group < K_GROUPS_OF_MY_FRIENDS ? int(mMyFriends[size_t(group)].size()) : 0;
    return group >= 0 && group < K_GROUPS_OF_RESULTS ? int(mSearchResults[size_t(group)].size()) : 0;
}

int WEXLA_FriendsViewController::numberOfSections(uik::TableView&)
{
    // Six sections for friends, four for results, and a single one when the "no friends" row
    // stands in for the list.
    if (mCurrentTab == K_TAB_MY_FRIENDS)
        return mEmptyFriendsList ? 1 : 2 * K_GROUPS_OF_MY_FRIENDS;
    if (mCurrentTab == K_TAB_ADD_FRIENDS)
        return 2 * K_GROUPS_OF_RESULTS;
    return 0;
}

// With three friends in group 1, section 2 has one header row and section 3 has three rows, or
// none when collapsed. An empty group gives 0 for both sections, so its header disappears too.
// This must agree with what cellForRow can build for the same path.
int WEXLA_FriendsViewController::rowsInSection(int section) const
{
    if (mCurrentTab == K_TAB_MY_FRIENDS && mEmptyFriendsList)
        return section == 0 ? 1 : 0;
    const int count = groupCount(section / 2);
    if (section % 2 == 0)
        return count > 0 ? 1 : 0;
    return isSectionCollapsed(section) ? 0 : count;
}

int WEXLA_FriendsViewController::numberOfRows(uik::TableView&, int section)
{
    return rowsInSection(section);
}

std::optional<double> WEXLA_FriendsViewController::heightForRow(uik::TableView&, uik::IndexPath path)
{
    // The height follows the section's parity alone. The "no friends" row sits in section 0 and so
    // gets the header's height, and an opened friend's row is as high as a closed one.
    return path.section % 2 == 0 ? K_HEADER_ROW_HEIGHT : K_LIST_ROW_HEIGHT;
}

uik::TableViewCellRef WEXLA_FriendsViewController::cellForRow(uik::TableView& table, uik::IndexPath path)
{
    if (mCurrentTab == K_TAB_MY_FRIENDS)
        return loadMyFriendsTableView(table, path);
    if (mCurrentTab == K_TAB_ADD_FRIENDS)
        return loadFriendsSearchResultTableView(table, path);
    return nullptr;
}

std::string WEXLA_FriendsViewController::lastLoginLine(const SocialUser& user)
{
    return WEXLA_Text(WEXLA_FRIENDS_LAST_LOGIN_STR) + " " + dataManager().getLastLoginString(user.lastLogin);
}

// Returns null for a path outside the lists, which covers a button pressed on a row that a reload
// has since removed. The parity of the section is not checked: section 2, row 0 would give the
// same friend as section 3, row 0, so pass the path of a list row.
std::shared_ptr<SocialUser> WEXLA_FriendsViewController::friendAt(uik::IndexPath path) const
{
    const int group = path.section / 2;
    if (group < 0 || group >= K_GROUPS_OF_MY_FRIENDS || path.row < 0 ||
        path.row >= int(mMyFriends[size_t(group)].size()))
        return nullptr;
    return mMyFriends[size_t(group)][size_t(path.row)];
}

uik::TableViewCellRef WEXLA_FriendsViewController::loadMyFriendsTableView(uik::TableView& table,
                                                                          uik::IndexPath path)
{
    // The whole table is this one row, so the path is not looked at. It returns before the common
    // ending below and sets its delegate itself.
    if (mEmptyFriendsList) {
        auto blank = Dequeue<WEXLA_FriendsBlankCell>(table, "CellFriendsBlank");
        if (!blank)
            return nullptr;
        if (blank->mGoBtnView)
            blank->mGoBtnView->setTitle(WEXLA_Text(WEXLA_FRIENDS_GO_STR), uik::K_CONTROL_STATE_NORMAL);
        if (blank->mNameLblView)
            blank->mNameLblView->setText(WEXLA_Text(WEXLA_FRIENDS_NO_FRIENDS_TITLE_STR));
        if (blank->mNameLongLblView)
            blank->mNameLongLblView->setHidden(true);
        if (blank->mDescriptionLblView)
            blank->mDescriptionLblView->setText(WEXLA_Text(WEXLA_FRIENDS_NO_FRIENDS_DESCRIPTION_STR));
        if (blank->mImageView)
            blank->mImageView->setImage(uik::Image::named("my_friends_no_friends.png"));
        blank->mDelegate = this;
        return blank;
    }
    // Points at the same cell that out owns. It is kept in the type that has mDelegate and
    // mIndexPath, so the ending can set them once for all three kinds of cell.
    WEXLA_TableViewCell* made = nullptr;
    uik::TableViewCellRef out;
    if (path.section % 2 == 1) {
        const std::shared_ptr<SocialUser> user = friendAt(path);
        if (!user)
            return nullptr;
        // With no row open, mCurrSelRow is empty and compares unequal to any path, so each friend
        // gets the closed cell. The one matching path gets the cell with the buttons.
        if (mCurrSelRow != path) {
            bool reused = false;
            auto cell = Dequeue<WEXLA_FriendCell>(table, "CellFriend", &reused);
            if (!cell)
                return nullptr;
            if (reused)
                cell->viewWillAppear(false);
            cell->setName(user->displayname.value_or(std::string()));
            // The cell's description already reads "Last sign-in:": the time line is the date alone.
            cell->setTime(dataManager().getLastLoginString(user->lastLogin));
            // Uses an avatar that the data manager already holds; this method asks for no missing
            // one.
            if (user->quorvexId)
                if (const auto cached = dataManager().getUserImmediateByQuorvexId(*user->quorvexId);
                    cached && cached->isAvatarFetched() && cached->avatar->imageUrl)
                    cell->setIconUrl(*cached->avatar->imageUrl);
            // Sections 1 and 3 hold friends. Section 5 holds pending invitations, which
            // didSelectRow refuses to open, so the two must be changed together.
            cell->setSelectable(path.section == 1 || path.section == 3);
            made = cell.get();
            out = cell;
        } else {
            bool reused = false;
            auto cell = Dequeue<WEXLA_FriendActionCell>(table, "CellFriendAction", &reused);
            if (!cell)
                return nullptr;
            if (reused)
                cell->initialize();
            cell->setUserName(user->displayname.value_or(std::string()));
            cell->setMIsAppUser(user->is_app_user);
            if (user->is_app_user == 2)
                cell->setMIsChallengeable(isCurrentGameChallengeable());
            cell->setMessage(lastLoginLine(*user));
            made = cell.get();
            out = cell;
        }
    } else {
        auto header = Dequeue<WEXLA_FriendSectionHeaderCell>(table, "CellFriendHeader");
        if (!header)
            return nullptr;
        // The order must match the order in which handleMyFriendsRetrieved fills mMyFriends,
        // because the group number indexes both.
        static constexpr int K_TITLES[K_GROUPS_OF_MY_FRIENDS] = {WEXLA_FRIENDS_FRIENDS_WHO_HAVE_STR,
                                                                 WEXLA_FRIENDS_FRIENDS_WHO_DONT_HAVE_STR,
                                                                 WEXLA_FRIENDS_PENDINGINVITES_STR};
        const int group = path.section / 2;
        const WEXLA_StringManager& strings = WEXLA_StringManager::getSharedInstance();
        std::string title = strings.getStringWithKey(K_TITLES[group]);
        // The first two titles name the game. If no filled-in text comes back, the plain string is
        // kept. The third title is used as it stands.
        if (group < 2)
            title = strings.getStringWithKeyAndData(K_TITLES[group], "%GAMENAME%", dataManager().gameName())
                        .value_or(title);
        header->setTitle(title);
        header->setCounterValue(groupCount(group));
        header->setIsCollapsed(isSectionCollapsed(path.section + 1));
        made = header.get();
        out = header;
    }
    made->mDelegate = this;
    // The path travels with the cell so that its buttons can say which row they belong to. It has
    // to be set anew on each use, since a pooled cell may still carry the path of another row.
    made->mIndexPath = path;
    return out;
}

uik::TableViewCellRef WEXLA_FriendsViewController::loadFriendsSearchResultTableView(uik::TableView& table,
                                                                                    uik::IndexPath path)
{
    const int group = path.section / 2;
    if (path.section % 2 == 1) {
        if (group >= K_GROUPS_OF_RESULTS || path.row < 0 ||
            path.row >= int(mSearchResults[size_t(group)].size()))
            return nullptr;
        const std::shared_ptr<WEXLA_SocialUserSearchResult>& result =
            mSearchResults[size_t(group)][size_t(path.row)];
        auto cell = Dequeue<WEXLA_FriendAddInviteCell>(table, "CellAddInviteFriend");
        if (!cell)
            return nullptr;
        cell->setCellUser(result);
        // The picture that came with the result goes first. The cached avatar is tried for results
        // that have none but do have a user id.
        if (HasText(result->mPictureUrl)) {
            cell->setIconUrl(*result->mPictureUrl);
        } else if (result->mQuorvexId) {
            if (const auto cached = dataManager().getUserImmediateByQuorvexId(*result->mQuorvexId);
                cached && cached->isAvatarFetched() && cached->avatar->imageUrl)
                cell->setIconUrl(*cached->avatar->imageUrl);
        }
        cell->mDelegate = this;
        cell->mIndexPath = path;
        return cell;
    }
    auto header = Dequeue<WEXLA_FriendSectionHeaderCell>(table, "CellFriendHeader");
    if (!header)
        return nullptr;
    header->setTitle(
        WEXLA_Text(group == 0 ? WEXLA_FRIENDS_CONTACTS_IN_STR : WEXLA_FRIENDS_CONTACTS_NOT_IN_STR));
    header->setIconImg(mSearchNetwork);
    header->setIsCollapsed(isSectionCollapsed(path.section + 1));
    header->mDelegate = this;
    header->mIndexPath = path;
    return header;
}

// Goes straight to the table: this class's own reloadData would reset mCurrSelRow and fold the row
// that was just opened.
void WEXLA_FriendsViewController::reloadRows(const std::vector<uik::IndexPath>&)
{
    // The table has no reload of single rows: everything is asked anew, the expanded row kept.
    if (mMainTableView)
        mMainTableView->reloadData();
}

void WEXLA_FriendsViewController::didSelectRow(uik::TableView&, uik::IndexPath path)
{
    // The "no friends" row is in section 0 and would otherwise be taken for a header, toggling the
    // flag of section 1.
    if (mCurrentTab == K_TAB_MY_FRIENDS && mEmptyFriendsList)
        return;
    if (path.section % 2 == 0) {
        // The flag belongs to the list section after the header: tapping section 2 flips flag 3.
        // The reload that follows also folds an open row.
        const size_t flag = size_t(path.section + 1);
        if (flag < mSectionIsCollapsed.size()) {
            mSectionIsCollapsed[flag] = mSectionIsCollapsed[flag] == 0 ? 1 : 0;
            reloadData();
        }
        return;
    }
    // Pending invitations do not open, and a second tap on the open row does not fold it; that
    // goes through feedClosed. In the other cases the new path replaces the old one, so at most
    // one row is open at a time.
    if (path.section == 5 || mCurrSelRow == path)
        return;
    mPrevSelRow = mCurrSelRow;
    mCurrSelRow = path;
    std::vector<uik::IndexPath> rows{path};
    if (mPrevSelRow)
        rows.push_back(*mPrevSelRow);
    reloadRows(rows);
}

// The expanded friend's row.

void WEXLA_FriendsViewController::profilePressed(uik::IndexPath path)
{
    if (const std::shared_ptr<SocialUser> user = friendAt(path); user && mRootControllerDelegate)
        mRootControllerDelegate->goToFriendProfile(user);
}

void WEXLA_FriendsViewController::challengePressed(uik::IndexPath path)
{
    const std::shared_ptr<SocialUser> user = friendAt(path);
    if (!user)
        return;
    WEXLA_DataManager& dm = dataManager();
    // A friend without this id is passed on as an empty string.
    const std::string target = user->vymobileUserId.value_or(std::string());
    const std::shared_ptr<GameInfo> info =
        dm.getGameInfoImmediate(dm.switchboard().getAppSellId()).asObjectOf<GameInfo>();
    // Two routes: with known info for a challengeable game, the UI is left and then the challenge
    // is started between the two ids; otherwise sendChallenge gets the friend's id alone. Each
    // callback is optional and is skipped when not set.
    if (info && info->m_isChallengeable) {
        const std::shared_ptr<SocialUser> me = dm.switchboard().getCurrentUser();
        const std::string initiator = me ? me->vymobileUserId.value_or(std::string()) : std::string();
        if (mSetup.exitWexlaUI)
            mSetup.exitWexlaUI();
        if (mSetup.initiateChallenge)
            mSetup.initiateChallenge(initiator, target, -1, -1, "Friends_Page");
    } else if (mSetup.sendChallenge) {
        mSetup.sendChallenge(target);
    }
}

void WEXLA_FriendsViewController::dismissPressed(uik::IndexPath path)
{
    const std::shared_ptr<SocialUser> user = friendAt(path);
    if (!user)
        return;
    showLoading(WEXLA_FRIENDS_DELETING_FRIEND_STR);
    observe(K_DM_DELETE_FRIEND_FETCHED, &WEXLA_FriendsViewController::handleFriendDeleted);
    dataManager().deleteFriend(*user);
}

void WEXLA_FriendsViewController::handleFriendDeleted(const fnd::Notification& notification)
{
    closeLoading();
    synchingDone();
    stopObserving(K_DM_DELETE_FRIEND_FETCHED);
    // The answer is compared as text, and anything but "1" counts as a failure. On success the
    // whole list is fetched again through leftTabPressed, so the groups and counters come from the
    // service and are not patched here.
    if (fnd::stringValue(notification.userInfo["deleteFriend:"]) == "1")
        leftTabPressed();
    else
        Popups().showPopupErrorMessage(1);
}

void WEXLA_FriendsViewController::feedClosed(uik::IndexPath path)
{
    // Must come before the reload, because loadMyFriendsTableView chooses the open or the closed
    // cell by this value.
    mCurrSelRow.reset();
    reloadRows({path});
}

// The return value tells the caller whether there was a row to close. The test of the tab is
// needed because didSelectRow also records a path for a tap on a search result.
bool WEXLA_FriendsViewController::closeOpenRow()
{
    // Only the my-friends tab expands a row; the search results have their buttons on the row.
    if (mCurrentTab != K_TAB_MY_FRIENDS || !mCurrSelRow)
        return false;
    feedClosed(*mCurrSelRow);
    return true;
}

// Adding and inviting.

void WEXLA_FriendsViewController::addFriend(uik::IndexPath,
                                            const std::shared_ptr<WEXLA_SocialUserSearchResult>& user)
{
    if (!isSignedIn()) {
        askToSignIn();
        return;
    }
    if (!user)
        return;
    // Kept because the answer is read for success alone; handleFriendAdded needs to know whose
    // status to change.
    mCurrentUser = user;
    logTelemetry(K_TELEMETRY_INVITE, getSearchNetworkString(mSearchNetwork),
                 std::string("Pelmar User Invite"));
    showLoading(WEXLA_FRIENDS_SENDING_FRIEND_REQUEST_STR);
    observe(K_DM_ADD_FRIEND_FETCHED, &WEXLA_FriendsViewController::handleFriendAdded);
    dataManager().addFriend(*user);
}

void WEXLA_FriendsViewController::handleFriendAdded(const fnd::Notification& notification)
{
    closeLoading();
    synchingDone();
    stopObserving(K_DM_ADD_FRIEND_FETCHED);
    if (fnd::stringValue(notification.userInfo["addFriend:"]) == "1") {
        // Changes the record that addFriend was given, so the reload can show the request as
        // pending without a new search. On a failure the status stays as it was.
        if (mCurrentUser)
            mCurrentUser->mFriendStatus = WEXLA_SocialUserSearchResult::K_STATUS_PENDING;
        reloadData();
    } else {
        Popups().showPopupErrorMessage(1);
    }
}

void WEXLA_FriendsViewController::inviteFriend(uik::IndexPath,
                                               const std::shared_ptr<WEXLA_SocialUserSearchResult>& user)
{
    if (!isSignedIn()) {
        askToSignIn();
        return;
    }
    logTelemetry(K_TELEMETRY_INVITE, getSearchNetworkString(mSearchNetwork),
                 std::string("Other User Invite"));
    if (!user)
        return;
    // The network the results came from decides the means. For contacts and Google, e-mail is
    // preferred: someone with both an address and a number gets an e-mail, someone with a number
    // alone an SMS, and someone with neither gets nothing. Results of the search by name have no
    // invitation here.
    switch (mSearchNetwork) {
    case K_NETWORK_CONTACTS:
    case K_NETWORK_GOOGLE:
        if (HasText(user->mEmail))
            inviteByEmail(user);
        else if (HasText(user->mMobileNo))
            inviteBySMS(user);
        break;
    case K_NETWORK_FACEBOOK:
        showLoading(WEXLA_PROFILE_SETTINGS_LOADING_STR);
        observe(K_DM_FACEBOOK_INVITE, &WEXLA_FriendsViewController::handleFacebookInviteDone);
        dataManager().inviteFacebookFriend(*user);
        break;
    default:
        break;
    }
}

void WEXLA_FriendsViewController::handleFacebookInviteDone(const fnd::Notification&)
{
    // The outcome is not looked at: the loading pop-up closes in the same way whether or not the
    // invitation went through.
    closeLoading();
    synchingDone();
    stopObserving(K_DM_FACEBOOK_INVITE);
}

void WEXLA_FriendsViewController::inviteBySMS(const std::shared_ptr<WEXLA_SocialUserSearchResult>& result)
{
    invite(result, true);
}

void WEXLA_FriendsViewController::inviteByEmail(const std::shared_ptr<WEXLA_SocialUserSearchResult>& result)
{
    invite(result, false);
}

// Shared by SMS and e-mail. The device's ability to send is checked before the sign-in, so nobody
// is asked to sign in for a message that cannot be sent. The recipient is stored in mCurrentUser
// because the text arrives later, and templateReceived takes the number or address from there.
void WEXLA_FriendsViewController::invite(const std::shared_ptr<WEXLA_SocialUserSearchResult>& result,
                                         bool sms)
{
    const uik::ComposerRegistry& composers = uik::ComposerRegistry::shared();
    if (sms ? !composers.canSendText() : !composers.canSendMail()) {
        showError(sms ? WEXLA_FRIENDS_DEVICE_DOESNT_SUPPORT_TEXT_MSG_STR
                      : WEXLA_FRIENDS_EMAIL_ACCOUNT_NOT_SETUP_ON_DEVICE_STR,
                  WEXLA_NEWS_DISMISS_STR);
        return;
    }
    if (!isSignedIn()) {
        askToSignIn();
        return;
    }
    if (!sms)
        mCurrentUser = result;
    showLoading(WEXLA_FRIENDS_SEARCHING_STR);
    if (sms)
        mCurrentUser = result;
    WEXLA_DataManager& dm = dataManager();
    const std::optional<std::string> game = dm.gameName();
    if (!game) {
        dm.switchboard().printLog("************** SetGameName has not been called before action requiring "
                                  "game name! **************");
        return;
    }
    const std::shared_ptr<SocialUser> me = dm.switchboard().getCurrentUser();
    const fnd::Dictionary values{
        {"USERNAME", fnd::Value(me && me->displayname ? *me->displayname : std::string())},
        {"GAMENAME", fnd::Value(*game)}};
    if (sms)
        showLoading(WEXLA_PROFILE_SETTINGS_LOADING_STR);
    // Both kinds wait under the same notification name, so a new invitation replaces the handler
    // of one still waiting, and the handler chosen here decides which composer opens.
    observe(K_DM_GET_TEMPLATE_MESSAGE, sms ? &WEXLA_FriendsViewController::smsMessageReceived
                                           : &WEXLA_FriendsViewController::emailMessageReceived);
    dm.fetchTemplateMessage(sms ? "pelmar_invite_sms" : "pelmar_invite_email", values);
}

void WEXLA_FriendsViewController::smsMessageReceived(const fnd::Notification& notification)
{
    templateReceived(notification, true);
}

void WEXLA_FriendsViewController::emailMessageReceived(const fnd::Notification& notification)
{
    templateReceived(notification, false);
}

void WEXLA_FriendsViewController::templateReceived(const fnd::Notification& notification, bool sms)
{
    closeLoading();
    synchingDone();
    const fnd::Value& message = notification.userInfo["fetchTemplateMessage:parameters:"];
    const std::string text = message.isNull() ? std::string() : fnd::stringValue(message);
    stopObserving(K_DM_GET_TEMPLATE_MESSAGE);
    // Without a text no composer is opened and no error is shown. A missing number or address does
    // not stop it: the composer then gets an empty recipient.
    if (text.empty() || !mRootControllerDelegate)
        return;
    if (sms)
        mRootControllerDelegate->openSMSClient(
            mCurrentUser ? mCurrentUser->mMobileNo.value_or(std::string()) : std::string(), text);
    else
        mRootControllerDelegate->openEmailClient(
            mCurrentUser ? mCurrentUser->mEmail.value_or(std::string()) : std::string(), text);
}

// Searches.

void WEXLA_FriendsViewController::searchFriend(const std::string& text)
{
    // The network must be set before goToSearchResult, which reads it for both the telemetry and
    // the request.
    mSearchNetwork = K_NETWORK_SERVICE;
    goToSearchResult(fnd::Dictionary{{"username", fnd::Value(text)}});
}

void WEXLA_FriendsViewController::connectToNetwork(int network)
{
    // Three ways on: Google first shows its sign-in view and continues in gmailLoginDoneSelected;
    // Facebook without a login waits for handleFBLogin; anything else, including Facebook already
    // logged in, searches at once without parameters.
    mSearchNetwork = network;
    if (network == K_NETWORK_GOOGLE) {
        if (mRootControllerDelegate)
            mRootControllerDelegate->showGmailLoginView(selfAs<WEXLA_GmailLoginViewControllerDelegate>());
    } else if (network == K_NETWORK_FACEBOOK && !dataManager().isFBLoggedIn()) {
        observe(K_DM_FB_LOGIN, &WEXLA_FriendsViewController::handleFBLogin);
        dataManager().fbLogin();
    } else {
        goToSearchResult(std::nullopt);
    }
}

void WEXLA_FriendsViewController::handleFBLogin(const fnd::Notification& notification)
{
    // A login that failed or was refused ends here quietly, with the picker still on display.
    stopObserving(K_DM_FB_LOGIN);
    if (fnd::stringValue(notification.userInfo["fbLogin"]) == "1")
        goToSearchResult(std::nullopt);
}

bool WEXLA_FriendsViewController::gmailLoginDoneSelected(const std::string& user, const std::string& token)
{
    // With either field empty the sign-in view is left open, so the player can complete it after
    // closing the error.
    if (user.empty() || token.empty()) {
        showError(WEXLA_ERROR_USERNAME_PASSWORD_REQUIRED_STR, WEXLA_NEWS_DISMISS_STR);
        return true;
    }
    if (mRootControllerDelegate)
        mRootControllerDelegate->closeGmailLoginView();
    goToSearchResult(fnd::Dictionary{{"username", fnd::Value(user)}, {"password", fnd::Value(token)}});
    return true;
}

// Also called when no sign-in view is open, from closingView and resetFrames. Going back to the
// service's own network keeps the next turn or error answer from treating the screen as still in a
// Google sign-in.
bool WEXLA_FriendsViewController::gmailLoginCancelSelected()
{
    if (mRootControllerDelegate)
        mRootControllerDelegate->closeGmailLoginView();
    mSearchNetwork = K_NETWORK_SERVICE;
    return true;
}

void WEXLA_FriendsViewController::goToSearchResult(const std::optional<fnd::Dictionary>& parameters)
{
    // Kept for a refresh, without the contacts service's credential.
    mPreviousSearchParameters.reset();
    if (parameters) {
        fnd::Dictionary kept;
        for (const auto& [key, value] : *parameters)
            if (key != "password")
                kept.set(key, value);
        mPreviousSearchParameters = std::move(kept);
    }
    mSectionIsCollapsed.fill(0);
    mCurrSelRow.reset();
    // The two values differ in how long they last: mIsSearchingFriends is cleared when the answer
    // has been handled, while mSearchState stays 1 for as long as results are listed.
    mSearchState = 1;
    mIsSearchingFriends = true;
    showLoading(WEXLA_ERROR_RESULTS_LOADING_STR);
    logTelemetry(K_TELEMETRY_SEARCH, getSearchNetworkString(mSearchNetwork), std::nullopt);
    observe(K_DM_FRIENDS_SEARCH_RETRIEVED, &WEXLA_FriendsViewController::handleSearchResultsRetrieved);
    dataManager().fetchSearchFriendsResult(mSearchNetwork, parameters ? *parameters : fnd::Dictionary());
}

void WEXLA_FriendsViewController::handleSearchResultsRetrieved(const fnd::Notification& notification)
{
    synchingDone();
    // False when closingView has given the search up. The answer's lists are then dropped, and
    // just the cleaning up at the end runs.
    if (mIsSearchingFriends) {
        closeLoading();
        clearData();
        const fnd::Value& found = notification.userInfo["fetchSearchFriendsResult:parameters:"];
        const fnd::Dictionary* lists = found.asDictionary();
        if (lists) {
            mSearchResults[0] = RecordsIn<WEXLA_SocialUserSearchResult>((*lists)["resultInWexla"]);
            mSearchResults[1] = RecordsIn<WEXLA_SocialUserSearchResult>((*lists)["resultNotInWexla"]);
        }
        const bool bothEmpty = mSearchResults[0].empty() && mSearchResults[1].empty();
        // The error entry matters only when nothing was found. The test of lists stands before its
        // use, since the answer may hold no dictionary at all. The picker has not been removed at
        // this point, so resetting the state to 0 is enough to be back on it.
        if (bothEmpty && mSearchNetwork == K_NETWORK_GOOGLE && lists &&
            lists->contains("googleContactsError")) {
            showError(WEXLA_STRING_GMAIL_AUTH_FAILED_STR, WEXLA_NEWS_DISMISS_STR);
            mSearchState = 0;
        } else {
            // People already invited may still be reported as not being friends. Matching them by
            // id against the sent invitations marks them as pending: a result with id "42" changes
            // when an invitation to "42" is among those sent.
            const std::vector<std::shared_ptr<SocialUser>> sent =
                RecordsIn<SocialUser>(notification.userInfo["fetchSentInvites"]);
            for (const std::shared_ptr<WEXLA_SocialUserSearchResult>& result : mSearchResults[0]) {
                // The id must be present and not empty, because two absent optionals compare
                // equal, and a result without an id would then match any invitation without one.
                if (result->mFriendStatus != WEXLA_SocialUserSearchResult::K_STATUS_NOT_FRIEND ||
                    !HasText(result->mQuorvexId))
                    continue;
                for (const std::shared_ptr<SocialUser>& invited : sent)
                    if (invited->quorvexId == result->mQuorvexId) {
                        result->mFriendStatus = WEXLA_SocialUserSearchResult::K_STATUS_PENDING;
                        break;
                    }
            }
            dataManager().switchboard().printLog("Count0: " + std::to_string(mSearchResults[0].size()) +
                                                 " ::: Count1: " + std::to_string(mSearchResults[1].size()));
            if (mNetworkView) {
                if (mRootControllerDelegate)
                    mNetworkView->setCustomTextColor(mRootControllerDelegate->getCustomTextColor());
                mNetworkView->showNoResultsFound(bothEmpty);
            }
            // With nothing found the picker stays, ready for another try. With results, the back
            // button appears and the table takes the picker's place.
            if (bothEmpty) {
                mSearchState = 0;
            } else {
                setEditBackTabState(K_EDIT_BACK_BACK);
                unloadSearchView();
            }
            // Comes after the state is settled, because on a tablet the fit measures the picker in
            // state 0 and the table in state 1.
            reloadData();
        }
    }
    // Needed for an answer to an abandoned search, which skipped the block above; after a handled
    // one it repeats the call made there.
    closeLoading();
    mIsSearchingFriends = false;
    stopObserving(K_DM_FRIENDS_SEARCH_RETRIEVED);
}

void WEXLA_FriendsViewController::networkSearchPelmarError()
{
    // Set so that closing the error leads back to the picker and does not reopen a Google sign-in
    // left over from an earlier choice.
    mSearchNetwork = K_NETWORK_SERVICE;
    showError(WEXLA_ERROR_SEARCH_STRING_RESTRICTIONS_STR, WEXLA_LOGIN_OK_STR);
}

// The pop-ups' answers.

void WEXLA_FriendsViewController::resultsLoadingCancelled()
{
    // The observers are removed before the requests are cancelled, so an answer posted while
    // cancelling finds no handler of the search or the other listed requests.
    mSearchState = 0;
    removeDataManagerObservers();
    dataManager().cancelAllPendingNetworkRequests();
    closeLoading();
}

bool WEXLA_FriendsViewController::errorPopupClickedButtonAtIndex(int index)
{
    Popups().closePopupErrorMessage();
    // Returns to the picker whichever button was pressed, which also sets the tab and the search
    // state that the test below reads. mSearchNetwork is not reset by this class on the way, so
    // after a refused Google sign-in, or one with an empty field, button 0 opens the sign-in view
    // again.
    rightTabPressed();
    if (index == 1) {
        if (mRootControllerDelegate)
            mRootControllerDelegate->openEmailClient(std::nullopt, std::nullopt);
    } else if (index == 0) {
        const bool pickerNetwork = mSearchNetwork == K_NETWORK_CONTACTS ||
                                   mSearchNetwork == K_NETWORK_SERVICE ||
                                   mSearchNetwork == K_NETWORK_GOOGLE || mSearchNetwork == K_NETWORK_INVITE;
        if (mCurrentTab == K_TAB_ADD_FRIENDS && mSearchState == 0 && pickerNetwork) {
            Popups().closePopupErrorMessage();
            if (mSearchNetwork == K_NETWORK_GOOGLE)
                connectToNetwork(K_NETWORK_GOOGLE);
        } else if (mRootControllerDelegate) {
            mRootControllerDelegate->openSMSClient(std::nullopt, std::nullopt);
        }
    } else {
        Popups().closePopupErrorMessage();
    }
    return true;
}

} // namespace zelk
