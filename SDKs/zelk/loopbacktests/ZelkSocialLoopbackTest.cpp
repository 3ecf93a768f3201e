// The SDK's game-facing social calls over the social functions of a core with a signed-in user
// (Quorvex id 9001, Haldrim id "500"), with the user, friends and avatar services the loopback test
// server over libcurl: the friends list and avatars reach the game's handler as users, the signed-in
// user and the auth token come from the social service (the token never into the call log), and a
// core without social functions answers each social request with its failure event on a later turn.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "OperationsFixture.h"
#include "zelk/Zelk.h"
#include "zelk/ZelkCore.h"

namespace {

using zelkTest::OperationsHarness;

// One event as the handler heard it. The data is held by reference because the SDK's object
// otherwise ends when the handler returns, and the tests read it later.
struct HeardSocialEvent {
    int event;
    int requestId;
    ZelkObjectRef data;
};
// Global because HearSocial is a plain function pointer with no room for a fixture; the fixture
// clears it before and after each test.
std::vector<HeardSocialEvent> gHeardSocial;

void HearSocial(MTX_EventID event, int requestId, void* data)
{
    gHeardSocial.push_back({event, requestId, ZelkObject::FromData(data)});
}

// Finds the first event heard for the id, or null. The pointer goes into gHeardSocial, so it must
// not be kept across another turn of the run loop or a clear().
const HeardSocialEvent* HeardFor(int requestId)
{
    for (const HeardSocialEvent& heard : gHeardSocial)
        if (heard.requestId == requestId)
            return &heard;
    return nullptr;
}

// The users of an event's list under the key.
std::vector<const SocialUser*> UsersIn(const ZelkObjectRef& data, const char* key)
{
    std::vector<const SocialUser*> users;
    const ZelkObject* list = data ? data->Get(key) : nullptr;
    if (list == nullptr || list->GetArray() == nullptr)
        return users;
    // An item that is no user keeps its place as null, so size checks still count it and callers
    // check each pointer before use.
    for (const ZelkObjectRef& item : *list->GetArray())
        users.push_back(item ? item->GetUser() : nullptr);
    return users;
}

class ZelkSocialLoopbackTest : public testing::Test {
protected:
    ZelkSocialLoopbackTest()
    {
        // The SDK's state is one static object that outlives a test, so it is emptied before this
        // fixture attaches its own core, control and lookup.
        ZelkReset();
        gHeardSocial.clear();
        ZelkAttachCore(&mHarness.sdk());
        ZelkAttachSocialControl(mHarness.mpControl.get());
        ZelkAttachSocialFunctions(&mHarness.functions(), [this](const std::vector<std::string>& ids) {
            mLookedUp.push_back(ids);
            return 4321;
        });
        RegisterHandler(&HearSocial);
    }
    ~ZelkSocialLoopbackTest() override
    {
        // Runs before the members are destroyed, so the SDK lets go of the core and of the lookup
        // that captures this while both still exist.
        ZelkReset();
        gHeardSocial.clear();
    }
    // Turns the harness's loop until the answer is recorded. Callers assert the result, because
    // they dereference HeardFor() next and it is null when nothing came.
    bool RunUntilHeard(int requestId)
    {
        return mHarness.runUntil([requestId] { return HeardFor(requestId) != nullptr; }, 60.0);
    }

    OperationsHarness mHarness{true};
    // One entry for each call of the attached lookup, holding the ids it was given.
    std::vector<std::vector<std::string>> mLookedUp;
};

} // namespace

TEST_F(ZelkSocialLoopbackTest, TheFriendsListReachesTheGameAsUsersOfTheServices)
{
    mHarness.route("GET", OperationsHarness::K_FRIEND_IDS, {OperationsHarness::friendIds({"11", "12"})});
    mHarness.route("POST", OperationsHarness::K_USER_INFO,
                   {OperationsHarness::userInfo({{"11", "711", "Bob"}, {"12", "712", "alice"}})});
    const int id = GetFriendList(false);
    EXPECT_EQ(HeardFor(id), nullptr) << "never answered inside the call";
    ASSERT_TRUE(RunUntilHeard(id));
    const HeardSocialEvent& heard = *HeardFor(id);
    EXPECT_EQ(heard.event, MTX_EVENT_FRIEND_LIST_DONE);
    const std::vector<const SocialUser*> friends = UsersIn(heard.data, "friendsList");
    ASSERT_EQ(friends.size(), 2u);
    ASSERT_TRUE(friends[0] && friends[1]) << "each friend is a user, not a dictionary";
    // The ids came as 11, 12, yet alice stands before Bob. A plain byte comparison would also put
    // Bob first, since 'B' is 66 and 'a' is 97, so this pins an order by name that ignores case.
    EXPECT_EQ(friends[0]->displayname, "alice");
    EXPECT_EQ(friends[0]->quorvexId, "12");
    EXPECT_EQ(friends[0]->vymobileUserId, "712");
    EXPECT_EQ(friends[1]->displayname, "Bob");
}

