// The heap calls of the data manager's batches, counted in process (the counting allocator
// replaces malloc for the whole program). The social screens' refresh completes batches in play.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FakeSwitchboard.h"
#include "FrameCounters/HeapCalls.h"
#include "TestSupport/TempDir.h"
#include "UiTestSupport.h"
#include "fnd/NotificationCenter.h"
#include "fnd/Value.h"
#include "zelksocial/SocialIdReplies.h"
#include "zelksocial/SocialUser.h"
#include "zelkui/WEXLA_DataManager.h"

namespace {

// An answer of many invitations, each with texts past a short text's room.
fnd::Value DataManagerHeapAnswer()
{
    fnd::Array invitations;
    for (int i = 0; i < 24; ++i)
        invitations.push_back(fnd::Dictionary{{"id", "invitation-" + std::to_string(1000 + i)},
                                              {"from", "player-name-number-" + std::to_string(i)},
                                              {"message", "come and race me on the long coast road"}});
    return fnd::Value(std::move(invitations));
}

// A finished batch hands its answer to the notification it posts: the answer is copied into its
// call and into the notification's results, not again on the way, and the log (off) makes no line.
TEST(DataManagerHeapTest, ABatchCompletedCopiesItsAnswerNoMoreThanTwice)
{
    TestSupport::TempDir folder;
    const auto bundle = uiTest::UseEnglishStrings(folder, "");
    uiTest::FakeSwitchboard switchboard;
    switchboard.mbLogging = false;
    zelk::WEXLA_DataManager::setSources(&switchboard);
    zelk::WEXLA_DataManager& manager = zelk::WEXLA_DataManager::getSharedInstance();
    const fnd::Value answer = DataManagerHeapAnswer();

    FrameCounters::StartCountingHeapCalls();
    const fnd::Value copy(answer);
    FrameCounters::StopCountingHeapCalls();
    const long copyCalls = FrameCounters::GetHeapCallCounts().mlProgram;
    ASSERT_GT(copyCalls, 24);

    manager.fetchBanner(3);
    FrameCounters::StartCountingHeapCalls();
    manager.handleDataLayerCallCompleted("DL_BANNER_RETRIEVED", answer);
    FrameCounters::StopCountingHeapCalls();
    const long calls = FrameCounters::GetHeapCallCounts().mlProgram;
    EXPECT_TRUE(manager.calls().empty());
    EXPECT_TRUE(switchboard.mLog.empty());
    EXPECT_LT(calls, 3 * copyCalls) << "one copy of the answer takes " << copyCalls;
    zelk::WEXLA_DataManager::destroySharedInstance();
    uiTest::ResetUiState();
}

// A switchboard that starts the invitation badge's requests without recording them, so that
// only the data manager's own heap calls are counted.
struct DataManagerHeapQuietSwitchboard : uiTest::FakeSwitchboard {
    int getPendingReceivedInvites() override { return ++miLastId; }
    int getFriendList(bool) override { return ++miLastId; }
    int getChallenges(const std::optional<std::string>&, bool, int, int,
                      const std::optional<fnd::Date>&) override
    {
        return ++miLastId;
    }
};

// The three answers of the invitation badge's batch, by their events' results.
void DataManagerHeapCompleteInvites(zelk::WEXLA_DataManager& manager, const fnd::Value& answer)
{
    manager.handleDataLayerCallCompleted("DL_NEWS_CHALLENGES_RETRIEVED", fnd::Value(fnd::Array()));
    manager.handleDataLayerCallCompleted("DL_FRIENDS_RECEIVED_INVITES_RETRIEVED", fnd::Value(answer));
    manager.handleDataLayerCallCompleted("DL_FRIENDS_RETRIEVED", fnd::Value(fnd::Dictionary()));
}

// The shared data manager over the quiet switchboard, with the log off, and a long answer.
class DataManagerHeapRefresh : public testing::Test {
protected:
    ~DataManagerHeapRefresh() override
    {
        zelk::WEXLA_DataManager::destroySharedInstance();
        uiTest::ResetUiState();
    }

