// The telemetry API over the sign-in states, without a server: a stand-in connection holds the
// getTelemetryServer request until the test answers it. The module is the network SDK's own, read
// through its state.
#include <gtest/gtest.h>

#include <string>

#include "CorvaSDK/CorvaErrors.h"
#include "CorvaSDK/LoginManager.h"
#include "CorvaSDK/TelemetryAPI.h"
#include "CorvaSDK/gen/UtilComponent.h"
#include "HoldingConnection.h"
#include "HubFixture.h"
#include "telemetry/TelemetryApiState.h"

namespace CorvaTest {
namespace {

using namespace Corva;
using Corva::Telemetry::TelemetryAPI;

constexpr uint32_t kGetTelemetryServer = (9u << 16) | 5u;

class TelemetryApiTest : public HoldingHubTest {
protected:
    void SetUp() override
    {
        HoldingHubTest::SetUp();
        ASSERT_NE(mpHub, nullptr);
        mpConnection->mDescribe = [](const Tdf* request) {
            const auto* asked = dynamic_cast<const Util::GetTelemetryServerRequest*>(request);
            return asked == nullptr ? std::string("?")
                                    : "CMAC " + std::string(asked->mMacAddress.c_str()) + " SNAM " +
                                          asked->mServerName.c_str();
        };
        TelemetryAPI::createAPI(mpHub, TelemetryAPI::TelemetryApiParams());
        mpApi = TelemetryAPI::getAPI(mpHub);
        ASSERT_NE(mpApi, nullptr);
        ASSERT_NE(mpApi->getModule(), nullptr);
        setState(CorvaStateProvider::STATE_SERVER_CONNECTED);
    }
    static void fill(Util::GetTelemetryServerResponse& settings, const char* key)
    {
        settings.mAddress.set("127.0.0.1");
        settings.mPort = 9946;
        settings.mKey.set(key);
        settings.mLocale = 0x656E5553; // 'enUS'
        settings.mSessionId.set("sess-1");
        settings.mSendDelay = 2000;
    }
    // The post-authentication answer as the login states keep it.
    void postAuth(const char* key)
    {
        Util::PostAuthResponse reply(MEM_GROUP_FRAMEWORK_TEMP);
        fill(reply.mTelemetryServer, key);
        mpHub->getLoginManager(0)->setPostAuthRecords(reply);
    }
    TelemetryApiRefT& module() const { return *mpApi->getModule(); }

    TelemetryAPI* mpApi = nullptr;
};

TEST_F(TelemetryApiTest, TheModuleWaitsHaltedUntilSignIn)
{
    EXPECT_EQ(mpApi->getId(), TelemetryAPI::API_ID);
    TelemetryAPI::createAPI(mpHub, TelemetryAPI::TelemetryApiParams());
    EXPECT_EQ(TelemetryAPI::getAPI(mpHub), mpApi) << "the first API stays";
    EXPECT_EQ(module().bConnected, 0);
    EXPECT_EQ(module().bHalted, 1);
    EXPECT_EQ(module().iEventSize, 20480);
}

TEST_F(TelemetryApiTest, ThePostAuthenticationSettingsConnectTheModuleAtEverySignInAndLogoutHaltsIt)
{
    postAuth("tele-key");
    for (int round = 0; round < 2; ++round) {
        setState(CorvaStateProvider::STATE_AUTHENTICATED);
        EXPECT_TRUE(mpConnection->mSent.empty()) << "no request while the settings hold a key";
        EXPECT_STREQ(module().strServer, "127.0.0.1");
        EXPECT_EQ(module().iPort, 9946);
        EXPECT_STREQ(module().strKey, "tele-key");
        EXPECT_STREQ(module().strCountry, "US") << "LOC 'enUS' without a local user";
        EXPECT_EQ(module().bConnected, 1) << round;
        EXPECT_EQ(module().bHalted, 0) << round;

        setState(CorvaStateProvider::STATE_SERVER_CONNECTED);
        EXPECT_EQ(module().bConnected, 0) << round;
        EXPECT_EQ(module().bHalted, 1) << round;
    }
}

TEST_F(TelemetryApiTest, WithoutAKeyTheServerIsAskedAndItsAnswerConnectsTheModule)
{
    setState(CorvaStateProvider::STATE_AUTHENTICATED);
    ASSERT_EQ(mpConnection->mSent.size(), 1u);
    EXPECT_EQ(mpConnection->mSent[0].mCommand, kGetTelemetryServer);
    EXPECT_EQ(mpConnection->mSent[0].mTimeoutMs, 10000u);
    EXPECT_EQ(mpConnection->mSent[0].mText.rfind("CMAC ", 0), 0u);
    EXPECT_LE(mpConnection->mSent[0].mText.size(), std::string("CMAC  SNAM ").size() + 31);
    EXPECT_EQ(mpConnection->mSent[0].mText.substr(mpConnection->mSent[0].mText.size() - 6), " SNAM ");
    EXPECT_EQ(module().bConnected, 0);

    Util::GetTelemetryServerResponse answer(MEM_GROUP_FRAMEWORK_TEMP);
    fill(answer, "asked-key");
    ASSERT_TRUE(mpConnection->reply(0, 0, &answer));
    EXPECT_STREQ(module().strKey, "asked-key");
    EXPECT_EQ(module().bConnected, 1);
    EXPECT_EQ(module().bHalted, 0);
}

TEST_F(TelemetryApiTest, AFailedUnansweredOrKeylessAnswerLeavesTheModuleUnconnected)
{
    Util::GetTelemetryServerResponse keyless(MEM_GROUP_FRAMEWORK_TEMP);
    fill(keyless, "");
    Util::GetTelemetryServerResponse keyed(MEM_GROUP_FRAMEWORK_TEMP);
    fill(keyed, "k");
    struct Case {
        int32_t mError;
        Util::GetTelemetryServerResponse* mAnswer;
    };
    for (const Case& c :
         {Case{Util::UtilComponent::UTIL_TELEMETRY_NO_SERVERS_AVAILABLE, &keyed}, Case{0, &keyless}}) {
        setState(CorvaStateProvider::STATE_AUTHENTICATED);
        ASSERT_TRUE(mpConnection->reply(mpConnection->mSent.size() - 1, c.mError, c.mAnswer));
        EXPECT_EQ(module().bConnected, 0) << c.mError;
        EXPECT_EQ(module().strServer[0], 0) << c.mError;
        setState(CorvaStateProvider::STATE_SERVER_CONNECTED);
    }
    setState(CorvaStateProvider::STATE_AUTHENTICATED);
    advanceMs(10001);
    mpHub->idle();
    EXPECT_FALSE(mpConnection->reply(mpConnection->mSent.size() - 1, 0, &keyed)) << "timed out";
    EXPECT_EQ(module().bConnected, 0);
}

TEST_F(TelemetryApiTest, AnAnswerAfterTheApiIsGoneReachesNothing)
{
    setState(CorvaStateProvider::STATE_AUTHENTICATED);
    ASSERT_EQ(mpConnection->mSent.size(), 1u);
    CorvaHub::shutdown(mpHub);
    mpHub = nullptr;
    // The hub's scheduler went with it; the allocator check of the fixture shows the module and the
    // request's job were returned.
    SUCCEED();
}

} // namespace
} // namespace CorvaTest
