/*
 * Hands raw server texts to the social-id replies through the core's reply path and checks what
 * comes out: the events the game's handler records, the follow-up states queued, and the friends,
 * leaderboards and achievement types kept in the hub. An error document is told to the game first
 * as event 99 with request id -1, then to the requester under its own id. Some flows take two
 * replies, such as statistics in state 58 followed by their users in state 60, so later steps in a
 * test build on what earlier ones left in the hub.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "fnd/Conversions.h"
#include "fnd/Json.h"
#include "zelkengine/ChainedRequestManager.h"
#include "zelkengine/CoreController.h"
#include "zelksocial/SocialIdReplies.h"

namespace {

using zelk::SocialUser;

const char* const K_INFO = "ServerEnvironment=live\nCFBundleVersion=1.2.3\nDisableDeviceUDID=YES\n"
                           "CFBundleURLSchemes=vy45,vy123\n";

using Event = zelkTest::RecordedEvent;

// An empty briselId leaves the field unset rather than holding an empty text, as for a friend
// whose id has not been learnt yet.
std::shared_ptr<SocialUser> Friend(const std::string& appUserId, const std::string& briselId)
{
    auto user = std::make_shared<SocialUser>();
    user->briselApplicationUserId = appUserId;
    if (!briselId.empty())
        user->briselUserId = briselId;
    return user;
}

// The recorder is registered as the game's handler, so mEvents holds what the game would hear, in
// order. Answers that a chained request takes do not land here; the last test watches those with a
// waiter of its own.
class SocialIdRepliesTest : public testing::Test {
protected:
    SocialIdRepliesTest()
    {
        mCore.engine().switchboard().registerHandler(
            [this](int event, int requestId, const fnd::Value& data) {
                mEvents.push_back({event, requestId, data});
            },
            zelk::K_OWNER_GAME);
        mCore.sdk().checkController();
        // A device the director knows: follow-up states queue alone.
        mCore.sdk().setHardwareId(77);
        // Tests compare the whole content of the queue, so whatever the steps above have put there
        // must not be counted.
        mCore.engine().controller().requestsQ().clear();
    }
    void reply(int state, const std::string& text, int requestId = 7) { mCore.reply(state, text, requestId); }
    std::vector<int> events() const { return zelkTest::EventIds(mEvents); }
    std::string text(size_t event, const char* key) const
    {
        return fnd::stringValue((*mEvents.at(event).data.asDictionary())[key]);
    }
    std::vector<int> queuedStates()
    {
        std::vector<int> out;
        for (const zelk::RequestRecord& request : mCore.engine().controller().requestsQ())
            out.push_back(request.currState);
        return out;
    }

    // Order matters: mReplies is built from mCore's sdk, so mCore has to be declared first and is
    // destroyed after it.
    zelkTest::CoreHarness mCore{K_INFO};
    zelk::SocialIdReplies mReplies{mCore.sdk()};
    std::vector<Event> mEvents;
};

TEST_F(SocialIdRepliesTest, TokenExpirationIsReadFromItsFixedPositions)
{
    struct Case {
        const char* reply;
        const char* seconds; // null: none
        bool sessionKey;
    };
    // The text is days:hours:minutes:seconds. 1:2:03:04 gives 86400 + 7200 + 180 + 4 = 93784,
    // while 2:03:04 lacks a part and yields no seconds at all. A session key survives a missing or
    // malformed date, and text that is no XML still ends in event 279, with neither key.
    const Case cases[] = {
        {"<Token><sessionKey>k1</sessionKey><expirationDate>0:1:00:00</expirationDate></Token>", "3600",
         true},
        {"<r><Token><sessionKey>k1</sessionKey><expirationDate>1:2:03:04</expirationDate></Token></r>",
         "93784", true},
        {"<Token><sessionKey>k1</sessionKey><expirationDate>2:03:04</expirationDate></Token>", nullptr, true},
        {"<Token><sessionKey>k1</sessionKey></Token>", nullptr, true},
        {"<r><other/></r>", nullptr, false},
        {"not xml at all", nullptr, false},
    };
    for (const Case& c : cases) {
        mEvents.clear();
        reply(57, c.reply);
        ASSERT_EQ(events(), std::vector<int>{279}) << c.reply;
        const fnd::Dictionary& data = *mEvents[0].data.asDictionary();
        EXPECT_EQ(data.contains("sessionKey"), c.sessionKey) << c.reply;
        EXPECT_EQ(data.contains("secondsToExpiration"), c.seconds != nullptr) << c.reply;
        if (c.seconds) {
            EXPECT_EQ(data["secondsToExpiration"], fnd::Value(c.seconds)) << c.reply;
        }
    }
    // 9 x 86400 + 9 x 3600 + 59 x 60 + 59 = 813599.
    EXPECT_EQ(zelk::SocialIdReplies::secondsToExpiration("9:9:59:59"), "813599");
}

TEST_F(SocialIdRepliesTest, UserNotFoundThenCreatedThenFound)
{
    reply(54, R"(<?xml version="1.0"?><error type="t" field="f" code="-20001" reason="none" severity="2"/>)",
          3);
    reply(55, "<ok/>", 4);
    // The last path part of the first URI becomes the id, so 12345 is taken and /users/9 is
    // ignored.
    reply(54, "<Resources><Other>x</Other><URI>/users/12345</URI><URI>/users/9</URI></Resources>", 5);
    // Text without a usable document counts as not found: event 276 under the request's own id
    // with code -1001, and no event 99 before it.
    reply(54, "nothing", 6);
    EXPECT_EQ(events(), (std::vector<int>{99, 276, 277, 275, 276}));
    EXPECT_EQ(mEvents[0].requestId, -1) << "the game hears of the error first";
    EXPECT_EQ(text(0, "errorCode"), "-20001");
    EXPECT_EQ(text(0, "errorSeverity"), "2");
    EXPECT_EQ(mEvents[1].data, mEvents[0].data);
    EXPECT_EQ(mEvents[1].requestId, 3);
    EXPECT_EQ(text(3, "briselUserId"), "12345");
    EXPECT_EQ(text(4, "errorCode"), "-1001");
}

TEST_F(SocialIdRepliesTest, FriendsLeaderboardIsSortedByRankAsANumber)
{
    // h3 has no briselId and so can match no entry; the current user, b1, joins the list beside
    // the friends.
    mReplies.hub().friendsArray = {Friend("h1", "b10"), Friend("h2", "b2"), Friend("h3", "")};
    mReplies.hub().currentUser = Friend("me", "b1");
    mCore.sdk().requests().socialId().currentUserBriselId = "b1";
    reply(59, "<r><Stat><userId>b10</userId><value>300</value><rank>10</rank>"
              "<stringValue>a%20b</stringValue></Stat>"
              "<Stat><userId>b2</userId><value>99999999999</value><rank>2</rank></Stat>"
              "<Stat><userId>b1</userId><value>5</value><rank>1</rank></Stat>"
              "<Stat><userId>stranger</userId><value>1</value><rank>0</rank></Stat></r>");
    ASSERT_EQ(events(), std::vector<int>{80});
    const fnd::Array& list = *(*mEvents[0].data.asDictionary())["leaderkey"].asArray();
    ASSERT_EQ(list.size(), 3u) << "a stranger is left out";
    std::vector<int> ranks;
    for (const fnd::Value& item : list)
        ranks.push_back(std::dynamic_pointer_cast<SocialUser>(*item.asObject())->rank);
    // Compared as text, 10 would sort before 2 and give 1, 10, 2. The stranger's rank 0 would come
    // first if it were let in.
    EXPECT_EQ(ranks, (std::vector<int>{1, 2, 10}));
    const auto last = std::dynamic_pointer_cast<SocialUser>(*list[2].asObject());
    // stringValue arrives percent-encoded: a%20b is stored as a b.
    EXPECT_EQ(last->metaData, "a b");
    EXPECT_EQ(last->score, 300);
    EXPECT_EQ(std::dynamic_pointer_cast<SocialUser>(*list[1].asObject())->score, 2147483647)
        << "a score past 32 bits is held at the limit";
    EXPECT_EQ(mReplies.hub().friendsArray[0]->rank, 0) << "the friends themselves are untouched";
}

TEST_F(SocialIdRepliesTest, TopStatisticsThenTheirUsersFeedTheLeaderboardPath)
{
    std::vector<fnd::Array> maps;
    std::vector<std::string> started;
    mReplies.links.updateIdMap = [&](const fnd::Array& pairs) { maps.push_back(pairs); };
    // Flattens a call into one list, the request id first and the user ids after it.
    mReplies.links.startLeaderboardUsers = [&](int requestId, const std::vector<std::string>& ids) {
        started.push_back(std::to_string(requestId));
        started.insert(started.end(), ids.begin(), ids.end());
    };
    reply(58,
          "<r><Stat><userId>b1</userId><value>7</value><rank>1</rank><stringValue>x%2Fy</stringValue></Stat>"
          "<Stat><userId>b2</userId><value>3</value><rank>2</rank></Stat></r>",
          12);
    // The statistics name users by briselId alone, so no event is sent yet: the ids are joined
    // with commas in friendsList, state 60 is queued, and the board waits in the hub under request
    // id 12, keyed by briselId.
    EXPECT_TRUE(mEvents.empty());
    EXPECT_EQ(mCore.sdk().requests().socialId().friendsList, "b1,b2");
    EXPECT_EQ(queuedStates(), std::vector<int>{60});
    EXPECT_EQ(fnd::stringValue((*mReplies.hub().leaderboards[12]["b1"].asDictionary())["metadata"]), "x/y");

    // Set by hand, as if the queue were waiting for this very reply, so that the release below can
    // be seen.
    mCore.engine().controller().setResponseInPending(true);
    // b2 belongs to another application, so it is left out of the id map, the started ids and the
    // board. The entry for b1 moves to the key h1 and keeps its old key as briselUserId, which
    // leaves one entry of the two.
    reply(60,
          "<r><User><briselUserId>b1</briselUserId><applicationUserId>h1</applicationUserId>"
          "<application>haldrim</application></User>"
          "<User><briselUserId>b2</briselUserId><applicationUserId>o2</applicationUserId>"
          "<application>other</application></User></r>",
          12);
    EXPECT_FALSE(mCore.engine().controller().responseInPending()) << "the response queue is released";
    EXPECT_EQ(started, (std::vector<std::string>{"12", "h1"}));
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0], (fnd::Array{fnd::Dictionary{{"haldrimId", "h1"}, {"briselId", "b1"}}}));
    const fnd::Dictionary& board = mReplies.hub().leaderboards[12];
    EXPECT_EQ(board.size(), 1u);
    EXPECT_EQ(fnd::stringValue((*board["h1"].asDictionary())["rank"]), "1");
    EXPECT_EQ(fnd::stringValue((*board["h1"].asDictionary())["briselUserId"]), "b1");
    EXPECT_EQ(mCore.sdk().requests().socialId().requestId, 12);

    // An error reply to the top statistics: the game first, then the requester.
    reply(58, R"(<error code="-5"/>)", 14);
    EXPECT_EQ(events(), (std::vector<int>{99, 66}));
    EXPECT_EQ(mEvents[0].requestId, -1);
    EXPECT_EQ(mEvents[1].requestId, 14);
}

TEST_F(SocialIdRepliesTest, FriendsIdPairsAndAchievements)
{
    std::vector<fnd::Array> maps;
    mReplies.links.updateIdMap = [&](const fnd::Array& pairs) { maps.push_back(pairs); };
    mReplies.hub().friendsArray = {Friend("h1", ""), Friend("h2", "")};
    // The user carries no application element and still counts here. It is matched to h2 by
    // application user id; h1 gets no match, yet stays in the friends list.
    reply(56, "<r><User><briselUserId>b2</briselUserId><applicationUserId>h2</applicationUserId></User></r>");
    reply(70, "<r><User><briselUserId>b9</briselUserId><applicationUserId>h9</applicationUserId>"
              "<application>haldrim</application></User><User><application>x</application></User></r>");
    ASSERT_EQ(events(), (std::vector<int>{103, 104}));
    EXPECT_EQ(mReplies.hub().friendsArray[1]->briselUserId, "b2");
    EXPECT_EQ((*mEvents[0].data.asDictionary())["friendsList"].asArray()->size(), 2u);
    // The one call of the link comes from state 56: the id pairs of state 70 go into the event
    // alone. The second user of that reply has neither id and yields no pair.
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0][1], (fnd::Value(fnd::Dictionary{{"haldrimId", "h2"}, {"briselId", "b2"}})));
    EXPECT_EQ((*mEvents[1].data.asDictionary())["idPairs"],
              fnd::Value(fnd::Array{fnd::Dictionary{{"haldrimId", "h9"}, {"briselId", "b9"}}}));
    EXPECT_EQ(text(1, "resultCode"), "0");

    mEvents.clear();
    reply(67,
          "<r><AchievementType><achievementTypeCode>c</achievementTypeCode>"
          "<achievementTypeURI>/achievementTypes/41</achievementTypeURI></AchievementType></r>",
          9);
    EXPECT_EQ(queuedStates(), std::vector<int>{65});
    ASSERT_EQ(mReplies.hub().achievementTypes.size(), 1u);
    // The id is read back from the parsed type, so the next reply matches it whatever part of the
    // URI it was taken from.
    const std::string typeId = mReplies.hub().achievementTypes[0]->achievementId.value_or("");
    reply(65,
          "<r><Achievement><achievementTypeId>" + typeId +
              "</achievementTypeId><count>3</count></Achievement></r>",
          9);
    ASSERT_EQ(events(), std::vector<int>{84});
    EXPECT_EQ(mReplies.hub().achievementTypes[0]->count, 3);
    EXPECT_TRUE(mReplies.hub().achievementTypes[0]->userHasAchievement);

    mEvents.clear();
    // A failed friends lookup empties the list rather than leaving the old friends in place.
    reply(56, R"(<error code="-1"/>)");
    EXPECT_EQ(events(), (std::vector<int>{99, 102}));
    EXPECT_TRUE(mReplies.hub().friendsArray.empty());
}

TEST_F(SocialIdRepliesTest, MessageTemplatePostsOnTheWallItWasAskedFor)
{
    std::vector<std::string> posts;
    mReplies.links.publishFeed = [&](const std::string& message, const std::optional<std::string>& friendId) {
        posts.push_back(message + "@" + friendId.value_or("own"));
    };
    mReplies.links.publishFeedDirectly = [&](const std::string& message) {
        posts.push_back(message + "@direct");
    };
    bool permission = false;
    mReplies.links.hasPublishPermission = [&] { return permission; };
    // Request 5 was asked for friend 777's wall; request 6 has no entry and so posts on the user's
    // own.
    mReplies.hub().friendsIdsQ[5] = 777;
    reply(68, R"({"resultCode":0,"message":"hi"})", 5);
    reply(68, R"({"resultCode":0,"message":"hey"})", 6);
    // With the permission granted, a post on the user's own wall takes the direct link instead.
    // The result code may be the number 0 or the text 0.
    permission = true;
    reply(68, R"({"resultCode":"0","message":"yo"})", 6);
    EXPECT_EQ(posts, (std::vector<std::string>{"hi@777", "hey@own", "yo@direct"}));
    // The entry is used up by its reply, so a later request under the same id does not post on
    // that friend's wall.
    EXPECT_TRUE(mReplies.hub().friendsIdsQ.empty());
    EXPECT_TRUE(mEvents.empty());
    // A result code other than 0 becomes the event's data, here -3. A reply that is no JSON has no
    // code to pass on, so the data is null.
    reply(68, R"({"resultCode":-3})", 8);
    reply(68, "<xml/>", 9);
    EXPECT_EQ(events(), (std::vector<int>{144, 144}));
    EXPECT_EQ(mEvents[0].data, fnd::Value(-3));
    EXPECT_TRUE(mEvents[1].data.isNull());
}

// Every state these replies read, once with an error and once with a document that holds nothing:
// the events (number, request id, result; "by chain" when a chained request waiting for the
// request took it), the states queued and whether the response queue is still held afterwards.
TEST_F(SocialIdRepliesTest, EveryStateWithAnErrorAndWithNothingFound)
{
    struct Case {
        int state;
        const char* error;
        const char* empty;
    };
    // State 60 is the one that releases the response queue, with an error as well as without.
    // States 58 and 67 queue their follow-up instead of answering, even when nothing was found,
    // and 60 and 62 to 64 send no event for an empty document.
    const Case cases[] = {
        {54, "99@-1 error; 276 by chain @21 error; held",
         R"(276 by chain @21 {"errorType":"","errorField":"","errorCode":"-1001","errorReason":"","errorSeverity":""}; held)"},
        {55, "99@-1 error; 278 by chain @21 error; held", "277 by chain @21 null; held"},
        {56, "99@-1 error; 102@21 error; held", R"(103@21 {"friendsList":[]}; held)"},
        {57, "99@-1 error; 280 by chain @21 error; held", "279 by chain @21 {}; held"},
        {58, "99@-1 error; 66 by chain @21 error; held", "queue 60; held"},
        {59, "99@-1 error; 81@21 error; held", R"(80@21 {"leaderkey":[]}; held)"},
        {60, "99@-1 error; 66 by chain @21 error; released", "released"},
        {61, "99@-1 error; 83@21 error; held", "82@21 null; held"},
        {62, "99@-1 error; 66 by chain @21 error; held", "held"},
        {63, "99@-1 error; 66 by chain @21 error; held", "held"},
        {64, "99@-1 error; 66 by chain @21 error; held", "held"},
        {65, "99@-1 error; 85 by chain @21 error; held", R"(84 by chain @21 {"achievementList":[]}; held)"},
        {66, "99@-1 error; 87@21 error; held", "86@21 null; held"},
        {67, "99@-1 error; 85 by chain @21 error; held", "queue 65; held"},
        {70, "99@-1 error; 105 by chain @21 error; held",
         R"(104 by chain @21 {"idPairs":[],"resultCode":"0"}; held)"},
    };
    std::vector<Event> chained;
    // One waiter for request 21 serves every case. Events it takes are kept out of mEvents, which
    // is how the two kinds are told apart.
    mCore.engine().chainedRequests().addChainedRequest(
        std::make_shared<zelkTest::AnswerWaiter>(mCore.engine(), 21, chained));
    auto outcome = [this, &chained](int state, const std::string& text) {
        mEvents.clear();
        chained.clear();
        mCore.engine().controller().requestsQ().clear();
        mCore.engine().controller().setResponseInPending(true);
        reply(state, text, 21);
        // The error reply's result, as the game and the requester receive it.
        const std::string error = R"({"errorType":"t","errorField":"","errorCode":"-4","errorReason":"r",)"
                                  R"("errorSeverity":""})";
        std::string out;
        auto note = [&out, &error](const Event& e, const char* how) {
            const std::string data = fnd::toJson(e.data).value_or("?");
            // The long error result is shortened to one word. The comparison is by text, so the
            // keys in the string above have to stand in the order toJson() writes them.
            out += std::to_string(e.event) + how + std::to_string(e.requestId) + " " +
                   (data == error ? "error" : data) + "; ";
        };
        // Grouped by kind: game events, then chained ones, then queued states. The order between
        // the groups is that of the text, not of arrival.
        for (const Event& e : mEvents)
            note(e, "@");
        for (const Event& e : chained)
            note(e, " by chain @");
        for (int queued : queuedStates())
            out += "queue " + std::to_string(queued) + "; ";
        return out + (mCore.engine().controller().responseInPending() ? "held" : "released");
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcome(c.state, R"(<error type="t" code="-4" reason="r"/>)"), c.error) << c.state;
        EXPECT_EQ(outcome(c.state, "<r/>"), c.empty) << c.state;
    }
}

} // namespace
