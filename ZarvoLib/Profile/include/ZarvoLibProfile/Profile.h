#pragma once
// The game's store of players: the list of player entries, which one is current, the first
// player's creation, the load of the players from the save the game shell read, and their save
// through the save-game manager; the current player's settings and flags, progress records
// (levels and vehicles) and challenge records, all kept in the player's saved record. Static; main
// thread only. The store never touches storage itself: a save is the whole serialised player list
// handed to the save-game manager.
//
// The current profile player: miCurrentPlayerProfileIndex names an entry of type
// E_PLAYER_TYPE_PROFILE. The settings' getters answer defaults and their setters do nothing
// without one; the records' operations (levels, vehicles, challenges) and GetPlayerName require
// one.

#include <cstdint>
#include <memory>

#include "VySTL/map.h"
#include "VySTL/string.h"
#include "VySTL/vector.h"
#include "ZarvoLibProfile/ChallengeRecords.h"
#include "ZarvoLibProfile/HighScoreList.h"
#include "ZarvoLibProfile/PlayerID.h"
#include "ZarvoLibProfile/PlayerLevelData.h"
#include "ZarvoLibProfile/PlayerVehicleData.h"
#include "Z4Gt2d/CGtTexture.h"
#include "ZarvoLibWorld/VehicleTypes.h"

namespace ZarvoLib {

class IPlayerProgressQuery;
class ITipsProfile;
namespace Network {
class IProfileSyncSource;
class IViewModelProfile;
} // namespace Network

class BasePlayerXMLData;
class PlayerXMLData;

// One entry of the player list. The entry does not own its record.
class PlayerProfile {
public:
    enum EPlayerType : std::int32_t { E_PLAYER_TYPE_PROFILE = 0 };

    // Picture bytes go to the platform's camera texture in uploads of this many bytes.
    static constexpr unsigned KU_PICTURE_UPLOAD_SIZE = 4;

    // Its id becomes the record's name. When the record holds picture bytes (at least one
    // upload's worth), they become the player's picture through the platform's camera texture.
    PlayerProfile(BasePlayerXMLData* data, EPlayerType type);

    PlayerID mPlayerID;
    BasePlayerXMLData* mpPlayerData = nullptr;
    EPlayerType mePlayerType = E_PLAYER_TYPE_PROFILE;
    // The player's picture: the whole of its texture; empty without picture bytes.
    CGtTexture mGamerPicture;
    // The picture's texture, shared by the copies of the entry and freed with the last.
    std::shared_ptr<Microsoft::Xna::Framework::Graphics::Texture2D> mpGamerPictureTexture;
};

class Profile {
public:
    // What the HUD asks of the player's profile and progression, answering from them; it lasts
    // the program.
    static const IPlayerProgressQuery& PlayerProgressAnswers();
    // What the tips ask of the profile (whether a tip's level is open for the current profile
    // player), answering from it; it lasts the program.
    static const ITipsProfile& TipsLevels();
    // What the network layer asks of the profile, answering from it; each lasts the program: the
    // scores and challenge records waiting for the services (ProfileSyncSource.cpp), the local
    // high-score tables (ProfileHighScores.cpp), and an uploaded game report, whose level's
    // personal best is marked uploaded and saved (a level the current profile no longer holds,
    // another profile having been loaded meanwhile, is left alone).
    static Network::IProfileSyncSource& SyncAnswers();
    static Network::IViewModelProfile& ViewModelAnswers();
    static void OnGameReportUploaded(const vystl::wstring& levelName);

    // One-time set-up in the deferred load; the store starts empty.
    static void Construct();
    // The profile's load: the players, then the local high-score tables.
    static void LoadContent();

