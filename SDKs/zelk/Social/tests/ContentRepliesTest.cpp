/*
 * Checks how server replies turn into events. A test wraps a JSON text in a ResponseRecord with a
 * state number, hands it to the SDK's reply handler, on which ContentReplies is installed, and
 * looks at the event and its data. The loop is moved forward before events are read, so that
 * delayed ones arrive too. News feeds go through the social cache, so there the order of the
 * replies matters. The last test runs sixteen states with the same three replies and adds a
 * chained request, to show whether it or the game gets the event.
 */
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "fnd/Conversions.h"
#include "fnd/Json.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelkcore/RequestBuilder.h"
#include "zelksocial/ContentReplies.h"

using namespace zelk;
using zelkTest::SocialHarness;

namespace {

class ContentRepliesTest : public testing::Test {
protected:
    ContentRepliesTest() : mHarness(SocialServerAddresses(), nullptr, SocialHarness::K_INFO, true)
    {
        mHarness.signIn();
        mReplies.install();
    }
    // The one event the reply raised (after the next tick for delayed ones).
    zelkTest::GameEvent reply(int state, const std::string& text)
    {
        // Drops the events of the sign-in and of earlier replies, so that the count below covers
        // this reply alone.
        mHarness.mEvents.clear();
        ResponseRecord response;
        response.state = state;
        response.requestId = 31;
        response.response = text;
        mHarness.mCore.sdk().replies().handle(response);
        mHarness.mCore.mLoop.advance(0.2);
        // One event per reply is checked for each use of this helper. With none, an event numbered
        // 0 is returned, so that the caller's checks fail instead of reading from an empty list.
        EXPECT_EQ(mHarness.mEvents.size(), 1u) << state << " " << text;
        return mHarness.mEvents.empty() ? zelkTest::GameEvent{0, 0, fnd::Value()} : mHarness.mEvents.back();
    }
    // Returns a reference into the event, or a shared empty dictionary when the data is of another
    // type. The event has to outlive the reference; a caller passing a temporary must copy the
    // result in the same statement.
    static const fnd::Dictionary& dict(const zelkTest::GameEvent& event)
    {
        static const fnd::Dictionary none;
        return event.data.asDictionary() ? *event.data.asDictionary() : none;
    }
    SocialCache& cache() { return *mHarness.mpRealCache; }

    SocialHarness mHarness;
    // Declared after mHarness because it is built from the harness's SDK and service: members are
    // constructed in this order and destroyed in reverse.
    ContentReplies mReplies{mHarness.mCore.sdk(), mHarness.service()};
};

const char* const K_TWO_STORIES =
    R"({"resultCode":0,"newsFeed":[{"newsFeedId":"1","owner":0,"createdDate":0},)"
    R"({"newsFeedId":"2","owner":0,"createdDate":10}]})";

} // namespace

// The same code can mean different things by state. Code 1 is a success for deleting a story (47)
// but a failure for the user profile (242). For posting a story -5 gives 36 and -10001 gives 46,
// while clearing the feeds gives 50 for -1 and -9999 alike. A reply without resultCode is a
// failure for the profile (242) and the message template (96).
TEST_F(ContentRepliesTest, EventsOfTheStatesSuccessAndFailure)
{
    struct Case {
        int state;
        const char* text;
        int event;
    };
    const Case cases[] = {
        {K_STATE_POST_STORY, R"({"resultCode":0})", 45},
        {K_STATE_POST_STORY, R"({"resultCode":-10001})", 46},
        {K_STATE_POST_STORY, R"({"resultCode":-5})", 36},
        {K_STATE_DELETE_STORY, R"({"resultCode":1})", 47},
        {K_STATE_DELETE_STORY, "not json", 36},
        {K_STATE_CLEAR_FEEDS, R"({"resultCode":-1})", 50},
        {K_STATE_CLEAR_FEEDS, R"({"resultCode":-9999})", 50},
        {K_STATE_CLEAR_FEEDS, R"({"resultCode":0})", 49},
        {K_STATE_GET_CHALLENGE_FEEDS, R"({"resultCode":-20000})", 156},
        {K_STATE_GET_USER_PROFILE, R"({"resultCode":1})", 242},
        {K_STATE_GET_USER_PROFILE, R"({"uid":"5"})", 242},
        {K_STATE_CHANGE_USER_PROFILE, R"({"resultCode":0})", 243},
        {K_STATE_CHANGE_USER_PROFILE, R"({"resultCode":2})", 244},
        {K_STATE_SET_OWNED_GAME, R"({"resultCode":0})", 245},
        {K_STATE_SET_OWNED_GAME, R"({"resultCode":-10000})", 246},
        {K_STATE_GET_POST_STORY_PRIVACY, R"({"resultCode":0})", 286},
        {K_STATE_CHANGE_POST_STORY_PRIVACY, R"({"resultCode":0})", 287},
        {K_STATE_CHANGE_POST_STORY_PRIVACY, R"({"resultCode":-3})", 288},
        {K_STATE_IS_APP_USER, R"({"resultCode":-3})", 107},
        {K_STATE_SEND_PUSH_NOTIFICATION, R"({"resultCode":0})", 88},
        {K_STATE_SEND_PUSH_NOTIFICATION, R"({"resultCode":-4})", 89},
        {K_STATE_GET_MESSAGE_TEMPLATE, R"({"message":"m"})", 96},
        {K_STATE_GET_REGISTRATION_MESSAGES, R"({"resultCode":-3})", 36},
        {K_STATE_GET_OPTIONAL_REGISTRATION_FIELDS, R"({"resultCode":-10003})", 236},
        {K_STATE_GET_DISABLED_MESSAGE, R"({"resultCode":-10003})", 292},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reply(c.state, c.text).event, c.event) << c.state << " " << c.text;
}

