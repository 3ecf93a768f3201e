// The redirector step over an in-memory stream: the request as sent, the answer's delivery, the
// order of two requests of one tick, the state and name checks, the secure-profile refusal of a
// plain answer, and every time-out on the stepped clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CorvaSDK/CorvaErrors.h"
#include "FakeFireTransport.h"
#include "Heat2TestRecords.h"
#include "HubFixture.h"
#include "ServiceResolver.h"
#include "gen/RedirectorComponent.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using namespace Corva::Redirector;

// A copy of what one callback received, as the records passed in may not outlive the call. Port 0
// and secure -1 mean no address came; messages -1 means no error record, which differs from a
// record with 0 messages.
struct ResolveResult {
    int32_t error;
    std::string name;
    std::string host;
    int port;
    int secure;
    int messages;
};

// Runs a resolver against an in-memory stream, with the test playing the server. The usual order
// is build(), resolve(), nextRequest(), answer() and then idle calls, after which mResults holds
// one entry for each callback in the order they ran.
class ResolverTest : public HubTest {
public:
    void SetUp() override
    {
        HubTest::SetUp();
        // Kept as a member so that a test can change the parameters before build() hands them to
        // the hub.
        mParameters = parameters();
        std::strcpy(mParameters.RedirectorAddressOverride, "127.0.0.1");
    }
    void TearDown() override
    {
        // The resolver was built on the hub, so it must go before the base class takes the hub
        // down.
        mpResolver.reset();
        HubTest::TearDown();
    }
    void build(bool networkUp = true)
    {
        // Without the network the hub is not in a state to resolve, which the name and state test
        // relies on.
        if (networkUp)
            makeOnlineHub(mParameters);
        else
            makeHub(mParameters);
        mpResolver = std::make_unique<ServiceResolver>(*mpHub, &mStream);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(mpResolver->isValid());
    }
    JobId resolve(const char* name)
    {
        return mpResolver->resolveService(
            name, ServiceResolver::Callback::bind<ResolverTest, &ResolverTest::onResult>(this));
    }
    void onResult(int32_t error, const char* name, const ServerInstanceInfo* info,
                  const ServerInstanceError* errorRecord, int32_t, int32_t)
    {
        // A std::string must not be built from a null pointer, so a missing name is stored as a
        // visible text.
        ResolveResult result{error, name ? name : "(null)", "", 0, -1, -1};
        // An info record can come without an IP address; host, port and secure then keep their
        // start values.
        if (info != nullptr && info->mAddress.getIpAddress() != nullptr) {
            result.host = info->mAddress.getIpAddress()->mHostname.c_str();
            result.port = info->mAddress.getIpAddress()->mPort;
            result.secure = info->mSecure;
        }
        if (errorRecord != nullptr)
            result.messages = static_cast<int>(errorRecord->mMessages.vectorSize());
        mResults.push_back(result);
        // The name is copied and cleared before resolving, so the callback of the follow-up does
        // not ask yet again.
        if (!mFollowUp.empty()) {
            const std::string next = mFollowUp;
            mFollowUp.clear();
            resolve(next.c_str());
        }
    }
    // Idles until the client sent a whole frame beyond the bytes already seen; its header.
    FireFrame nextRequest()
    {
        // Ten idles bound the wait, so a request that is never sent fails the test instead of
        // hanging it.
        for (int tick = 0; tick < 10; ++tick) {
            if (mStream.mSent.size() >= mSeen + 12) {
                const FireFrame frame = FireFrame::parse(mStream.mSent.data() + mSeen);
                // A header alone is not enough: with a payload length of 80, the frame counts once
                // 92 bytes lie beyond mSeen.
                if (mStream.mSent.size() >= mSeen + 12 + frame.miPayloadLength) {
                    mLastPayload.assign(mStream.mSent.begin() + static_cast<long>(mSeen + 12),
                                        mStream.mSent.begin() +
                                            static_cast<long>(mSeen + 12 + frame.miPayloadLength));
                    // Steps over this frame so the next call returns the following request.
                    mSeen += 12 + frame.miPayloadLength;
                    return frame;
                }
            }
            // Reports the stream as connected before each idle, so a call to this method also
            // completes a connection that is still being opened.
            mStream.miStat = 30;
            mpHub->idle();
        }
        // Records the failure but goes on, so the caller receives a default frame.
        ADD_FAILURE() << "no request was sent";
        return FireFrame();
    }
    void answer(const FireFrame& request, const char* host, uint16_t port, char secure)
    {
        ServerInstanceInfo info;
        // The IP member has to be the active one before getIpAddress() can be written through.
        info.mAddress.switchActiveMember(ServerAddress::MEMBER_IPADDRESS);
        info.mAddress.getIpAddress()->mHostname.set(host);
        info.mAddress.getIpAddress()->mPort = port;
        info.mSecure = secure;
        const Bytes body = encodeRecord(info);
        // The reply repeats the request's message number, which is what pairs it with the waiting
        // job.
        mStream.queue(makeFrame(5, 1, 0, FireFrame::REPLY, 0, request.miMessageNumber,
                                std::vector<uint8_t>(body.begin(), body.end())));
    }