    // Rebuilds the list from the loaded save (View::getLoadedSaveGame), or, when there is none,
    // creates the first player, which is saved. The first loaded player takes the platform's user
    // name, cut to the longest name a record keeps; levels of the catalogue and player vehicles
    // that a loaded record lacks are added. Nothing is saved on a load.
    static void LoadPlayerProfiles();
    // What loading the players first asks of the vehicle select screen above this area: put its
    // highlight back to the start, so a newly loaded player does not inherit the last one's. The
    // flow manager's is given when the program starts, through FlowUpCalls::Bind, and resets the
    // screen while it exists (null: nothing to reset). Returns the one it replaces.
    using SelectionReset = void (*)();
    static SelectionReset SetVehicleSelectionReset(SelectionReset reset)
    {
        const SelectionReset replaced = mpResetVehicleSelection;
        mpResetVehicleSelection = reset;
        return replaced;
    }
    // Creates the first player (a record of every catalogue level and every player vehicle, the
    // default unlocks applied) and saves; false, with nothing changed, when there is a player.
    static bool AddPlayerProfile(const vystl::wstring& name);
    // Serialises every profile player and hands the bytes to the save-game manager (which merges
    // saves waiting in the same frame). With saving disabled nothing is saved, and that is logged.
    static void SavePlayerProfiles();
    static void DisableSaving(bool disabled) { mbSavingDisabled = disabled; }

    static void UnlockDefaultLevels(PlayerXMLData*& data);
    static void UnlockDefaultVehicles(PlayerXMLData*& data);
    // Appends a record (with defaults) for every catalogue level a profile player's record lacks.
    static void CheckForNewLevels();
    // The same for the player vehicles.
    static void CheckForNewVehicles();

    // The first entry with that id becomes current; entry 0 when there is none.
    static void SetPlayerProfile(const PlayerID& id);
    static bool CurrentPlayerIsAProfilePlayer();
    // index must be below the number of entries.
    static PlayerID GetPlayerID(int index);

    // The colour the session's current player chose for the class of the vehicle it drives;
    // empty without a current player.
    static vystl::wstring GetCurrentPlayerColourName();
    // The session's current vehicle packed with the current player's colour for it
    // (View::PackColouredVehicleId; -1 for the vehicle when the session names none known).
    static std::int32_t PackedSessionVehicle();

    // The platform's user name; the text of YOU while the platform has none.
    static vystl::wstring GetCurrentUserName();
    // GetCurrentUserName cut to the longest name a record keeps (never splitting a surrogate pair).
    static vystl::wstring GetHardwareUserName();
    // The current player's record name. The record takes the platform's name once, at load.
    static vystl::wstring GetPlayerName();
    static vystl::wstring GetCurrentPlayerName() { return GetPlayerName(); }
    // The same name read in place, valid while the player list stands: no copy is made (screens
    // that compare it with every row of a table).
    static const vystl::wstring& GetCurrentPlayerNameText();
    // The record name of the first entry with that id; empty when none.
    static vystl::wstring GetPlayerName(const PlayerID& id);

    // The current player's settings and flags.
    static float getCurrentPlayerMusicVolume();
    static void setCurrentPlayerMusicVolume(float volume);
    static float getCurrentPlayerVoVolume();
    static void setCurrentPlayerVoVolume(float volume);
    static float getCurrentPlayerEffectsVolume();
    static void setCurrentPlayerEffectsVolume(float volume);
    static bool GetPlayerUsesSubtitles();
    static void SetPlayerUsesSubtitles(bool uses);
    // kind: 0 to 10.
    static int GetPromptVoiceOverTriggers(int kind);
    static void SetPromptVoiceOverTriggers(int kind, int count);
    // type: 0 to 3.
    static bool GetHasShownTutorialPopUp(int type);
    static void SetHasPlayedTutorialPopUp(int type, bool shown);
    // page: 0 to 3.
    static bool GetHasSeenFerrobyTutorial(int page);
    static void SetHasSeenFerrobyTutorial(int page);
    static bool GetHasPlayerSeenFinalCredits();
    static void SetHasPlayerSeenFinalCredits(bool seen);
    static bool GetHasPlayerEnteredChallengeScreen();
    static void SetHasPlayerEnteredChallengeScreen(bool entered);
    static bool GetHasPlayerFinishedGame();
    // These setters save when the value changes.
    static bool getSeenRateAppMessage();
    static void setSeenRateAppMessage(bool seen);
    static bool getSeenConnectToFerrobyMessage();
    static void setSeenConnectToFerrobyMessage(bool seen);
    static std::int64_t getQuorvexId();
    static void setQuorvexId(std::int64_t id);
    static vystl::wstring getVyLoginUserName();
    static void setVyLoginUserName(const vystl::wstring& name);
    // Empty when the stored name is not a player vehicle's (a save from another catalogue).
    static vystl::wstring getCurrentPlayerLastUsedVehicleName();
    // Only player vehicle names are kept; any other name is ignored (and logged).
    static void setCurrentPlayerLastUsedVehicleName(const vystl::wstring& name);

