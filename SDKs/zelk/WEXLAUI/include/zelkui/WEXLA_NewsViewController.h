#pragma once
// The news screen (screen 1): two tabs over one table. Updates (left) shows the friends' stories
// with a promotion banner under the list; invites (right) shows received friend invitations, then
// the friends' challenges, with the invites badge on the tab. All data comes from the data
// manager's "DM_" notifications, each observed only from its request until its answer. Every row
// is 66 points high; a selected row expands to show its buttons (one row at a time, reloading only
// the two rows concerned). Row buttons accept or decline invitations, accept or ignore challenges,
// challenge or launch games, open store pages, profiles, promotion and news links, and report or
// block users (source/WEXLA_NewsViewControllerActions.cpp). Server-sent links open only through
// the core's allow-list (WEXLA_NewsGameLinks).
//
// Not owned: the data manager, the game links and the run loop of the avatar timer, which outlive
// the screen. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fnd/NotificationCenter.h"
#include "fnd/RunLoop.h"
#include "zelkui/WEXLA_FRAFeedCell.h"
#include "zelkui/WEXLA_FeedBannerViewController.h"
#include "zelkui/WEXLA_FriendChallengeAcceptCell.h"
#include "zelkui/WEXLA_FriendReqAcceptCell.h"
#include "zelkui/WEXLA_NewsFeed.h"
#include "zelkui/WEXLA_NewsFeedAchievementCell.h"
#include "zelkui/WEXLA_NewsFeedGameplayCell.h"
#include "zelkui/WEXLA_NewsFeedNewsCell.h"
#include "zelkui/WEXLA_NewsFeedPromotionCell.h"
#include "zelkui/WEXLA_NewsFeedScoreCell.h"
#include "zelkui/WEXLA_NewsGameLinks.h"
#include "zelkui/WEXLA_PopupErrorMessageViewController.h"
#include "zelkui/WEXLA_PopupResultsLoadingViewController.h"
#include "zelkui/WEXLA_ScreenHooks.h"
#include "zelkui/WEXLA_TabsAndTableViewController.h"

