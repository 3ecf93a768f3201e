#pragma once
// Screen 2 of the social UI: the friends screen, a two-tab list screen.
//
// The left tab (my friends) lists the signed-in player's friends in three collapsible groups
// (friends who have this game, friends who do not, invitations the player has sent), each a
// header section followed by its list section (sections 0 to 5; a group with no members shows no
// header); touching a friend expands it into its action row (profile, challenge, remove). The
// right tab (add friends) first shows the network picker; a network's search replaces it with
// two groups (people who use the service, people who do not), where each person can be added as a
// friend or invited by text message, e-mail or Facebook.
//
// All data comes through the shared data manager's notifications, observed from the request to
// its answer; pop-ups go through the pop-up manager; profiles, composers, the sign-in-required
// pop-up and the contacts sign-in view through the main controller (the root controller delegate,
// not owned). The contacts service's credential goes from the sign-in view to the data manager in
// the one search call and is never kept: a refresh of a contacts search asks for it again.
// Main thread only.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/NotificationCenter.h"
#include "zelkui/WEXLA_FriendActionCell.h"
#include "zelkui/WEXLA_FriendAddInviteCell.h"
#include "zelkui/WEXLA_FriendsBlankCell.h"
#include "zelkui/WEXLA_FriendsNetworkSelectionTableView.h"
#include "zelkui/WEXLA_GmailLoginViewController.h"
#include "zelkui/WEXLA_PopupErrorMessageViewController.h"
#include "zelkui/WEXLA_PopupResultsLoadingViewController.h"
#include "zelkui/WEXLA_ScreenHooks.h"
#include "zelkui/WEXLA_TabsAndTableViewController.h"