    CorvaHub::InitParameters mParameters;
    FakeFireTransport mStream;
    std::unique_ptr<ServiceResolver> mpResolver;
    std::vector<ResolveResult> mResults;
    // Bytes of mStream.mSent already handed out by nextRequest(); if the sent bytes are cleared,
    // this must go back to 0 with them.
    size_t mSeen = 0;
    // A name to resolve from inside the next callback.
    std::string mFollowUp;
    std::vector<uint8_t> mLastPayload;
};

TEST_F(ResolverTest, TheRequestCarriesTheClientDescription)
{
    mParameters.ClientType = CLIENT_TYPE_GAMEPLAY_USER;
    build();
    ServerInstanceRequest request;
    // Filled directly so the fields can be checked by name; the hex comparison at the end then
    // proves that the resolver sent this very record.
    ServiceResolver::fillRequest(*mpHub, "zarvo-2012-ios", request);
    EXPECT_STREQ(request.mName.c_str(), "zarvo-2012-ios");
    EXPECT_STREQ(request.mEnvironment.c_str(), "prod");
    EXPECT_STREQ(request.mPlatform.c_str(), "iPhone");
    EXPECT_STREQ(request.mConnectionProfile.c_str(), "standardSecure_v3");
    EXPECT_STREQ(request.mClientName.c_str(), "zarvo");
    EXPECT_STREQ(request.mClientVersion.c_str(), "1.0.2");
    EXPECT_STREQ(request.mClientSkuId.c_str(), "zarvo-ios");
    EXPECT_EQ(request.mClientLocale, 0x656E5553u);
    EXPECT_STREQ(request.mCorvaSDKVersion.c_str(), "3.15.4.0");
    EXPECT_STREQ(request.mCorvaSDKBuildDate.c_str(), "Nov 14 2011 14:36:09");
    EXPECT_STREQ(request.mNetworkSDKVersion.c_str(), "8.14.5.0");
    EXPECT_EQ(request.mFirstPartyId.getActiveMemberIndex(), FirstPartyId::MEMBER_UNSET);

    resolve("zarvo-2012-ios");
    const FireFrame frame = nextRequest();
    EXPECT_EQ(frame.miComponentId, 5);
    EXPECT_EQ(frame.miCommandId, 1);
    EXPECT_EQ(frame.miMessageType, FireFrame::MESSAGE);
    EXPECT_EQ(toHex(mLastPayload), toHex(encodeRecord(request)));
}

TEST_F(ResolverTest, TheOverrideAddressUsesPort42127WhenItsPortIs0)
{
    build();
    resolve("zarvo-2012-ios");
    mpHub->idle(); // queued; the connect call is a job of the next idle
    mpHub->idle();
    // The stream is never marked as connected here: the target is known as soon as the connect
    // call is made.
    EXPECT_EQ(mStream.mHost, "127.0.0.1");
    EXPECT_EQ(mStream.miPort, 42127);
    EXPECT_TRUE(mStream.mbSecure);
}

TEST_F(ResolverTest, TwoRequestsOfOneTickAreAnsweredInOrderOverTwoConnections)
{
    build();
    resolve("first");
    resolve("second");
    const FireFrame one = nextRequest();
    // A request stays in the queue while its answer is awaited, so the one already sent still
    // counts.
    EXPECT_EQ(mpResolver->getQueuedCount(), 2u);
    answer(one, "10.0.0.1", 10041, 1);
    // Leaves time for the answer to be delivered and the connection to close, and shows that the
    // second request is not completed by the first one's answer.
    for (int tick = 0; tick < 3; ++tick)
        mpHub->idle();
    ASSERT_EQ(mResults.size(), 1u);
    EXPECT_EQ(mResults[0].name, "first");
    EXPECT_EQ(mStream.miDisconnects >= 1, true) << "closed after the first answer";
    const FireFrame two = nextRequest();
    EXPECT_EQ(mStream.miConnects, 2) << "opened again for the second";
    answer(two, "10.0.0.2", 10042, 1);
    mpHub->idle();
    ASSERT_EQ(mResults.size(), 2u);
    EXPECT_EQ(mResults[1].name, "second");
    EXPECT_EQ(mResults[1].host, "10.0.0.2");
    EXPECT_EQ(mResults[1].port, 10042);
    EXPECT_EQ(mResults[1].secure, 1);
}

