// The social bridge over the SDK stand-in: sign-in changes as updates see them, the token, the
// friends and avatars the host's event handler hands over, invitations, and the calls the game's
// requests make.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CSPelmar/PelmarInterfaceIOS.h"
#include "CSPelmar/PelmarSdk.h"
#include "OperationsFixture.h"
#include "zelk/Zelk.h"
#include "zelk/ZelkCore.h"

namespace {

using CSGame::PelmarInterfaceIOS;

// Both texts must be non-null because they go straight into strings. The mobile id is derived from
// the Quorvex id, so "1001" gives "m-1001", the owner the story tests look for. Without an avatar
// address the user's picture stays unset.
SocialUser User(const char* name, const char* quorvexId, const char* avatar = nullptr)
{
    SocialUser user;
    user.username = name;
    user.quorvexId = quorvexId;
    user.vymobileUserId = std::string("m-") + quorvexId;
    if (avatar != nullptr) {
        IdentityAvatar picture;
        picture.imageUrlMedium = avatar;
        user.avatar = picture;
    }
    return user;
}

// The list's order is kept, and the tests that read friends by index rely on it.
ZelkObjectRef Users(std::initializer_list<SocialUser> users)
{
    ZelkObject::Array array;
    for (const SocialUser& user : users)
        array.push_back(ZelkObject::MakeUser(user));
    return ZelkObject::MakeArray(std::move(array));
}

// Keeps added and removed names in one list, so a test can compare their order as well. A null
// name is written as "null", because appending a null pointer to a string is undefined.
struct Observer : CSGame::IPelmarFriendObserver {
    virtual ~Observer() = default;
    void FriendAdded(const char* name) override
    {
        mEvents.push_back(std::string("+") + (name ? name : "null"));
    }
    void FriendRemoved(const char* name) override
    {
        mEvents.push_back(std::string("-") + (name ? name : "null"));
    }
    std::vector<std::string> mEvents;
};

// Offers a landing page only while the flag is set. Clearing drops the flag and leaves the text,
// so a test sees from the flag alone that the bridge took the page.
struct Host : CSGame::IPelmarHost {
    virtual ~Host() = default;
    const char* GetPelmarLandingPage() override { return mbHasPage ? mPage.c_str() : nullptr; }
    void ClearPelmarLandingPage() override { mbHasPage = false; }
    void IncrementMessageDisplayCount(const char* type) override { mCounted.push_back(type); }
    std::string mPage;
    bool mbHasPage = false;
    std::vector<std::string> mCounted;
};

// Gives each test a newly constructed and prepared bridge with a recording observer and host. The
// signed-in user and both call logs live in the SDK, outside the fixture, so they are reset on
// both sides of a test; otherwise one test's calls would count in the next.
class PelmarBridge : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZelkReset();
        PelmarSdk::Reset();
        mBridge.Construct();
        mBridge.SetFriendObserver(&mObserver);
        mBridge.SetHost(&mHost);
        // A fatal failure here makes the framework skip the test body, so no test runs on an
        // unprepared bridge.
        ASSERT_TRUE(mBridge.Prepare());
    }
    void TearDown() override
    {
        // Released and destructed before the SDK is reset, and while the observer and host it was
        // given still exist.
        mBridge.Release();
        mBridge.Destruct();
        ZelkReset();
        PelmarSdk::Reset();
    }
    static void SignIn(const char* name, const char* quorvexId)
    {
        // Changes only the SDK's current user. The token, name and id follow at once, while
        // HasSignInChanged needs an Update to notice.
        ZelkSetCurrentUser(ZelkObject::MakeUser(User(name, quorvexId)));
    }
    static void SignOut() { ZelkSetCurrentUser(nullptr); }
    // Matches a whole log entry, arguments included, anywhere in the log; it says nothing about
    // order or how often the call was made.
    static bool Called(const std::string& call)
    {
        const std::vector<std::string>& calls = PelmarSdk::GetCallLog();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    // Destroyed after the observer and host declared below it, which is harmless because TearDown
    // has already destructed the bridge by then.
    PelmarInterfaceIOS mBridge;
    Observer mObserver;
    Host mHost;
};

