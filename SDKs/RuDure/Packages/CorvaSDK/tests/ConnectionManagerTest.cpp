// The connection manager without a server: version comparison and number reading, the MAC form
// and the rest of the pre-authentication request, what the pre-authentication answer leaves
// (texts cut to their sizes, the ping period, the configuration matched whatever its case), the
// keep-alive check with and without a request outstanding, and the calls ignored by state.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "CorvaSDK/ConnectionManager.h"
#include "CorvaSDK/CorvaErrors.h"
#include "CorvaStrings.h"
#include "HubFixture.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using Corva::ConnectionManager::ConnectionManager;

// Holds what the tests share: a hub with no server behind it and the connection manager that hub
// owns. mpManager stays null until a test has made its hub, so answer() may only be called after
// start(). Tests then call the manager directly, or force its state with changeState, and run
// pending work through the hub's idle.
class ConnectionManagerTest : public HubTest {
protected:
    // Makes the hub from the fixture's default parameters. It returns nothing because the ASSERT
    // macros need a void function; when one fails it leaves this helper only.
    void start()
    {
        makeHub(parameters());
        ASSERT_NE(mpHub, nullptr);
        mpManager = mpHub->getConnectionManager();
        ASSERT_NE(mpManager, nullptr);
    }
    // Hands the manager a pre-authentication answer directly, so no request or connection is
    // needed. A null key leaves the ping period out of the configuration. The two long texts, 600
    // and 40 characters, exceed what the manager keeps, so their cutting can be seen.
    void answer(const char* pingPeriodKey, const char* pingPeriod)
    {
        Util::PreAuthResponse response(MEM_GROUP_DEFAULT);
        if (pingPeriodKey != nullptr)
            response.mConfig.getConfig()[pingPeriodKey].set(pingPeriod);
        // Blanks in front and a letter behind: the number must still be read as -42.
        response.mConfig.getConfig()["retries"].set("  -42x");
        const std::string longText(600, 'v');
        response.mServerVersion.set(longText.c_str());
        response.mPersonaNamespace.set(std::string(40, 'n').c_str());
        response.mInstanceName.set("zarvo-test");
        response.mUnderageSupported = true;
        mpManager->onPreAuth(&response, 0, JobId(1));
    }

    ConnectionManager* mpManager = nullptr;
};

TEST(ConnectionVersions, OlderServerVersionsAndNumberTexts)
{
    using Corva::ConnectionManager::isOlderCorvaServerVersion;
    // The answer is true when the second version is older than the first. Parts are compared from
    // the left: 14 against 15 decides here, although 9 is above 4 in the next part.
    EXPECT_TRUE(isOlderCorvaServerVersion("3.15.4.0", "3.14.9.9"));
    EXPECT_FALSE(isOlderCorvaServerVersion("3.15.4.0", "3.15.4.0"));
    EXPECT_FALSE(isOlderCorvaServerVersion("3.14.9.9", "3.15.0.0"));
    EXPECT_TRUE(isOlderCorvaServerVersion("v3.15.4.1", "3-15-4-0"));

    struct Row {
        const char* text;
        size_t consumed;
        int32_t value;
    };
    // A row gives the characters consumed and the value stored; 7 is the starting value, so 0 and
    // 7 together mean refused and left alone. Hexadecimal is read up to the dot: 0x1F is 31 after
    // four characters. The limit is 32 unsigned bits: 4294967295 fits and is stored as -1, while
    // 4294967296, one more, is refused as a whole, not cut.
    const Row rows[] = {{"42abc", 2, 42},     {"-17", 3, -17},       {"0x1F.", 4, 31}, {"4294967295", 10, -1},
                        {"4294967296", 0, 7}, {"99999999999", 0, 7}, {"x12", 0, 7},    {"", 0, 7}};
    for (const Row& row : rows) {
        int32_t value = 7;
        const char* end = corva_str2int(row.text, &value);
        EXPECT_EQ(static_cast<size_t>(end - row.text), row.consumed) << row.text;
        EXPECT_EQ(value, row.value) << row.text;
    }
    EXPECT_EQ(corva_str2int(nullptr, nullptr), nullptr);
    const char* text = "12";
    // With nowhere to store the number, nothing is consumed either, even though the text is a good
    // one.
    EXPECT_EQ(corva_str2int(text, nullptr), text);
}

TEST(ConnectionMac, TheMacTextGoesAsSixPairs)
{
    struct Row {
        const char* mac;
        const char* sent;
    };
    // Only a dollar sign followed by twelve hexadecimal digits is accepted. The fourth text has
    // the right length of 13 but lacks the sign, and the last one ends in a letter that is no
    // hexadecimal digit.
    for (const Row row : {Row{"$0a1b2c3d4e5f", "0a:1b:2c:3d:4e:5f"}, Row{"", ""}, Row{"$0a1b2c", ""},
                          Row{"0a1b2c3d4e5f7", ""}, Row{"$0a1b2c3d4e5g", ""}}) {
        // Six pairs and five colons make 17 characters, plus the terminator. The old content shows
        // that a refused address empties the buffer and does not leave it as it was.
        char out[18] = "junk";
        Corva::ConnectionManager::formatMacForPreAuth(row.mac, out, sizeof(out));
        EXPECT_STREQ(out, row.sent) << row.mac;
    }
}

