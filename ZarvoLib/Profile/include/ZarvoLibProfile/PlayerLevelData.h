#pragma once
// One level's result in a player's saved record.
//
// Stream: "maStarsWon" = 5 followed by the five star flags as bytes with no keys, then "mName",
// "miHighScore", "meLevelState", "meScoreSyncState", "meVehicleID" (the vehicle and its colour
// packed into one number: -1 for none, else colour x 7 + vehicle), "miAttemptsTotal" and
// "miAttemptsPendingUpload". A read takes as many flags as the stream's count says, up to the
// five the record holds, and passes over any more; it fails on any byte left after the last
// field and then leaves the destination as it was (with the reason in reason, when not null).

#include <array>
#include <cstdint>
#include <string>

#include "VySTL/string.h"
#include "ZarvoLibWorld/VehicleTypes.h"

namespace ZarvoLib {

class SerialisationHelper;

class PlayerLevelData {
public:
    enum ELevelState : std::int32_t {
        E_LEVEL_STATE_LOCKED = 0,
        E_LEVEL_STATE_OPEN = 1, // not yet played
        E_LEVEL_STATE_PLAYED = 2,
    };
    static constexpr int KI_NUM_STARS = 5;

    std::uint8_t* GetBytes(int& size) const;
    // The record's fields appended to out's bytes (as GetBytes gives them), with no copy.
    void WriteFields(SerialisationHelper& out) const;
    static bool TryReadFromBytes(const std::uint8_t* bytes, int size, PlayerLevelData& destination,
                                 std::string* reason = nullptr);

    // Counts one more play of the level in both attempt counters, each held at the int32 limit.
    void CountAttempt();

    // One per star award of the level, by award index.
    std::array<bool, KI_NUM_STARS> maStarsWon{};
    // The level's name in the catalogue.
    vystl::wstring mName;
    std::int32_t miHighScore = 0;
    // Attempts started since the last report to the online service.
    std::int32_t miAttemptsPendingUpload = 0;
    std::int32_t miAttemptsTotal = 0;
    ELevelState meLevelState = E_LEVEL_STATE_LOCKED;
    // 0: the result still has to be synchronised with the online service; 1: it has been.
    std::int32_t meScoreSyncState = 0;
    // The vehicle and colour index the high score was made with; E_VEHICLE_NONE for none.
    VehicleTypes::eVehicleID meVehicleID = VehicleTypes::E_VEHICLE_NONE;
    std::int32_t miVehicleColour = 0;
};

} // namespace ZarvoLib