TEST_F(PelmarBridge, TheTokenIsEmptyNeverNullWhileLoggedOutAndNeverLogged)
{
    // Set before anybody signs in, so the empty answer below comes from being logged out and not
    // from a lack of a token.
    PelmarSdk::SetAuthToken("pelmar-secret-token");
    ASSERT_NE(mBridge.GetAuthToken(), nullptr);
    EXPECT_STREQ(mBridge.GetAuthToken(), "") << "logged out";
    EXPECT_EQ(mBridge.GetUserName(), nullptr);
    EXPECT_EQ(mBridge.GetQuorvexId(), 0);
    SignIn("Ann", "1001");
    EXPECT_STREQ(mBridge.GetAuthToken(), "pelmar-secret-token");
    EXPECT_STREQ(mBridge.GetUserName(), "Ann");
    EXPECT_EQ(mBridge.GetQuorvexId(), 1001);
    PelmarSdk::SetAuthToken(nullptr);
    EXPECT_STREQ(mBridge.GetAuthToken(), "") << "signed in without a token";
    // The searched word is part of the token set above, so the token would be found even inside a
    // longer entry.
    for (const std::string& call : PelmarSdk::GetCallLog())
        EXPECT_EQ(call.find("secret"), std::string::npos) << call;
    for (const std::string& call : ZelkGetCallLog())
        EXPECT_EQ(call.find("secret"), std::string::npos) << call;
}

TEST_F(PelmarBridge, AnotherUserSetsSignInChangedForExactlyOneUpdateAndAllowsTheWelcomeAgain)
{
    SignIn("Ann", "1001");
    mBridge.Update();
    EXPECT_TRUE(mBridge.HasSignInChanged()) << "from nobody to Ann";
    // The id now equals the one the previous update saw, which ends the change.
    mBridge.Update();
    EXPECT_FALSE(mBridge.HasSignInChanged());
    mBridge.TriggerPelmarMessage();
    // The second request for the same user must add no log entry, hence the count of one below.
    mBridge.TriggerPelmarMessage();
    EXPECT_EQ(std::count(PelmarSdk::GetCallLog().begin(), PelmarSdk::GetCallLog().end(),
                         "TriggerPelmarMessage pelmar_logo_welcomeback"),
              1)
        << "once per user";

    SignOut();
    mBridge.Update();
    EXPECT_FALSE(mBridge.HasSignInChanged()) << "nobody signed in: no id is compared";
    // The log is not cleared in between, so the count below is a running total: one welcome for
    // Ann and one for Bob.
    SignIn("Bob", "2002");
    mBridge.Update();
    EXPECT_TRUE(mBridge.HasSignInChanged());
    mBridge.Update();
    EXPECT_FALSE(mBridge.HasSignInChanged());
    mBridge.TriggerPelmarMessage();
    EXPECT_EQ(std::count(PelmarSdk::GetCallLog().begin(), PelmarSdk::GetCallLog().end(),
                         "TriggerPelmarMessage pelmar_logo_welcomeback"),
              2)
        << "the new user is welcomed";
}

// Over the SDK's own social functions, which make the signed-in user afresh for each look: the
// update reads the user's id while it still holds it (the user of the harness, Quorvex id 9001).
TEST_F(PelmarBridge, AnUpdateReadsTheSignedInUserOfTheSdksSocialFunctions)
{
    zelkTest::OperationsHarness harness;
    ZelkAttachCore(&harness.sdk());
    ZelkAttachSocialControl(harness.mpControl.get());
    ZelkAttachSocialFunctions(&harness.functions(), [](const std::vector<std::string>&) { return 0; });
    ASSERT_TRUE(PelmarSdk::IsLoggedIn());
    mBridge.Update();
    EXPECT_TRUE(mBridge.HasSignInChanged()) << "from nobody to the harness's user";
    mBridge.Update();
    EXPECT_FALSE(mBridge.HasSignInChanged()) << "the same id read again";
    EXPECT_EQ(mBridge.GetQuorvexId(), 9001);
    // Done here and not left to TearDown: the harness is a local that is gone by then, and the SDK
    // was given pointers into it.
    ZelkReset();
}

TEST_F(PelmarBridge, UpdatesAndSignInQueriesCallNothingOfTheSdk)
{
    // The game polls these every frame: a call logged each time would grow the SDK's log for ever.
    SignIn("Ann", "1001");
    mBridge.Update();
    // Taken after the first update, so whatever signing in and noticing the new user logged is
    // already in the baseline.
    const size_t calls = ZelkGetCallLog().size();
    for (int frame = 0; frame < 100; ++frame) {
        mBridge.Update();
        EXPECT_TRUE(mBridge.IsSignedIn());
    }
    EXPECT_EQ(ZelkGetCallLog().size(), calls);
}

