// The content operations against the routed in-memory servers: news feeds with the friend list or
// the owners' users first, story posts and deletions, and the disabled message with its fallback
// to the application bundle's page.

#include <gtest/gtest.h>

#include <algorithm>

#include "OperationsFixture.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelksocial/ContentOperations.h"
#include "zelksocial/ContentReplies.h"
#include "zelksocial/SocialCache.h"

namespace {

using zelkTest::OperationsHarness;

constexpr const char* K_FEEDS = "/m2u/api/core/getUserFeedsForAllGames";
constexpr const char* K_DISABLED = "/m2u/api/core/getRegistrationMessages";
// A valid reply without stories, for tests that look at the request and the event rather than at
// the feed.
constexpr const char* K_FEED_REPLY = R"({"resultCode":0,"newsFeed":[]})";

class ContentOperationsTest : public testing::Test {
protected:
    zelk::SocialFunctions& functions() { return mHarness.functions(); }
    bool runUntilAnswered(int requestId)
    {
        return mHarness.runUntil([&] { return mHarness.answered(requestId); });
    }
    std::shared_ptr<zelk::RegistrationMessage> disabledMessage(int requestId)
    {
        // The request has to be answered before this is called. Null comes back when the data
        // holds no list, the list is empty or its first entry is not a RegistrationMessage.
        const fnd::Dictionary* d = mHarness.eventFor(requestId)->data.asDictionary();
        const fnd::Array* list = d ? (*d)["registrationMessagesData"].asArray() : nullptr;
        return list && !list->empty() ? list->front().asObjectOf<zelk::RegistrationMessage>() : nullptr;
    }

    OperationsHarness mHarness;
};

// Page -1 overrides the size that was passed: the call gives 25, yet the query asks for page 0
// with 200 entries, and the cache keeps 200 as its feed page size.
TEST_F(ContentOperationsTest, FeedsOfPageMinusOneAskForPageZeroWith200Entries)
{
    // Makes owner 711 known beforehand, which is why no user info request is expected.
    mHarness.cacheUser("11", "711", "Bob");
    mHarness.route("GET", K_FEEDS, {K_FEED_REPLY});
    const int id = functions().getUserFeeds(std::string("711"), std::nullopt, true, -1, 25, std::nullopt);
    ASSERT_TRUE(runUntilAnswered(id));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{42});
    const std::string query = mHarness.queryOf(K_FEEDS);
    EXPECT_NE(query.find("&page=0&pageSize=200"), std::string::npos) << query;
    EXPECT_NE(query.find("owners=711"), std::string::npos) << query;
    EXPECT_EQ(mHarness.cache()->mFeedPageSize, 200);
    EXPECT_EQ(mHarness.countOf(OperationsHarness::K_USER_INFO), 0u) << "the owner is cached";
}

// Without owners the friend list supplies them: ids 11 and 12 are read, then their user info, and
// a friend's uid becomes an owner. Friend 12 has no uid and is left out.
TEST_F(ContentOperationsTest, FeedsWithoutOwnersReadTheFriendListAndAskForThoseWithAnId)
{
    mHarness.route("GET", OperationsHarness::K_FRIEND_IDS, {OperationsHarness::friendIds({"11", "12"})});
    mHarness.route("POST", OperationsHarness::K_USER_INFO,
                   {R"({"resultCode":0,"userInfo":[{"quorvexId":"11","uid":"711","displayName":"Bob"},)"
                    R"({"quorvexId":"12","displayName":"NoId"}]})"});
    mHarness.route("GET", K_FEEDS, {K_FEED_REPLY});
    const int id = functions().getUserFeeds(std::nullopt, std::nullopt, true, 0, 25, std::nullopt);
    ASSERT_TRUE(runUntilAnswered(id));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{42});
    EXPECT_EQ(mHarness.countOf(OperationsHarness::K_FRIEND_IDS), 1u);
    const std::string query = mHarness.queryOf(K_FEEDS);
    // The & after 711 shows that the owners end there; a search for 711 alone would also accept
    // more owners behind it.
    EXPECT_NE(query.find("owners=711&"), std::string::npos) << query;
}

// Owners the cache does not know are asked for first; with the log on, the count of the users
// that came back is logged once.
TEST_F(ContentOperationsTest, FeedsOfUnknownOwnersAskForThemAndLogHowManyCame)
{
    std::vector<std::string> lines;
    mHarness.sdk().log().setEnabled(true);
    // The sink holds a reference to the local vector, while the harness outlives the test body, so
    // the sink is taken off again before the checks.
    mHarness.sdk().log().setSink([&lines](const std::string& line) { lines.push_back(line); });
    mHarness.route("POST", OperationsHarness::K_USER_INFO,
                   {R"({"resultCode":0,"userInfo":[{"quorvexId":"11","uid":"711","displayName":"Bob"},)"
                    R"({"quorvexId":"12","uid":"712","displayName":"Ann"}]})"});
    mHarness.route("GET", K_FEEDS, {K_FEED_REPLY});
    const int id = functions().getUserFeeds(std::string("711,712"), std::nullopt, true, 0, 25, std::nullopt);
    ASSERT_TRUE(runUntilAnswered(id));
    mHarness.sdk().log().setSink(nullptr);
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{42});
    EXPECT_EQ(mHarness.countOf(OperationsHarness::K_USER_INFO), 1u);
    // The whole line has to match, the number 2 included, and it has to appear exactly once.
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "STATE_WAITING_FOR_USER_INFO m_SocialUsersIds = 2 users"), 1);
}

