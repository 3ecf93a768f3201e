/*
 * Keeps the list of players and reads and writes the current player's settings, level and vehicle
 * progress, stars and pending challenges. Loading fills maPlayerList with entries that point at
 * records stored elsewhere, and miCurrentPlayerProfileIndex selects one of them. Settings go
 * through CurrentRecord, which may answer null, while level and vehicle progress goes through
 * ProgressRecord, which follows the session leader in multiplayer. Setters change the records in
 * memory; SavePlayerProfiles turns those records into bytes and hands them to SaveGameManager. The
 * level and vehicle tables must be filled before LoadContent, because missing records are made
 * from them.
 */
#include "ZarvoLibProfile/Profile.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "PlayerProgressAnswers.h"
#include "RecordStream.h"
#include "XnaCustom/WebCam.h"
#include "XnaDevice/Texture2D.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Language/LanguageManager.h"
#include "Z4Strings/StringId.h"
#include "ZarvoLibProfile/PlayerListXMLData.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/SaveGameManager.h"
#include "ZarvoLibProfile/StarAwardManager.h"
#include "ZarvoLibPopUps/TutorialPopUpManager.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibProgression/ITipsProfile.h"
#include "ZarvoLibResults/Results.h"
#include "ZarvoLibWorld/PlayerColourList.h"
#include "ZarvoLibWorld/VehicleType.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibView/View.h"

