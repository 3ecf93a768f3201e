// The news screen over the data manager on a recording switchboard, the pop-up manager on a
// recording host and recording game links: both tabs filled from the data manager's answers, the
// no-invites row, expansion by selection, the banner, the change requests and their guard, the
// challenge acceptance by ownership, the store, links and the launch-error pop-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CellFixture.h"
#include "FakeSwitchboard.h"
#include "PopupFixture.h"
#include "zelkpromo/PromotionRecords.h"
#include "zelkui/WEXLA_DataManager.h"
#include "WEXLA_FriendRequestCell.h"
#include "zelkui/WEXLA_FriendsBlankCell.h"
#include "WEXLA_NewsFeedCell.h"
#include "WEXLA_NewsFeedInfoCell.h"
#include "zelkui/WEXLA_NewsViewController.h"
#include "WEXLA_PopupMessageManager.h"

namespace {

using namespace zelk;

// Text table for the screen, one KEY=value pair per line, handed to the base fixture. The tests
// compare against these values literally, such as "No invites" on the blank row, so changing a
// value here means changing its assertion too. %GAMENAME% is a slot: with a game titled "Hill
// Climb" the launch error reads "Start Hill Climb yourself."
constexpr const char* K_NEWS_TEXTS = "WEXLA_CAT_NEWS_STR=News\n"
                                     "WEXLA_NEWS_UPDATES_STR=Updates\n"
                                     "WEXLA_NEWS_INVITES_STR=Invites\n"
                                     "WEXLA_PROFILE_SETTINGS_LOADING_STR=Loading...\n"
                                     "WEXLA_NEWS_NO_INVITES_STR=No invites\n"
                                     "WEXLA_NEWS_NO_INVITES_DESCRIPTION_STR=Nobody has invited you yet.\n"
                                     "WEXLA_NEWS_ACCEPT_STR=Accept\n"
                                     "WEXLA_NEWS_REJECT_STR=Reject\n"
                                     "WEXLA_NEWS_IGNORE_STR=Ignore\n"
                                     "WEXLA_NEWS_GET_IT_STR=Get It\n"
                                     "WEXLA_NEWS_FRIEND_REQUEST_STR=wants to be your friend\n"
                                     "WEXLA_FRIEND_ACCEPTING_REQUEST_STR=Accepting...\n"
                                     "WEXLA_ERROR_ERROR_TITLE_STR=Error\n"
                                     "WEXLA_FRIENDS_LAUNCH_MANUALLY_STR=Start %GAMENAME% yourself.\n"
                                     "WEXLA_LOGIN_SOMETHING_WENT_WRONG_STR=Something went wrong\n"
                                     "WEXLA_LOGIN_OK_STR=OK\n";

// The game links as a recorder; links are refused when told to.
class RecordingLinks : public WEXLA_NewsGameLinks {
public:
    void clearReceivedInvites() override { mCalls.push_back("clearReceivedInvites"); }
    void exitWexlaUI() override { mCalls.push_back("exitWexlaUI"); }
    int acceptChallenge(const std::string& metadata, int sellId, int productId,
                        const std::string& source) override
    {
        mCalls.push_back("acceptChallenge " + metadata + " " + std::to_string(sellId) + " " +
                         std::to_string(productId) + " " + source);
        // This and the other int-returning calls report success with a fixed 1; of them, only
        // openURLFromZelk can be made to refuse.
        return 1;
    }
    int launchGame(int sellId, int productId, const std::string& source) override
    {
        mCalls.push_back("launchGame " + std::to_string(sellId) + " " + std::to_string(productId) + " " +
                         source);
        return 1;
    }
    int initiateChallenge(const std::string& initiator, const std::string& target, int sellId, int productId,
                          const std::string& source) override
    {
        mCalls.push_back("initiateChallenge " + initiator + " " + target + " " + std::to_string(sellId) +
                         " " + std::to_string(productId) + " " + source);
        return 1;
    }
    int initiateAppLaunch(int sellId, int productId, const std::string& source) override
    {
        mCalls.push_back("initiateAppLaunch " + std::to_string(sellId) + " " + std::to_string(productId) +
                         " " + source);
        return 1;
    }
    int openURLFromZelk(const std::optional<std::string>& link) override
    {
        // Recorded before the refusal is decided, so a refused link still counts as an attempt. A
        // missing link is written as "open <nil>" and therefore also counts under the prefix
        // "open", which lets a test prove that no open was tried at all.
        mCalls.push_back("open " + link.value_or("<nil>"));
        return mbRefuse ? 0 : 1;
    }
    size_t count(const std::string& prefix) const
    {
        // rfind with position 0 can match only at the start of the call, so this is a prefix test.
        // "open" counts every link, while a full address also counts any longer call that begins
        // with it.
        return size_t(std::count_if(mCalls.begin(), mCalls.end(), [&prefix](const std::string& call) {
            return call.rfind(prefix, 0) == 0;
        }));
    }