// With no owners given, the friend list is the first step. Its 503 ends the operation with 36 and
// null data before a feed request is made.
TEST_F(ContentOperationsTest, FeedsEndWithTheNetworkErrorWhenTheFriendListCannotBeReached)
{
    mHarness.mpHttp->route("GET", OperationsHarness::K_FRIEND_IDS, {{503, "busy"}});
    const int id = functions().getUserFeeds(std::nullopt, std::nullopt, true, 0, 25, std::nullopt);
    ASSERT_TRUE(runUntilAnswered(id));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{36});
    EXPECT_TRUE(mHarness.eventFor(id)->data.isNull());
    EXPECT_EQ(mHarness.countOf(K_FEEDS), 0u);
}

// Without an owner the story ends with 46 and code -2000, and no story route is set up at that
// point. The same call with owner 500 then succeeds on the server's reply.
TEST_F(ContentOperationsTest, AStoryWithoutAnOwnerFailsWith2000AndAPostedOneSucceeds)
{
    const int orphan = functions().postStory(std::nullopt, std::string("c"), std::string("t"), {},
                                             std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(runUntilAnswered(orphan));
    EXPECT_EQ(mHarness.eventsOf(orphan), std::vector<int>{46});
    EXPECT_EQ(OperationsHarness::text(mHarness.eventFor(orphan)->data, "errorCode"), "-2000");

    mHarness.route("POST", OperationsHarness::K_POST_STORY, {R"({"resultCode":0})"});
    const int posted = functions().postStory(std::string("500"), std::string("c"), std::string("t"), {},
                                             std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(runUntilAnswered(posted));
    EXPECT_EQ(mHarness.eventsOf(posted), std::vector<int>{45});
}

// The page belongs to a language: its name ends in en, and the language is set to match before the
// call. The caller does not see the server's failure, since the result is 291 with resultCode 0;
// the message type is what marks the page as local.
TEST_F(ContentOperationsTest, TheDisabledMessageFallsBackToTheBundlesPageWhenTheServerFails)
{
    mHarness.mSocial.mCore.mFolder.WriteFile("bundle/pelmar_disabled_message_en.html",
                                             "<p>Closed for now</p>");
    mHarness.sdk().setLanguage(std::string("en"));
    mHarness.mpHttp->route("GET", K_DISABLED, {{500, "down"}});
    const int id = functions().getPelmarDisabledMessage();
    ASSERT_TRUE(runUntilAnswered(id));
    EXPECT_EQ(mHarness.eventsOf(id), std::vector<int>{291});
    auto message = disabledMessage(id);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->m_message, fnd::Value("<p>Closed for now</p>"));
    EXPECT_EQ(message->m_type, zelk::CRGetPelmarDisabledMessage::K_LOCAL_MESSAGE_TYPE);
    EXPECT_EQ(OperationsHarness::text(mHarness.eventFor(id)->data, "resultCode"), "0");
}

// Leaves open which failure event is raised. It just must not be the success event 291, and no
// message may come with it.
TEST_F(ContentOperationsTest, WithoutAPageOrACachedMessageAFailedServerIsReported)
{
    mHarness.mpHttp->route("GET", K_DISABLED, {{500, "down"}});
    const int id = functions().getPelmarDisabledMessage();
    ASSERT_TRUE(runUntilAnswered(id));
    EXPECT_NE(mHarness.eventsOf(id), std::vector<int>{291});
    EXPECT_EQ(disabledMessage(id), nullptr);
}

// The first call stores the server's message. The route is then replaced by a failing one and no
// page was written to the bundle, so the second answer has to come from the cache.
TEST_F(ContentOperationsTest, TheServersDisabledMessageIsCachedAndServesWhenTheServerFailsLater)
{
    mHarness.route(
        "GET", K_DISABLED,
        {R"({"resultCode":0,"registrationMessages":[{"messageId":5,"message":"From server","type":13}]})"});
    const int first = functions().getPelmarDisabledMessage();
    ASSERT_TRUE(runUntilAnswered(first));
    EXPECT_EQ(mHarness.eventsOf(first), std::vector<int>{291});

    mHarness.mpHttp->route("GET", K_DISABLED, {{500, "down"}});
    const int second = functions().getPelmarDisabledMessage();
    ASSERT_TRUE(runUntilAnswered(second));
    EXPECT_EQ(mHarness.eventsOf(second), std::vector<int>{291});
    auto message = disabledMessage(second);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->m_message, fnd::Value("From server"));
}

} // namespace