namespace ZarvoLib {

int Profile::miConstructs = 0;
// Zero means not measured yet; getMaximumSerialisedSize fills it on its first call.
std::uint32_t Profile::muMaximumSerialisedSize = 0;
// Each entry points at a record held by the loaded save or by CreatedRecords, so that storage has
// to stay in place for as long as the entry is used.
vystl::vector<PlayerProfile> Profile::maPlayerList;
std::int32_t Profile::miCurrentPlayerProfileIndex = 0;
bool Profile::mbSavingDisabled = false;
bool Profile::mbSaveOnFinishedLevel = false;
bool Profile::mbForceSubtitles = false;

namespace {

using HI = Microsoft::Xna::Framework::HardwareInterface;

// Records of players made by AddPlayerProfile: they live as long as the process.
vystl::vector<std::unique_ptr<PlayerXMLData>>& CreatedRecords()
{
    // The records are held by pointer so that their addresses stay the same when this vector
    // grows; the entries of maPlayerList keep those addresses.
    static vystl::vector<std::unique_ptr<PlayerXMLData>> records;
    return records;
}

PlayerLevelData NewLevel(const vystl::wstring& name)
{
    PlayerLevelData level;
    level.mName = name;
    return level;
}

PlayerVehicleData NewVehicle(const vystl::wstring& name)
{
    PlayerVehicleData vehicle;
    vehicle.mName = name;
    return vehicle;
}

// The last used vehicle's name is written as the event page starts a level: room for any
// vehicle's name, made as the record is loaded.
void ReserveLastUsedVehicleName(PlayerXMLData& record)
{
    record.msLastUsedVehicleName.reserve(32);
}

// A name of the vehicle type table that is one of the player vehicles in some colour.
bool IsPlayerVehicle(const vystl::wstring& name)
{
    // Two tests must both pass: the name's base in the default colour is a player vehicle, and the
    // exact name, colour included, is in the type table. A known vehicle in a colour the table
    // lacks is therefore refused.
    const auto& names = VehicleTypes::maPlayerVehicles;
    const auto& types = VehicleTypes::maTypes;
    const std::u16string_view base = VehicleTypes::BaseNameOf(name);
    return std::any_of(names.begin(), names.end(),
                       [&](const vystl::wstring& red) {
                           return VehicleTypes::IsColouredName(red, base, PlayerColourList::K_DEFAULT_COLOUR);
                       }) &&
           std::any_of(types.begin(), types.end(),
                       [&](const VehicleType& type) { return type.mName == name; });
}

} // namespace

PlayerProfile::PlayerProfile(BasePlayerXMLData* data, EPlayerType type)
    : mpPlayerData(data), mePlayerType(type)
{
    // An entry without a record keeps its default ID and has no picture.
    if (!data)
        return;
    // The ID is taken from the name once, here. Renaming the record later does not change it, so a
    // name has to be final before the entry is built.
    mPlayerID = PlayerID(data->mName);
    // The upload reads a fixed number of bytes: a shorter buffer holds no picture and would be
    // read past its end.
    vystl::vector<std::uint8_t>& bytes = data->maPictureBuffer;
    if (bytes.size() < KU_PICTURE_UPLOAD_SIZE)
        return;
    mpGamerPictureTexture.reset(
        Microsoft::Xna::Custom::WebCam::CreateFrameGrabTexture(bytes.data(), KU_PICTURE_UPLOAD_SIZE));
    // Made after the texture, whose raw pointer it takes; mpGamerPictureTexture must keep that
    // texture for as long as the picture is drawn.
    mGamerPicture = CGtTexture(mpGamerPictureTexture.get());
}

// getMaximumSerialisedSize measures a save with this name in it. If a record could keep a longer
// name than this one, a real save could outgrow the measured maximum.
static_assert(std::u16string_view(View::K_LONGEST_NAME).size() == PlayerXMLData::KI_MAX_NAME_LENGTH,
              "the longest name is as long as a player record keeps");

void Profile::Construct()
{
    ++miConstructs;
}

void Profile::LoadContent()
{
    // Profiles come first because LoadHighScores seeds its tables from the current player's
    // record.
    LoadPlayerProfiles();
    LoadHighScores();
}

void Profile::Reset()
{
    // Drops the entries but not the records made by AddPlayerProfile, which stay in
    // CreatedRecords. The measured maximum size is kept as well.
    maPlayerList.clear();
    maHighScoreTables.clear();
    miCurrentPlayerProfileIndex = 0;
    mbSavingDisabled = false;
    mbSaveOnFinishedLevel = false;
    mbForceSubtitles = false;
    muProfileLoads = 0;
}

// Players.

void Profile::LoadPlayerProfiles()
{
    // The hook is optional, and is called before the old entries go.
    if (mpResetVehicleSelection)
        mpResetVehicleSelection();
    // Has to be empty before the branch below, since AddPlayerProfile refuses to add to a list
    // that already holds a player.
    maPlayerList.clear();
    ++muProfileLoads;
    // The end of a level lists the levels a new star opens: room for an intersection's, or for the
    // data set's largest intersection if it has more.
    std::size_t newEventsRoom = Results::KU_NEW_EVENTS_ROOM;
    // Ends with the larger of the two sizes: if the fixed room were 10 and the intersections held
    // 6 and 14 levels, 14 would be reserved.
    for (const Intersection& intersection : Levels::maIntersections)
        newEventsRoom = std::max(newEventsRoom, intersection.maLevelNames.size());
    Results::maNewEventsUnlocked.reserve(newEventsRoom);
    // No loaded save means a first start: one player is made under the platform's user name, with
    // all its records, and saved at once.
    PlayerListXMLData* loaded = View::getLoadedSaveGame();
    if (!loaded) {
        AddPlayerProfile(GetHardwareUserName());
        return;
    }
    bool first = true;
    for (PlayerXMLData& record : loaded->mPlayersData) {
        // The record takes the platform's name here, once; it is not written again while playing.
        if (first)
            record.mName = GetHardwareUserName();
        first = false;
        // Built after the rename above, because the constructor derives the player ID from the
        // record's name. The entry keeps the record's address, so mPlayersData must not grow or
        // move while the list is in use.
        maPlayerList.push_back(PlayerProfile(&record, PlayerProfile::E_PLAYER_TYPE_PROFILE));
        ReserveLastUsedVehicleName(record);
        PlayerXMLData* data = &record;
        UnlockDefaultLevels(data);
        UnlockDefaultVehicles(data);
    }
    // Adds records for levels and vehicles in the tables that the save does not hold, so that
    // later lookups by name find one.
    CheckForNewLevels();
    CheckForNewVehicles();
}

bool Profile::AddPlayerProfile(const vystl::wstring& name)
{
    // Only an empty list takes a new player, so at most one is made for each time the list is
    // cleared. False means nothing was added or saved.
    if (!maPlayerList.empty())
        return false;
    CreatedRecords().push_back(std::make_unique<PlayerXMLData>(name));
    PlayerXMLData* data = CreatedRecords().back().get();
    ReserveLastUsedVehicleName(*data);
    // Every level and vehicle gets its record before the unlock calls below, which only change
    // records that already exist.
    for (const auto& level : Levels::maAllLevels)
        data->maLevels.push_back(NewLevel(level.first));
    for (const vystl::wstring& vehicle : VehicleTypes::maPlayerVehicles)
        data->maVehicles.push_back(NewVehicle(vehicle));
    maPlayerList.push_back(PlayerProfile(data, PlayerProfile::E_PLAYER_TYPE_PROFILE));
    UnlockDefaultLevels(data);
    UnlockDefaultVehicles(data);
    // Saved last, so that the first file already holds the default unlocks.
    SavePlayerProfiles();
    return true;
}

void Profile::SavePlayerProfiles()
{
    // The changes stay in the records in memory; only the write is skipped, and the reason is
    // reported.
    if (mbSavingDisabled) {
        SaveGameManager::ReportSavingOff(
            "the storage has no room for a save file and the player chose not to overwrite one");
        return;
    }
    // The records are written from where they are: a copy of each would cost a heap call for
    // every string and list in it (about 2,000 for one player) in the frame that saves. The list
    // of them keeps its room from one save to the next.
    static vystl::vector<const PlayerXMLData*> players;
    // Clearing drops the last save's pointers, which may no longer be valid after a reload, and is
    // needed because the list is static.
    players.clear();
    // Only entries of the profile type are written. The type is also what makes the cast to
    // PlayerXMLData valid.
    for (const PlayerProfile& entry : maPlayerList)
        if (entry.mePlayerType == PlayerProfile::E_PLAYER_TYPE_PROFILE)
            players.push_back(static_cast<const PlayerXMLData*>(entry.mpPlayerData));
    // Written into the kept writer and copied into the save request's kept buffer.
    int size = 0;
    const std::uint8_t* bytes =
        PlayerListXMLData::WriteKept(players.data(), static_cast<std::int32_t>(players.size()), size);
    // The bytes belong to the kept writer and are overwritten by a later save, which is why the
    // request takes a copy rather than the pointer.
    SaveGameManager::DoSaveCopy(View::mSelectedSaveGameFileName, bytes, size);
}

void Profile::UnlockDefaultLevels(PlayerXMLData*& data)
{
    // Only locked levels are raised to open. A level already played keeps its state, so running
    // this again on every load takes no progress away.
    for (PlayerLevelData& level : data->maLevels)
        if (Levels::GetFactoryState(level.mName) &&
            level.meLevelState == PlayerLevelData::E_LEVEL_STATE_LOCKED)
            level.meLevelState = PlayerLevelData::E_LEVEL_STATE_OPEN;
}

void Profile::UnlockDefaultVehicles(PlayerXMLData*& data)
{
    // Works as UnlockDefaultLevels does: a start vehicle moves from locked to unlocked, and a
    // vehicle in another state is left as it is.
    for (PlayerVehicleData& vehicle : data->maVehicles)
        if (VehicleTypes::IsStartVehicle(vehicle.mName) &&
            vehicle.meVehicleState == PlayerVehicleData::E_VEHICLE_STATE_LOCKED)
            vehicle.meVehicleState = PlayerVehicleData::E_VEHICLE_STATE_UNLOCKED;
}

void Profile::CheckForNewLevels()
{
    // Compares by name and appends what is missing, so existing records keep their place and
    // progress. With A and B in the save and A, B and C in the table, only C is added. Records for
    // levels no longer in the table are kept.
    for (PlayerProfile& entry : maPlayerList) {
        if (entry.mePlayerType != PlayerProfile::E_PLAYER_TYPE_PROFILE)
            continue;
        auto& levels = static_cast<PlayerXMLData*>(entry.mpPlayerData)->maLevels;
        for (const auto& level : Levels::maAllLevels) {
            const bool held = std::any_of(levels.begin(), levels.end(),
                                          [&](const PlayerLevelData& l) { return l.mName == level.first; });
            if (!held)
                levels.push_back(NewLevel(level.first));
        }
    }
}

void Profile::CheckForNewVehicles()
{
    for (PlayerProfile& entry : maPlayerList) {
        if (entry.mePlayerType != PlayerProfile::E_PLAYER_TYPE_PROFILE)
            continue;
        auto& vehicles = static_cast<PlayerXMLData*>(entry.mpPlayerData)->maVehicles;
        // The player vehicles are listed under their default colour, so there is one record for a
        // vehicle and not one for each of its colours.
        for (const vystl::wstring& name : VehicleTypes::maPlayerVehicles) {
            const bool held = std::any_of(vehicles.begin(), vehicles.end(),
                                          [&](const PlayerVehicleData& v) { return v.mName == name; });
            if (!held)
                vehicles.push_back(NewVehicle(name));
        }
    }
}

void Profile::SetPlayerProfile(const PlayerID& id)
{
    const std::int32_t before = miCurrentPlayerProfileIndex;
    // An unknown ID selects the first player. If two entries share an ID, the first one wins.
    miCurrentPlayerProfileIndex = 0;
    for (std::size_t i = 0; i < maPlayerList.size(); ++i)
        if (maPlayerList[i].mPlayerID == id) {
            miCurrentPlayerProfileIndex = static_cast<std::int32_t>(i);
            break;
        }
    // Counted as a load only when the selection really moves. Going from index 2 to an unknown ID
    // gives index 0 and adds one; choosing the same player again adds nothing.
    if (miCurrentPlayerProfileIndex != before)
        ++muProfileLoads;
}

bool Profile::CurrentPlayerIsAProfilePlayer()
{
    return CurrentRecord() != nullptr;
}

PlayerID Profile::GetPlayerID(int index)
{
    // The index must lie inside maPlayerList; it is not checked here.
    return maPlayerList[static_cast<std::size_t>(index)].mPlayerID;
}

PlayerXMLData* Profile::CurrentRecord()
{
    // Covers the empty list too: index 0 is not below size 0, so the answer is null. Callers take
    // null as having no profile player and fall back to a default.
    if (miCurrentPlayerProfileIndex < 0 ||
        static_cast<std::size_t>(miCurrentPlayerProfileIndex) >= maPlayerList.size())
        return nullptr;
    PlayerProfile& entry = maPlayerList[static_cast<std::size_t>(miCurrentPlayerProfileIndex)];
    // The type must be tested before the cast below, which is only valid for profile players.
    if (entry.mePlayerType != PlayerProfile::E_PLAYER_TYPE_PROFILE)
        return nullptr;
    return static_cast<PlayerXMLData*>(entry.mpPlayerData);
}

PlayerXMLData& Profile::RequiredRecord()
{
    // For callers that already know a profile player is selected. Neither the index nor the type
    // is tested, so use CurrentRecord wherever there may be no such player.
    return *static_cast<PlayerXMLData*>(
        maPlayerList[static_cast<std::size_t>(miCurrentPlayerProfileIndex)].mpPlayerData);
}

PlayerLevelData& Profile::RequiredLevel(const vystl::wstring& levelName)
{
    // The level must have a record in the progress owner's list. Code that cannot promise this
    // calls GetCurrentProfilePlayerLevelData and tests for null.
    return *GetCurrentProfilePlayerLevelData(levelName);
}

// Names.

vystl::wstring Profile::GetCurrentUserName()
{
    const vystl::wstring name = HI::GetCurrentUserName();
    // The platform layer answers with this marker while it has no name, and the player is then
    // shown the translated word instead.
    if (name == u"NOT_YET_SET")
        return LanguageManager::FindString(StringId::YOU);
    return name;
}

vystl::wstring Profile::GetHardwareUserName()
{
    const vystl::wstring name = GetCurrentUserName();
    // Cut to the length a record keeps, so that the name in memory, the ID made from it and the
    // saved name agree.
    const std::u16string_view kept = RecordStream::Bounded(std::u16string_view(name.data(), name.size()),
                                                           PlayerXMLData::KI_MAX_NAME_LENGTH);
    return vystl::wstring(kept.data(), kept.size());
}

vystl::wstring Profile::GetPlayerName()
{
    return GetCurrentPlayerNameText();
}

const vystl::wstring& Profile::GetCurrentPlayerNameText()
{
    // Returns a reference into the record, which spares a copy but is only good until the record
    // is renamed or goes away.
    return RequiredRecord().mName;
}

vystl::wstring Profile::GetPlayerName(const PlayerID& id)
{
    for (const PlayerProfile& entry : maPlayerList)
        if (entry.mPlayerID == id)
            return entry.mpPlayerData->mName;
    // An unknown ID gives an empty name, not an error.
    return vystl::wstring();
}

// Settings and flags.

float Profile::getCurrentPlayerMusicVolume()
{
    const PlayerXMLData* record = CurrentRecord();
    // Full volume is the answer when no profile player is selected.
    return record ? record->mfMusicVolume : 1.0f;
}

void Profile::setCurrentPlayerMusicVolume(float volume)
{
    // Changes memory only, like the other volume, subtitle, prompt and tutorial setters: the value
    // reaches storage with the next SavePlayerProfiles. Without a profile player it is dropped,
    // and the getter goes on answering 1.0. The volume is stored as given, without clamping.
    if (PlayerXMLData* record = CurrentRecord())
        record->mfMusicVolume = volume;
}

float Profile::getCurrentPlayerVoVolume()
{
    const PlayerXMLData* record = CurrentRecord();
    return record ? record->mfVoVolume : 1.0f;
}

void Profile::setCurrentPlayerVoVolume(float volume)
{
    if (PlayerXMLData* record = CurrentRecord())
        record->mfVoVolume = volume;
}

float Profile::getCurrentPlayerEffectsVolume()
{
    const PlayerXMLData* record = CurrentRecord();
    return record ? record->mfEffectsVolume : 1.0f;
}

void Profile::setCurrentPlayerEffectsVolume(float volume)
{
    if (PlayerXMLData* record = CurrentRecord())
        record->mfEffectsVolume = volume;
}

bool Profile::GetPlayerUsesSubtitles()
{
    const PlayerXMLData* record = CurrentRecord();
    return record && record->mbUsesSubtitles;
}

void Profile::SetPlayerUsesSubtitles(bool uses)
{
    if (PlayerXMLData* record = CurrentRecord())
        record->mbUsesSubtitles = uses;
}

int Profile::GetPromptVoiceOverTriggers(int kind)
{
    const PlayerXMLData* record = CurrentRecord();
    // The record is tested but kind is not: it has to be a valid index into the array. The same
    // holds for the tutorial type and page numbers below.
    return record ? record->maiPromptVoiceOverTriggers[static_cast<std::size_t>(kind)] : 0;
}

void Profile::SetPromptVoiceOverTriggers(int kind, int count)
{
    if (PlayerXMLData* record = CurrentRecord())
        record->maiPromptVoiceOverTriggers[static_cast<std::size_t>(kind)] = count;
}

bool Profile::GetHasShownTutorialPopUp(int type)
{
    const PlayerXMLData* record = CurrentRecord();
    return record && record->mabTutorialPopUpsShowed[static_cast<std::size_t>(type)];
}

void Profile::SetHasPlayedTutorialPopUp(int type, bool shown)
{
    if (PlayerXMLData* record = CurrentRecord())
        record->mabTutorialPopUpsShowed[static_cast<std::size_t>(type)] = shown;
}

namespace {

// The tutorial cards are remembered in the current player's profile and saved with it.
class ProfileTutorialRecord final : public ITutorialRecord {
public:
    bool CanRemember() const override { return Profile::CurrentPlayerIsAProfilePlayer(); }
    bool HasShown(int type) const override { return Profile::GetHasShownTutorialPopUp(type); }
    void MarkShown(int type) const override { Profile::SetHasPlayedTutorialPopUp(type, true); }
    void Save() const override { Profile::SavePlayerProfiles(); }
};
const ProfileTutorialRecord kTutorialRecord;
// Hands the record to the pop-up manager while statics are initialised, so no start-up call is
// needed. The comma gives the constant its value, true. It must stay below kTutorialRecord,
// because statics in one file are initialised from top to bottom.
[[maybe_unused]] const bool kbTutorialRecordGiven = (TutorialPopUpManager::SetRecord(&kTutorialRecord), true);

// The tips held back behind a level are offered once the level is open for the current profile
// player.
class ProfileTipsLevels final : public ITipsProfile {
public:
    bool IsLevelOpen(const vystl::wstring& levelName) const override
    {
        // Tested first because, outside multiplayer, the lookup below goes straight to
        // RequiredRecord and needs a selected player.
        if (!Profile::CurrentPlayerIsAProfilePlayer())
            return false;
        const PlayerLevelData* record = Profile::GetCurrentProfilePlayerLevelData(levelName);
        // Any state other than locked counts as open, so a played level still offers its tips. A
        // level without a record does not.
        return record && record->meLevelState != PlayerLevelData::E_LEVEL_STATE_LOCKED;
    }
};
const ProfileTipsLevels kTipsLevels;

} // namespace

bool Profile::GetHasSeenFerrobyTutorial(int page)
{
    const PlayerXMLData* record = CurrentRecord();
    return record && record->mabHasSeenFerrobyTutorial[static_cast<std::size_t>(page)];
}

void Profile::SetHasSeenFerrobyTutorial(int page)
{
    // One way only: the page is marked as seen, and there is no argument to unmark it.
    if (PlayerXMLData* record = CurrentRecord())
        record->mabHasSeenFerrobyTutorial[static_cast<std::size_t>(page)] = true;
}

bool Profile::GetHasPlayerSeenFinalCredits()
{
    const PlayerXMLData* record = CurrentRecord();
    return record && record->mbHasPlayerSeenFinalCredits;
}

void Profile::SetHasPlayerSeenFinalCredits(bool seen)
{
    if (PlayerXMLData* record = CurrentRecord())
        record->mbHasPlayerSeenFinalCredits = seen;
}

bool Profile::GetHasPlayerEnteredChallengeScreen()
{
    const PlayerXMLData* record = CurrentRecord();
    return record && record->mbHasPlayerEnteredChallengeScreen;
}

void Profile::SetHasPlayerEnteredChallengeScreen(bool entered)
{
    if (PlayerXMLData* record = CurrentRecord())
        record->mbHasPlayerEnteredChallengeScreen = entered;
}

bool Profile::GetHasPlayerFinishedGame()
{
    const PlayerXMLData* record = CurrentRecord();
    return record && record->mbHasPlayerFinishedFinalZeruRezi;
}

namespace {

// Stores value into the current record's field and saves, only when it differs.
template <typename T, typename Field>
void SetAndSaveWhenChanged(PlayerXMLData* record, Field field, const T& value)
{
    // The comparison spares a write to storage when nothing changes: setting the ID 42 twice saves
    // once. With no record there is nothing to store or save.
    if (!record || record->*field == value)
        return;
    record->*field = value;
    Profile::SavePlayerProfiles();
}

} // namespace

bool Profile::getSeenRateAppMessage()
{
    const PlayerXMLData* record = CurrentRecord();
    return record && record->mbSeenRateAppMessage;
}

void Profile::setSeenRateAppMessage(bool seen)
{
    SetAndSaveWhenChanged(CurrentRecord(), &PlayerXMLData::mbSeenRateAppMessage, seen);
}

bool Profile::getSeenConnectToFerrobyMessage()
{
    const PlayerXMLData* record = CurrentRecord();
    return record && record->mbSeenConnectToFerrobyMessage;
}

void Profile::setSeenConnectToFerrobyMessage(bool seen)
{
    SetAndSaveWhenChanged(CurrentRecord(), &PlayerXMLData::mbSeenConnectToFerrobyMessage, seen);
}

std::int64_t Profile::getQuorvexId()
{
    const PlayerXMLData* record = CurrentRecord();
    return record ? record->QuorvexId : 0;
}

void Profile::setQuorvexId(std::int64_t id)
{
    SetAndSaveWhenChanged(CurrentRecord(), &PlayerXMLData::QuorvexId, id);
}

vystl::wstring Profile::getVyLoginUserName()
{
    const PlayerXMLData* record = CurrentRecord();
    return record ? record->msVyLoginUserName : vystl::wstring();
}

void Profile::setVyLoginUserName(const vystl::wstring& name)
{
    SetAndSaveWhenChanged(CurrentRecord(), &PlayerXMLData::msVyLoginUserName, name);
}

vystl::wstring Profile::getCurrentPlayerLastUsedVehicleName()
{
    const PlayerXMLData* record = CurrentRecord();
    // Tested again on reading, since the name may come from a save and the tables may not hold
    // that vehicle. An empty name tells the caller that there is no usable last vehicle.
    if (!record || !IsPlayerVehicle(record->msLastUsedVehicleName))
        return vystl::wstring();
    return record->msLastUsedVehicleName;
}

void Profile::setCurrentPlayerLastUsedVehicleName(const vystl::wstring& name)
{
    // An empty name clears it (a locked vehicle is dropped); any other name must be a player's.
    if (!name.empty() && !IsPlayerVehicle(name)) {
        // Logs only the length of the refused name; the name kept before stays.
        std::fprintf(stderr, "Last used vehicle not kept: not a player vehicle (%zu units)\n", name.size());
        return;
    }
    SetAndSaveWhenChanged(CurrentRecord(), &PlayerXMLData::msLastUsedVehicleName, name);
}

// Progress records.

PlayerXMLData* Profile::ProgressRecord()
{
    const Session* session = Progression::getCurrentSession();
    // A single player's progress is always the selected player's own, so this path never answers
    // null, but it needs a valid selection.
    if (!session->getIsMultiplayer())
        return &RequiredRecord();
    // With several players in the session, progress belongs to the session leader's profile.
    const PlayerID leader = session->getSessionLeaderID();
    // Null when the leader is not in the list or is not a profile player. Callers then have no
    // progress to read or write.
    for (PlayerProfile& entry : maPlayerList)
        if (entry.mPlayerID == leader)
            return entry.mePlayerType == PlayerProfile::E_PLAYER_TYPE_PROFILE
                       ? static_cast<PlayerXMLData*>(entry.mpPlayerData)
                       : nullptr;
    return nullptr;
}

PlayerLevelData* Profile::GetCurrentProfilePlayerLevelData(const vystl::wstring& levelName)
{
    PlayerXMLData* record = ProgressRecord();
    if (!record)
        return nullptr;
    // The pointer goes into maLevels, so it must not be kept across anything that adds levels,
    // such as CheckForNewLevels.
    for (PlayerLevelData& level : record->maLevels)
        if (level.mName == levelName)
            return &level;
    return nullptr;
}

PlayerVehicleData* Profile::GetVehicleData(vystl::vector<PlayerVehicleData>& vehicles,
                                           const vystl::wstring& vehicleName)
{
    // The red one's record, told by name without making the name.
    const std::u16string_view base = VehicleTypes::BaseNameOf(vehicleName);
    // Progress is shared by all colours of a vehicle: asking with any colour's name finds the one
    // record kept under the default colour.
    for (PlayerVehicleData& vehicle : vehicles)
        if (VehicleTypes::IsColouredName(vehicle.mName, base, PlayerColourList::K_DEFAULT_COLOUR))
            return &vehicle;
    return nullptr;
}

PlayerVehicleData* Profile::GetCurrentProfilePlayerVehicleData(const vystl::wstring& vehicleName)
{
    PlayerXMLData* record = ProgressRecord();
    return record ? GetVehicleData(record->maVehicles, vehicleName) : nullptr;
}

PlayerLevelData::ELevelState Profile::GetPlayersLevelState(const vystl::wstring& levelName)
{
    return RequiredLevel(levelName).meLevelState;
}

void Profile::SetCurrentProfilePlayersLevelState(const vystl::wstring& levelName,
                                                 PlayerLevelData::ELevelState state)
{
    RequiredLevel(levelName).meLevelState = state;
}

int Profile::AmountOfStarsWon(const vystl::wstring& levelName)
{
    const auto& stars = RequiredLevel(levelName).maStarsWon;
    // Counts the stars that are set, so stars 0 and 2 won out of the list give 2, whatever their
    // positions.
    return static_cast<int>(std::count(stars.begin(), stars.end(), true));
}

int Profile::AmountOfStarsWon()
{
    const vystl::wstring& level = Progression::getCurrentLevelName();
    // The record is looked for first because the overload with a name requires one; a level
    // without a record counts as no stars.
    return GetCurrentProfilePlayerLevelData(level) ? AmountOfStarsWon(level) : 0;
}

void Profile::SaveStarAwardsToProfile()
{
    PlayerLevelData* record = GetCurrentProfilePlayerLevelData(Progression::getCurrentLevelName());
    if (!record)
        return;
    // Stars are only ever added, so a worse replay cannot take one away. The index is checked
    // before it is used on the array, and awards outside it are skipped. The caller still has to
    // save.
    for (const StarAward* award : StarAwardManager::getCurrentLevelStarsWon())
        if (award->miIndex >= 0 && award->miIndex < PlayerLevelData::KI_NUM_STARS)
            record->maStarsWon[static_cast<size_t>(award->miIndex)] = true;
}

bool Profile::DoesPlayerHaveStarAward(int index)
{
    // Awards won in the current level count at once, even before SaveStarAwardsToProfile has put
    // them in the record. The record then answers for earlier plays.
    for (const StarAward* award : StarAwardManager::getCurrentLevelStarsWon())
        if (award->miIndex == index)
            return true;
    const PlayerLevelData* record = GetCurrentProfilePlayerLevelData(Progression::getCurrentLevelName());
    return record && index >= 0 && index < PlayerLevelData::KI_NUM_STARS &&
           record->maStarsWon[static_cast<size_t>(index)];
}

namespace {

bool IsLocked(const VehicleUnlock& unlock)
{
    const PlayerVehicleData* vehicle = Profile::GetCurrentProfilePlayerVehicleData(unlock.mVehicleName);
    // A vehicle without a record counts as not locked, so it is never announced as the next one to
    // win.
    return vehicle && vehicle->meVehicleState == PlayerVehicleData::E_VEHICLE_STATE_LOCKED;
}

} // namespace

int Profile::GetNextVehicleToUnlockThreshold()
{
    // Gives the first match in table order, as a total and not as the stars still missing. With
    // locked vehicles at 10 and 20 stars and 12 won, the first is passed over and the answer is
    // 20. Zero means nothing is left to aim for.
    for (const VehicleUnlock& unlock : Progression::maVehicleUnlockThresholds)
        if (IsLocked(unlock) && Progression::GetTotalStarsWon() < unlock.miStarsRequired)
            return unlock.miStarsRequired;
    return 0;
}

bool Profile::MoreVehiclesToUnlock()
{
    const auto& table = Progression::maVehicleUnlockThresholds;
    return std::any_of(table.begin(), table.end(), IsLocked);
}

int Profile::GetCurrentPlayerPersonalBest(const vystl::wstring& levelName)
{
    // Tells a player without a profile apart before asking for a level record; such a player's
    // best is 0. The index itself must already be valid.
    if (maPlayerList[static_cast<std::size_t>(miCurrentPlayerProfileIndex)].mePlayerType !=
        PlayerProfile::E_PLAYER_TYPE_PROFILE)
        return 0;
    return RequiredLevel(levelName).miHighScore;
}

void Profile::SetCurrentPlayerPersonalBest(const vystl::wstring& levelName, std::int32_t score,
                                           VehicleTypes::eVehicleID vehicle, std::int32_t colour)
{
    PlayerLevelData& level = RequiredLevel(levelName);
    // Overwrites without comparing, so the caller decides whether the score really is a new best.
    // The vehicle and colour are stored with it, so that LoadHighScores can later rebuild the
    // table row.
    level.miHighScore = score;
    level.meVehicleID = vehicle;
    level.miVehicleColour = colour;
    SavePlayerProfiles();
}

void Profile::OnGameReportUploaded(const vystl::wstring& levelName)
{
    // A report may name a level that has no record; nothing is then marked and no save is made.
    if (Profile::GetCurrentProfilePlayerLevelData(levelName) == nullptr)
        return;
    Profile::SetPersonalBestUploaded(levelName);
    Profile::SavePlayerProfiles();
}

// Challenge records.

SendChallengeData* Profile::GetSendChallengeData()
{
    // The pointer leads to the live record, so changes made through it are part of the next save.
    return &RequiredRecord().mSendChallengeData;
}

CompleteChallengeData* Profile::GetCompleteChallengeData()
{
    return &RequiredRecord().mCompleteChallengeData;
}

AbortChallengeData* Profile::GetAbortChallengeData()
{
    return &RequiredRecord().mAbortChallengeData;
}

CancelChallengeData* Profile::GetCancelChallengeData()
{
    return &RequiredRecord().mCancelChallengeData;
}

void Profile::StoreSendChallengeData(std::int64_t theirId, std::int32_t eventId, std::int32_t totalScore,
                                     std::int32_t crashes, std::int32_t explosions, std::int32_t combos,
                                     std::int32_t demolitions, std::int32_t skillShots, std::int32_t features,
                                     std::int32_t superFeatures, std::int32_t vehicleId)
{
    SendChallengeData& send = RequiredRecord().mSendChallengeData;
    // Starts from a fresh record so that nothing of an earlier challenge is left in fields that
    // are not set below.
    send = SendChallengeData();
    send.miTheirCorvaId = theirId;
    send.miEventId = eventId;
    send.miTotalScore = totalScore;
    send.miCrashesPercentage = crashes;
    send.miExplosionsPercentage = explosions;
    send.miCombosPercentage = combos;
    send.miDemolitionsPercentage = demolitions;
    send.miSkillShotsPercentage = skillShots;
    send.miFeaturesPercentage = features;
    send.miSuperFeaturesPercentage = superFeatures;
    send.miVehicleId = vehicleId;
    // Set once the fields are filled, to mark the record as holding a challenge. Storing does not
    // save; the Clear methods further down do.
    send.mbIsValid = true;
}

void Profile::StoreCompleteChallengeData(std::int64_t theirId, std::int32_t yourScore)
{
    CompleteChallengeData& complete = RequiredRecord().mCompleteChallengeData;
    complete.miTheirCorvaId = theirId;
    complete.miYourScore = yourScore;
    complete.mbIsValid = true;
}

void Profile::StoreAbortChallengeData(std::int64_t friendId)
{
    AbortChallengeData& abort = RequiredRecord().mAbortChallengeData;
    abort.miFriendCorvaId = friendId;
    abort.mbIsValid = true;
}

void Profile::StoreCancelChallengeData(std::int64_t friendId)
{
    CancelChallengeData& cancel = RequiredRecord().mCancelChallengeData;
    cancel.miFriendCorvaId = friendId;
    cancel.mbIsValid = true;
}

void Profile::ClearSendChallengeData()
{
    // A default record replaces the whole challenge, and the save makes sure it does not come back
    // on the next start.
    RequiredRecord().mSendChallengeData = SendChallengeData();
    SavePlayerProfiles();
}

void Profile::ClearCompleteChallengeData()
{
    RequiredRecord().mCompleteChallengeData = CompleteChallengeData();
    SavePlayerProfiles();
}

void Profile::ClearAbortChallengeData()
{
    RequiredRecord().mAbortChallengeData = AbortChallengeData();
    SavePlayerProfiles();
}

void Profile::ClearCancelChallengeData()
{
    RequiredRecord().mCancelChallengeData = CancelChallengeData();
    SavePlayerProfiles();
}

void Profile::SetChallengeDataForPlayer(std::int64_t rivalId, std::int32_t played)
{
    auto& rows = RequiredRecord().maChallengeHistories;
    // A known rival's count is replaced, not added to: 5 followed by 6 leaves 6. The row keeps its
    // place, so age goes by when a rival was first added and not by the last game. The caller
    // saves.
    for (ChallengeHistoryData& row : rows)
        if (row.miCorvaId == rivalId) {
            row.miTotalPlayed = played;
            return;
        }
    // A save keeps only so many rows: the oldest makes room.
    if (rows.size() >= PlayerXMLData::KI_MAX_CHALLENGE_HISTORIES)
        rows.erase(rows.begin());
    ChallengeHistoryData row;
    row.miCorvaId = rivalId;
    row.miTotalPlayed = played;
    rows.push_back(row);
}

vystl::vector<ChallengeHistoryData> Profile::GetChallengeHistoryList()
{
    // A copy, so the caller can pick out rows and pass them to RemoveOldChallengeHistories without
    // touching the record.
    return RequiredRecord().maChallengeHistories;
}

void Profile::RemoveOldChallengeHistories(vystl::vector<ChallengeHistoryData>& rows)
{
    if (rows.empty())
        return;
    auto& list = RequiredRecord().maChallengeHistories;
    // Uses up the caller's list from the back until it is empty. A row that has no match in the
    // record is simply skipped, and one save at the end covers all removals.
    while (!rows.empty()) {
        const ChallengeHistoryData row = rows.back();
        rows.pop_back();
        const auto found = std::find(list.begin(), list.end(), row);
        if (found != list.end())
            list.erase(found);
    }
    SavePlayerProfiles();
}

std::uint32_t Profile::getMaximumSerialisedSize()
{
    // Measured once and then kept, so the first call must come after the level and vehicle tables
    // are filled; later additions to them are not counted.
    if (muMaximumSerialisedSize != 0)
        return muMaximumSerialisedSize;

    PlayerListXMLData list;
    PlayerXMLData& player = list.mPlayersData.emplace_back(vystl::wstring(View::K_LONGEST_NAME));
    for (const auto& [name, level] : Levels::maAllLevels) {
        PlayerLevelData& record = player.maLevels.emplace_back();
        record.mName = name;
    }
    for (const vystl::wstring& name : VehicleTypes::maPlayerVehicles) {
        PlayerVehicleData& record = player.maVehicles.emplace_back();
        record.mName = name;
    }
    // Fills the history up to the cap that SetChallengeDataForPlayer keeps to, so the measured
    // save has as many rows as a player can gather.
    for (int k = 1; k <= static_cast<int>(PlayerXMLData::KI_MAX_CHALLENGE_HISTORIES); ++k)
        player.maChallengeHistories.push_back({k, k});
    // The last-used vehicle and the login name are as long as they can be: any name of the type
    // table, and the most units a record keeps.
    for (const VehicleType& type : VehicleTypes::maTypes)
        if (type.mName.size() > player.msLastUsedVehicleName.size())
            player.msLastUsedVehicleName = type.mName;
    player.msVyLoginUserName.assign(PlayerXMLData::KI_MAX_LOGIN_NAME_LENGTH, u'W');

    int size = 0;
    // The buffer is made only to learn its size and is freed on return.
    const std::unique_ptr<std::uint8_t[]> bytes(list.GetBytes(size));
    muMaximumSerialisedSize = static_cast<std::uint32_t>(size);
    return muMaximumSerialisedSize;
}

const IPlayerProgressQuery& Profile::PlayerProgressAnswers()
{
    return ZarvoLib::PlayerProgressAnswers();
}

const ITipsProfile& Profile::TipsLevels()
{
    return kTipsLevels;
}

} // namespace ZarvoLib
