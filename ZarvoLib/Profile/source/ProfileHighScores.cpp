// The profile store's local high-score tables, and what the view-model manager asks of them.
#include "ZarvoLibNetwork/IViewModelProfile.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/PlayerColourList.h"

namespace ZarvoLib {

// Keyed by level name. Tables stay through a reload of the profiles, and Reset empties the map.
vystl::map<vystl::wstring, HighScoreList> Profile::maHighScoreTables;

namespace {

// Runs while statics are initialised. The text stays empty until GetCurrentPlayerColourName writes
// a base name into it.
vystl::wstring ProfileReservedText()
{
    vystl::wstring text;
    text.reserve(32);
    return text;
}

// The current vehicle's class as the colour name is asked for it.
vystl::wstring gProfileColourVehicleClass = ProfileReservedText();

} // namespace

std::int32_t Profile::PackedSessionVehicle()
{
    const VehicleType* type =
        VehicleTypes::FindVehicle(Progression::getCurrentSession()->GetCurrentPlayerVehicle());
    const int colour = PlayerColourList::GetColourIndexByName(Profile::GetCurrentPlayerColourName());
    // Vehicle and colour are packed into one number, the form in which score rows hold them. A
    // vehicle missing from the type table is packed as -1.
    return View::PackColouredVehicleId(type ? static_cast<int>(type->meVehicleID) : -1, colour);
}

vystl::wstring Profile::GetCurrentPlayerColourName()
{
    Session* session = Progression::getCurrentSession();
    const SessionPlayer* player = session->GetCurrentPlayer();
    // With no current player the name is empty, and PackedSessionVehicle passes it on to the
    // colour lookup as it is.
    if (!player)
        return vystl::wstring();
    // The level's end asks this as it saves; the base name is written into a kept text, made
    // with the program with room for any player vehicle's.
    VehicleTypes::GetBaseName(session->GetCurrentPlayerVehicle(), &gProfileColourVehicleClass);
    return player->GetColourName(gProfileColourVehicleClass);
}

void Profile::LoadHighScores()
{
    for (const auto& [name, level] : Levels::maAllLevels) {
        // A table that already exists is left alone, so calling this again neither repeats the
        // player's row nor loses scores added since.
        if (maHighScoreTables.count(name) != 0)
            continue;
        HighScoreList& table = maHighScoreTables[name];
        // CurrentRecord is asked first because the level lookup needs a selected player outside
        // multiplayer.
        const PlayerLevelData* record = CurrentRecord() ? GetCurrentProfilePlayerLevelData(name) : nullptr;
        // A best score of 0 means the level has no score yet, so no row is made for it.
        if (record && record->miHighScore >= 1)
            table.AddScoreDirectlyToList(
                GetPlayerName(), record->miHighScore,
                View::PackColouredVehicleId(record->meVehicleID, record->miVehicleColour),
                record->miAttemptsTotal);
        // Padding comes after the player's own row, so the filler only takes up the places left
        // over.
        table.PadOutScores();
    }
}

void Profile::AddHighScore(std::int32_t score)
{
    // Read in place: neither changes on the way.
    const vystl::wstring& level = Progression::getCurrentLevelName();
    const PlayerLevelData* record = GetCurrentProfilePlayerLevelData(level);
    const vystl::wstring& name = GetCurrentPlayerNameText();
    // The score goes in first, because the position looked up below must be the one after this
    // result. A level without a record is entered with 0 attempts.
    getCurrentLevelHighScoreList()->AddHighScore(name, score, PackedSessionVehicle(),
                                                 record ? record->miAttemptsTotal : 0);
    std::int32_t position = 0;
    IsPlayerInLevelHighScoreList(level, name, position);
    // The network manager may be absent; the local table is up to date by then either way.
    if (View::mNetworkManager)
        View::mNetworkManager->GetNetworkViewModelManager()->UpdateLocalPlayerLevelPosition(level, position);
}

namespace {

// The view-model manager's questions, answered from the catalogue and the current profile.
class ViewModelProfile final : public Network::IViewModelProfile {
public:
    std::int32_t GetLevelCompleteId(const vystl::wstring& levelName) const override
    {
        const Level* level = Progression::getLevel(levelName);
        // The two IDs are added: a level ID of 3 and a type ID of 100 would give 103. An unknown
        // level gives -1.
        return level ? level->getGameModeLevelID() + level->getGameModeTypeID() : -1;
    }
    bool IsLevelOpened(std::int32_t completeId) const override
    {
        const vystl::wstring name = Levels::GetInternalLevelName(completeId);
        const PlayerLevelData* record =
            name.empty() ? nullptr : Profile::GetCurrentProfilePlayerLevelData(name);
        // Unlike the tips check, this names the accepted states one by one, so a new state would
        // count as not opened until it is added here. An ID without a level name is not opened.
        return record && (record->meLevelState == PlayerLevelData::E_LEVEL_STATE_OPEN ||
                          record->meLevelState == PlayerLevelData::E_LEVEL_STATE_PLAYED);
    }
    void UpdateHighScoreList(std::int32_t completeId, const vystl::vector<Network::ScoreEntry*>& entries,
                             Network::NetworkViewModelManager& models) override
    {
        auto table = Profile::maHighScoreTables.begin();
        // The map is keyed by name, so the ID is found by walking through it. If no table matches,
        // the entries are ignored.
        while (table != Profile::maHighScoreTables.end() &&
               Levels::GetGameModeCompleteId(table->first) != completeId)
            ++table;
        if (table == Profile::maHighScoreTables.end())
            return;
        const vystl::wstring& levelName = table->first;
        const vystl::wstring player = Profile::GetCurrentPlayerName();
        // The received entries replace the table's rows entirely. They are added in the order
        // given, and the player's index in that order is reported as the position.
        table->second.Reset();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Network::ScoreEntry& entry = *entries[i];
            if (entry.mName == player) {
                models.UpdateLocalPlayerLevelPosition(levelName, static_cast<std::int32_t>(i));
                PlayerLevelData* record = Profile::GetCurrentProfilePlayerLevelData(levelName);
                // The higher attempt count wins on both sides. With 7 in the record and 9 in the
                // entry, the record becomes 9 and is saved. With 9 and 7, the caller's entry is
                // raised to 9 before its row is added below.
                if (record && record->miAttemptsTotal < entry.miAttempts) {
                    record->miAttemptsTotal = entry.miAttempts;
                    Profile::SavePlayerProfiles();
                } else if (record) {
                    entry.miAttempts = record->miAttemptsTotal;
                }
            }
            table->second.AddScoreDirectlyToList(entry.mName, entry.miScore, entry.miVehicle,
                                                 entry.miAttempts);
        }
        table->second.PadOutScores();
    }
};

ViewModelProfile gViewModelProfile;

} // namespace

Network::IViewModelProfile& Profile::ViewModelAnswers()
{
    return gViewModelProfile;
}

HighScoreList* Profile::getCurrentLevelHighScoreList()
{
    // Indexing the map makes a default table when the level has none, so the pointer is never
    // null.
    return &maHighScoreTables[Progression::getCurrentLevelName()];
}

bool Profile::IsPlayerInLevelHighScoreList(const vystl::wstring& levelName, const vystl::wstring& playerName,
                                           std::int32_t& position)
{
    const HighScoreList& table = maHighScoreTables[levelName];
    const std::int32_t found = table.FindPlayer(playerName);
    // A player who is not listed gets the place just past the end: in a table of 10 rows that is
    // position 10, with false as the result. A listed player gets a position from 0 to 9.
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
