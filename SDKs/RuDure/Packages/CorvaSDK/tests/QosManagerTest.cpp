// The QoS manager: a configuration without latency sites, QoS switched off, a whole run against
// the project's Python QoS server on loopback (latencies, the bandwidth site, the NAT type, the
// network info sent), sites that cannot be measured, and the external address the server reports.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/QosManager.h"
#include "CorvaSDK/UserSessionsComponent.h"
#include "GreltSDK/NetConn.h"
#include "GreltSDK/Socket.h"
#include "HubFixture.h"
#include "PythonPeer.h"
#include "RecordingConnection.h"
#include "netconn/NetConnStatics.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using Corva::ConnectionManager::QosManager;

const std::string kQosServer =
    std::string(ZARVO_SOURCE_DIR) + "/SDKs/RuDure/Packages/GreltSDK/tests/peers/qos_server.py";
constexpr uint32_t kUpdateNetworkInfo = (uint32_t{UserSessions::COMPONENT_ID} << 16) | 20u;

// A configuration whose site records (made by the test) go with it.
struct Config {
    QosConfigInfo info;
    ~Config() { info.mPingSiteInfoByAliasMap.clear(true); }
};

struct Finished {
    int calls = 0;
    void done() { ++calls; }
};

class QosManagerTest : public HubTest {
protected:
    void start(bool enableQos = true)
    {
        ASSERT_EQ(NetConnStartup("-singlethreaded"), 0);
        CorvaHub::InitParameters p = parameters();
        p.EnableQos = enableQos;
        makeHub(p);
        ASSERT_NE(mpHub, nullptr);
        mpHub->getComponentManager(0)->init(&mConnection, 0);
        void* block = Allocator::alloc(MEM_GROUP_FRAMEWORK, sizeof(QosManager));
        mpQos = new (block) QosManager(*mpHub);
    }
    void TearDown() override
    {
        if (mpQos != nullptr) {
            mpQos->~QosManager();
            Allocator::free(MEM_GROUP_FRAMEWORK, mpQos);
        }
        if (mpHub != nullptr) {
            mpHub->getComponentManager(0)->init(nullptr, 0);
        }
        HubTest::TearDown();
        NetConnShutdown(0);
        GreltNetStatics::ResetNetConn(); // the idle list's pacing too
    }
    QosManager::FinishedCallback finishedCallback()
    {
        return QosManager::FinishedCallback::bind<Finished, &Finished::done>(&mFinished);
    }
    static void addSite(Config& config, const char* name, const char* address, uint16_t port)
    {
        QosPingSiteInfo* site = detail::createInGroup<QosPingSiteInfo>(MEM_GROUP_DEFAULT);
        site->mAddress.set(address);
        site->mPort = port;
        site->mSiteName.set(name);
        TdfString key(name, MEM_GROUP_DEFAULT);
        config.info.mPingSiteInfoByAliasMap[key] = site;
        key.release();
    }
    // The owner's step: 5 ms on, datagrams read (waiting at most 2 ms), the connection layer's
    // and the hub's idle.
    void step()
    {
        advanceMs(5);
        SocketControl(nullptr, GRELT_CODE('p', 'o', 'l', 'l'), 2, nullptr, nullptr);
        NetConnIdle();
        mpHub->idle();
    }
    int32_t latency(const char* site) const
    {
        const int32_t* value = mpQos->getQosPingSitesLatency().find(site);
        return value ? *value : -1;
    }

    QosManager* mpQos = nullptr;
    RecordingConnection mConnection;
    Finished mFinished;
};

TEST_F(QosManagerTest, AConfigurationWithoutLatencySitesFinishesAtOnceAndSendsOnlyAtLogin)
{
    start();
    QosConfigInfo config;
    mpQos->setPortOverride(4000);
    ASSERT_TRUE(mpQos->initialize(config, finishedCallback()));
    EXPECT_EQ(mFinished.calls, 1);
    EXPECT_TRUE(mpQos->isFirstRunFinished());
    EXPECT_EQ(mpQos->getNetworkQosData().mNatType, Util::NAT_TYPE_UNKNOWN);
    ASSERT_NE(mpQos->getNetworkAddress().getIpPairAddress(), nullptr);
    EXPECT_EQ(mpQos->getNetworkAddress().getIpPairAddress()->mInternalAddress.mPort, 4000)
        << "the override set before the start is used, then cleared";
    mpQos->setUpdateWanted();
    mpQos->updateServerPingSiteLatency();
    EXPECT_TRUE(mConnection.mSent.empty()) << "no latency sites: the IP-pair form is never sent";
    mpHub->getUserStateProvider(0)->setState(CorvaStateProvider::STATE_AUTHENTICATED, 0, 0);
    ASSERT_EQ(mConnection.mSent.size(), 1u);
    EXPECT_EQ(mConnection.mSent[0], kUpdateNetworkInfo);
    Util::NetworkQosData data;
    data.mNatType = Util::NAT_TYPE_STRICT;
    mpQos->setNetworkQosDataDebug(data);
    EXPECT_EQ(mpQos->getNetworkQosData().mNatType, Util::NAT_TYPE_STRICT);
    EXPECT_EQ(mConnection.mSent.size(), 2u);
}

