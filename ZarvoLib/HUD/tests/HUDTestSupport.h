#pragma once
// Shared by the HUD's tests: the 2D toolkit's recording hooks on a 1280 x 720 screen, the test
// font (10 pixels a character at text height 16) as both message fonts, fixed timesteps, and the
// statics the tests change put back afterwards; a component that records what the overlay asks
// of it; pictures as plain cells of known sizes.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TestSupport/Gt2dTestHooks.h"
#include "TestSupport/TextTestFont.h"
#include "XnaDevice/Texture2D.h"
#include "XnaHardware/HardwareInterface.h"
#include "Z4Gt2d/CGtTexture.h"
#include "Z4Language/LanguageManager.h"
#include "ZarvoLibAudio/AudioMixer.h"
#include "ZarvoLibAudio/VoiceOverQueue.h"
#include "ZarvoLibFeatures/LastHurrah.h"
#include "ZarvoLibFonts/Fonts.h"
#include "ZarvoLibHUD/HUDComponent.h"
#include "ZarvoLibHUD/HUDMessageManager.h"
#include "You.h"
#include "ZarvoLibHUD/HUDOverlay.h"
#include "ZarvoLibLevel/WorldScreen.h"
#include "ZarvoLibProfile/Progression.h"
#include "ZarvoLibResources/TextureSheetManager.h"
#include "ZarvoLibWorld/SimSpeedManager.h"
#include "ZarvoLibView/View.h"

namespace HUDTest {

using HI = Microsoft::Xna::Framework::HardwareInterface;

// A step of 1/32 s is exact in binary, so times add up without rounding.
constexpr float KF_STEP = 1.0f / 32.0f;

// The statics the HUD's tests change, back to their values at the program's start; before a
// test, so it starts as in a process of its own, and after it.
inline void ResetStatics()
{
    ZarvoLib::Fonts::m2dHUDMessageFont = nullptr;
    ZarvoLib::Fonts::m2dTorvaneFont = nullptr;
    ZarvoLib::Fonts::m2dHelveticaStdCnBd = nullptr;
    ZarvoLib::View::mfGameTimestep = 0.0f;
    ZarvoLib::View::mfSimTimestep = 0.0f;
    ZarvoLib::LastHurrah::Construct();
    ZarvoLib::WorldScreen::mPlayer.Reset();
    ZarvoLib::Progression::SetCurrentGameMode(ZarvoLib::Progression::E_GAME_MODE_NONE);
    ZarvoLib::Progression::SetCurrentGameModeType(ZarvoLib::Progression::E_GAME_MODE_TYPE_NONE);
    ZarvoLib::Progression::setCurrentStage(nullptr);
    // Lines still queued (an aftermath's countdown) would hold every later line back.
    ZarvoLib::VoiceOverQueue::Reset();
    HI::ApplyInverseGlobalScaleToPoint = nullptr;
    // The overlay's components are shared statics: the prompt's display time (shown by a
    // stage load or a resume) would show it in the next test's sets.
    ZarvoLib::HUDOverlay::mYouPrompt.UnloadContent();
    // A pause (the aftermath's) left on would stop the next test's simulation.
    ZarvoLib::SimSpeedManager::Reset();
    // The message manager's seen flags and ids, never cleared while the game runs.
    ZarvoLib::HUDMessageManager::ResetStatics();
}

// A HUD test that starts and ends with the statics reset (ResetStatics), as in a process of its own.
class StaticsFixture : public testing::Test {
protected:
    void SetUp() override { ResetStatics(); }
    void TearDown() override { ResetStatics(); }
};

class HUDFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ResetStatics();
        HI::ApplyInverseGlobalScaleToPoint = [](float&, float&) {};
        ZarvoLib::Fonts::m2dHUDMessageFont = mFont.Get();
        ZarvoLib::Fonts::m2dTorvaneFont = mFont.Get();
        ZarvoLib::View::mfGameTimestep = KF_STEP;
        ZarvoLib::View::mfSimTimestep = KF_STEP;
    }
    void TearDown() override
    {
        for (auto& [id, text] : mSavedStrings)
            ZarvoLib::LanguageManager::Strings[id].mText = text;
        ResetStatics();
    }

    // The string's text for this test.
    void SetString(ZarvoLib::StringId::EStringId id, const vystl::wstring& text)
    {
        mSavedStrings.push_back({id, ZarvoLib::LanguageManager::Strings[id].mText});
        ZarvoLib::LanguageManager::Strings[id].mText = text;
    }

    TestSupport::Gt2dTestHooks mHooks{1280.0f, 720.0f, 1.0f};
    TestSupport::TextTestFont mFont;
    std::vector<std::pair<ZarvoLib::StringId::EStringId, vystl::wstring>> mSavedStrings;
};

// Cells of known sizes on one fake sheet, named as the sheets name them; all freed afterwards.
class FakeCells {
public:
    FakeCells() = default;
    ~FakeCells() { ZarvoLib::TextureSheetManager::Release(); }
    FakeCells(const FakeCells&) = delete;
    FakeCells& operator=(const FakeCells&) = delete;

    void Add(const vystl::wstring& name, int width, int height)
    {
        ZarvoLib::TextureSheetManager::AddTexture(
            name,
            new ZarvoLib::CGtTexture(
                &mSheet, Microsoft::Xna::Framework::Graphics::Rectangle(0, 0, width, height),
                Microsoft::Xna::Framework::Vector2(static_cast<float>(width), static_cast<float>(height))));
    }

private:
    Microsoft::Xna::Framework::Graphics::Texture2D mSheet{nullptr, 512, 512, -1};
};

// A component that appends "<name> <operation>" to a shared log for what the overlay calls.
class RecordingComponent : public ZarvoLib::HUDComponent {
public:
    explicit RecordingComponent(std::vector<std::string>* log) : mpLog(log) { }

    bool getShowable() const override { return mbShowable; }
    void Show() override
    {
        Log("Show");
        HUDComponent::Show();
    }
    void Hide() override
    {
        Log("Hide");
        HUDComponent::Hide();
    }
    void Pause() override
    {
        Log("Pause");
        HUDComponent::Pause();
    }
    void Resume() override
    {
        Log("Resume");
        HUDComponent::Resume();
    }
    void Reset() override
    {
        Log("Reset");
        HUDComponent::Reset();
    }
    void Update() override { Log("Update"); }
    void UnloadStage() override { Log("UnloadStage"); }
    void LoadStage() override { Log("LoadStage"); }
    void OnStageTryAgain() override { Log("OnStageTryAgain"); }
    void RestartLevel() override { Log("RestartLevel"); }

    bool mbShowable = true;

private:
    void Log(const char* operation)
    {
        mpLog->push_back(std::string(getName().begin(), getName().end()) + " " + operation);
    }

    std::vector<std::string>* mpLog;
};

} // namespace HUDTest