    TestSupport::TempDir mFolder;
    const std::unique_ptr<fnd::Bundle> mpBundle = uiTest::UseEnglishStrings(mFolder, "");
    DataManagerHeapQuietSwitchboard mSwitchboard;
    zelk::WEXLA_DataManager& mManager = SharedOver(mSwitchboard);

private:
    static zelk::WEXLA_DataManager& SharedOver(DataManagerHeapQuietSwitchboard& switchboard)
    {
        switchboard.mbLogging = false;
        zelk::WEXLA_DataManager::setSources(&switchboard);
        return zelk::WEXLA_DataManager::getSharedInstance();
    }

protected:
    const fnd::Value mAnswer = DataManagerHeapAnswer();
};

// A refresh of the invitation badge after the first: its calls and its three requests' records
// reuse the room the manager kept, and the finished batch's requests leave it.
TEST_F(DataManagerHeapRefresh, ARefreshStartsItsBatchWithoutAHeapCall)
{
    mManager.fetchNewsInvitesBatch(false);
    DataManagerHeapCompleteInvites(mManager, mAnswer);
    for (int id = 1; id <= 3; ++id)
        mManager.removePendingRequest(id);
    ASSERT_TRUE(mManager.calls().empty());

    FrameCounters::StartCountingHeapCalls();
    mManager.fetchNewsInvitesBatch(false);
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
    ASSERT_EQ(mManager.calls().size(), 3u);
    EXPECT_EQ(mManager.calls()[1]->mFunctionName, "fetchReceivedInvites");
    EXPECT_EQ(mManager.calls()[1]->mNotificationName, "DM_NEWS_INVITES_DATA_RETRIEVED");
    EXPECT_EQ(mManager.requestIdCallbacks().size(), 6u);

    FrameCounters::StartCountingHeapCalls();
    for (int id = 4; id <= 6; ++id)
        mManager.removePendingRequest(id);
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
    EXPECT_TRUE(mManager.pendingRequests().empty());
}

// A refresh after the first, from its fetch to its notification, makes no heap call of the data
// manager's: the batch's calls, its requests' records, the answers (moved in, made beforehand) and
// the notification with its results' keys all reuse the room kept from the first refresh.
TEST_F(DataManagerHeapRefresh, ARefreshAfterTheFirstPostsItsNotificationWithoutAHeapCall)
{
    mManager.fetchNewsInvitesBatch(false);
    DataManagerHeapCompleteInvites(mManager, mAnswer);
    for (int id = 1; id <= 3; ++id)
        mManager.removePendingRequest(id);
    int posted = 0;
    fnd::Value challenges(fnd::Array{fnd::Value("a-challenge")});
    fnd::Value invitations(mAnswer);
    fnd::Value friends(fnd::Dictionary{{"resultHas", fnd::Value(fnd::Array())}});
    const fnd::Value expectedFriends(friends);

    FrameCounters::StartCountingHeapCalls();
    mManager.fetchNewsInvitesBatch(false);
    mManager.handleDataLayerCallCompleted("DL_NEWS_CHALLENGES_RETRIEVED", std::move(challenges));
    mManager.handleDataLayerCallCompleted("DL_FRIENDS_RECEIVED_INVITES_RETRIEVED", std::move(invitations));
    mManager.handleDataLayerCallCompleted("DL_FRIENDS_RETRIEVED", std::move(friends));
    for (int id = 4; id <= 6; ++id)
        mManager.removePendingRequest(id);
    FrameCounters::StopCountingHeapCalls();
    const long calls = FrameCounters::GetHeapCallCounts().mlProgram;
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(mManager.calls().empty());

    // The same refresh seen by an observer: the notification carries the three answers whole.
    const fnd::NotificationCenter::ObserverId observer = fnd::NotificationCenter::defaultCenter().addObserver(
        "DM_NEWS_INVITES_DATA_RETRIEVED", [&](const fnd::Notification& notification) {
            ++posted;
            EXPECT_EQ(notification.userInfo.size(), 3u);
            EXPECT_EQ(notification.userInfo["fetchReceivedInvites"], mAnswer);
            EXPECT_EQ(notification.userInfo["fetchMyFriends"], expectedFriends);
            EXPECT_EQ(notification.userInfo["fetchNewsChallenges"],
                      fnd::Value(fnd::Array{fnd::Value("again")}));
        });
    mManager.fetchNewsInvitesBatch(false);
    mManager.handleDataLayerCallCompleted("DL_NEWS_CHALLENGES_RETRIEVED",
                                          fnd::Value(fnd::Array{fnd::Value("again")}));
    mManager.handleDataLayerCallCompleted("DL_FRIENDS_RECEIVED_INVITES_RETRIEVED", mAnswer);
    mManager.handleDataLayerCallCompleted("DL_FRIENDS_RETRIEVED", expectedFriends);
    fnd::NotificationCenter::defaultCenter().removeObserver(observer);
    EXPECT_EQ(posted, 1);
}

// A friend list answered after the first fills the two lists the last one's result left behind
// (taken back after its post), so the answer's handling and its notification make no heap call.
TEST_F(DataManagerHeapRefresh, ASecondFriendListFillsTheKeptListsWithoutAHeapCall)
{
    const auto friendOf = [](const char* quorvexId, int32_t appUser) {
        auto user = std::make_shared<zelk::SocialUser>();
        user->quorvexId = quorvexId;
        user->vymobileUserId = "1000000000000000007";
        user->is_app_user = appUser;
        user->avatar = std::make_shared<zelk::IdentityAvatar>();
        return fnd::Value(fnd::ObjectRef(user));
    };
    fnd::Dictionary data;
    data.set("friendsList", fnd::Value(fnd::Array{friendOf("quorvex-friend-0001", zelk::K_FLAG_YES),
                                                  friendOf("quorvex-friend-0002", zelk::K_FLAG_NO),
                                                  friendOf("quorvex-friend-0003", zelk::K_FLAG_YES)}));
    const fnd::Value friends(std::move(data));
    mManager.fetchMyFriends();
    mManager.handleEvent(zelk::K_EVENT_BRISEL_FRIENDS, mSwitchboard.miLastId, friends);
    ASSERT_TRUE(mManager.calls().empty());

    mManager.fetchMyFriends();
    FrameCounters::StartCountingHeapCalls();
    mManager.handleEvent(zelk::K_EVENT_BRISEL_FRIENDS, mSwitchboard.miLastId, friends);
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
    EXPECT_TRUE(mManager.calls().empty());

    // The third one as an observer sees it: both lists whole, in the answer's order.
    std::vector<std::string> seen;
    const fnd::NotificationCenter::ObserverId observer = fnd::NotificationCenter::defaultCenter().addObserver(
        "DM_MY_FRIENDS_RETRIEVED", [&seen](const fnd::Notification& notification) {
            const fnd::Dictionary* lists = notification.userInfo["fetchMyFriends"].asDictionary();
            ASSERT_NE(lists, nullptr);
            ASSERT_EQ(lists->size(), 2u);
            for (const char* key : {"resultHas", "resultDontHave"})
                for (const fnd::Value& item : *(*lists)[key].asArray())
                    seen.push_back(std::string(key) + " " + *item.asObjectOf<zelk::SocialUser>()->quorvexId);
        });
    mManager.fetchMyFriends();
    mManager.handleEvent(zelk::K_EVENT_BRISEL_FRIENDS, mSwitchboard.miLastId, friends);
    fnd::NotificationCenter::defaultCenter().removeObserver(observer);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"resultHas quorvex-friend-0001", "resultHas quorvex-friend-0003",
                                        "resultDontHave quorvex-friend-0002"}));
}

