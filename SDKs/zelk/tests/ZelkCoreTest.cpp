/*
 * Checks that the game-facing Zelk calls reach the core attached with ZelkAttachCore, and that the
 * core's game events come back to the registered handler. The fixture attaches its harness's core
 * before each test body, and Keep appends every event it receives to the global gReceived, which
 * the tests then read. The second test varies the order of registering and attaching.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "zelk/Zelk.h"
#include "zelk/ZelkCore.h"
#include "zelkengine/CoreController.h"
#include "zelkengine/Switchboard.h"

namespace {

const char* const K_INFO = "ServerEnvironment=live\nCFBundleVersion=1.2.3\nDisableDeviceUDID=YES\n"
                           "CFBundleURLSchemes=vy45,vy123\n";

struct Received {
    MTX_EventID event;
    int requestId;
    ZelkObjectRef data;
};
std::vector<Received> gReceived;

void Keep(MTX_EventID event, int requestId, void* data)
{
    // FromData takes a shared reference, so the data can still be examined after the sender has
    // dropped its own.
    gReceived.push_back({event, requestId, ZelkObject::FromData(data)});
}

class ZelkCoreTest : public testing::Test {
protected:
    ZelkCoreTest()
    {
        ZelkReset();
        gReceived.clear();
        // As a member, mCore is already built when this body runs, so its sdk can be attached
        // here.
        ZelkAttachCore(&mCore.sdk());
    }
    ~ZelkCoreTest() override
    {
        // This body runs before mCore is destroyed, so the reset happens while the core still
        // exists.
        ZelkReset();
        gReceived.clear();
    }

    zelkTest::CoreHarness mCore{K_INFO};
};

TEST_F(ZelkCoreTest, TheShellsCallsReachTheAttachedCore)
{
    EXPECT_EQ(RegisterHandler(&Keep), 1);
    EXPECT_FALSE(mCore.sdk().started()) << "nothing starts before the platform does";
    EXPECT_EQ(StartPelmar(false), 1);
    EXPECT_TRUE(mCore.sdk().started());
    EXPECT_EQ(mCore.engine().controller().requestsQ().size(), 1u) << "the director request";

    SetGameName({{"de", "Zarvo DE"}, {"en", "Zarvo"}});
    EXPECT_EQ(SetLanguage("de"), 1);
    EXPECT_EQ(mCore.sdk().getLanguage(), "de");
    EXPECT_EQ(mCore.sdk().getGameName(), "Zarvo DE");
    // A null language selects "en" here, replacing the "de" set above.
    SetLanguage(nullptr);
    EXPECT_EQ(mCore.sdk().getLanguage(), "en");
    EXPECT_EQ(GetProductBuyURL(DEVICE_BUILD_TYPE_PHONE), mCore.sdk().getProductBuyURL(1));
    EXPECT_NE(GetProductBuyURL(DEVICE_BUILD_TYPE_PHONE).find("&chId=212"), std::string::npos);

    EXPECT_FALSE(GetLoggingDisable());
    SetLoggingDisable(true);
    EXPECT_TRUE(mCore.sdk().telemetry().getLoggingDisable());
    EXPECT_TRUE(GetLoggingDisable());
    SetLoggingDisable(false);
    EXPECT_FALSE(mCore.sdk().telemetry().getLoggingDisable());

    EXPECT_EQ(PauseZelk(), 1);
    EXPECT_EQ(ResumeZelk(), 1);
    EXPECT_EQ(SendZelkIntoBackground(), 1);
    EXPECT_EQ(BringZelkIntoForeground(), 1);

    // The core's game events reach the game's handler with their data converted.
    fnd::Dictionary data{{"errorCode", "-1013"}, {"count", 3}, {"on", true}, {"none", fnd::Value()}};
    data.set("list", fnd::Array{fnd::Value("a"), fnd::Value(2)});
    mCore.engine().switchboard().sendGameEvent(163, 12, fnd::Value(data));
    // An ASSERT rather than an EXPECT, because the lines below index into gReceived.
    ASSERT_EQ(gReceived.size(), 1u);
    EXPECT_EQ(gReceived[0].event, 163);
    EXPECT_EQ(gReceived[0].requestId, 12);
    ASSERT_NE(gReceived[0].data, nullptr);
    const ZelkObject& got = *gReceived[0].data;
    // Scalars of different types all arrive as strings: the number 3 as "3" and true as "1". The
    // same holds inside the list, where 2 becomes "2".
    EXPECT_EQ(*got.Get("errorCode")->GetString(), "-1013");
    EXPECT_EQ(*got.Get("count")->GetString(), "3");
    EXPECT_EQ(*got.Get("on")->GetString(), "1");
    EXPECT_EQ(got.Get("none"), nullptr) << "a null value is left out";
    const ZelkObject::Array& list = *got.Get("list")->GetArray();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(*list[1]->GetString(), "2");
    // A null value for the whole event still calls the handler, with null data, whereas a null
    // entry in a dictionary is dropped.
    mCore.engine().switchboard().sendGameEvent(57, 3, fnd::Value());
    ASSERT_EQ(gReceived.size(), 2u);
    EXPECT_EQ(gReceived[1].data, nullptr);

    // Clean-up saves, releases and detaches: later calls reach no core.
    EXPECT_EQ(CleanZelk(), 1);
    EXPECT_TRUE(mCore.sdk().cleaned());
    EXPECT_EQ(ZelkAttachedCore(), nullptr);
    // Without a core the call still answers 1, so the return value does not tell whether a core
    // was reached.
    EXPECT_EQ(SetLanguage("fr"), 1);
    EXPECT_EQ(GetProductBuyURL(DEVICE_BUILD_TYPE_PHONE), "");
}

TEST_F(ZelkCoreTest, AHandlerRegisteredBeforeTheCoreIsAttachedIsTheCoresGame)
{
    ZelkAttachCore(nullptr);
    RegisterHandler(&Keep);
    // This event is dropped, not queued: after the core is attached, request 2 is the only one in
    // gReceived.
    mCore.engine().switchboard().sendGameEvent(58, 1, fnd::Value());
    EXPECT_TRUE(gReceived.empty()) << "not attached yet";
    ZelkAttachCore(&mCore.sdk());
    mCore.engine().switchboard().sendGameEvent(58, 2, fnd::Value("x"));
    ASSERT_EQ(gReceived.size(), 1u);
    EXPECT_EQ(*gReceived[0].data->GetString(), "x");
    RegisterHandler(nullptr);
    mCore.engine().switchboard().sendGameEvent(58, 3, fnd::Value());
    EXPECT_EQ(gReceived.size(), 1u) << "a null handler takes the game's away";
}

} // namespace
