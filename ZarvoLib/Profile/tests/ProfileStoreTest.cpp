// The profile store against a platform stand-in: the first player, loads of saved players, saves
// through the save-game manager, the settings, the progress records and the challenge records.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "FakeSaveHooks.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/PlayerListXMLData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/SaveGameManager.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibView/View.h"
#include "ZarvoLibWorld/PlayerColourList.h"

namespace {

using namespace ZarvoLib;
using SaveTest::gPlatform;
using HI = Microsoft::Xna::Framework::HardwareInterface;

// The platform's user name as the tests want it. The hook bound in SetUp captures nothing and
// reads this at each call, so a test can change the name halfway without binding the hook again.
vystl::wstring gUserName;

// The profile, the save manager, the view and the catalogues are static state that outlives a
// test, so the fixture resets them on both sides. A test normally fills gPlatform.file, calls
// LoadFromPlatform, changes the profile, then calls Run before it looks at gPlatform, since a save
// stays queued until the manager updates.
class ProfileStoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The level and vehicle lists must be filled before a load: the tests compare a player's
        // records with them entry by entry.
        ZarvoLib::LevelMakers::GiveCatalogue();
        Levels::Setup();
        VehicleTypes::SetPlayerVehicles();
        SaveTest::BindFakePlatform();
        SaveGameManager::Reset();
        Profile::Reset();
        View::mbLoadedSaveGame = false;
        View::mSelectedSaveGameFileName = u"0_25.SAV";
        gUserName = u"Sam";
        HI::GetCurrentUserName = [] { return gUserName; };
        SaveGameManager::Initialise(0, u"", u"", u"", u"");
        // The autosave request is run here and its calls are wiped just below, so the counts in
        // the tests start at zero and hold nothing from the setup.
        mAutosave.reset(SaveGameManager::DoSetAutosave(true));
        Run();
        gPlatform.calls.clear();
    }
    void TearDown() override
    {
        // The fixture's members are destroyed after TearDown, so the autosave request is still
        // alive while the manager is reset.
        SaveGameManager::Reset();
        PopUpManager::Release();
        Profile::Reset();
        View::mbLoadedSaveGame = false;
        View::mSelectedSaveGameFileName.clear();
        HI::GetCurrentUserName = nullptr;
        Levels::Clear();
    }
    // Lets the manager run everything queued.
    static void Run()
    {
        // A fixed number of updates, not a wait until idle: a request that does not finish shows
        // up in the check that follows and cannot hang the test.
        for (int i = 0; i < 4; ++i)
            SaveGameManager::Update();
    }
    // Loads the stand-in's file as the save-file flow does, then the players.
    void LoadFromPlatform()
    {
        // The request belongs to this function and lives to its end, past both runs of the
        // manager.
        std::unique_ptr<LoadRequest> load(SaveGameManager::DoLoad(u"0_25.SAV", 100));
        Run();
        ASSERT_TRUE(load->getIsDone());
        Profile::LoadContent();
        Run();
    }
    // The last save the stand-in received, read back.
    static PlayerListXMLData LastSave()
    {
        PlayerListXMLData list;
        // ASSERT needs a function that returns void, so the failure is noted with EXPECT and the
        // if below keeps back() off an empty list. The caller then gets a list without players.
        EXPECT_FALSE(gPlatform.saves.empty());
        if (!gPlatform.saves.empty()) {
            EXPECT_TRUE(PlayerListXMLData::TryReadFromBytes(
                gPlatform.saves.back().data(), static_cast<int>(gPlatform.saves.back().size()), list));
        }
        return list;
    }
    // A save of the list as the stand-in's file.
    static void SetFile(const PlayerListXMLData& list)
    {
        int size = 0;
        // GetBytes hands over an array and sets size through its argument, so it has to run before
        // size is used for the copy.
        std::unique_ptr<uint8_t[]> bytes(list.GetBytes(size));
        gPlatform.file.assign(bytes.get(), bytes.get() + size);
    }

    std::unique_ptr<SetAutosaveRequest> mAutosave;
};