// The answers of a finished batch move into its notification: completing the batch with a long
// answer costs less than one copy of that answer, and the notification carries it whole.
TEST_F(DataManagerHeapRefresh, AFinishedBatchMovesItsAnswersIntoItsNotification)
{
    int postedWhole = 0;
    const fnd::NotificationCenter::ObserverId observer = fnd::NotificationCenter::defaultCenter().addObserver(
        "DM_NEWS_INVITES_DATA_RETRIEVED", [this, &postedWhole](const fnd::Notification& notification) {
            postedWhole += notification.userInfo["fetchReceivedInvites"] == mAnswer ? 1 : 0;
        });

    FrameCounters::StartCountingHeapCalls();
    const fnd::Value copy(mAnswer);
    FrameCounters::StopCountingHeapCalls();
    const long copyCalls = FrameCounters::GetHeapCallCounts().mlProgram;
    ASSERT_GT(copyCalls, 24);

    mManager.fetchNewsInvitesBatch(false);
    mManager.handleDataLayerCallCompleted("DL_NEWS_CHALLENGES_RETRIEVED", fnd::Value(fnd::Array()));
    mManager.handleDataLayerCallCompleted("DL_FRIENDS_RETRIEVED", fnd::Value(fnd::Dictionary()));
    fnd::Value moved(mAnswer);
    FrameCounters::StartCountingHeapCalls();
    mManager.handleDataLayerCallCompleted("DL_FRIENDS_RECEIVED_INVITES_RETRIEVED", std::move(moved));
    FrameCounters::StopCountingHeapCalls();
    const long calls = FrameCounters::GetHeapCallCounts().mlProgram;
    fnd::NotificationCenter::defaultCenter().removeObserver(observer);
    EXPECT_EQ(postedWhole, 1);
    EXPECT_TRUE(mManager.calls().empty());
    EXPECT_LT(calls, copyCalls) << "one copy of the answer takes " << copyCalls;
}

} // namespace