TEST_F(ResolverTest, NamesAndStatesAreCheckedInTheNextIdle)
{
    // The hub is offline for both requests, so the empty name's own error shows that the name is
    // checked before the state.
    build(false);
    resolve("");
    resolve("early");
    // Even an immediate refusal waits for the next idle, so no callback runs inside resolve().
    EXPECT_TRUE(mResults.empty());
    mpHub->idle();
    ASSERT_EQ(mResults.size(), 2u);
    EXPECT_EQ(mResults[0].error, SDK_ERR_NO_SERVICE_NAME_PROVIDED);
    EXPECT_EQ(mResults[0].name, "(null)");
    EXPECT_EQ(mResults[1].error, SDK_ERR_INVALID_STATE);
    EXPECT_EQ(mResults[1].name, "early");
    EXPECT_EQ(mStream.miConnects, 0);
}

TEST_F(ResolverTest, AServerErrorComesWithItsRecord)
{
    build();
    resolve("zarvo");
    const FireFrame request = nextRequest();
    ServerInstanceError error;
    error.mMessages.initVector(2);
    const Bytes body = encodeRecord(error);
    // Code 11 from component 5 becomes one error number with the code in the upper half and the
    // component in the lower: 0x000B0005.
    mStream.queue(makeFrame(5, 1, 11, FireFrame::ERROR_REPLY, 0, request.miMessageNumber,
                            std::vector<uint8_t>(body.begin(), body.end())));
    mpHub->idle();
    ASSERT_EQ(mResults.size(), 1u);
    EXPECT_EQ(mResults[0].error, RedirectorComponent::REDIRECTOR_UNKNOWN_SERVICE_NAME);
    EXPECT_EQ(mResults[0].messages, 2);
}

TEST_F(ResolverTest, APlainAnswerIsRefusedWhileSecureConnectionsAreAsked)
{
    // Both passes get the same plain answer, with secure given as 0; the connection setting is the
    // one thing that differs.
    for (const bool secure : {true, false}) {
        mResults.clear();
        mSeen = 0;
        mStream.mSent.clear();
        mParameters.UseSecureConnection = secure;
        build();
        resolve("zarvo");
        const FireFrame request = nextRequest();
        answer(request, "10.0.0.1", 10041, 0);
        mpHub->idle();
        ASSERT_EQ(mResults.size(), 1u);
        if (secure) {
            EXPECT_EQ(mResults[0].error, SDK_ERR_CONN_FAILED);
            EXPECT_EQ(mResults[0].port, 0) << "no address handed on";
        } else {
            EXPECT_EQ(mResults[0].error, 0);
            EXPECT_EQ(mResults[0].port, 10041);
            ServerInstanceRequest sent;
            ServiceResolver::fillRequest(*mpHub, "zarvo", sent);
            EXPECT_STREQ(sent.mConnectionProfile.c_str(), "standardInsecure_v3");
        }
        // The close is not part of delivering the answer, so it gets an idle of its own before the
        // state is checked.
        mpHub->idle();
        EXPECT_EQ(mpResolver->getConnection().getState(), CorvaConnection::ST_DISCONNECTED) << "torn down";
        // The resolver goes before its hub, and the pointer is cleared so that neither the next
        // pass nor the tear-down meets a hub that is gone.
        mpResolver.reset();
        Corva::CorvaHub::shutdown(mpHub);
        mpHub = nullptr;
    }
}