TEST_F(ZelkSocialLoopbackTest, AvatarsComeFromTheAvatarServiceAndTheLookupGoesToTheAttachedOne)
{
    mHarness.route("GET", "/avatar/user/9001/avatars", {OperationsHarness::userAvatars("9001", 5)});
    const int id = GetAvatarsByUserIds({"9001"});
    ASSERT_TRUE(RunUntilHeard(id));
    const HeardSocialEvent& heard = *HeardFor(id);
    ASSERT_EQ(heard.event, MTX_EVENT_AVATARS_DONE);
    const std::vector<const SocialUser*> users = UsersIn(heard.data, "userInfo");
    ASSERT_EQ(users.size(), 1u);
    ASSERT_NE(users[0], nullptr);
    EXPECT_EQ(users[0]->quorvexId, "9001");
    ASSERT_TRUE(users[0]->avatar.has_value());
    EXPECT_EQ(users[0]->avatar->avatarId, 5);
    EXPECT_EQ(users[0]->avatar->imageUrlMedium, "m");

    // 4321 is the fixture lookup's fixed answer, so this shows its return value passing through
    // unchanged, and mLookedUp shows both ids arriving in order in a single call.
    EXPECT_EQ(IsAppUser({"711", "712"}), 4321);
    EXPECT_EQ(mLookedUp, (std::vector<std::vector<std::string>>{{"711", "712"}}));
}

TEST_F(ZelkSocialLoopbackTest, TheSignedInUserAndTokenAreTheServicesAndTheTokenIsNeverLogged)
{
    // A distinctive text is needed for the log search below: an empty token would be found at
    // position 0 of each entry.
    mHarness.service().setAuthToken("secret-token-77");
    ASSERT_TRUE(IsLoggedIn());
    const ZelkObjectRef user = GetCurrentUser();
    ASSERT_TRUE(user && user->GetUser());
    EXPECT_EQ(user->GetUser()->quorvexId, "9001");
    EXPECT_EQ(user->GetUser()->vymobileUserId, "500");
    EXPECT_EQ(GetQuorvexAuthToken(), "secret-token-77");
    for (const std::string& call : ZelkGetCallLog())
        EXPECT_EQ(call.find("secret-token-77"), std::string::npos) << call;

    mHarness.service().setLoggedIn(false);
    EXPECT_FALSE(IsLoggedIn());
    EXPECT_EQ(GetCurrentUser(), nullptr);
    EXPECT_EQ(GetQuorvexAuthToken(), "") << "no token without a signed-in user";
}

TEST_F(ZelkSocialLoopbackTest, ACoreWithoutSocialFunctionsAnswersEachSocialRequestWithItsFailure)
{
    // Only the functions go while the core stays attached, so the requests reach the refusal and
    // not the branch for no core, which gives a local id and no event.
    ZelkAttachSocialFunctions(nullptr, nullptr);
    const struct {
        const char* name;
        std::function<int()> call;
        int failure;
    } cases[] = {
        {"IsAppUser", [] { return IsAppUser({"711"}); }, MTX_EVENT_IS_APP_USER_FAILED},
        {"GetAvatarsByUserIds", [] { return GetAvatarsByUserIds({"9001"}); }, MTX_EVENT_AVATARS_FAILED},
        {"GetFriendList", [] { return GetFriendList(true); }, MTX_EVENT_FRIEND_LIST_FAILED},
        {"InviteFriend", [] { return InviteFriend("41", 1, nullptr); }, MTX_EVENT_INVITE_FAILED},
        {"PostStory", [] { return PostStory("500", "news", "tpl"); }, MTX_EVENT_STORY_FAILED},
    };
    for (const auto& c : cases) {
        // Events of the previous case are dropped, so an id can match only what its own case
        // caused.
        gHeardSocial.clear();
        const int id = c.call();
        EXPECT_EQ(HeardFor(id), nullptr) << c.name << ": never answered inside the call";
        ASSERT_TRUE(RunUntilHeard(id)) << c.name;
        EXPECT_EQ(HeardFor(id)->event, c.failure) << c.name;
        // The code is read as text because ZelkObjectFromValue hands numbers to the game as
        // strings.
        const ZelkObject* code = HeardFor(id)->data ? HeardFor(id)->data->Get("errorCode") : nullptr;
        ASSERT_TRUE(code && code->GetString()) << c.name;
        EXPECT_EQ(*code->GetString(), "-21003") << c.name;
    }
    EXPECT_EQ(mHarness.requestCount(), 0u) << "nothing was sent";
}
