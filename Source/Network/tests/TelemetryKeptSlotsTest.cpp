// The platform side of the game's telemetry keeps what it is given in slots made as it is
// constructed: the event being written, its text, the network manager's queued and sent copies
// and the ring of the latest events' texts. An event within their room goes through without a
// heap call, and the texts are those the game's parameters always gave.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

// The heap-call counters are left out of the sanitizer builds.
#if __has_include("FrameCounters/HeapCalls.h")
#include "FrameCounters/HeapCalls.h"
#define TELEMETRY_SLOTS_COUNT_HEAP_CALLS 1
#endif
#include "CSNetwork/NetworkManager.h"
#include "CSNetwork/TelemetryInterface.h"

namespace {

using CSNetwork::KeptEventTexts;
using CSNetwork::NetworkManager;
using CSNetwork::TelemetryInterface;

constexpr unsigned K_SLOTS_GAME = 0x47414D45u; // GAME
constexpr unsigned K_SLOTS_EVNT = 0x45564E54u; // EVNT
constexpr unsigned K_SLOTS_FINI = 0x46494E49u; // FINI

// The game's texts, which its events hold (made here, not in the counted window).
const vystl::wstring K_SLOTS_LEVEL = u"classic18";
const vystl::wstring K_SLOTS_VEHICLE = u"heaviest_player_black"; // beyond a short text
const vystl::wstring K_SLOTS_GOLD = u"destroyed";

// The level's end as the game sends it: the level and vehicle names, then ints and a float.
void SendLevelEndLikeEvent(int score)
{
    TelemetryInterface::InitialiseEvent(K_SLOTS_GAME, K_SLOTS_EVNT, K_SLOTS_FINI);
    TelemetryInterface::AddStringParameter(0x65766964u, K_SLOTS_LEVEL);
    TelemetryInterface::AddStringParameter(0x76686964u, K_SLOTS_VEHICLE);
    TelemetryInterface::AddIntParameter(0x73636F72u, score);
    TelemetryInterface::AddFloatParameter(0x74696D65u, 98.25f);
    for (unsigned feature = 0; feature < 18; ++feature)
        TelemetryInterface::AddIntParameter(0x66743030u + feature, static_cast<int>(feature) * 100000);
    TelemetryInterface::AddStringParameter(0x676F6C64u, K_SLOTS_GOLD);
    TelemetryInterface::SendEvent();
}

// Many level ends, more than the manager and the ring keep, each followed by the step that moves
// the queued events among the sent ones: none makes a heap call, and the newest are kept.
TEST(TelemetryKeptSlots, EventsWithinTheRoomMakeNoHeapCallAndTheNewestAreKept)
{
    NetworkManager manager;
    manager.Construct();
    manager.SetTelemetrySwitch([] { return true; });
    TelemetryInterface telemetry;
    telemetry.Construct(&manager);
    TelemetryInterface::ClearKeptEvents();

    const int events = static_cast<int>(NetworkManager::KU_KEPT_SENT_EVENTS) + 40;
#ifdef TELEMETRY_SLOTS_COUNT_HEAP_CALLS
    FrameCounters::StartCountingHeapCalls();
#endif
    for (int i = 0; i < events; ++i) {
        SendLevelEndLikeEvent(i);
        if (i % 3 == 2 || i + 1 == events)
            manager.ProcessAfterSimulation();
    }
#ifdef TELEMETRY_SLOTS_COUNT_HEAP_CALLS
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
#endif

    const auto sent = manager.getSentEvents();
    ASSERT_EQ(sent.size(), NetworkManager::KU_KEPT_SENT_EVENTS);
    EXPECT_TRUE(manager.getQueuedEvents().empty());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const auto attributes = sent[i].getAttributes();
        ASSERT_EQ(attributes.size(), 23u);
        EXPECT_EQ(attributes[0].mText, "classic18");
        EXPECT_EQ(attributes[1].mText, "heaviest_player_black");
        EXPECT_EQ(attributes[2].miValue, events - static_cast<int>(sent.size()) + static_cast<int>(i));
    }
    const KeptEventTexts& kept = TelemetryInterface::GetKeptEvents();
    ASSERT_EQ(kept.size(), TelemetryInterface::KU_KEPT_EVENTS);
    const std::string newest =
        "GAME EVNT FINI evid=classic18 vhid=heaviest_player_black scor=" + std::to_string(events - 1) +
        " time=98.250000";
    EXPECT_EQ(kept.back().substr(0, newest.size()), newest);
    EXPECT_EQ(kept.back().substr(kept.back().size() - 15), " gold=destroyed");
    TelemetryInterface::ClearKeptEvents();
    manager.Destruct();
}

// Each kind of number is written as the standard library's to_string writes it.
TEST(TelemetryKeptSlots, NumbersAreWrittenAsToStringWritesThem)
{
    TelemetryInterface::ClearKeptEvents();
    struct Case {
        const char* mName;
        void (*mSend)();
        std::string mText;
    };
    const std::vector<Case> cases = {
        {"the smallest int", [] { TelemetryInterface::AddIntParameter(0x61616161u, INT_MIN); },
         std::to_string(INT_MIN)},
        {"the largest int", [] { TelemetryInterface::AddIntParameter(0x61616161u, INT_MAX); },
         std::to_string(INT_MAX)},
        {"the largest 64-bit unsigned",
         [] { TelemetryInterface::AddUInt64Parameter(0x61616161u, UINT64_MAX); }, std::to_string(UINT64_MAX)},
        {"a small float", [] { TelemetryInterface::AddFloatParameter(0x61616161u, 1e-7f); },
         std::to_string(1e-7f)},
        {"a negative float", [] { TelemetryInterface::AddFloatParameter(0x61616161u, -1.5f); },
         std::to_string(-1.5f)},
        {"the largest float", [] { TelemetryInterface::AddFloatParameter(0x61616161u, -3.4028235e38f); },
         std::to_string(-3.4028235e38f)},
        {"a character", [] { TelemetryInterface::AddCharParameter(0x61616161u, 'Q'); }, "Q"},
        {"text outside ASCII", [] { TelemetryInterface::AddStringParameter(0x61616161u, u"a\u00e9\x01z"); },
         "a??z"},
    };
    for (const Case& c : cases) {
        TelemetryInterface::InitialiseEvent(K_SLOTS_GAME, K_SLOTS_EVNT, K_SLOTS_FINI);
        c.mSend();
        TelemetryInterface::SendEvent();
        EXPECT_EQ(TelemetryInterface::GetKeptEvents().back(), "GAME EVNT FINI aaaa=" + c.mText) << c.mName;
    }
    TelemetryInterface::ClearKeptEvents();
}

// The ring keeps the newest texts, oldest first, however many went through it.
TEST(TelemetryKeptSlots, TheRingKeepsTheNewestTextsOldestFirst)
{
    const int pushes[] = {0, 1, 4, 5, 9, 23};
    for (const int count : pushes) {
        KeptEventTexts ring(5);
        for (int i = 0; i < count; ++i)
            ring.Push(std::to_string(i));
        const int kept = count < 5 ? count : 5;
        ASSERT_EQ(ring.size(), static_cast<std::size_t>(kept)) << count;
        EXPECT_EQ(ring.empty(), count == 0);
        for (int i = 0; i < kept; ++i)
            EXPECT_EQ(ring[static_cast<std::size_t>(i)], std::to_string(count - kept + i)) << count;
    }
}

} // namespace