TEST_F(PelmarBridge, ASwitchInsideTheOpenUiShowsAtTheFirstUpdateAfterItCloses)
{
    SignIn("Ann", "1001");
    mBridge.Update();
    mBridge.SetUIOpen(true);
    SignIn("Bob", "2002");
    // With the UI open the new id is left unreported. Ann must remain the user compared against,
    // or the update after closing would find no difference.
    mBridge.Update();
    EXPECT_FALSE(mBridge.HasSignInChanged());
    mBridge.SetUIOpen(false);
    mBridge.Update();
    EXPECT_TRUE(mBridge.HasSignInChanged());
}

TEST_F(PelmarBridge, AvatarAddressesAreFoundByNameWithoutCaseInOrder)
{
    SignIn("Ann", "1001");
    mBridge.SetLocalPlayerProfileData(
        ZelkObject::MakeUser(User("Ann", "1001", "http://a/ann-local"))->AsData());
    mBridge.StartFriendsEnumeration();
    EXPECT_FALSE(mBridge.HasFriendsEnumerationFinished());
    // The friend "ann" shares her name with the local profile but has another address, so the
    // lookup below shows which source wins.
    const ZelkObjectRef friends =
        Users({User("BobTheBuilder", "2002", "http://a/bob"), User("ann", "1001", "x")});
    mBridge.FriendEnumerationFinished(5001, friends->AsData());
    EXPECT_TRUE(mBridge.HasFriendsEnumerationFinished());
    mBridge.FetchAvatarURL(3003);
    EXPECT_FALSE(mBridge.HasFetchAvatarURLFinished());
    // Fetched avatars arrive as a dictionary with the users under "userInfo", unlike the friends,
    // which arrive as a bare array.
    const ZelkObjectRef avatars =
        ZelkObject::MakeDictionary({{"userInfo", Users({User("Cy", "3003", "http://a/cy")})}});
    mBridge.SetFetchAvatarURLData(1, avatars->AsData());
    EXPECT_TRUE(mBridge.HasFetchAvatarURLFinished());

    EXPECT_STREQ(mBridge.GetAvatarURL("bobthebuilder"), "http://a/bob");
    // Two entries match this name when case is ignored: the local profile and the friend with
    // address "x".
    EXPECT_STREQ(mBridge.GetAvatarURL("ANN"), "http://a/ann-local") << "the local profile first";
    EXPECT_STREQ(mBridge.GetAvatarURL("cy"), "http://a/cy");
    EXPECT_EQ(mBridge.GetAvatarURL("Dee"), nullptr);
    // Cy came from the avatar fetch and is not counted as a friend.
    EXPECT_EQ(mBridge.GetNumFriends(), 2);
    EXPECT_STREQ(mBridge.GetFriendUsername(0), "BobTheBuilder");
    EXPECT_STREQ(mBridge.GetFriendQuorvexId(1), "1001");
    // Valid indices are 0 and 1; one past the end gives null.
    EXPECT_EQ(mBridge.GetFriendUsername(2), nullptr);
    EXPECT_TRUE(std::find(ZelkGetCallLog().begin(), ZelkGetCallLog().end(), "GetAvatarsByUserIds [3003]") !=
                ZelkGetCallLog().end());
}

TEST_F(PelmarBridge, LoggingOutDropsEveryAnswerAndRequestAtTheNextUpdate)
{
    SignIn("Ann", "1001");
    mBridge.FriendEnumerationFinished(1, Users({User("Bob", "2002", "http://a/bob")})->AsData());
    // Started after a list has already been delivered, so at logout there is both an old answer
    // and an open request to drop.
    mBridge.StartFriendsEnumeration();
    mBridge.InviteFriend(77);
    SignOut();
    mBridge.Update();
    EXPECT_EQ(mBridge.GetNumFriends(), 0);
    // No answer ever came for this request. It must still read as finished, or a game waiting for
    // it would wait for ever after a logout; the same holds for the invitation.
    EXPECT_TRUE(mBridge.HasFriendsEnumerationFinished());
    EXPECT_TRUE(mBridge.HasFriendInviteBeenSent());
    EXPECT_EQ(mBridge.GetAvatarURL("Bob"), nullptr);
}