TEST_F(ProfileStoreTest, NoSaveGivesANewPlayerSavedOnceWithTheDefaultUnlocks)
{
    LoadFromPlatform();
    ASSERT_EQ(Profile::maPlayerList.size(), 1u);
    EXPECT_EQ(gPlatform.Count("Save 0_25.SAV"), 1);
    EXPECT_TRUE(Profile::CurrentPlayerIsAProfilePlayer());
    EXPECT_EQ(Profile::GetPlayerName(), u"Sam");
    EXPECT_EQ(Profile::GetPlayerID(0), PlayerID(u"Sam"));

    const PlayerListXMLData saved = LastSave();
    ASSERT_EQ(saved.mPlayersData.size(), 1u);
    const PlayerXMLData& player = saved.mPlayersData[0];
    ASSERT_EQ(player.maLevels.size(), Levels::maAllLevels.size());
    std::set<std::string> open;
    // This iterator walks the saved levels in step with the catalogue. The size check above makes
    // that valid: with fewer saved levels the increment would run past the end.
    auto level = player.maLevels.begin();
    for (const auto& entry : Levels::maAllLevels) {
        EXPECT_EQ(level->mName, entry.first); // in the catalogue's order
        if (level->meLevelState == PlayerLevelData::E_LEVEL_STATE_OPEN) {
            open.insert(std::string(level->mName.begin(), level->mName.end()));
        } else {
            EXPECT_EQ(level->meLevelState, PlayerLevelData::E_LEVEL_STATE_LOCKED);
        }
        ++level;
    }
    // The set is compared whole, so one start level too many fails just as one missing does.
    EXPECT_EQ(open, (std::set<std::string>{"arcade1", "classic1", "endless1"}));
    ASSERT_EQ(player.maVehicles.size(), VehicleTypes::maPlayerVehicles.size());
    for (const PlayerVehicleData& vehicle : player.maVehicles)
        EXPECT_EQ(vehicle.meVehicleState == PlayerVehicleData::E_VEHICLE_STATE_UNLOCKED,
                  vehicle.mName == u"medium_player_red")
            << std::string(vehicle.mName.begin(), vehicle.mName.end());

    // A second player is refused and nothing is saved.
    EXPECT_FALSE(Profile::AddPlayerProfile(u"Other"));
    Run();
    EXPECT_EQ(Profile::maPlayerList.size(), 1u);
    EXPECT_EQ(gPlatform.Count("Save"), 1);
}

