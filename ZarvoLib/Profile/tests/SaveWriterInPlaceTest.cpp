// The save writer writes every nested record (a player's levels, vehicles and challenge records,
// the list's players) in place into one buffer: the bytes are those of the form that wrote each
// record into a buffer of its own and copied it in, and a save after the first needs no room
// the writer has not kept.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// The heap-call counters are left out of the sanitizer builds.
#if __has_include("FrameCounters/HeapCalls.h")
#include "FrameCounters/HeapCalls.h"
#define SAVE_WRITER_COUNTS_HEAP_CALLS 1
#endif
#include "SaveStreamTestSupport.h"
#include "SerialisationHelper.h"
#include "TestSupport/SavedPlayers.h"
#include "ZarvoLibProfile/PlayerListXMLData.h"

namespace {

using ZarvoLib::PlayerListXMLData;
using ZarvoLib::PlayerXMLData;

std::uint64_t SaveWriterInPlaceFnv(const SaveTest::Bytes& bytes)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (const std::uint8_t byte : bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

// Size and FNV-1a hash of the full saves below as the writer gave them when each nested record
// went through a buffer of its own.
struct SaveWriterInPlaceCase {
    std::uint32_t seed;
    int players;
    std::size_t size;
    std::uint64_t hash;
};

TEST(SaveWriterInPlace, FullSavesKeepTheBytesOfRecordsWrittenApart)
{
    const SaveWriterInPlaceCase cases[] = {
        {1, 1, 10594, 0xec50d29a96f350afull},
        {2, 2, 42688, 0x64bcc15a68fc61a6ull},
        {3, 3, 64219, 0x086ad175a70a9993ull},
        {7, 0, 54, 0x09064e4659240c83ull},
    };
    for (const SaveWriterInPlaceCase& c : cases) {
        const SaveTest::Bytes bytes = SaveTest::StreamOf(SaveTest::RandomList(c.seed, c.players));
        EXPECT_EQ(bytes.size(), c.size) << c.seed;
        EXPECT_EQ(SaveWriterInPlaceFnv(bytes), c.hash) << c.seed;
    }
}

// The first save makes the writer's room; writing the same profiles again into it makes no heap
// call at all (each nested record once took a buffer of its own, about 300 calls a save), and
// gives the same bytes.
TEST(SaveWriterInPlace, ASecondSaveIntoTheKeptWriterMakesNoHeapCall)
{
    const PlayerListXMLData list = SaveTest::RandomList(5, 2);
    std::vector<const PlayerXMLData*> players;
    for (const PlayerXMLData& player : list.mPlayersData)
        players.push_back(&player);
    const auto count = static_cast<std::int32_t>(players.size());

    ZarvoLib::SerialisationHelper out;
    PlayerListXMLData::WriteFields(out, players.data(), count);
    int firstSize = 0;
    const std::unique_ptr<std::uint8_t[]> first(out.GetBytes(firstSize));

    out.Clear();
#ifdef SAVE_WRITER_COUNTS_HEAP_CALLS
    FrameCounters::StartCountingHeapCalls();
#endif
    PlayerListXMLData::WriteFields(out, players.data(), count);
#ifdef SAVE_WRITER_COUNTS_HEAP_CALLS
    FrameCounters::StopCountingHeapCalls();
    EXPECT_EQ(FrameCounters::GetHeapCallCounts().mlProgram, 0);
#endif

    int secondSize = 0;
    const std::unique_ptr<std::uint8_t[]> second(out.GetBytes(secondSize));
    ASSERT_EQ(secondSize, firstSize);
    EXPECT_EQ(SaveTest::Bytes(second.get(), second.get() + secondSize),
              SaveTest::Bytes(first.get(), first.get() + firstSize));
    EXPECT_EQ(SaveTest::Bytes(first.get(), first.get() + firstSize), SaveTest::StreamOf(list));
}

} // namespace