TEST_F(PelmarBridge, OneInvitationAtATimeAndAnAnswerWithoutDataFails)
{
    SignIn("Ann", "1001");
    mBridge.InviteFriend(42);
    mBridge.InviteFriend(43);
    EXPECT_TRUE(Called("InviteFriend 42 0 (null)"));
    EXPECT_FALSE(Called("InviteFriend 43 0 (null)")) << "ignored while the first runs";
    EXPECT_FALSE(mBridge.HasFriendInviteBeenSent());
    // An answer without data still ends the invitation, which is what lets the next one start, but
    // it does not count as a success.
    mBridge.FriendInviteSent(5001, nullptr);
    EXPECT_TRUE(mBridge.HasFriendInviteBeenSent());
    EXPECT_FALSE(mBridge.DidFriendInviteSucceed());
    mBridge.InviteFriend(43);
    mBridge.FriendInviteSent(5002, ZelkObject::MakeUser(User("Cy", "43"))->AsData());
    EXPECT_TRUE(mBridge.DidFriendInviteSucceed());
}

TEST_F(PelmarBridge, FriendChangesReachTheObserverByUserName)
{
    mBridge.FriendAdded(ZelkObject::MakeUser(User("Cy", "3003"))->AsData());
    // A removal without user data still reaches the observer, with a null name.
    mBridge.FriendRemoved(nullptr);
    EXPECT_EQ(mObserver.mEvents, (std::vector<std::string>{"+Cy", "-null"}));
}

TEST_F(PelmarBridge, TheIconHidesOnceTheServerIsUnavailableAndShowsAStoredLandingPageOnce)
{
    mHost.mPage = "vypelmar://inbox";
    mHost.mbHasPage = true;
    mBridge.ShowPelmarIcon(true);
    // The host's page goes into the address argument. The fourth argument is 0 for the icon, where
    // the sign-in and add-friend requests pass 1.
    EXPECT_TRUE(Called("ShowPelmarUI 0 3 0xFFFFFFFF 0 vypelmar://inbox 0 0"));
    EXPECT_FALSE(mHost.mbHasPage) << "the page is taken once";
    mBridge.ShowPelmarIcon(true);
    // The first call cleared the host's page, so the same request now carries no address.
    EXPECT_TRUE(Called("ShowPelmarUI 0 3 0xFFFFFFFF 0 (null) 0 0"));
    mBridge.ShowPelmarIcon(false);
    EXPECT_EQ(PelmarSdk::GetCallLog().back(), "HidePelmarUI");
    mBridge.SetPelmarServerUnavailable();
    mBridge.ShowPelmarIcon(true);
    // One hide comes from passing false above, the other from the request to show the icon after
    // the server became unavailable.
    EXPECT_EQ(std::count(PelmarSdk::GetCallLog().begin(), PelmarSdk::GetCallLog().end(), "HidePelmarUI"), 2);
}

TEST_F(PelmarBridge, TheGamesRequestsReachTheSdkWithTheirFixedTexts)
{
    SignIn("Ann", "1001");
    mBridge.PostPelmarAchievement("first_crash");
    mBridge.PostNewsFeedStory("big_jump", nullptr);
    mBridge.ShowPelmarLogoMessage("promo", nullptr);
    mBridge.ShowSignInUI();
    mBridge.ShowAddFriendUI();
    mBridge.ShowMoreGames();
    // The stories are posted under the mobile id "m-1001", not the Quorvex id. Each entry is
    // looked up separately, so the order of the calls is not checked.
    for (const char* call :
         {"PostStory m-1001 pelmar_achievement first_crash", "PostStory m-1001 pelmar_news big_jump",
          "TriggerPelmarMessage promo", "ShowPelmarUI 0 3 0xFFFFFFFF 1 (null) 0 0",
          "ShowPelmarUI 0 3 0xFFFFFFFF 1 vypelmar://friends/addfriends 0 0", "ShowMoreGames menu"})
        EXPECT_TRUE(Called(call)) << call;
    // Only the logo message is counted with the host; the achievement and the news story are not.
    EXPECT_EQ(mHost.mCounted, std::vector<std::string>{"promo"});
    EXPECT_EQ(mBridge.GetRequests().front(), "PostPelmarAchievement first_crash");

    SignOut();
    // Lets the bridge notice the logout before the message is asked for.
    mBridge.Update();
    mBridge.TriggerPelmarMessage();
    EXPECT_TRUE(std::find(ZelkGetCallLog().begin(), ZelkGetCallLog().end(), "TriggerGlobalPelmarMessage") !=
                ZelkGetCallLog().end())
        << "nobody signed in: the global message";
}

} // namespace

