// The profile store's local high-score tables.
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibTypes/VehicleType.h"
#include "ZarvoLibTypes/VehicleTypes.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/PlayerColourList.h"

namespace ZarvoLib {

vystl::map<vystl::wstring, HighScoreList> Profile::maHighScoreTables;

std::int32_t Profile::PackedSessionVehicle()
{
    const VehicleType* type =
        VehicleTypes::FindVehicle(Progression::getCurrentSession()->GetCurrentPlayerVehicle());
    const int colour = PlayerColourList::GetColourIndexByName(Profile::GetCurrentPlayerColourName());
    return View::PackColouredVehicleId(type ? static_cast<int>(type->meVehicleID) : -1, colour);
}

vystl::wstring Profile::GetCurrentPlayerColourName()
{
    Session* session = Progression::getCurrentSession();
    const SessionPlayer* player = session->GetCurrentPlayer();
    if (!player)
        return vystl::wstring();
    return player->GetColourName(VehicleTypes::GetBaseName(session->GetCurrentPlayerVehicle()));
}

void Profile::LoadHighScores()
{
    for (const auto& [name, level] : Levels::maAllLevels) {
        if (maHighScoreTables.count(name) != 0)
            continue;
        HighScoreList& table = maHighScoreTables[name];
        const PlayerLevelData* record = CurrentRecord() ? GetCurrentProfilePlayerLevelData(name) : nullptr;
        if (record && record->miHighScore >= 1)
            table.AddScoreDirectlyToList(
                GetPlayerName(), record->miHighScore,
                View::PackColouredVehicleId(record->meVehicleID, record->miVehicleColour),
                record->miAttemptsTotal);
        table.PadOutScores();
    }
}

void Profile::AddHighScore(std::int32_t score)
{
    const vystl::wstring level = Progression::getCurrentLevelName();
    const PlayerLevelData* record = GetCurrentProfilePlayerLevelData(level);
    const vystl::wstring name = GetPlayerName();
    getCurrentLevelHighScoreList()->AddHighScore(name, score, PackedSessionVehicle(),
                                                 record ? record->miAttemptsTotal : 0);
    std::int32_t position = 0;
    IsPlayerInLevelHighScoreList(level, name, position);
    if (View::mNetworkManager)
        View::mNetworkManager->GetNetworkViewModelManager()->UpdateLocalPlayerLevelPosition(level, position);
}

HighScoreList* Profile::getCurrentLevelHighScoreList()
{
    return &maHighScoreTables[Progression::getCurrentLevelName()];
}

bool Profile::IsPlayerInLevelHighScoreList(const vystl::wstring& levelName, const vystl::wstring& playerName,
                                           std::int32_t& position)
{
    const HighScoreList& table = maHighScoreTables[levelName];
    const std::int32_t found = table.FindPlayer(playerName);
    position = found < 0 ? table.size() : found;
    return found >= 0;
}

bool Profile::IsPlayerInCurrentHighScoreList(const vystl::wstring& playerName, std::int32_t& position)
{
    return IsPlayerInLevelHighScoreList(Progression::getCurrentLevelName(), playerName, position);
}

std::int32_t Profile::GetCurrentLevelScore(const vystl::wstring& playerName)
{
    return getCurrentLevelHighScoreList()->GetHighScore(playerName);
}

} // namespace ZarvoLib