    std::vector<std::string> mCalls;
    bool mbRefuse = false;
};

// Builds a row with just the fields most tests share; sell id, product id, links and sender stay
// at their defaults until a test sets them. Friend requests are made with an empty id here and are
// told apart by name or mQuorvexId.
std::shared_ptr<WEXLA_NewsFeed> Row(int type, const std::string& id, const std::string& name = "")
{
    auto row = std::make_shared<WEXLA_NewsFeed>();
    row->mFeedType = type;
    row->mNewsFeedId = id;
    row->mUserName = name;
    row->mMessage = "message " + id;
    row->mCreatedTime = "Mar 05, 2026";
    return row;
}

// Wraps the same shared objects rather than copies, so a test can later compare the screen's list
// entries with its own rows by pointer. An empty vector gives an empty array, not a nil value, and
// the screen treats the two differently: empty shows the no-invites row, nil shows no rows.
fnd::Value List(const std::vector<std::shared_ptr<WEXLA_NewsFeed>>& rows)
{
    fnd::Array items;
    for (const auto& row : rows)
        items.push_back(fnd::Value(fnd::ObjectRef(row)));
    return fnd::Value(std::move(items));
}

// Tests call the screen's methods as taps would and then play the data manager's part themselves,
// posting the DM_ notification that carries the answer. What the screen did in return is read from
// three recorders: requests and telemetry in mSwitchboard, game calls in mLinks, and pop-ups
// through the shared pop-up manager.
class NewsViewControllerTest : public cellTest::CellTest {
protected:
    NewsViewControllerTest() : cellTest::CellTest(K_NEWS_TEXTS)
    {
        // The switchboard and the host are installed on the static managers first, so both are in
        // place before the screen is built and openingView runs.
        WEXLA_DataManager::setSources(&mSwitchboard);
        WEXLA_PopupMessageManager::setHost(&mHost);
        uik::Image::registerNamed("loading_progress_blue.png", uik::Size{20, 20});
        uik::Image::registerNamed("loading_progress_grey.png", uik::Size{20, 20});
        WEXLA_NewsViewControllerSetup setup;
        setup.dataManager = &WEXLA_DataManager::getSharedInstance();
        setup.links = &mLinks;
        // The loop is the fixture's own, so a test can move the screen's timers by advancing it by
        // hand instead of waiting.
        setup.loop = &mLoop;
        mpScreen = std::make_shared<WEXLA_NewsViewController>(setup);
        mHost.mView->addSubview(mpScreen->view());
        mpScreen->openingView();
    }
    ~NewsViewControllerTest() override
    {
        // The order matters. The screen was given raw pointers to the data manager, the links and
        // the loop, so it goes first. The pop-up manager is freed while its host is still set, and
        // the data manager goes last. All of this happens in the destructor body because
        // mSwitchboard, mHost and mLinks are destroyed right after it.
        mpScreen.reset();
        WEXLA_PopupMessageManager::freeSharedInstance();
        WEXLA_PopupMessageManager::setHost(nullptr);
        WEXLA_DataManager::destroySharedInstance();
    }

    WEXLA_NewsViewController& screen() { return *mpScreen; }
    uik::TableView& table() { return *mpScreen->mMainTableView; }
    bool loadingShows() const
    {
        // A controller may exist without showing anything, so three things are checked in turn:
        // there is one, its view has been loaded, and that view sits in a parent. The view is
        // asked for only once it is known to be loaded.
        const auto& popup = WEXLA_PopupMessageManager::getSharedInstance().popupMessageViewController();
        return popup && popup->isViewLoaded() && popup->view()->superview() != nullptr;
    }
    void post(const std::string& name, fnd::Dictionary info)
    {
        // The tests assert on the line after a post, so they rely on the observers having run by
        // the time this returns.
        fnd::NotificationCenter::defaultCenter().post(name, fnd::Value(), std::move(info));
    }
    // The updates tab with these rows.
    void showUpdates(const std::vector<std::shared_ptr<WEXLA_NewsFeed>>& rows)
    {
        // The tab has to be pressed before the post: the press is what makes the screen observe
        // the notification, and an answer posted earlier would find no observer. The same holds
        // for the invites tab.
        screen().leftTabPressed();
        post("DM_NEWS_UPDATES_DATA_RETRIEVED",
             {{"fetchNewsUpdates", List(rows)}, {"fetchOwnedGames", fnd::Value()}});
    }
    // The invites tab with these invitations and challenges.
    void showInvites(const std::vector<std::shared_ptr<WEXLA_NewsFeed>>& invitations,
                     const std::vector<std::shared_ptr<WEXLA_NewsFeed>>& challenges)
    {
        screen().rightTabPressed();
        // The friends list in the answer is left empty on purpose of isolation: a challenge's
        // sender is recognised through the switchboard's users, which addFriend fills.
        post("DM_NEWS_INVITES_DATA_RETRIEVED", {{"fetchReceivedInvites", List(invitations)},
                                                {"fetchNewsChallenges", List(challenges)},
                                                {"fetchMyFriends", fnd::Value(fnd::Array())}});
    }
    std::shared_ptr<SocialUser> addFriend(const std::string& haldrimId, const std::string& name)
    {
        auto user = std::make_shared<SocialUser>();
        user->vymobileUserId = haldrimId;
        user->displayname = name;
        user->is_friend = K_FLAG_YES;
        // Keyed by the id that a challenge carries in mHaldrimId. A sender that was never added
        // here counts as a stranger, and the challenge is deleted when the invites arrive.
        mSwitchboard.mUsers[haldrimId] = user;
        return user;
    }
    std::shared_ptr<WEXLA_NewsFeed> challenge(const std::string& id, const std::string& from,
                                              bool challengeable, int sellId = 77)
    {
        auto row = Row(WEXLA_NewsFeed::K_FEED_CHALLENGE, id);
        row->mHaldrimId = from;
        row->mChallengeable = challengeable;
        row->mSellId = std::to_string(sellId);
        // The product id is the sell id plus 1000, so the default 77 gives 1077. Keeping the two
        // different lets an expected string such as "77 1077" show that they were not swapped.
        row->mProductId = std::to_string(sellId + 1000);
        row->mMetadata = "pelmar/acceptChallenge/?targetUid=500&initiatorUid=" + from + "&metadata=lap";
        return row;
    }
    void ownGame(int sellId)
    {
        auto game = std::make_shared<GameInfo>();
        game->m_sellId = sellId;
        // Replaces the whole list, so after this call the current user owns exactly this one game.
        mSwitchboard.mpCurrentUser->gamesOwned = fnd::Array{fnd::Value(fnd::ObjectRef(game))};
    }