namespace zelk {

class Banner;
class SocialUser;
class WEXLA_DataManager;

struct WEXLA_NewsViewControllerSetup {
    WEXLA_DataManager* dataManager = nullptr;
    // May be null: nothing is launched or opened.
    WEXLA_NewsGameLinks* links = nullptr;
    // The avatar timer's loop; null: the main run loop.
    fnd::RunLoop* loop = nullptr;
};

class WEXLA_NewsViewController : public WEXLA_TabsAndTableViewController,
                                 public WEXLA_FRAFeedDelegate,
                                 public WEXLA_TwoBtnUserDescDelegate,
                                 public WEXLA_FriendReqAcceptDelegate,
                                 public WEXLA_FriendChallengeAcceptDelegate,
                                 public WEXLA_NewsFeedSuperCellDelegate,
                                 public WEXLA_NewsFeedPromotionCellDelegate,
                                 public WEXLA_NewsFeedGameplayCellDelegate,
                                 public WEXLA_NewsFeedNewsCellDelegate,
                                 public WEXLA_NewsFeedAchievementCellDelegate,
                                 public WEXLA_NewsFeedScoreCellDelegate,
                                 public WEXLA_NewsFeedGameActionDelegate,
                                 public WEXLA_FeedBannerDelegate,
                                 public WEXLA_PopupResultsLoadingDelegate,
                                 public WEXLA_PopupErrorMessageDelegate,
                                 public WEXLA_NewsScreenHooks {
public:
    static constexpr double K_ROW_HEIGHT = 66.0;
    static constexpr double K_AVATAR_RELOAD_SECONDS = 3.0;
    static constexpr int K_BANNER_TYPE = 10;
    static constexpr int K_TAB_UPDATES = 0;
    static constexpr int K_TAB_INVITES = 1;
    // Telemetry.
    static constexpr int K_TELEMETRY_STORY_ACTION = 80047;
    static constexpr int K_TELEMETRY_BANNER = 80048;
    static constexpr int K_TELEMETRY_ACCEPT_INVITATION = 80045;
    static constexpr int K_TELEMETRY_MORE_GAMES = 30001;

    using NewsList = std::vector<std::shared_ptr<WEXLA_NewsFeed>>;

    explicit WEXLA_NewsViewController(WEXLA_NewsViewControllerSetup setup);
    ~WEXLA_NewsViewController() override;

    // The base's hooks.
    std::string getNavTitle() override;
    std::string getLeftTabName() override;
    std::string getRightTabName() override;
    void viewWillAppear(bool animated) override;
    void orientationChanged() override;
    void openingView() override;
    void closingView() override;
    void specificClosing();
    void pausingView() override { synchingDone(); }
    void resumingView() override;
    void updateView() override { reloadData(); }
    void viewDidUnload();
    void leftTabPressed() override;
    void rightTabPressed() override;
    bool canReloadTableViewDataSource() const override { return true; }
    void reloadTableViewDataSource(bool showLoading) override;
    // WEXLA_NewsScreenHooks.
    int feedTab() const override { return mFeedTab; }
    void checkResetInvitesBadgeCount() override;
    bool closeOpenRow() override;
    void reloadData() override;
    void removeDataManagerObservers();
    void resultsLoadingCancelled() override;
    // Whether the signed-in user owns the game of that sell id (false without a user or list).
    bool isGameOwned(const std::string& sellId) const;

    // Answers.
    void handleUpdatesRetrieved(const fnd::Notification& notification);
    void handleNewsBannerRetrieved(const fnd::Notification& notification);
    void handleInvitesRetrieved(const fnd::Notification& notification);
    void handleAceeptedFriendRequest(const fnd::Notification& notification);
    void handleDeclinedFriendRequest(const fnd::Notification& notification);
    void handleDeleteStoryRequest(const fnd::Notification& notification);
    void handleUserBlocked(const fnd::Notification& notification);
    void handleUserReported(const fnd::Notification& notification);

    // The table.
    int numberOfRows(uik::TableView& table, int section) override;
    uik::TableViewCellRef cellForRow(uik::TableView& table, uik::IndexPath path) override;
    std::optional<double> heightForRow(uik::TableView&, uik::IndexPath) override { return K_ROW_HEIGHT; }
    void didSelectRow(uik::TableView& table, uik::IndexPath path) override;

    // The banner and the frames.
    void showFeedBanner(const std::shared_ptr<Banner>& banner);
    void closeFeedBanner();
    void resetFrames();
    void updateAvatars();

    // Cells' collapses.
    void newsFeedSuperClose(uik::IndexPath path) override { collapse(path); }
    void feedClosed(uik::IndexPath path) override { collapse(path); }
    void twoBtnCellClosed(uik::IndexPath path) override { collapse(path); }
    // Presses the screen ignores.
    void newsFeedSuperAlternate(uik::IndexPath) override { }
    void challengePressed(uik::IndexPath) override { }
    void dismissPressed(uik::IndexPath) override { }
    void profilePressed(uik::IndexPath) override { }

    // Actions (source/WEXLA_NewsViewControllerActions.cpp).
    void acceptFriend(uik::IndexPath path) override;
    void rejectFriend(uik::IndexPath path) override;
    void profileFriendPressed(uik::IndexPath path) override;
    void launchFriendChallenge(uik::IndexPath path) override;
    void ignoreFriendChallenge(uik::IndexPath path) override;
    void reportUserAtIndex(uik::IndexPath path, const std::string& message) override;
    void blockUserAtIndex(uik::IndexPath path) override;
    void newsFeedScoreProfile(uik::IndexPath path) override;
    void newsFeedScoreChallenge(uik::IndexPath path) override;
    void newsFeedScoreLaunch(uik::IndexPath path) override;
    void newsFeedAchievementProfile(uik::IndexPath path) override;
    void newsFeedAchievementChallenge(uik::IndexPath path) override;
    void newsFeedAchievementLaunch(uik::IndexPath path) override;
    void newsFeedGameplayProfile(uik::IndexPath path) override;
    void newsFeedGameplayChallenge(uik::IndexPath path) override;
    void newsFeedGameplayLaunch(uik::IndexPath path) override;
    void newsFeedPromotionLaunch(uik::IndexPath path) override;
    void newsFeedPromotionGetIt(uik::IndexPath path) override;
    void newsFeedNewsGoTo(uik::IndexPath path) override;
    void bannerSelectedWithUrl(const std::string& url, int bannerId) override;
    void showLaunchErrorPopup(uik::IndexPath path) override;
    void buyAction(int row) override;
    bool errorPopupClickedButtonAtIndex(int index) override;

    // State, for the main controller and tests.
    const std::optional<NewsList>& mUpdatesList() const { return mUpdates; }
    const std::optional<NewsList>& mInvitesList() const { return mInvites; }
    const std::optional<uik::IndexPath>& mCurrSelRow() const { return mCurrSel; }
    const std::optional<uik::IndexPath>& mPrevSelRow() const { return mPrevSel; }
    const std::shared_ptr<WEXLA_FeedBannerViewController>& mFeedBanner() const { return mBanner; }
    bool mNetworkOpInProgress() const { return mbNetworkOpInProgress; }
    bool mMustResetInvitesBadgeCount() const { return mbMustResetInvitesBadgeCount; }
    bool mNewsViewVisible() const { return mbNewsViewVisible; }
    const fnd::TimerRef& mReloadAvatarsTimer() const { return mAvatarTimer; }
    double mainTableViewHeight() const { return mfMainTableViewHeight; }
    int currRow() const { return miCurrRow; }
    bool isObserving(const std::string& name) const;

protected:
    void viewDidLoad() override;

private:
    struct Observation {
        std::string name;
        fnd::NotificationCenter::ObserverId id = 0;
    };

    void observe(const std::string& name,
                 void (WEXLA_NewsViewController::*handler)(const fnd::Notification&));
    void stopObserving(const std::string& name);
    void collapse(uik::IndexPath path);
    void refreshRightTab(bool highlighted);
    // The record at the row of the list, or null.
    static std::shared_ptr<WEXLA_NewsFeed> recordAt(const std::optional<NewsList>& list, int row);
    std::shared_ptr<WEXLA_NewsFeed> updateAt(uik::IndexPath path) const
    {
        return recordAt(mUpdates, path.row);
    }
    std::shared_ptr<WEXLA_NewsFeed> inviteAt(uik::IndexPath path) const
    {
        return recordAt(mInvites, path.row);
    }
    std::shared_ptr<WEXLA_NewsFeed> currentAt(int row) const
    {
        return recordAt(mFeedTab == K_TAB_INVITES ? mInvites : mUpdates, row);
    }
    bool isSelected(uik::IndexPath path) const { return mCurrSel && mCurrSel->row == path.row; }
    // A cell of class T: a pooled one of the identifier (told viewWillAppear NO), else a new one.
    template <class T>
    std::shared_ptr<T> dequeueOrCreate(uik::TableView& table, const std::string& identifier);
    uik::TableViewCellRef updatesCell(uik::TableView& table, uik::IndexPath path);
    uik::TableViewCellRef invitesCell(uik::TableView& table, uik::IndexPath path);
    std::shared_ptr<SocialUser> userOf(const WEXLA_NewsFeed& record) const;
    std::shared_ptr<SocialUser> currentUser() const;
    // The row's picture: the user's avatar when known, else the record's picture, else none.
    static std::optional<std::string> pictureOf(const SocialUser* user, const WEXLA_NewsFeed& record);
    void startAvatarTimer();
    void placeBanner(const uik::Point& origin);
    void relayoutTablet();
    // The loading pop-up with the text of the key and this screen as its delegate.
    void showLoading(int textKey);
    void closeLoading();
    void showGenericError();
    // The change requests' common start: false while one runs.
    bool beginNetworkOp(int textKey);
    // The accept/decline/ignore answers.
    void handleChangeAnswer(const fnd::Notification& notification, const char* name, const char* key);
    void handleReportOrBlockAnswer(const fnd::Notification& notification, const char* name, const char* key);
    // Score, achievement and gameplay rows.
    void storyProfile(uik::IndexPath path, int type);
    void storyChallenge(uik::IndexPath path, int type, const char* source);
    void storyLaunch(uik::IndexPath path, int type, const char* source);
    void openLink(const std::optional<std::string>& link);
    void logTelemetry(int type, int key1, const std::optional<std::string>& value1, int key2,
                      const std::optional<std::string>& value2);
    fnd::RunLoop& loop() const { return mSetup.loop ? *mSetup.loop : fnd::RunLoop::main(); }

    WEXLA_NewsViewControllerSetup mSetup;
    std::vector<Observation> mObservers;
    std::optional<NewsList> mUpdates;
    std::optional<NewsList> mInvites;
    int mFeedTab = K_TAB_UPDATES;
    std::optional<uik::IndexPath> mCurrSel;
    std::optional<uik::IndexPath> mPrevSel;
    std::shared_ptr<WEXLA_FeedBannerViewController> mBanner;
    double mfMainTableViewHeight = 0.0;
    int miCurrRow = 0;
    bool mbNetworkOpInProgress = false;
    bool mbMustResetInvitesBadgeCount = false;
    bool mbNewsViewVisible = false;
    fnd::TimerRef mAvatarTimer;
};

} // namespace zelk
