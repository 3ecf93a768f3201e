#pragma once
// A headless game over a scratch documents folder: the game view stepped frame by frame over the
// default data set's layouts and strings, its save files written and read through the platform's
// file layer in a temporary home, and the account services played by settable values (signed-in
// account id and name, log-in in progress, free storage). Tests restart the game over the same
// folder to see what a second run finds.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AnimationTestSupport.h"
#include "AudioTestScope.h"
#include "CSResources/CsResources.h"
#include "TestSupport/DefaultDataFiles.h"
#include "Platform/Paths.h"
#include "SaveGame/SaveGameManager2.h"
#include "TestSupport/Gt2dTestHooks.h"
#include "TestSupport/ReadFile.h"
#include "TestSupport/TempDir.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGt2dScene.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibInput/InputManager.h"
#include "ZarvoLibLevel/LevelMakers.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibInterfaces/SaveGameInterface.h"
#include "ZarvoLibPopUps/PopUpManager.h"
#include "ZarvoLibProfile/PlayerListXMLData.h"
#include "ZarvoLibProfile/Profile.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibProfile/SaveGameManager.h"
#include "ZarvoLibScreens/AutosaveScreen.h"
#include "ZarvoLibScreens/FlowManager.h"
#include "ZarvoLibView/View.h"

namespace SaveFlowTest {

namespace Xna = Microsoft::Xna::Framework;
namespace fs = std::filesystem;
using HI = Microsoft::Xna::Framework::HardwareInterface;
using namespace ZarvoLib;

// The account services and storage as the platform reports them.
struct PlatformState {
    int64_t miQuorvexId = 0;
    vystl::wstring mUserName;
    bool mbSignedInOnline = false;
    bool mbLogInRunning = false;
    uint64_t muFreeSpace = 1u << 30;
    // Saves are dropped (storage that takes nothing).
    bool mbDropSaves = false;
    std::string mDocuments;
    // Called before a file is deleted, with its name.
    std::function<void(const std::string&)> mOnDelete;
    vystl::wstring mSetUserName;
    int miSaves = 0;
};

inline PlatformState& State()
{
    static PlatformState state;
    return state;
}

inline CSSystem::SaveGameManager2*& Files()
{
    static CSSystem::SaveGameManager2* files = nullptr;
    return files;
}

inline ZarvoLib::SaveGameInterface::DeserialiseFunction& GameDeserialise()
{
    static ZarvoLib::SaveGameInterface::DeserialiseFunction function = nullptr;
    return function;
}

inline bool HandHeldBytesToTheGame()
{
    const uint32_t size = Files()->GetSaveDataSize();
    auto* bytes = new uint8_t[size];
    if (size != 0)
        Files()->GetSaveData(bytes, size);
    return GameDeserialise()(bytes, static_cast<int32_t>(size));
}

inline std::vector<uint8_t> ReadFile(const fs::path& path)
{
    return TestSupport::ReadBytes(path);
}

inline void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    TestSupport::WriteBytes(path, bytes);
}

inline bool Parses(const std::vector<uint8_t>& bytes, ZarvoLib::PlayerListXMLData* out = nullptr)
{
    ZarvoLib::PlayerListXMLData list;
    const bool read =
        ZarvoLib::PlayerListXMLData::TryReadFromBytes(bytes.data(), static_cast<int>(bytes.size()), list);
    if (out)
        *out = list;
    return read && !list.mPlayersData.empty();
}

// A save of one player with that login name, id and the first `stars` star flags of its first
// levels set.
// A save of one player with that many stars over the first arcade levels; a high score, when given,
// is the first level's, not yet uploaded.
inline std::vector<uint8_t> SaveBytes(const vystl::wstring& loginName, int stars, int64_t quorvexId = 0,
                                      int highScore = 0)
{
    ZarvoLib::PlayerListXMLData list;
    ZarvoLib::PlayerXMLData player(u"Someone");
    player.msVyLoginUserName = loginName;
    player.QuorvexId = quorvexId;
    for (int level = 0; stars > 0; ++level) {
        ZarvoLib::PlayerLevelData data;
        data.mName = u"arcade";
        data.mName.push_back(static_cast<char16_t>(u'1' + level));
        for (bool& star : data.maStarsWon) {
            star = stars > 0;
            stars -= star ? 1 : 0;
        }
        if (level == 0)
            data.miHighScore = highScore;
        player.maLevels.push_back(data);
    }
    list.mPlayersData.push_back(player);
    int size = 0;
    uint8_t* bytes = list.GetBytes(size);
    std::vector<uint8_t> out(bytes, bytes + size);
    delete[] bytes;
    return out;
}

