#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "fnd/CurlHttpClient.h"

namespace {

class CurlHttpClientTest : public ::testing::Test {
protected:
    // Turns the loop (system clock) until the results came or 10 s passed; results arrive only
    // while a turn runs.
    void turnUntil(size_t results)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (mResults.size() < results && std::chrono::steady_clock::now() < deadline) {
            mbInTurn = true;
            mLoop.runDue();
            mbInTurn = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    fnd::HttpClient::RequestId send(const std::string& method, const std::string& url,
                                    const std::string& body = "", fnd::HttpHeaders headers = {})
    {
        fnd::HttpRequest request;
        request.method = method;
        request.url = url;
        request.body = fnd::Bytes(body.begin(), body.end());
        request.headers = std::move(headers);
        return mClient.start(request, [this](const fnd::HttpResult& result) {
            EXPECT_TRUE(mbInTurn) << "a result outside a turn of the run loop";
            mResults.push_back(result);
        });
    }

    fnd::RunLoop mLoop;
    fndTest::LoopbackServer mServer;
    fnd::CurlHttpClient mClient{mLoop};
    std::vector<fnd::HttpResult> mResults;
    bool mbInTurn = false;
};

TEST_F(CurlHttpClientTest, EveryMethodReachesTheServerWithItsHeadersAndBody)
{
    fndTest::LoopbackServer::Reply reply;
    reply.body = "{\"resultCode\":0}";
    reply.headers = {{"X-Reply", "yes"}};
    for (const char* method : {"GET", "POST", "PUT", "DELETE"})
        mServer.route(method, "/br/users/5?x=1", reply);
    const std::string body = "email=a%40b.org&note=a%20b";
    for (const char* method : {"GET", "POST", "PUT", "DELETE"})
        send(method, mServer.url("/br/users/5?x=1"), std::string(method) == "GET" ? "" : body,
             {{"VY-SELL-ID", "123"}, {"AuthToken", "t"}});
    EXPECT_TRUE(mResults.empty()) << "nothing arrives inside start";
    turnUntil(4);
    ASSERT_EQ(mResults.size(), 4u);
    for (const auto& result : mResults) {
        EXPECT_TRUE(result.received) << result.error;
        EXPECT_EQ(result.status, 200);
        EXPECT_EQ(std::string(result.body.begin(), result.body.end()), "{\"resultCode\":0}");
        bool replyHeader = false;
        for (const auto& [name, value] : result.headers)
            replyHeader = replyHeader || (name == "X-Reply" && value == "yes");
        EXPECT_TRUE(replyHeader);
    }
    const auto received = mServer.received();
    ASSERT_EQ(received.size(), 4u);
    std::multiset<std::string> methods;
    for (const auto& request : received) {
        methods.insert(request.method);
        EXPECT_EQ(request.target, "/br/users/5?x=1");
        EXPECT_EQ(request.body, request.method == "GET" ? "" : body);
        int found = 0;
        for (const auto& [name, value] : request.headers)
            found += (name == "VY-SELL-ID" && value == "123") + (name == "AuthToken" && value == "t");
        EXPECT_EQ(found, 2) << request.method;
    }
    EXPECT_EQ(methods, (std::multiset<std::string>{"DELETE", "GET", "POST", "PUT"}));
}

TEST_F(CurlHttpClientTest, CurlsOwnMemoryComesFromItsPoolAndRepeatedRequestsCarveNoMore)
{
    fndTest::LoopbackServer::Reply reply;
    reply.body = "{\"resultCode\":0}";
    mServer.route("POST", "/br/events", reply);
    fnd::MemoryPool::Figures afterRound[3];
    for (int round = 0; round < 3; ++round) {
        // One request at a time. The server closes each connection after its reply, so two
        // requests in flight at once overlap differently from one round to the next, and with
        // them the most blocks of a size held at once, which is what the pool carves.
        for (int i = 0; i < 2; ++i) {
            send("POST", mServer.url("/br/events"), "events=1", {{"VY-SELL-ID", "123"}});
            turnUntil(size_t(2 * round + i + 1));
        }
        afterRound[round] = fnd::CurlHttpClient::libraryMemory();
    }
    ASSERT_EQ(mResults.size(), 6u);
    for (const auto& result : mResults)
        EXPECT_EQ(result.status, 200) << result.error;
    EXPECT_GT(afterRound[0].mlCarved, 0u) << "curl's handles and buffers are the pool's";
    EXPECT_EQ(afterRound[2].mlHeapBlocks, 0);
    EXPECT_EQ(afterRound[2].mlCarved, afterRound[1].mlCarved) << "the blocks released are served again";
}

TEST_F(CurlHttpClientTest, NotFoundIsAStatusAndARefusedConnectionAFailure)
{
    send("GET", mServer.url("/nothing"));
    // A port nobody listens on: a listener opened and closed again.
    int closedPort = 0;
    {
        fndTest::LoopbackServer gone;
        closedPort = gone.port();
    }
    send("GET", "http://127.0.0.1:" + std::to_string(closedPort) + "/");
    const auto dropped = "/drop";
    fndTest::LoopbackServer::Reply drop;
    drop.drop = true;
    mServer.route("GET", dropped, drop);
    send("GET", mServer.url(dropped));
    turnUntil(3);
    ASSERT_EQ(mResults.size(), 3u);
    int notFound = 0, failures = 0;
    for (const auto& result : mResults) {
        notFound += result.received && result.status == 404;
        failures += !result.received && !result.error.empty() && !result.timedOut;
    }
    EXPECT_EQ(notFound, 1);
    EXPECT_EQ(failures, 2);
}

TEST_F(CurlHttpClientTest, OnlyWebLinksAreFetchedAndACancelledRequestGivesNothing)
{
    send("GET", "file:///etc/hostname");
    fndTest::LoopbackServer::Reply slow;
    slow.delayMilliseconds = 200;
    mServer.route("GET", "/slow", slow);
    const auto cancelled = send("GET", mServer.url("/slow"));
    mClient.cancel(cancelled);
    turnUntil(1);
    ASSERT_EQ(mResults.size(), 1u);
    EXPECT_FALSE(mResults[0].received);
    EXPECT_EQ(mClient.pendingCount(), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    mLoop.runDue();
    EXPECT_EQ(mResults.size(), 1u);
}

// The header is told on its own, inside a turn, while the body is still held by the peer; the
// result follows once the body has come, and the header is not told again.
TEST_F(CurlHttpClientTest, TheHeaderIsToldWhileTheBodyIsStillOnItsWay)
{
    auto hold = std::make_shared<std::atomic<bool>>(false);
    fndTest::LoopbackServer::Reply reply;
    reply.status = 201;
    reply.body = "held body";
    mServer.route("GET", "/slow", reply);
    mServer.hold("GET", "/slow", {hold, false});
    std::vector<int> headers;
    fnd::HttpRequest request;
    request.url = mServer.url("/slow");
    request.timeoutSeconds = 0.0;
    request.onHeader = [&](int status) {
        EXPECT_TRUE(mbInTurn) << "a header outside a turn of the run loop";
        EXPECT_TRUE(mResults.empty()) << "the header comes before the result";
        headers.push_back(status);
    };
    mClient.start(request, [this](const fnd::HttpResult& result) {
        EXPECT_TRUE(mbInTurn);
        mResults.push_back(result);
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (headers.empty() && std::chrono::steady_clock::now() < deadline) {
        mbInTurn = true;
        mLoop.runDue();
        mbInTurn = false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(headers, std::vector<int>{201});
    EXPECT_TRUE(mResults.empty()) << "the body is still held";
    hold->store(true);
    turnUntil(1);
    ASSERT_EQ(mResults.size(), 1u);
    EXPECT_TRUE(mResults[0].received) << mResults[0].error;
    EXPECT_EQ(mResults[0].status, 201);
    EXPECT_EQ(std::string(mResults[0].body.begin(), mResults[0].body.end()), "held body");
    EXPECT_EQ(headers.size(), 1u);
}

// A time-out that stops at the header, on a loop whose clock the test moves: a peer that sends
// its header in time may hold its body past the limit, and one that sends nothing fails at it.
class CurlHeaderTimeOutTest : public ::testing::Test {
protected:
    // Turns the loop, the clock standing all but a tenth of a millisecond a turn, until the
    // condition holds or 10 s of real time passed.
    template <class Condition>
    bool turnUntil(Condition done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            mLoop.advance(fnd::RunLoop::K_MIN_TIMER_INTERVAL);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Moves the clock at once and turns the loop once: the pump's ticks on the way are not run.
    void jump(double seconds)
    {
        mpClock->advance(seconds);
        mLoop.runDue();
    }
    void send(const std::string& path)
    {
        fnd::HttpRequest request;
        request.url = mServer.url(path);
        request.timeoutSeconds = 40.0;
        request.timeoutUntilHeader = true;
        request.onHeader = [this](int status) { mHeaders.push_back(status); };
        mClient.start(request, [this](const fnd::HttpResult& result) { mResults.push_back(result); });
    }

    std::shared_ptr<fnd::VirtualClock> mpClock = std::make_shared<fnd::VirtualClock>();
    fnd::RunLoop mLoop{mpClock};
    fndTest::LoopbackServer mServer;
    fnd::CurlHttpClient mClient{mLoop};
    std::vector<int> mHeaders;
    std::vector<fnd::HttpResult> mResults;
};

TEST_F(CurlHeaderTimeOutTest, ABodyHeldPastTheLimitArrivesWholeOnceItsHeaderCameInTime)
{
    auto hold = std::make_shared<std::atomic<bool>>(false);
    mServer.route("GET", "/trickle", {200, {}, "the whole body", 0, false});
    mServer.hold("GET", "/trickle", {hold, false});
    send("/trickle");
    ASSERT_TRUE(turnUntil([&] { return !mHeaders.empty(); }));
    jump(45.0);
    EXPECT_TRUE(mResults.empty()) << "no time-out after the header";
    hold->store(true);
    ASSERT_TRUE(turnUntil([&] { return !mResults.empty(); }));
    EXPECT_TRUE(mResults[0].received) << mResults[0].error;
    EXPECT_EQ(std::string(mResults[0].body.begin(), mResults[0].body.end()), "the whole body");
}

TEST_F(CurlHeaderTimeOutTest, APeerThatSendsNoHeaderFailsAtTheLimitAndIsDropped)
{
    // Never opened: the server's own stop ends its wait.
    mServer.route("GET", "/silent", {200, {}, "late", 0, false});
    mServer.hold("GET", "/silent", {std::make_shared<std::atomic<bool>>(false), true});
    send("/silent");
    ASSERT_TRUE(turnUntil([&] { return mServer.received().size() == 1; }));
    jump(39.0);
    EXPECT_TRUE(mResults.empty());
    jump(2.0);
    ASSERT_EQ(mResults.size(), 1u);
    EXPECT_FALSE(mResults[0].received);
    EXPECT_TRUE(mResults[0].timedOut);
    EXPECT_TRUE(mHeaders.empty());
    EXPECT_EQ(mClient.pendingCount(), 0u);
}

// settle() on a loop whose clock stands while it runs, as a stepped frame's does: the transfers in
// flight end in real time, and the next frame's turn delivers them all, whatever the server's speed.
class CurlSettleTest : public CurlHeaderTimeOutTest {
protected:
    void nextFrame() { jump(1.0 / 30.0); }
};

TEST_F(CurlSettleTest, SlowAnswersAllComeInTheTurnAfterTheWait)
{
    mServer.route("GET", "/slow", {201, {}, "late but whole", 300, false});
    for (int i = 0; i < 3; ++i)
        send("/slow");
    mClient.settle();
    EXPECT_TRUE(mResults.empty()) << "nothing is delivered outside a turn";
    nextFrame();
    ASSERT_EQ(mResults.size(), 3u);
    EXPECT_EQ(mHeaders, (std::vector<int>{201, 201, 201}));
    for (const auto& result : mResults) {
        EXPECT_TRUE(result.received) << result.error;
        EXPECT_EQ(result.status, 201);
        EXPECT_EQ(std::string(result.body.begin(), result.body.end()), "late but whole");
    }
    EXPECT_EQ(mClient.pendingCount(), 0u);
}

TEST_F(CurlSettleTest, APeerThatNeverAnswersIsWaitedForItsTimeOutOnceThenFailsOnTheLoopsClock)
{
    mServer.route("GET", "/silent", {200, {}, "never", 0, false});
    mServer.hold("GET", "/silent", {std::make_shared<std::atomic<bool>>(false), true});
    fnd::HttpRequest request;
    request.url = mServer.url("/silent");
    request.timeoutSeconds = 0.2;
    request.timeoutUntilHeader = true;
    mClient.start(request, [this](const fnd::HttpResult& result) { mResults.push_back(result); });
    // Each returns: the real time waited counts over the calls, up to the request's time-out.
    mClient.settle();
    mClient.settle();
    nextFrame();
    EXPECT_TRUE(mResults.empty()) << "the time-out itself runs on the loop's clock";
    jump(0.3);
    ASSERT_EQ(mResults.size(), 1u);
    EXPECT_FALSE(mResults[0].received);
    EXPECT_TRUE(mResults[0].timedOut);
    EXPECT_EQ(mClient.pendingCount(), 0u);
}

TEST_F(CurlSettleTest, ARefusedConnectionEndedInTheWaitKeepsItsOwnError)
{
    int closedPort = 0;
    {
        fndTest::LoopbackServer gone;
        closedPort = gone.port();
    }
    fnd::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
    request.timeoutSeconds = 1.0;
    request.timeoutUntilHeader = true;
    mClient.start(request, [this](const fnd::HttpResult& result) { mResults.push_back(result); });
    mClient.settle();
    jump(2.0);
    ASSERT_EQ(mResults.size(), 1u);
    EXPECT_FALSE(mResults[0].received);
    EXPECT_FALSE(mResults[0].timedOut) << "refused, not timed out";
    EXPECT_FALSE(mResults[0].error.empty());
}

} // namespace
