// Telemetry events as the platform's delegates receive them: codes, parameter order and the
// achievement event's override.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The heap-call counters are left out of the sanitizer builds.
#if __has_include("FrameCounters/HeapCalls.h")
#include "FrameCounters/HeapCalls.h"
#define TELEMETRY_EVENT_COUNTS_HEAP_CALLS 1
#endif
#include "TestSupport/TelemetryRecorder.h"
#include "ZarvoLibInterfaces/TelemetryInterface.h"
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

// What the delegates were given, tallied without a heap call of their own.
struct TelemetryEventTally {
    int miEvents = 0;
    int miParameters = 0;
    unsigned muFirstKey = 0;
    unsigned muLastKey = 0;
    std::size_t muTextUnits = 0;
};
TelemetryEventTally gTelemetryEventTally;

void TelemetryEventTallyKey(unsigned key)
{
    if (gTelemetryEventTally.miParameters++ == 0)
        gTelemetryEventTally.muFirstKey = key;
    gTelemetryEventTally.muLastKey = key;
}

void BindTelemetryEventTally()
{
    using TI = ZarvoLib::Network::TelemetryInterface;
    gTelemetryEventTally = {};
    TI::mInitialiseEvent = [](unsigned, unsigned, unsigned) {};
    TI::mAddStringParameter = [](unsigned key, const vystl::wstring& value) {
        TelemetryEventTallyKey(key);
        gTelemetryEventTally.muTextUnits += value.size();
    };
    TI::mAddIntParameter = [](unsigned key, int) { TelemetryEventTallyKey(key); };
    TI::mAddUIntParameter = [](unsigned key, uint64_t) { TelemetryEventTallyKey(key); };
    TI::mAddFloatParameter = [](unsigned key, float) { TelemetryEventTallyKey(key); };
    TI::mSendEvent = [] { ++gTelemetryEventTally.miEvents; };
}

// The largest event the game sends (the level's end with every feature scored), made, filled and
// sent: its parameters go into a kept storage, named and ordered there, and the texts handed to
// the delegates by reference. A map of lists once took a node, a list and a name for each.
TEST_F(TelemetryEventTest, TheLargestEventMakesNoHeapCall)
{
    BindTelemetryEventTally();
    const vystl::wstring vehicle = u"medium_player_black_and_gold_stripes"; // beyond the kept room
    const vystl::wstring level = u"classic18";
#ifdef TELEMETRY_EVENT_COUNTS_HEAP_CALLS
    FrameCounters::StartCountingHeapCalls();
#endif
    {
        TelemetryEvent event;
        event.Construct(TelemetryEvent::E_EVENT_LEVEL_FINISHED);
        event.AddStringParameter(u"vhid",
                                 std::u16string_view(vehicle).substr(0, TelemetryEvent::KU_KEPT_TEXT_UNITS));
        event.AddStringParameter(u"evid", level);
        event.AddIntParameter(u"scor", 11378100);
        event.AddFloatParameter(u"time", 98.5f);
        event.AddStringParameter(u"nwpb", u"yes");
        event.AddStringParameter(u"gold", u"destroyed");
        for (int feature = 0; feature < 18; ++feature) {
            const char16_t name[] = {u'f', u't', static_cast<char16_t>(u'0' + feature / 10),
                                     static_cast<char16_t>(u'0' + feature % 10), u'\0'};
            event.AddIntParameter(name, feature * 1000);
        }
        for (const char16_t* name : {u"star", u"amcr", u"amex", u"hole", u"type", u"scbt", u"last"})
            event.AddIntParameter(name, 1);
        event.Send();
    }
#ifdef TELEMETRY_EVENT_COUNTS_HEAP_CALLS
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
#endif
    EXPECT_EQ(gTelemetryEventTally.miEvents, 1);
    EXPECT_EQ(gTelemetryEventTally.miParameters, 31);
    EXPECT_EQ(gTelemetryEventTally.muFirstKey, TelemetryEvent::Token(u"amcr"));
    EXPECT_EQ(gTelemetryEventTally.muLastKey, TelemetryEvent::Token(u"vhid"));
    EXPECT_EQ(gTelemetryEventTally.muTextUnits, TelemetryEvent::KU_KEPT_TEXT_UNITS + 9 + 3 + 9);
    EXPECT_EQ(TelemetryEvent::CountFreeKeptStorages(), TelemetryEvent::KI_KEPT_STORAGES);
}

// Events alive at once, more than there are kept storages (the last ones use storage of their
// own), and events of more parameters than the kept room, send what a map of lists by name sent:
// names in ascending order, each name's in the order added; each storage is given back.
TEST_F(TelemetryEventTest, EventsAliveAtOnceAndBeyondTheKeptRoomSendInNameOrder)
{
    struct Case {
        int miAlive;
        int miParameters;
    };
    const Case cases[] = {
        {1, 0}, // nothing but the codes
        {1, 5}, // a few, with names repeated
        {TelemetryEvent::KI_KEPT_STORAGES, 12},
        {TelemetryEvent::KI_KEPT_STORAGES + 2, 12}, // two with storage of their own
        {2, static_cast<int>(TelemetryEvent::KU_KEPT_PARAMETERS) + 25}, // the kept room grown
    };
    for (const Case& c : cases) {
        gRecorder = {};
        std::vector<std::unique_ptr<TelemetryEvent>> alive;
        std::vector<std::vector<std::string>> expected;
        for (int e = 0; e < c.miAlive; ++e) {
            alive.push_back(std::make_unique<TelemetryEvent>());
            TelemetryEvent& event = *alive.back();
            event.Construct(TelemetryEvent::E_EVENT_SCORE_BREAKDOWN);
            // Names in falling order with repeats, values telling the event and the place apart.
            std::vector<std::pair<std::string, int>> added;
            for (int p = 0; p < c.miParameters; ++p) {
                const int rank = (c.miParameters - p) % 7;
                const char name[] = {'n', static_cast<char>('0' + rank), p % 2 ? 'b' : '\0', '\0'};
                const char16_t wide[] = {u'n', static_cast<char16_t>(u'0' + rank), p % 2 ? u'b' : u'\0',
                                         u'\0'};
                const int value = e * 1000 + p;
                event.AddIntParameter(wide, value);
                added.emplace_back(name, value);
            }
            std::stable_sort(added.begin(), added.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::vector<std::string> texts;
            for (const auto& [name, value] : added) {
                char text[32];
                std::snprintf(text, sizeof(text), "%s=%d", name.c_str(), value);
                texts.emplace_back(text);
            }
            expected.push_back(texts);
        }
        // Sent newest first, so that the events of their own storage go before the kept ones.
        for (int e = c.miAlive - 1; e >= 0; --e)
            alive[static_cast<std::size_t>(e)]->Send();
        ASSERT_EQ(gRecorder.maEvents.size(), static_cast<std::size_t>(c.miAlive));
        for (int e = 0; e < c.miAlive; ++e)
            EXPECT_EQ(gRecorder.maEvents[static_cast<std::size_t>(c.miAlive - 1 - e)].maParameters,
                      expected[static_cast<std::size_t>(e)])
                << c.miAlive << " alive, " << c.miParameters << " parameters, event " << e;
        alive.clear();
        EXPECT_EQ(TelemetryEvent::CountFreeKeptStorages(), TelemetryEvent::KI_KEPT_STORAGES);
    }
}

} // namespace