class SaveFlowFixture : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(TestSupport::CopyDefaultAnimations(mRoot.Path(), &error)) << error;
        ASSERT_TRUE(TestSupport::CopyDefaultLangFiles(mRoot.Path(), &error)) << error;
        mHome.UseAsHome();
        mDocuments = ::Platform::Paths::GetDocumentsDirectory();
        State() = PlatformState();
        State().mDocuments = mDocuments.string();
        CsResource::CsResources::RegisterDocumentsRoot(State().mDocuments.c_str());
        BindPlatform();
        LanguageManager::Prepare();
    }
    void TearDown() override
    {
        StopGame();
        // The world's static barrier flash made its sound when a level loaded: it goes now, before
        // the test's sound scope frees every sound it made.
        ZarvoLib::AudioMixer::DestroyInstance(ZarvoLib::WorldScreen::mBarrierImpact.mpSound);
        UnbindPlatform();
        CsResource::CsResources::RegisterDocumentsRoot("");
        for (LocalisedString& row : LanguageManager::Strings)
            row.mText.clear();
    }

    // A new run of the game over the same documents folder.
    void StartGame()
    {
        StopGame();
        mFiles = std::make_unique<CSSystem::SaveGameManager2>();
        mFiles->Construct();
        mFiles->Initialise(0, u"", u"", u"", u"");
        Files() = mFiles.get();
        CSSystem::SaveGameManager2::setDeserialiseFunction(&HandHeldBytesToTheGame);
        ZarvoLib::LevelMakers::Give();
        bool fullScreen = false;
        mpView = std::make_unique<ZarvoLib::View>(mpViewDevice != nullptr ? mpViewDevice : mHooks.GetDevice(),
                                                  nullptr, nullptr, miViewWidth, miViewHeight, fullScreen,
                                                  mLanguage, vystl::vector<vystl::wstring>());
        mpView->Initialize();
        mClock.setElapsedGameTime(System::TimeSpan(333333));
        miFrame = 0;
    }
    void StopGame()
    {
        if (!mpView)
            return;
        // The ambience of a screen still on show goes with this run.
        ZarvoLib::AudioMixer::DestroyInstance(ZarvoLib::WorldScreen::mAmbienceAudioInstance);
        mpView.reset();
        ZarvoLib::View::ResetStatics();
        ZarvoLib::SaveGameManager::Reset();
        ZarvoLib::Profile::Reset();
        // The run's session (its players' vehicles and colours) and game mode go with it too.
        ZarvoLib::Progression::Reset();
        ZarvoLib::View::mbLoadedSaveGame = false;
        ZarvoLib::View::mSelectedSaveGameFileName.clear();
        InputManager::mTouchInputState.AddTouchPoints({});
        InputManager::mTouchInputState.AddTouchDownPoints({});
        HI::mGamePadStates[0] = Xna::Input::GamePadState();
        // The pad as the game last read it, so a button held in the last frame is not still down.
        InputManager::maPadState[0] = Xna::Input::GamePadState();
        InputManager::maPreviousPadState[0] = Xna::Input::GamePadState();
        CSSystem::SaveGameManager2::setDeserialiseFunction(nullptr);
        mFiles->Destruct();
        mFiles.reset();
        Files() = nullptr;
    }

    // One frame: the pad (A held when pressA), the update, the draw.
    void Frame(bool pressA = false)
    {
        if (mBeforeFrame)
            mBeforeFrame();
        Xna::Input::GamePadState pad;
        if (pressA)
            pad.setButtons(Xna::Input::GamePadButtons(Xna::Input::Buttons::A));
        HI::mGamePadStates[0] = pad;
        mClock.setTotalGameTime(mClock.getTotalGameTime().Add(System::TimeSpan(333333)));
        mpView->Update(&mClock);
        DrawFrame();
        ++miFrame;
    }
    // The game's draw of the frame; a fixture that draws for real puts its frame around it.
    virtual void DrawFrame() { mpView->Draw(&mClock); }
    // Frames until the condition holds (checked after each); false when it never did.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 1000)
    {
        for (int i = 0; i < maxFrames; ++i) {
            Frame();
            if (condition())
                return true;
        }
        return false;
    }
    // Frames until the condition holds, for a wait on a server: the frames give the replies their
    // chance to arrive, the limit (30 real seconds) only stops a test whose server is gone.
    bool Served(const std::function<bool()>& condition)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < limit) {
            Frame();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool RunToMainMenu()
    {
        return RunUntil([] {
            return FlowManager::GetCurrentMainScreen() == FlowManager::E_SCREEN_MAIN_MENU &&
                   !FlowManager::mMainScreenFlow->getLeavingScreen();
        });
    }
    static ZarvoLib::AutosaveScreen* Screen()
    {
        return static_cast<ZarvoLib::AutosaveScreen*>(FlowManager::mAutosaveScreen);
    }
    bool RunToScreenState(int state)
    {
        return RunUntil([state] {
            return FlowManager::GetCurrentMainScreen() == FlowManager::E_SCREEN_AUTOSAVE &&
                   Screen()->getState() == state;
        });
    }
    fs::path Document(const std::string& name) const { return mDocuments / name; }

    // The screen size the next game starts with, in pixels, and its graphics device (null: the
    // hooks' own).
    int miViewWidth = 960;
    int miViewHeight = 640;
    Microsoft::Xna::Framework::Graphics::GraphicsDevice* mpViewDevice = nullptr;
    // The language code the next game starts in.
    vystl::wstring mLanguage = u"en";
    AnimationTest::DataRoot mRoot;
    AudioTest::AudioTestScope mSounds;
    TestSupport::Gt2dTestHooks mHooks{960.0f, 640.0f, 0.75f};
    TestSupport::TempDir mHome{"save-flow"};
    fs::path mDocuments;
    std::unique_ptr<CSSystem::SaveGameManager2> mFiles;
    std::unique_ptr<ZarvoLib::View> mpView;
    Xna::GameTime mClock;
    int miFrame = 0;
    // Run at the start of every frame, e.g. the platform's steps when a test runs a real network
    // layer under the game.
    std::function<void()> mBeforeFrame;

private:
    static void BindPlatform()
    {
        HI::SetScalingBehaviour = [](int) {};
        HI::SetWebCamAlphaMaskFromFile = [](const vystl::string&) {};
        HI::SetWebCamProperties = [](float, float, bool) {};
        HI::GetDirectoryRootFunction = [] { return State().mDocuments.c_str(); };
        HI::GetFreeDiskSpaceFunction = [] { return State().muFreeSpace; };
        HI::GetFilesInDocumentsDirectoryFunction = [](vystl::vector<vystl::wstring>* files) {
            for (const auto& entry : fs::directory_iterator(State().mDocuments)) {
                const std::string name = entry.path().filename().string();
                files->push_back(vystl::wstring(name.begin(), name.end()));
            }
        };
        HI::DeleteFileInDocumentsDirectoryFunction = [](const vystl::wstring& name) {
            const std::string name8(name.begin(), name.end());
            if (name8.empty() || name8.find('/') != std::string::npos ||
                name8.find("..") != std::string::npos)
                return;
            if (State().mOnDelete)
                State().mOnDelete(name8);
            fs::remove(fs::path(State().mDocuments) / name8);
        };
        HI::GetCurrentQuorvexId = [] { return State().miQuorvexId; };
        HI::GetCurrentUserName = [] { return State().mUserName; };
        HI::SetCurrentUserName = [](const vystl::wstring& name) { State().mSetUserName = name; };
        HI::IsSignedInToFirstPartyOnline = [] { return State().mbSignedInOnline; };
        HI::IsPelmarDeroRurinInProgress = [] { return State().mbLogInRunning; };
        using Save = ZarvoLib::SaveGameInterface;
        Save::Initialise = [](int32_t, vystl::wstring, vystl::wstring, vystl::wstring, vystl::wstring) {};
        Save::Load = [](vystl::wstring name, uint32_t size, Save::DeserialiseFunction deserialise) {
            GameDeserialise() = deserialise;
            Files()->Load(name, size);
        };
        Save::Save = [](vystl::wstring name, uint8_t* data, uint32_t size) {
            ++State().miSaves;
            if (!State().mbDropSaves)
                Files()->Save(name, data, size);
        };
        Save::SaveCheck = [](vystl::wstring, uint32_t) {};
        Save::ShowDeviceSelector = [](bool) {};
        Save::FindEntry = [](vystl::wstring name) { Files()->FindEntry(name); };
        Save::SetAutosave = [](bool) {};
        Save::IsBusy = [] { return false; };
        Save::FoundEntry = [] { return Files()->FoundEntry(); };
        Save::IsDeviceAttached = [] { return true; };
        Save::IsEnoughSpaceForSaveGame = [] { return true; };
        Save::IsSaveFileCorrupt = [] { return false; };
        Save::IsSaveFileOwnedByAnotherUser = [] { return false; };
        Save::HasDeviceJustBeenRemoved = [] { return false; };
        Save::WantsToShowMessage = [] { return false; };
    }
    static void UnbindPlatform()
    {
        HI::SetScalingBehaviour = nullptr;
        HI::SetWebCamAlphaMaskFromFile = nullptr;
        HI::SetWebCamProperties = nullptr;
        HI::GetDirectoryRootFunction = nullptr;
        HI::GetFreeDiskSpaceFunction = nullptr;
        HI::GetFilesInDocumentsDirectoryFunction = nullptr;
        HI::DeleteFileInDocumentsDirectoryFunction = nullptr;
        HI::GetCurrentQuorvexId = nullptr;
        HI::GetCurrentUserName = nullptr;
        HI::SetCurrentUserName = nullptr;
        HI::IsSignedInToFirstPartyOnline = nullptr;
        HI::IsPelmarDeroRurinInProgress = nullptr;
        using Save = ZarvoLib::SaveGameInterface;
        Save::Initialise = nullptr;
        Save::Load = nullptr;
        Save::Save = nullptr;
        Save::SaveCheck = nullptr;
        Save::ShowDeviceSelector = nullptr;
        Save::FindEntry = nullptr;
        Save::SetAutosave = nullptr;
        Save::IsBusy = nullptr;
        Save::FoundEntry = nullptr;
        Save::IsDeviceAttached = nullptr;
        Save::IsEnoughSpaceForSaveGame = nullptr;
        Save::IsSaveFileCorrupt = nullptr;
        Save::IsSaveFileOwnedByAnotherUser = nullptr;
        Save::HasDeviceJustBeenRemoved = nullptr;
        Save::WantsToShowMessage = nullptr;
        State() = PlatformState();
    }
};

} // namespace SaveFlowTest