namespace zelk {

class SocialUser;
class WEXLA_DataManager;
class WEXLA_SocialUserSearchResult;

// What the screen asks of the core beyond the data manager; an empty one does nothing.
struct WEXLA_FriendsSetup {
    // The cached friend list is dropped (at the end of every drag of the list).
    std::function<void()> clearCachedFriendsList;
    // The social UI closes (before a challenge of this game is handed to it).
    std::function<void()> exitWexlaUI;
    // initiator's user id, target's user id, sell id, product id, the source.
    std::function<void(const std::string&, const std::string&, int, int, const std::string&)>
        initiateChallenge;
    // A challenge story to the friend's user id.
    std::function<void(const std::string&)> sendChallenge;
};

class WEXLA_FriendsViewController : public WEXLA_TabsAndTableViewController,
                                    public WEXLA_FriendsScreenHooks,
                                    public WEXLA_FriendActionDelegate,
                                    public WEXLA_FriendsNetworkSelectionViewDelegate,
                                    public WEXLA_FriendAddInviteDelegate,
                                    public WEXLA_FriendsBlankDelegate,
                                    public WEXLA_GmailLoginViewControllerDelegate,
                                    public WEXLA_PopupResultsLoadingDelegate,
                                    public WEXLA_PopupErrorMessageDelegate {
public:
    static constexpr int K_TAB_MY_FRIENDS = 0;
    static constexpr int K_TAB_ADD_FRIENDS = 1;
    static constexpr int K_NETWORK_CONTACTS = 0;
    static constexpr int K_NETWORK_SERVICE = 1;
    static constexpr int K_NETWORK_FACEBOOK = 2;
    static constexpr int K_NETWORK_GOOGLE = 3;
    static constexpr int K_NETWORK_TWITTER = 4;
    static constexpr int K_NETWORK_INVITE = 5;
    static constexpr double K_HEADER_ROW_HEIGHT = 30.0;
    static constexpr double K_LIST_ROW_HEIGHT = 65.0;

    explicit WEXLA_FriendsViewController(WEXLA_FriendsSetup setup = {});
    ~WEXLA_FriendsViewController() override;

    // Life cycle.
    void viewWillAppear(bool animated) override;
    void openingView() override { reloadData(); }
    void updateView() override { reloadData(); }
    void resumingView() override;
    void pausingView() override { synchingDone(); }
    void closingView() override;
    void orientationChanged() override;
    void reloadData() override;
    std::string getNavTitle() override;
    std::string getLeftTabName() override;
    std::string getRightTabName() override;
    void resetInfoForPrivacy() override;
    void showFriendFinder() override { rightTabPressed(); }
    bool closeOpenRow() override;
    void friendsBlankGoPressed() override { rightTabPressed(); }
    void leftTabPressed() override;
    void rightTabPressed() override;
    void editBackTabPressed() override;
    // On the add-friends tab, the picker's search row (its heading and field).
    double headingBottom() override;
    bool canReloadTableViewDataSource() const override { return true; }
    void reloadTableViewDataSource(bool showLoading) override;
    void scrollViewDidScroll(uik::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(uik::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(uik::ScrollView& scrollView, bool willDecelerate) override;

    // Table.
    int numberOfSections(uik::TableView&) override;
    int numberOfRows(uik::TableView&, int section) override;
    std::optional<double> heightForRow(uik::TableView&, uik::IndexPath path) override;
    uik::TableViewCellRef cellForRow(uik::TableView& table, uik::IndexPath path) override;
    void didSelectRow(uik::TableView& table, uik::IndexPath path) override;

    // The expanded friend's row.
    void profilePressed(uik::IndexPath path) override;
    void challengePressed(uik::IndexPath path) override;
    void dismissPressed(uik::IndexPath path) override;
    void feedClosed(uik::IndexPath path) override;
    // The search results' rows.
    void addFriend(uik::IndexPath path, const std::shared_ptr<WEXLA_SocialUserSearchResult>& user) override;
    void inviteFriend(uik::IndexPath path,
                      const std::shared_ptr<WEXLA_SocialUserSearchResult>& user) override;
    // The picker.
    void searchFriend(const std::string& text) override;
    void connectToNetwork(int network) override;
    void setSearchNetworkType(int network) override { mSearchNetwork = network; }
    void inviteBySMS(const std::shared_ptr<WEXLA_SocialUserSearchResult>& result) override;
    void inviteByEmail(const std::shared_ptr<WEXLA_SocialUserSearchResult>& result) override;
    void networkSearchPelmarError() override;
    // The contacts sign-in view.
    bool gmailLoginDoneSelected(const std::string& user, const std::string& token) override;
    bool gmailLoginCancelSelected() override;
    // The pop-ups.
    void resultsLoadingCancelled() override;
    bool errorPopupClickedButtonAtIndex(int index) override;

    // A search with the parameters (none: the network's own search).
    void goToSearchResult(const std::optional<fnd::Dictionary>& parameters);
    // The network's name as telemetry records it.
    static std::string getSearchNetworkString(int network);
    // The game record of this app says its challenges go through the game (yes without a record).
    bool isCurrentGameChallengeable();

    // State, for the main controller and tests.
    int currentTab() const { return mCurrentTab; }
    int searchState() const { return mSearchState; }
    int searchNetwork() const { return mSearchNetwork; }
    bool isSearchingFriends() const { return mIsSearchingFriends; }
    bool isEmptyFriendsList() const { return mEmptyFriendsList; }
    bool isSectionCollapsed(int listSection) const;
    const std::optional<uik::IndexPath>& currSelRow() const { return mCurrSelRow; }
    const std::optional<fnd::Dictionary>& previousSearchParameters() const
    {
        return mPreviousSearchParameters;
    }
    const std::shared_ptr<WEXLA_FriendsNetworkSelectionTableView>& networkView() const
    {
        return mNetworkView;
    }
    const std::vector<std::shared_ptr<SocialUser>>& myFriends(int group) const
    {
        return mMyFriends[size_t(group)];
    }
    const std::vector<std::shared_ptr<WEXLA_SocialUserSearchResult>>& searchResults(int group) const
    {
        return mSearchResults[size_t(group)];
    }
    const std::shared_ptr<WEXLA_SocialUserSearchResult>& currentUser() const { return mCurrentUser; }
    // Whether the screen waits for the notification of that name.
    bool isObserving(const std::string& name) const { return mObservers.count(name) != 0; }

    // The answers.
    void handleMyFriendsRetrieved(const fnd::Notification& notification);
    void handleSearchResultsRetrieved(const fnd::Notification& notification);
    void handleFriendAdded(const fnd::Notification& notification);
    void handleFriendDeleted(const fnd::Notification& notification);
    void handleFacebookInviteDone(const fnd::Notification& notification);
    void handleFBLogin(const fnd::Notification& notification);
    void smsMessageReceived(const fnd::Notification& notification);
    void emailMessageReceived(const fnd::Notification& notification);

protected:
    void viewDidLoad() override;

private:
    using Handler = void (WEXLA_FriendsViewController::*)(const fnd::Notification&);

    WEXLA_DataManager& dataManager() const;
    void observe(const std::string& name, Handler handler);
    void stopObserving(const std::string& name);
    void removeDataManagerObservers();
    bool isSignedIn() const;
    void askToSignIn();
    void clearData();
    void loadSearchView();
    void unloadSearchView();
    void resetFrames();
    void fitHeightOnTablet();
    // The section's group size, whichever tab shows.
    int groupCount(int group) const;
    int rowsInSection(int section) const;
    uik::TableViewCellRef loadMyFriendsTableView(uik::TableView& table, uik::IndexPath path);
    uik::TableViewCellRef loadFriendsSearchResultTableView(uik::TableView& table, uik::IndexPath path);
    std::string lastLoginLine(const SocialUser& user);
    std::shared_ptr<SocialUser> friendAt(uik::IndexPath path) const;
    void reloadRows(const std::vector<uik::IndexPath>& paths);
    void showLoading(int textKey);
    void closeLoading();
    void showError(int messageKey, int buttonKey);
    void logTelemetry(int type, const std::string& value1, std::optional<std::string> value2);
    void invite(const std::shared_ptr<WEXLA_SocialUserSearchResult>& result, bool sms);
    void templateReceived(const fnd::Notification& notification, bool sms);
    template <class T>
    std::weak_ptr<T> selfAs();

    WEXLA_FriendsSetup mSetup;
    std::optional<uik::IndexPath> mCurrSelRow;
    std::optional<uik::IndexPath> mPrevSelRow;
    std::optional<fnd::Dictionary> mPreviousSearchParameters;
    std::array<unsigned char, 100> mSectionIsCollapsed{};
    int mCurrentTab = K_TAB_MY_FRIENDS;
    int mSearchState = 0;
    int mSearchNetwork = K_NETWORK_CONTACTS;
    std::shared_ptr<WEXLA_FriendsNetworkSelectionTableView> mNetworkView;
    std::array<std::vector<std::shared_ptr<SocialUser>>, 3> mMyFriends;
    std::array<std::vector<std::shared_ptr<WEXLA_SocialUserSearchResult>>, 2> mSearchResults;
    bool mIsSearchingFriends = false;
    std::shared_ptr<WEXLA_SocialUserSearchResult> mCurrentUser;
    bool mEmptyFriendsList = false;
    std::map<std::string, fnd::NotificationCenter::ObserverId> mObservers;
};

} // namespace zelk
