#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "zelkcore/RequestBuilder.h"
#include "zelksocial/SocialStack.h"

using namespace zelk;
using zelkTest::SocialHarness;

namespace {

TEST(SocialStackTest, TheStackAnswersTheCoreHooksAndPutsBackTheEarlierOnes)
{
    SocialHarness harness;
    CoreSdk& sdk = harness.mCore.sdk();
    std::vector<int> seen;
    sdk.replies().otherState = [&seen](const ResponseRecord& response, const fnd::Value&, int) {
        seen.push_back(response.state);
    };
    sdk.requests().socialAuthToken = [] { return std::optional<std::string>("earlier"); };
    harness.wire();
    RequestBuilder& requests = sdk.requests();
    SocialStack& stack = *harness.mpStack;

    // Before anyone signs in: no id, no token, no cache, so the friend list counts as changed.
    EXPECT_EQ(requests.socialOwnQuorvexId(), std::nullopt);
    EXPECT_EQ(requests.socialAuthToken(), std::nullopt);
    EXPECT_FALSE(requests.socialLoggedIn());
    EXPECT_EQ(stack.cache(), nullptr);
    EXPECT_TRUE(requests.friendListUpdatedSinceFeeds());

    harness.signIn("secret");
    ASSERT_NE(stack.cache(), nullptr);
    EXPECT_EQ(requests.socialOwnQuorvexId(), std::optional<std::string>("9001"));
    EXPECT_EQ(requests.socialAuthToken(), std::optional<std::string>("secret"));
    EXPECT_TRUE(requests.socialLoggedIn()) << "the message request says a player is signed in";
    EXPECT_TRUE(requests.friendListUpdatedSinceFeeds()) << "no friend list stored";
    stack.cache()->setCachedAllFriendsIds({"1"});
    stack.cache()->updateNewsFeeds(NewsFeed());
    EXPECT_FALSE(requests.friendListUpdatedSinceFeeds()) << "the list is no newer than the feed";
    harness.mNow += 1;
    stack.cache()->setCachedAllFriendsIds({"1", "2"});
    EXPECT_TRUE(requests.friendListUpdatedSinceFeeds());

    // States the content replies do not know go on to the hook that was there before.
    ResponseRecord response;
    response.state = 77;
    response.response = "{}";
    sdk.replies().handle(response);
    EXPECT_EQ(seen, std::vector<int>{77});

    sdk.replies().updateSwitches(true, false, false, true);
    EXPECT_TRUE(stack.switches().isDisabled(ServerSwitch::LoginDisabled));
    EXPECT_TRUE(stack.switches().isDisabled(ServerSwitch::LogoDisabled));
    EXPECT_FALSE(stack.switches().isDisabled(ServerSwitch::UiDisabled));
    EXPECT_EQ(stack.switches().stamp(ServerSwitch::UiDisabled),
              std::optional<fnd::Date>(fnd::Date{harness.mNow}));

    harness.service().stop();
    EXPECT_EQ(stack.cache(), nullptr) << "the stopped service let its cache go";
    EXPECT_TRUE(requests.friendListUpdatedSinceFeeds());

    harness.mpStack.reset();
    ASSERT_TRUE(requests.socialAuthToken);
    EXPECT_EQ(requests.socialAuthToken(), std::optional<std::string>("earlier"));
    EXPECT_FALSE(requests.socialOwnQuorvexId);
    EXPECT_FALSE(requests.socialLoggedIn);
    EXPECT_FALSE(requests.friendListUpdatedSinceFeeds);
    EXPECT_FALSE(sdk.replies().updateSwitches);
    sdk.replies().handle(response);
    EXPECT_EQ(seen, (std::vector<int>{77, 77})) << "the earlier hook is back";
}

} // namespace
