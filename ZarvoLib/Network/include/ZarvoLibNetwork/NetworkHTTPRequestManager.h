#pragma once
// The game's requests to its online services. In this form it keeps the game reports handed to it
// in a queue, oldest first, and sends nothing: the online layer that uploads them is not built.

#include <cstdint>

#include "VySTL/string.h"
#include "VySTL/vector.h"

namespace ZarvoLib {
namespace Network {

class NetworkHTTPRequestManager {
public:
    // One level's report: its game-mode type id (100, 200 or 300) and level id, the score, the
    // packed coloured vehicle id, the attempts not yet uploaded, whether the score beat the one
    // held before the play, and the level's name.
    struct GameReport {
        std::int32_t miModeTypeId = 0;
        std::int32_t miModeLevelId = 0;
        std::int32_t miScore = 0;
        std::int32_t miVehicle = 0;
        std::int32_t miAttemptsPending = 0;
        bool mbImproved = false;
        vystl::wstring mLevel;
    };

    // Queues the report for upload.
    void UploadGameReport(std::int32_t modeTypeId, std::int32_t modeLevelId, std::int32_t score,
                          std::int32_t vehicle, std::int32_t attemptsPending, bool improved,
                          const vystl::wstring& level)
    {
        maGameReports.push_back({modeTypeId, modeLevelId, score, vehicle, attemptsPending, improved, level});
    }
    const vystl::vector<GameReport>& getGameReports() const { return maGameReports; }

private:
    vystl::vector<GameReport> maGameReports;
};

} // namespace Network
} // namespace ZarvoLib
