// The data manager over the SDK's core, against the loopback test server over libcurl: the news
// batch posting once with both results in either order, or with empty results when both fail;
// one friend list completing two batches; nothing posted after a cancel; and the address-book
// search reaching the e-mail search with the addresses lower-cased; the service-disabled screen
// showing the server's message; a refused profile change coming back with the service's code.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OperationsFixture.h"
#include "ServicePaths.h"
#include "fnd/NotificationCenter.h"
#include "uik/AddressBook.h"
#include "zelkpromo/Promotion.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialFunctions.h"
#include "zelkui/WEXLA_CoreSwitchboard.h"
#include "zelkui/WEXLA_DataManager.h"
#include "zelkui/WEXLA_NewsFeed.h"
#include "zelkui/WEXLA_PelmarDisabledDialog.h"
#include "UiTestSupport.h"

namespace {

using uiLoopback::K_EMAIL_SEARCH;
using uiLoopback::K_FEEDS;
using zelkTest::OperationsHarness;

// Runs the real data manager against scripted server answers and judges it by the notifications it
// posts. The fixture puts a recorder in front of the data manager's event handler and an observer
// behind it, so a test can compare the events that came in with the notifications that went out. A
// test sets its routes, starts a fetch, runs the loop until the expected notification arrives and
// often runs on a little to catch a second one. The data manager and the address book are shared
// instances, so the fixture clears both after each test.
constexpr const char* K_OWNED = "/drm/api/core/getOwnedGamesById";
constexpr const char* K_GAME_INFO = "/product/api/core/getGameInfo";

// A copy of one notification, kept in the order of posting so that tests can check it after the
// loop has run.
struct Posted {
    std::string name;
    fnd::Dictionary userInfo;
};

class DataManagerLoopbackTest : public testing::Test {
protected:
    DataManagerLoopbackTest()
    {
        zelk::WEXLA_CoreSwitchboardSetup setup;
        setup.sdk = &mStack.sdk();
        setup.functions = &mStack.functions();
        setup.control = &mStack.control();
        setup.storeAddress = "https://store.example/mg";
        mpSwitchboard = std::make_unique<zelk::WEXLA_CoreSwitchboard>(std::move(setup));
        // The sources are set before the first getSharedInstance. The data manager gets a plain
        // pointer; mpSwitchboard keeps the ownership.
        zelk::WEXLA_DataManager::setSources(mpSwitchboard.get());
        zelk::WEXLA_DataManager::getSharedInstance();
        // The events of owner 2 as they arrive, then on to the data manager.
        mStack.sdk().engine().switchboard().registerHandler(
            [this](int event, int requestId, const fnd::Value& data) {
                // Recorded before it is passed on, so an event is already in the list when the
                // notification it causes is posted. Without the call below, events caught by this
                // handler would go no further.
                mEvents.push_back(event);
                zelk::VyMTX_EventHandler(event, requestId, data);
            },
            zelk::K_OWNER_SOCIAL_UI);
        mObserver =
            fnd::NotificationCenter::defaultCenter().addObserver("", [this](const fnd::Notification& n) {
                // A prefix test: rfind from position 0 can only match at the very start, so
                // "DM_SERVER_ERROR" passes and a name with "DM_" further in does not.
                if (n.name.rfind("DM_", 0) == 0)
                    mPosted.push_back({n.name, n.userInfo});
            });
        // The two friends of routeFriends, one in each list, which lets the friend list test
        // expect one entry in resultHas and one in resultDontHave.
        mStack.cache()->updateIsAppUserCache({"711"}, {"712"});
    }
    ~DataManagerLoopbackTest() override
    {
        // The observer captures this fixture, so it goes first. The data manager goes while the
        // switchboard it points to still exists, as members are destroyed only after this body.
        // The address book is shared and would carry its people into the next test.
        fnd::NotificationCenter::defaultCenter().removeObserver(mObserver);
        zelk::WEXLA_DataManager::destroySharedInstance();
        uik::AddressBook::shared().reset();
    }

