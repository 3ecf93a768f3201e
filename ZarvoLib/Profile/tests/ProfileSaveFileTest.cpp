// The profile saved to and loaded from real files in a documents folder, through the save-game
// manager and the platform's file layer: the first save, a file the game cannot read, a file too
// large to be a save, and saves killed part-way.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "CSResources/CsResources.h"
#include "Platform/Paths.h"
#include "SaveGame/SaveGameManager2.h"
#include "TestSupport/TempDir.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibInterfaces/SaveGameInterface.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/PlayerListXMLData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/SaveGameManager.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibTypes/VehicleTypes.h"
#include "ZarvoLibView/View.h"

namespace {

using namespace ZarvoLib;
using CSSystem::SaveGameManager2;
using HI = Microsoft::Xna::Framework::HardwareInterface;
namespace fs = std::filesystem;

SaveGameManager2* gFiles = nullptr;
SaveGameInterface::DeserialiseFunction gGameDeserialise = nullptr;
int gSaves = 0;

// The host's step between the platform's load and the game: a copy of the held bytes.
bool HandHeldBytesToTheGame()
{
    const uint32_t size = gFiles->GetSaveDataSize();
    auto* bytes = new uint8_t[size];
    gFiles->GetSaveData(bytes, size);
    return gGameDeserialise(bytes, static_cast<int32_t>(size));
}

std::vector<uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool Parses(const std::vector<uint8_t>& bytes, PlayerListXMLData* out = nullptr)
{
    PlayerListXMLData list;
    const bool read = PlayerListXMLData::TryReadFromBytes(bytes.data(), static_cast<int>(bytes.size()), list);
    if (out)
        *out = list;
    return read;
}

class ProfileSaveFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        mFolder.UseAsHome();
        mDocuments = Platform::Paths::GetDocumentsDirectory();
        CsResource::CsResources::RegisterDocumentsRoot(mDocuments.c_str());
        mFiles.Construct();
        mFiles.Initialise(0, u"", u"", u"", u"");
        gFiles = &mFiles;
        gSaves = 0;
        SaveGameManager2::setDeserialiseFunction(&HandHeldBytesToTheGame);
        using Save = SaveGameInterface;
        Save::Initialise = [](int32_t, vystl::wstring, vystl::wstring, vystl::wstring, vystl::wstring) {};
        Save::Load = [](vystl::wstring name, uint32_t size, Save::DeserialiseFunction deserialise) {
            gGameDeserialise = deserialise;
            gFiles->Load(name, size);
        };
        Save::Save = [](vystl::wstring name, uint8_t* data, uint32_t size) {
            ++gSaves;
            gFiles->Save(name, data, size);
        };
        Save::SetAutosave = [](bool) {};
        Save::IsBusy = [] { return false; };
        Save::HasDeviceJustBeenRemoved = [] { return false; };
        Save::WantsToShowMessage = [] { return false; };

        Levels::Setup();
        VehicleTypes::SetPlayerVehicles();
        HI::GetCurrentUserName = [] { return vystl::wstring(u"Sam"); };
        SaveGameManager::Reset();
        Profile::Reset();
        View::mbLoadedSaveGame = false;
        View::mSelectedSaveGameFileName = u"0_25.SAV";
        SaveGameManager::Initialise(0, u"", u"", u"", u"");
        mAutosave.reset(SaveGameManager::DoSetAutosave(true));
        Run();
    }
    void TearDown() override
    {
        SaveGameManager::Reset();
        PopUpManager::Release();
        Profile::Reset();
        View::mbLoadedSaveGame = false;
        View::mSelectedSaveGameFileName.clear();
        HI::GetCurrentUserName = nullptr;
        SaveGameManager2::setDeserialiseFunction(nullptr);
        mFiles.Destruct();
        CsResource::CsResources::RegisterDocumentsRoot("");
        Levels::Clear();
    }
    static void Run()
    {
        for (int i = 0; i < 4; ++i)
            SaveGameManager::Update();
    }
    // The start of the game: the save file is loaded, then the players.
    static void Start()
    {
        std::unique_ptr<LoadRequest> load(
            SaveGameManager::DoLoad(u"0_25.SAV", Profile::getMaximumSerialisedSize()));
        Run();
        ASSERT_TRUE(load->getIsDone());
        Profile::LoadContent();
        Run();
    }
    fs::path SaveFile() const { return mDocuments / "0_25.SAV"; }

    TestSupport::TempDir mFolder{"profile-save"};
    fs::path mDocuments;
    SaveGameManager2 mFiles;
    std::unique_ptr<SetAutosaveRequest> mAutosave;
};

