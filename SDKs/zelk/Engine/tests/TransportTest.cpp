/*
 * Drives requests from the controller's queue through the URL decoration and a fake HTTP client,
 * and checks which event comes back to the owners. Most tests script the fake for an exact method
 * and URL, queue a state, advance the virtual clock and read the recorded deliveries. A reply
 * shows up as event 1000 + state, a failure or a cancellation as an event chosen by the state. The
 * order matters: the script has to be in place before the clock moves, since requests go out only
 * while the loop runs.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "FakeHttp.h"

namespace zelk {
namespace {

using zelkTest::EngineHarness;

using zelkTest::K_SERVER;

class TransportTest : public ::testing::Test {
protected:
    // Builds a finished result without headers or an error text, so a test varies only the status
    // and the raw bytes of the body.
    fnd::HttpResult reply(int status, const std::string& body)
    {
        fnd::HttpResult result;
        result.status = status;
        result.body.assign(body.begin(), body.end());
        return result;
    }
    // Sends one request of the state and runs the loop until it and its reply have gone through.
    int sendOne(int state, double seconds = 1.0)
    {
        // Queuing alone sends nothing. The request leaves, and its reply is handled, during the
        // advance, so what a test wants to script must be scripted before this call.
        const int id = mHarness.queue(state);
        mHarness.mLoop.advance(seconds);
        return id;
    }

    // The cast holds because the factory given to mHarness below creates a FakeHttp. A fixture
    // with another client would have to change both.
    fndTest::FakeHttp& http() { return static_cast<fndTest::FakeHttp&>(*mHarness.mpHttp); }
    EngineHarness& harness() { return mHarness; }

    // The fake is built on the harness's own loop, so its delays and the engine's time-outs run on
    // the same virtual clock and a wait of 40 s costs no real time.
    EngineHarness mHarness{[](fnd::RunLoop& loop) { return std::make_unique<fndTest::FakeHttp>(loop); },
                           K_SERVER};
};

TEST(AppVersionUrlTest, PutsVersionAndLanguageFirstInTheQueryOfTheSdksOwnServers)
{
    const std::vector<std::string> servers = {"https://track.test", "https://user.test"};
    struct Case {
        const char* url;
        const char* expected;
    };
    // With a readable query the piece is "appVer=V&appLang=L&" in front of it; without one it is
    // "?appVer=V&appLang=L" at the end or before the fragment. A URL whose question mark gives no
    // usable query gets "&appVer=V&appLang=L&", with an ampersand on both sides. The expected
    // texts keep those odd ampersands, because the scripted URLs of other tests depend on the
    // exact spelling.
    const Case cases[] = {
        {"https://track.test/tracking/api/core/logEvent",
         "https://track.test/tracking/api/core/logEvent?appVer=V&appLang=L"},
        {"https://user.test/user/api/iphone/getLatestUid?hwId=3&apiVer=1",
         "https://user.test/user/api/iphone/getLatestUid?appVer=V&appLang=L&hwId=3&apiVer=1"},
        // A lone question mark: the query is empty, so the piece goes at the end.
        {"https://user.test/user/x?", "https://user.test/user/x?&appVer=V&appLang=L&"},
        // A fragment stays last.
        {"https://user.test/user/x#top", "https://user.test/user/x?appVer=V&appLang=L#top"},
        // Not one of the servers: unchanged.
        {"https://geo.test/locate?ip=1", "https://geo.test/locate?ip=1"},
        // Recorded from the URL reader's own split: the piece goes where the query's text is first
        // found (even in the path), before the first "#" of a fragment, and at the end of a URL the
        // reader refuses (a blank, a cut escape, a port out of range).
        {"https://track.test/a=1/x?a=1", "https://track.test/appVer=V&appLang=L&a=1/x?a=1"},
        {"https://track.test/x?q=1#f?g", "https://track.test/x?appVer=V&appLang=L&q=1#f?g"},
        {"https://track.test/x#", "https://track.test/x#?appVer=V&appLang=L"},
        {"https://track.test/x?#f", "https://track.test/x?&appVer=V&appLang=L&#f"},
        {"https://track.test/x#a#b", "https://track.test/x?appVer=V&appLang=L#a#b"},
        {"https://track.test/x y?q=1#f", "https://track.test/x y?q=1#f&appVer=V&appLang=L&"},
        {"https://track.test/x y#f", "https://track.test/x y#f?appVer=V&appLang=L"},
        {"https://track.test/x%2", "https://track.test/x%2?appVer=V&appLang=L"},
        {"https://track.test:99999/x?q=1", "https://track.test:99999/x?q=1&appVer=V&appLang=L&"},
        {"https://track.test/X?Q=1", "https://track.test/X?appVer=V&appLang=L&Q=1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addAppVersionToURL(c.url, servers, "V", "L"), c.expected) << c.url;
    // The seven servers of the configuration are the ones decorated; the others never are.
    ServerAddresses addresses;
    // Nine roles get an address, but only seven are decorated: cipgl and geo are left out. The
    // expected list also fixes the order of the roles.
    for (const char* role :
         {"product", "drm", "m2u", "tracking", "user", "brisel", "director", "cipgl", "geo"})
        addresses.current[role] = std::string("https://") + role + ".test";
    const std::vector<std::string> seven = addresses.decoratedAddresses();
    EXPECT_EQ(seven, (std::vector<std::string>{"https://product.test", "https://drm.test", "https://m2u.test",
                                               "https://tracking.test", "https://user.test",
                                               "https://brisel.test", "https://director.test"}));
    for (const std::string& server : seven)
        EXPECT_EQ(addAppVersionToURL(server + "/a?b=1", seven, "V", "L"),
                  server + "/a?appVer=V&appLang=L&b=1");
    EXPECT_EQ(addAppVersionToURL("https://cipgl.test/a", seven, "V", "L"), "https://cipgl.test/a");
    // Looked for in place, the same seven decide, and a decorated URL is decorated the same way.
    addresses.current["user"] = "";
    for (const char* url :
         {"https://product.test/a?b=1", "https://director.test/x#f", "https://cipgl.test/a",
          "https://geo.test/locate", "https://user.test/a", "http://h/?u=https://drm.test"}) {
        // The loop compares two routes to one answer: the list of addresses handed to
        // addAppVersionToURL, and decorates followed by decorateUrl. It asks only that they agree,
        // also with one address empty and with a server's address appearing inside another URL's
        // query.
        const std::string listed = addAppVersionToURL(url, addresses.decoratedAddresses(), "V", "L");
        EXPECT_EQ(addresses.decorates(url), listed != url) << url;
        EXPECT_EQ(addresses.decorates(url) ? decorateUrl(url, "V", "L") : url, listed) << url;
    }
    // Blanks, quotes and non-ASCII bytes are escaped, while the characters that give the URL its
    // structure stay. The é is two bytes in UTF-8 and so becomes two escapes.
    EXPECT_EQ(escapeUrl("http://h/a b?x=\"1\"&y=é"), "http://h/a%20b?x=%221%22&y=%C3%A9");
}

TEST_F(TransportTest, SendsTheDecoratedUrlAndPassesTheTrimmedReplyOn)
{
    harness().start();
    // The harness's hook builds the URL without version and language, while url() includes them.
    // The script therefore matches only if the decoration has taken place on the way out.
    http().scriptReply("GET", harness().url(22), reply(200, "  {\"a\":1}\n"));
    const int id = sendOne(22);
    ASSERT_EQ(http().requests().size(), 1u);
    // The limit of 40 s applies until the header arrives and not to the whole transfer. The
    // slow-body test further down relies on that.
    EXPECT_EQ(http().requests()[0].timeoutSeconds, 40.0);
    EXPECT_TRUE(http().requests()[0].timeoutUntilHeader);
    const auto got = harness().eventsOf(1022);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].requestId, id);
    EXPECT_EQ(got[0].data, fnd::Value("{\"a\":1}"));
    // An empty body with status 200 is still a reply: it arrives as event 1023 with an empty text,
    // not as a failure.
    http().scriptReply("GET", harness().url(23), reply(200, ""));
    sendOne(23);
    ASSERT_EQ(harness().eventsOf(1023).size(), 1u);
    EXPECT_EQ(harness().eventsOf(1023)[0].data, fnd::Value(""));
}

TEST_F(TransportTest, FailuresBecomeTheFailureEventOfTheirState)
{
    harness().start();
    struct Case {
        int state, status;
        int event;
        fnd::Value data;
    };
    // The state picks both the event and the shape of its data: nothing for most rows, the text
    // "-1000" for state 69, and a dictionary with resultCode "-1" for state 5.
    const Case cases[] = {
        {22, 500, K_EVENT_REQUEST_FAILED, fnd::Value()},
        // A 404 is an error record even with a body; the body never reaches the reply handling.
        {23, 404, K_EVENT_REQUEST_FAILED, fnd::Value()},
        {55, 500, K_EVENT_SOCIAL_ID_FAILED, fnd::Value()},
        {70, 503, K_EVENT_SOCIAL_ID_FAILED, fnd::Value()},
        {69, 500, K_EVENT_GENERIC_SOCIAL_ID_FAILED, fnd::Value("-1000")},
        {5, 500, 162, fnd::Value(fnd::Dictionary{{"resultCode", fnd::Value("-1")}})},
    };
    for (const Case& c : cases) {
        http().scriptReply("GET", harness().url(c.state), reply(c.status, "<html>not found</html>"));
        harness().mDelivered.clear();
        const int id = sendOne(c.state);
        // Exactly one delivery also rules out a reply event 1000 + state next to the failure,
        // which would carry the HTML body.
        ASSERT_EQ(harness().mDelivered.size(), 1u) << c.state;
        EXPECT_EQ(harness().mDelivered[0].event, c.event) << c.state;
        EXPECT_EQ(harness().mDelivered[0].requestId, id) << c.state;
        EXPECT_EQ(harness().mDelivered[0].data, c.data) << c.state;
    }
    // States whose failures nobody hears.
    for (int state : {11, 34}) {
        // State 11 is silent only when the server fails it. Cancelling it does raise an event, as
        // the table of the cancelling test shows.
        http().scriptReply("GET", harness().url(state), reply(500, ""));
        harness().mDelivered.clear();
        sendOne(state);
        EXPECT_TRUE(harness().mDelivered.empty()) << state;
    }
}

TEST_F(TransportTest, AReplyThatIsNotUtf8IsAFailure)
{
    harness().start();
    // 0xC3 opens a two-byte sequence, but 0x28 is a plain "(" and no continuation byte, so the
    // body cannot be read as text. Status 200 does not save the reply: the failure event takes the
    // place of 1022.
    http().scriptReply("GET", harness().url(22), reply(200, "ok \xC3\x28"));
    sendOne(22);
    EXPECT_TRUE(harness().eventsOf(1022).empty());
    EXPECT_EQ(harness().eventsOf(K_EVENT_REQUEST_FAILED).size(), 1u);
}

TEST(TransportUrlTest, AConnectionThatCannotBeMadeFailsAtOnceNotAfterTheWatchdog)
{
    // An unreadable URL, and the stand-in address of a server the director has not named yet
    // (whose escaped host is no name), are never handed to the transport.
    for (const char* url : {"no scheme at all", "http://<not-specified>/user/api/getUid?x=1", "http:///path",
                            "https://exa_mple.test/a", "http://[::1/a"}) {
        SCOPED_TRACE(url);
        // Each URL gets a harness of its own, so the recorded events and the clock start afresh
        // and the check on the delivery time below means the time since this one request.
        EngineHarness harness{[](fnd::RunLoop& loop) { return std::make_unique<fndTest::FakeHttp>(loop); },
                              K_SERVER};
        harness.start();
        // Replaces the harness's hook so that the bad URL reaches the engine as it stands. The
        // pointer is captured by value, because the lambda is stored in the engine.
        harness.mEngine.hooks().buildRequest = [url](int state, int requestId, int, RequestRecord& into) {
            RequestRecord record;
            record.url = url;
            record.currState = state;
            record.requestId = requestId;
            into = record;
            return true;
        };
        const int id = harness.queue(22);
        harness.mLoop.advance(0.5);
        EXPECT_TRUE(static_cast<fndTest::FakeHttp&>(*harness.mpHttp).requests().empty());
        const auto failed = harness.eventsOf(K_EVENT_REQUEST_FAILED);
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].requestId, id);
        EXPECT_LT(failed[0].at, 0.5) << "on the tick after the send, not 40 s later";
        // Runs past the 40 s limit. A request that failed at once must not be reported a second
        // time when its time-out would have come.
        harness.mLoop.advance(45.0);
        EXPECT_EQ(harness.eventsOf(K_EVENT_REQUEST_FAILED).size(), 1u) << "and the watchdog stays quiet";
    }
}

TEST_F(TransportTest, ASilentServerFailsTheRequestAtItsTimeOut)
{
    harness().start();
    http().scriptSilence("GET", harness().url(22));
    const int id = harness().queue(22);
    // The limit counts from the send, not from the queuing, so the extra second leaves room for
    // the ticks before the send and for the delivery of the event.
    harness().mLoop.advance(41.0);
    const auto failed = harness().eventsOf(K_EVENT_REQUEST_FAILED);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].requestId, id);
    EXPECT_GE(failed[0].at, 40.0);
}

// The 40 s time-out watches only the header: a reply whose header came in time is delivered
// however long its body takes, and the controller hears of the response when the header comes.
TEST_F(TransportTest, ABodySlowerThanTheTimeOutIsDeliveredOnceItsHeaderCameInTime)
{
    harness().start();
    // The header is due 1 s after the send and the end of the body 100 s after it. The clock stops
    // at 0.9, 1.4 and 100.4 s, which is before the header, after the header, and after the body.
    http().scriptSlowBody("GET", harness().url(22), reply(200, " slow reply "), 1.0, 100.0);
    const int id = harness().queue(22);
    harness().mLoop.advance(0.9);
    ASSERT_EQ(http().requests().size(), 1u);
    // The request is already out at this point, so the flag is shown to follow the header and not
    // the send.
    EXPECT_FALSE(harness().mEngine.controller().receivedResponse());
    harness().mLoop.advance(0.5);
    EXPECT_TRUE(harness().mEngine.controller().receivedResponse()) << "set by the header";
    harness().mLoop.advance(99.0);
    // At 100.4 s the 40 s limit is long past. A time-out that also covered the body would have put
    // a failure event here.
    EXPECT_TRUE(harness().eventsOf(K_EVENT_REQUEST_FAILED).empty());
    const auto replies = harness().eventsOf(1022);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].requestId, id);
    EXPECT_EQ(replies[0].data, fnd::Value("slow reply"));
    EXPECT_GE(replies[0].at, 100.0);
}

TEST_F(TransportTest, CancellingASentRequestTellsItsOwnerByTheStatesEvent)
{
    harness().start();
    struct Case {
        int state;
        int event; // -1: no event
        fnd::Value data;
    };
    const fnd::Value text("-1111");
    const fnd::Value dictionary(fnd::Dictionary{{"errorCode", text}});
    // Where the cancellation is reported, the code is "-1111", either as plain text or under
    // errorCode for states 17 and 18. States 8 and 40 are dropped silently here; a login that
    // waits on state 8 changes that, as a later test shows.
    const Case cases[] = {
        {22, K_EVENT_BANNER_FAILED, text},
        {1, K_EVENT_TELEMETRY_FAILED, text},
        {11, K_EVENT_PUSH_TOKEN_FAILED, text},
        {17, K_EVENT_CLEAR_FEEDS_FAILED, dictionary},
        {18, 234, dictionary},
        {24, K_EVENT_MESSAGE_FAILED, text},
        {60, K_EVENT_SOCIAL_ID_FAILED, text},
        {8, -1, fnd::Value()},
        {40, -1, fnd::Value()},
    };
    for (const Case& c : cases) {
        // The method has to match as well as the URL, and the harness builds state 1 as a POST. A
        // hanging transfer keeps the request in flight until the cancellation.
        http().scriptHang(c.state == 1 ? "POST" : "GET", harness().url(c.state));
        harness().mDelivered.clear();
        const int id = harness().queue(c.state);
        harness().mLoop.advance(0.2);
        // Makes sure the transfer has begun. A request that is still queued is cancelled without
        // an event, so the checks below would then test the wrong path.
        ASSERT_EQ(harness().mEngine.controller().networkObjs().count(id), 1u) << c.state;
        harness().mEngine.cancelNetworkRequest(id);
        if (c.event < 0) {
            EXPECT_TRUE(harness().mDelivered.empty()) << c.state;
        } else {
            ASSERT_EQ(harness().mDelivered.size(), 1u) << c.state;
            EXPECT_EQ(harness().mDelivered[0].event, c.event) << c.state;
            EXPECT_EQ(harness().mDelivered[0].requestId, id) << c.state;
            EXPECT_EQ(harness().mDelivered[0].data, c.data) << c.state;
        }
        EXPECT_EQ(harness().mEngine.controller().networkRequests().count(id), 0u) << "forgotten";
        EXPECT_EQ(http().pendingCount(), 0u) << "the transfer is stopped";
    }
    harness().mDelivered.clear();
    // Goes beyond the 40 s limit of the cancelled transfers, so a timer left running would show up
    // as a delivery.
    harness().mLoop.advance(45.0);
    EXPECT_TRUE(harness().mDelivered.empty()) << "the watchdog does not report a cancelled transfer";
}

TEST_F(TransportTest, CancellingARequestWhoseReplyWaitsDeliversOnlyTheCancellation)
{
    harness().start();
    http().scriptReply("GET", harness().url(22), reply(200, "banner"));
    const int id = harness().queue(22);
    // Holds replies back in the controller's queue, which opens the gap between the arrival of a
    // reply and its delivery that this test needs.
    harness().mEngine.controller().setResponseInPending(true); // the reply waits in the queue
    harness().mLoop.advance(0.5);
    ASSERT_EQ(harness().mEngine.controller().responseQ().size(), 1u);
    harness().mEngine.cancelNetworkRequest(id);
    // Lets the queue move again. If the cancelled reply were still deliverable, event 1022 would
    // follow now and the count below would be 2.
    harness().mEngine.controller().setResponseInPending(false);
    harness().mLoop.advance(0.5);
    ASSERT_EQ(harness().mDelivered.size(), 1u);
    EXPECT_EQ(harness().mDelivered[0].event, K_EVENT_BANNER_FAILED);
}

TEST_F(TransportTest, CancellingADirectorRequestOfALoginTellsTheLoginAndFreesTheQueue)
{
    // Without a hardware id the engine first has to ask the director (state 8), and that URL
    // carries hwId=0, hence url(8, 0) in the script.
    harness().start(false);
    http().scriptHang("GET", harness().url(8, 0));
    harness().mEngine.identity().waitingForLogin = true;
    const int id = harness().queue(22); // the director request goes first, under the same id
    harness().mLoop.advance(0.2);
    // The director request blocks the queue while it is under way, so the banner is still waiting
    // when the shared id is cancelled.
    ASSERT_TRUE(harness().mEngine.controller().requestInPending());
    harness().mEngine.cancelNetworkRequest(id);
    ASSERT_EQ(harness().mDelivered.size(), 1u);
    // The waiting login turns the otherwise silent cancellation of state 8 into a login failure
    // with code "-1003", and the waiting flag is cleared with it. The banner under the same id
    // adds no event of its own.
    EXPECT_EQ(harness().mDelivered[0].event, K_EVENT_FACEBOOK_LOGIN_FAILED);
    EXPECT_EQ(harness().mDelivered[0].data.asDictionary()->operator[]("errorCode"), fnd::Value("-1003"));
    EXPECT_FALSE(harness().mEngine.identity().waitingForLogin);
    // The cancelled blocking request no longer holds the queue, and its queued banner is gone.
    EXPECT_FALSE(harness().mEngine.controller().requestInPending());
    EXPECT_TRUE(harness().mEngine.controller().requestsQ().empty());
}

TEST_F(TransportTest, CancellingAQueuedRequestTakesItOutWithoutAnEvent)
{
    harness().start();
    // The reply is scripted although it should not be needed: if the request went out after all,
    // its answer would appear among the deliveries.
    http().scriptReply("GET", harness().url(22), reply(200, "x"));
    const int id = harness().queue(22);
    harness().mEngine.cancelNetworkRequest(id);
    harness().mLoop.advance(2.0);
    EXPECT_TRUE(http().requests().empty()) << "a cancelled request is never sent";
    EXPECT_TRUE(harness().mDelivered.empty());
    EXPECT_EQ(harness().mEngine.controller().networkRequests().count(id), 0u);
}

TEST_F(TransportTest, CancellingAllSparesOnlyTheAutoLoginRequest)
{
    harness().start();
    for (int state : {22, 23, 24})
        http().scriptHang("GET", harness().url(state));
    http().scriptReply("GET", harness().url(40), reply(200, "signed in"));
    const int banner = harness().queue(22);
    const int tickers = harness().queue(23);
    const int autoLogin = harness().queue(40);
    const int message = harness().queue(24);
    // The engine recognises the auto-login request by this id and not by its state, so the id has
    // to be set before cancelAllRequests runs.
    harness().mEngine.identity().autoLoginRequestId = autoLogin;
    // No request was queued under 9000, yet the id must be among the held ones after the
    // cancellation, next to that of the auto-login.
    harness().mEngine.identity().fbLoginRequestId = 9000;
    harness().mLoop.advance(0.4); // banner and tickers sent; the auto-login and the message wait
    harness().mEngine.cancelAllRequests();
    EXPECT_EQ(harness().eventsOf(K_EVENT_BANNER_FAILED).size(), 1u);
    EXPECT_EQ(harness().eventsOf(K_EVENT_TICKERS_FAILED).size(), 1u);
    EXPECT_EQ(harness().eventsOf(K_EVENT_BANNER_FAILED)[0].requestId, banner);
    EXPECT_EQ(harness().eventsOf(K_EVENT_TICKERS_FAILED)[0].requestId, tickers);
    const std::set<int> expected = {autoLogin, 9000};
    // The ids are copied into a set so that the comparison does not depend on the order in which
    // the controller holds them.
    const RequestIds& held = harness().mEngine.controller().networkRequests();
    EXPECT_EQ(std::set<int>(held.begin(), held.end()), expected);
    harness().mLoop.advance(1.0);
    const auto replies = harness().eventsOf(1040);
    ASSERT_EQ(replies.size(), 1u) << "the auto-login request still goes out and is answered";
    EXPECT_EQ(replies[0].requestId, autoLogin);
    EXPECT_TRUE(harness().eventsOf(1024).empty());
    // The three are the banner, the tickers and the auto-login. A fourth would be the message,
    // which was still queued when everything was cancelled.
    EXPECT_EQ(http().requests().size(), 3u) << "the queued message was dropped";
    (void)message;
}

TEST_F(TransportTest, TheDebugLogShowsRequestsWithCredentialsRedacted)
{
    std::vector<std::string> lines;
    harness().mEngine.debugLog().setSink([&](const std::string& line) { lines.push_back(line); });
    harness().start();
    harness().mEngine.hooks().buildRequest = [](int state, int requestId, int, RequestRecord& into) {
        RequestRecord record;
        // The six credentials share the prefix SECRET and differ in their number, so one search
        // finds any leak and the number tells which place it came from: URL, headers or body.
        record.url = std::string(K_SERVER) + "/br/users/1/token?authToken=SECRET1&uid=4";
        record.currState = state;
        record.requestId = requestId;
        record.requestType = "POST";
        record.requestHeaders = {{"AuthToken", "SECRET2"},
                                 {"br_session_key", "SECRET3"},
                                 {"br_auth_params", "SECRET4"},
                                 {"VY-SELL-ID", "123"}};
        const std::string body =
            "{\"email\":\"a@b.c\",\"password\":\"SECRET5\",\"encryptedToken\":\"SECRET6\"}";
        record.postData.assign(body.begin(), body.end());
        into = record;
        return true;
    };
    // The script needs the real token and the decorated query, since redaction concerns the log
    // alone and the transport gets the URL with its credentials.
    http().scriptReply(
        "POST", std::string(K_SERVER) + "/br/users/1/token?appVer=1.2.3&appLang=en&authToken=SECRET1&uid=4",
        reply(200, "{}"));
    harness().queue(22);
    harness().mLoop.advance(0.4);
    EXPECT_TRUE(lines.empty()) << "off by default";
    ASSERT_EQ(http().requests().size(), 1u);
    EXPECT_EQ(http().requests()[0].headers.size(), 4u) << "the request itself carries the credentials";

    // The same request goes out a second time, now with the log on. The lines checked below
    // therefore come from this send.
    harness().mEngine.debugLog().setEnabled(true);
    harness().queue(22);
    harness().mLoop.advance(0.4);
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    // The absence of secrets would also hold for an empty log, so the checks after this one demand
    // the redacted lines themselves and an ordinary header shown in full.
    EXPECT_EQ(all.find("SECRET"), std::string::npos) << all;
    EXPECT_NE(all.find("KEY: AuthToken :: VALUE: <redacted>"), std::string::npos) << all;
    EXPECT_NE(all.find("KEY: VY-SELL-ID :: VALUE: 123"), std::string::npos) << all;
    EXPECT_NE(all.find("\"password\":\"<redacted>\""), std::string::npos) << all;
    EXPECT_NE(all.find("authToken=<redacted>&uid=4"), std::string::npos) << all;
}

TEST_F(TransportTest, TheLogOfASentRequestAndOfItsConnectionErrorLineByLine)
{
    std::vector<std::string> lines;
    harness().mEngine.debugLog().setSink([&](const std::string& line) { lines.push_back(line); });
    harness().start();
    harness().mEngine.hooks().buildRequest = [](int state, int requestId, int, RequestRecord& into) {
        RequestRecord record;
        // The blank makes the URL unreadable for the decoration, which then appends its piece at
        // the end. The log shows the blank as it is, while the transport gets it as %20, so the
        // script below and the expected URL line differ.
        record.url = std::string(K_SERVER) + "/br/events?token=T1&x=a b";
        record.currState = state;
        record.requestId = requestId;
        record.requestType = "POST";
        record.requestHeaders = {{"AuthToken", "T2"}, {"Content-Type", "application/x-www-form-urlencoded"}};
        const std::string body = "events=%5B%5D&authToken=T3";
        record.postData.assign(body.begin(), body.end());
        into = record;
        return true;
    };
    // A query the URL reader refuses (the blank) takes the version and language at its end.
    http().scriptFailure("POST",
                         std::string(K_SERVER) + "/br/events?token=T1&x=a%20b&appVer=1.2.3&appLang=en&",
                         "Could not connect");
    // With the log off, only the warnings of the failure are written.
    harness().queue(22);
    harness().mLoop.advance(0.4);
    harness().mEngine.debugLog().setEnabled(true);
    const int id = harness().queue(22);
    harness().mLoop.advance(0.4);
    // Request ids are handed out one after the other, so the first request, whose id was not kept,
    // has id - 1.
    const std::string ids[2] = {std::to_string(id - 1), std::to_string(id)};
    std::vector<std::string> expected;
    for (int i = 0; i < 2; ++i) {
        // The first request ran with the log off and leaves just its four warnings. The second has
        // them between the block of the sent request and the block of the processed response.
        if (i == 1)
            expected.insert(expected.end(),
                            {"*************************Sending Request: Begin********************",
                             "REQUEST ID: " + ids[i],
                             "URL: " + std::string(K_SERVER) +
                                 "/br/events?token=<redacted>&x=a b&appVer=1.2.3&appLang=en&",
                             "TYPE: POST", "HEADERS: ", "KEY: AuthToken :: VALUE: <redacted>",
                             "KEY: Content-Type :: VALUE: application/x-www-form-urlencoded",
                             "BODY: events=%5B%5D&authToken=<redacted>",
                             "*************************Sending Request: End********************"});
        // The description is the scripted failure text. The blanks at the line ends belong to the
        // format, and an empty failure reason leaves two of them.
        expected.insert(expected.end(), {"WARNING!!!! Connection Error. REQUEST ID: " + ids[i] +
                                             " - Please check network settings and server address.",
                                         "WARNING!!!! Connection Error. Description: Could not connect ",
                                         "WARNING!!!! Connection Error. Domain: connection ",
                                         "WARNING!!!! Connection Error. Failure:  "});
        if (i == 1)
            expected.insert(expected.end(),
                            {"*************************Processing Response: Begin********************",
                             "REQUEST ID: " + ids[i],
                             "*************************Processing Response: End********************"});
    }
    // Keeps only lines that begin with one of the known prefixes, so other debug output does not
    // disturb the comparison. A line with such a prefix has to appear in the expected list at its
    // exact place.
    std::vector<std::string> written;
    for (const std::string& line : lines)
        if (line.rfind("WARNING!!!! Connection Error.", 0) == 0 || line.rfind("*****", 0) == 0 ||
            line.rfind("REQUEST ID: ", 0) == 0 || line.rfind("URL: ", 0) == 0 ||
            line.rfind("TYPE: ", 0) == 0 || line.rfind("HEADERS: ", 0) == 0 || line.rfind("KEY: ", 0) == 0 ||
            line.rfind("BODY: ", 0) == 0)
            written.push_back(line);
    EXPECT_EQ(written, expected);
}

} // namespace
} // namespace zelk