    zelk::WEXLA_DataManager& dm() { return zelk::WEXLA_DataManager::getSharedInstance(); }
    // One scripted reply with its own status and delay. The last field stays false here; the
    // dropped friend list test sets up its route directly because it needs true.
    void routeReply(const std::string& method, const std::string& path, int status, const std::string& body,
                    int delayMilliseconds = 0)
    {
        mStack.mpServer->routePath(method, path, {{status, {}, body, delayMilliseconds, false}});
    }
    // The friend list takes two answers: the ids 11 and 12, then the user details that tie them to
    // 711 (Bob) and 712 (Cy).
    void routeFriends()
    {
        mStack.route("GET", OperationsHarness::K_FRIEND_IDS, {OperationsHarness::friendIds({"11", "12"})});
        mStack.route("POST", OperationsHarness::K_USER_INFO,
                     {OperationsHarness::userInfo({{"11", "711", "Bob"}, {"12", "712", "Cy"}})});
    }
    size_t countOf(const std::string& name) const
    {
        size_t n = 0;
        for (const Posted& p : mPosted)
            n += p.name == name;
        return n;
    }
    // Searches from the newest back. The reference points into mPosted, so it is valid only until
    // the next notification is recorded; copy the value if the loop is to run again. When nothing
    // matches, the test is marked failed and an empty dictionary lets the caller carry on.
    const fnd::Dictionary& lastInfo(const std::string& name) const
    {
        for (auto it = mPosted.rbegin(); it != mPosted.rend(); ++it)
            if (it->name == name)
                return it->userInfo;
        ADD_FAILURE() << "nothing posted as " << name;
        static const fnd::Dictionary kNone;
        return kNone;
    }
    // The position of the first such event, or the size of the list when it never came. Check for
    // that before comparing two positions.
    size_t indexOf(int event) const
    {
        for (size_t i = 0; i < mEvents.size(); ++i)
            if (mEvents[i] == event)
                return i;
        return mEvents.size();
    }
    static std::vector<std::string> names(const fnd::Value& list)
    {
        std::vector<std::string> out;
        if (const fnd::Array* items = list.asArray())
            for (const fnd::Value& item : *items)
                if (auto r = item.asObjectOf<zelk::WEXLA_SocialUserSearchResult>())
                    out.push_back(r->mDisplayName.value_or("<none>"));
        return out;
    }

    // Declared first and so destroyed last: the promotion and the switchboard below are both built
    // on parts of it.
    OperationsHarness mStack{true};
    zelk::Promotion mPromotion{mStack.sdk(), nullptr};
    std::unique_ptr<zelk::WEXLA_CoreSwitchboard> mpSwitchboard;
    std::vector<Posted> mPosted;
    std::vector<int> mEvents;
    fnd::NotificationCenter::ObserverId mObserver = 0;
};

// One story owned by 711, the friend Bob. Its sell id 123 is also the one in the owned games and
// game info replies, so the three answers fit together.
constexpr const char* K_FEED_REPLY =
    R"({"resultCode":0,"newsFeed":[{"newsFeedId":"n1","owner":"711","categoryLabel":"pelmar_score",)"
    R"("title":"Bob","message":"scored 900","createdDate":1772712000,"sellId":123,"productId":45}]})";
constexpr const char* K_OWNED_REPLY = R"({"resultCode":0,"games":{"500":[123]}})";
constexpr const char* K_GAME_INFO_REPLY = R"({"resultCode":0,"games":[{"plovSellId":123,"title":"One"}]})";

// The news batch against the servers; the stories come first when the friend list is cached (one
// request against the owned games' two), else the owned games do (the stories need three).
class NewsBatchLoopbackTest : public DataManagerLoopbackTest {
protected:
    void runNewsBatch(bool friendsCached)
    {
        routeFriends();
        if (friendsCached) {
            // Both the user and the id list are cached, so the stories can be asked for without
            // fetching friends first.
            mStack.cacheUser("11", "711", "Bob");
            mStack.cache()->setCachedAllFriendsIds({"11"});
        }
        routeReply("GET", K_FEEDS, 200, K_FEED_REPLY);
        routeReply("GET", K_OWNED, 200, K_OWNED_REPLY);
        // Game info is answered for GET and POST alike, so the test does not depend on which
        // method the request uses.
        routeReply("GET", K_GAME_INFO, 200, K_GAME_INFO_REPLY);
        routeReply("POST", K_GAME_INFO, 200, K_GAME_INFO_REPLY);
        dm().fetchNewsUpdatesBatch();
        ASSERT_TRUE(mStack.runUntil([&] { return countOf("DM_NEWS_UPDATES_DATA_RETRIEVED") > 0; }, 60.0));
        // The wait above ends at the first post; this extra second gives a wrong second one time
        // to show up in the count.
        mStack.run(1.0);
        std::string trace;
        for (int e : mEvents)
            trace += std::to_string(e) + " ";
        for (const std::string& p : mStack.paths())
            trace += p + " ";
        // Every failure below prints the events in order, followed by the paths requested.
        SCOPED_TRACE(trace);
        EXPECT_EQ(countOf("DM_NEWS_UPDATES_DATA_RETRIEVED"), 1u);
        // Both events must be present before their order means anything. If 42 (the stories) never
        // came and 175 (the owned games) were the only event, the positions would be 1 and 0, and
        // the comparison below would pass for the uncached case.
        ASSERT_LT(indexOf(42), mEvents.size());
        ASSERT_LT(indexOf(175), mEvents.size());
        EXPECT_EQ(indexOf(42) < indexOf(175), friendsCached) << "the order the answers came in";
        const fnd::Dictionary& info = lastInfo("DM_NEWS_UPDATES_DATA_RETRIEVED");
        EXPECT_EQ(info.size(), 2u);
        const fnd::Array* stories = info["fetchNewsUpdates"].asArray();
        ASSERT_NE(stories, nullptr);
        ASSERT_EQ(stories->size(), 1u);
        auto row = stories->front().asObjectOf<zelk::WEXLA_NewsFeed>();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->mFeedType, 8);
        EXPECT_EQ(row->mMessage, "scored 900");
        EXPECT_NE(info["fetchOwnedGames"].asArray(), nullptr);
        EXPECT_TRUE(dm().newsFeedLastUpdateDate().has_value());
    }
};

