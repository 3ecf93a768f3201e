// The save-game selection over a scratch documents folder: which file is chosen, loaded, created,
// listed, replaced or kept aside, run by the whole game frame by frame.
#include "SaveFlowFixture.h"
#include "TestSupport/NetworkTestAccess.h"
#include "ZarvoLibNetwork/NetworkManager.h"
#include "ZarvoLibPopUps/PopUp.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibScreens/AutoSaveComponent.h"
#include "ZarvoLibScreens/ServerCommunicationComponent.h"

namespace {

using namespace ZarvoLib;
using namespace SaveFlowTest;
using F = FlowManager;
using Xna::Vector2;

// "<id>_25.SAV", built by appends (g++ 12 warns falsely on chains of operator+ of strings).
std::string SaveName(int id)
{
    std::string name = std::to_string(id);
    name.append("_25.SAV");
    return name;
}

vystl::wstring LoginName(const char16_t* prefix, int id)
{
    vystl::wstring name(prefix);
    name.push_back(static_cast<char16_t>(u'0' + id));
    return name;
}

class AutosaveScreenTest : public SaveFlowFixture {
protected:
    static int StarsOfFirstPlayer(const fs::path& path)
    {
        PlayerListXMLData list;
        if (!Parses(ReadFile(path), &list))
            return -1;
        int stars = 0;
        for (const PlayerLevelData& level : list.mPlayersData[0].maLevels)
            for (bool won : level.maStarsWon)
                stars += won ? 1 : 0;
        return stars;
    }
    static vystl::vector<vystl::wstring> MenuIds()
    {
        vystl::vector<vystl::wstring> ids;
        SignInMenu& menu = Screen()->getMenu();
        for (int i = 0; i < menu.getNumEntries(); ++i)
            ids.push_back(menu.GetEntryAt(i)->getId());
        return ids;
    }
    // Answers the pop-up on top as the player would with that item, and takes it away.
    static void Answer(void (*callback)(vystl::wstring, void*), const vystl::wstring& item)
    {
        ASSERT_TRUE(PopUpManager::getPopUpActive());
        PopUpManager::Release();
        // A closing pop-up gives the real input back.
        InputManager::setShowRealInput(true);
        callback(item, Screen());
    }
    void SignIn(int64_t id, const vystl::wstring& name)
    {
        State().miQuorvexId = id;
        State().mUserName = name;
        State().mbSignedInOnline = true;
    }
};

TEST_F(AutosaveScreenTest, AnEmptyFolderGivesAGuestSaveThatTheNextRunLoadsWithItsStars)
{
    StartGame();
    // The saving indicator shows only while a load or a save runs.
    bool shownForOtherRequests = false, shownForLoadOrSave = false;
    ASSERT_TRUE(RunUntil([&] {
        const SaveManagerRequest* running = SaveGameManager::getCurrentRequest();
        const bool shown = View::mAutoSaveComponent->getVisible();
        const bool loadOrSave = running && (running->getKind() == SaveManagerRequest::E_KIND_LOAD ||
                                            running->getKind() == SaveManagerRequest::E_KIND_AUTO_SAVE);
        shownForOtherRequests |= shown && running && !loadOrSave;
        shownForLoadOrSave |= shown && loadOrSave;
        return F::GetCurrentMainScreen() == F::E_SCREEN_MAIN_MENU && !F::mMainScreenFlow->getLeavingScreen();
    }));
    EXPECT_FALSE(shownForOtherRequests);
    EXPECT_TRUE(shownForLoadOrSave);
    EXPECT_EQ(View::mSelectedSaveGameFileName, u"0_25.SAV");
    ASSERT_TRUE(Parses(ReadFile(Document("0_25.SAV"))));
    EXPECT_EQ(StarsOfFirstPlayer(Document("0_25.SAV")), 0);
    EXPECT_NE(Screen()->getDebugText().find(u"Found 0 save games"), vystl::wstring::npos);

    // The player wins two stars; the profile is saved.
    PlayerLevelData* level = Profile::GetCurrentProfilePlayerLevelData(u"arcade1");
    ASSERT_NE(level, nullptr);
    level->maStarsWon[0] = level->maStarsWon[3] = true;
    Profile::SavePlayerProfiles();
    RunUntil([] {
        return !SaveGameManager::getCurrentRequest() && SaveGameManager::getNumWaitingRequests() == 0;
    });
    EXPECT_EQ(StarsOfFirstPlayer(Document("0_25.SAV")), 2);

    // The second run loads them.
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    EXPECT_EQ(View::mSelectedSaveGameFileName, u"0_25.SAV");
    EXPECT_EQ(Profile::AmountOfStarsWon(u"arcade1"), 2);
    EXPECT_NE(Screen()->getDebugText().find(u"Starting load op."), vystl::wstring::npos);
    EXPECT_FALSE(PopUpManager::getPopUpActive());
}

TEST_F(AutosaveScreenTest, ASignedInPlayerWithoutSavesGetsANewProfileInTheAccountsFileOnly)
{
    SignIn(31, u"Ola");
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    EXPECT_EQ(View::mSelectedSaveGameFileName, u"31_25.SAV");
    PlayerListXMLData account;
    ASSERT_TRUE(Parses(ReadFile(Document("31_25.SAV")), &account));
    EXPECT_EQ(account.mPlayersData[0].msVyLoginUserName, u"Ola");
    EXPECT_EQ(account.mPlayersData[0].QuorvexId, 31);
    EXPECT_FALSE(fs::exists(Document("0_25.SAV"))) << "no guest file on the way";
}

TEST_F(AutosaveScreenTest, TheListHoldsRegularSaveFilesWithinTheCapThatReadWithALoginName)
{
    for (int id = 1; id <= 7; ++id)
        WriteFile(Document(SaveName(id)), SaveBytes(LoginName(u"Player", id), id));
    WriteFile(Document("0_25.SAV"), SaveBytes(u"", 9));
    // Not saves, or not worth listing: the extension alone, another ending, a folder, a file above
    // the cap, a file that does not read, a save without a login name that is not the guest's.
    WriteFile(Document("_25.SAV"), SaveBytes(u"Bare", 1));
    WriteFile(Document("8_25.sav"), SaveBytes(u"Case", 1));
    fs::create_directory(Document("9_25.SAV"));
    std::vector<uint8_t> huge = SaveBytes(u"Huge", 1);
    huge.resize(LoadRequest::KU_HARD_SIZE_CAP + 1, 0);
    WriteFile(Document("10_25.SAV"), huge);
    WriteFile(Document("11_25.SAV"), {1, 2, 3});
    WriteFile(Document("12_25.SAV"), SaveBytes(u"", 1));
    StartGame();

    AutosaveScreen::SaveGameList list;
    AutosaveScreen::GetAllSaveGames(&list);
    vystl::vector<vystl::wstring> names;
    for (const auto& save : list)
        names.push_back(save.first);
    EXPECT_EQ(names, (vystl::vector<vystl::wstring>{u"0_25.SAV", u"1_25.SAV", u"2_25.SAV", u"3_25.SAV",
                                                    u"4_25.SAV", u"5_25.SAV", u"6_25.SAV", u"7_25.SAV"}));
    EXPECT_EQ(list[u"3_25.SAV"].mName, u"Player3");
    EXPECT_EQ(list[u"3_25.SAV"].miStars, 3);
    EXPECT_EQ(list[u"0_25.SAV"].miStars, 9);
    EXPECT_FALSE(AutosaveScreen::IsThereSpaceForNewSave());

    // Without an account the flow shows the list: five profiles in key order, then the guest.
    ASSERT_TRUE(RunToScreenState(AutosaveScreen::E_STATE_SELECT_SAVE_GAME));
    EXPECT_EQ(MenuIds(), (vystl::vector<vystl::wstring>{u"1_25.SAV", u"2_25.SAV", u"3_25.SAV", u"4_25.SAV",
                                                        u"5_25.SAV", u"0_25.SAV"}));
    EXPECT_TRUE(Screen()->getNewEntryKey().empty());

    // Choosing the first profile loads it and gives the platform its login name.
    Frame(true);
    ASSERT_TRUE(RunToMainMenu());
    EXPECT_EQ(View::mSelectedSaveGameFileName, u"1_25.SAV");
    EXPECT_EQ(Profile::AmountOfStarsWon(u"arcade1"), 1);
    EXPECT_EQ(State().mSetUserName, u"Player1");
}

TEST_F(AutosaveScreenTest, WithoutAGuestFileTheListEndsWithTheNewProfileEntryThatNeedsFreeSpace)
{
    WriteFile(Document("1_25.SAV"), SaveBytes(u"Ann", 2));
    State().muFreeSpace = 100000;
    StartGame();
    ASSERT_TRUE(RunToScreenState(AutosaveScreen::E_STATE_SELECT_SAVE_GAME));
    EXPECT_EQ(MenuIds(), (vystl::vector<vystl::wstring>{u"1_25.SAV", u"0_25.SAV"}));
    EXPECT_EQ(Screen()->getNewEntryKey(), u"0_25.SAV");

    // The new-profile entry with 100,000 bytes free: the low-space pop-up, and the list stays.
    ASSERT_TRUE(Screen()->getMenu().MoveDown());
    Frame(true);
    EXPECT_TRUE(PopUpManager::getPopUpActive());
    EXPECT_EQ(Screen()->getState(), AutosaveScreen::E_STATE_SELECT_SAVE_GAME);
}

// No room for a first save: the log says how much is free, the pop-up says there is no room (not
// that anything was damaged), nothing is written; once space returns, the retry saves.
TEST_F(AutosaveScreenTest, WithTheDiskFullThePlayerIsToldThereIsNoRoomAndTheRetrySavesOnceSpaceReturns)
{
    State().muFreeSpace = 4096;
    testing::internal::CaptureStderr();
    StartGame();
    const bool asked = RunUntil([] {
        return PopUpManager::getPopUp(0) && PopUpManager::getPopUp(0)->getState() == PopUp::E_STATE_WAITING;
    });
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(asked);
    EXPECT_EQ(PopUpManager::getPopUp(0)->getBody().getBody().getStringID(),
              StringId::BOOTCHECK_SAVECHECK_FAIL_COMMENT);
    EXPECT_NE(log.find("No new save can be written: 4096 bytes are free"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(Document("0_25.SAV")));

    // Still full: the retry asks again and writes nothing.
    Frame(true);
    ASSERT_TRUE(RunUntil([] {
        return PopUpManager::getPopUp(0) && PopUpManager::getPopUp(0)->getState() == PopUp::E_STATE_WAITING;
    }));
    EXPECT_FALSE(fs::exists(Document("0_25.SAV")));

    State().muFreeSpace = 1u << 30;
    Frame(true);
    ASSERT_TRUE(RunToMainMenu());
    EXPECT_EQ(View::mSelectedSaveGameFileName, u"0_25.SAV");
    EXPECT_TRUE(Parses(ReadFile(Document("0_25.SAV"))));
}

TEST_F(AutosaveScreenTest, ACorruptSaveIsKeptAsideAFreshProfileSavedAndThePlayerTold)
{
    const std::vector<uint8_t> damaged = {0x07, 0x00, 0x00, 0x00, 'V', 0, 'e', 0, 'r'};
    WriteFile(Document("0_25.SAV"), damaged);
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    EXPECT_EQ(ReadFile(Document("0_25.SAV.corrupt")), damaged);
    EXPECT_TRUE(Parses(ReadFile(Document("0_25.SAV")))) << "a fresh profile was saved";
    EXPECT_EQ(View::mSelectedSaveGameFileName, u"0_25.SAV");
    EXPECT_TRUE(PopUpManager::getPopUpActive()) << "the player is told";
}

TEST_F(AutosaveScreenTest, TheGuestSaveMovesToTheAccountAndGoesOnlyOnceTheAccountFileReadsBack)
{
    WriteFile(Document("0_25.SAV"), SaveBytes(u"", 4));
    // The guest's save before its last one goes with it: left alone it would come back as the
    // guest's progress at the next signed-out start.
    WriteFile(Document("0_25.SAV.bak"), SaveBytes(u"", 1));
    SignIn(42, u"Sam");
    int deletedOnceAccountRead = 0;
    State().mOnDelete = [&](const std::string& name) {
        if (name == "0_25.SAV" || name == "0_25.SAV.bak")
            deletedOnceAccountRead += StarsOfFirstPlayer(Document("42_25.SAV")) == 4 ? 1 : 0;
    };
    StartGame();
    ASSERT_TRUE(RunUntil([] { return PopUpManager::getPopUpActive(); }));
    EXPECT_NE(
        Screen()->getDebugText().find(u"Entry 42_25.SAV not found so looking for guest save game 0_25.SAV"),
        vystl::wstring::npos);
    Answer(&AutosaveScreen::OnPopupFinished_UseGuestSaveGame, u"guest");
    ASSERT_TRUE(RunToMainMenu());

    EXPECT_EQ(deletedOnceAccountRead, 2);
    EXPECT_FALSE(fs::exists(Document("0_25.SAV")));
    EXPECT_FALSE(fs::exists(Document("0_25.SAV.bak")));
    PlayerListXMLData account;
    ASSERT_TRUE(Parses(ReadFile(Document("42_25.SAV")), &account));
    EXPECT_EQ(account.mPlayersData[0].msVyLoginUserName, u"Sam");
    EXPECT_EQ(account.mPlayersData[0].QuorvexId, 42);
    EXPECT_EQ(View::mSelectedSaveGameFileName, u"42_25.SAV");
    EXPECT_EQ(Profile::AmountOfStarsWon(u"arcade1"), 4);

    // Signed out of the account (the device still signed in to its own service, so no list), the
    // next start finds no guest save: a fresh guest, and no word of a damaged save.
    State().mOnDelete = nullptr;
    State().miQuorvexId = 0;
    State().mUserName = u"";
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    EXPECT_EQ(View::mSelectedSaveGameFileName, u"0_25.SAV");
    EXPECT_EQ(Profile::AmountOfStarsWon(u"arcade1"), 0);
    EXPECT_FALSE(PopUpManager::getPopUpActive());
}

TEST_F(AutosaveScreenTest, TheGuestSaveStaysWhenTheAccountFileWasNotWritten)
{
    const std::vector<uint8_t> guest = SaveBytes(u"", 4);
    WriteFile(Document("0_25.SAV"), guest);
    SignIn(42, u"Sam");
    State().mbDropSaves = true;
    StartGame();
    ASSERT_TRUE(RunUntil([] { return PopUpManager::getPopUpActive(); }));
    Answer(&AutosaveScreen::OnPopupFinished_UseGuestSaveGame, u"guest");
    ASSERT_TRUE(RunToMainMenu());
    EXPECT_EQ(ReadFile(Document("0_25.SAV")), guest);
    EXPECT_FALSE(fs::exists(Document("42_25.SAV")));
}

TEST_F(AutosaveScreenTest, AnOverwrittenSaveIsKeptAsABackupUntilTheNewSaveIsWritten)
{
    for (int id = 1; id <= 5; ++id)
        WriteFile(Document(SaveName(id)), SaveBytes(LoginName(u"P", id), id));
    // The chosen save's own backup goes aside with it, and away with it.
    const std::vector<uint8_t> chosenBackup = SaveBytes(LoginName(u"P", 1), 0);
    WriteFile(Document("1_25.SAV.bak"), chosenBackup);
    SignIn(99, u"Zed");
    bool newSaveReadWhenBackupDeleted = false;
    State().mOnDelete = [&](const std::string& name) {
        if (name == "1_25.SAV.overwritten")
            newSaveReadWhenBackupDeleted = Parses(ReadFile(Document("99_25.SAV")));
    };
    StartGame();
    ASSERT_TRUE(RunUntil([] { return PopUpManager::getPopUpActive(); }));
    EXPECT_NE(Screen()->getDebugText().find(u"Too many saves so prompt for overwrite."),
              vystl::wstring::npos);
    Answer(&AutosaveScreen::OnPopupFinished_NoMoreSpace, u"overwrite");
    ASSERT_TRUE(RunToScreenState(AutosaveScreen::E_STATE_SELECT_SAVE_GAME_TO_OVERWRITE));
    EXPECT_EQ(MenuIds(), (vystl::vector<vystl::wstring>{u"1_25.SAV", u"2_25.SAV", u"3_25.SAV", u"4_25.SAV",
                                                        u"5_25.SAV"}));
    const std::vector<uint8_t> chosen = ReadFile(Document("1_25.SAV"));
    Frame(true);
    EXPECT_FALSE(fs::exists(Document("1_25.SAV")));
    EXPECT_EQ(ReadFile(Document("1_25.SAV.overwritten")), chosen) << "kept until the new save is written";
    EXPECT_FALSE(fs::exists(Document("1_25.SAV.bak")));
    EXPECT_EQ(ReadFile(Document("1_25.SAV.overwritten.bak")), chosenBackup);
    ASSERT_TRUE(RunToMainMenu());

    EXPECT_TRUE(newSaveReadWhenBackupDeleted);
    EXPECT_FALSE(fs::exists(Document("1_25.SAV.overwritten")));
    EXPECT_FALSE(fs::exists(Document("1_25.SAV.overwritten.bak")));
    EXPECT_EQ(View::mSelectedSaveGameFileName, u"99_25.SAV");
    PlayerListXMLData account;
    ASSERT_TRUE(Parses(ReadFile(Document("99_25.SAV")), &account));
    EXPECT_EQ(account.mPlayersData[0].QuorvexId, 99);
}

// A save kept aside by an earlier overwrite whose new save did not read back stays the player's:
// the next overwrite keeps its save under the next free name and deletes only that one.
TEST_F(AutosaveScreenTest, AnEarlierKeptAsideSaveIsNeverReplacedByTheNextOverwrite)
{
    for (int id = 1; id <= 5; ++id)
        WriteFile(Document(SaveName(id)), SaveBytes(LoginName(u"P", id), id));
    const std::vector<uint8_t> earlier = SaveBytes(u"Old", 7, 1);
    WriteFile(Document("1_25.SAV.overwritten"), earlier);
    SignIn(99, u"Zed");
    StartGame();
    ASSERT_TRUE(RunUntil([] { return PopUpManager::getPopUpActive(); }));
    Answer(&AutosaveScreen::OnPopupFinished_NoMoreSpace, u"overwrite");
    ASSERT_TRUE(RunToScreenState(AutosaveScreen::E_STATE_SELECT_SAVE_GAME_TO_OVERWRITE));
    const std::vector<uint8_t> chosen = ReadFile(Document("1_25.SAV"));
    Frame(true);
    EXPECT_EQ(ReadFile(Document("1_25.SAV.overwritten.1")), chosen);
    ASSERT_TRUE(RunToMainMenu());

    EXPECT_FALSE(fs::exists(Document("1_25.SAV.overwritten.1")));
    EXPECT_EQ(ReadFile(Document("1_25.SAV.overwritten")), earlier);
    EXPECT_EQ(View::mSelectedSaveGameFileName, u"99_25.SAV");
}

TEST_F(AutosaveScreenTest, AnAccountChangeDuringTheFlowLooksForTheNewAccountsSave)
{
    WriteFile(Document("77_25.SAV"), SaveBytes(u"Kim", 3, 77));
    SignIn(5, u"Eve");
    StartGame();
    ASSERT_TRUE(RunToScreenState(AutosaveScreen::E_STATE_PREPARE_AUTOSAVE));
    // Another account signs in while the flow runs for the first.
    SignIn(77, u"Kim");
    ASSERT_TRUE(RunToMainMenu());
    EXPECT_NE(Screen()->getDebugText().find(u"Starting Find Entry 5_25.SAV."), vystl::wstring::npos);
    EXPECT_NE(Screen()->getDebugText().find(u"Starting Find Entry 77_25.SAV."), vystl::wstring::npos)
        << "the new account's save is looked for afresh";
    EXPECT_EQ(View::mSelectedSaveGameFileName, u"77_25.SAV");
    EXPECT_EQ(Profile::AmountOfStarsWon(u"arcade1"), 3);
    EXPECT_FALSE(fs::exists(Document("5_25.SAV")));
}

TEST_F(AutosaveScreenTest, TheSkipMenusPreferenceGoesStraightToTheFirstArcadeLevel)
{
    StartGame();
    View::SetSkipMenusPreference(true);
    ASSERT_TRUE(RunUntil([] { return F::GetCurrentMainScreen() == F::E_SCREEN_LEVEL_LOAD; }));
    EXPECT_EQ(Progression::getCurrentLevelName(), u"arcade1");
    EXPECT_EQ(Progression::getCurrentSession()->GetCurrentPlayerVehicle(), u"medium_player_red");
    EXPECT_EQ(Progression::getCurrentGameMode(), Progression::E_GAME_MODE_ARCADE);
    EXPECT_EQ(Profile::maPlayerList.size(), 1u);
    EXPECT_EQ(F::mMainScreenFlow->getPreviousState(), F::E_SCREEN_START_LOAD) << "no save selection";
}

TEST_F(AutosaveScreenTest, TheSavingIndicatorMakesWayForTheServerBadge)
{
    StartGame();
    ASSERT_TRUE(RunToMainMenu());
    const Vector2 low = View::mAutoSaveComponent->getPosition();
    EXPECT_FLOAT_EQ(low.X, 1000.0f);
    EXPECT_FLOAT_EQ(low.Y, 570.0f);
    TestSupport::NetworkTestAccess::SetNetworkOperationActive(*View::mNetworkManager, true);
    Frame();
    Frame();
    EXPECT_TRUE(View::mServerCommunicationComponent->getVisible());
    EXPECT_FLOAT_EQ(View::mAutoSaveComponent->getPosition().X, low.X);
    EXPECT_FLOAT_EQ(View::mAutoSaveComponent->getPosition().Y, low.Y - 80.0f);
    TestSupport::NetworkTestAccess::SetNetworkOperationActive(*View::mNetworkManager, false);
    Frame();
    Frame();
    EXPECT_FALSE(View::mServerCommunicationComponent->getVisible());
    EXPECT_FLOAT_EQ(View::mAutoSaveComponent->getPosition().Y, low.Y);
}

} // namespace