    uiTest::FakeSwitchboard mSwitchboard;
    uiTest::FakePopupHost mHost;
    RecordingLinks mLinks;
    std::shared_ptr<WEXLA_NewsViewController> mpScreen;
};

// Follows one fetch from end to end. The press empties the list, raises the loading pop-up and
// starts observing; the answer undoes all three, and only then is the banner requested. The answer
// here has no fetchOwnedGames entry, and the rows must still fill.
TEST_F(NewsViewControllerTest, TheUpdatesTabFetchesUnderTheLoadingPopupAndFillsFromTheAnswer)
{
    screen().leftTabPressed();
    EXPECT_TRUE(loadingShows());
    EXPECT_TRUE(screen().isObserving("DM_NEWS_UPDATES_DATA_RETRIEVED"));
    EXPECT_EQ(table().numberOfRows(0), 0) << "the list empties while it reloads";
    ASSERT_FALSE(mSwitchboard.mRequests.empty());
    EXPECT_EQ(mSwitchboard.mRequests.front().rfind("getUserFeeds", 0), 0u);

    auto info = Row(WEXLA_NewsFeed::K_FEED_INFO, "1");
    auto score = Row(WEXLA_NewsFeed::K_FEED_SCORE, "2");
    auto news = Row(WEXLA_NewsFeed::K_FEED_NEWS, "3");
    post("DM_NEWS_UPDATES_DATA_RETRIEVED", {{"fetchNewsUpdates", List({info, score, news})}});
    EXPECT_FALSE(loadingShows());
    EXPECT_FALSE(screen().isObserving("DM_NEWS_UPDATES_DATA_RETRIEVED"));
    EXPECT_TRUE(screen().isObserving("DM_BANNER_RETRIEVED"));
    EXPECT_TRUE(mSwitchboard.sent("getBanner 10"));
    ASSERT_EQ(table().numberOfRows(0), 3);
    EXPECT_NE(std::dynamic_pointer_cast<WEXLA_NewsFeedInfoCell>(table().cellForRow({0, 0})), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<WEXLA_NewsFeedCell>(table().cellForRow({0, 1})), nullptr)
        << "a collapsed score row is compact";
    EXPECT_NE(std::dynamic_pointer_cast<WEXLA_NewsFeedNewsCell>(table().cellForRow({0, 2})), nullptr);
    // A score row, an info row and a news row use different cell classes but must share one
    // height.
    for (int row = 0; row < 3; ++row)
        EXPECT_DOUBLE_EQ(table().rectForRow({0, row}).size.height, 66.0);
}

TEST_F(NewsViewControllerTest, InvitationsComeBeforeChallengesAndUnwantedChallengesAreDeleted)
{
    // Friend 31 and owned game 88 set up the three outcomes: c1 passes both checks, c2 fails on
    // its sender 99, and c3 comes from a friend but is for the owned game and not challengeable.
    addFriend("31", "Bob");
    ownGame(88);
    auto invitation = Row(WEXLA_NewsFeed::K_FEED_FRIEND_REQUEST, "", "Dora");
    invitation->mQuorvexId = "q7";
    auto kept = challenge("c1", "31", false, 77); // a friend's, for a game not owned: kept
    auto stranger = challenge("c2", "99", true); // sender not cached: deleted
    auto ownedDull = challenge("c3", "31", false, 88); // owned and not challengeable: deleted
    showInvites({invitation}, {kept, stranger, ownedDull});

    EXPECT_EQ(mLinks.count("clearReceivedInvites"), 1u);
    ASSERT_TRUE(screen().mInvitesList());
    ASSERT_EQ(screen().mInvitesList()->size(), 2u);
    // Compared by pointer: the invitation leads although both lists came in the same answer, and
    // the surviving challenge is the very object that was posted.
    EXPECT_EQ((*screen().mInvitesList())[0], invitation);
    EXPECT_EQ((*screen().mInvitesList())[1], kept);
    EXPECT_TRUE(mSwitchboard.sent("deleteStory c2"));
    EXPECT_TRUE(mSwitchboard.sent("deleteStory c3"));
    EXPECT_FALSE(mSwitchboard.sent("deleteStory c1"));
    EXPECT_TRUE(mSwitchboard.sent("setChallengesBadgeCount 0")) << "2 - 2";
    // The list holds two rows while the counter reads 3, so the counter follows the switchboard's
    // badge count and not the size of the list.
    EXPECT_EQ(screen().mRightCounter->mCounterLbl->text(), "3") << "the invites badge count";
    EXPECT_FALSE(screen().isObserving("DM_NEWS_INVITES_DATA_RETRIEVED"));
}

TEST_F(NewsViewControllerTest, TheChallengesBadgeNeverDropsBelowZero)
{
    // None of the senders is a known friend, so all three challenges are deleted. The badge starts
    // at 2, and 2 - 3 would be -1, which has to be held at 0.
    showInvites({}, {challenge("c1", "98", true), challenge("c2", "99", true), challenge("c3", "97", true)});
    EXPECT_TRUE(mSwitchboard.sent("setChallengesBadgeCount 0"));
    mSwitchboard.clear();
    // The count is read from the switchboard again, where it is still 2, so a single deletion
    // sends 2 - 1 = 1 rather than continuing from the 0 sent before.
    showInvites({}, {challenge("c1", "98", true)});
    EXPECT_TRUE(mSwitchboard.sent("setChallengesBadgeCount 1")) << "drops by one";
}

TEST_F(NewsViewControllerTest, AnEmptyInvitesListShowsOneUnselectableRowAndANilListNone)
{
    screen().rightTabPressed();
    // The press alone leaves the list nil, which must not be shown as "no invites" before the
    // answer has come.
    EXPECT_EQ(table().numberOfRows(0), 0) << "nil while it reloads";
    showInvites({}, {});
    ASSERT_EQ(table().numberOfRows(0), 1);
    auto blank = std::dynamic_pointer_cast<WEXLA_FriendsBlankCell>(table().cellForRow({0, 0}));
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->mNameLongLblView->text(), "No invites");
    EXPECT_TRUE(blank->mNameLblView->isHidden());
    EXPECT_TRUE(blank->mGoBtnView->isHidden());
    // The blank row has no invitation behind index 0, so selecting it must neither set the current
    // row nor reload. The unchanged cell pointer on the last line shows that no reload took place.
    screen().didSelectRow(table(), {0, 0});
    EXPECT_FALSE(screen().mCurrSelRow());
    EXPECT_EQ(table().cellForRow({0, 0}), blank);
}