TEST_F(ConnectionManagerTest, ThePreAuthenticationRequestDescribesTheClient)
{
    start();
    Util::PreAuthRequest request(MEM_GROUP_DEFAULT);
    // Filling the record sends nothing, so the request can be examined without a connection.
    mpManager->fillPreAuthRequest(request);
    EXPECT_STREQ(request.mFetchClientConfig.mConfigId.c_str(), "CorvaSDK");
    EXPECT_STREQ(request.mClientInfo.mEnvironment.c_str(), "prod");
    EXPECT_STREQ(request.mClientInfo.mPlatform.c_str(), "iPhone");
    EXPECT_STREQ(request.mClientInfo.mClientName.c_str(), "zarvo");
    EXPECT_STREQ(request.mClientInfo.mCorvaSDKBuildTime.c_str(), "Nov 14 2011 14:36:16");
    EXPECT_STREQ(request.mClientInfo.mNetworkSDKVersion.c_str(), "8.14.5.0");
    EXPECT_STREQ(request.mClientInfo.mMacAddress.c_str(), "") << "no interface named: no address leaves";
    EXPECT_EQ(request.mClientData.mLocale, 0x656E5553u);
    EXPECT_STREQ(request.mClientData.mServiceName.c_str(), "zarvo-2012-ios");
}

TEST_F(ConnectionManagerTest, ThePreAuthenticationAnswerIsKeptCutToItsSizes)
{
    start();
    struct Row {
        const char* key;
        const char* value;
        uint32_t period;
    };
    // The order of the rows matters, as the same manager takes every answer in turn. "bad" follows
    // 30 seconds and yet gives 15000, so an unreadable period falls back to the default and not to
    // the previous value. 500 ms is too short and gives the default as well, while one second is
    // taken. The checks after the loop see the last row.
    const Row rows[] = {{nullptr, nullptr, 15000},    {"pingPeriod", "500ms", 15000},
                        {"pingPeriod", "90s", 90000}, {"PINGPERIOD", "30s", 30000},
                        {"pingPeriod", "bad", 15000}, {"pingPeriod", "1s", 1000}};
    for (const Row& row : rows) {
        answer(row.key, row.value);
        EXPECT_EQ(mpManager->getPingPeriod(), row.period) << (row.value ? row.value : "absent");
    }
    // The 600 characters are cut to 511 and the 40 to 31, each one below a power of two.
    EXPECT_EQ(std::strlen(mpManager->getServerVersion()), 511u);
    EXPECT_EQ(std::strlen(mpManager->getPersonaNamespace()), 31u);
    EXPECT_STREQ(mpManager->getInstanceName(), "zarvo-test");
    EXPECT_TRUE(mpManager->getUnderageSupported());
    const char* text = nullptr;
    // The key was sent as pingPeriod and is asked for in another case.
    ASSERT_TRUE(mpManager->getServerConfigString("PingPeriod", &text));
    EXPECT_STREQ(text, "1s");
    int32_t number = 5;
    // The trailing letter in the text does not make the call fail.
    EXPECT_TRUE(mpManager->getServerConfigInt("RETRIES", &number));
    EXPECT_EQ(number, -42);
    number = 5;
    EXPECT_FALSE(mpManager->getServerConfigInt("missing", &number));
    EXPECT_EQ(number, 5) << "left untouched";
    TimeValue period;
    EXPECT_TRUE(mpManager->getServerConfigTimeValue("pingperiod", period));
    // The last answer's one second, in microseconds.
    EXPECT_EQ(period.mMicroseconds, 1000000);
    EXPECT_TRUE(mpManager->initialQosPingSiteLatencyRetrieved()) << "no latency sites: done at once";
}