TEST_F(NewsBatchLoopbackTest, TheNewsBatchPostsOnceWhenTheOwnedGamesComeFirst)
{
    runNewsBatch(false);
}

TEST_F(NewsBatchLoopbackTest, TheNewsBatchPostsOnceWhenTheStoriesComeFirst)
{
    runNewsBatch(true);
}

TEST_F(DataManagerLoopbackTest, AFailedNewsBatchStillPostsWithEmptyResults)
{
    // The friends are served normally, so the failures come from the feeds and the owned games
    // alone.
    routeFriends();
    routeReply("GET", K_FEEDS, 500, "down");
    routeReply("GET", K_OWNED, 500, "down");
    dm().fetchNewsUpdatesBatch();
    ASSERT_TRUE(mStack.runUntil([&] { return countOf("DM_NEWS_UPDATES_DATA_RETRIEVED") > 0; }, 60.0));
    mStack.run(0.5);
    EXPECT_EQ(countOf("DM_NEWS_UPDATES_DATA_RETRIEVED"), 1u);
    // Compares the whole dictionary: a failed part must appear under its key as an empty array and
    // may not be left out.
    EXPECT_EQ(lastInfo("DM_NEWS_UPDATES_DATA_RETRIEVED"),
              (fnd::Dictionary{{"fetchNewsUpdates", fnd::Value(fnd::Array())},
                               {"fetchOwnedGames", fnd::Value(fnd::Array())}}));
    EXPECT_FALSE(dm().newsFeedLastUpdateDate()) << "no success, no date";
}

TEST_F(DataManagerLoopbackTest, OneFriendListCompletesTwoOpenBatches)
{
    routeFriends();
    mStack.route("GET", OperationsHarness::K_PENDING_SENT, {R"(<?xml version="1.0"?><users/>)"});
    dm().fetchMyFriends();
    // Started without running the loop in between, so both batches are open when the friend list
    // arrives.
    dm().fetchMyFriendsBatch();
    ASSERT_TRUE(mStack.runUntil([&] { return countOf("DM_MY_FRIENDS_DATA_RETRIEVED") > 0; }, 60.0));
    mStack.run(0.5);
    EXPECT_EQ(countOf("DM_MY_FRIENDS_RETRIEVED"), 1u);
    EXPECT_EQ(countOf("DM_MY_FRIENDS_DATA_RETRIEVED"), 1u);
    // Held by value, so that it does not depend on the recorded list.
    const fnd::Value friends = lastInfo("DM_MY_FRIENDS_RETRIEVED")["fetchMyFriends"];
    EXPECT_EQ(lastInfo("DM_MY_FRIENDS_DATA_RETRIEVED")["fetchMyFriends"], friends);
    const fnd::Dictionary* lists = friends.asDictionary();
    ASSERT_NE(lists, nullptr);
    const fnd::Array* has = (*lists)["resultHas"].asArray();
    const fnd::Array* dontHave = (*lists)["resultDontHave"].asArray();
    ASSERT_TRUE(has && dontHave);
    EXPECT_EQ(has->size(), 1u);
    EXPECT_EQ(dontHave->size(), 1u);
    // Finished batches must leave no call behind.
    EXPECT_TRUE(dm().calls().empty());
}