TEST_F(ContentRepliesTest, DataOfTheSuccessfulReplies)
{
    auto profile = reply(K_STATE_GET_USER_PROFILE, R"({"resultCode":0,"quorvexId":"33","firstName":"F"})");
    EXPECT_EQ(profile.event, 241);
    ASSERT_EQ(dict(profile).size(), 1u) << "ends at the missing serverApiVersion";
    auto record = dict(profile)["userProfile"].asObjectOf<IdentityUserProfile>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->first_name, std::optional<std::string>("F"));

    // Two entries share the label a, and the later status 0 replaces the 1. Labels become keys
    // next to userId, which is taken from vymUserId.
    auto privacy =
        reply(K_STATE_GET_POST_STORY_PRIVACY,
              R"({"resultCode":0,"vymUserId":"500","feedPrivacyData":[{"categoryLabel":"a","status":"1"},)"
              R"({"categoryLabel":"a","status":"0"}]})");
    EXPECT_EQ(privacy.event, 285);
    EXPECT_EQ(privacy.data, fnd::Value(fnd::Dictionary{{"userId", "500"}, {"a", "0"}}));

    // Ids may come as numbers or as text; both end up as text.
    auto appUsers = reply(K_STATE_IS_APP_USER, R"({"resultCode":0,"uids":[600,"700"]})");
    EXPECT_EQ(dict(appUsers)["uids"], fnd::Value(fnd::Array{fnd::Value("600"), fnd::Value("700")}));

    auto messages = reply(K_STATE_GET_REGISTRATION_MESSAGES,
                          R"({"resultCode":0,"registrationMessages":[{"messageId":3,"title":"t"}]})");
    EXPECT_EQ(messages.event, 233);
    const fnd::Array* list = dict(messages)["registrationMessagesData"].asArray();
    ASSERT_TRUE(list && list->size() == 1);
    EXPECT_EQ((*list)[0].asObjectOf<RegistrationMessage>()->m_messageId, 3);

    auto fields = reply(K_STATE_GET_OPTIONAL_REGISTRATION_FIELDS, R"({"resultCode":0})");
    EXPECT_EQ(dict(fields)["optionalRegistrationFieldsData"], fnd::Value(fnd::Array()));

    auto message = reply(K_STATE_GET_MESSAGE_TEMPLATE, R"({"resultCode":0,"message":"hi"})");
    EXPECT_EQ(message.event, 95);
    EXPECT_EQ(dict(message)["message"], fnd::Value("hi"));
}

