// The news screen over the data manager and the SDK's core, against the loopback test server over
// libcurl: the invites tab filled from the server (the invitation before the friend's challenge),
// an acceptance that removes the row, a challenge accepted for a game the player does not own
// leading to the store page through the launch links' allow-list, and a server link off the
// allow-list refused with the error pop-up.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OperationsFixture.h"
#include "ServicePaths.h"
#include "PopupFixture.h"
#include "fnd/NotificationCenter.h"
#include "zelkpromo/LaunchLinks.h"
#include "zelkpromo/Promotion.h"
#include "zelkpromo/PromotionRecords.h"
#include "zelksocial/SocialCache.h"
#include "zelksocial/SocialControl.h"
#include "zelkui/WEXLA_CoreNewsGameLinks.h"
#include "zelkui/WEXLA_CoreSwitchboard.h"
#include "zelkui/WEXLA_DataManager.h"
#include "zelkui/WEXLA_FriendsBlankCell.h"
#include "zelkui/WEXLA_NewsViewController.h"
#include "WEXLA_PopupMessageManager.h"

namespace {

using uiLoopback::K_FEEDS;
using zelkTest::OperationsHarness;

// The base of the store links built by the switchboard. Its host must stay the one given to the
// link policy in the fixture, or the store page would be refused.
constexpr const char* K_STORE = "https://store.example/mg";
// A game of the maker other than this one.
constexpr int K_OTHER_GAME = 321;

// Builds the chain the screen works through: social control, switchboard, data manager, launch
// links, game links and then the screen, each given pointers to earlier ones. A test sets its
// routes, calls showInvites(), acts on a row, and checks the list, the recorded notifications, the
// requests or the URLs the application was asked to open.
class NewsScreenLoopbackTest : public testing::Test {
protected:
    NewsScreenLoopbackTest()
    {
        mpBundle = uiTest::UseEnglishStrings(mFolder, "WEXLA_NEWS_NO_INVITES_STR=No invites\n"
                                                      "WEXLA_ERROR_ERROR_TITLE_STR=Error\n");
        zelk::RegisterWEXLAUILayouts();
        zelk::WEXLA_PopupMessageManager::setHost(&mHost);
        // A social control that sees the games this application can open.
        mpControl = std::make_unique<zelk::SocialControl>(mStack.sdk(), mStack.service(),
                                                          mStack.mSocial.mSwitches, &mApplication);
        zelk::WEXLA_CoreSwitchboardSetup setup;
        setup.sdk = &mStack.sdk();
        setup.functions = &mStack.functions();
        // This fixture's own control, not the harness's, so that the switchboard and the links
        // work with the same mApplication whose schemes and opened URLs the tests handle.
        setup.control = mpControl.get();
        setup.storeAddress = K_STORE;
        mpSwitchboard = std::make_unique<zelk::WEXLA_CoreSwitchboard>(std::move(setup));
        // The sources are set before the first getSharedInstance(), so the instance has its
        // switchboard from the start.
        zelk::WEXLA_DataManager::setSources(mpSwitchboard.get());
        zelk::WEXLA_DataManager::getSharedInstance();
        // Passes the core's events on unchanged to the social UI's handler. The lambda captures
        // nothing, so it holds no reference to this fixture.
        mStack.sdk().engine().switchboard().registerHandler(
            [](int event, int requestId, const fnd::Value& data) {
                zelk::VyMTX_EventHandler(event, requestId, data);
            },
            zelk::K_OWNER_SOCIAL_UI);
        // Keeps the names that begin with "DM_", in the order posted and with repeats, so that
        // countOf() can tell one notification from two. The lambda captures this, so the
        // destructor has to remove the observer.
        mObserver =
            fnd::NotificationCenter::defaultCenter().addObserver("", [this](const fnd::Notification& n) {
                if (n.name.rfind("DM_", 0) == 0)
                    mPosted.push_back(n.name);
            });
        // Links to the web are checked against this list of hosts, which has the store's host as
        // its one entry.
        mpLinks = std::make_unique<zelk::LaunchLinks>(mStack.sdk(), mpControl.get(), mApplication,
                                                      zelk::LinkPolicy({"store.example"}));
        mpGameLinks = std::make_unique<zelk::WEXLA_CoreNewsGameLinks>(mpControl.get(), mpLinks.get());
        zelk::WEXLA_NewsViewControllerSetup news;
        news.dataManager = &zelk::WEXLA_DataManager::getSharedInstance();
        news.links = mpGameLinks.get();
        news.loop = mStack.sdk().setup().loop;
        mpScreen = std::make_shared<zelk::WEXLA_NewsViewController>(news);
        mHost.mView->addSubview(mpScreen->view());
        mpScreen->openingView();
        // Bob (711) is a friend; the service knows the inviter Dora (741).
        mStack.route("GET", OperationsHarness::K_FRIEND_IDS, {OperationsHarness::friendIds({"11"})});
        // Both ids matter: the invitation names its inviter as 41, while the challenge feed names
        // its actor as 711.
        mStack.route("POST", OperationsHarness::K_USER_INFO,
                     {OperationsHarness::userInfo({{"11", "711", "Bob"}, {"41", "741", "Dora"}})});
    }
    ~NewsScreenLoopbackTest() override
    {
        // The screen goes first because it was given raw pointers to the data manager and the game
        // links. The data manager follows while its switchboard, a member, is still alive, and the
        // pop-up host is detached before mHost is destroyed.
        mpScreen.reset();
        fnd::NotificationCenter::defaultCenter().removeObserver(mObserver);
        zelk::WEXLA_DataManager::destroySharedInstance();
        zelk::WEXLA_PopupMessageManager::freeSharedInstance();
        zelk::WEXLA_PopupMessageManager::setHost(nullptr);
        uiTest::ResetUiState();
    }