TEST_F(ResolverTest, TimeOutsOnTheSteppedClock)
{
    // waitMs is the longest wait that must stay silent; one millisecond more must bring the error.
    struct Case {
        const char* what;
        uint32_t environment;
        bool overrideAddress;
        bool connects;
        uint32_t waitMs;
        int32_t error;
    };
    // A connected request has 10 seconds for its reply, while one that never gets a connection has
    // 20 seconds in all.
    const Case cases[] = {
        {"silence after the handshake", 3, true, true, 10000, SDK_ERR_RPC_TIMEOUT},
        {"a connection that never completes", 3, true, false, 20000, SDK_ERR_RESOLVER_TIMEOUT},
        {"an environment without a redirector", 7, false, false, 20000, SDK_ERR_RESOLVER_TIMEOUT},
    };
    for (const Case& c : cases) {
        mResults.clear();
        // A new stream drops the connect count and connected status left by the case before.
        mStream = FakeFireTransport();
        mParameters.Environment = c.environment;
        // The override is not put back afterwards, so cases that need it must stand before this
        // one in the table.
        if (!c.overrideAddress)
            mParameters.RedirectorAddressOverride[0] = '\0';
        build();
        resolve("zarvo");
        mpHub->idle();
        if (c.connects)
            mStream.miStat = 30;
        // Lets a connected case finish its handshake and send its request before the clock moves,
        // so the whole wait counts against the reply.
        mpHub->idle();
        mpHub->idle();
        advanceMs(c.waitMs);
        mpHub->idle();
        EXPECT_TRUE(mResults.empty()) << c.what;
        advanceMs(1);
        mpHub->idle();
        ASSERT_EQ(mResults.size(), 1u) << c.what;
        EXPECT_EQ(mResults[0].error, c.error) << c.what;
        // Of the three cases this is the one with environment 7: with no address to go to, the
        // stream is never asked to connect.
        if (c.environment > 3) {
            EXPECT_EQ(mStream.miConnects, 0) << c.what;
            ServerInstanceRequest sent;
            ServiceResolver::fillRequest(*mpHub, "zarvo", sent);
            EXPECT_STREQ(sent.mEnvironment.c_str(), "") << c.what;
        }
        // Nothing else is reported later.
        advanceMs(60000);
        mpHub->idle();
        mpHub->idle();
        EXPECT_EQ(mResults.size(), 1u) << c.what;
        mpResolver.reset();
        Corva::CorvaHub::shutdown(mpHub);
        mpHub = nullptr;
    }
}

// Two requests wait on a connection that never completes: the first times out, and the second
// gets a connection and a time-out of its own rather than waiting for ever.
TEST_F(ResolverTest, ARequestQueuedBehindATimeOutGetsAnAttemptOfItsOwn)
{
    build();
    resolve("first");
    resolve("second");
    mpHub->idle();
    mpHub->idle();
    EXPECT_EQ(mStream.miConnects, 1);
    // Both requests have now waited 20001 ms, yet just the first is reported: the second one's
    // time does not run while it is queued.
    advanceMs(20001);
    mpHub->idle();
    ASSERT_EQ(mResults.size(), 1u);
    EXPECT_EQ(mResults[0].name, "first");
    EXPECT_EQ(mResults[0].error, SDK_ERR_RESOLVER_TIMEOUT);
    // This idle starts the second attempt, and its 20 seconds run from here.
    mpHub->idle();
    EXPECT_EQ(mStream.miConnects, 2);
    advanceMs(20001);
    mpHub->idle();
    ASSERT_EQ(mResults.size(), 2u);
    EXPECT_EQ(mResults[1].name, "second");
    EXPECT_EQ(mResults[1].error, SDK_ERR_RESOLVER_TIMEOUT);
}

TEST_F(ResolverTest, ARequestMadeInAnAnswerGoesOutAtOnceAndIsAnswered)
{
    build();
    resolve("first");
    const FireFrame one = nextRequest();
    // Must be set before the answer is delivered, since onResult() reads it during that callback.
    mFollowUp = "second";
    answer(one, "10.0.0.1", 10041, 1);
    mpHub->idle(); // the answer; "second" is asked for from its callback
    mpHub->idle(); // "second" finds the connection up and idle: sent at once
    const FireFrame two = nextRequest();
    EXPECT_EQ(mStream.miConnects, 1) << "the open connection is used";
    answer(two, "10.0.0.2", 10042, 1);
    // Enough idles for the second answer and for the close that was put off while the follow-up
    // was under way.
    for (int tick = 0; tick < 3; ++tick)
        mpHub->idle();
    ASSERT_EQ(mResults.size(), 2u);
    EXPECT_EQ(mResults[1].name, "second");
    EXPECT_EQ(mResults[1].error, 0) << "the pending close did not cancel it";
    EXPECT_EQ(mResults[1].port, 10042);
    EXPECT_EQ(mpResolver->getConnection().getState(), CorvaConnection::ST_DISCONNECTED);
}

TEST_F(ResolverTest, TheHubOwnsAResolverWhoseProxyNamesRedirectorErrors)
{
    build();
    // This is the hub's own resolver, not the one build() makes; nothing was asked of it, so it
    // has not connected.
    ASSERT_NE(mpHub->getServiceResolver(), nullptr);
    EXPECT_EQ(mpHub->getServiceResolver()->getConnection().getState(), CorvaConnection::ST_DISCONNECTED);
    EXPECT_STREQ(mpHub->getErrorName(0x000B0005, 0), "REDIRECTOR_UNKNOWN_SERVICE_NAME");
    EXPECT_STREQ(mpHub->getErrorName(SDK_ERR_RESOLVER_TIMEOUT, 0), "SDK_ERR_RESOLVER_TIMEOUT");
    // A code the redirector does not list gives an empty text rather than a null pointer.
    EXPECT_STREQ(mpHub->getErrorName(0x000E0005, 0), "");
}

} // namespace
} // namespace CorvaTest