TEST_F(ProfileSaveFileTest, AnEmptyDocumentsFolderGivesANewPlayerWhoseSaveAppearsOnce)
{
    Start();
    EXPECT_EQ(gSaves, 1);
    PlayerListXMLData saved;
    ASSERT_TRUE(Parses(ReadFile(SaveFile()), &saved));
    ASSERT_EQ(saved.mPlayersData.size(), 1u);
    EXPECT_EQ(saved.mPlayersData[0].mName, u"Sam");

    // The next start loads that player and writes nothing.
    Profile::setCurrentPlayerMusicVolume(0.5f);
    Profile::SavePlayerProfiles();
    Run();
    Start();
    EXPECT_EQ(gSaves, 2);
    EXPECT_FLOAT_EQ(Profile::getCurrentPlayerMusicVolume(), 0.5f);
    EXPECT_FALSE(PopUpManager::getPopUpActive());
}

TEST_F(ProfileSaveFileTest, AFileThatDoesNotParseIsTriedAgainstItsBackupThenKeptAsideAndThePlayerTold)
{
    Start();
    Profile::setCurrentPlayerMusicVolume(0.25f);
    Profile::SavePlayerProfiles();
    Run();
    Profile::setCurrentPlayerMusicVolume(0.75f);
    Profile::SavePlayerProfiles();
    Run();
    std::vector<uint8_t> damaged = ReadFile(SaveFile());
    damaged.resize(damaged.size() / 2);
    WriteFile(SaveFile(), damaged);

    Start();
    // The save before the damaged one.
    EXPECT_FLOAT_EQ(Profile::getCurrentPlayerMusicVolume(), 0.25f);
    EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV.corrupt"), damaged);
    EXPECT_TRUE(Parses(ReadFile(SaveFile())));
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1);

    // Backup damaged as well: a new player, and both damaged files are kept.
    PopUpManager::Release();
    WriteFile(SaveFile(), damaged);
    WriteFile(mDocuments / "0_25.SAV.bak", {1, 2, 3});
    Start();
    EXPECT_FLOAT_EQ(Profile::getCurrentPlayerMusicVolume(), 1.0f);
    EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV.corrupt.1"), damaged);
    EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV.bak"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(Parses(ReadFile(SaveFile())));
    EXPECT_EQ(PopUpManager::getNumPopUps(), 1);
}

TEST_F(ProfileSaveFileTest, AFileAboveTheHardCapIsRefusedWholeAndKept)
{
    const std::vector<uint8_t> huge(LoadRequest::KU_HARD_SIZE_CAP + 1, 0x41);
    WriteFile(SaveFile(), huge);
    Start();
    EXPECT_EQ(ReadFile(mDocuments / "0_25.SAV.unloaded"), huge);
    EXPECT_TRUE(Parses(ReadFile(SaveFile())));
    EXPECT_EQ(Profile::maPlayerList.size(), 1u);
}

// A child process saves one of two profiles 200 times over and is killed at a random point; the
// file left behind always parses, and holds one of the two.
TEST_F(ProfileSaveFileTest, ASaveKilledAtAnyPointLeavesAFileThatParses)
{
    Start();
    PlayerListXMLData list;
    list.mPlayersData.emplace_back(u"First");
    int sizeA = 0;
    std::unique_ptr<uint8_t[]> a(list.GetBytes(sizeA));
    list.mPlayersData[0].mName = u"Second";
    list.mPlayersData[0].maLevels.resize(40);
    int sizeB = 0;
    std::unique_ptr<uint8_t[]> b(list.GetBytes(sizeB));

    std::mt19937 random(56);
    for (int trial = 0; trial < 12; ++trial) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0; i < 200; ++i)
                mFiles.Save(u"0_25.SAV", i % 2 ? a.get() : b.get(),
                            static_cast<uint32_t>(i % 2 ? sizeA : sizeB));
            _exit(0);
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        PlayerListXMLData read;
        ASSERT_TRUE(Parses(ReadFile(SaveFile()), &read)) << "trial " << trial;
        ASSERT_EQ(read.mPlayersData.size(), 1u);
        const vystl::wstring& name = read.mPlayersData[0].mName;
        EXPECT_TRUE(name == u"First" || name == u"Second" || name == u"Sam");
    }
}

} // namespace
