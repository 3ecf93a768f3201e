// The connection over an in-memory stream: connecting, message numbers, replies and their
// errors, time-outs on the stepped clock and the hub's real-time wait for a slow reply there,
// transport failures with and without reconnection, the queue while reconnecting, and the message
// log's redaction.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "CorvaSDK/CorvaConnection.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/RpcJob.h"
#include "FakeFireTransport.h"
#include "Heat2TestRecords.h"
#include "HubFixture.h"

namespace CorvaTest {
namespace {

using namespace Corva;

// One call of onAnswer. The value is "-" when no record came, which keeps that case apart from a
// record with an empty text.
struct ConnectionAnswer {
    int32_t error;
    std::string value;
};

// Runs a real CorvaConnection over a scripted stream. A test sets the stream's fields or queues
// frames, then calls the hub's idle to let the connection notice them; the callbacks only append
// what they were given to the vectors, which the test compares afterwards. Time-outs follow the
// stepped clock, so they pass only through advanceMs.
class ConnectionTest : public HubTest {
public:
    using Job = RpcJob<StringHolder>;

    void SetUp() override
    {
        HubTest::SetUp();
        makeHub(parameters());
        // The connection gets the hub by reference and the stream by address, so both have to
        // outlive it.
        mpConnection = std::make_unique<CorvaConnection>(*mpHub, 256, 0, 256, 0, &mStream);
        ASSERT_TRUE(mpConnection->isValid());
    }
    // The connection goes first, while the hub it was built on is still there. The log sink is
    // static and would otherwise stay set for the next test.
    void TearDown() override
    {
        mpConnection.reset();
        CorvaConnection::setLogLineSink(nullptr, nullptr);
        HubTest::TearDown();
    }
    // Only asks for the connection; the stream is not touched before the next idle.
    void start()
    {
        mpConnection->connect(
            "127.0.0.1", 42127, 1, connectFunctor(mConnects), connectFunctor(mDisconnects),
            CorvaConnection::ReconnectionCallback::bind<ConnectionTest, &ConnectionTest::onBegin>(this),
            CorvaConnection::ReconnectionCallback::bind<ConnectionTest, &ConnectionTest::onEnd>(this));
    }
    // Two idles are needed: the first runs the queued connect call, and the second sees the
    // stream's changed status.
    void connectUp()
    {
        start();
        mpHub->idle(); // begin connection
        mStream.miStat = 30;
        mpHub->idle(); // the framing layer reports connected
        ASSERT_EQ(mpConnection->getState(), CorvaConnection::ST_CONNECTED);
    }
    CorvaConnection::ConnectCallback connectFunctor(std::vector<std::vector<int32_t>>& into)
    {
        mpSink = &into;
        // The choice goes by the vector's address, not its content: mConnects gives the connect
        // callback, any other vector the disconnect one.
        return (&into == &mConnects)
                   ? CorvaConnection::ConnectCallback::bind<ConnectionTest, &ConnectionTest::onConnect>(this)
                   : CorvaConnection::ConnectCallback::bind<ConnectionTest, &ConnectionTest::onDisconnect>(
                         this);
    }
    // Sends component 5, command 1, the pair that the tests' reply frames mostly carry. Without a
    // record the payload is empty, so the frame is its 12-byte header alone. The time-out counts
    // on the stepped clock.
    JobId request(StringHolder* record = nullptr, uint32_t timeoutMs = 10000)
    {
        Job* job = newJob<Job>(MEM_GROUP_FRAMEWORK_TEMP, uint16_t{5}, uint16_t{1}, nullptr,
                               mpConnection->getComponentManager(0),
                               Job::Callback::bind<ConnectionTest, &ConnectionTest::onAnswer>(this));
        return mpConnection->sendRequest(5, 1, record, job, JobId(), timeoutMs, 0, nullptr);
    }
    void onConnect(int32_t e, int32_t a, int32_t b) { mConnects.push_back({e, a, b}); }
    void onDisconnect(int32_t e, int32_t a, int32_t b) { mDisconnects.push_back({e, a, b}); }
    void onBegin(bool value) { mReconnection.push_back(value ? "begin" : "begin-false"); }
    void onEnd(bool value) { mReconnection.push_back(value ? "end-true" : "end-false"); }
    void onAnswer(const StringHolder* record, int32_t error, JobId)
    {
        mAnswers.push_back({error, record ? record->mValue.c_str() : "-"});
    }
    // The message number of the n-th frame the client sent (all frames here have 12-byte headers
    // and payloads of the given size).
    uint32_t sentNumber(size_t index, size_t frameSize = 12) const
    {
        // Counts from the start of everything sent, so index 1 reads at byte 12. This holds only
        // while all frames before it have the given size.
        const uint8_t* header = mStream.mSent.data() + index * frameSize;
        return FireFrame::parse(header).miMessageNumber;
    }