TEST_F(QosManagerTest, SwitchedOffItStartsNothing)
{
    start(false);
    Config config;
    addSite(config, "east", "127.0.0.1", 9);
    EXPECT_FALSE(mpQos->initialize(config.info, finishedCallback()));
    EXPECT_EQ(mFinished.calls, 0);
    EXPECT_EQ(mpQos->getQosApi(), nullptr);
}

TEST_F(QosManagerTest, SitesThatCannotBeMeasuredKeepNoLatency)
{
    start();
    Config config;
    addSite(config, "nowhere", "", 9);
    ASSERT_TRUE(mpQos->initialize(config.info, finishedCallback()));
    EXPECT_EQ(latency("NOWHERE"), QosManager::K_NO_LATENCY);
    EXPECT_EQ(mFinished.calls, 1) << "nothing started: finished at once";
    mpHub->idle();
    EXPECT_EQ(mpQos->getQosApi(), nullptr) << "the module goes in the next scheduler step";
}

TEST_F(QosManagerTest, ARunAgainstTheServerMeasuresEverySiteAndTheBandwidth)
{
    GreltTest::PythonPeer server({kQosServer});
    ASSERT_TRUE(server.WaitForText("\n")) << server.errors();
    std::istringstream line(server.output());
    std::string word;
    int http = 0;
    line >> word >> http;
    ASSERT_GT(http, 0);
    start();
    Config config;
    config.info.mNumLatencyProbes = 4;
    addSite(config, "east", "127.0.0.1", static_cast<uint16_t>(http));
    addSite(config, "west", "127.0.0.1", static_cast<uint16_t>(http));
    config.info.mBandwidthPingSiteInfo.mAddress.set("127.0.0.1");
    config.info.mBandwidthPingSiteInfo.mPort = static_cast<uint16_t>(http);
    mpQos->setUpdateWanted();
    ASSERT_TRUE(mpQos->initialize(config.info, finishedCallback()));
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (mFinished.calls == 0 && std::chrono::steady_clock::now() < limit)
        step();
    ASSERT_EQ(mFinished.calls, 1);
    EXPECT_GT(latency("east"), 0);
    EXPECT_LT(latency("east"), QosManager::K_NO_LATENCY);
    EXPECT_GT(latency("WEST"), 0);
    EXPECT_LT(latency("WEST"), QosManager::K_NO_LATENCY);
    EXPECT_EQ(mpQos->getNetworkQosData().mNatType, Util::NAT_TYPE_MODERATE) << "the server's firewall type 2";
    EXPECT_GT(mpQos->getNetworkQosData().mUpstreamBitsPerSecond, 0u);
    uint32_t ip = 0;
    uint16_t port = 0;
    mpQos->getExternalAddress(&ip, &port);
    EXPECT_EQ(ip, 0x7F000001u);
    EXPECT_NE(port, 0);
    ASSERT_EQ(mConnection.mSent.size(), 1u) << "update wanted and the run finished";
    EXPECT_EQ(mConnection.mSent[0], kUpdateNetworkInfo);
    step();
    EXPECT_EQ(mpQos->getQosApi(), nullptr);
}

TEST_F(QosManagerTest, TheServersViewOfTheExternalAddressFillsOnlyAnEmptyOne)
{
    start();
    signIn(*mpHub, 500, "me", "key");
    mpHub->getUserStateProvider(0)->setState(CorvaStateProvider::STATE_AUTHENTICATED, 0, 0);
    UserManager::UserManager* users = mpHub->getUserManager();
    UserData data;
    data.mUserInfo.mCorvaId = 500;
    data.mExtendedData.mAddress.switchActiveMember(NetworkAddress::MEMBER_IPPAIRADDRESS);
    data.mExtendedData.mAddress.getIpPairAddress()->mExternalAddress.mIp = 0x0A000001;
    data.mExtendedData.mAddress.getIpPairAddress()->mExternalAddress.mPort = 3659;
    users->acquireUser(data, UserManager::User::CACHED);
    mpQos->onExtendedUserDataInfoChanged(501);
    uint32_t ip = 0;
    mpQos->getExternalAddress(&ip, nullptr);
    EXPECT_EQ(ip, 0u) << "another user's data";
    mpQos->onExtendedUserDataInfoChanged(500);
    uint16_t port = 0;
    mpQos->getExternalAddress(&ip, &port);
    EXPECT_EQ(ip, 0x0A000001u);
    EXPECT_EQ(port, 3659);
    data.mExtendedData.mAddress.getIpPairAddress()->mExternalAddress.mIp = 0x0A000002;
    users->acquireUser(data, UserManager::User::CACHED);
    mpQos->onExtendedUserDataInfoChanged(500);
    mpQos->getExternalAddress(&ip, nullptr);
    EXPECT_EQ(ip, 0x0A000001u) << "never replaced once known";
}

} // namespace
} // namespace CorvaTest