    // Progress records of the player chosen for progress: the session leader while the session
    // holds several players, else the current player.
    // The first level record with exactly that name; null when none (or when no entry is the
    // session leader's). Valid until the level list grows.
    static PlayerLevelData* GetCurrentProfilePlayerLevelData(const vystl::wstring& levelName);
    // The first record named like vehicleName with its colour replaced by "red"; null when none.
    static PlayerVehicleData* GetVehicleData(vystl::vector<PlayerVehicleData>& vehicles,
                                             const vystl::wstring& vehicleName);
    static PlayerVehicleData* GetCurrentProfilePlayerVehicleData(const vystl::wstring& vehicleName);
    // The level operations below require the level's record.
    static PlayerLevelData::ELevelState GetPlayersLevelState(const vystl::wstring& levelName);
    static void SetCurrentProfilePlayersLevelState(const vystl::wstring& levelName,
                                                   PlayerLevelData::ELevelState state);
    static int AmountOfStarsWon(const vystl::wstring& levelName);
    // The stars held for the current level (0 without its record).
    static int AmountOfStarsWon();
    // Sets the flag of every award won in this attempt in the current level's record (flags are
    // only ever set). No save.
    static void SaveStarAwardsToProfile();
    // Whether the award of that index was won in this attempt or is held in the current level's
    // record.
    static bool DoesPlayerHaveStarAward(int index);
    // The stars needed for the first vehicle of the unlock table, in table order, that is still
    // locked and not yet reached by the stars won; 0 when there is none. A table vehicle the
    // player has no record of counts as open.
    static int GetNextVehicleToUnlockThreshold();
    // Some vehicle of the unlock table is still locked.
    static bool MoreVehiclesToUnlock();
    // 0 when the current entry is not a profile player.
    static int GetCurrentPlayerPersonalBest(const vystl::wstring& levelName);
    // Stores the best with its vehicle and colour, then saves.
    static void SetCurrentPlayerPersonalBest(const vystl::wstring& levelName, std::int32_t score,
                                             VehicleTypes::eVehicleID vehicle, std::int32_t colour);
    // Marks the best as reported and no attempt as pending. No save.
    static void SetPersonalBestUploaded(const vystl::wstring& levelName);
    // The first level whose best is above 0 and not reported; null when none or without a current
    // profile player.
    static PlayerLevelData* GetNextPlayerLevelRequiringSync();
    // Changes nothing.
    static void ShowLevelState() { }

    // End of a level. FinishedLevel records the result of the level that has just ended by its
    // mode's rule: the score in the high-score table and the session, the level played, a new
    // personal best, new stars and what they open (the next intersection, a toll booth's
    // location, vehicles, the final level's paint job; told to the reward screens through
    // Results), the vehicle driven, then one save when anything changed (or a save was deferred),
    // and the level-finished and score-breakdown telemetry. QuitLevel, for a level left from the
    // pause menu, only marks the level and the vehicle as played and honours a deferred save. Both
    // need a current profile player with a record of the current level; a session vehicle without
    // a record is passed over.
    static void FinishedLevel();
    static void QuitLevel();

    // Local high-score tables, one per level name, rebuilt at load from the player's records and
    // never saved. A lookup of a name without a table creates an empty one.
    static vystl::map<vystl::wstring, HighScoreList> maHighScoreTables;
    // A table for every catalogue level that has none: the player's best (when above 0), then
    // empty places up to 100. Tables that exist are left as they are.
    static void LoadHighScores();
    // Enters the current player's score for the current level, with the session's vehicle and
    // colour and the level record's attempts, and tells the online layer the player's place.
    static void AddHighScore(std::int32_t score);
    static HighScoreList* getCurrentLevelHighScoreList();
    static HighScoreList* GetCurrentLevelHighScores() { return getCurrentLevelHighScoreList(); }
    // Found: the index of the first place with the name, true. Not found: the table's length,
    // false.
    static bool IsPlayerInLevelHighScoreList(const vystl::wstring& levelName,
                                             const vystl::wstring& playerName, std::int32_t& position);
    static bool IsPlayerInCurrentHighScoreList(const vystl::wstring& playerName, std::int32_t& position);
    // The current level's score for that name; 0 when the name has no place.
    static std::int32_t GetCurrentLevelScore(const vystl::wstring& playerName);