TEST_F(NewsViewControllerTest, ARowExpandsStaysExpandedAndHandsOverInOneReloadOfTwoRows)
{
    addFriend("31", "Bob");
    auto first = Row(WEXLA_NewsFeed::K_FEED_FRIEND_REQUEST, "", "Dora");
    auto second = Row(WEXLA_NewsFeed::K_FEED_FRIEND_REQUEST, "", "Eve");
    auto third = Row(WEXLA_NewsFeed::K_FEED_FRIEND_REQUEST, "", "Fay");
    showInvites({first, second, third}, {});
    // Cell pointers serve as the witness for reloads here: a reloaded row gets a new cell, and a
    // row left alone keeps its old one.
    const uik::TableViewCellRef untouched = table().cellForRow({0, 2});

    screen().didSelectRow(table(), {0, 0});
    EXPECT_NE(std::dynamic_pointer_cast<WEXLA_FriendReqAcceptCell>(table().cellForRow({0, 0})), nullptr);
    const uik::TableViewCellRef expanded = table().cellForRow({0, 0});
    screen().didSelectRow(table(), {0, 0});
    EXPECT_EQ(table().cellForRow({0, 0}), expanded) << "tapping it again leaves it expanded";

    // Moving the selection changes two rows at once: row 0 folds back to the plain request cell
    // and row 1 opens. Row 0 becomes the previous selection, and row 2 must keep its cell.
    screen().didSelectRow(table(), {0, 1});
    EXPECT_NE(std::dynamic_pointer_cast<WEXLA_FriendReqAcceptCell>(table().cellForRow({0, 1})), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<WEXLA_FriendRequestCell>(table().cellForRow({0, 0})), nullptr);
    EXPECT_EQ(table().cellForRow({0, 2}), untouched) << "only the two rows were reloaded";
    EXPECT_EQ(screen().mPrevSelRow(), (uik::IndexPath{0, 0}));
    for (int row = 0; row < 3; ++row)
        EXPECT_DOUBLE_EQ(table().rectForRow({0, row}).size.height, 66.0) << "expanded or not";

    // The open cell reports its own closing by index path, which clears the selection and puts the
    // plain cell back.
    screen().twoBtnCellClosed({0, 1});
    EXPECT_FALSE(screen().mCurrSelRow());
    EXPECT_NE(std::dynamic_pointer_cast<WEXLA_FriendRequestCell>(table().cellForRow({0, 1})), nullptr);
}

