// The friends screen over the real data manager and the SDK's core, against the loopback test
// server over libcurl: the my-friends tab split into the players who have the game and those who
// do not, and an address-book search filling both result groups.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MainControllerFixture.h"
#include "ServicePaths.h"
#include "uik/AddressBook.h"
#include "zelksocial/SocialCache.h"
#include "zelkui/WEXLA_CoreSwitchboard.h"
#include "zelkui/WEXLA_DataManager.h"
#include "zelkui/WEXLA_FriendsViewController.h"
#include "zelkui/WEXLA_SocialUserSearchResult.h"

namespace {

using uiLoopback::K_EMAIL_SEARCH;
using zelkTest::OperationsHarness;
using Screen = zelk::WEXLA_FriendsViewController;

// The data manager on the harness's core; made before the main controller, which is given it.
struct CoreDataManager {
    // The switchboard gets raw pointers into the harness, and the data manager gets a raw pointer
    // to the switchboard. So the harness must outlive this object, and this object must live as
    // long as the shared data manager is used.
    explicit CoreDataManager(OperationsHarness& stack)
    {
        zelk::WEXLA_CoreSwitchboardSetup setup;
        setup.sdk = &stack.sdk();
        setup.functions = &stack.functions();
        setup.control = &stack.control();
        setup.storeAddress = "https://store.example/mg";
        mpSwitchboard = std::make_unique<zelk::WEXLA_CoreSwitchboard>(std::move(setup));
        zelk::WEXLA_DataManager::setSources(mpSwitchboard.get());
    }
    // The body runs before the members are destroyed, so the shared data manager is gone before
    // the switchboard it draws on.
    ~CoreDataManager() { zelk::WEXLA_DataManager::destroySharedInstance(); }
    std::unique_ptr<zelk::WEXLA_CoreSwitchboard> mpSwitchboard;
};

// Swaps the harness's main controller for one that knows the data manager, hangs the friends
// screen under it, and sets the server's answers before a tab is pressed. A test presses a tab,
// waits for the screen to stop observing a notification, then reads the groups through names().
class FriendsLoopbackTest : public testing::Test {
protected:
    FriendsLoopbackTest()
    {
        // Must precede setup(), which takes the address of the shared data manager.
        mpData = std::make_unique<CoreDataManager>(mHarness.mStack);
        // Dropped first so that two main controllers never exist together: a plain assignment
        // would build the new one while the old one is still alive.
        mHarness.mpMain.reset();
        mHarness.mpMain = std::make_shared<uiTest::RecordingMainController>(setup(), mHarness.mLog);
        mScreen = std::make_shared<Screen>();
        mScreen->setRootControllerDelegate(&mHarness.main());
        mHarness.main().view()->addSubview(mScreen->view());
        mScreen->viewWillAppear(false);
        OperationsHarness& stack = mHarness.mStack;
        // The friend ids 11 and 12 are resolved by the user information below to the players 711
        // and 712, and it is by those second ids that the cache further down is filled.
        stack.route("GET", OperationsHarness::K_FRIEND_IDS, {OperationsHarness::friendIds({"11", "12"})});
        stack.route("POST", OperationsHarness::K_USER_INFO,
                    {OperationsHarness::userInfo({{"11", "711", "Bob"}, {"12", "712", "Cy"}})});
        stack.route("GET", OperationsHarness::K_PENDING_SENT, {R"(<?xml version="1.0"?><users/>)"});
        // The first set has the game and the second does not, which is what puts Bob in group 0
        // and Cy in group 1.
        stack.cache()->updateIsAppUserCache({"711"}, {"712"});
    }
    ~FriendsLoopbackTest() override
    {
        // The screen points to the main controller, and the main controller to the data manager,
        // so they go in that order. Left to the members' own destruction, mpData would go before
        // the main controller inside mHarness.
        mScreen.reset();
        mHarness.mpMain.reset();
        mpData.reset();
        // The address book is shared by the whole process, so people added here would otherwise
        // turn up in later tests.
        uik::AddressBook::shared().reset();
    }
    zelk::WEXLAUIMainSetup setup()
    {
        zelk::WEXLAUIMainSetup s;
        s.sdk = &mHarness.mStack.sdk();
        s.control = &mHarness.mStack.control();
        s.application = &mHarness.mApplication;
        s.dataManager = &zelk::WEXLA_DataManager::getSharedInstance();
        return s;
    }
    bool waitFor(const char* notification)
    {
        // The end of observing is the sign that the answer was handled. Call this only after the
        // action that starts the observing; before it, the condition already holds and the wait
        // ends at once.
        return mHarness.mStack.runUntil([&] { return !mScreen->isObserving(notification); }, 60.0);
    }
    std::vector<std::string> names(int group, bool results)
    {
        // A missing name becomes "?", so it shows up as a mismatch in the comparison instead of
        // being dropped from the list.
        std::vector<std::string> out;
        if (results)
            for (const auto& r : mScreen->searchResults(group))
                out.push_back(r->mDisplayName.value_or("?"));
        else
            for (const auto& u : mScreen->myFriends(group))
                out.push_back(u->displayname.value_or("?"));
        return out;
    }

    // Declared first and so destroyed last, since the other members point into it.
    uiTest::MainControllerHarness mHarness{true};
    std::unique_ptr<CoreDataManager> mpData;
    std::shared_ptr<Screen> mScreen;
};

TEST_F(FriendsLoopbackTest, TheFriendListSplitsByTheGameAndAnAddressBookSearchFillsBothGroups)
{
    mScreen->leftTabPressed();
    ASSERT_TRUE(waitFor("DM_MY_FRIENDS_DATA_RETRIEVED"));
    EXPECT_EQ(names(0, false), std::vector<std::string>{"Bob"});
    EXPECT_EQ(names(1, false), std::vector<std::string>{"Cy"});
    EXPECT_TRUE(names(2, false).empty());
    EXPECT_EQ(mScreen->mMainTableView->numberOfRows(0), 1);
    EXPECT_EQ(mScreen->mMainTableView->numberOfRows(3), 1);
    EXPECT_EQ(mScreen->mMainTableView->numberOfRows(4), 0);

    // The server answers for Dora alone, in lower case, while the address book has her address in
    // mixed case, so the match must ignore case. Group 0 then shows the server's name, DoraX, and
    // Eli, absent from the answer, falls into group 1 under his address-book name.
    mHarness.mStack.mpServer->routePath(
        "POST", K_EMAIL_SEARCH,
        {{200,
          {},
          R"({"resultCode":0,"bulkEmailSearchResults":[)"
          R"({"userId":"713","emailAddress":"dora@example.com","displayName":"DoraX"}]})",
          0,
          false}});
    uik::AddressBook& book = uik::AddressBook::shared();
    book.addPerson({"Dora", "Vale", {"Dora@Example.COM"}, {}, {}});
    book.addPerson({"Eli", "", {"eli@example.com"}, {"555-0101"}, {}});
    mScreen->rightTabPressed();
    mScreen->connectToNetwork(Screen::K_NETWORK_CONTACTS);
    ASSERT_TRUE(waitFor("DM_FRIENDS_SEARCH_RETRIEVED"));
    EXPECT_EQ(names(0, true), std::vector<std::string>{"DoraX"});
    EXPECT_EQ(names(1, true), std::vector<std::string>{"Eli"});
    EXPECT_EQ(mScreen->searchState(), 1);
    EXPECT_FALSE(mScreen->mMainTableView->isHidden());
}

} // namespace