    size_t countOf(const std::string& name) const
    {
        // Counts exact names over the fixture's whole life, as nothing clears mPosted between
        // steps.
        return size_t(std::count(mPosted.begin(), mPosted.end(), name));
    }
    // One challenge from Bob (711). The product id is the sell id plus 1000, so sell id 321 gives
    // product 1321 and a link shows which of the two it was built from. The metadata is the path
    // and query that the game's own link is rebuilt from.
    static std::string challengeFeed(int sellId)
    {
        return R"({"resultCode":0,"newsFeed":[{"newsFeedId":"c1","owner":"711","actor":"711",)"
               R"("categoryLabel":"pelmar_challenge","message":"beat my lap","createdDate":1772712000,)"
               R"("sellId":)" +
               std::to_string(sellId) + R"(,"productId":)" + std::to_string(sellId + 1000) +
               R"(,"challengeable":true,"metadata":"pelmar/acceptChallenge/?targetUid=500&initiatorUid=711&metadata=lap"}]})";
    }
    // The invites tab until its answer is shown.
    bool showInvites()
    {
        // The press starts the request, so the routes must be set before this is called.
        mpScreen->rightTabPressed();
        return mStack.runUntil([&] { return !mpScreen->isObserving("DM_NEWS_INVITES_DATA_RETRIEVED"); },
                               60.0);
    }