// The platform's back asks the screen to close its open row: an invitation open on Accept and
// Reject closes back into the list, and with none open the screen has nothing to close.
TEST_F(NewsViewControllerTest, ClosingTheOpenRowFoldsAnInvitationBackIntoTheList)
{
    auto invitation = Row(WEXLA_NewsFeed::K_FEED_FRIEND_REQUEST, "", "Dora");
    showInvites({invitation}, {});
    EXPECT_FALSE(screen().closeOpenRow()) << "no row open";
    screen().didSelectRow(table(), {0, 0});
    ASSERT_NE(std::dynamic_pointer_cast<WEXLA_FriendReqAcceptCell>(table().cellForRow({0, 0})), nullptr);
    EXPECT_TRUE(screen().closeOpenRow());
    EXPECT_FALSE(screen().mCurrSelRow());
    EXPECT_NE(std::dynamic_pointer_cast<WEXLA_FriendRequestCell>(table().cellForRow({0, 0})), nullptr);
    // True is given once per open row: folding cleared the selection, so the next back finds
    // nothing to close.
    EXPECT_FALSE(screen().closeOpenRow());
}

// A story a tap selected on the updates tab opens to nothing, so back is not held by it: the
// screen leaves at the first press.
TEST_F(NewsViewControllerTest, AStorySelectedOnTheUpdatesTabLeavesNothingToClose)
{
    showUpdates({Row(WEXLA_NewsFeed::K_FEED_NEWS, "3")});
    screen().didSelectRow(table(), {0, 0});
    EXPECT_FALSE(screen().closeOpenRow());
}

TEST_F(NewsViewControllerTest, PressingAcceptTwiceSendsOneRequestAndAYesReloadsTheInvites)
{
    auto invitation = Row(WEXLA_NewsFeed::K_FEED_FRIEND_REQUEST, "", "Dora");
    invitation->mQuorvexId = "q7";
    showInvites({invitation}, {});
    // Drops the requests made while the tab was filled, so what is counted below comes from the
    // two presses alone.
    mSwitchboard.clear();
    screen().acceptFriend({0, 0});
    // The first press left mNetworkOpInProgress set, and that guard swallows this one. Without it
    // the same invitation would be accepted twice.
    screen().acceptFriend({0, 0});
    EXPECT_EQ(std::count_if(mSwitchboard.mRequests.begin(), mSwitchboard.mRequests.end(),
                            [](const std::string& r) { return r.rfind("acceptInvite q7", 0) == 0; }),
              1);
    ASSERT_FALSE(mSwitchboard.mTelemetry.empty());
    EXPECT_EQ(mSwitchboard.mTelemetry.back().type, 80045);
    EXPECT_TRUE(screen().mNetworkOpInProgress());

    mSwitchboard.clear();
    // The answer sits under the key "acceptFriend:", colon included, as a string: "1" is a yes and
    // "0" a refusal. Either one ends the operation and clears the guard, but only the yes is
    // checked to reload the tab.
    post("DM_ACCEPT_FRIEND_FETCHED", {{"acceptFriend:", fnd::Value(std::string("1"))}});
    EXPECT_FALSE(screen().mNetworkOpInProgress());
    EXPECT_FALSE(screen().isObserving("DM_ACCEPT_FRIEND_FETCHED"));
    // The accepted row is not taken out locally; it disappears because the invites are fetched
    // again and the new answer no longer holds it.
    EXPECT_TRUE(mSwitchboard.sent("getPendingReceivedInvites")) << "the invites tab reloads";
    EXPECT_TRUE(screen().isObserving("DM_NEWS_INVITES_DATA_RETRIEVED"));
    post("DM_NEWS_INVITES_DATA_RETRIEVED",
         {{"fetchReceivedInvites", List({})}, {"fetchNewsChallenges", List({})}});
    EXPECT_NE(std::dynamic_pointer_cast<WEXLA_FriendsBlankCell>(table().cellForRow({0, 0})), nullptr)
        << "the accepted row is gone";
    EXPECT_EQ(WEXLA_PopupMessageManager::getSharedInstance().current(), nullptr) << "no error";
}

