#pragma once
// A level's local high-score table: up to 100 places, best first. Each place holds a player's
// name (compared unit by unit, case included), a score, the vehicle packed with its colour
// (View::PackColouredVehicleId) and the player's attempts at the level when the place was made.
// An empty place is named "-" with score 0. The table owns its entries. Main thread only.

#include <cstdint>
#include <memory>

#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace ZarvoLib {

class HighScore {
public:
    HighScore(const vystl::wstring& name, std::int32_t score, std::int32_t vehicle, std::int32_t attempts)
        : mName(name), miScore(score), miVehicle(vehicle), miAttempts(attempts)
    {
    }

    vystl::wstring mName;
    std::int32_t miScore;
    std::int32_t miVehicle;
    std::int32_t miAttempts;
};

class HighScoreList {
public:
    // The places of a full table.
    static constexpr std::int32_t KI_FULL_SIZE = 100;
    // The name of an empty place.
    static const vystl::wstring K_EMPTY_NAME;

    // Enters a score in rank order: below every equal or higher score. A table of 100 or more
    // takes no score that would go last. A player already in the table keeps one place: the
    // better of the two scores, with the new attempts count.
    void AddHighScore(const vystl::wstring& name, std::int32_t score, std::int32_t vehicle,
                      std::int32_t attempts);
    // AddHighScore's step for a player who already holds the place at existing: when that place
    // is above insertAt, it takes the new attempts count and newEntry is dropped; otherwise
    // newEntry goes in at insertAt and the old place goes, so the length is kept.
    void SetPlayerHiScore(std::size_t insertAt, std::size_t existing, std::unique_ptr<HighScore> newEntry);
    // Appends at the end: no ordering, no limit, no check of the name.
    void AddScoreDirectlyToList(const vystl::wstring& name, std::int32_t score, std::int32_t vehicle,
                                std::int32_t attempts);
    // Appends empty places (vehicle 0, attempts 0) until the table holds 100.
    void PadOutScores();
    // Every entry goes.
    void Reset() { maEntries.clear(); }

    // The score of the first place with that name; 0 when there is none.
    std::int32_t GetHighScore(const vystl::wstring& name) const;
    // index must name a place.
    bool IsEntryEmpty(std::int32_t index) const;
    // The number of filled places at the top: the index of the first empty place, or the length.
    std::int32_t getFullCount() const;
    // Whether the named player's place is the last filled one: directly above the first empty
    // place, or the last of a table without empty places. False for a name not in the table.
    bool IsLastInTheTable(const vystl::wstring& name) const;
    // The first place with that name; -1 when there is none.
    std::int32_t FindPlayer(const vystl::wstring& name) const;

    std::int32_t size() const { return static_cast<std::int32_t>(maEntries.size()); }
    // index must name a place.
    const HighScore& GetEntry(std::int32_t index) const
    {
        return *maEntries[static_cast<std::size_t>(index)];
    }

private:
    vystl::vector<std::unique_ptr<HighScore>> maEntries;
};

} // namespace ZarvoLib
