#pragma once
// What the online screens show, as far as the profile reads and writes it. In this form nothing
// comes from or goes to a server: the local player's place in each level's table is kept here,
// and the rival's result of the last challenge is whatever a test gives it (none otherwise).

#include <cstdint>

#include "VySTL/map.h"
#include "VySTL/string.h"

namespace ZarvoLib {
namespace Network {

// The rival's side of a finished challenge.
class ChallengeRivalResult {
public:
    explicit ChallengeRivalResult(std::int32_t theirScore = 0) : miTheirScore(theirScore) { }
    std::int32_t getTheirScore() const { return miTheirScore; }

private:
    std::int32_t miTheirScore;
};

class NetworkViewModelManager {
public:
    // Records the local player's 0-based place in the level's table.
    void UpdateLocalPlayerLevelPosition(const vystl::wstring& levelName, std::int32_t position)
    {
        maLocalPlayerLevelPositions[levelName] = position;
    }
    // -1 when no place was recorded for the level.
    std::int32_t GetLocalPlayerLevelPosition(const vystl::wstring& levelName) const
    {
        const auto found = maLocalPlayerLevelPositions.find(levelName);
        return found == maLocalPlayerLevelPositions.end() ? -1 : found->second;
    }
    // The rival's result of the last challenge; null when there is none. Not owned.
    ChallengeRivalResult* getChallengeRivalResults() const { return mpChallengeRivalResult; }
    // Test aid.
    void setChallengeRivalResults(ChallengeRivalResult* result) { mpChallengeRivalResult = result; }

private:
    vystl::map<vystl::wstring, std::int32_t> maLocalPlayerLevelPositions;
    ChallengeRivalResult* mpChallengeRivalResult = nullptr;
};

} // namespace Network
} // namespace ZarvoLib
