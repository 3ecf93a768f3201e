// The data manager's batches: one notification per batch after all its results, shared results
// across batches, standing notifications, cancellation, and the catalogue of names.

#include "DataManagerFixture.h"
#include "zelkui/WEXLA_NewsFeed.h"

namespace {

using uiTest::DataManagerTest;

// The shared manager is built twice here, once per hardware name. Each name is in place before the
// `dm()` call whose answer is checked: "iPad3,1" gives type 1 and "iPhone4,1" gives 0.
TEST_F(DataManagerTest, CreationRegistersTheHandlerAndReadsTheDeviceType)
{
    mSwitchboard.mHardware = "iPad3,1";
    EXPECT_EQ(dm().getDeviceType(), 1);
    EXPECT_TRUE(mSwitchboard.mHandler);
    // The old instance is destroyed and the sources set again before the hardware name changes, so
    // the second `dm()` answers from a new manager and not from the type the first one read.
    zelk::WEXLA_DataManager::destroySharedInstance();
    zelk::WEXLA_DataManager::setSources(&mSwitchboard);
    mSwitchboard.mHardware = "iPhone4,1";
    EXPECT_EQ(dm().getDeviceType(), 0);
}

TEST_F(DataManagerTest, CatalogueNamesAndResultNames)
{
    // The last two rows are the edges: 40, just past the highest type listed here, and -1 both
    // give an empty text instead of reading outside the catalogue.
    const std::vector<std::pair<int, std::string>> names = {
        {0, "DM_NEWS_UPDATES_DATA_RETRIEVED"},
        {7, "DM_MY_FRIENDS_RETRIEVED"},
        {17, "DM_SAVE_SETTINGS_RETRIEVED"},
        {19, "DM_FRIENDS_GAMES_RETRIEVED"},
        {36, "DM_SERVER_ERROR"},
        {39, "DM_FETCH_PELMAR_DISABLED_MSG"},
        {40, ""},
        {-1, ""},
    };
    for (const auto& [type, name] : names)
        EXPECT_EQ(zelk::WEXLA_DataManager::getNotificationTypeAsString(type), name) << type;
    // The name is looked up exactly as spelled, SETTIGNS included, so the text must stay letter
    // for letter. The callback names keep their colons, because the same strings serve as keys in
    // a notification's `userInfo`.
    EXPECT_EQ(zelk::WEXLA_DataManager::getCallbackNameFromNotificationName("DL_SAVE_SETTIGNS_RETRIEVED"),
              "saveProfileSettings:values:");
    EXPECT_EQ(zelk::WEXLA_DataManager::getCallbackNameFromNotificationName("DL_DELETE_FRIEND_FETCHED"),
              "deleteFriend:");
    // A name that starts with DM_ is a notification and not a result, so the lookup gives nothing.
    // The check relies on the returned value testing false when empty.
    EXPECT_FALSE(zelk::WEXLA_DataManager::getCallbackNameFromNotificationName("DM_SERVER_ERROR"));
}

TEST_F(DataManagerTest, ABatchOfThreePostsOnceAfterTheLastResultWhateverTheOrder)
{
    // The three orders are rotations of one another, so each of the three results comes last
    // exactly once and must then be the one that triggers the notification.
    const std::vector<std::vector<const char*>> orders = {
        {"DL_NEWS_CHALLENGES_RETRIEVED", "DL_FRIENDS_RECEIVED_INVITES_RETRIEVED", "DL_FRIENDS_RETRIEVED"},
        {"DL_FRIENDS_RETRIEVED", "DL_NEWS_CHALLENGES_RETRIEVED", "DL_FRIENDS_RECEIVED_INVITES_RETRIEVED"},
        {"DL_FRIENDS_RECEIVED_INVITES_RETRIEVED", "DL_FRIENDS_RETRIEVED", "DL_NEWS_CHALLENGES_RETRIEVED"},
    };
    for (const auto& order : orders) {
        // One manager serves all three rounds, so the posted list is emptied each time; otherwise
        // the count of one would fail from the second round on.
        mPosted.clear();
        dm().fetchNewsInvitesBatch(false);
        for (size_t i = 0; i < order.size(); ++i) {
            // Checked before every delivery, that is with 0, 1 and 2 results in, so a notification
            // sent too early fails at the very step that caused it.
            EXPECT_EQ(countOf("DM_NEWS_INVITES_DATA_RETRIEVED"), 0u);
            dm().handleDataLayerCallCompleted(order[i], fnd::Value(std::to_string(i)));
        }
        ASSERT_EQ(countOf("DM_NEWS_INVITES_DATA_RETRIEVED"), 1u);
        const fnd::Dictionary& info = last("DM_NEWS_INVITES_DATA_RETRIEVED")->userInfo;
        EXPECT_EQ(info.size(), 3u);
        EXPECT_TRUE(info.contains("fetchNewsChallenges") && info.contains("fetchReceivedInvites") &&
                    info.contains("fetchMyFriends"));
        EXPECT_TRUE(dm().calls().empty()) << "the batch is dropped";
    }
}

TEST_F(DataManagerTest, OneFriendListCompletesEveryOpenBatchThatWaitsForIt)
{
    // Two batches now wait for the friend list: the first for nothing else, the second for the
    // sent invitations too. The single delivery below must complete the call in both, yet post
    // only for the first.
    dm().fetchMyFriends();
    dm().fetchMyFriendsBatch();
    const fnd::Value friends(fnd::Dictionary{{"resultHas", fnd::Value(fnd::Array())}});
    dm().handleDataLayerCallCompleted("DL_FRIENDS_RETRIEVED", friends);
    EXPECT_EQ(countOf("DM_MY_FRIENDS_RETRIEVED"), 1u);
    EXPECT_EQ(countOf("DM_MY_FRIENDS_DATA_RETRIEVED"), 0u) << "still waits for the sent invitations";
    dm().handleDataLayerCallCompleted("DL_FRIENDS_SENT_INVITES_RETRIEVED", fnd::Value(fnd::Array()));
    ASSERT_EQ(countOf("DM_MY_FRIENDS_DATA_RETRIEVED"), 1u);
    // The list arrived one delivery earlier than the post, so the batch must have kept it until
    // its other call was done.
    EXPECT_EQ(last("DM_MY_FRIENDS_DATA_RETRIEVED")->userInfo["fetchMyFriends"], friends);
}

// A result handed over to be moved goes whole into every batch that waits for it, the last one
// taking the moved value and the others copies, while the batches still open keep theirs.
TEST_F(DataManagerTest, AMovedResultReachesEveryBatchThatWaitsForIt)
{
    // The batch that stays open is started between the two that complete. The delivery therefore
    // has to pass over it without disturbing the value that the third batch still needs.
    dm().fetchMyFriends();
    dm().fetchMyFriendsBatch();
    dm().fetchMyFriends();
    const fnd::Value friends(fnd::Dictionary{{"resultHas", fnd::Value(fnd::Array{fnd::Value("a-friend")})}});
    // The argument is a temporary copy, which lets the manager move from it while `friends` stays
    // intact for the comparisons below.
    dm().handleDataLayerCallCompleted("DL_FRIENDS_RETRIEVED", fnd::Value(friends));
    ASSERT_EQ(countOf("DM_MY_FRIENDS_RETRIEVED"), 2u);
    // Both notifications are checked, not just the last, because a value moved too early would
    // leave one of the two with an empty result.
    for (const auto& posted : mPosted) {
        if (posted.name == "DM_MY_FRIENDS_RETRIEVED") {
            EXPECT_EQ(posted.userInfo["fetchMyFriends"], friends);
        }
    }
    // The two calls are the friend list, already answered, and the sent invitations, still
    // awaited. A finished call stays listed until its whole batch is done.
    ASSERT_EQ(dm().calls().size(), 2u) << "the open batch keeps its calls";
    dm().handleDataLayerCallCompleted("DL_FRIENDS_SENT_INVITES_RETRIEVED", fnd::Value(fnd::Array()));
    ASSERT_EQ(countOf("DM_MY_FRIENDS_DATA_RETRIEVED"), 1u);
    EXPECT_EQ(last("DM_MY_FRIENDS_DATA_RETRIEVED")->userInfo["fetchMyFriends"], friends);
    EXPECT_TRUE(dm().calls().empty());
}

// An observer that completes another result while a completion posts (the core answers some
// requests at once) finishes its own batches first; the outer completion then still posts every
// batch it completed, in order, each with its result.
TEST_F(DataManagerTest, ACompletionFromAnObserverLeavesTheOuterCompletionsBatchesWhole)
{
    // The outer completion finishes the first and third batches. The second, for the sent
    // invitations, is finished from inside the first one's notification.
    dm().fetchMyFriends();
    dm().fetchSentInvites();
    dm().fetchMyFriends();
    std::vector<std::string> order;
    // The empty name subscribes to every notification, which is how `order` comes to hold two
    // different names.
    const fnd::NotificationCenter::ObserverId id = fnd::NotificationCenter::defaultCenter().addObserver(
        "", [this, &order](const fnd::Notification& notification) {
            order.push_back(notification.name);
            // The size check limits the nested completion to the very first post; the name alone
            // would also match the third one and complete the invitations again.
            if (notification.name == "DM_MY_FRIENDS_RETRIEVED" && order.size() == 1)
                dm().handleDataLayerCallCompleted("DL_FRIENDS_SENT_INVITES_RETRIEVED",
                                                  fnd::Value(fnd::Array{fnd::Value("sent")}));
        });
    dm().handleDataLayerCallCompleted("DL_FRIENDS_RETRIEVED", fnd::Value("friends"));
    // The lambda refers to the local `order`, so it has to leave the shared center before this
    // test returns.
    fnd::NotificationCenter::defaultCenter().removeObserver(id);
    // Traced: the first friend batch posts, its observer completes and posts the invitations, then
    // control returns to the outer completion, which posts the remaining friend batch.
    EXPECT_EQ(order, (std::vector<std::string>{"DM_MY_FRIENDS_RETRIEVED", "DM_FRIENDS_SENT_INVITES_RETRIEVED",
                                               "DM_MY_FRIENDS_RETRIEVED"}));
    EXPECT_EQ(last("DM_FRIENDS_SENT_INVITES_RETRIEVED")->userInfo["fetchSentInvites"],
              fnd::Value(fnd::Array{fnd::Value("sent")}));
    EXPECT_EQ(last("DM_MY_FRIENDS_RETRIEVED")->userInfo["fetchMyFriends"], fnd::Value("friends"));
    EXPECT_TRUE(dm().calls().empty());
}

// Each notification carries exactly its own batch's results, whatever batch posted before it.
TEST_F(DataManagerTest, EachNotificationCarriesOnlyItsOwnBatchsResults)
{
    // One round of the table: how to start the batch, which results to deliver and in what order,
    // and what must come out. `start` is a plain function pointer, so its lambdas can't capture
    // anything.
    struct Case {
        void (*start)(zelk::WEXLA_DataManager&);
        std::vector<const char*> results;
        const char* notification;
        std::vector<std::string> keys;
    };
    // The banner batch stands between friend batches so that a key left over from a neighbour
    // would show. The third case delivers its results in reverse but expects the same key order,
    // so the keys don't follow the order of arrival.
    const std::vector<Case> cases = {
        {[](zelk::WEXLA_DataManager& m) { m.fetchMyFriendsBatch(); },
         {"DL_FRIENDS_RETRIEVED", "DL_FRIENDS_SENT_INVITES_RETRIEVED"},
         "DM_MY_FRIENDS_DATA_RETRIEVED",
         {"fetchMyFriends", "fetchSentInvites"}},
        {[](zelk::WEXLA_DataManager& m) { m.fetchBanner(1); },
         {"DL_BANNER_RETRIEVED"},
         "DM_BANNER_RETRIEVED",
         {"fetchBanner:"}},
        {[](zelk::WEXLA_DataManager& m) { m.fetchMyFriendsBatch(); },
         {"DL_FRIENDS_SENT_INVITES_RETRIEVED", "DL_FRIENDS_RETRIEVED"},
         "DM_MY_FRIENDS_DATA_RETRIEVED",
         {"fetchMyFriends", "fetchSentInvites"}},
        {[](zelk::WEXLA_DataManager& m) { m.fetchMyFriendsBatch(); },
         {"DL_FRIENDS_RETRIEVED", "DL_FRIENDS_SENT_INVITES_RETRIEVED"},
         "DM_MY_FRIENDS_DATA_RETRIEVED",
         {"fetchMyFriends", "fetchSentInvites"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        c.start(dm());
        // Each value joins the result's name and the round's number, such as "DL_BANNER_RETRIEVED
        // 1", so a value kept from an earlier round can't pass for the current one.
        for (const char* result : c.results)
            dm().handleDataLayerCallCompleted(result,
                                              fnd::Value(std::string(result) + " " + std::to_string(i)));
        // The posted list isn't emptied between rounds, so this alone could find an older
        // notification of the same name; the numbered values compared below rule that out.
        ASSERT_NE(last(c.notification), nullptr) << i;
        const fnd::Dictionary& info = last(c.notification)->userInfo;
        // Comparing the full list of keys catches additional ones as well as missing ones, which
        // looking up the expected keys alone would not.
        std::vector<std::string> keys;
        for (const auto& [key, value] : info)
            keys.push_back(key);
        EXPECT_EQ(keys, c.keys) << i;
        for (const char* result : c.results)
            EXPECT_EQ(info[zelk::WEXLA_DataManager::callbackNameOf(result)],
                      fnd::Value(std::string(result) + " " + std::to_string(i)))
                << i;
        EXPECT_TRUE(dm().calls().empty()) << i;
    }
}

// A batch's log tells each call's completion, the dispatch and the removal, with the batch's
// number; with the log off no line is made and the batch runs the same.
TEST_F(DataManagerTest, ABatchLogsItsCallsWhileTheLogIsOnAndRunsTheSameWithItOff)
{
    for (const bool logging : {true, false}) {
        mSwitchboard.mbLogging = logging;
        mSwitchboard.mLog.clear();
        mPosted.clear();
        dm().fetchBanner(3);
        ASSERT_FALSE(dm().calls().empty());
        // The number has to be read while the call is still open, because the completion on the
        // next line drops the batch and its calls.
        const std::string batch = std::to_string(dm().calls().back()->mBatchId);
        dm().handleDataLayerCallCompleted("DL_BANNER_RETRIEVED", fnd::Value("banner"));
        ASSERT_EQ(countOf("DM_BANNER_RETRIEVED"), 1u) << logging;
        EXPECT_EQ(last("DM_BANNER_RETRIEVED")->userInfo, (fnd::Dictionary{{"fetchBanner:", "banner"}}));
        EXPECT_TRUE(dm().calls().empty());
        // With the log on, the lines follow the life of the batch: call handled, call dispatched,
        // notification sent, call removed. With it off, the list is empty.
        const std::vector<std::string> expected =
            logging ? std::vector<
                          std::string>{"Handle: Call: fetchBanner: ::: Complete: 1",
                                       "Dispatch: Call: fetchBanner: ::: Complete: 1 ::: BatchId: " + batch +
                                           " Notification: DM_BANNER_RETRIEVED",
                                       "Dispatching notification: DM_BANNER_RETRIEVED ::: batch complete: 1",
                                       "Removing: Call: fetchBanner: ::: Complete: 1 ::: BatchId: " + batch +
                                           " Notification: DM_BANNER_RETRIEVED"}
                    : std::vector<std::string>{};
        std::vector<std::string> batchLines;
        // Keeps only the batch's lines. The second pattern has a small n and finds the
        // "Dispatching notification: " line, which holds no "Call: "; the other three are found by
        // the first.
        for (const std::string& line : mSwitchboard.mLog)
            if (line.find("Call: ") != std::string::npos || line.find("notification: ") != std::string::npos)
                batchLines.push_back(line);
        EXPECT_EQ(batchLines, expected);
    }
}

TEST_F(DataManagerTest, AResultWithoutAnOpenCallChangesNothing)
{
    dm().fetchBanner(3);
    // First a known result that no open call waits for, then a name that isn't in the catalogue.
    // Neither may post, nor mark the waiting banner call as complete.
    dm().handleDataLayerCallCompleted("DL_FRIENDS_RETRIEVED", fnd::Value(fnd::Dictionary()));
    dm().handleDataLayerCallCompleted("DL_NOT_A_RESULT", fnd::Value("1"));
    EXPECT_TRUE(mPosted.empty());
    ASSERT_EQ(dm().calls().size(), 1u);
    EXPECT_FALSE(dm().calls()[0]->mIsComplete);
}

TEST_F(DataManagerTest, StandingServerErrorPostsAtEveryErrorAndIsKeptOnce)
{
    dm().notifyServerError();
    dm().notifyServerError();
    // Registering the same standing notification twice keeps one call, so each error posts once
    // and not twice.
    ASSERT_EQ(dm().calls().size(), 1u);
    // The test starts no fetch, so the ids 900 to 902 match no request of its own; the post
    // depends on the event alone. Unlike a fetch, the call remains after posting.
    for (int i = 0; i < 3; ++i)
        deliver(36, 900 + i);
    EXPECT_EQ(countOf("DM_SERVER_ERROR"), 3u);
    EXPECT_EQ(last("DM_SERVER_ERROR")->userInfo, (fnd::Dictionary{{"notifyServerError", fnd::Value("0")}}));
    EXPECT_EQ(dm().calls().size(), 1u);
}

TEST_F(DataManagerTest, CancellingDropsOpenBatchesKeepsStandingOnesAndSparesTheSignOut)
{
    dm().notifyServerError();
    dm().notifyDeroRurinDone();
    dm().fetchMyFriendsBatch();
    dm().userLogout();
    // Each id is read right after its own request, since the next request replaces `miLastId`.
    const int logoutId = mSwitchboard.miLastId;
    dm().fbLogout();
    const int fbLogoutId = mSwitchboard.miLastId;
    mSwitchboard.clear();
    // The core tells the request's failure at once for the friend list.
    mSwitchboard.mCancelEvents[1] = 102;
    // Cancelling request 1 makes the switchboard report event 102 while the cancellation is still
    // running, so the manager has to cope with an answer in the middle of its own clean-up.
    dm().cancelAllPendingNetworkRequests();
    EXPECT_TRUE(mSwitchboard.sent("cancel 1"));
    EXPECT_TRUE(mSwitchboard.sent("cancel 2"));
    EXPECT_FALSE(mSwitchboard.sent("cancel " + std::to_string(fbLogoutId))) << requests();
    EXPECT_FALSE(mSwitchboard.sent("cancel " + std::to_string(logoutId)))
        << "the sign-out is never registered";
    EXPECT_TRUE(dm().pendingRequests().empty());
    EXPECT_EQ(countOf("DM_MY_FRIENDS_DATA_RETRIEVED"), 0u);
    // The two calls left are the standing ones, from `notifyServerError` and
    // `notifyDeroRurinDone`.
    ASSERT_EQ(dm().calls().size(), 2u);

    // Late answers complete nothing; the standing notifications still post.
    deliver(169, 2, fnd::Value(fnd::Dictionary{{"invitations", fnd::Value(fnd::Array())}}));
    deliver(103, 1, fnd::Value(fnd::Dictionary{{"friendsList", fnd::Value(fnd::Array())}}));
    // Id 77 belongs to no request made here, yet DM_AUTO_LOGIN is posted: a standing notification
    // needs no matching request.
    deliver(118, 77);
    EXPECT_EQ(countOf("DM_MY_FRIENDS_DATA_RETRIEVED"), 0u);
    EXPECT_EQ(countOf("DM_AUTO_LOGIN"), 1u);
}

TEST_F(DataManagerTest, AnObserverMayStartANewBatchFromItsNotification)
{
    // The observer adds a call while the manager is still posting the banner's batch, so the
    // removal that follows must take out the banner's call and leave the new one.
    const fnd::NotificationCenter::ObserverId id = fnd::NotificationCenter::defaultCenter().addObserver(
        "DM_BANNER_RETRIEVED", [this](const fnd::Notification&) { dm().fetchMyFriends(); });
    dm().fetchBanner(1);
    deliver(22, 1);
    fnd::NotificationCenter::defaultCenter().removeObserver(id);
    EXPECT_EQ(countOf("DM_BANNER_RETRIEVED"), 1u);
    ASSERT_EQ(dm().calls().size(), 1u);
    EXPECT_EQ(dm().calls()[0]->mFunctionName, "fetchMyFriends");
    // The friend list is the second batch this test starts, and it carries number 1.
    EXPECT_EQ(dm().calls()[0]->mBatchId, 1);
}

TEST_F(DataManagerTest, AnAnswerDeliveredDuringTheCallStillFindsItsCall)
{
    // A switchboard that answers at once, as the core does for a cached banner.
    struct Immediate : uiTest::FakeSwitchboard {
        int getBanner(int type) override
        {
            const int id = FakeSwitchboard::getBanner(type);
            // The handler runs before the id is returned, so the manager receives the answer at a
            // time when it can't yet know which id its request has.
            mHandler(21, id, fnd::Value("banner"));
            return id;
        }
    } immediate;
    // A local manager is used so that it talks to `immediate`. The switchboard is declared first
    // and is therefore destroyed after the manager.
    zelk::WEXLA_DataManager manager(immediate);
    // The handler must be set before the fetch, since `getBanner` calls it straight away.
    immediate.mHandler = [&manager](int e, int r, const fnd::Value& d) { manager.handleEvent(e, r, d); };
    manager.fetchBanner(2);
    ASSERT_EQ(countOf("DM_BANNER_RETRIEVED"), 1u);
    // The answer came as a bare text through `handleEvent` and is posted as an array of one,
    // whereas a value given to `handleDataLayerCallCompleted` is posted just as it was handed
    // over.
    EXPECT_EQ(last("DM_BANNER_RETRIEVED")->userInfo["fetchBanner:"],
              fnd::Value(fnd::Array{fnd::Value("banner")}));
}

// The invitation badge's filter reads a challenge row's author, whether it can be taken up, its
// game and its id; anything that is not a news row gives nothing.
TEST_F(DataManagerTest, AChallengeRowGivesTheBadgeItsFieldsAndOtherValuesNothing)
{
    // The three texts all differ, so two fields swapped while copying would be noticed.
    auto row = std::make_shared<zelk::WEXLA_NewsFeed>();
    row->mHaldrimId = "h-77";
    row->mChallengeable = true;
    row->mSellId = "1234";
    row->mNewsFeedId = "story-9";
    const std::optional<zelk::WEXLA_ChallengeStory> story =
        dm().challengeStory(fnd::Value(fnd::ObjectRef(row)));
    ASSERT_TRUE(story);
    EXPECT_EQ(story->mHaldrimId, "h-77");
    EXPECT_TRUE(story->mChallengeable);
    EXPECT_EQ(story->mSellId, "1234");
    EXPECT_EQ(story->mNewsFeedId, "story-9");

    // Fields the row does not hold read as empty texts.
    const auto bare =
        dm().challengeStory(fnd::Value(fnd::ObjectRef(std::make_shared<zelk::WEXLA_NewsFeed>())));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->mHaldrimId, "");
    EXPECT_FALSE(bare->mChallengeable);

    // Neither a dictionary nor an empty value holds a row object, so both give an empty optional.
    // That differs from the bare row above, which gives a story with empty fields.
    EXPECT_FALSE(dm().challengeStory(fnd::Value(fnd::Dictionary())));
    EXPECT_FALSE(dm().challengeStory(fnd::Value()));
}

} // namespace
