#pragma once
// The profile saved to and loaded from real files in a documents folder: the game's save-game
// manager and profile store over the platform's save-game manager and file layer, bound as the
// host binds them. Start is the start of a game (the save file loaded, then the players);
// Restart makes the platform's manager anew, as a new process would.
//
// The run's home folder is a fresh temporary one, or the one named by $ZARVO_SAVE_CHILD_HOME in a
// process a test started to save into its folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "CSResources/CsResources.h"
#include "Platform/Paths.h"
#include "SaveGame/SaveGameManager2.h"
#include "TestSupport/ReadFile.h"
#include "TestSupport/TempDir.h"
#include "XnaHardware/HardwareInterface.h"
#include "ZarvoLibInterfaces/SaveGameInterface.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/PlayerListXMLData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/SaveGameManager.h"
#include "ZarvoLibProgression/Levels.h"
#include "ZarvoLibWorld/VehicleTypes.h"
#include "ZarvoLibView/View.h"

namespace ProfileSave {

using namespace ZarvoLib;
using CSSystem::SaveGameManager2;
using HI = Microsoft::Xna::Framework::HardwareInterface;
namespace fs = std::filesystem;

// The variable naming the home folder of a child process that saves for a test.
constexpr const char* K_CHILD_HOME = "ZARVO_SAVE_CHILD_HOME";

inline SaveGameManager2* gFiles = nullptr;
inline SaveGameInterface::DeserialiseFunction gGameDeserialise = nullptr;
inline int gSaves = 0;

// The host's step between the platform's load and the game: a copy of the held bytes.
inline bool HandHeldBytesToTheGame()
{
    const uint32_t size = gFiles->GetSaveDataSize();
    auto* bytes = new uint8_t[size];
    gFiles->GetSaveData(bytes, size);
    return gGameDeserialise(bytes, static_cast<int32_t>(size));
}

using TestSupport::ReadBytes;
using TestSupport::WriteBytes;

inline bool Parses(const std::vector<uint8_t>& bytes, PlayerListXMLData* out = nullptr)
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
        if (const char* home = std::getenv(K_CHILD_HOME))
            Platform::Paths::SetHomeDirectory(home);
        else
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
        Save::IsSaveFileCorrupt = [] { return gFiles->IsSaveFileCorrupt(); };

        ZarvoLib::LevelMakers::GiveCatalogue();
        Levels::Setup();
        VehicleTypes::SetPlayerVehicles();
        HI::GetCurrentUserName = [] { return vystl::wstring(u"Sam"); };
        StartGameState();
    }
    void TearDown() override
    {
        StopGameState();
        HI::GetCurrentUserName = nullptr;
        SaveGameInterface::IsSaveFileCorrupt = nullptr;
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
    // As a new process: the platform's manager made and initialised anew (which clears what
    // unfinished saves left), the game's managers and profile emptied, then Start.
    void Restart()
    {
        StopGameState();
        mFiles.Destruct();
        mFiles.Construct();
        mFiles.Initialise(0, u"", u"", u"", u"");
        StartGameState();
        Start();
    }
    fs::path SaveFile() const { return mDocuments / "0_25.SAV"; }

    TestSupport::TempDir mFolder{"profile-save"};
    fs::path mDocuments;
    SaveGameManager2 mFiles;
    std::unique_ptr<SetAutosaveRequest> mAutosave;

private:
    void StartGameState()
    {
        SaveGameManager::Reset();
        Profile::Reset();
        View::mbLoadedSaveGame = false;
        View::mbSaveGameUnreadable = false;
        View::mSelectedSaveGameFileName = u"0_25.SAV";
        SaveGameManager::Initialise(0, u"", u"", u"", u"");
        mAutosave.reset(SaveGameManager::DoSetAutosave(true));
        Run();
    }
    void StopGameState()
    {
        SaveGameManager::Reset();
        mAutosave.reset();
        PopUpManager::Release();
        Profile::Reset();
        View::mbLoadedSaveGame = false;
        View::mbSaveGameUnreadable = false;
        View::mSelectedSaveGameFileName.clear();
    }
};

} // namespace ProfileSave
