// Setting up the telemetry module from the services' telemetry server answer: what reaches the
// module, the locale in the authentication text, and answers that leave it untouched.
#include "GreltSDK/TelemetryApi.h"
#include "GreltTestSupport.h"
#include "TelemetrySetup.h"
#include "telemetry/TelemetryApiState.h"

#include <gtest/gtest.h>

namespace {

class TelemetrySetupTest : public GreltTest::Fixture {
protected:
    void SetUp() override
    {
        GreltTest::Fixture::SetUp();
        mModule = TelemetryApiCreateEx(0, 1, 20480);
        ASSERT_NE(mModule, nullptr);
        mAnswer.mAddress.set("127.0.0.1");
        mAnswer.mPort = 9946;
        mAnswer.mKey.set("k3y");
        mAnswer.mLocale = 0x656E5553; // 'enUS'
        mAnswer.mSessionId.set("sess-1");
        mAnswer.mSendDelay = 2000;
        mAnswer.mSendPercentage = 50;
        mAnswer.mDisabled.set("FR,DE");
        mAnswer.mFilter.set("-****/****,+GAME/****");
        mAnswer.mUseServerTime.set("True");
    }
    void TearDown() override
    {
        TelemetryApiDestroy(mModule);
        GreltTest::Fixture::TearDown();
    }
    TelemetryApiRefT* mModule = nullptr;
    Corva::Util::GetTelemetryServerResponse mAnswer;
};

TEST_F(TelemetrySetupTest, TheAnswerConfiguresConnectsAndStartsTheModule)
{
    EXPECT_EQ(Corva::Telemetry::initTelemetryModule(mModule, mAnswer, 0, nullptr), 1);
    EXPECT_STREQ(mModule->strServer, "127.0.0.1");
    EXPECT_EQ(mModule->iPort, 9946);
    EXPECT_STREQ(mModule->strCountry, "US"); // from "enUS" in the authentication text
    EXPECT_STREQ(mModule->strKey, "k3y");
    EXPECT_STREQ(mModule->strSession, "sess-1");
    EXPECT_EQ(mModule->iInterval, 2000);
    EXPECT_EQ(mModule->iThreshold, 32);
    EXPECT_EQ(mModule->bCountryDisabled, 0);
    EXPECT_EQ(mModule->Filter.iCount, 2);
    EXPECT_EQ(mModule->iServerTimeOption, 1);
    EXPECT_EQ(mModule->bConnected, 1);
    EXPECT_EQ(mModule->bHalted, 0);
}

TEST_F(TelemetrySetupTest, TheAccountLocaleWinsOverTheAnswers)
{
    const uint32_t french = 0x66724652; // 'frFR'
    EXPECT_EQ(Corva::Telemetry::initTelemetryModule(mModule, mAnswer, 0, &french), 1);
    EXPECT_STREQ(mModule->strCountry, "FR");
    EXPECT_EQ(mModule->bCountryDisabled, 1); // "FR,DE"
}

TEST_F(TelemetrySetupTest, AnErrorOrNoKeyLeavesTheModuleUnconfigured)
{
    EXPECT_EQ(Corva::Telemetry::initTelemetryModule(mModule, mAnswer, 0x80040000, nullptr), 0);
    mAnswer.mKey.set("");
    EXPECT_EQ(Corva::Telemetry::initTelemetryModule(mModule, mAnswer, 0, nullptr), 0);
    EXPECT_EQ(Corva::Telemetry::initTelemetryModule(nullptr, mAnswer, 0, nullptr), 0);
    EXPECT_EQ(mModule->strServer[0], 0);
    EXPECT_EQ(mModule->bConnected, 0);
    EXPECT_EQ(mModule->bHalted, 1);
}

} // namespace