TEST_F(NewsViewControllerTest, ARefusedChangeShowsTheErrorAndCancellingTheLoadingEndsTheRequest)
{
    auto invitation = Row(WEXLA_NewsFeed::K_FEED_FRIEND_REQUEST, "", "Dora");
    invitation->mQuorvexId = "q7";
    showInvites({invitation}, {});
    screen().rejectFriend({0, 0});
    post("DM_REJECT_FRIEND_FETCHED", {{"rejectFriend:", fnd::Value(std::string("0"))}});
    EXPECT_NE(WEXLA_PopupMessageManager::getSharedInstance().current(), nullptr);
    EXPECT_FALSE(screen().mNetworkOpInProgress());

    // A second operation can start at once, which shows that the refusal released the guard even
    // though its error pop-up was raised.
    screen().blockUserAtIndex({0, 0});
    EXPECT_TRUE(screen().isObserving("DM_USER_BLOCKED"));
    // Cleared so that the "cancel" request looked for below can only come from cancelling the
    // loading. Cancelling has to release the guard, stop observing, hide the pop-up and withdraw
    // the request; a leftover guard would block every later change.
    mSwitchboard.clear();
    screen().resultsLoadingCancelled();
    EXPECT_FALSE(screen().mNetworkOpInProgress());
    EXPECT_FALSE(screen().isObserving("DM_USER_BLOCKED"));
    EXPECT_FALSE(loadingShows());
    EXPECT_TRUE(std::any_of(mSwitchboard.mRequests.begin(), mSwitchboard.mRequests.end(),
                            [](const std::string& r) { return r.rfind("cancel", 0) == 0; }));
}

TEST_F(NewsViewControllerTest, AcceptingAChallengeFollowsOwnershipAndTheDevice)
{
    addFriend("31", "Bob");
    auto game = std::make_shared<GameInfo>();
    game->m_isChallengeable = true;
    mSwitchboard.mGameInfo = fnd::Value(fnd::ObjectRef(game));
    struct Case {
        bool owned, current, launchable;
        const char* expected;
    };
    // Owning the game or running inside it leads to acceptance, having neither leads to the store
    // page of product 1077, and an owned game that the device cannot launch gives the error
    // pop-up. The second case expects only the call's name because its arguments are covered by
    // the first.
    const Case cases[] = {
        {true, false, true,
         "acceptChallenge pelmar/acceptChallenge/?targetUid=500&initiatorUid=31&metadata=lap 77 "
         "1077 Challenge_NewsFeed"},
        {false, true, true, "acceptChallenge"},
        {false, false, true, "open https://store.example/mg?ep=mg&p=1077"},
        {true, false, false, "<launch error>"},
    };
    for (const Case& c : cases) {
        mLinks.mCalls.clear();
        mSwitchboard.clear();
        WEXLA_PopupMessageManager::getSharedInstance().removeCurrentError();
        // Ownership carries over on the shared current user, so it is reset before each case and
        // granted again only where the case asks for it.
        mSwitchboard.mpCurrentUser->gamesOwned.reset();
        if (c.owned)
            ownGame(77);
        mSwitchboard.mbCurrentApp = c.current;
        mSwitchboard.mbLaunchable = c.launchable;
        showInvites({}, {challenge("c1", "31", true)});
        // A second clear is needed because filling the invites tab itself records
        // clearReceivedInvites, which would otherwise break the check for no calls.
        mLinks.mCalls.clear();
        screen().launchFriendChallenge({0, 0});
        // Only the last call is looked at. On a launch, exitWexlaUI is recorded as well, so
        // finding acceptChallenge last also shows that the screen was left first.
        const std::string joined = mLinks.mCalls.empty() ? "" : mLinks.mCalls.back();
        if (std::string(c.expected) == "<launch error>") {
            EXPECT_NE(WEXLA_PopupMessageManager::getSharedInstance().current(), nullptr);
            EXPECT_TRUE(mLinks.mCalls.empty());
            continue;
        }
        EXPECT_EQ(joined.rfind(c.expected, 0), 0u) << joined;
        // The launch-error case has already left the loop, so owning or running the game is enough
        // to mean a launch here. In the store case the screen stays open and the story is kept,
        // since the challenge was not taken up.
        const bool launched = c.owned || c.current;
        EXPECT_EQ(mLinks.count("exitWexlaUI"), launched ? 1u : 0u);
        EXPECT_EQ(mSwitchboard.sent("deleteStory c1"), launched) << "the story is deleted on launch";
    }
}