// The order of the steps matters, since they check the cache as earlier replies left it: two
// stories are stored, an empty reply is answered from them, a challenge is counted apart, and then
// the news feeds are cleared.
TEST_F(ContentRepliesTest, FeedsGoThroughTheCache)
{
    auto first = reply(K_STATE_GET_USER_FEEDS, K_TWO_STORIES);
    EXPECT_EQ(first.event, 42);
    EXPECT_EQ(dict(first)["newsFeedData"].asArray()->size(), 2u);
    auto oldest = cache().mNewsFeeds["1"];
    ASSERT_NE(oldest, nullptr);
    EXPECT_EQ(oldest->m_createdDate, std::optional<fnd::Date>(fnd::Date{0.0})) << "zero is 1970";

    auto empty = reply(K_STATE_GET_USER_FEEDS, R"({"resultCode":0,"newsFeed":[]})");
    EXPECT_EQ(dict(empty)["newsFeedData"].asArray()->size(), 2u) << "all cached stories";
    EXPECT_EQ(cache().getNewsFeedsBadgeCounter(), 2) << "unchanged by an empty reply";

    auto challenges =
        reply(K_STATE_GET_CHALLENGE_FEEDS, R"({"resultCode":0,"newsFeed":[{"newsFeedId":"9"}]})");
    EXPECT_EQ(challenges.event, 155);
    EXPECT_EQ(dict(challenges)["challengesFeedData"].asArray()->size(), 1u) << "this reply's stories only";
    EXPECT_EQ(cache().getChallengesFeedsBadgeCounter(), 1);

    reply(K_STATE_CLEAR_FEEDS, R"({"resultCode":0})");
    EXPECT_FALSE(cache().hasNewsFeedsCache());
    // After the clearing both kinds of failure reach the game, -3 as 36 and -10003 as 43.
    EXPECT_EQ(reply(K_STATE_GET_USER_FEEDS, R"({"resultCode":-3})").event, 36) << "no cache left to answer";
    EXPECT_EQ(reply(K_STATE_GET_USER_FEEDS, R"({"resultCode":-10003})").event, 43);
}

TEST_F(ContentRepliesTest, OtherStatesGoOnToTheEarlierHook)
{
    ReplyHandler& handler = mHarness.mCore.sdk().replies();
    std::vector<int> seen;
    // install() keeps the hook it finds and passes on the states it does not handle, so this one
    // has to be set before the second ContentReplies is installed.
    handler.otherState = [&seen](const ResponseRecord& response, const fnd::Value&, int) {
        seen.push_back(response.state);
    };
    ContentReplies again(mHarness.mCore.sdk(), mHarness.service());
    again.install();
    ResponseRecord response;
    // 77 lies just past 75 and 76, the highest states these replies read, so it has to reach the
    // hook. The story post after it is handled by ContentReplies and must not.
    response.state = 75 + 2;
    response.response = "{}";
    handler.handle(response);
    response.state = K_STATE_POST_STORY;
    handler.handle(response);
    EXPECT_EQ(seen, std::vector<int>{77});
}

TEST_F(ContentRepliesTest, OptionalFieldsComeInReplyOrderAndAReplyWithoutThemGivesNone)
{
    // The dictionary is copied, not bound by reference, because the event that reply() returns is
    // gone at the end of the statement.
    const fnd::Dictionary full = dict(reply(
        K_STATE_GET_OPTIONAL_REGISTRATION_FIELDS,
        R"({"resultCode":0,"optionalRegistrationFields":[)"
        R"({"fieldId":"5","fieldType":3,"label":"Gender","textMsg":"Optional","position":2,"screenType":1},)"
        R"({"fieldId":6,"fieldType":4,"label":"Other"}]})"));
    EXPECT_EQ(full["resultCode"], fnd::Value("0"));
    const fnd::Array* list = full["optionalRegistrationFieldsData"].asArray();
    ASSERT_TRUE(list && list->size() == 2);
    auto first = (*list)[0].asObjectOf<OptionalRegistrationField>();
    ASSERT_TRUE(first);
    // fieldId is text in the first record and a number in the second; the text has to read as 5.
    EXPECT_EQ(first->m_fieldId, 5);
    EXPECT_EQ(first->m_fieldType, 3);
    EXPECT_EQ(first->m_label, fnd::Value("Gender"));
    EXPECT_EQ(first->m_textMsg, fnd::Value("Optional"));
    EXPECT_EQ(first->m_position, 2);
    EXPECT_EQ(first->m_screenType, 1);
    auto second = (*list)[1].asObjectOf<OptionalRegistrationField>();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->m_fieldType, 4) << "a kind the screen ignores is still carried";
    EXPECT_TRUE(second->m_textMsg.isNull());

    struct Case {
        const char* reply;
        const char* why;
    };
    // These all succeed with an empty array under the key. A list that is absent or of the wrong
    // type counts as empty, and elements that are not records are dropped.
    const Case cases[] = {
        {R"({"resultCode":0})", "no fields in the reply"},
        {R"({"resultCode":0,"optionalRegistrationFields":"1,2"})", "fields that are no list"},
        {R"({"resultCode":0,"optionalRegistrationFields":[3,"x",null]})", "elements that are no records"},
        {R"({"resultCode":0,"optionalRegistrationFields":[]})", "an empty list"},
    };
    for (const Case& c : cases) {
        const fnd::Dictionary data = dict(reply(K_STATE_GET_OPTIONAL_REGISTRATION_FIELDS, c.reply));
        EXPECT_EQ(data["optionalRegistrationFieldsData"], fnd::Value(fnd::Array())) << c.why;
    }
}

