// Telemetry events as the platform's delegates receive them: codes, parameter order and the
// achievement event's override.
#include <gtest/gtest.h>

#include "TestSupport/TelemetryRecorder.h"
#include "ZarvoLibNetwork/TelemetryEvent.h"

namespace {

using TelemetryTest::gRecorder;
using ZarvoLib::Network::TelemetryEvent;

class TelemetryEventTest : public testing::Test {
protected:
    void SetUp() override { TelemetryTest::Bind(); }
    void TearDown() override { TelemetryTest::Unbind(); }
};

TEST_F(TelemetryEventTest, TokensPutTheFirstCharacterInTheMostSignificantByte)
{
    EXPECT_EQ(TelemetryEvent::Token(u"GAME"), 0x47414D45u);
    EXPECT_EQ(TelemetryEvent::Token(u""), 0u);
    EXPECT_EQ(TelemetryEvent::Token(u"AB"), 0x41420000u);
}

TEST_F(TelemetryEventTest, ParametersGoGroupedByNameInNameOrderEachNameInTheOrderAdded)
{
    TelemetryEvent event;
    event.Construct(TelemetryEvent::E_EVENT_LEVEL_FINISHED);
    event.AddStringParameter(u"vhid", u"tank");
    event.AddIntParameter(u"scor", 5);
    event.AddIntParameter(u"amex", 1);
    event.AddIntParameter(u"scor", 7);
    event.AddFloatParameter(u"time", 1.5f);
    event.AddUInt64Parameter(u"big!", 1ull << 40);
    event.Send();

    ASSERT_EQ(gRecorder.maEvents.size(), 1u);
    const TelemetryTest::Event sent = gRecorder.maEvents[0];
    EXPECT_EQ(sent.mModule, "GAME");
    EXPECT_EQ(sent.mGroup, "EVNT");
    EXPECT_EQ(sent.mString, "FINI");
    EXPECT_EQ(sent.maParameters, (std::vector<std::string>{"amex=1", "big!=1099511627776", "scor=5", "scor=7",
                                                           "time=1.500000", "vhid=tank"}));
    // Sending leaves the event as it was.
    event.Send();
    ASSERT_EQ(gRecorder.maEvents.size(), 2u);
    EXPECT_EQ(gRecorder.maEvents[1].maParameters, sent.maParameters);
}

TEST_F(TelemetryEventTest, TheAchievementEventCarriesTheOverrideAsItsThirdCode)
{
    TelemetryEvent event;
    event.Construct(TelemetryEvent::E_EVENT_ACHIEVEMENT);
    event.OverrideSubGroupId(u"0007");
    event.Send();
    ASSERT_EQ(gRecorder.maEvents.size(), 1u);
    EXPECT_EQ(gRecorder.maEvents[0].mModule, "PROG");
    EXPECT_EQ(gRecorder.maEvents[0].mGroup, "ACHI");
    EXPECT_EQ(gRecorder.maEvents[0].mString, "0007");
    EXPECT_TRUE(gRecorder.maEvents[0].maParameters.empty());
}

TEST_F(TelemetryEventTest, ConstructDropsParametersAndTheOverride)
{
    TelemetryEvent event;
    event.Construct(TelemetryEvent::E_EVENT_ACHIEVEMENT);
    event.OverrideSubGroupId(u"0003");
    event.AddIntParameter(u"abcd", 1);
    event.Construct(TelemetryEvent::E_EVENT_MILESTONE);
    event.Send();
    ASSERT_EQ(gRecorder.maEvents.size(), 1u);
    EXPECT_EQ(gRecorder.maEvents[0].mModule + gRecorder.maEvents[0].mGroup + gRecorder.maEvents[0].mString,
              "TLM3GPRGMILE");
    EXPECT_TRUE(gRecorder.maEvents[0].maParameters.empty());
}

TEST_F(TelemetryEventTest, UnboundDelegatesSendNothing)
{
    TelemetryTest::Unbind();
    TelemetryEvent event;
    event.Construct(TelemetryEvent::E_EVENT_LEVEL_FINISHED);
    event.AddIntParameter(u"scor", 1);
    event.Send(); // nothing bound: no call, no crash
    EXPECT_TRUE(gRecorder.maEvents.empty());
}

} // namespace