    FakeFireTransport mStream;
    std::unique_ptr<CorvaConnection> mpConnection;
    std::vector<std::vector<int32_t>> mConnects;
    std::vector<std::vector<int32_t>> mDisconnects;
    std::vector<std::vector<int32_t>>* mpSink = nullptr;
    std::vector<std::string> mReconnection;
    std::vector<ConnectionAnswer> mAnswers;
};

TEST_F(ConnectionTest, ConnectingReportsFromALaterIdleAndASecondConnectChangesNothing)
{
    start();
    EXPECT_EQ(mpConnection->getState(), CorvaConnection::ST_CONNECTING);
    EXPECT_EQ(mStream.miConnects, 0) << "the connect call is a job of the next idle";
    mpHub->idle();
    EXPECT_EQ(mStream.miConnects, 1);
    EXPECT_EQ(mStream.mHost, "127.0.0.1");
    EXPECT_EQ(mStream.miPort, 42127);
    EXPECT_TRUE(mStream.mbSecure);
    start(); // while connecting
    mpHub->idle();
    EXPECT_EQ(mStream.miConnects, 1);
    mStream.miStat = 30;
    mpHub->idle();
    ASSERT_EQ(mConnects.size(), 1u);
    // One report, although start() ran twice.
    EXPECT_EQ(mConnects[0], (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(ConnectionTest, AFailedConnectCallReportsConnFailed)
{
    mStream.miConnectResult = -9;
    mStream.miFail = 4098;
    start();
    mpHub->idle();
    ASSERT_EQ(mConnects.size(), 1u);
    // The connection's own error comes first, then the stream's failure code and the result of the
    // connect call. The report comes in the same idle as the failed call.
    EXPECT_EQ(mConnects[0], (std::vector<int32_t>{SDK_ERR_CONN_FAILED, 4098, -9}));
    EXPECT_EQ(mpConnection->getState(), CorvaConnection::ST_DISCONNECTED);
    EXPECT_STREQ(mpConnection->getHost(), "");
}

TEST_F(ConnectionTest, ARequestWithoutAConnectionGetsNotConnectedInTheNextIdle)
{
    const JobId id = request();
    EXPECT_TRUE(id.isValid());
    // The caller gets its job id before the callback runs, even when the request cannot be sent.
    EXPECT_TRUE(mAnswers.empty());
    mpHub->idle();
    ASSERT_EQ(mAnswers.size(), 1u);
    EXPECT_EQ(mAnswers[0].error, SDK_ERR_NOT_CONNECTED);
}

TEST_F(ConnectionTest, MessageNumbersWrapAfterTwentyBits)
{
    connectUp();
    // The highest number that fits in 20 bits. The first request takes it, the second gets 0, and
    // 1 is next.
    mpConnection->setNextMessageNumber(0xFFFFF);
    request();
    request();
    ASSERT_EQ(mStream.mSent.size(), 24u);
    EXPECT_EQ(sentNumber(0), 0xFFFFFu);
    EXPECT_EQ(sentNumber(1), 0u);
    EXPECT_EQ(mpConnection->getNextMessageNumber(), 1u);
}

TEST_F(ConnectionTest, RepliesFindTheirJobAndStrayRepliesAreDropped)
{
    connectUp();
    request();
    request();
    StringHolder reply;
    reply.mValue.set("second");
    const Bytes body = encodeRecord(reply);
    mStream.queue(makeFrame(5, 1, 0, FireFrame::REPLY, 0, 77, {})); // nobody asked
    // The two requests have numbers 0 and 1. Number 1 is answered first, so the replies must be
    // matched by number and not by order.
    mStream.queue(makeFrame(5, 1, 0, FireFrame::REPLY, 0, 1, std::vector<uint8_t>(body.begin(), body.end())));
    // This frame carries another component than the request did and still finds its job by number
    // 0. The reported error is built from the frame: 0x0002 in the upper half and component 30722,
    // which is 0x7802, in the lower, giving 0x00027802.
    mStream.queue(makeFrame(30722, 1, 0x0002, FireFrame::ERROR_REPLY, 0, 0, {}));
    mpHub->idle();
    ASSERT_EQ(mAnswers.size(), 2u);
    EXPECT_EQ(mAnswers[0].error, 0);
    EXPECT_EQ(mAnswers[0].value, "second");
    EXPECT_EQ(mAnswers[1].error, 0x00027802);
    // Another idle delivers nothing twice, and the stray reply has not ended the connection.
    mpHub->idle();
    EXPECT_EQ(mAnswers.size(), 2u);
    EXPECT_TRUE(mDisconnects.empty());
}

TEST_F(ConnectionTest, AnUnansweredRequestTimesOutOnTheSteppedClock)
{
    connectUp();
    request();
    // Exactly at the limit the request still waits; it times out one millisecond later.
    advanceMs(10000);
    mpHub->idle();
    EXPECT_TRUE(mAnswers.empty());
    advanceMs(1);
    mpHub->idle();
    ASSERT_EQ(mAnswers.size(), 1u);
    EXPECT_EQ(mAnswers[0].error, SDK_ERR_RPC_TIMEOUT);
    // A late reply finds no job.
    mStream.queue(makeFrame(5, 1, 0, FireFrame::REPLY, 0, 0, {}));
    mpHub->idle();
    EXPECT_EQ(mAnswers.size(), 1u);
}

// On the stepped clock a slow server's reply still comes at the first tick after its request:
// settle waits for it in real time while the tick stands still, where an idle finds nothing yet.
TEST_F(ConnectionTest, SettleWaitsInRealTimeForTheReplyToAnEarlierRequest)
{
    connectUp();
    request();
    const auto sent = std::chrono::steady_clock::now();
    // The stream holds the queued frame back for 50 ms of real time, which stands for a slow
    // server.
    mStream.mHeldUntil = sent + std::chrono::milliseconds(50);
    mStream.queue(makeFrame(5, 1, 0, FireFrame::REPLY, 0, 0, {}));
    mpHub->idle();
    EXPECT_TRUE(mAnswers.empty()) << "the server has not answered yet";
    mpHub->settle();
    ASSERT_EQ(mAnswers.size(), 1u);
    EXPECT_EQ(mAnswers[0].error, 0);
    EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(50));
    // The stream counts its updates, one for each idle, so the difference tells how many idles a
    // settle made.
    const int idles = mStream.miUpdates;
    mpHub->settle();
    EXPECT_EQ(mStream.miUpdates, idles + 1) << "nothing waits: one idle";
}

// A server that does not answer: settle waits for the request as long as its limit over all
// calls, then leaves it to its time-out on the stepped clock; after that the wait starts afresh.
TEST_F(ConnectionTest, SettleLeavesAnUnansweredRequestToItsTimeOutOnTheTick)
{
    connectUp();
    request();
    // The limit is 30 ms of real time; the tick does not move, so the request's own time-out
    // cannot fire here.
    mpHub->settle(30);
    EXPECT_TRUE(mAnswers.empty());
    const int idles = mStream.miUpdates;
    mpHub->settle(30);
    EXPECT_EQ(mStream.miUpdates, idles + 1) << "its wait is spent: one idle";
    // One millisecond past the request's time-out.
    advanceMs(10001);
    mpHub->settle(30);
    ASSERT_EQ(mAnswers.size(), 1u);
    EXPECT_EQ(mAnswers[0].error, SDK_ERR_RPC_TIMEOUT);

    request();
    mStream.mHeldUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(10);
    // Number 1, as the request that timed out had number 0. The frame is held for 10 ms, well
    // within the new limit of 1000 ms, so its arrival shows that the spent wait was reset.
    mStream.queue(makeFrame(5, 1, 0, FireFrame::REPLY, 0, 1, {}));
    mpHub->settle(1000);
    ASSERT_EQ(mAnswers.size(), 2u);
    EXPECT_EQ(mAnswers[1].error, 0);
}

TEST_F(ConnectionTest, ATransportFailureWithoutReconnectionEndsTheConnection)
{
    connectUp();
    request();
    // The receive failure is what the connection notices; the two codes after it only have to
    // reach the disconnect callback unchanged.
    mStream.mbFailRecv = true;
    mStream.miFail = 4102;
    mStream.miSocketError = 104;
    mpHub->idle(); // the failure; handle disconnect is a job of the next idle
    EXPECT_TRUE(mDisconnects.empty());
    mpHub->idle();
    ASSERT_EQ(mDisconnects.size(), 1u);
    EXPECT_EQ(mDisconnects[0], (std::vector<int32_t>{SDK_ERR_SERVER_DISCONNECT, 4102, 104}));
    ASSERT_EQ(mAnswers.size(), 1u);
    // The waiting request is answered with the disconnect error at once and is not left to its
    // time-out.
    EXPECT_EQ(mAnswers[0].error, SDK_ERR_SERVER_DISCONNECT);
    EXPECT_EQ(mpConnection->getState(), CorvaConnection::ST_DISCONNECTED);
    EXPECT_TRUE(mReconnection.empty());
}

TEST_F(ConnectionTest, AReconnectionSendsWhatWasQueuedOnceTheStreamIsBack)
{
    connectUp();
    // With this set, the same receive failure starts a reconnection and does not end the
    // connection.
    mpConnection->setReconnectionAllowed(true);
    mStream.mbFailRecv = true;
    mpHub->idle(); // the failure starts a reconnection
    EXPECT_EQ(mReconnection, (std::vector<std::string>{"begin"}));
    mStream.mbFailRecv = false;
    // The stream must stop reporting that it is up, so that the next idle leaves the reconnection
    // under way and the request below is queued.
    mStream.miStat = 0;
    mpHub->idle(); // connects again
    EXPECT_EQ(mStream.miConnects, 2);
    EXPECT_EQ(mpConnection->getFraming().getState(), ProtoFire::ST_RECONNECTING);
    EXPECT_EQ(mpConnection->getState(), CorvaConnection::ST_CONNECTED)
        << "the state stays while reconnecting";
    request();
    mpHub->idle();
    EXPECT_TRUE(mStream.mSent.empty()) << "nothing goes out while reconnecting";
    mStream.miStat = 30;
    mpHub->idle(); // back
    EXPECT_EQ(mReconnection, (std::vector<std::string>{"begin", "end-true"}));
    mpHub->idle(); // the send step
    // One header without payload: the queued request went out once.
    EXPECT_EQ(mStream.mSent.size(), 12u);
    // The reconnection's time-out was removed: nothing ends the connection later.
    advanceMs(30000);
    mpHub->idle();
    EXPECT_TRUE(mDisconnects.empty());
    EXPECT_EQ(mAnswers.size(), 1u);
    // The 30 seconds also pass the request's own 10000 ms, so it ends with its time-out and not
    // with a disconnect error.
    EXPECT_EQ(mAnswers[0].error, SDK_ERR_RPC_TIMEOUT);
}

TEST_F(ConnectionTest, AReconnectionThatNeverComesUpEndsAfterTheConnectionTimeout)
{
    connectUp();
    mpConnection->setReconnectionAllowed(true);
    mStream.mbFailRecv = true;
    mpHub->idle();
    mStream.miStat = 0;
    mpHub->idle();
    // The limit is 20000 ms and, as with requests, reaching it exactly is not enough.
    advanceMs(20000);
    mpHub->idle();
    EXPECT_TRUE(mDisconnects.empty());
    advanceMs(1);
    mpHub->idle();
    ASSERT_EQ(mDisconnects.size(), 1u);
    EXPECT_EQ(mDisconnects[0][0], SDK_ERR_SERVER_DISCONNECT);
    EXPECT_EQ(mpConnection->getState(), CorvaConnection::ST_DISCONNECTED);
    EXPECT_EQ(mpConnection->getFraming().getState(), ProtoFire::ST_IDLE) << "the stream stops reconnecting";
    EXPECT_EQ(mReconnection, (std::vector<std::string>{"begin", "end-false"}));
    advanceMs(30000);
    mpHub->idle();
    EXPECT_EQ(mDisconnects.size(), 1u) << "reported once";
}

TEST_F(ConnectionTest, TheMessageLogPrintsSecretsRedacted)
{
    struct Seen {
        std::string text;
    } seen;
    // The sink is a plain function pointer, so the lambda cannot capture anything and gets the
    // text's address through the context argument.
    CorvaConnection::setLogLineSink(
        [](const char* line, void* context) { static_cast<Seen*>(context)->text += line; }, &seen);
    connectUp();
    Secrets secrets;
    fillSecrets(secrets, "hunter2-secret");
    Job* job = newJob<Job>(MEM_GROUP_FRAMEWORK_TEMP, uint16_t{9}, uint16_t{8}, nullptr,
                           mpConnection->getComponentManager(0),
                           Job::Callback::bind<ConnectionTest, &ConnectionTest::onAnswer>(this));
    mpConnection->sendRequest(9, 8, &secrets, job, JobId(), 10000, 0, nullptr);
    EXPECT_NE(seen.text.find("component 9 command 8"), std::string::npos) << seen.text;
    // The tags must stay readable; only the values are hidden.
    for (const char* tag : {"PASS", "KEY", "SKEY", "AUTH", "TOKN", "PCTK", "CPWD"})
        EXPECT_NE(seen.text.find(tag), std::string::npos) << tag << "\n" << seen.text;
    EXPECT_NE(seen.text.find("<redacted>"), std::string::npos) << seen.text;
    // Searching for just the beginning of the secret also catches a value that was printed in
    // part.
    EXPECT_EQ(seen.text.find("hunter2"), std::string::npos) << seen.text;
    // A logged record is printed one level in: its name line by two blanks, its members by four.
    EXPECT_NE(seen.text.find("\n  Secrets = {\n    "), std::string::npos) << seen.text;
    EXPECT_NE(seen.text.find("\n  }\n"), std::string::npos) << seen.text;
    // An error reply to number 0, the request just sent, so that the log also gets an error line.
    mStream.queue(makeFrame(5, 1, 0x000B, FireFrame::ERROR_REPLY, 0, 0, {}));
    mpHub->idle();
    EXPECT_NE(seen.text.find("ERR["), std::string::npos) << seen.text;
}

} // namespace
} // namespace CorvaTest