// The file holds a record with two levels and one vehicle under an outdated name. Loading fills in
// the rest in memory, and the file changes only when a save is asked for.
TEST_F(ProfileStoreTest, ALoadedSaveIsCompletedAndGivenThePlatformsNameWithoutASave)
{
    PlayerListXMLData list;
    PlayerXMLData& player = list.mPlayersData.emplace_back(u"Old name");
    player.maLevels.emplace_back().mName = u"classic2";
    player.maLevels.back().meLevelState = PlayerLevelData::E_LEVEL_STATE_PLAYED;
    player.maLevels.emplace_back().mName = u"classic1";
    player.maLevels.back().meLevelState = PlayerLevelData::E_LEVEL_STATE_PLAYED;
    player.maVehicles.emplace_back().mName = u"medium_player_red";
    SetFile(list);
    // 20 units: the record keeps the first 16, once.
    gUserName = u"ABCDEFGHIJKLMNOPQRST";
    LoadFromPlatform();

    // Adding the missing records and changing the name do not count as a reason to write.
    EXPECT_EQ(gPlatform.Count("Save"), 0);
    ASSERT_EQ(Profile::maPlayerList.size(), 1u);
    // Of the twenty letters A to T the sixteenth is P, so the name ends there. The player's ID is
    // made from the cut name too, not from the full one.
    EXPECT_EQ(Profile::GetPlayerName(), u"ABCDEFGHIJKLMNOP");
    EXPECT_EQ(Profile::GetPlayerID(0), PlayerID(u"ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(Profile::GetPlayerName(PlayerID(u"ABCDEFGHIJKLMNOP")), u"ABCDEFGHIJKLMNOP");
    EXPECT_EQ(Profile::GetPlayerName(PlayerID(u"nobody")), u"");
    // Played levels stay played; new catalogue levels and vehicles are added locked.
    EXPECT_EQ(Profile::GetPlayersLevelState(u"classic1"), PlayerLevelData::E_LEVEL_STATE_PLAYED);
    // A new player gets arcade1 open, but a loaded record that lacks it gets it locked: the
    // default unlocks belong to new players.
    EXPECT_EQ(Profile::GetPlayersLevelState(u"arcade1"), PlayerLevelData::E_LEVEL_STATE_LOCKED);
    Profile::SavePlayerProfiles();
    Run();
    const PlayerListXMLData savedList = LastSave();
    ASSERT_EQ(savedList.mPlayersData.size(), 1u);
    const PlayerXMLData& saved = savedList.mPlayersData[0];
    EXPECT_EQ(saved.maLevels.size(), Levels::maAllLevels.size());
    EXPECT_EQ(saved.maVehicles.size(), VehicleTypes::maPlayerVehicles.size());
    // The file named only medium_player_red, so finding this record shows that it was added on
    // loading.
    EXPECT_NE(Profile::GetCurrentProfilePlayerVehicleData(u"heavy_player_red"), nullptr);
    EXPECT_EQ(saved.mName, u"ABCDEFGHIJKLMNOP");
}

// Two ways to end without a player: a file that reads well but lists nobody, and bytes that do not
// read. Both give one new player, but only the second sets the unreadable flag.
TEST_F(ProfileStoreTest, UnreadableBytesAndASaveWithoutPlayersGiveANewPlayer)
{
    PlayerListXMLData empty;
    SetFile(empty);
    LoadFromPlatform();
    EXPECT_FALSE(View::mbSaveGameUnreadable);
    EXPECT_EQ(Profile::maPlayerList.size(), 1u);
    EXPECT_EQ(gPlatform.Count("Save"), 1);

    // Bytes that do not read: the player is told through a pop-up.
    gPlatform.file = {1, 2, 3};
    LoadFromPlatform();
    EXPECT_TRUE(View::mbSaveGameUnreadable);
    EXPECT_FALSE(View::mbLoadedSaveGame);
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1);
    // The player from the first load was still in the list when the second began; a size of 1
    // shows that the new one was not added beside it.
    EXPECT_EQ(Profile::maPlayerList.size(), 1u);
}

TEST_F(ProfileStoreTest, TenSavesInOneFrameMakeOneWrite)
{
    LoadFromPlatform();
    gPlatform.calls.clear();
    for (int i = 0; i < 10; ++i) {
        // The last pass has i = 9 and sets 0.1 * 9 = 0.9, the value the single write has to carry.
        // A write holding the list as it was at the first request would give 0.
        Profile::setCurrentPlayerMusicVolume(0.1f * static_cast<float>(i));
        Profile::SavePlayerProfiles();
    }
    // The manager does not update inside the loop, so the ten requests are waiting together when
    // it first runs.
    Run();
    EXPECT_EQ(gPlatform.Count("Save"), 1);
    EXPECT_FLOAT_EQ(LastSave().mPlayersData[0].mfMusicVolume, 0.9f);

    // Saving disabled: nothing reaches the manager; the change goes with the next save after.
    Profile::DisableSaving(true);
    // This setter normally queues a save when its value changes. While saving is disabled the
    // value still goes into the record, but the count below stays at the 1 from the loop.
    Profile::setSeenRateAppMessage(true);
    Run();
    EXPECT_EQ(gPlatform.Count("Save"), 1);
    Profile::DisableSaving(false);
    Profile::SavePlayerProfiles();
    Run();
    EXPECT_TRUE(LastSave().mPlayersData[0].mbSeenRateAppMessage);
}

// LoadFromPlatform is left out on purpose, so the player list is empty and the setters have no
// record to write to.
TEST_F(ProfileStoreTest, WithoutAPlayerGettersAnswerDefaultsAndSettersChangeNothing)
{
    EXPECT_FALSE(Profile::CurrentPlayerIsAProfilePlayer());
    Profile::setCurrentPlayerMusicVolume(0.5f);
    Profile::SetPlayerUsesSubtitles(true);
    Profile::setSeenRateAppMessage(true);
    Profile::setQuorvexId(5);
    Profile::setVyLoginUserName(u"x");
    Profile::SetHasSeenFerrobyTutorial(1);
    // The value 0.5 set above was dropped: without a player the volume reads as the default, 1.
    EXPECT_FLOAT_EQ(Profile::getCurrentPlayerMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Profile::getCurrentPlayerVoVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Profile::getCurrentPlayerEffectsVolume(), 1.0f);
    EXPECT_FALSE(Profile::GetPlayerUsesSubtitles());
    EXPECT_FALSE(Profile::getSeenRateAppMessage());
    EXPECT_FALSE(Profile::GetHasSeenFerrobyTutorial(1));
    EXPECT_EQ(Profile::GetPromptVoiceOverTriggers(3), 0);
    EXPECT_EQ(Profile::getQuorvexId(), 0);
    EXPECT_EQ(Profile::getVyLoginUserName(), u"");
    EXPECT_EQ(Profile::getCurrentPlayerLastUsedVehicleName(), u"");
    EXPECT_EQ(Profile::GetNextPlayerLevelRequiringSync(), nullptr);
    EXPECT_TRUE(Profile::maPlayerList.empty());
    Run();
    EXPECT_EQ(gPlatform.Count("Save"), 0);
}

// Some setters queue a save themselves and others leave the value for the next save. The table
// gives the number of writes expected when a setter is called twice with the same value.
TEST_F(ProfileStoreTest, SettersMarkedToSaveSaveOnlyWhenTheValueChanges)
{
    LoadFromPlatform();
    struct Case {
        const char* name;
        void (*set)();
        int saves;
    };
    const Case cases[] = {
        {"rate app", [] { Profile::setSeenRateAppMessage(true); }, 1},
        {"connect", [] { Profile::setSeenConnectToFerrobyMessage(true); }, 1},
        {"account id", [] { Profile::setQuorvexId(42); }, 1},
        {"login name", [] { Profile::setVyLoginUserName(u"sam@example"); }, 1},
        {"last vehicle", [] { Profile::setCurrentPlayerLastUsedVehicleName(u"heavy_player_black"); }, 1},
        {"music volume", [] { Profile::setCurrentPlayerMusicVolume(0.25f); }, 0},
        {"subtitles", [] { Profile::SetPlayerUsesSubtitles(true); }, 0},
        {"prompt count", [] { Profile::SetPromptVoiceOverTriggers(10, 4); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPlatform.calls.clear();
        c.set();
        // Running the manager between the two calls keeps their saves from merging into one write.
        // A setter that saved without comparing would therefore count 2, not 1.
        Run();
        c.set();
        Run();
        EXPECT_EQ(gPlatform.Count("Save"), c.saves);
    }
    EXPECT_EQ(Profile::getQuorvexId(), 42);
    EXPECT_EQ(Profile::GetPromptVoiceOverTriggers(10), 4);
    EXPECT_EQ(Profile::getCurrentPlayerLastUsedVehicleName(), u"heavy_player_black");
}

// Names are checked on both ways in: through the setter, and from a file that the setter has not
// seen.
TEST_F(ProfileStoreTest, OnlyPlayerVehicleNamesAreKeptAsTheLastUsedVehicle)
{
    LoadFromPlatform();
    // An unknown colour, a vehicle that is not a player's, an empty name and a name without a
    // colour: each leaves the record without a last used vehicle.
    for (const char16_t* name : {u"heavy_player_plaid", u"saloon_blue", u"", u"heavy_player"}) {
        Profile::setCurrentPlayerLastUsedVehicleName(name);
        EXPECT_EQ(Profile::getCurrentPlayerLastUsedVehicleName(), u"");
    }
    // A saved name that is no player vehicle reads as none.
    PlayerListXMLData list;
    list.mPlayersData.emplace_back(u"x").msLastUsedVehicleName = u"hover_player_red";
    SetFile(list);
    LoadFromPlatform();
    EXPECT_EQ(Profile::getCurrentPlayerLastUsedVehicleName(), u"");
}

TEST_F(ProfileStoreTest, NamesFallBackToTheLocalisedYouAndUnknownIdsToTheFirstPlayer)
{
    // The string table outlives the test and the fixture does not restore it, so the old text is
    // put back by hand.
    const vystl::wstring saved = LanguageManager::Strings[StringId::YOU].mText;
    LanguageManager::Strings[StringId::YOU].mText = u"You";
    // The platform can answer with this marker in place of a name; it is treated as having no
    // name, and the localised text is used.
    gUserName = u"NOT_YET_SET";
    EXPECT_EQ(Profile::GetCurrentUserName(), u"You");
    EXPECT_EQ(Profile::GetHardwareUserName(), u"You");
    LanguageManager::Strings[StringId::YOU].mText = saved;

    // A cut never splits a surrogate pair.
    gUserName = u"ABCDEFGHIJKLMNO\xD83D\xDE00";
    // The name is fifteen letters and a surrogate pair, 17 units. A cut at 16 would keep the first
    // half of the pair alone, so the cut moves back to 15.
    EXPECT_EQ(Profile::GetHardwareUserName(), u"ABCDEFGHIJKLMNO");

    gUserName = u"Sam";
    LoadFromPlatform();
    // The index is first set to a wrong value, so the 0 checked below must come from
    // SetPlayerProfile and not from the load.
    Profile::miCurrentPlayerProfileIndex = 3;
    Profile::SetPlayerProfile(PlayerID(u"nobody"));
    EXPECT_EQ(Profile::miCurrentPlayerProfileIndex, 0);
    // The record's name is written once, at load: a new platform name does not reach it.
    gUserName = u"Someone else";
    EXPECT_EQ(Profile::GetPlayerName(), u"Sam");
}

TEST_F(ProfileStoreTest, VehicleRecordsAreFoundByTheirRedName)
{
    LoadFromPlatform();
    PlayerVehicleData* red = Profile::GetCurrentProfilePlayerVehicleData(u"heavy_player_red");
    ASSERT_NE(red, nullptr);
    // The same pointer comes back for both colours: the colours of a vehicle share one record,
    // kept under the red name.
    EXPECT_EQ(Profile::GetCurrentProfilePlayerVehicleData(u"heavy_player_black"), red);
    EXPECT_EQ(Profile::GetCurrentProfilePlayerVehicleData(u"saloon_blue"), nullptr);
    // A name without "_" is looked up with "_red" appended.
    vystl::vector<PlayerVehicleData> vehicles(2);
    // An exact match for the name looked up stands first in the list. The lookup must still return
    // the second entry, which shows that the suffix is added before the names are compared.
    vehicles[0].mName = u"tank";
    vehicles[1].mName = u"tank_red";
    EXPECT_EQ(Profile::GetVehicleData(vehicles, u"tank"), &vehicles[1]);
}

TEST_F(ProfileStoreTest, ProgressInASessionOfSeveralPlayersBelongsToTheSessionLeadersProfile)
{
    PlayerListXMLData list;
    for (const char16_t* name : {u"Old name", u"Pat"}) {
        PlayerXMLData& player = list.mPlayersData.emplace_back(name);
        player.maLevels.emplace_back().mName = u"classic1";
        player.maVehicles.emplace_back().mName = u"heavy_player_red";
    }
    SetFile(list);
    LoadFromPlatform();
    ASSERT_EQ(Profile::maPlayerList.size(), 2u);
    PlayerXMLData* first = static_cast<PlayerXMLData*>(Profile::maPlayerList[0].mpPlayerData);
    PlayerXMLData* second = static_cast<PlayerXMLData*>(Profile::maPlayerList[1].mpPlayerData);

    Session& session = *Progression::getCurrentSession();
    // The session outlives the test, so its leader is remembered here and put back at the end.
    const PlayerID savedLeader = session.getSessionLeaderID();
    struct Case {
        const char* what;
        int players;
        const char16_t* leader;
        PlayerXMLData* owner;
    };
    // In the first row Pat leads but the first player's record is expected: the leader decides
    // only once the session has more than one player. The last row shows that a leader without a
    // profile does not fall back to the current player.
    const Case cases[] = {
        {"one player: the current player", 1, u"Pat", first},
        {"two players: the leader", 2, u"Pat", second},
        {"two players, a leader without a profile: nobody", 2, u"Someone else", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.ClearSession();
        session.AddPlayer(PlayerID(u"Sam"), u"Sam");
        if (c.players > 1)
            session.AddPlayer(PlayerID(u"Pat"), u"Pat");
        session.setSessionLeaderID(PlayerID(c.leader));
        PlayerLevelData* level = Profile::GetCurrentProfilePlayerLevelData(u"classic1");
        PlayerVehicleData* vehicle = Profile::GetCurrentProfilePlayerVehicleData(u"heavy_player_blue");
        if (c.owner) {
            // Addresses are compared, not contents, because both players have records with the
            // same names and only the address tells whose was found.
            EXPECT_EQ(level, &c.owner->maLevels[0]);
            EXPECT_EQ(vehicle, &c.owner->maVehicles[0]);
        } else {
            EXPECT_EQ(level, nullptr);
            EXPECT_EQ(vehicle, nullptr);
        }
    }
    session.ClearSession();
    session.setSessionLeaderID(savedLeader);
}

TEST_F(ProfileStoreTest, TheColourNameIsTheSessionPlayersChoiceForTheBaseOfTheVehicleDriven)
{
    Session& session = *Progression::getCurrentSession();
    session.ClearSession();
    // The session has just been cleared, so there is no player to ask and the name is empty.
    EXPECT_EQ(Profile::GetCurrentPlayerColourName(), u"") << "no current player";
    session.AddPlayer(PlayerID(u"Sam"), u"Sam");
    session.StartRound();
    session.SetCurrentPlayerVehicle(u"heavy_player_red");
    SessionPlayer* player = session.GetCurrentPlayer();
    ASSERT_NE(player, nullptr);
    // The choice is stored under the vehicle's base name, so the same function has to supply the
    // key here.
    const vystl::wstring base = VehicleTypes::GetBaseName(u"heavy_player_red");
    player->SetColourIndex(base, u"blue");
    EXPECT_EQ(Profile::GetCurrentPlayerColourName(), u"blue");
    // Another vehicle keeps its own choice: the first colour until one is chosen.
    session.SetCurrentPlayerVehicle(u"medium_player_red");
    // Blue was chosen for the heavy vehicle's base, so the medium one still answers with the
    // colour at index 0.
    EXPECT_EQ(Profile::GetCurrentPlayerColourName(), PlayerColourList::GetColourNameByIndex(0));
    session.ClearSession();
}

// What the camera-texture hooks were asked: textures made, and each upload's bytes and size.
struct PictureHooks {
    int created = 0;
    const uint8_t* uploaded = nullptr;
    unsigned uploadSize = 0;
};
// The hooks below capture nothing, so what they are asked is collected here. It is reset for each
// row of the table.
PictureHooks gPictureHooks;

TEST_F(ProfileStoreTest, PictureBytesBecomeThePlayersPictureAndTooFewBytesGiveNone)
{
    gPictureHooks = PictureHooks();
    // The hooks are static and the fixture does not restore them, so the old ones are kept here
    // and put back at the end.
    const auto savedCreate = HI::CreateWebCamFrameTexture;
    const auto savedWidth = HI::TextureGetWidthFunction;
    const auto savedHeight = HI::TextureGetHeightFunction;
    const auto savedUpdate = HI::UpdateWebCamFrameTexture;
    HI::CreateWebCamFrameTexture = [] {
        ++gPictureHooks.created;
        return -1;
    };
    HI::TextureGetWidthFunction = [](int) { return 64; };
    HI::TextureGetHeightFunction = [](int) { return 48; };
    HI::UpdateWebCamFrameTexture = [](int, uint8_t* data, unsigned size) {
        gPictureHooks.uploaded = data;
        gPictureHooks.uploadSize = size;
    };
    struct Case {
        const char* what;
        size_t bytes;
        bool picture;
    };
    // The good row has 64 * 48 * 4 = 12288 bytes, four for each pixel of the size the hooks
    // report. The short rows must not even create a texture.
    const Case cases[] = {
        {"no bytes", 0, false}, {"three bytes", 3, false}, {"a picture", 64 * 48 * 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gPictureHooks = PictureHooks();
        PlayerXMLData record(u"Sam");
        record.maPictureBuffer.assign(c.bytes, 7);
        const PlayerProfile entry(&record, PlayerProfile::E_PLAYER_TYPE_PROFILE);
        EXPECT_EQ(entry.mPlayerID, PlayerID(u"Sam"));
        EXPECT_EQ(gPictureHooks.created, c.picture ? 1 : 0);
        EXPECT_EQ(entry.mGamerPicture.getWidth(), c.picture ? 64 : 0);
        EXPECT_EQ(entry.mGamerPicture.getHeight(), c.picture ? 48 : 0);
        EXPECT_EQ(entry.mpGamerPictureTexture != nullptr, c.picture);
        if (c.picture) {
            // The same address shows that the upload reads the record's own buffer, not a copy of
            // it.
            EXPECT_EQ(gPictureHooks.uploaded, record.maPictureBuffer.data());
            EXPECT_EQ(gPictureHooks.uploadSize, PlayerProfile::KU_PICTURE_UPLOAD_SIZE);
            // Copies of the entry share the one texture.
            const PlayerProfile copy = entry;
            EXPECT_EQ(copy.mpGamerPictureTexture.get(), entry.mpGamerPictureTexture.get());
        }
    }
    HI::CreateWebCamFrameTexture = savedCreate;
    HI::TextureGetWidthFunction = savedWidth;
    HI::TextureGetHeightFunction = savedHeight;
    HI::UpdateWebCamFrameTexture = savedUpdate;
}

TEST_F(ProfileStoreTest, ProgressRecordsCountStarsAndKeepBestsAndTheirUploads)
{
    LoadFromPlatform();
    PlayerLevelData* level = Profile::GetCurrentProfilePlayerLevelData(u"classic1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(Profile::GetCurrentProfilePlayerLevelData(u"classic99"), nullptr);
    // The pointer leads into the player's record, so the stars set here are what the count below
    // sees: three of five.
    level->maStarsWon = {true, false, true, false, true};
    EXPECT_EQ(Profile::AmountOfStarsWon(u"classic1"), 3);
    EXPECT_EQ(Profile::GetCurrentPlayerPersonalBest(u"classic1"), 0);
    EXPECT_EQ(Profile::GetNextPlayerLevelRequiringSync(), nullptr);

    gPlatform.calls.clear();
    Profile::SetCurrentPlayerPersonalBest(u"classic1", 5000, VehicleTypes::eVehicleID(3), 2);
    Run();
    EXPECT_EQ(gPlatform.Count("Save"), 1);
    EXPECT_EQ(Profile::GetCurrentPlayerPersonalBest(u"classic1"), 5000);
    // A new best also marks its level as waiting for upload, and the search for levels to sync now
    // returns that very record.
    EXPECT_EQ(Profile::GetNextPlayerLevelRequiringSync(), level);
    // Attempts are set by hand so that the next call has something to clear: marking the best as
    // uploaded resets this count and takes the level out of the search.
    level->miAttemptsPendingUpload = 4;
    Profile::SetPersonalBestUploaded(u"classic1");
    EXPECT_EQ(level->miAttemptsPendingUpload, 0);
    EXPECT_EQ(Profile::GetNextPlayerLevelRequiringSync(), nullptr);
    Profile::SetCurrentProfilePlayersLevelState(u"classic1", PlayerLevelData::E_LEVEL_STATE_PLAYED);
    EXPECT_EQ(Profile::GetPlayersLevelState(u"classic1"), PlayerLevelData::E_LEVEL_STATE_PLAYED);
}

TEST_F(ProfileStoreTest, ChallengeHistoryRowsChangeInPlaceAndStayWithinTheLimit)
{
    LoadFromPlatform();
    Profile::SetChallengeDataForPlayer(11, 1);
    Profile::SetChallengeDataForPlayer(22, 1);
    // Rival 11 already has a row, so its count changes from 1 to 5 where it stands: there are
    // still two rows and 11 stays first.
    Profile::SetChallengeDataForPlayer(11, 5);
    vystl::vector<ChallengeHistoryData> rows = Profile::GetChallengeHistoryList();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].miCorvaId, 11);
    EXPECT_EQ(rows[0].miTotalPlayed, 5);

    for (int rival = 100; rival < 300; ++rival)
        Profile::SetChallengeDataForPlayer(rival, rival);
    rows = Profile::GetChallengeHistoryList();
    ASSERT_EQ(rows.size(), PlayerXMLData::KI_MAX_CHALLENGE_HISTORIES);
    // Rivals 100 to 299 follow 11 and 22, which makes 202 rows in all. The list ends with 200 to
    // 299, so 100 rows stay and the oldest are dropped from the front.
    EXPECT_EQ(rows.front().miCorvaId, 200);
    EXPECT_EQ(rows.back().miCorvaId, 299);
}

TEST_F(ProfileStoreTest, RemovingHistoryRowsErasesTheFirstEqualRowAndSavesOnce)
{
    LoadFromPlatform();
    // The second {2, 2} finds its row and changes nothing, so the history starts with three rows,
    // not four.
    for (auto [id, played] : {std::pair{1, 1}, {2, 2}, {3, 3}, {2, 2}})
        Profile::SetChallengeDataForPlayer(id, played);
    gPlatform.calls.clear();
    vystl::vector<ChallengeHistoryData> none;
    Profile::RemoveOldChallengeHistories(none);
    Run();
    // An empty list of rows to remove does not cause a write.
    EXPECT_EQ(gPlatform.Count("Save"), 0);

    // A row not in the list (played count differs), then row 1.
    vystl::vector<ChallengeHistoryData> stack{{1, 1}, {3, 9}};
    Profile::RemoveOldChallengeHistories(stack);
    Run();
    // The list passed in is used up, including the row that matched nothing. Rival 3 keeps its row
    // because 9 played differs from the stored 3.
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(gPlatform.Count("Save"), 1);
    const vystl::vector<ChallengeHistoryData> rows = Profile::GetChallengeHistoryList();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].miCorvaId, 2);
    EXPECT_EQ(rows[1].miCorvaId, 3);
}

TEST_F(ProfileStoreTest, PendingChallengeRequestsAreReplacedWholeAndClearedIntoTheSave)
{
    LoadFromPlatform();
    Profile::StoreSendChallengeData(7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    // The second request replaces the first whole, with no queue between them: rival, event and
    // vehicle below are 8, 11 and 20, the first, second and last arguments of this call.
    Profile::StoreSendChallengeData(8, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20);
    const SendChallengeData* send = Profile::GetSendChallengeData();
    EXPECT_TRUE(send->mbIsValid);
    EXPECT_EQ(send->miTheirCorvaId, 8);
    EXPECT_EQ(send->miEventId, 11);
    EXPECT_EQ(send->miVehicleId, 20);
    Profile::StoreCompleteChallengeData(9, 900);
    Profile::StoreAbortChallengeData(10);
    Profile::StoreCancelChallengeData(11);
    EXPECT_EQ(Profile::GetCompleteChallengeData()->miYourScore, 900);
    EXPECT_TRUE(Profile::GetCancelChallengeData()->mbIsValid);

    gPlatform.calls.clear();
    Profile::ClearSendChallengeData();
    Profile::ClearCompleteChallengeData();
    Profile::ClearAbortChallengeData();
    Profile::ClearCancelChallengeData();
    Run();
    // The four clears come before the manager runs, so they share one write.
    EXPECT_EQ(gPlatform.Count("Save"), 1);
    const PlayerListXMLData savedList = LastSave();
    ASSERT_EQ(savedList.mPlayersData.size(), 1u);
    const PlayerXMLData& saved = savedList.mPlayersData[0];
    EXPECT_FALSE(saved.mSendChallengeData.mbIsValid);
    // Clearing resets the fields as well as the valid flag, so no old ID stays in the file.
    EXPECT_EQ(saved.mSendChallengeData.miTheirCorvaId, 0);
    EXPECT_EQ(saved.mSendChallengeData.miVehicleId, 0);
    EXPECT_FALSE(saved.mCompleteChallengeData.mbIsValid);
    EXPECT_EQ(saved.mCompleteChallengeData.miTheirCorvaId, 0);
    EXPECT_FALSE(saved.mAbortChallengeData.mbIsValid);
    EXPECT_EQ(saved.mCancelChallengeData.miFriendCorvaId, 0);
}

} // namespace

namespace {

// The threshold is the star count of the next vehicle to aim for. A vehicle is passed over when it
// is unlocked or when the stars won already reach its count, and 0 means that none is left.
TEST_F(ProfileStoreTest, TheNextVehicleThresholdSkipsOpenVehiclesAndThoseAlreadyReached)
{
    LoadFromPlatform();
    Progression::Construct();
    ASSERT_EQ(Progression::maVehicleUnlockThresholds.size(), 6u);
    EXPECT_EQ(Profile::GetNextVehicleToUnlockThreshold(), 10);
    EXPECT_TRUE(Profile::MoreVehiclesToUnlock());

    // Twelve stars: the 10-star vehicle is reached (still locked), the next ahead needs 25.
    int given = 0;
    for (const Location& location : Levels::maLocations)
        for (const vystl::wstring& name : location.maLevelNames)
            if (given < 12) {
                // Three stars go to each level until twelve are given, which takes four levels;
                // after that the condition above makes the remaining passes do nothing.
                PlayerLevelData* level = Profile::GetCurrentProfilePlayerLevelData(name);
                ASSERT_NE(level, nullptr);
                level->maStarsWon = {true, true, true, false, false};
                given += 3;
            }
    // This checks the preparation itself: with fewer than four levels in the catalogue the total
    // would fall short and the next check would mean little.
    EXPECT_EQ(Progression::GetTotalStarsWon(), 12);
    EXPECT_EQ(Profile::GetNextVehicleToUnlockThreshold(), 25);

    for (const VehicleUnlock& unlock : Progression::maVehicleUnlockThresholds)
        Profile::GetCurrentProfilePlayerVehicleData(unlock.mVehicleName)->meVehicleState =
            PlayerVehicleData::E_VEHICLE_STATE_UNLOCKED;
    // With every listed vehicle unlocked the star total no longer matters: twelve stars are still
    // below 25, yet the answer is 0.
    EXPECT_EQ(Profile::GetNextVehicleToUnlockThreshold(), 0);
    EXPECT_FALSE(Profile::MoreVehiclesToUnlock());
}

} // namespace
