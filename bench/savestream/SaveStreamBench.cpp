// BM_WriteSave serialises the largest save (PlayerListXMLData::GetBytes: one player with a record
// of each of the 54 levels and 7 player vehicles, 100 history rows and every other field filled)
// against a copy of the same player list; the ratio is the cost of writing the stream over
// building the records it holds once more. BM_ReadSave reads that stream back
// (PlayerListXMLData::TryReadFromBytes) against the same copy: what a load costs over the
// records it produces. Both run once per level's end or start-up, so the figures mainly guard
// against the writer or reader growing worse than linear.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Ratio.h"
#include "TestSupport/SavedPlayers.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibProfile/PlayerListXMLData.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibWorld/VehicleTypes.h"

namespace {

using namespace ZarvoLib;

PlayerListXMLData LargestSave()
{
    ZarvoLib::LevelMakers::GiveCatalogue();
    Levels::Setup();
    VehicleTypes::SetPlayerVehicles();
    SaveTest::RandomFields random(1);
    PlayerListXMLData list;
    PlayerXMLData& player = list.mPlayersData.emplace_back(SaveTest::RandomPlayer(random));
    player.maLevels.clear();
    player.maVehicles.clear();
    player.maChallengeHistories.clear();
    for (const auto& [name, level] : Levels::maAllLevels)
        player.maLevels.emplace_back().mName = name;
    for (const vystl::wstring& name : VehicleTypes::maPlayerVehicles)
        player.maVehicles.emplace_back().mName = name;
    for (int k = 1; k <= static_cast<int>(PlayerXMLData::KI_MAX_CHALLENGE_HISTORIES); ++k)
        player.maChallengeHistories.push_back({k, k});
    return list;
}

void BM_WriteSave(benchmark::State& state)
{
    const PlayerListXMLData list = LargestSave();
    int size = 0;
    RunRatio(
        state,
        [&] {
            const std::unique_ptr<std::uint8_t[]> bytes(list.GetBytes(size));
            return bytes[static_cast<size_t>(size) - 1];
        },
        [&] {
            PlayerListXMLData copy = list;
            return copy.mPlayersData.size();
        });
    state.counters["bytes"] = size;
}
BENCHMARK(BM_WriteSave)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ReadSave(benchmark::State& state)
{
    const PlayerListXMLData list = LargestSave();
    const std::vector<std::uint8_t> bytes = SaveTest::StreamOf(list);
    bool read = true;
    RunRatio(
        state,
        [&] {
            PlayerListXMLData destination;
            read = read && PlayerListXMLData::TryReadFromBytes(bytes.data(), static_cast<int>(bytes.size()),
                                                               destination);
            return destination.mPlayersData.size();
        },
        [&] {
            PlayerListXMLData copy = list;
            return copy.mPlayersData.size();
        });
    if (!read)
        state.SkipWithError("the save did not read back");
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadSave)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