namespace {

// The SDK's UI, its logo messages and the more-games page are the SDK's own functions: they reach
// its function interface, which opens nothing while the host has attached no social UI.
TEST_F(PelmarBridge, TheUiMessagesAndMoreGamesReachTheSdksFunctionInterface)
{
    SignIn("Ann", "1001");
    mBridge.ShowSignInUI();
    mBridge.ShowAddFriendUI();
    mBridge.ShowPelmarIcon(true);
    mBridge.ShowPelmarIcon(false);
    mBridge.ShowPelmarLogoMessage("promo", nullptr);
    mBridge.ShowMoreGames();
    const std::vector<std::string>& calls = ZelkGetCallLog();
    // In the order of the requests above. The last value is true for sign-in and add-friend and
    // false for the icon.
    const std::vector<std::string> expected = {"ShowPelmarUI 0 3 true",      "ShowPelmarUI 0 3 true",
                                               "ShowPelmarUI 0 3 false",     "HidePelmarUI",
                                               "TriggerPelmarMessage promo", "ShowMoreGames menu"};
    std::vector<std::string> reached;
    // Other entries, such as reads of the current user, may lie between these, so the log is
    // filtered first and then compared in order.
    for (const std::string& call : calls)
        if (std::find(expected.begin(), expected.end(), call) != expected.end())
            reached.push_back(call);
    EXPECT_EQ(reached, expected);
    EXPECT_EQ(PelmarSdk::ShowPelmarUI(0, 3, 0xFFFFFFFFu, true, nullptr, 0, 0), 0) << "no UI to open";
    EXPECT_EQ(PelmarSdk::DeliverPending(), 0) << "nothing of these waits with the stand-in";
    EXPECT_FALSE(mBridge.IsPelmarUIOpen());
}

} // namespace

namespace {

// A whole session's achievements and UI changes keep only the newest entries in each log, so the
// logs hold a fixed amount of memory however long the game runs.
TEST_F(PelmarBridge, ASessionsCallsKeepOnlyTheNewestEntriesOfEachLog)
{
    SignIn("Ann", "1001");
    // Builds the same text for the call and for the expected entry, so both sides number alike.
    const auto numbered = [](const char* text, int number) {
        return std::string(text).append(std::to_string(number));
    };
    // Ten more than a log holds: entries 0 to 9 must go and entry 10 becomes the oldest.
    const int count = PelmarInterfaceIOS::KI_LOG_ENTRIES + 10;
    for (int i = 0; i < count; ++i) {
        mBridge.PostPelmarAchievement(numbered("a", i).c_str());
        // Even numbers open the UI and odd ones close it, so a report's value tells which turn it
        // came from.
        mBridge.SetUIOpen(i % 2 == 0);
    }
    const std::vector<std::string>& requests = mBridge.GetRequests();
    ASSERT_EQ(requests.size(), size_t(PelmarInterfaceIOS::KI_LOG_ENTRIES));
    EXPECT_EQ(requests.front(), "PostPelmarAchievement a10") << "the oldest ten dropped";
    EXPECT_EQ(requests.back(), numbered("PostPelmarAchievement a", count - 1));
    const std::vector<PelmarInterfaceIOS::Report>& reports = mBridge.GetReports();
    ASSERT_EQ(reports.size(), size_t(PelmarInterfaceIOS::KI_LOG_ENTRIES));
    // Turn 10 is even, so the oldest report kept must be an opening.
    EXPECT_EQ(reports.front().mbValue, true) << "report 10 opened the UI";
    EXPECT_EQ(reports.back().mbValue, (count - 1) % 2 == 0);
    // The SDK's calls: each story, and the current user read for its owner.
    EXPECT_EQ(PelmarSdk::GetCallLog().size(), fnd::CallLog::K_DEFAULT_ENTRIES);
    EXPECT_EQ(PelmarSdk::GetCallLog().back(), numbered("PostStory m-1001 pelmar_achievement a", count - 1));
    EXPECT_EQ(ZelkGetCallLog().size(), fnd::CallLog::K_DEFAULT_ENTRIES);
    // Each story reads the current user to find its owner, so that read is the last entry here.
    EXPECT_EQ(ZelkGetCallLog().back(), "GetCurrentUser");
}

} // namespace
