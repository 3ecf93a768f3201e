/*
 * Exercises the core controller through the engine harness with a fake HTTP layer: how request ids
 * are handed out, how queued requests and responses move one per tick, and what happens when
 * space, identity or a reply is lacking. Tests fill the queues through the harness or by hand,
 * advance the loop by ticks, and then look at the queues, the URLs the fake saw and the events
 * delivered. The later tests need no engine and check the URL and base64 helpers and the start-up
 * check on declared link schemes by calling them directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "EngineFixture.h"
#include "FakeHttp.h"
#include "zelkengine/Fatal.h"
#include "zelkengine/UrlCoding.h"

namespace zelk {
namespace {

using zelkTest::EngineHarness;

using zelkTest::K_SERVER;

// There is no SetUp() that starts the engine: each test calls start() itself, because some must
// first set hooks or the connection type, or start without a hardware id.
class ControllerTest : public ::testing::Test {
protected:
    // Valid as long as the factory given to mHarness below creates a FakeHttp.
    fndTest::FakeHttp& http() { return static_cast<fndTest::FakeHttp&>(*mHarness.mpHttp); }
    CoreController& controller() { return mHarness.mEngine.controller(); }
    static fnd::HttpResult reply(const std::string& body)
    {
        fnd::HttpResult result;
        result.status = 200;
        result.body.assign(body.begin(), body.end());
        return result;
    }
    // The URLs the fake saw, in order.
    std::vector<std::string> sentUrls()
    {
        std::vector<std::string> urls;
        for (const fnd::HttpRequest& r : http().requests())
            urls.push_back(r.url);
        return urls;
    }

    EngineHarness mHarness{[](fnd::RunLoop& loop) { return std::make_unique<fndTest::FakeHttp>(loop); },
                           K_SERVER};
};

TEST_F(ControllerTest, RequestIdsStartAtOneWrapToZeroAndSkipIdsInUse)
{
    mHarness.start();
    EXPECT_EQ(controller().getNextRequestId(), 1);
    EXPECT_EQ(controller().getNextRequestId(), 2);
    // The set of ids in use is what decides whether an id may be handed out, so an entry made by
    // hand blocks 3 just as a real request would.
    controller().networkRequests().insert(3);
    EXPECT_EQ(controller().getNextRequestId(), 4) << "3 is in use";
    for (int id = 5; id <= 9998; ++id)
        controller().getNextRequestId();
    // Ids handed out above stay in use, so 1 must be freed for the count to return to it. After
    // 9998 the sequence then runs 9999, 0, 1.
    controller().networkRequests().erase(1);
    EXPECT_EQ(controller().getNextRequestId(), 9999);
    EXPECT_EQ(controller().getNextRequestId(), 0);
    EXPECT_EQ(controller().getNextRequestId(), 1) << "freed ids come round again";
    // Fills whatever gaps are left; inserting an id that is already there changes nothing.
    for (int id = 0; id <= 9999; ++id)
        controller().networkRequests().insert(id);
    EXPECT_EQ(controller().getNextRequestId(), -1) << "all 10000 ids in use";
    controller().removeRequestFromController(5);
    controller().removeRequestFromController(5); // harmless
    // The last id given out was 1, so the search passes 2, 3 and 4, which are in use, and stops at
    // the freed 5.
    EXPECT_EQ(controller().getNextRequestId(), 5);
}

TEST_F(ControllerTest, StatesWithoutARequestAreOnlyRecorded)
{
    mHarness.start();
    // Each of these states becomes the current one but puts nothing on the request queue.
    for (int state : {0, 79, 2, 7, 9, 53, 71}) {
        controller().addState(state, 1);
        EXPECT_EQ(controller().currState(), state);
        EXPECT_TRUE(controller().requestsQ().empty()) << state;
    }
}

TEST_F(ControllerTest, ThreeRequestsGoOnePerTickInOrderAndRepliesReachTheirOwners)
{
    mHarness.start();
    const int states[] = {22, 23, 24};
    int ids[3];
    for (int i = 0; i < 3; ++i) {
        http().scriptReply("GET", mHarness.url(states[i]), reply("r" + std::to_string(i)));
        ids[i] = mHarness.queue(states[i]);
    }
    // Only the middle request has an owner recorded. The other two fall to owner 0, as the owners
    // array below expects.
    mHarness.mEngine.switchboard().setOwnerRequestId(K_OWNER_SOCIAL_UI, ids[1]);
    const double tick = K_TICK_SECONDS;
    for (int i = 1; i <= 3; ++i) {
        // Advancing by exactly one tick shows that a tick takes one request off the queue even
        // though others are waiting.
        mHarness.mLoop.advance(tick);
        ASSERT_EQ(http().requests().size(), size_t(i)) << "one request per tick";
    }
    EXPECT_EQ(sentUrls(), (std::vector<std::string>{mHarness.url(22), mHarness.url(23), mHarness.url(24)}));
    mHarness.mLoop.advance(1.0);
    ASSERT_EQ(mHarness.mDelivered.size(), 3u);
    const int owners[] = {0, 2, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mHarness.mDelivered[size_t(i)].event, 1000 + states[i]);
        EXPECT_EQ(mHarness.mDelivered[size_t(i)].requestId, ids[i]);
        EXPECT_EQ(mHarness.mDelivered[size_t(i)].owner, owners[i]);
        if (i > 0) {
            // The replies are ready as soon as they are asked for, so the even spacing comes from
            // the response queue, which also gives up one entry per tick.
            EXPECT_NEAR(mHarness.mDelivered[size_t(i)].at - mHarness.mDelivered[size_t(i) - 1].at, tick, 1e-6)
                << "one reply per tick";
        }
    }
    EXPECT_TRUE(controller().networkRequests().empty()) << "delivered ids are free again";
}

TEST_F(ControllerTest, WithoutAHardwareIdTheDirectorRequestGoesFirstAndHoldsTheQueue)
{
    mHarness.start(false);
    // Three different values count as having no hardware id, and each must bring in the director
    // request.
    for (int hwid : {0, -1, K_UNASSIGNED_HWID}) {
        mHarness.mEngine.identity().hwid = hwid;
        // Drops the records of the round before. The loop is not advanced in these rounds, so
        // nothing is sent and the queue can be inspected as it was filled.
        controller().requestsQ().clear();
        const int id = mHarness.queue(22);
        mHarness.queue(23);
        // Two queued requests make three records: state 8 first, then 22 and 23. The second call
        // finds the director request already waiting and adds no other.
        ASSERT_EQ(controller().requestsQ().size(), 3u) << hwid << ": one director request only";
        EXPECT_EQ(controller().requestsQ()[0].currState, 8);
        // The director request has no id of its own but shares that of the request that caused it.
        EXPECT_EQ(controller().requestsQ()[0].requestId, id);
        EXPECT_EQ(controller().requestsQ()[1].currState, 22);
        EXPECT_EQ(controller().requestsQ()[1].requestId, id);
    }
    controller().requestsQ().clear();
    mHarness.mEngine.identity().hwid = 0;
    // The director's URL is built with hardware id 0 and the banner's with 77, though the banner
    // is queued while the id is still 0. Its reply takes one second, which opens a window to see
    // the queue held.
    http().scriptReply("GET", mHarness.url(8, 0), reply("{}"), 1.0);
    http().scriptReply("GET", mHarness.url(22, 77), reply("banner"));
    const int id = mHarness.queue(22);
    mHarness.mLoop.advance(0.9);
    ASSERT_EQ(http().requests().size(), 1u) << "the banner waits for the director's reply";
    EXPECT_TRUE(controller().requestInPending());
    mHarness.mLoop.advance(1.0);
    ASSERT_EQ(http().requests().size(), 2u);
    EXPECT_EQ(http().requests()[1].url, mHarness.url(22, 77))
        << "the hardware id was written in while it waited";
    const auto banners = mHarness.eventsOf(1022);
    // The director request shared this id, so the reply is picked out by its event, 1022, and not
    // by id alone.
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].requestId, id);
}

TEST_F(ControllerTest, WithNoFreeSpaceTheQueueIsDroppedAndTheGameTold)
{
    mHarness.start();
    // A response placed by hand, to see whether the tick that drops the requests also delivers
    // responses. It is held back until the tick after.
    controller().responseQ().push_back(ResponseRecord{22, 40, 0, 0, "late", false});
    std::vector<int> ids;
    for (int state : {22, 23, 24})
        ids.push_back(mHarness.queue(state));
    controller().setFreeSpace(0);
    mHarness.mLoop.advance(K_TICK_SECONDS);
    ASSERT_EQ(mHarness.mDelivered.size(), 1u) << "no response is delivered in that tick";
    EXPECT_EQ(mHarness.mDelivered[0].event, K_EVENT_REQUEST_NOT_SENT);
    EXPECT_EQ(mHarness.mDelivered[0].requestId, 0);
    // The notice is for the queue as a whole: it has request id 0 and a code given as text, and
    // names none of the dropped requests.
    EXPECT_EQ(mHarness.mDelivered[0].data, fnd::Value("-8888"));
    EXPECT_TRUE(controller().requestsQ().empty());
    EXPECT_TRUE(http().requests().empty());
    mHarness.mLoop.advance(K_TICK_SECONDS);
    ASSERT_EQ(mHarness.mDelivered.size(), 2u);
    EXPECT_EQ(mHarness.mDelivered[1].event, 1022);
    // The second tick finds the request queue empty, so the count stays at one.
    EXPECT_EQ(mHarness.eventsOf(K_EVENT_REQUEST_NOT_SENT).size(), 1u)
        << "once per tick with requests waiting";
    // Each dropped request then ends under its own id, as a transfer that could not be made.
    mHarness.mLoop.advance(5 * K_TICK_SECONDS);
    // Exactly one event per id: a dropped request must neither vanish without an end nor end
    // twice.
    for (int id : ids) {
        const auto ended = std::count_if(mHarness.mDelivered.begin(), mHarness.mDelivered.end(),
                                         [&](const auto& delivered) { return delivered.requestId == id; });
        EXPECT_EQ(ended, 1) << "request " << id;
    }
    EXPECT_TRUE(http().requests().empty());
}

TEST_F(ControllerTest, ATransferWithNoReplyFor40SecondsIsReportedOnceWithIdZero)
{
    mHarness.start();
    http().scriptHang("GET", mHarness.url(22));
    mHarness.queue(22);
    // The request leaves the queue a tick after it was queued, so at 40 seconds on the loop the
    // transfer itself is slightly younger than the limit. One second more takes it past.
    mHarness.mLoop.advance(40.0);
    EXPECT_TRUE(mHarness.mDelivered.empty());
    mHarness.mLoop.advance(1.0);
    ASSERT_EQ(mHarness.mDelivered.size(), 1u);
    EXPECT_EQ(mHarness.mDelivered[0].event, K_EVENT_REQUEST_FAILED);
    // The notice does not name the request that is slow, so a receiver cannot match it to an id.
    EXPECT_EQ(mHarness.mDelivered[0].requestId, 0);
    EXPECT_TRUE(mHarness.mDelivered[0].data.isNull());
    mHarness.mLoop.advance(60.0);
    EXPECT_EQ(mHarness.mDelivered.size(), 1u) << "once per transfer";
    EXPECT_EQ(http().pendingCount(), 1u) << "the transfer is not cancelled";
}

TEST_F(ControllerTest, AStateSixtyReplyHoldsTheResponseQueueUntilReleased)
{
    mHarness.start();
    controller().responseQ().push_back(ResponseRecord{60, 1, 0, 0, "ids", false});
    controller().responseQ().push_back(ResponseRecord{22, 2, 0, 0, "b", false});
    // One second is many ticks, yet only the first record is delivered. The reply to state 60
    // marks a response as pending, and the queue waits until that mark is cleared.
    mHarness.mLoop.advance(1.0);
    EXPECT_EQ(mHarness.mDelivered.size(), 1u);
    controller().setResponseInPending(false);
    mHarness.mLoop.advance(K_TICK_SECONDS);
    EXPECT_EQ(mHarness.mDelivered.size(), 2u);
    // A failed state-60 transfer releases the queue at once.
    controller().responseQ().push_back(ResponseRecord{60, 3, 0, 0, "", true});
    controller().responseQ().push_back(ResponseRecord{22, 4, 0, 0, "c", false});
    mHarness.mLoop.advance(1.0);
    EXPECT_EQ(mHarness.eventsOf(K_EVENT_SOCIAL_ID_FAILED).size(), 1u);
    EXPECT_EQ(mHarness.eventsOf(1022).size(), 2u);
}

TEST_F(ControllerTest, AForcedTelemetryPostQueuesStateOneOnlyWhenSomethingIsStored)
{
    int stored = 0;
    int flushed = 0;
    // The hooks stand in for the telemetry store: one reports how many events it holds, the other
    // counts how often the controller asks for pending ones to be written.
    mHarness.mEngine.hooks().storedTelemetryCount = [&] { return stored; };
    mHarness.mEngine.hooks().storePendingTelemetry = [&] { ++flushed; };
    mHarness.start();
    controller().setEventsSendStartTime(60.0);
    controller().forcePostEventsData(0);
    mHarness.mLoop.advance(K_TICK_SECONDS);
    // Pending events are written out even when the store turns out to be empty. The attempt also
    // resets the start time to -1 and records a sent time, but queues no request.
    EXPECT_EQ(flushed, 1);
    EXPECT_EQ(controller().eventsSendStartTime(), -1.0);
    EXPECT_TRUE(controller().lastEventsSentTime().has_value());
    EXPECT_TRUE(controller().requestsQ().empty());
    stored = 3;
    controller().setEventsToPost(150);
    controller().forcePostEventsData(42);
    // Without this the same tick could take the new record off the queue before the test looks at
    // it.
    controller().setRequestInPending(true); // hold the queue to look at it
    mHarness.mLoop.advance(K_TICK_SECONDS);
    ASSERT_EQ(controller().requestsQ().size(), 1u);
    EXPECT_EQ(controller().requestsQ()[0].currState, K_STATE_LOG_EVENT);
    EXPECT_EQ(controller().requestsQ()[0].requestId, 42);
    EXPECT_EQ(controller().eventsToPost(), 150) << "a forced post keeps its count";
    // The periodic post sizes its batch by the connection.
    controller().setEventsSendInterval(600.0);
    controller().setConnectionType("W");
    // Just past the 600 second interval, so a periodic post falls due. Type "W" raises the batch
    // from 150 to 200, and the record has id 0, unlike the forced one with 42. The hold is still
    // on, so both are in the queue.
    mHarness.mLoop.advance(601.0);
    EXPECT_EQ(controller().eventsToPost(), 200);
    ASSERT_EQ(controller().requestsQ().size(), 2u);
    EXPECT_EQ(controller().requestsQ()[1].requestId, 0);
}

TEST_F(ControllerTest, QueuedUrlsAreRewrittenAsIdentitiesAndServersBecomeKnown)
{
    mHarness.start();
    const auto queueUrl = [&](const std::string& url) {
        // The record is taken from the queue's own acquire(), filled in and pushed back, so the
        // test can place any URL there without going through a state.
        RequestRecord& record = controller().requestsQ().acquire();
        record.url = url;
        controller().requestsQ().pushBack(record);
    };
    // Covers the placeholders for an unknown identity: -1 or 0 for the hardware id, 0 for the sell
    // id, and "(null)" or 0 for the user id. The hwId=0 inside the value of x is not a parameter
    // and must stay as it is.
    queueUrl("https://old.test/m2u/a?hwId=-1&x=hwId=0&sellId=0&uid=(null)");
    queueUrl("https://old.test/user/b?hwId=0&uid=0");
    queueUrl("https://old.test/other/c");
    mHarness.mEngine.identity().hwid = 77;
    mHarness.mEngine.identity().appSellId = 123;
    mHarness.mEngine.identity().uid = "u9";
    controller().replaceHWIdInPendingRequests();
    controller().replaceAppSellIdInPendingRequests();
    controller().replaceVYUIdInPendingRequests();
    ServerAddresses& servers = mHarness.mEngine.servers();
    // A server is swapped only where its current address differs from the default. Here that holds
    // for m2u, so the first URL moves to the new host, while the second, on the user server, keeps
    // its host.
    servers.defaults = {{"m2u", "https://old.test"}, {"user", "https://old.test"}};
    servers.current = {{"m2u", "https://m2u.test"}, {"user", "https://old.test"}};
    controller().updateServerURLsInPendingRequests();
    EXPECT_EQ(controller().requestsQ()[0].url, "https://m2u.test/m2u/a?hwId=77&x=hwId=0&sellId=123&uid=u9");
    EXPECT_EQ(controller().requestsQ()[1].url, "https://old.test/user/b?hwId=77&uid=u9");
    EXPECT_EQ(controller().requestsQ()[2].url, "https://old.test/other/c") << "no marker, no rewrite";
}

TEST_F(ControllerTest, TheConnectionTypeIsTakenAtStartAndWhenAsked)
{
    fnd::Reachability& reachability = mHarness.mEngine.reachability();
    // Set before start() to show that starting reads the type.
    reachability.setConnectionType('G');
    mHarness.start();
    EXPECT_EQ(controller().connectionType(), "G");
    reachability.setConnectionType('N');
    // Asking about the connection also refreshes the controller's copy, which the next line reads.
    EXPECT_FALSE(mHarness.mEngine.isConnectedToNetwork());
    EXPECT_EQ(controller().connectionType(), "N");
    reachability.setConnectionType('W');
    EXPECT_TRUE(mHarness.mEngine.isConnectedToNetwork());
    reachability.setConnectionType('?'); // anything else counts as no connection
    EXPECT_EQ(mHarness.mEngine.getNetworkConnectionType(), "N");
}

TEST(UrlCodingTest, EncodesAndDecodesTheSdksWay)
{
    // Decoding runs twice: "%2524" becomes "%24" and then "$".
    EXPECT_EQ(stringURLDecode("%2524"), "$") << "twice escaped comes back in one call";
    EXPECT_EQ(stringURLEncode("a b&c"), "a%20b%26c");
    // The second argument lists characters to leave alone, so the slash stays while the equals
    // sign becomes %3D.
    EXPECT_EQ(stringURLEncode("a=b/c", "/"), "a%3Db/c");
    EXPECT_EQ(stringURLEncode("é?"), "%C3%A9%3F");
    EXPECT_EQ(stringURLDecode(stringURLEncode("x:y@z #1")), "x:y@z #1");
    EXPECT_EQ(stringURLDecode("100%"), "100%") << "a lone percent sign stays";
}

// Every class of character the encoding treats apart: the kept ones, the ones kept by the
// platform's escaping but escaped by hand, the ones the platform escapes (which no ignored list
// keeps), the percent sign and bytes outside ASCII.
TEST(UrlCodingTest, EncodesEachClassOfCharacterTheSdksWay)
{
    struct Case {
        std::string_view text;
        std::string_view ignored;
        std::string_view encoded;
    };
    // The sixth case shows the limit of the ignored list: space and < are escaped although listed.
    // The seventh gives its length of 4, since a plain literal would end at the zero byte and lose
    // the z.
    const Case cases[] = {
        {"", "", ""},
        {"AZaz09-._~!*'()[]", "", "AZaz09-._~!*'()[]"},
        {"$&+,/:;=?@#", "", "%24%26%2B%2C%2F%3A%3B%3D%3F%40%23"},
        {" \t<>\"\n%", "", "%20%09%3C%3E%22%0A%25"},
        {"http://a.b/c?d=e&f", ":/", "http://a.b/c%3Fd%3De%26f"},
        {"a b<c", " <", "a%20b%3Cc"},
        {std::string_view("\x01\xff\0z", 4), "", "%01%FF%00z"},
        {"quorvexId=900000000000000001;900000000000000002", "",
         "quorvexId%3D900000000000000001%3B900000000000000002"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stringURLEncode(c.text, c.ignored), c.encoded) << c.text;
}

TEST(UrlCodingTest, DecodesBase64SkippingBlanksAndStoppingAtPadding)
{
    // A newline and spaces fall inside the groups of four, so blanks must be skipped before
    // characters are counted.
    const std::string spaced = "SGVs\nbG8g V29y bGQ=";
    const fnd::Bytes hello = base64DataFromString(&spaced);
    EXPECT_EQ(std::string(hello.begin(), hello.end()), "Hello World");
    const std::string twoMore = "YWJj ZGU=Zm9v";
    // "YWJjZGU" is seven characters, or 42 bits: five whole bytes and two bits that are dropped.
    const fnd::Bytes abcde = base64DataFromString(&twoMore);
    EXPECT_EQ(std::string(abcde.begin(), abcde.end()), "abcde") << "nothing after the = is read";
    EXPECT_TRUE(base64DataFromString(nullptr).empty());
    // The two literals join into "QUJDR". The first four characters give three bytes, and the
    // fifth has only six bits, too few for another.
    const std::string single = "QUJD"
                               "R";
    EXPECT_EQ(base64DataFromString(&single).size(), 3u) << "a single pending value gives no byte";
}

TEST(UrlCodingTest, SplitsALinkIntoItsParameters)
{
    // A repeated name keeps its last value, so a is 2. A name without an equals sign gets an empty
    // string, and a value ends at a second equals sign, so c is x and not x=y.
    const fnd::Dictionary parts = coreParseUrlToDictionary("vy45://path?a=1&b&a=2&c=x=y");
    EXPECT_EQ(parts["url"], fnd::Value("vy45://path"));
    EXPECT_EQ(parts["a"], fnd::Value("2"));
    EXPECT_EQ(parts["b"], fnd::Value(""));
    EXPECT_EQ(parts["c"], fnd::Value("x"));
}

class SchemeCheckDeathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An array and not a pointer, because mkdtemp writes the chosen name over the six X
        // characters in place.
        char pattern[] = "/tmp/zelkschemesXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mFolder = pattern;
        // The unnamed stream is closed at the end of this statement, so the contents are on disk
        // before a Bundle reads the folder.
        std::ofstream(mFolder + "/Info") << "CFBundleURLSchemes=vy45,vy123\n";
    }
    void TearDown() override
    {
        // The file goes first, because rmdir removes only an empty directory.
        std::remove((mFolder + "/Info").c_str());
        rmdir(mFolder.c_str());
    }
    std::string mFolder;
};

TEST_F(SchemeCheckDeathTest, AMissingSchemeStopsTheProgramThroughTheFatalHook)
{
    const fnd::Bundle bundle(mFolder);
    checkURLSchemes(bundle, 45, 123); // both declared: nothing happens
    // The check runs in a child process, so its exit does not end the test run. The text is a
    // regular expression matched against the child's error output, hence the escaped dots.
    EXPECT_DEATH(checkURLSchemes(bundle, 46, 123), "vy46 URL scheme is not defined in Info\\.plist\\.");
    EXPECT_DEATH(checkURLSchemes(bundle, 45, 124), "vy124 URL scheme is not defined in Info\\.plist");
}

} // namespace
} // namespace zelk
