// Feeds the same bytes to the reader of every saved record: the player list (a whole save
// file), the player, level and vehicle records and the five challenge records. For each:
// - a refused stream leaves the destination exactly as it was (compared through its stream) and
//   gives a reason of printable ASCII (no byte of the input reaches a log);
// - an accepted stream gives a record whose own stream is read again into the same stream (what
//   a read keeps, a save writes back and the next load reads).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Check.h"
#include "FuzzTarget.h"
#include "ZarvoLibProfile/ChallengeRecords.h"
#include "ZarvoLibProfile/PlayerLevelData.h"
#include "ZarvoLibProfile/PlayerListXMLData.h"
#include "ZarvoLibProfile/PlayerVehicleData.h"
#include "ZarvoLibProfile/PlayerXMLData.h"

namespace {

using FuzzSupport::Check;
using namespace ZarvoLib;

template <class Record>
std::vector<std::uint8_t> StreamOf(const Record& record)
{
    int size = 0;
    const std::unique_ptr<std::uint8_t[]> bytes(record.GetBytes(size));
    return std::vector<std::uint8_t>(bytes.get(), bytes.get() + size);
}

void CheckReason(const std::string& reason)
{
    Check(!reason.empty(), "a refused stream without a reason");
    for (const char c : reason)
        Check(c >= ' ' && c <= '~', "a reason holds a byte that is not printable");
}

PlayerXMLData FilledPlayer()
{
    PlayerXMLData player(u"Kept");
    player.maLevels.emplace_back().mName = u"arcade1";
    player.maLevels[0].maStarsWon[2] = true;
    player.maVehicles.emplace_back().mName = u"medium_player_red";
    player.maChallengeHistories.push_back({5, 6});
    player.mSendChallengeData.miVehicleId = 4;
    player.mfVoVolume = 0.25f;
    player.mabHasGotAchievement[7] = true;
    player.QuorvexId = 99;
    return player;
}

// A reader taking a destination by reference; destination starts as kept.
template <class Record>
void FuzzRecord(const std::uint8_t* data, int size, const Record& kept)
{
    Record destination = kept;
    std::string reason;
    if (!Record::TryReadFromBytes(data, size, destination, &reason)) {
        Check(StreamOf(destination) == StreamOf(kept), "a refused stream changed the destination");
        CheckReason(reason);
        return;
    }
    const std::vector<std::uint8_t> written = StreamOf(destination);
    Record again;
    Check(Record::TryReadFromBytes(written.data(), static_cast<int>(written.size()), again),
          "a record read cannot be read back from its own stream");
    Check(StreamOf(again) == written, "a record read back writes another stream");
}

void FuzzPlayer(const std::uint8_t* data, int size)
{
    PlayerXMLData* read = reinterpret_cast<PlayerXMLData*>(&size);
    std::string reason;
    if (!PlayerXMLData::TryReadFromBytes(data, size, &read, &reason)) {
        Check(read == nullptr, "a refused player left a record");
        CheckReason(reason);
        return;
    }
    const std::unique_ptr<PlayerXMLData> owned(read);
    const std::vector<std::uint8_t> written = StreamOf(*read);
    PlayerXMLData* again = nullptr;
    Check(PlayerXMLData::TryReadFromBytes(written.data(), static_cast<int>(written.size()), &again),
          "a player read cannot be read back from its own stream");
    const std::unique_ptr<PlayerXMLData> ownedAgain(again);
    Check(StreamOf(*again) == written, "a player read back writes another stream");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A save is far below 2 GB; larger inputs say nothing new.
    if (size > (1u << 20))
        return 0;
    const int n = static_cast<int>(size);

    PlayerListXMLData list;
    list.mPlayersData.push_back(FilledPlayer());
    FuzzRecord(data, n, list);
    FuzzPlayer(data, n);

    PlayerLevelData level;
    level.mName = u"endless9";
    level.maStarsWon[4] = true;
    level.meVehicleID = VehicleTypes::E_HEAVY_PLAYER;
    level.miVehicleColour = 3;
    FuzzRecord(data, n, level);
    FuzzRecord(data, n, PlayerVehicleData{u"light_player_red", PlayerVehicleData::E_VEHICLE_STATE_DRIVEN});
    FuzzRecord(data, n, ChallengeHistoryData{7, 8});
    FuzzRecord(data, n, SendChallengeData{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, true});
    FuzzRecord(data, n, CompleteChallengeData{12, 13, true});
    FuzzRecord(data, n, AbortChallengeData{14, true});
    FuzzRecord(data, n, CancelChallengeData{15, true});
    return 0;
}