    // Challenge records of the current player. None saves unless said.
    static SendChallengeData* GetSendChallengeData();
    static CompleteChallengeData* GetCompleteChallengeData();
    static AbortChallengeData* GetAbortChallengeData();
    static CancelChallengeData* GetCancelChallengeData();
    static void StoreSendChallengeData(std::int64_t theirId, std::int32_t eventId, std::int32_t totalScore,
                                       std::int32_t crashes, std::int32_t explosions, std::int32_t combos,
                                       std::int32_t demolitions, std::int32_t skillShots,
                                       std::int32_t features, std::int32_t superFeatures,
                                       std::int32_t vehicleId);
    static void StoreCompleteChallengeData(std::int64_t theirId, std::int32_t yourScore);
    static void StoreAbortChallengeData(std::int64_t friendId);
    static void StoreCancelChallengeData(std::int64_t friendId);
    // These clear the record and save.
    static void ClearSendChallengeData();
    static void ClearCompleteChallengeData();
    static void ClearAbortChallengeData();
    static void ClearCancelChallengeData();
    // Sets the played count of the rival's row (the first with that id), or appends a row. The
    // list keeps at most the rows a record keeps: a new row beyond them replaces the oldest.
    static void SetChallengeDataForPlayer(std::int64_t rivalId, std::int32_t played);
    static vystl::vector<ChallengeHistoryData> GetChallengeHistoryList();
    // Pops every row of the stack (top first) and erases the first equal row of the list for each;
    // saves once unless the stack was empty.
    static void RemoveOldChallengeHistories(vystl::vector<ChallengeHistoryData>& rows);

    // The largest save the game writes, in bytes: one player (the game keeps one) named with
    // the longest name a record keeps, with a record of every level of the catalogue and every
    // player vehicle, the most history rows a record keeps, a last-used vehicle name as long as
    // the longest name of the vehicle type table and a login name as long as a record keeps. The
    // save-game manager is given it as the size of a save check and of a load. Computed on the
    // first call (the catalogue and the vehicle table must be built by then) and kept.
    static std::uint32_t getMaximumSerialisedSize();

    // 0 until getMaximumSerialisedSize has computed it.
    static std::uint32_t muMaximumSerialisedSize;

    static vystl::vector<PlayerProfile> maPlayerList;
    static std::int32_t miCurrentPlayerProfileIndex;
    static bool mbSavingDisabled;
    static bool mbSaveOnFinishedLevel;
    static bool mbForceSubtitles;

    // Test aid: Construct calls since start (or the last ResetCounters).
    static int getConstructCount() { return miConstructs; }
    static void ResetCounters() { miConstructs = 0; }
    // The list and the high-score tables emptied and the flags back to their start values (tests).
    static void Reset();

    // The current profile player's record; null when there is none.
    static PlayerXMLData* CurrentRecord();
    // Counts the loads of the player list and the changes of the current player since the start
    // (or Reset): the profile sync tells by it a profile loaded after its last sync.
    static std::uint32_t GetProfileLoadCount() { return muProfileLoads; }

private:
    // The current player's record, which must exist.
    static PlayerXMLData& RequiredRecord();
    static PlayerLevelData& RequiredLevel(const vystl::wstring& levelName);
    // The record that level and vehicle progress is read from and written to: in a session of
    // several players the first entry with the session leader's id (null when none has it, or
    // when that entry is no profile player); otherwise the current player's, which must exist.
    static PlayerXMLData* ProgressRecord();

    static int miConstructs;
    static inline SelectionReset mpResetVehicleSelection = nullptr;
    static inline std::uint32_t muProfileLoads = 0;
};

} // namespace ZarvoLib