// Ids and types may come as text, so "21" and "10" have to read like the plain 22 and 11 of the
// second message. Its missing url stays null.
TEST_F(ContentRepliesTest, RegistrationMessagesKeepTheirTypesAndIds)
{
    const fnd::Dictionary data = dict(reply(
        K_STATE_GET_REGISTRATION_MESSAGES,
        R"({"resultCode":0,"registrationMessages":[{"messageId":"21","type":"10","message":"Hi",)"
        R"("title":"T","url":"https://example.com"},{"messageId":22,"type":11,"message":"Consent"}]})"));
    const fnd::Array* list = data["registrationMessagesData"].asArray();
    ASSERT_TRUE(list && list->size() == 2);
    auto welcome = (*list)[0].asObjectOf<RegistrationMessage>();
    auto consent = (*list)[1].asObjectOf<RegistrationMessage>();
    ASSERT_TRUE(welcome && consent);
    EXPECT_EQ(welcome->m_messageId, 21);
    EXPECT_EQ(welcome->m_type, 10);
    EXPECT_EQ(welcome->m_URL, fnd::Value("https://example.com"));
    EXPECT_EQ(consent->m_type, 11);
    EXPECT_EQ(consent->m_message, fnd::Value("Consent"));
    EXPECT_TRUE(consent->m_URL.isNull());
}

// Every state these replies read, with a success, a plain failure and a failure of its own (-10000
// or below): the events the game receives and those a chained request waiting for the request takes.
TEST_F(ContentRepliesTest, EveryStateWithASuccessAndBothFailures)
{
    // One success text serves all the states: it holds fields for several of them, and a state
    // that builds its own data ignores the rest.
    const char* const replies[] = {
        R"({"resultCode":0,"serverApiVersion":"2","vymUserId":"5","uids":[1],"message":"m"})",
        R"({"resultCode":-3})",
        R"({"resultCode":-10003})",
    };
    struct Case {
        int state;
        // Expected texts in the order of the replies above. "49@31" is an event that reached the
        // game under request 31, and "45 by chain @31" is one taken by the waiting chained
        // request; the data follows.
        const char* outcomes[3];
    };
    // States 17, 18, 19, 75 and 76 go to the game although a chained request waits for the same
    // id; the others go to that request. In state 14 the two failures differ, 36 for -3 and 43 for
    // -10003. In state 40 both give 107, and the code shows in the third field of the standard
    // error.
    const Case cases[] = {
        {14,
         {R"(42 by chain @31 {"resultCode":"0","newsFeedData":[]})", R"(36 by chain @31 {"errorCode":"-3"})",
          R"(43 by chain @31 {"errorCode":"-10003"})"}},
        {15,
         {R"(45 by chain @31 {"resultCode":"0"})", R"(36 by chain @31 {"errorCode":"-3"})",
          R"(46 by chain @31 {"errorCode":"-10003"})"}},
        {16,
         {R"(47 by chain @31 {"resultCode":"0"})", R"(36 by chain @31 {"errorCode":"-3"})",
          R"(48 by chain @31 {"errorCode":"-10003"})"}},
        {17,
         {R"(49@31 {"resultCode":"0"})", R"(50@31 {"errorCode":"-3"})", R"(50@31 {"errorCode":"-10003"})"}},
        {18,
         {R"(233@31 {"resultCode":"0","registrationMessagesData":[]})", R"(36@31 {"errorCode":"-3"})",
          R"(234@31 {"errorCode":"-10003"})"}},
        {19,
         {R"(235@31 {"resultCode":"0","optionalRegistrationFieldsData":[]})", R"(36@31 {"errorCode":"-3"})",
          R"(236@31 {"errorCode":"-10003"})"}},
        {40,
         {R"(106 by chain @31 {"resultCode":0,"serverApiVersion":"2","vymUserId":"5","uids":["1"],"message":"m"})",
          "107 by chain @31 error(,,-3,,)", "107 by chain @31 error(,,-10003,,)"}},
        {41, {"241 by chain @31 ?", "242 by chain @31 error(,,-3,,)", "242 by chain @31 error(,,-10003,,)"}},
        {42,
         {R"(243 by chain @31 {"resultCode":0,"serverApiVersion":"2","vymUserId":"5","uids":[1],"message":"m"})",
          "244 by chain @31 error(,,-3,,)", "244 by chain @31 error(,,-10003,,)"}},
        {43,
         {R"(155 by chain @31 {"resultCode":"0","challengesFeedData":[]})",
          R"(36 by chain @31 {"errorCode":"-3"})", R"(156 by chain @31 {"errorCode":"-10003"})"}},
        {48,
         {R"(245 by chain @31 {"resultCode":"0"})", R"(36 by chain @31 {"errorCode":"-3"})",
          R"(246 by chain @31 {"errorCode":"-10003"})"}},
        {49,
         {R"(285 by chain @31 {"userId":"5"})", "286 by chain @31 error(,,-3,,)",
          "286 by chain @31 error(,,-10003,,)"}},
        {50,
         {R"(287 by chain @31 {"resultCode":0,"serverApiVersion":"2","vymUserId":"5","uids":[1],"message":"m"})",
          "288 by chain @31 error(,,-3,,)", "288 by chain @31 error(,,-10003,,)"}},
        {51,
         {R"(291 by chain @31 {"resultCode":"0","registrationMessagesData":[]})",
          R"(36 by chain @31 {"errorCode":"-3"})", R"(292 by chain @31 {"errorCode":"-10003"})"}},
        {75, {"88@31 null", R"(89@31 "-3")", R"(89@31 "-10003")"}},
        {76, {R"(95@31 {"resultCode":0,"message":"m"})", "96@31 error(,,-3,,)", "96@31 error(,,-10003,,)"}},
    };
    std::vector<zelkTest::RecordedEvent> chained;
    zelk::Engine& engine = mHarness.mCore.engine();
    // Added once and kept for all outcomes. It waits on id 31, which the responses below carry,
    // and records what the manager hands to it.
    engine.chainedRequests().addChainedRequest(std::make_shared<zelkTest::AnswerWaiter>(engine, 31, chained));
    // A standard error as its five fields; any other result as JSON.
    auto shown = [](const fnd::Value& data) {
        const fnd::Dictionary* d = data.asDictionary();
        // The errorType key tells a standard error from other data. Data that cannot be written as
        // JSON shows as "?", as the profile of event 241 does.
        if (!d || !d->contains("errorType"))
            return fnd::toJson(data).value_or("?");
        std::string fields = "error(";
        // The order is fixed and blank fields keep their commas, so an error with just the code -3
        // becomes error(,,-3,,).
        for (const char* key : {"errorType", "errorField", "errorCode", "errorReason", "errorSeverity"}) {
            fields += fnd::stringValue((*d)[key]);
            fields += std::string_view(key) == "errorSeverity" ? ")" : ",";
        }
        return fields;
    };
    auto outcome = [&](int state, const std::string& text) {
        // Both lists outlive a call, so they are emptied here; the waiter goes on writing to the
        // same vector.
        mHarness.mEvents.clear();
        chained.clear();
        ResponseRecord response;
        response.state = state;
        response.requestId = 31;
        response.response = text;
        mHarness.mCore.sdk().replies().handle(response);
        mHarness.mCore.mLoop.advance(0.2);
        std::vector<std::string> parts;
        for (const zelkTest::GameEvent& e : mHarness.mEvents)
            parts.push_back(std::to_string(e.event) + "@" + std::to_string(e.requestId) + " " +
                            shown(e.data));
        for (const zelkTest::RecordedEvent& e : chained)
            parts.push_back(std::to_string(e.event) + " by chain @" + std::to_string(e.requestId) + " " +
                            shown(e.data));
        // Events are joined with "; ", the game's first. An expected text names a single event, so
        // one delivered twice or by both ways makes the comparison fail.
        std::string out;
        for (const std::string& part : parts)
            out += (out.empty() ? std::string() : std::string("; ")) + part;
        return out;
    };
    for (const Case& c : cases)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(outcome(c.state, replies[i]), c.outcomes[i]) << c.state << ", reply " << i;
}