TEST_F(DataManagerLoopbackTest, AfterCancellingLateAnswersPostNothing)
{
    mStack.route("POST", OperationsHarness::K_USER_INFO,
                 {OperationsHarness::userInfo({{"11", "711", "Bob"}, {"12", "712", "Cy"}})});
    // Both answers are held back for 500 ms and the cancel comes after 0.1 s, so they are still
    // outstanding at that point. The 3 seconds run afterwards are long enough for either to arrive
    // late.
    routeReply("GET", OperationsHarness::K_FRIEND_IDS, 200, OperationsHarness::friendIds({"11", "12"}), 500);
    routeReply("GET", OperationsHarness::K_PENDING_SENT, 200, R"(<?xml version="1.0"?><users/>)", 500);
    // Opens the standing call, the one expected to survive the cancel.
    dm().notifyServerError();
    dm().fetchMyFriendsBatch();
    mStack.run(0.1);
    dm().cancelAllPendingNetworkRequests();
    // Counted after the cancel, so anything posted during that call is not mistaken for a late
    // answer.
    const size_t postedAtCancel = mPosted.size();
    EXPECT_TRUE(dm().pendingRequests().empty());
    ASSERT_EQ(dm().calls().size(), 1u) << "only the standing call is left";
    mStack.run(3.0);
    EXPECT_EQ(mPosted.size(), postedAtCancel);
    EXPECT_EQ(countOf("DM_MY_FRIENDS_DATA_RETRIEVED"), 0u);
}

TEST_F(DataManagerLoopbackTest, AnAddressBookSearchSendsTheAddressesLowerCasedAndFillsBothLists)
{
    routeFriends();
    mStack.route("GET", OperationsHarness::K_PENDING_SENT, {R"(<?xml version="1.0"?><users/>)"});
    routeReply("POST", K_EMAIL_SEARCH, 200,
               R"({"resultCode":0,"bulkEmailSearchResults":[)"
               R"({"userId":"713","emailAddress":"dora@example.com","displayName":"DoraX"}]})");
    uik::AddressBook& book = uik::AddressBook::shared();
    // The capitals sit in different places: Dora's and Fay's in the domain, Eli's in the name
    // before the @ sign.
    book.addPerson({"Dora", "Vale", {"Dora@Example.COM"}, {}, {}});
    book.addPerson({"Eli", "", {"ELI@example.com"}, {}, {}});
    book.addPerson({"Fay", "Moss", {"fay@Example.com"}, {"555-0102"}, {}});
    dm().fetchSearchFriendsResult(zelk::WEXLA_DataManager::K_SEARCH_ADDRESS_BOOK, fnd::Dictionary());
    ASSERT_TRUE(mStack.runUntil([&] { return countOf("DM_FRIENDS_SEARCH_RETRIEVED") > 0; }, 60.0));
    mStack.run(0.5);
    EXPECT_EQ(countOf("DM_FRIENDS_SEARCH_RETRIEVED"), 1u);

    const std::optional<OperationsHarness::Seen> sent = mStack.seenAt(K_EMAIL_SEARCH);
    ASSERT_TRUE(sent.has_value());
    for (const char* address : {"dora@example.com", "eli@example.com", "fay@example.com"})
        EXPECT_NE(sent->body.find(address), std::string::npos) << sent->body;
    // Catches a domain sent as it was typed. Eli's domain was lower case from the start, so his
    // address is only proved by the loop above.
    EXPECT_EQ(sent->body.find("Example"), std::string::npos) << sent->body;

    const fnd::Dictionary& info = lastInfo("DM_FRIENDS_SEARCH_RETRIEVED");
    EXPECT_EQ(info.size(), 3u) << "signed in: the friends and the sent invitations too";
    const fnd::Dictionary* lists = info["fetchSearchFriendsResult:parameters:"].asDictionary();
    ASSERT_NE(lists, nullptr);
    // The server's name, not the "Dora Vale" of the address book: someone the search finds is
    // listed with the server's data.
    EXPECT_EQ(names((*lists)["resultInWexla"]), std::vector<std::string>{"DoraX"});
    // People the server did not return keep their address book names, and Eli's empty last name
    // leaves no trailing space.
    EXPECT_EQ(names((*lists)["resultNotInWexla"]), (std::vector<std::string>{"Eli", "Fay Moss"}));
}

} // namespace