    // The members from here on are destroyed in reverse order, so the links, the switchboard and
    // the control each go before the objects they point to. Keep a new member after whatever it
    // refers to.
    OperationsHarness mStack{true};
    zelk::Promotion mPromotion{mStack.sdk(), nullptr};
    TestSupport::TempDir mFolder;
    std::unique_ptr<fnd::Bundle> mpBundle;
    uiTest::FakePopupHost mHost;
    fnd::Application mApplication;
    std::unique_ptr<zelk::SocialControl> mpControl;
    std::unique_ptr<zelk::WEXLA_CoreSwitchboard> mpSwitchboard;
    std::unique_ptr<zelk::LaunchLinks> mpLinks;
    std::unique_ptr<zelk::WEXLA_CoreNewsGameLinks> mpGameLinks;
    std::shared_ptr<zelk::WEXLA_NewsViewController> mpScreen;
    std::vector<std::string> mPosted;
    fnd::NotificationCenter::ObserverId mObserver = 0;
};

TEST_F(NewsScreenLoopbackTest, TheInvitesTabFillsFromTheServerAndAnAcceptedInvitationGoes)
{
    // Two answers for two requests: the first holds the invitation, and the second, for the reload
    // after the acceptance, is empty.
    mStack.route(
        "GET", OperationsHarness::K_RECEIVED,
        {R"(<?xml version="1.0"?><invitations><invitation><inviter><userId>41</userId></inviter></invitation></invitations>)",
         R"(<?xml version="1.0"?><invitations/>)"});
    mStack.route("GET", K_FEEDS, {challengeFeed(K_OTHER_GAME)});
    mStack.route("GET", OperationsHarness::K_CONFIRM, {OperationsHarness::xmlOk()});
    mStack.route("GET", "/avatar/user/9001/avatars", {OperationsHarness::userAvatars("9001", 5)});
    mStack.route("POST", OperationsHarness::K_POST_STORY, {R"({"resultCode":0})"});
    ASSERT_TRUE(showInvites());
    const auto& invites = mpScreen->mInvitesList();
    ASSERT_TRUE(invites);
    ASSERT_EQ(invites->size(), 2u);
    EXPECT_EQ((*invites)[0]->mFeedType, zelk::WEXLA_NewsFeed::K_FEED_FRIEND_REQUEST);
    // The invitation carries just the id 41, so the name shows that the user information was
    // looked up and joined to the row.
    EXPECT_EQ((*invites)[0]->mUserName, "Dora");
    EXPECT_EQ((*invites)[1]->mFeedType, zelk::WEXLA_NewsFeed::K_FEED_CHALLENGE);
    EXPECT_EQ(mpScreen->mMainTableView->numberOfRows(0), 2);

    // Pressed twice with no run of the loop in between, so the second press comes while the first
    // request is still under way and must send nothing.
    mpScreen->acceptFriend({0, 0});
    mpScreen->acceptFriend({0, 0});
    std::string trace;
    const bool accepted = mStack.runUntil([&] { return countOf("DM_ACCEPT_FRIEND_FETCHED") > 0; }, 60.0);
    // The paths requested so far, gathered so that a failed wait shows how far the exchange got.
    for (const std::string& path : mStack.paths())
        trace += path + " ";
    ASSERT_TRUE(accepted) << trace;
    // The acceptance is answered before the list is up to date: the screen asks for the invites
    // again, and the row is gone only once that second answer is in.
    ASSERT_TRUE(
        mStack.runUntil([&] { return !mpScreen->isObserving("DM_NEWS_INVITES_DATA_RETRIEVED"); }, 60.0));
    // Lets the loop run on for a while, so that a late second request or notification would be
    // counted by the checks that follow.
    mStack.run(1.0);
    EXPECT_EQ(countOf("DM_ACCEPT_FRIEND_FETCHED"), 1u);
    EXPECT_EQ(mStack.countOf(OperationsHarness::K_CONFIRM), 1u) << "one request for two presses";
    ASSERT_TRUE(mpScreen->mInvitesList());
    ASSERT_EQ(mpScreen->mInvitesList()->size(), 1u) << "the accepted invitation's row is gone";
    EXPECT_EQ(mpScreen->mInvitesList()->front()->mFeedType, zelk::WEXLA_NewsFeed::K_FEED_CHALLENGE);
    EXPECT_FALSE(mpScreen->mNetworkOpInProgress());
}

TEST_F(NewsScreenLoopbackTest, AChallengeForAGameNeitherOwnedNorThisOneOpensItsStorePage)
{
    mStack.route("GET", OperationsHarness::K_RECEIVED, {R"(<?xml version="1.0"?><invitations/>)"});
    mStack.route("GET", K_FEEDS, {challengeFeed(K_OTHER_GAME)});
    // Installed, but neither owned nor this game: the store all the same.
    mApplication.registerScheme("vy" + std::to_string(K_OTHER_GAME));
    ASSERT_TRUE(showInvites());
    ASSERT_TRUE(mpScreen->mInvitesList());
    ASSERT_EQ(mpScreen->mInvitesList()->size(), 1u);
    // With no invitations the challenge is the first row, hence row 0.
    mpScreen->launchFriendChallenge({0, 0});
    ASSERT_EQ(mApplication.openedURLs().size(), 1u);
    // The page is chosen by product id: p=1321 is 321 plus 1000. rfind from position 0 compares
    // the beginning alone, so further parameters may follow.
    EXPECT_EQ(mApplication.openedURLs().front().rfind(std::string(K_STORE) + "?ep=mg&p=1321", 0), 0u)
        << mApplication.openedURLs().front();
}

TEST_F(NewsScreenLoopbackTest, AcceptingAChallengeForThisGameGivesTheGameItsRebuiltLinkAsEvent141)
{
    const int sellId = mStack.sdk().userInfo().m_iAppSellId;
    // The feed below is built from this id, so it must be a real one and differ from 321, or the
    // test would run the case of another game.
    ASSERT_GT(sellId, 0);
    ASSERT_NE(sellId, K_OTHER_GAME);
    // With the scheme registered the application could open this game's link, so the empty list of
    // opened URLs at the end shows a choice and not an inability.
    mApplication.registerScheme("vy" + std::to_string(sellId));
    // This game takes challenges.
    auto game = std::make_shared<zelk::GameInfo>();
    // The flag, cached before the row is accepted, is what lets the game receive the challenge.
    // The owned game in the next test leaves it unset and gets a bare launch link.
    game->m_sellId = sellId;
    game->m_isChallengeable = true;
    mStack.cache()->updateGameInfo(fnd::Value(fnd::ObjectRef(game)));
    mStack.route("GET", OperationsHarness::K_RECEIVED, {R"(<?xml version="1.0"?><invitations/>)"});
    mStack.route("GET", K_FEEDS, {challengeFeed(sellId)});
    ASSERT_TRUE(showInvites());
    ASSERT_TRUE(mpScreen->mInvitesList());
    ASSERT_EQ(mpScreen->mInvitesList()->size(), 1u);
    mpScreen->launchFriendChallenge({0, 0});
    const zelkTest::GameEvent* event = mStack.gameEvent(141);
    ASSERT_NE(event, nullptr);
    // Gives null when the event's data is not a string, so it is checked before the link is read.
    const std::string* link = event->data.asString();
    ASSERT_NE(link, nullptr);
    // The link is the game's scheme, then the feed's metadata unchanged, then the launch mark. The
    // mark is joined with "&" because the metadata already has a query.
    EXPECT_EQ(
        link->rfind(
            "vy" + std::to_string(sellId) +
                "://pelmar/acceptChallenge/?targetUid=500&initiatorUid=711&metadata=lap&pelmarLaunch=true",
            0),
        0u)
        << *link;
    EXPECT_TRUE(mApplication.openedURLs().empty()) << "this game's link is not opened";
    // Observing has begun but the answer is not waited for, so this shows the deletion was
    // started, not that it finished.
    EXPECT_TRUE(mpScreen->isObserving("DM_NEWS_STORY_DELETED")) << "the story is deleted on the server";
}

TEST_F(NewsScreenLoopbackTest, AcceptingAChallengeForAnOwnedGameOpensItsLaunchLink)
{
    // The player owns game 321 (another game, installed here); this game takes no challenges.
    std::shared_ptr<zelk::SocialUser> me = mpControl->getCurrentUser();
    // The user's id is the key the owned games are stored under, so without it the ownership could
    // not be set up.
    ASSERT_TRUE(me && me->vymobileUserId);
    auto owned = std::make_shared<zelk::GameInfo>();
    owned->m_sellId = K_OTHER_GAME;
    // The game's details and the list of owned games are separate entries in the cache, and both
    // are filled before the row is accepted.
    mStack.cache()->updateGameInfo(fnd::Value(fnd::ObjectRef(owned)));
    mStack.cache()->updateGamesOwned(me->vymobileUserId, fnd::Array{fnd::Value(K_OTHER_GAME)});
    // The user is fetched again to see that the cached ownership has reached it. The answer is a
    // flag and not a bool, so it is compared with the yes value.
    ASSERT_EQ(mpControl->getCurrentUser()->ownsSellId(K_OTHER_GAME), zelk::K_FLAG_YES);
    mApplication.registerScheme("vy" + std::to_string(K_OTHER_GAME));
    mStack.route("GET", OperationsHarness::K_RECEIVED, {R"(<?xml version="1.0"?><invitations/>)"});
    mStack.route("GET", K_FEEDS, {challengeFeed(K_OTHER_GAME)});
    ASSERT_TRUE(showInvites());
    ASSERT_TRUE(mpScreen->mInvitesList());
    ASSERT_EQ(mpScreen->mInvitesList()->size(), 1u);
    mpScreen->launchFriendChallenge({0, 0});
    ASSERT_EQ(mApplication.openedURLs().size(), 1u);
    const std::string& link = mApplication.openedURLs().front();
    // None of the challenge's metadata is in the link: the launch mark follows the scheme
    // directly, with "?" as it is the first parameter.
    EXPECT_EQ(link.rfind("vy" + std::to_string(K_OTHER_GAME) + "://?pelmarLaunch=true", 0), 0u) << link;
}

TEST_F(NewsScreenLoopbackTest, AServerLinkOffTheAllowListIsRefusedWithTheErrorPopup)
{
    // The host elsewhere.example is not on the policy's list, so nothing is opened and the pop-up
    // is the one visible result.
    mpScreen->bannerSelectedWithUrl("https://elsewhere.example/win?prodId=5", 3);
    EXPECT_TRUE(mApplication.openedURLs().empty());
    EXPECT_NE(zelk::WEXLA_PopupMessageManager::getSharedInstance().current(), nullptr);
    mpScreen->bannerSelectedWithUrl("https://store.example/mg?prodId=5", 3);
    // Comparing the whole list shows both that the store link was opened as given and that the
    // refused one left no entry.
    EXPECT_EQ(mApplication.openedURLs(), (std::vector<std::string>{"https://store.example/mg?prodId=5"}));
}

} // namespace