TEST_F(NewsViewControllerTest, TheLaunchErrorPopupsButtonOpensTheStoreOfItsRow)
{
    addFriend("31", "Bob");
    auto game = std::make_shared<GameInfo>();
    game->m_title = "Hill Climb";
    mSwitchboard.mGameInfo = fnd::Value(fnd::ObjectRef(game));
    showInvites({}, {challenge("c1", "31", true)});
    screen().showLaunchErrorPopup({0, 0});
    auto popup = WEXLA_PopupMessageManager::getSharedInstance().current();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->mMessageLblView->text(), "Start Hill Climb yourself.");
    // The pop-up's answer carries only a button index, so the screen has to remember which row it
    // was raised for; currRow holds it until the button is pressed.
    EXPECT_EQ(screen().currRow(), 0);
    screen().errorPopupClickedButtonAtIndex(1);
    EXPECT_EQ(mLinks.count("open"), 0u) << "another button only closes";
    // The earlier answer used up the pop-up, so it is raised again before button 0 is tried. That
    // button opens the store for the remembered row, whose sell id 77 gives product 1077.
    screen().showLaunchErrorPopup({0, 0});
    screen().errorPopupClickedButtonAtIndex(0);
    EXPECT_EQ(mLinks.count("open https://store.example/mg?ep=mg&p=1077"), 1u);
    EXPECT_EQ(WEXLA_PopupMessageManager::getSharedInstance().current(), nullptr);
}

TEST_F(NewsViewControllerTest, StoreLinksAreChosenByProductAndTelemetered)
{
    auto mine = Row(WEXLA_NewsFeed::K_FEED_SCORE, "1");
    // Sell id and product id both 1 select a fixed store address of their own. The other row's
    // product 6 is put into the general address as p=6.
    mine->mSellId = "1";
    mine->mProductId = "1";
    auto other = Row(WEXLA_NewsFeed::K_FEED_SCORE, "2");
    other->mSellId = "5";
    other->mProductId = "6";
    showUpdates({mine, other});
    screen().buyAction(0);
    screen().buyAction(1);
    // The whole list is compared, so this also requires that filling the updates tab made no call
    // on the links.
    EXPECT_EQ(mLinks.mCalls,
              (std::vector<std::string>{"open https://store.example/mg?p=40722&mc=PELMAR-CH-P1",
                                        "open https://store.example/mg?ep=mg&p=6&mc=PELMAR_CH_"
                                        "NowPlaying&u1=Pelmar_NowPlaying"}));
    ASSERT_GE(mSwitchboard.mTelemetry.size(), 2u);
    const auto& last = mSwitchboard.mTelemetry;
    // Each purchase sends its telemetry in turn, so the second to last entry belongs to row 0 and
    // the last to row 1, whose value2 is the product id as text.
    EXPECT_EQ(last[last.size() - 2].type, 30001);
    EXPECT_EQ(last[last.size() - 2].value1, "WEXLA Profile");
    EXPECT_EQ(last.back().type, 80047);
    EXPECT_EQ(last.back().value1, "Get It");
    EXPECT_EQ(last.back().value2, "6");
}

TEST_F(NewsViewControllerTest, LinksOpenOnlyWhenThereIsOneAndARefusalShowsTheError)
{
    auto silent = Row(WEXLA_NewsFeed::K_FEED_PROMOTION, "1");
    auto linked = Row(WEXLA_NewsFeed::K_FEED_NEWS, "2");
    linked->mTargetLink = "https://elsewhere.example/x";
    showUpdates({silent, linked});
    screen().newsFeedPromotionGetIt({0, 0});
    EXPECT_EQ(mLinks.count("open"), 0u) << "a row without a target link does nothing";
    EXPECT_EQ(WEXLA_PopupMessageManager::getSharedInstance().current(), nullptr);

    mLinks.mbRefuse = true;
    screen().newsFeedNewsGoTo({0, 1});
    EXPECT_EQ(mLinks.count("open https://elsewhere.example/x"), 1u);
    EXPECT_NE(WEXLA_PopupMessageManager::getSharedInstance().current(), nullptr);

    // The rows are crossed on purpose: row 0 is a promotion and row 1 is news, so neither call
    // matches its row's kind. The single recorded call is the refused open from before, which
    // shows that the kind is checked before any link is used.
    screen().newsFeedNewsGoTo({0, 0});
    screen().newsFeedScoreLaunch({0, 1});
    EXPECT_EQ(mLinks.mCalls.size(), 1u) << "an operation for a row of another kind does nothing";
}

TEST_F(NewsViewControllerTest, ScoreRowsChallengeAndLaunchWithTheirSourceAndTelemetry)
{
    auto score = Row(WEXLA_NewsFeed::K_FEED_SCORE, "1");
    score->mHaldrimId = "31";
    score->mSellId = "5";
    score->mProductId = "6";
    auto achievement = Row(WEXLA_NewsFeed::K_FEED_ACHIEVEMENT, "2");
    achievement->mSellId = "5";
    achievement->mProductId = "6";
    showUpdates({score, achievement});
    screen().newsFeedScoreChallenge({0, 0});
    screen().newsFeedAchievementLaunch({0, 1});
    // A challenge leaves the screen before it starts, going from the current user 500 to the row's
    // sender 31. The launch is recorded without an exit before it. The source text names the kind
    // of row, so the same game 5 and 6 is reported differently for a score and an achievement.
    EXPECT_EQ(mLinks.mCalls,
              (std::vector<std::string>{"exitWexlaUI", "initiateChallenge 500 31 5 6 Score_NewsFeed",
                                        "initiateAppLaunch 5 6 Achievement_NewsFeed"}));
    ASSERT_GE(mSwitchboard.mTelemetry.size(), 2u);
    EXPECT_EQ(mSwitchboard.mTelemetry[mSwitchboard.mTelemetry.size() - 2].value1, "Challenge");
    EXPECT_EQ(mSwitchboard.mTelemetry.back().value1, "Launch");
}