// Whether a ping went out is read from the state: with no real connection a ping fails and the
// teardown takes the manager to disconnected, so staying connected means that none was sent.
TEST_F(ConnectionManagerTest, AKeepAliveCheckWithARequestOutstandingSendsNoPing)
{
    start();
    answer("pingPeriod", "2s");
    mpHub->idle(); // the first ping fails (not connected)
    mpHub->idle(); // and its teardown runs
    // Nothing of the first check may remain scheduled, or it could run among the checks made by
    // hand below.
    EXPECT_EQ(mpHub->getScheduler().getJob(mpManager, 0), nullptr);
    EXPECT_EQ(mpManager->getState(), CorvaStateProvider::STATE_DISCONNECTED);
    // Only the state is set; the connection underneath stays unconnected, which is what makes a
    // later ping fail.
    mpManager->changeState(CorvaStateProvider::STATE_SERVER_CONNECTED, 0, 0);
    EXPECT_EQ(mpHub->getUserStateProvider(0)->getState(), CorvaStateProvider::STATE_SERVER_CONNECTED)
        << "the hub's user state follows";

    // A request waits for its reply on the connection.
    auto* connection = static_cast<CorvaConnection*>(mpManager->getComponentManager(0)->getConnection());
    // The job merely stands for a request. Its delay of 60000 ms is far beyond the time this test
    // steps through, so it never runs and is taken out again below.
    Job* outstanding = newJob<MethodCallJob<ConnectionManager>>(MEM_GROUP_FRAMEWORK, mpManager,
                                                                &ConnectionManager::checkPing);
    // Having the connection as its provider is what makes the job count as an outstanding request.
    outstanding->setProvider(connection, 1);
    mpHub->getScheduler().scheduleJob(outstanding, nullptr, 60000);
    EXPECT_EQ(connection->getOutstandingRequestCount(), 1u);

    mpManager->checkPing();
    mpHub->idle();
    EXPECT_EQ(mpManager->getState(), CorvaStateProvider::STATE_SERVER_CONNECTED) << "no ping went out";
    // With the request gone, the next check is free to ping.
    mpHub->getScheduler().removeJob(outstanding, true);
    // One millisecond short of the 2000 ms period that answer() set.
    advanceMs(1999);
    mpHub->idle();
    EXPECT_EQ(mpManager->getState(), CorvaStateProvider::STATE_SERVER_CONNECTED)
        << "next check after a period";
    advanceMs(2); // a timer is due once its tick has passed
    // The check sends a ping; unconnected, it fails and the teardown follows.
    for (int i = 0; i < 3; ++i)
        mpHub->idle();
    EXPECT_EQ(mpManager->getState(), CorvaStateProvider::STATE_DISCONNECTED);
}

// While the connection is being made, settle waits in real time as long as the connection
// time-out, then leaves the connect to its time-out on the tick.
TEST_F(ConnectionManagerTest, SettleWaitsForAConnectAsLongAsTheConnectionTimeOut)
{
    CorvaHub::InitParameters p = parameters();
    // Settle waits in real time, so a short limit keeps the test quick. It has to be in the
    // parameters before the hub is made, which is why start() is not used.
    p.ConnectionTimeout = 40;
    makeHub(p);
    mpManager = mpHub->getConnectionManager();
    mpManager->changeState(CorvaStateProvider::STATE_SERVER_CONNECTING, 0, 0);
    const auto started = std::chrono::steady_clock::now();
    mpHub->settle();
    // Only the lower bound is checked, since a busy machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(40));
    EXPECT_EQ(mpManager->getState(), CorvaStateProvider::STATE_SERVER_CONNECTING);
}

TEST_F(ConnectionManagerTest, CallsOutOfStateAreIgnored)
{
    start();
    mpManager->disconnect(ERR_DISCONNECTED);
    mpHub->idle();
    EXPECT_EQ(mpManager->getState(), CorvaStateProvider::STATE_DISCONNECTED);
    mpManager->changeState(CorvaStateProvider::STATE_SERVER_CONNECTED, 0, 0);
    mpManager->connect(ConnectionManager::RedirectorMessageCallback(), false);
    EXPECT_EQ(mpManager->getState(), CorvaStateProvider::STATE_SERVER_CONNECTED);
    // Disconnecting is done in steps: the state first goes back to server connecting, and the
    // following idle completes it.
    mpManager->disconnect(ERR_DISCONNECTED);
    EXPECT_EQ(mpManager->getState(), CorvaStateProvider::STATE_SERVER_CONNECTING);
    mpHub->idle();
    EXPECT_EQ(mpManager->getState(), CorvaStateProvider::STATE_DISCONNECTED);
}

// A connect while an attempt is under way joins it: the state is not set back, so no second
// redirector request is made whose answer the first attempt's would be taken for.
TEST_F(ConnectionManagerTest, AConnectWhileConnectingJoinsTheAttemptUnderWay)
{
    start();
    for (int32_t state :
         {CorvaStateProvider::STATE_NETWORK_CONNECTING, CorvaStateProvider::STATE_NETWORK_CONNECTED,
          CorvaStateProvider::STATE_SERVER_CONNECTING}) {
        mpManager->changeState(state, 0, 0);
        mpManager->connect(ConnectionManager::RedirectorMessageCallback(), false);
        EXPECT_EQ(mpManager->getState(), state);
    }
    // The same call from the disconnected state does start an attempt, which shows that it was the
    // state, and not the empty callback, that held the calls above back.
    mpManager->changeState(CorvaStateProvider::STATE_DISCONNECTED, 0, 0);
    mpManager->connect(ConnectionManager::RedirectorMessageCallback(), false);
    EXPECT_EQ(mpManager->getState(), CorvaStateProvider::STATE_NETWORK_CONNECTING);
}

} // namespace
} // namespace CorvaTest