namespace {

TEST_F(DataManagerLoopbackTest, ADroppedFriendListPostsTheServerErrorThenTheEmptyFriendList)
{
    mStack.mpServer->routePath("GET", OperationsHarness::K_FRIEND_IDS, {{200, {}, "", 0, true}});
    // Opened before the fetch, so that a call is waiting for the server error when the connection
    // drops.
    dm().notifyServerError();
    dm().fetchMyFriends();
    ASSERT_TRUE(mStack.runUntil([&] { return countOf("DM_MY_FRIENDS_RETRIEVED") > 0; }, 60.0));
    // One failure event has to produce both notifications, first the error and then the friend
    // list.
    EXPECT_EQ(mEvents, std::vector<int>{36});
    ASSERT_EQ(mPosted.size(), 2u);
    EXPECT_EQ(mPosted[0].name, "DM_SERVER_ERROR");
    EXPECT_EQ(mPosted[1].name, "DM_MY_FRIENDS_RETRIEVED");
    // The empty result here is a dictionary, unlike the empty arrays of a failed news batch.
    EXPECT_EQ(mPosted[1].userInfo["fetchMyFriends"], fnd::Value(fnd::Dictionary()));
}

} // namespace

namespace {

TEST_F(DataManagerLoopbackTest, AProfileChangeTheServiceRefusesComesBackWithItsCode)
{
    // The HTTP status is 200, so only the result code in the body tells that the change was
    // refused.
    routeReply("POST", "/user/api/core/changeUserProfile", 200, R"({"resultCode":-10002})");
    dm().saveProfileSettings(3, fnd::Dictionary());
    ASSERT_TRUE(mStack.runUntil([&] { return countOf("DM_SAVE_SETTINGS_RETRIEVED") > 0; }, 10.0));
    EXPECT_EQ(mEvents, std::vector<int>{244});
    const fnd::Array* result =
        lastInfo("DM_SAVE_SETTINGS_RETRIEVED")["saveProfileSettings:values:"].asArray();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->size(), 1u);
    // The service's code must come through unchanged as the only entry of the result.
    EXPECT_EQ(fnd::intValue(result->front()), -10002);
}

TEST_F(DataManagerLoopbackTest, TheDisabledScreenShowsTheServersMessageWithTheBundleAsBase)
{
    // The layouts have to be registered before initFromNib can build the dialog from one.
    zelk::RegisterWEXLAUILayouts();
    routeReply("GET", "/m2u/api/core/getRegistrationMessages", 200,
               R"({"resultCode":0,"registrationMessages":[{"messageId":5,)"
               R"("message":"<p>Back soon</p><img src=\"closed.png\">","type":13}]})");
    zelk::WEXLA_PelmarDisabledDialogSetup setup;
    setup.dataManager = &dm();
    setup.bundlePath = "/app/bundle";
    auto dialog = zelk::WEXLA_PelmarDisabledDialog::initFromNib(std::move(setup));
    // Called by hand, as no window shows the dialog here. The wait below is for the message
    // requested by then.
    dialog->viewWillAppear(false);
    ASSERT_TRUE(mStack.runUntil([&] { return countOf("DM_FETCH_PELMAR_DISABLED_MSG") > 0; }, 10.0));
    EXPECT_EQ(dialog->mUserFeedbackText->html(), "<p>Back soon</p><img src=\"closed.png\">");
    // The slash added at the end matters: with it "closed.png" resolves to /app/bundle/closed.png,
    // without it to /app/closed.png.
    EXPECT_EQ(dialog->mUserFeedbackText->url(), "file:///app/bundle/");
    EXPECT_FALSE(dialog->isWaitingForMessage());
    const std::vector<std::string> paths = mStack.paths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/m2u/api/core/getRegistrationMessages"), paths.end());
    // The dialog holds a plain pointer to the data manager, so it is released before the UI state
    // is reset and before the fixture destroys the data manager.
    dialog.reset();
    uiTest::ResetUiState();
}

} // namespace