TEST_F(NewsViewControllerTest, TheBannerShortensTheTableAndSwitchingToInvitesRemovesIt)
{
    auto root = std::make_shared<uik::View>(uik::Rect(0, 0, 320, 480));
    // Gives the screen a parent of known size, 320 by 480, so that the table's height can be
    // measured before and after the banner.
    root->addSubview(screen().view());
    showUpdates({Row(WEXLA_NewsFeed::K_FEED_INFO, "1")});
    const double full = table().frame().size.height;
    auto banner = std::make_shared<Banner>();
    banner->m_iBannerId = 12;
    banner->m_URL = "https://store.example/mg?prodId=77";
    fnd::Array banners{fnd::Value(fnd::ObjectRef(banner))};
    post("DM_BANNER_RETRIEVED", {{"fetchBanner:", fnd::Value(banners)}});
    ASSERT_NE(screen().mFeedBanner(), nullptr);
    EXPECT_FALSE(screen().isObserving("DM_BANNER_RETRIEVED"));
    // The table gives up 54 in all: a full height of 400 would become 346. The banner answer is
    // also taken only once, since observing has ended.
    EXPECT_DOUBLE_EQ(table().frame().size.height, full - 50.0 - 4.0);

    screen().mFeedBanner()->bannerClicked();
    EXPECT_EQ(mLinks.count("open https://store.example/mg?prodId=77"), 1u);
    EXPECT_EQ(mSwitchboard.mTelemetry.back().type, 80048);
    EXPECT_EQ(mSwitchboard.mTelemetry.back().value1, "12");

    // The view is held here because the switch drops the banner controller; without this reference
    // there would be nothing left to ask whether it was taken out of its parent.
    const uik::ViewRef bannerView = screen().mFeedBanner()->view();
    screen().rightTabPressed();
    EXPECT_EQ(screen().mFeedBanner(), nullptr);
    EXPECT_EQ(bannerView->superview(), nullptr);
    EXPECT_DOUBLE_EQ(table().frame().size.height, full);
}

TEST_F(NewsViewControllerTest, PullingToExactlyMinus65RefreshesWithoutTheLoadingPopup)
{
    showUpdates({Row(WEXLA_NewsFeed::K_FEED_INFO, "1")});
    mSwitchboard.clear();
    table().beginDrag();
    // Dragging down lowers the offset, so adding the current offset makes it end at exactly -65
    // wherever it began: from 10 the drag is 75, and 10 - 75 = -65. This tests the limit itself,
    // which must already count as a pull.
    table().dragBy(0.0, 65.0 + table().contentOffset().y);
    table().endDrag();
    EXPECT_FALSE(loadingShows());
    EXPECT_TRUE(screen().isObserving("DM_NEWS_UPDATES_DATA_RETRIEVED"));
    EXPECT_FALSE(mSwitchboard.mRequests.empty());
    // Pressing the tab empties the list, but a pull keeps the rows on show, so the user does not
    // lose the page while the answer is on its way.
    EXPECT_EQ(table().numberOfRows(0), 1) << "the old rows stay until the answer";
}

TEST_F(NewsViewControllerTest, RowsWithoutAPictureStartOneAvatarReloadAtATime)
{
    auto a = Row(WEXLA_NewsFeed::K_FEED_FRIEND_REQUEST, "", "Dora");
    auto b = Row(WEXLA_NewsFeed::K_FEED_FRIEND_REQUEST, "", "Eve");
    showInvites({a, b}, {});
    // Filling the tab with rows that have no picture is enough to start the timer. The reference
    // is kept so the old timer stays alive and a new one cannot be mistaken for it by address.
    const fnd::TimerRef timer = screen().mReloadAvatarsTimer();
    ASSERT_NE(timer, nullptr);
    screen().reloadData();
    EXPECT_EQ(screen().mReloadAvatarsTimer(), timer) << "no second timer while one runs";
    // Moves the loop past the wait and runs what is due. The rows still have no picture after the
    // reload, so a fresh timer follows, one at a time as before.
    mLoop.advance(3.0);
    mLoop.runDue();
    EXPECT_NE(screen().mReloadAvatarsTimer(), timer) << "the reload rebuilt the rows and started a new wait";
}

} // namespace
